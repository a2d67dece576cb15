// SkeletonAnimation and SkeletonGraphic in a running frame loop: game time, the animation
// step, swapping skeleton data, scene data with the reflected names.
#include "Engine/Anim/SkeletonComponent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Data/StateDump.h"
#include "tests/Engine/Anim/AnimTestData.h"

namespace engine {
namespace {

// A power of two, so adding it up in floats is exact: 32 frames give exactly 0.5 s, and an
// animation of that length ends on a known frame rather than one early or late.
constexpr float kFrame = 1.f / 64;

/// Notes which part of the frame is running, so callbacks can tell when they fire.
class PhaseProbe : public Component {
public:
    // Keeps its value until the next callback, so "after LateUpdate" carries over into the
    // following frame until Update runs there. An event fired before Update would therefore read
    // "after LateUpdate", not "none", from the second frame on.
    std::string phase = "none";
    void Update() override { phase = "after Update"; }
    void LateUpdate() override { phase = "after LateUpdate"; }
};

class SkeletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    void Frames(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so Frames(0.25f) runs 16
        // frames and Frames(1) runs 64.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) rt.Frame(kFrame);
    }
    template <class T = SkeletonAnimation>
    T& Make(const std::shared_ptr<SkeletonData>& data, const char* name = "Fei") {
        GameObject& g = GameObject::Create(name);
        T& c = g.AddComponent<T>();  // awake before its data is set, as code-built ones are
        c.skeletonDataAsset = data;
        return c;
    }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // test data and outlives it.
    Runtime rt;
    std::shared_ptr<SkeletonData> fei = animtest::Read(animtest::kFeiJson, "Skeletons/Fei");
    std::shared_ptr<SkeletonData> human = animtest::Read(animtest::kHumanJson, "Skeletons/Human");
};

// Shows when Complete fires: in the frame where the accumulated game time reaches the animation's
// length, once, and between Update and LateUpdate.
TEST_F(SkeletonComponentTest, CompletesOnGameTimeInTheAnimationStep) {
    SkeletonAnimation& anim = Make(fei);
    PhaseProbe& probe = anim.gameObject().AddComponent<PhaseProbe>();
    TrackEntryPtr e = anim.AnimationState().SetAnimation(1, "Start", false);
    std::vector<std::pair<int64_t, std::string>> calls;
    // The lambda captures by reference, so `calls` and `probe` must still exist whenever a frame
    // runs.
    e->Complete.Add([&](TrackEntry&) { calls.push_back({Time::frameCount(), probe.phase}); });
    Frames(0.5f);  // 32 frames of 1/64 s
    // Another 64 frames past the end, which would expose a second Complete from an entry that
    // doesn't loop.
    Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 32);
    EXPECT_EQ(calls[0].second, "after Update");
    // The list is indexed by track: only track 1 plays, so the unused track 0 keeps its place as
    // an empty string.
    EXPECT_EQ(anim.currentAnimations, (std::vector<std::string>{"", "Start"}));
}

// Each way of stopping time must hold the entry at 0 without firing Complete, and undoing it must
// let the animation play on from there.
TEST_F(SkeletonComponentTest, TimeScaleZeroFreezes) {
    struct Case {
        const char* what;
        void (*freeze)(SkeletonComponent&);
        void (*thaw)(SkeletonComponent&);
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers. The cast to
    // SkeletonGraphic holds because the loop below makes that type for every case. The time scale
    // is shared by the whole game, so its thaw has to put back 1 or the later cases would stay
    // frozen.
    const Case cases[] = {
        {"game time", [](SkeletonComponent&) { Time::SetTimeScale(0); },
         [](SkeletonComponent&) { Time::SetTimeScale(1); }},
        {"component", [](SkeletonComponent& c) { c.timeScale = 0; },
         [](SkeletonComponent& c) { c.timeScale = 1; }},
        {"state", [](SkeletonComponent& c) { c.AnimationState().timeScale = 0; },
         [](SkeletonComponent& c) { c.AnimationState().timeScale = 1; }},
        {"frozen graphic",
         [](SkeletonComponent& c) { static_cast<SkeletonGraphic&>(c).freeze = true; },
         [](SkeletonComponent& c) { static_cast<SkeletonGraphic&>(c).freeze = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonGraphic& g = Make<SkeletonGraphic>(fei);
        TrackEntryPtr e = g.AnimationState().SetAnimation(0, "Start", false);
        int completes = 0;
        e->Complete.Add([&](TrackEntry&) { ++completes; });
        // No frame has run since SetAnimation, so the track time is still 0 and the 128 frozen
        // frames must leave it there.
        c.freeze(g);
        Frames(2);
        EXPECT_FLOAT_EQ(e->trackTime, 0);
        EXPECT_EQ(completes, 0);
        c.thaw(g);
        // "Start" lasts 0.5 s, so 32 frames complete it only if none of the frozen time is caught
        // up or lost.
        Frames(0.5f);
        EXPECT_EQ(completes, 1);
        // Removes this case's object, so the next case runs with only its own graphic.
        Destroy(g.gameObject());
    }
}

// With unscaledTime set, a game time scale of 0 doesn't stop the graphic: 16 frames still advance
// the track by 0.25 s.
TEST_F(SkeletonComponentTest, UnscaledGraphicKeepsPlayingWhilePaused) {
    SkeletonGraphic& g = Make<SkeletonGraphic>(fei);
    g.unscaledTime = true;
    TrackEntryPtr e = g.AnimationState().SetAnimation(0, "Idle", true);
    Time::SetTimeScale(0);
    Frames(0.25f);
    EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
}

// Changing the data field alone does nothing; Initialize(true) applies it. The test follows what
// survives the change (the state object) and what doesn't (its entries and their callbacks).
TEST_F(SkeletonComponentTest, SwappingSkeletonDataReinitialises) {
    // A portrait: normal look playing "Idle", then the second look on a tap.
    SkeletonGraphic& icon = Make<SkeletonGraphic>(fei, "Icon");
    icon.Initialize(true);
    AnimationState* statePtr = &icon.AnimationState();
    TrackEntryPtr old = icon.AnimationState().SetAnimation(0, "Idle", true);
    int oldCalls = 0;
    old->Complete.Add([&](TrackEntry&) { ++oldCalls; });
    old->End.Add([&](TrackEntry&) { ++oldCalls; });
    // Stops partway through the loop, so the old entry still has a Complete ahead of it that would
    // show up in oldCalls if it went on playing.
    Frames(0.75f);

    icon.skeletonDataAsset = human;
    icon.Initialize(false);  // already initialised: nothing changes without overwrite
    // Compares addresses, so it tells which data object the skeleton uses, not just whether the
    // contents match.
    EXPECT_EQ(&icon.Skeleton()->data(), fei.get());
    icon.Initialize(true);
    EXPECT_EQ(&icon.Skeleton()->data(), human.get());
    // Code that kept a pointer or reference to the state can go on using it after a swap, but
    // entries taken from it before are no longer active.
    EXPECT_EQ(&icon.AnimationState(), statePtr);  // same state object, emptied
    EXPECT_EQ(icon.AnimationState().GetCurrent(0), nullptr);
    EXPECT_FALSE(old->IsActive());

    // "Start" is replaced on the same track before a frame runs, so "Idle" must be what track 0
    // plays afterwards.
    icon.AnimationState().SetAnimation(0, "Start", false);
    TrackEntryPtr idle = icon.AnimationState().SetAnimation(0, "Idle", true);
    icon.AnimationState().SetAnimation(1, "Start", false);
    Frames(1);
    EXPECT_EQ(oldCalls, 0);  // the old look's entry is gone without a word
    EXPECT_EQ(icon.AnimationState().GetCurrent(0), idle);
    EXPECT_FLOAT_EQ(idle->duration(), 0.5f);  // the second look's own "Idle"
    std::vector<std::string> sprites;
    icon.ForEachAttachment([&](const AttachmentDraw& d) { sprites.push_back(d.sprite); });
    EXPECT_EQ(sprites, (std::vector<std::string>{"Sprites/Test/human"}));
}

// The callback runs while the state is in the middle of its own update, and Initialize(true)
// empties that same state. The step has to cope with its tracks vanishing under it.
TEST_F(SkeletonComponentTest, SwappingFromInsideACallbackIsSafe) {
    SkeletonAnimation& anim = Make(fei);
    anim.startingAnimation = "Idle";
    anim.startingLoop = true;
    anim.AnimationState().SetAnimation(1, "Smile", false)->Complete.Add([&](TrackEntry&) {
        anim.skeletonDataAsset = human;
        anim.Initialize(true);
    });
    Frames(0.5f);
    EXPECT_EQ(&anim.Skeleton()->data(), human.get());
    // Track 1, whose entry fired the callback, is gone. Initialize has started startingAnimation
    // on track 0 again, and the 0.5 s duration below shows that it comes from the new data.
    EXPECT_EQ(anim.currentAnimations, (std::vector<std::string>{"Idle"}));  // starting anim
    EXPECT_EQ(anim.AnimationState().GetCurrent(0)->animation().duration, 0.5f);
}

// Deactivating pauses the entry and doesn't remove it: 0.25 s before and 0.25 s after give 0.5 s,
// with the inactive second left out.
TEST_F(SkeletonComponentTest, InactiveObjectDoesNotAnimate) {
    SkeletonAnimation& anim = Make(fei);
    TrackEntryPtr e = anim.AnimationState().SetAnimation(1, "Idle", true);
    Frames(0.25f);
    anim.gameObject().SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
    anim.gameObject().SetActive(true);
    Frames(0.25f);
    EXPECT_FLOAT_EQ(e->trackTime, 0.5f);
}

// A component with null data has no skeleton, and SetAnimation returns null, so callers must check
// the entry before adding callbacks. Frames and drawing must still run and yield nothing.
TEST_F(SkeletonComponentTest, WithoutDataEveryCallIsHarmless) {
    SkeletonAnimation& anim = Make(nullptr);
    EXPECT_EQ(anim.Skeleton(), nullptr);
    EXPECT_FALSE(anim.IsValid());
    EXPECT_EQ(anim.AnimationState().SetAnimation(0, "Idle", true), nullptr);
    // The three accesses above may leave only one line between them.
    EXPECT_EQ(Log::Count("no skeleton data"), 1);
    Frames(0.25f);
    int drawn = 0;
    anim.ForEachAttachment([&](const AttachmentDraw&) { ++drawn; });
    EXPECT_EQ(drawn, 0);
}

TEST_F(SkeletonComponentTest, UnknownSkinLogsAndShowsTheDefault) {
    SkeletonAnimation& anim = Make(fei);
    anim.initialSkinName = "Robe";
    anim.Initialize(true);
    // Asserted, since the checks below index the first line.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].text.find("SkeletonAnimation 'Fei': skin \"Robe\" not found"),
              std::string::npos)
        << Log::Lines()[0].text;
    EXPECT_EQ(anim.Skeleton()->skinName(), "default");
}

TEST_F(SkeletonComponentTest, DrawsInWorldSpaceThroughTheObjectTransform) {
    SkeletonAnimation& anim = Make(fei);
    anim.transform().localPosition = {10, 5, 0};
    anim.transform().localScale = {-1, 1, 1};  // facing left
    rt.Frame(kFrame);                          // the animation step initialises and poses
    std::vector<Affine2D> mats;
    anim.ForEachAttachment([&](const AttachmentDraw& d) { mats.push_back(d.world); });
    ASSERT_EQ(mats.size(), 2u);
    // The object's scale applies before its position: the head's x offset 0.5 becomes -0.5, giving
    // 9.5, while its height of 3 (body 1 + head 2) is unaffected and gives 8.
    EXPECT_NEAR(mats[1].tx, 10 - 0.5f, 1e-4f);  // head offset 0.5, mirrored
    EXPECT_NEAR(mats[1].ty, 5 + 3.f, 1e-4f);
}

// Returns a copy of the first component of that type on the object at that path. The dump must
// have the "objects" list, since a const json isn't extended by a lookup.
nlohmann::json FindComponent(const nlohmann::json& dump, const std::string& path,
                             const std::string& type) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return c;
    // A null json: reading a field from the caller's non-const copy gives null, so a missing
    // component fails the comparisons instead of crashing.
    return {};
}

// The bones are posed when something reads them (drawing), from the state as the step
// left it: a skeleton read every frame and one read only at the end show the same pose,
// also when the state is changed after the step and before anything is drawn.
TEST_F(SkeletonComponentTest, APoseReadLateIsThePoseOfTheLastStep) {
    // Collects sprite, matrix and red channel into tuples that compare exactly, without tolerance.
    // Reading through a const reference is enough to bring the pose up to date.
    auto drawn = [](const SkeletonComponent& c) {
        std::vector<std::tuple<std::string, float, float, float, float, float, float, float>> out;
        c.ForEachAttachment([&](const AttachmentDraw& a) {
            out.emplace_back(a.sprite, a.world.a, a.world.b, a.world.c, a.world.d, a.world.tx,
                             a.world.ty, a.color.r);
        });
        return out;
    };
    SkeletonAnimation& everyFrame = Make(fei, "A");
    SkeletonAnimation& atTheEnd = Make(fei, "B");
    // Three tracks at once, two looping and one not, so the late pose depends on more than one
    // track time.
    for (SkeletonAnimation* c : {&everyFrame, &atTheEnd}) {
        c->AnimationState().SetAnimation(0, "Idle", true);
        c->AnimationState().SetAnimation(1, "Wink", true);
        c->AnimationState().SetAnimation(2, "Steps", false);
    }
    for (int i = 0; i < 45; ++i) {
        rt.Frame(kFrame);
        // The result is dropped on purpose; the reading itself is what sets this skeleton apart
        // from the other, which isn't read until after the loop.
        drawn(everyFrame);
    }
    for (SkeletonAnimation* c : {&everyFrame, &atTheEnd})
        c->AnimationState().SetAnimation(2, "Steps", false);  // again from its start: not yet shown
    // This skeleton was already read after the last step, so it supplies the expected pose. The
    // other is read here for the first time, after "Steps" was restarted, and must not show the
    // restart.
    const auto want = drawn(everyFrame);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(drawn(atTheEnd), want);
    // One more step makes the restart visible in both, and they must still agree.
    rt.Frame(kFrame);
    EXPECT_EQ(drawn(atTheEnd), drawn(everyFrame));
}

// Runs from scene file to state dump and back to the live components, so renaming a reflected
// field breaks it.
TEST_F(SkeletonComponentTest, SceneDataUsesTheReflectedNames) {
    animtest::TempAssets assets;
    assets.Write("Resources/Skeletons/Fei/Fei.json", animtest::kFeiJson);
    assets.Write("Scenes/AnimScene.json", R"({
      "format": 1,
      "objects": [
        {"name": "Fei", "components": [{"type": "SkeletonAnimation",
          "skeletonDataAsset": "Skeletons/Fei/Fei", "initialSkinName": "Human",
          "startingAnimation": "Idle", "loop": true, "timeScale": 2, "sortingOrder": 3}]},
        {"name": "Portrait", "components": [{"type": "SkeletonGraphic",
          "skeletonDataAsset": "Skeletons/Fei/Fei", "startingAnimation": "Start",
          "startingLoop": false, "color": "#FF0000FF", "raycastTarget": false}]}
      ]})");
    ASSERT_TRUE(SceneLoading::LoadScene("AnimScene"));
    Frames(0.25f);
    // The streamed text is evaluated only when the check fails, and then there is a first line to
    // index.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;

    auto dump = nlohmann::json::parse(DumpStateText());
    // Hides the fixture's `fei`: from here on the name means the dumped component, not the
    // skeleton data.
    auto fei = FindComponent(dump, "Fei", "SkeletonAnimation");
    EXPECT_EQ(fei["skeletonDataAsset"], "Skeletons/Fei/Fei");
    // The scene gave only "loop", yet the value shows under "startingLoop" as well: both names
    // reach the same setting.
    EXPECT_EQ(fei["startingLoop"], true);
    EXPECT_EQ(fei["loop"], true);
    EXPECT_EQ(fei["currentAnimations"], nlohmann::json::array({"Idle"}));
    auto portrait = FindComponent(dump, "Portrait", "SkeletonGraphic");
    EXPECT_EQ(portrait["currentAnimations"], nlohmann::json::array({"Start"}));
    EXPECT_EQ(portrait["color"], "#FF0000FF");

    auto* anim = GameObject::Find("Fei")->GetComponent<SkeletonAnimation>();
    // 16 frames are 0.25 s of game time, doubled by the component's timeScale.
    EXPECT_FLOAT_EQ(anim->AnimationState().GetCurrent(0)->trackTime, 0.5f);  // timeScale 2
    std::vector<std::string> sprites;
    anim->ForEachAttachment([&](const AttachmentDraw& d) { sprites.push_back(d.sprite); });
    EXPECT_EQ(sprites[1], "Sprites/Test/head_human");

    // Bound calls and call-by-name reach Initialize.
    anim->AnimationState().SetAnimation(3, "Wink", false);
    // Track 3 serves as the evidence: it empties only if the call by name passes `true` through as
    // overwrite.
    EXPECT_TRUE(anim->CallMethod("Initialize", true));
    EXPECT_EQ(anim->AnimationState().GetCurrent(3), nullptr);
}

// A bad skeleton costs only its own component: the scene loads, the object exists, and the
// component stays on it in an invalid state. Each cause is logged once, even though a starting
// animation is set and 16 frames run.
TEST_F(SkeletonComponentTest, SceneWithABrokenSkeletonStillLoads) {
    animtest::TempAssets assets;
    assets.Write("Resources/Skeletons/Bad.json", R"({"bones": []})");
    assets.Write("Scenes/BadScene.json", R"({"format": 1, "objects": [{"name": "Prop",
      "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Bad",
                      "startingAnimation": "Idle"}]}]})");
    ASSERT_TRUE(SceneLoading::LoadScene("BadScene"));
    Frames(0.25f);
    // The skeleton file's own line names its field; the scene reader adds where it was used.
    EXPECT_EQ(Log::Count("Skeletons/Bad.json field 'bones'"), 1);
    EXPECT_EQ(Log::Count("missing resource \"Skeletons/Bad\""), 1);
    auto* anim = GameObject::Find("Prop")->GetComponent<SkeletonAnimation>();
    EXPECT_FALSE(anim->IsValid());
}

}  // namespace
}  // namespace engine
