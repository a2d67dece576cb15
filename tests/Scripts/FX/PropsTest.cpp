// The animated props: particles that drip only while their object moves, the
// air-conditioner's idle, fan and winks, and the effects of a piece of clothing.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Anim/AnimationState.h"
#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Anim/TrackEntry.h"
#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Scripts/FX/Air_Con.h"
#include "Scripts/FX/EffectControl.h"
#include "Scripts/FX/ParticleEmit.h"
#include "Scripts/Model/ClothesControl.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Particles live 5 s, longer than the span in which either test compares counts. None dies in
// between, so a difference in particle count is the number emitted.
class ParticleEmitTest : public GameplayTest {
protected:
    /// A piece with a drip emitter below it; the emitter watches the piece.
    void SetUp() override {
        GameplayTest::SetUp();
        Load({R"({"name": "Piece", "transform": {"localPosition": [1, 2, 0]}, "children": [
            {"name": "Drips", "components": [
              {"type": "ParticleSystem", "looping": false, "duration": 0.5, "rateOverTime": 30,
               "startLifetime": 5},
              {"type": "ParticleEmit", "obj": "Piece"}]}]})"});
    }
    ParticleSystem& Drips() { return Get<ParticleSystem>("Piece/Drips"); }
    // The piece is shifted before each frame runs, so the emitter sees a new position in every one
    // of them.
    void Move(int frames, float dx = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            Obj("Piece").transform().Translate({dx, 0, 0});
            Frames();
        }
    }
};

TEST_F(ParticleEmitTest, StandingStillEmitsNothingAfterTheFirstFrame) {
    Frames();
    EXPECT_FALSE(Drips().isEmitting());
    // The first frame may already have emitted something, so the count is taken as a baseline and
    // not expected to be zero.
    int count = Drips().particleCount();
    Seconds(1);
    EXPECT_EQ(Drips().particleCount(), count);
}

TEST_F(ParticleEmitTest, MovingRestartsTheEmitterOnceNotEveryFrame) {
    // Lets the piece rest for the length of one cycle, so that what follows is caused by the
    // movement alone.
    Seconds(0.5f);
    int before = Drips().particleCount();
    Move(3);
    EXPECT_TRUE(Drips().isEmitting());
    // One restart: the half-second cycle runs out while the piece is still moving.
    Move(60);
    EXPECT_FALSE(Drips().isEmitting());
    // One cycle of 0.5 s at 30 particles a second gives 15, and the limits of 13 and 16 allow for
    // frame rounding. A restart on every moving frame would keep the system emitting and fail the
    // check above.
    int emitted = Drips().particleCount() - before;
    EXPECT_GE(emitted, 13);
    EXPECT_LE(emitted, 16);
    // Resting, then moving again: one more cycle.
    Seconds(0.2f);
    // Movement after a rest starts a new cycle, even though the previous one had run out during
    // movement.
    Move(3);
    EXPECT_TRUE(Drips().isEmitting());
}

class AirConTest : public GameplayTest {
protected:
    void Level(float frequency, float probability, bool notBroken = true) {
        // Seeded before the level loads, so any random draws made while loading or running repeat
        // from run to run.
        Random::InitState(20261224);
        Load({R"({"name": "AirCon", "components": [
            {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Test/AirCon"},
            {"type": "Air_Con", "elfShowFrequency": )" +
              std::to_string(frequency) + R"(, "elfShowProbablility": )" +
              std::to_string(probability) + R"(, "notBroken": )" + (notBroken ? "true" : "false") +
              "}]}"});
    }
    // Fetched anew on each call, because a test may load the level more than once.
    engine::AnimationState& State() { return Get<SkeletonAnimation>("AirCon").AnimationState(); }
    /// Frames (1/60 s each) at which a new "Wink" started, over `seconds`.
    std::vector<int> Winks(float seconds) {
        // A wink is counted when track 1 holds a different entry object than in the previous
        // frame. One that plays for many frames counts once, and a second one with the same name
        // still counts.
        std::vector<int> at;
        TrackEntryPtr last;
        // Frames are numbered from 1, so the first value is also the number of frames since the
        // start. For 21 seconds the loop runs 1260 frames.
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            Frames();
            TrackEntryPtr now = State().GetCurrent(1);
            if (now && now != last && now->animationName() == "Wink") at.push_back(frame);
            last = now;
        }
        return at;
    }
};

TEST_F(AirConTest, AWorkingUnitTurnsItsFanABrokenOneIdles) {
    for (bool working : {true, false}) {
        // The chance of 0 keeps winks out of the way, and each pass loads a fresh unit in the
        // other condition.
        Level(5, 0, working);
        Frames();
        ASSERT_TRUE(State().GetCurrent(0));
        EXPECT_EQ(State().GetCurrent(0)->animationName(), working ? "Idle_Rotate" : "Idle");
        EXPECT_TRUE(State().GetCurrent(0)->loop);
    }
}

TEST_F(AirConTest, WinksEveryFiveSecondsPlusAFrameWithChanceOne) {
    Level(5, 1);
    std::vector<int> winks = Winks(21);
    // Five seconds are 300 frames. Four winks at no more than 302 frames apart are done by frame
    // 1208, while a fifth could not come before frame 1500, beyond the 1260 that run.
    ASSERT_EQ(winks.size(), 4u);
    for (size_t i = 0; i < winks.size(); ++i) {
        // The first wink is measured from the start of the run, the others from the wink before.
        int since = i ? winks[i] - winks[i - 1] : winks[i];
        EXPECT_GE(since, 300) << "wink " << i;
        EXPECT_LE(since, 302) << "wink " << i;
    }
    // Passes both when the wink has already left the track and when it is still there, as long as
    // it does not loop.
    EXPECT_FALSE(State().GetCurrent(1) && State().GetCurrent(1)->loop);
}

TEST_F(AirConTest, NeverWinksWithChanceZero) {
    Level(5, 0);
    // Long enough for four chances at the 5 s interval, none of which may succeed.
    EXPECT_TRUE(Winks(21).empty());
}

}  // namespace

namespace {

// A piece's own effects: the dust where it lands, the sparkle when it is dry (which also
// puts its drips away).
class ClothesFxTest : public GameplayTest {
protected:
    // Builds the piece as scene text and adds the effect components to it. Every level has the
    // line at y = 2 and an FXManager; `more` adds what a single test needs, such as a second line
    // or a sun.
    void Level(const std::string& extra, float pieceY, std::vector<std::string> more = {}) {
        std::string piece = Clothes("Shirt", 0, pieceY, "", extra);
        auto insert = [&](const std::string& at, const std::string& text) {
            size_t i = piece.find(at);
            // ASSERT_NE leaves only the lambda, whose void return type it requires. A missing
            // marker marks the test as failed and the text stays unchanged.
            ASSERT_NE(i, std::string::npos);
            piece.insert(i + at.size(), text);
        };
        // The marker ends with a comma and so does the inserted text, which keeps the component
        // list valid JSON.
        insert(R"({"type": "ClothesInteract"},)",
               R"({"type": "ParticleSystem"}, {"type": "ParticleEmit"}, {"type": "ClothesFx"},)");
        std::vector<std::string> level = {
            InputSource(), ClipTable(), Path("Line", {{-4, 2, 0}, {4, 2, 0}}),
            R"({"name": "Effects", "components": [{"type": "FXManager", "global": false}]})",
            piece};
        level.insert(level.end(), more.begin(), more.end());
        Load(level);
    }
    // Finds the live effects by the name of their object. Finished ones are destroyed and drop
    // out, so an empty result means either not yet played or already over.
    std::vector<EffectControl*> Effects(const std::string& name) {
        std::vector<EffectControl*> out;
        for (EffectControl* fx : FindObjectsOfType<EffectControl>())
            if (fx->gameObject().name == name) out.push_back(fx);
        return out;
    }
};

TEST_F(ClothesFxTest, LandingOnALineRaisesDustWhereItHangs) {
    // Hanging on a short line high up; a jump with nothing else touched drops it onto the
    // long line below.
    Level(R"(, "path": "High")", 5.25f, {Path("High", {{-1, 6, 0}, {1, 6, 0}})});
    Frames();
    Get<ClothesControl>("Shirt").Jump(0);
    ASSERT_TRUE(Get<ClothesControl>("Shirt").isFalling);
    int frames = 0;
    // Waits for the dust instead of a fixed time. The limit of 180 frames, 3 s, turns a missed
    // landing into a failure rather than an endless loop.
    while (Effects("fx_land").empty() && frames < 180) {
        Frames();
        ++frames;
    }
    auto& piece = Get<ClothesControl>("Shirt");
    ASSERT_EQ(Effects("fx_land").size(), 1u) << "after " << frames << " frames";
    EXPECT_FALSE(piece.isFalling);
    Vector3 at = Effects("fx_land")[0]->transform().position();
    // The line lies at y = 2 and a piece hangs with its own position about 0.75 lower, as the
    // starting heights 5.25 under 6 and 1.25 under 2 show. The tolerance of 0.2 therefore tells
    // the hanging point from the piece's position.
    EXPECT_NEAR(at.y, 2, 0.2f) << "at the hanging point, on the line";
    Seconds(1);
    EXPECT_TRUE(Effects("fx_land").empty()) << "the puff plays once";
}

TEST_F(ClothesFxTest, DryingSparklesOnThePieceAndStopsTheDrips) {
    Level(R"(, "path": "Line", "checkPointSunGain": 200)", 1.25f,
          {SunRoot({Sun("Big", 0, 1.25f, {6, 6})})});
    // Stops in the first frame that has the sparkle, so the checks below run before it has played
    // out.
    for (int i = 0; i < 120 && Effects("fx_dry").empty(); ++i) Frames();
    ASSERT_EQ(Effects("fx_dry").size(), 1u);
    EXPECT_EQ(Effects("fx_dry")[0]->transform().parent(), &Obj("Shirt").transform());
    // Both are checked: the component that would restart the drips on movement is disabled, and
    // the particle system itself has stopped.
    EXPECT_FALSE(Get<ParticleEmit>("Shirt").enabled());
    EXPECT_FALSE(Get<ParticleSystem>("Shirt").isEmitting());
    EXPECT_TRUE(Effects("fx_land").empty()) << "it never fell";
}

}  // namespace
