// The play-script commands `axis`, `touch` and `key`, as the harness calls them.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"

namespace engine {
namespace {

// Drives the input commands through the bridge's hooks and reads the result back through Input, as
// game code would. A command takes effect when the next frame runs, so each test issues one, steps
// a frame and then looks. The fixture gives every test its own Runtime, while the bridge is
// reached through a global accessor. A refused command returns false and puts its reason in the
// error string.
class InputHarnessTest : public ::testing::Test {
protected:
    void Frame() { rt.Frame(1.f / 60); }
    Runtime rt;
    HarnessBridge& bridge = HarnessBridge::Get();
    std::string error;
};

TEST_F(InputHarnessTest, InputHooksAreInstalled) {
    EXPECT_TRUE(bridge.axis);
    EXPECT_TRUE(bridge.touch);
    EXPECT_TRUE(bridge.key);
}

TEST_F(InputHarnessTest, KeyGoesDownInTheNextFrameAndUpInTheOneAfter) {
    // One call supplies both the press and the release; the frames below spread them out.
    ASSERT_TRUE(bridge.key("Escape", error)) << error;
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("Escape"));
}

TEST_F(InputHarnessTest, UnknownKeyIsRefusedWithOneReason) {
    Log::Clear();
    EXPECT_FALSE(bridge.key("Hyperspace", error));
    EXPECT_EQ(error, "unknown key name 'Hyperspace'");
    EXPECT_TRUE(Log::Lines().empty());  // the harness reports it, once
}

TEST_F(InputHarnessTest, AxisIsHeldUntilChanged) {
    ASSERT_TRUE(bridge.axis(-1, error)) << error;
    for (int i = 0; i < 5; ++i) {
        Frame();
        // The value is exact from the first frame: a held axis does not ramp up as one driven by
        // keys does.
        EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);
    }
    ASSERT_TRUE(bridge.axis(0.25f, error));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    ASSERT_TRUE(bridge.axis(0, error));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // The accepted range is -1 to 1, so 2 is refused.
    EXPECT_FALSE(bridge.axis(2, error));
}

TEST_F(InputHarnessTest, TouchIsOneTapSeenAsTouchAndAsMarkedMouseClick) {
    ASSERT_TRUE(bridge.touch(100, 200, error)) << error;
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The position comes back as it was given, with no vertical flip, so the command takes the
    // same coordinates that Input reports.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::MouseEventFromTouch(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputHarnessTest, TouchesOnConsecutiveFramesEachBeginAndEnd) {
    ASSERT_TRUE(bridge.touch(10, 10, error));
    Frame();
    // Issued after a single frame, while the first tap has begun but not yet ended.
    ASSERT_TRUE(bridge.touch(20, 20, error));
    Frame();
    // The first tap ends as the second begins; both are reported.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(20, 20));
    Frame();
    // The first tap was listed as ended in the previous frame and is gone, which leaves the second
    // one at index 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputHarnessTest, TouchOutsideTheScreenIsRefused) {
    Screen::SetSize(640, 480);
    EXPECT_TRUE(bridge.touch(640, 480, error)) << error;  // the far corner is on screen
    // The limit is inclusive: x = 640 passed above, and 641 is the first whole value to fail.
    EXPECT_FALSE(bridge.touch(641, 10, error));
    EXPECT_EQ(error, "(641, 10) is outside the 640x480 screen");
    EXPECT_FALSE(bridge.touch(-1, 10, error));
}

// A plain test without the fixture, so it creates no Runtime. The hook can still be called and has
// to report the problem itself.
TEST(InputHarnessWithoutRuntime, CommandsFailWithAReason) {
    std::string error;
    EXPECT_FALSE(HarnessBridge::Get().key("Space", error));
    EXPECT_EQ(error, "no game is running");
}

}  // namespace
}  // namespace engine
