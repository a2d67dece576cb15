// Clothes on their paths in running scenes: moving under input, handing over between
// paths, falling, jumping, bad "Stick" objects, stopping after a bump and the movement
// sounds.
#include "Scripts/Model/ClothesControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/PathProvider.h"
#include "Scripts/SoundPath.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kLine = 2.75f;  // height of the lines the clothes hang on

class ClothesControlTest : public GameplayTest {
protected:
    /// Loads the level, lets the elf under the shirt take control of it.
    void Possess(std::vector<std::string> level) {
        Ride(std::move(level), false);
        auto& elf = Get<ElvesControl>("ELVES/Fei");
        elf.OnInteractPossess();
        elf.BeginPossess();
        ASSERT_TRUE(Shirt().isPossessed);
    }
    /// Loads the level (input first, so everyone reads this frame's input) and puts the
    /// elf under control; with `inside`, the elf is taken to be inside the shirt already.
    void Ride(std::vector<std::string> level, bool inside = true) {
        level.insert(level.begin(), InputSource());
        level.push_back(ElvesRoot({Elf("Fei", elfX, 0)}));
        level.push_back(Ground("Ground", -10, 10));
        level.push_back(ClipTable());
        Load(level);
        auto& elf = Get<ElvesControl>("ELVES/Fei");
        GameMainData::Instance().SetCurControlElves(&elf);
        Frames(5);
        if (inside) {
            elf.curClothes = &Shirt();
            Shirt().isPossessed = true;
        }
    }
    ClothesControl& Shirt() { return Get<ClothesControl>("Shirt"); }
    PathProvider* PathOf(const char* name) { return Obj(name).GetComponent<PathProvider>(); }
    AudioSource& Source() { return *Shirt().audioSource; }
    SoundPath& Clips() { return *SoundPath::Instance(); }
    /// Runs frames until `done` or `limit` frames.
    template <class F>
    int RunUntil(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    float elfX = 0;
};

}  // namespace

TEST_F(ClothesControlTest, InputSlidesThePieceAlongItsPathAndOffTheEndItFalls) {
    elfX = 1.5f;
    Possess({Path("Line", {{-2, kLine, 0}, {2, kLine, 0}}), Clothes("Shirt", 1.5f, 2, "Line")});
    ClothesControl& shirt = Shirt();
    EXPECT_NEAR(shirt.t, 0.875f, 1e-4f);
    EXPECT_FLOAT_EQ(shirt.height, 0.75f);
    SetMove(1);
    Frames(1);
    EXPECT_NEAR(shirt.t, 0.875f + 5.f / 60.f / 4.f, 1e-4f);
    EXPECT_NEAR(shirt.transform().position().y, kLine - 0.75f, 1e-4f);
    RunUntil([&] { return shirt.isFalling; });
    EXPECT_TRUE(shirt.isFalling);
    EXPECT_FLOAT_EQ(shirt.t, 1);
    EXPECT_EQ(shirt.path.Get(), nullptr);
    EXPECT_FLOAT_EQ(shirt.rb->gravityScale, 1);
    // Falling and still steered along x while possessed; it comes to rest on the ground.
    SetMove(0);
    Frames(90);
    EXPECT_NEAR(shirt.transform().position().y, 0.45f, 0.05f);
    const float x = shirt.transform().position().x;
    SetMove(-1);
    Frames(6);
    EXPECT_NEAR(shirt.transform().position().x, x - 0.5f, 0.02f);
}

TEST_F(ClothesControlTest, ATouchedSecondPathIsTakenOverAtTheEndAndLeadsBack) {
    // Two lines overlapping between x = 0 and 1.
    elfX = -2;
    Possess({Path("A", {{-4, kLine, 0}, {1, kLine, 0}}), Path("B", {{0, kLine, 0}, {4, kLine, 0}}),
             Clothes("Shirt", -2, 2, "A")});
    ClothesControl& shirt = Shirt();
    SetMove(1);
    RunUntil([&] { return shirt.newPath.Get() == PathOf("B"); });
    EXPECT_EQ(shirt.path.Get(), PathOf("A"));  // touching B does not move it over yet
    RunUntil([&] { return shirt.path.Get() == PathOf("B"); });
    EXPECT_EQ(shirt.oldPath.Get(), PathOf("A"));
    EXPECT_EQ(shirt.newPath.Get(), nullptr);
    EXPECT_NEAR(shirt.transform().position().x, 1, 0.1f);  // no jump at the hand-over
    EXPECT_NEAR(shirt.t, 0.25f, 0.03f);
    // Back left off B's start: A is still touched, so it hangs on A again.
    SetMove(-1);
    RunUntil([&] { return shirt.path.Get() == PathOf("A"); });
    EXPECT_EQ(shirt.oldPath.Get(), PathOf("B"));
    EXPECT_NEAR(shirt.transform().position().x, 0, 0.1f);
    EXPECT_NEAR(shirt.t, 0.8f, 0.03f);
    EXPECT_FALSE(shirt.isFalling);
    // Right again, across B to its end: A is no longer touched there, so it falls.
    SetMove(1);
    RunUntil([&] { return shirt.isFalling; });
    EXPECT_TRUE(shirt.isFalling);
    EXPECT_EQ(shirt.oldPath.Get(), nullptr);
    EXPECT_GT(shirt.transform().position().x, 3.5f);
}

TEST_F(ClothesControlTest, JumpMovesOverToATouchedPathOrFallsAndAFallingPieceHangsOnTheNext) {
    elfX = 0;
    // A short line, a long one touching it, and a third line further down.
    Possess({Path("A", {{-1, kLine, 0}, {1, kLine, 0}}),
             Path("Low", {{-3, kLine - 1.6f, 0}, {3, kLine - 1.6f, 0}}),
             Clothes("Shirt", 0, 2, "A")});
    ClothesControl& shirt = Shirt();
    // The low line touches the shirt's trigger (it reaches 1.5 below the centre).
    Frames(1);
    ASSERT_EQ(shirt.newPath.Get(), PathOf("Low"));
    shirt.Jump(5);  // moves over to the touched line, then takes the upward speed
    EXPECT_EQ(shirt.path.Get(), PathOf("Low"));
    EXPECT_EQ(shirt.oldPath.Get(), PathOf("A"));
    EXPECT_FALSE(shirt.isFalling);
    EXPECT_FLOAT_EQ(shirt.rb->velocity().y, 5);
}

TEST_F(ClothesControlTest, AFallingPieceHangsOnThePathItFallsThrough) {
    Ride({Path("A", {{-1, 6, 0}, {1, 6, 0}}), Path("Low", {{-3, kLine, 0}, {3, kLine, 0}}),
          Clothes("Shirt", 0, 5.25f, "A")});
    ClothesControl& shirt = Shirt();
    shirt.Jump(0);  // nothing else touched: it falls
    ASSERT_TRUE(shirt.isFalling);
    EXPECT_EQ(shirt.path.Get(), nullptr);
    RunUntil([&] { return !shirt.isFalling; }, 120);
    EXPECT_FALSE(shirt.isFalling);
    EXPECT_EQ(shirt.path.Get(), PathOf("Low"));
    EXPECT_FLOAT_EQ(shirt.rb->gravityScale, 0);
    EXPECT_FLOAT_EQ(shirt.rb->velocity().y, 0);
    Frames(1);
    shirt.Jump(0);
    shirt.path = nullptr;
    shirt.Jump(3);  // a piece off any path ignores jumps
    EXPECT_NE(shirt.rb->velocity().y, 3);
}

TEST_F(ClothesControlTest, AnIdlePiecePushedPastItsFirstPointRunsOffThePath) {
    Load({Path("Line", {{-2, kLine, 0}, {2, kLine, 0}}), Clothes("Shirt", 0, 2, "Line"),
          InputSource()});
    Frames(2);
    ClothesControl& shirt = Shirt();
    EXPECT_NEAR(shirt.t, 0.5f, 1e-4f);
    shirt.transform().SetPosition({-2.5f, 2, 0});  // pushed left of control point 0
    Frames(1);
    EXPECT_FLOAT_EQ(shirt.t, 0);
    EXPECT_TRUE(shirt.isFalling);
}

TEST_F(ClothesControlTest, PathsOfTwoThreeAndFivePointsCarryThePiece) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
    };
    for (const Case& c : {Case{"two", {{-2, kLine, 0}, {2, kLine, 0}}},
                          Case{"three", {{-2, kLine, 0}, {0, kLine + 0.5f, 0}, {2, kLine, 0}}},
                          Case{"five",
                               {{-2, kLine, 0},
                                {-1, kLine + 0.3f, 0},
                                {0, kLine, 0},
                                {1, kLine + 0.3f, 0},
                                {2, kLine, 0}}}}) {
        SCOPED_TRACE(c.name);
        elfX = -1.5f;
        Ride({Path("Line", c.points), Clothes("Shirt", -1.5f, 2, "Line")});
        ClothesControl& shirt = Shirt();
        PathProvider* line = PathOf("Line");
        SetMove(1);
        for (int i = 0; i < 20 && !shirt.isFalling; ++i) {
            Frames(1);
            if (shirt.isFalling) break;
            Vector3 p = line->GetPathPosition(shirt.t);
            EXPECT_NEAR(shirt.transform().position().x, p.x, 1e-4f);
            EXPECT_NEAR(shirt.transform().position().y, p.y - shirt.height, 1e-4f);
        }
        SetMove(0);
    }
}

TEST_F(ClothesControlTest, AStickWithoutAPathIsIgnoredWithOneLine) {
    Load({R"({"name": "Broken", "tag": "Stick", "transform": {"localPosition": [0, 2.75]},
              "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 0.4]}]})",
          Clothes("Shirt", 0, 2, ""), InputSource()});
    Frames(3);
    EXPECT_EQ(Log::Count("is tagged \"Stick\" but has no usable path"), 1);
    EXPECT_EQ(Shirt().path.Get(), nullptr);
    EXPECT_EQ(Shirt().newPath.Get(), nullptr);
    EXPECT_FALSE(Shirt().isFalling);
}

TEST_F(ClothesControlTest, DefeatAreaIsAnnouncedOnEveryContact) {
    Load({Path("Line", {{-2, kLine, 0}, {2, kLine, 0}}), Clothes("Shirt", 0, 2, "Line"),
          DefeatArea(0, -3, {10, 1}), InputSource()});
    int defeats = 0;
    Shirt().OnDefeat.Add([&] { ++defeats; });
    Frames(2);
    Shirt().Jump(0);
    RunUntil([&] { return defeats > 0; }, 180);
    EXPECT_EQ(defeats, 1);
}

TEST_F(ClothesControlTest, ABumpEndingStopsAnIdleHangingPieceButNotAFallingOne) {
    Load({Path("Line", {{-2, kLine, 0}, {2, kLine, 0}}), Clothes("Shirt", 0, 2, "Line"),
          InputSource()});
    Frames(2);
    auto& bump = Get<ClothesCollider>("Shirt/Body");
    ClothesControl& shirt = Shirt();
    Collision2D ended;
    shirt.rb->SetVelocity({2, 1});
    bump.OnCollisionExit2D(ended);
    EXPECT_EQ(shirt.rb->velocity(), Vector2(0, 0));
    shirt.Jump(0);
    shirt.rb->SetVelocity({2, 1});
    bump.OnCollisionExit2D(ended);
    EXPECT_EQ(shirt.rb->velocity(), Vector2(2, 1));
}

TEST_F(ClothesControlTest, MovementSoundsFollowThePerFrameDisplacement) {
    elfX = -1;
    Possess({Path("Line", {{-4, kLine, 0}, {4, kLine, 0}}), Clothes("Shirt", -1, 2, "Line")});
    ClothesControl& shirt = Shirt();
    // Idle since the first frame: the end clip played once.
    EXPECT_TRUE(shirt.hasPlayMoveEnd);
    EXPECT_EQ(Source().clip, Clips().ClothesEndMove);
    EXPECT_FALSE(shirt.isPlayingMove);

    // A speed that makes one frame's displacement exactly 0.01 at full input.
    const float dt = Time::deltaTime();
    float s = 0.01f / dt;
    while (1.f * s * dt < 0.01f) s = std::nextafter(s, 1.f);
    while (1.f * s * dt > 0.01f) s = std::nextafter(s, 0.f);
    ASSERT_EQ(1.f * s * dt, 0.01f);
    shirt.speed = s;
    SetMove(1);
    Frames(5);
    EXPECT_FALSE(shirt.hasPlayMoveBegin);  // exactly 0.01 neither starts nor stops
    EXPECT_TRUE(shirt.hasPlayMoveEnd);
    EXPECT_FALSE(shirt.isPlayingMove);

    shirt.speed = 5;  // 0.083 a frame
    Frames(1);
    EXPECT_TRUE(shirt.hasPlayMoveBegin);
    EXPECT_FALSE(shirt.hasPlayMoveEnd);
    EXPECT_TRUE(shirt.isPlayingMove);
    EXPECT_EQ(Source().clip, Clips().ClothesBeginMove);
    Frames(15);  // the begin clip (0.2 s) is let finish, then the loop plays
    const auto& moves = Clips().ClothesMove;
    EXPECT_NE(std::find(moves.begin(), moves.end(), Source().clip), moves.end());
    EXPECT_TRUE(Source().isPlaying());

    SetMove(0);
    Frames(1);
    EXPECT_FALSE(shirt.isPlayingMove);
    EXPECT_TRUE(shirt.hasPlayMoveEnd);
    EXPECT_EQ(Source().clip, Clips().ClothesEndMove);
    EXPECT_TRUE(Source().isPlaying());  // heard, not cut off by the stop
    Frames(30);
    EXPECT_EQ(Source().clip, Clips().ClothesEndMove);  // the loop did not come back
}
