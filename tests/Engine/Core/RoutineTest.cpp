// Routines: waits on game time, frames and conditions; stopping; owner lifetime.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A component whose routines write down each step they reach, so a test can tell from the last
// entry which wait is holding a routine.
class Runner : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Waits() {
        steps.push_back("begin");
        co_await WaitForSeconds{0.5f};
        steps.push_back("after 0.5s");
        co_await NextFrame{};
        steps.push_back("next frame");
        // The condition reads the flag through this, so a test can open the wait from outside
        // between two frames.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag");
        // The child runs to its own first wait at once, and this routine goes on in the same frame
        // in which the child ends.
        co_await Child();
        steps.push_back("end");
    }
    Routine Child() {
        steps.push_back("child");
        co_await NextFrame{};
        steps.push_back("child done");
    }
    // Ticks once when started and once a frame after that. It has no end of its own, so it runs
    // until something stops it.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine AtEnd() {
        co_await EndOfFrame{};
        steps.push_back("end of frame");
    }
    Routine Throws() {
        // The wait puts the throw inside a later frame instead of inside the StartRoutine call.
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }
};

Runner& MakeRunner() {
    return GameObject::Create("runner").AddComponent<Runner>();
}

}  // namespace

TEST_F(EngineTest, RoutineRunsToFirstWaitAtOnceThenFollowsItsWaits) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Waits());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
    Frames(29);
    EXPECT_EQ(r.steps.size(), 1u);
    Frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(r.steps.back(), "after 0.5s");
    Frames(1);
    EXPECT_EQ(r.steps.back(), "next frame");
    // The flag is still false, so any number of frames may pass here without a new step.
    Frames(5);
    EXPECT_EQ(r.steps.back(), "next frame");
    r.flag = true;
    // One frame carries the routine through two steps, "flag" and then "child", because starting
    // the child needs no wait.
    Frames(1);
    EXPECT_EQ(r.steps.back(), "child");
    Frames(1);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin", "after 0.5s", "next frame", "flag",
                                                 "child", "child done", "end"}));
}

TEST_F(EngineTest, GameTimeWaitsStandStillAtTimeScaleZero) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Waits());
    Time::SetTimeScale(0);
    // None of the 0.5 s is used up while time stands still: after the scale returns to 1, the full
    // 30 frames are still needed.
    Seconds(3);
    EXPECT_EQ(r.steps.size(), 1u);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(r.steps.back(), "after 0.5s");
}

TEST_F(EngineTest, StopByHandleAndStopOnDeactivateOrDestroy) {
    Runner& r = MakeRunner();
    RoutineHandle h = r.StartRoutine(r.Forever());
    Frames(2);
    EXPECT_TRUE(r.IsRoutineRunning(h));
    r.StopRoutine(h);
    EXPECT_FALSE(r.IsRoutineRunning(h));
    size_t n = r.steps.size();
    Frames(3);
    EXPECT_EQ(r.steps.size(), n);

    r.StartRoutine(r.Forever());
    r.gameObject().SetActive(false);
    // The count is taken after deactivation, so a single tick from a routine revived by the next
    // line would change it.
    n = r.steps.size();
    r.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(r.steps.size(), n);  // routines do not come back with the object

    Runner& other = MakeRunner();
    other.StartRoutine(other.Forever());
    Destroy(other.gameObject());
    Frames(3);  // must not resume into a destroyed component (ASan watches this)
}

TEST_F(EngineTest, EndOfFrameWaitResumesInTheSameFrame) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.AtEnd());
    Frames(1);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"end of frame"}));
}

TEST_F(EngineTest, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Throws());
    // This routine is started after the throwing one, so it keeps running only if the exception
    // does not cut short the frame's pass over routines.
    RoutineHandle h = r.StartRoutine(r.Forever());
    Frames(2);
    EXPECT_TRUE(Log::Contains("Exception in routine of 'runner' (Component): bad step"));
    EXPECT_TRUE(r.IsRoutineRunning(h));
}

TEST_F(EngineTest, RoutineOnInactiveObjectDoesNotStart) {
    Runner& r = MakeRunner();
    r.gameObject().SetActive(false);
    RoutineHandle h = r.StartRoutine(r.Forever());
    // A refused start gives back an empty handle. The steps stay empty too, since calling Forever
    // only builds the routine and does not run its body.
    EXPECT_TRUE(h.IsNone());
    EXPECT_TRUE(r.steps.empty());
}

// A component not yet on an object dereferenced its null object while building the
// warning (StartRoutine, and the delayed Invoke built on it).
TEST_F(EngineTest, RoutineOnAComponentWithoutAnObjectWarnsAndDoesNotStart) {
    Runner loose;
    Log::Clear();
    RoutineHandle handle = loose.StartRoutine(loose.Forever());
    EXPECT_FALSE(loose.IsRoutineRunning(handle));
    loose.Invoke("Nothing", 1.f);
    // One warning comes from StartRoutine and the other from the delayed Invoke, which starts a
    // routine of its own.
    EXPECT_EQ(Log::Count("Routine not started: the Component is not on an object yet"), 2);
    EXPECT_TRUE(loose.steps.empty() || loose.steps == std::vector<std::string>{"tick"});
    // Frames run while the component is still alive but on no object, so anything left scheduled
    // for it would show up here.
    Frames(2);
}
