// Touch feedback from real SDL events: fingers always show "fx_touch" (the first touch
// only), mouse clicks only while paused, and a click made up from a touch never adds a
// second effect.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Scripts/FX/EffectControl.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/TouchManager.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// The touch device is the same for all fingers, so the finger id alone tells two of them apart. An
// up event must repeat the id of its down event.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;  // 0..1 from the top-left
    e.tfinger.y = y;
    return e;
}

// Mouse positions are in window pixels, unlike the 0..1 range of Finger().
SDL_Event Button(Uint32 type, int x, int y, bool fromTouch) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL_TOUCH_MOUSEID is how SDL marks a mouse event it made from a touch. It is the one field
    // here that separates a made-up click from a real one.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    return e;
}

enum class Gesture { Tap, TwoFingers, Click, TapWithMadeUpClick };

// One row of the table: a gesture, whether the game is paused, and the number of effects expected.
// The name becomes part of the test's name, so it must be unique and use only letters and digits.
struct Case {
    const char* name;
    Gesture gesture;
    bool paused;
    size_t effects;
};

// Sets up a camera and the managers, then feeds SDL events directly to the input system. The
// camera stands away from the origin, so an effect left at the default position would fail the
// position check.
class TouchManagerTest : public GameplayTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Load({R"({"name": "Main Camera", "transform": {"localPosition": [3, 1, -10]},
                  "components": [{"type": "Camera", "orthographicSize": 5.4}]})",
              R"({"name": "Managers", "components": [{"type": "PauseManager", "global": false},
                  {"type": "FXManager", "global": false}, {"type": "TouchManager", "global": false}]})"});
        // Lets the managers start before the first event arrives.
        Frames();
    }
    void Send(const SDL_Event& e) { runtime->GetService<InputSystem>().HandleEvent(e); }
    /// The gesture at the middle of the screen (SDL window coordinates from the top-left).
    void Perform(Gesture g) {
        int cx = Screen::width() / 2, cy = Screen::height() / 2;
        switch (g) {
            case Gesture::Tap:
                // Down and up arrive with no frame between them, so a touch that begins and ends
                // within one frame must still be noticed.
                Send(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
                Send(Finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
                break;
            case Gesture::TwoFingers:
                Send(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
                // The second finger is away from the middle, so an effect shown for it instead of
                // the first would also fail the position check.
                Send(Finger(SDL_FINGERDOWN, 12, 0.8f, 0.2f));
                Send(Finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
                Send(Finger(SDL_FINGERUP, 12, 0.8f, 0.2f));
                break;
            case Gesture::Click:
                Send(Button(SDL_MOUSEBUTTONDOWN, cx, cy, false));
                Send(Button(SDL_MOUSEBUTTONUP, cx, cy, false));
                break;
            case Gesture::TapWithMadeUpClick:  // what SDL sends for a finger on a touch screen
                Send(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
                // The made-up click falls between the finger's down and up, at the same point, so
                // both kinds of input are present in the same frame.
                Send(Button(SDL_MOUSEBUTTONDOWN, cx, cy, true));
                Send(Finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
                Send(Button(SDL_MOUSEBUTTONUP, cx, cy, true));
                break;
        }
    }
    std::vector<EffectControl*> Effects() { return FindObjectsOfType<EffectControl>(); }
};

// Pausing comes before the gesture, because the pause state decides whether a real click shows
// anything. The frames after it give effects time to appear, including an unwanted second one.
TEST_P(TouchManagerTest, ShowsOneEffectPerTouch) {
    const Case& c = GetParam();
    if (c.paused) Manager::PauseManager::Instance()->PauseGame();
    Perform(c.gesture);
    Frames(3);
    auto effects = Effects();
    ASSERT_EQ(effects.size(), c.effects);
    if (!effects.empty()) {
        // Where the finger was: the middle of the screen is the camera's position.
        Vector3 at = effects[0]->transform().position();
        // The small tolerance absorbs the rounding of the middle to whole pixels, as when an odd
        // screen size is halved.
        EXPECT_NEAR(at.x, 3, 0.02f);
        EXPECT_NEAR(at.y, 1, 0.02f);
        // The effect lies in the plane z = 0, not at the camera's depth of -10.
        EXPECT_FLOAT_EQ(at.z, 0);
        EXPECT_FALSE(effects[0]->isLoop);
    }
}

// The two real click rows differ only in the pause flag and expect 0 and 1. The touch rows expect
// 1 whether paused or not.
INSTANTIATE_TEST_SUITE_P(
    Gestures, TouchManagerTest,
    ::testing::Values(Case{"TapWhilePlaying", Gesture::Tap, false, 1},
                      Case{"TapWhilePaused", Gesture::Tap, true, 1},
                      Case{"TwoFingersTogether", Gesture::TwoFingers, false, 1},
                      Case{"ClickWhilePlaying", Gesture::Click, false, 0},
                      Case{"ClickWhilePaused", Gesture::Click, true, 1},
                      Case{"TouchScreenTapWhilePlaying", Gesture::TapWithMadeUpClick, false, 1},
                      // Touch and its made-up click used to give two effects here.
                      Case{"TouchScreenTapWhilePausedGivesOne", Gesture::TapWithMadeUpClick, true,
                           1}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the plain fixture because TouchManagerTest always loads a camera. Without one there is no
// way to turn a screen point into a world position, so no effect may appear.
TEST_F(GameplayTest, TouchManagerWithoutACameraDoesNothing) {
    Load({R"({"name": "Managers", "components": [{"type": "FXManager", "global": false},
                  {"type": "TouchManager", "global": false}]})"});
    Frames();
    std::string error;
    // The touch must be accepted first; otherwise an empty list of effects would prove nothing.
    ASSERT_TRUE(runtime->GetService<InputSystem>().InjectTouch({100, 100}, error)) << error;
    Frames(3);
    EXPECT_TRUE(FindObjectsOfType<EffectControl>().empty());
}

}  // namespace
