#include "Engine/Anim/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Skeleton.h"
#include "Engine/Core/Log.h"
#include "tests/Engine/Anim/AnimTestData.h"

namespace engine {
namespace {

constexpr float kStep = 1.f / 64;  // exact in binary: 0.5 s is 32 steps

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        state.logName = "Fei";
        // Every event, as "<kind> <animation>", in firing order.
        state.Start.Add([this](TrackEntry& e) { events.push_back("start " + e.animationName()); });
        state.Complete.Add(
            [this](TrackEntry& e) { events.push_back("complete " + e.animationName()); });
        state.End.Add([this](TrackEntry& e) { events.push_back("end " + e.animationName()); });
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i)
            state.Update(kStep);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }

    std::shared_ptr<SkeletonData> data = animtest::Read(animtest::kFeiJson, "Skeletons/Fei");
    AnimationState state{data};
    std::vector<std::string> events;
};

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    TrackEntryPtr e = state.SetAnimation(1, "Start", false);
    ASSERT_NE(e, nullptr);
    int calls = 0;
    e->Complete.Add([&](TrackEntry& entry) {
        ++calls;
        EXPECT_EQ(&entry, e.get());
        EXPECT_GE(entry.trackTime, entry.duration());
    });
    Run(0.5f - kStep);
    EXPECT_EQ(calls, 0);
    Run(kStep);
    EXPECT_EQ(calls, 1);
    Run(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_EQ(state.GetCurrent(1), e);  // still current, holding the end
    EXPECT_FLOAT_EQ(e->AnimationTime(), 0.5f);
    EXPECT_EQ(Count("end Start"), 0);
}

TEST_F(AnimationStateTest, LoopingEntryCompletesAtEachLoop) {
    TrackEntryPtr e = state.SetAnimation(0, "Idle", true);
    int calls = 0;
    e->Complete.Add([&](TrackEntry&) { ++calls; });
    Run(3.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Count("complete Idle"), 3);  // the state-wide list too
    // One long step over several loops reports one completion, not a burst.
    state.Update(2.5f);
    EXPECT_EQ(calls, 4);
}

TEST_F(AnimationStateTest, ReplacingCancelsThePendingCompletion) {
    // Set and replaced in the same frame, before it ever played (a jump start that turns
    // into the air pose at once): no callback of it fires.
    TrackEntryPtr jump = state.SetAnimation(1, "Smile", false);
    int jumpCalls = 0;
    jump->Complete.Add([&](TrackEntry&) { ++jumpCalls; });
    jump->End.Add([&](TrackEntry&) { ++jumpCalls; });
    state.SetAnimation(1, "Idle", true);
    Run(1);
    EXPECT_EQ(jumpCalls, 0);
    EXPECT_FALSE(jump->IsActive());

    // Replaced while playing: End fires once, Complete never.
    TrackEntryPtr land = state.SetAnimation(1, "Start", false);
    int landCompletes = 0;
    land->Complete.Add([&](TrackEntry&) { ++landCompletes; });
    Run(0.25f);
    state.SetAnimation(1, "Wink", false);
    Run(1);
    EXPECT_EQ(landCompletes, 0);
    EXPECT_EQ(Count("end Start"), 1);
    EXPECT_EQ(Count("complete Wink"), 1);
}

TEST_F(AnimationStateTest, ReplacementInsideACallbackCancelsSameStepCompletion) {
    // Track 0 completes first in the step and replaces what plays on track 1, whose own
    // completion falls due in the very same step.
    state.SetAnimation(0, "Smile", false)->Complete.Add([this](TrackEntry&) {
        state.SetAnimation(1, "Idle", true);
    });
    TrackEntryPtr other = state.SetAnimation(1, "Wink", false);
    int otherCompletes = 0;
    other->Complete.Add([&](TrackEntry&) { ++otherCompletes; });
    Run(0.25f);
    EXPECT_EQ(otherCompletes, 0);
    EXPECT_EQ(state.GetCurrent(1)->animationName(), "Idle");

    // A long first step queues start and completion together; the Start callback replaces
    // the entry, so its completion, already due, is not delivered.
    TrackEntryPtr brief = state.SetAnimation(2, "Smile", false);
    brief->Start.Add([this](TrackEntry&) { state.SetAnimation(2, "Idle", true); });
    int briefCompletes = 0;
    brief->Complete.Add([&](TrackEntry&) { ++briefCompletes; });
    state.Update(1);
    EXPECT_EQ(briefCompletes, 0);
    EXPECT_FALSE(brief->IsComplete());
}

TEST_F(AnimationStateTest, QueuedEntriesTakeOverAtTheirDelay) {
    struct Case {
        const char* what;
        const char* first;
        bool firstLoop;
        float playedBefore;  // seconds the first entry has played when the second is queued
        float delay;
        float switchAt;  // seconds after queueing when the second one becomes current
    };
    const Case cases[] = {
        {"after a non-looping one completes", "Start", false, 0, 0, 0.5f},
        {"after the loop a looping one is in", "Idle", true, 1.25f, 0, 0.75f},
        {"already completed: at once", "Start", false, 1, 0, kStep},
        {"delay from the previous start", "Idle", true, 0, 0.25f, 0.25f},
        {"negative delay: before the end", "Start", false, 0, -0.125f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.ClearTracks();
        state.SetAnimation(0, c.first, c.firstLoop);
        Run(c.playedBefore);
        TrackEntryPtr next = state.AddAnimation(0, "Wink", false, c.delay);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(state.GetCurrent(0), next);
        Run(c.switchAt - kStep);
        EXPECT_EQ(state.GetCurrent(0)->animationName(), c.first);
        Run(kStep);
        EXPECT_EQ(state.GetCurrent(0), next);
        EXPECT_TRUE(next->IsStarted());
    }
}

TEST_F(AnimationStateTest, HandOverOrderAndCarriedTime) {
    state.SetAnimation(0, "Start", false);
    TrackEntryPtr idle = state.AddAnimation(0, "Idle", true, 0);
    Run(0.5f - kStep);
    events.clear();
    state.Update(kStep * 3);  // crosses the end by two steps
    EXPECT_EQ(events, (std::vector<std::string>{"complete Start", "end Start", "start Idle"}));
    EXPECT_FLOAT_EQ(idle->trackTime, 2 * kStep);
}

TEST_F(AnimationStateTest, QueueOnAnEmptyTrackWaitsForItsDelay) {
    // The dialogue entrance: "Start" on track 0, "Idle" queued on empty track 1.
    state.SetAnimation(0, "Start", false);
    TrackEntryPtr idle = state.AddAnimation(1, "Idle", true, 0);
    EXPECT_EQ(state.GetCurrent(1), idle);
    state.Update(kStep);
    EXPECT_TRUE(idle->IsStarted());

    TrackEntryPtr late = state.AddAnimation(2, "Wink", false, 0.25f);
    Run(0.25f - kStep);
    EXPECT_FALSE(late->IsStarted());
    Run(kStep);
    EXPECT_TRUE(late->IsStarted());
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueue) {
    state.SetAnimation(0, "Start", false);
    TrackEntryPtr queued = state.AddAnimation(0, "Wink", false, 0);
    state.SetAnimation(0, "Idle", true);
    Run(2);
    EXPECT_FALSE(queued->IsActive());
    EXPECT_FALSE(queued->IsStarted());
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "Idle");
}

TEST_F(AnimationStateTest, UnknownNameLogsOnceAndKeepsTheCurrentAnimation) {
    TrackEntryPtr idle = state.SetAnimation(1, "Idle", true);
    EXPECT_EQ(state.SetAnimation(1, "Runn", true), nullptr);
    EXPECT_EQ(state.AddAnimation(1, "Runn", true, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "Idle", true), nullptr);
    ASSERT_EQ(Log::Lines().size(), 3u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_NE(Log::Lines()[0].text.find("\"Runn\""), std::string::npos);
    EXPECT_NE(Log::Lines()[0].text.find("Skeletons/Fei"), std::string::npos);
    EXPECT_NE(Log::Lines()[0].text.find("Fei: SetAnimation"), std::string::npos);
    EXPECT_EQ(state.GetCurrent(1), idle);
    Run(1);
    EXPECT_EQ(Count("end Idle"), 0);
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezes) {
    struct Case {
        const char* what;
        float stateScale, entryScale;
    };
    for (const Case& c : {Case{"state", 0, 1}, Case{"entry", 1, 0}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        state.ClearTracks();
        state.timeScale = c.stateScale;
        TrackEntryPtr e = state.SetAnimation(0, "Start", false);
        e->timeScale = c.entryScale;
        Run(2);
        EXPECT_FLOAT_EQ(e->trackTime, 0);
        EXPECT_EQ(Count("complete Start"), 0);
        state.timeScale = 1;
        e->timeScale = 1;
        Run(0.5f);
        EXPECT_EQ(Count("complete Start"), 1);
    }
    // Half speed takes twice as long.
    state.timeScale = 0.5f;
    state.SetAnimation(0, "Start", false);
    events.clear();
    Run(1 - kStep);
    EXPECT_EQ(Count("complete Start"), 0);
    Run(kStep);
    EXPECT_EQ(Count("complete Start"), 1);
}

TEST_F(AnimationStateTest, ClearTrackEndsTheEntryInTheNextStep) {
    TrackEntryPtr e = state.SetAnimation(0, "Idle", true);
    state.SetAnimation(3, "Wink", false);
    Run(kStep);
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(Count("end Idle"), 0);  // callbacks only fire in the animation step
    state.Update(kStep);
    EXPECT_EQ(Count("end Idle"), 1);
    state.ClearTracks();
    state.Update(kStep);
    EXPECT_EQ(Count("end Wink"), 1);
    EXPECT_EQ(state.GetCurrent(3), nullptr);
    state.ClearTrack(40);  // no such track: nothing happens
}

TEST_F(AnimationStateTest, CallbacksMayChangeTheStateWhileItSteps) {
    // Landing: on completion go back to idle on the same track.
    state.SetAnimation(1, "Start", false)->Complete.Add([this](TrackEntry&) {
        state.SetAnimation(1, "Idle", true);
    });
    Run(0.5f);
    EXPECT_EQ(state.GetCurrent(1)->animationName(), "Idle");
    EXPECT_EQ(Count("complete Start"), 1);
    EXPECT_EQ(Count("end Start"), 1);

    // A callback that swaps the skeleton data: nothing of the old entries fires afterwards.
    auto human = animtest::Read(animtest::kHumanJson, "Skeletons/Human");
    state.SetAnimation(0, "Smile", false)->Complete.Add([&](TrackEntry&) {
        state.Reset(human);
        state.SetAnimation(0, "Start", false);
    });
    events.clear();
    Run(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start Smile", "start Idle", "complete Smile"}));
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "Start");
    Run(0.25f);
    EXPECT_EQ(Count("complete Start"), 1);
}

TEST_F(AnimationStateTest, HandlesStaySafeAndCyclesAreBroken) {
    TrackEntryPtr kept;
    {
        AnimationState local(data);
        kept = local.SetAnimation(0, "Idle", true);
        // A callback holding its own entry: dropped when the state goes, so nothing leaks.
        kept->Complete.Add([kept](TrackEntry&) {});
        local.Update(kStep);
    }
    EXPECT_EQ(kept->animationName(), "Idle");  // readable after its state is gone
    EXPECT_FALSE(kept->IsActive());
    EXPECT_EQ(kept->Complete.Count(), 0);
}

TEST_F(AnimationStateTest, ExceptionInACallbackIsLoggedAndTheRestStillFire) {
    TrackEntryPtr e = state.SetAnimation(0, "Smile", false);
    e->Complete.Add([](TrackEntry&) { throw std::runtime_error("boom"); });
    Run(0.25f);
    EXPECT_EQ(Count("complete Smile"), 1);  // the state-wide list still ran
    EXPECT_TRUE(Log::Contains("boom"));
}

TEST_F(AnimationStateTest, ApplyPosesOnlyStartedOrDueEntries) {
    Skeleton skeleton(data);
    state.AddAnimation(0, "Start", false, 0.25f);  // waits 0.25 s on the empty track
    state.Update(kStep * 4);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("root")->x, 0);
    state.SetAnimation(1, "Steps", false);  // set this frame, not yet stepped: shown at 0
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.slots()[0].color.r, 0);
}

}  // namespace
}  // namespace engine
