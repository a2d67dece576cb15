// The on-screen stick: deflection from drags (held to the unit circle, measured in screen
// pixels at any canvas scale), snapping back on release, dead zone, keys and the harness.
#include <gtest/gtest.h>

#include "Engine/Core/Screen.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/FixedJoystick.h"
#include "Engine/UI/UIHarness.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::UITest;

namespace {
// A 200 x 200 stick whose middle is at canvas point (-660, -340): screen (300, 200) at
// scale 1.
struct Stick {
    GameObject* object;
    FixedJoystick* joystick;
    RectTransform* handle;
};
}  // namespace

class JoystickTest : public UITest {
protected:
    Stick Make() {
        GameObject& canvas = MakeCanvas();
        GameObject& bg = MakeImage(canvas, "Joystick", {-660, -340}, {200, 200});
        GameObject& handle = MakeImage(bg, "Handle", {0, 0}, {80, 80});
        auto& j = bg.AddComponent<FixedJoystick>();
        Frames(1);
        return {&bg, &j, &Rt(handle)};
    }
};

TEST_F(JoystickTest, DragDeflectsWithinTheRangeAndReleaseSnapsBack) {
    Stick s = Make();
    Refresh();
    Events().PointerDown(0, {300, 200});
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0);
    struct Case {
        Vector2 at;
        float h, v;
    } cases[] = {{{350, 200}, 0.5f, 0},     {{400, 200}, 1, 0},    {{700, 200}, 1, 0},
                 {{200, 200}, -1, 0},       {{300, 260}, 0, 0.6f}, {{400, 300}, 0.70711f, 0.70711f},
                 {{260, 170}, -0.4f, -0.3f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.at.x << "," << k.at.y);
        Events().PointerMove(0, k.at);
        EXPECT_NEAR(s.joystick->Horizontal(), k.h, 1e-4f);
        EXPECT_NEAR(s.joystick->Vertical(), k.v, 1e-4f);
        ExpectNear(s.handle->anchoredPosition(), {k.h * 100, k.v * 100}, 1e-2f);
    }
    Events().PointerUp(0, {260, 170});
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0);
    EXPECT_FLOAT_EQ(s.joystick->Vertical(), 0);
    ExpectNear(s.handle->anchoredPosition(), {0, 0});
}

TEST_F(JoystickTest, DeadZoneAxisOptionsAndSnapping) {
    Stick s = Make();
    s.joystick->deadZone = 0.2f;
    Refresh();
    Events().PointerDown(0, {310, 200});
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0);  // 0.1 of the range
    Events().PointerMove(0, {330, 200});
    EXPECT_NEAR(s.joystick->Horizontal(), 0.3f, 1e-4f);
    s.joystick->axisOptions = Joystick::AxisOptions::Horizontal;
    Events().PointerMove(0, {330, 280});
    EXPECT_NEAR(s.joystick->Horizontal(), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(s.joystick->Vertical(), 0);
    s.joystick->snapX = true;
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 1);
    Events().PointerUp(0, {330, 280});
}

// On a half-size screen the stick is 100 px wide: 25 px is still half the range.
TEST_F(JoystickTest, DeflectionIsMeasuredOnScreenAtAnyScale) {
    Screen::SetSize(960, 540);
    Stick s = Make();
    Refresh();
    Events().PointerDown(0, {150, 100});
    Events().PointerMove(0, {175, 100});
    EXPECT_NEAR(s.joystick->Horizontal(), 0.5f, 1e-4f);
    ExpectNear(s.handle->anchoredPosition(), {50, 0}, 1e-2f);  // in canvas units
    Events().PointerUp(0, {175, 100});
}

TEST_F(JoystickTest, KeysDriveTheStickWhileNoFingerDoes) {
    Stick s = Make();
    auto& input = runtime->GetService<InputSystem>();
    input.Queue(InputEvent::KeyDown(InputSystem::KeyCodeFromName("Right")));
    Frames(30);  // the axis rises at 3 per second
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 1);
    EXPECT_GT(s.handle->anchoredPosition().x, 99.f);
    input.Queue(InputEvent::KeyUp(InputSystem::KeyCodeFromName("Right")));
    Frames(30);
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0);
    input.Queue(InputEvent::KeyDown(InputSystem::KeyCodeFromName("A")));
    Frames(2);
    EXPECT_LT(s.joystick->Horizontal(), 0);
}

TEST_F(JoystickTest, HarnessHoldsEveryStickUntilReleased) {
    Stick s = Make();
    std::string error;
    ASSERT_TRUE(HarnessJoystick(0.7f, error)) << error;
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0.7f);
    Refresh();
    Events().PointerDown(0, {200, 200});  // a finger does not move a held stick
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0.7f);
    Events().PointerUp(0, {200, 200});
    Frames(2);
    EXPECT_FLOAT_EQ(s.joystick->Horizontal(), 0.7f);

    // A stick made later (a reloaded level) is held too.
    Destroy(*s.object);
    Frames(1);
    Stick again = Make();
    EXPECT_FLOAT_EQ(again.joystick->Horizontal(), 0.7f);

    ASSERT_TRUE(HarnessJoystick(0, error));
    EXPECT_FLOAT_EQ(again.joystick->Horizontal(), 0);
    Destroy(*again.object);
    Frames(1);
    EXPECT_FALSE(HarnessJoystick(1, error));
    EXPECT_EQ(error, "no active joystick");
}
