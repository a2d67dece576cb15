// The input service over real frames: SDL events in, this frame's state out.

#include "Engine/Input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"

namespace engine {
namespace {

// Feeds hand-made SDL events to the input service and checks what the static Input functions
// report frame by frame. The helpers build the events, the fixture's Send queues them, and Frame
// lets the service turn them into that frame's state, so the order is send, step, then read.
// Presses and releases are visible as edges for one frame, and a release that arrives before its
// press has been seen waits for the next frame. The last two tests read input with no service and
// with no runtime.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The coordinates are SDL's, in window pixels from the top left. Passing SDL_TOUCH_MOUSEID as
// which marks the click as one SDL derived from a touch.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger coordinates as fractions of the window, from 0 to 1 with y pointing down. The
// touch id is fixed, so all fingers belong to one device.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputSystemTest : public ::testing::Test {
protected:
    // Several tests count log lines, so lines left by an earlier test must go first.
    void SetUp() override { Log::Clear(); }
    void Frame(float seconds = 1.f / 60) { rt.Frame(seconds); }
    void Send(const SDL_Event& e) { input.HandleEvent(e); }

    Runtime rt;
    // Asking for the service is what brings it into the runtime. It must stay declared after rt,
    // because members are initialized in declaration order.
    InputSystem& input = rt.GetService<InputSystem>();
};

// ---------------------------------------------------------------- keys

TEST_F(InputSystemTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyUp("Space"));

    Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1));  // auto-repeat is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("space"));  // names are case-insensitive

    Send(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    Frame();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(Input::GetKeyUp("SPACE"));

    Frame();
    EXPECT_FALSE(Input::GetKeyUp("Space"));
}

TEST_F(InputSystemTest, KeyNamesAreSdlNames) {
    const struct {
        const char* name;
        SDL_Keycode code;
    } cases[] = {{"Escape", SDLK_ESCAPE}, {"Return", SDLK_RETURN}, {"Left", SDLK_LEFT},
                 {"Right", SDLK_RIGHT},   {"A", SDLK_a},           {"d", SDLK_d},
                 {"F11", SDLK_F11},       {"F12", SDLK_F12},       {"Space", SDLK_SPACE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Send(KeyEvent(SDL_KEYDOWN, c.code));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        Send(KeyEvent(SDL_KEYUP, c.code));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.name));
    }
    // An unknown name is logged when it is read, so an empty log shows that every name in the
    // table was recognized.
    EXPECT_EQ(Log::Lines().size(), 0u);
}

// A phone's back button arrives as SDL's AC Back key: it presses, holds and releases
// "Escape" (the game's way back), but it is no keyboard key; a keyboard's Escape is one.
TEST_F(InputSystemTest, TheBackButtonReadsAsEscapeButIsNoKeyboard) {
    const struct {
        SDL_Keycode code;
        bool keyboard;
    } cases[] = {{SDLK_AC_BACK, false}, {SDLK_ESCAPE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        Send(KeyEvent(SDL_KEYDOWN, c.code));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown("Escape"));
        EXPECT_TRUE(Input::GetKey("Escape"));
        // This is the call that tells the two keys apart; GetKeyDown answers the same for both.
        EXPECT_EQ(Input::GetKeyboardKeyDown("Escape"), c.keyboard);
        EXPECT_EQ(Input::GetKeyDown("AC Back"), !c.keyboard);  // Escape is no back button
        Send(KeyEvent(SDL_KEYUP, c.code));
        Frame();
        EXPECT_FALSE(Input::GetKey("Escape"));
        EXPECT_TRUE(Input::GetKeyUp("Escape"));
    }
    EXPECT_EQ(Log::Lines().size(), 0u);
}

TEST_F(InputSystemTest, PressAndReleaseBeforeOneFrameAreSpreadOverTwoFrames) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    // The press has not been seen by any frame yet, so this release waits one frame. Applied at
    // once, it would make a quick tap impossible to see as held.
    Send(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_a));  // another key is not held back
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_FALSE(Input::GetKeyUp("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("A"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_TRUE(Input::GetKey("A"));
}

TEST_F(InputSystemTest, UnknownKeyNameReadsUnpressedAndIsLoggedOnce) {
    Frame();
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
    // Two different functions asked for the same name, yet there is one line: the limit goes by
    // name, not by call.
    EXPECT_EQ(Log::Count("unknown key name 'NoSuchKey'"), 1);
}

// A component sees the frame's input in its own Update, after the service read it.
struct KeyWatcher : Component {
    std::vector<bool> downs;
    // Adds one entry per Update, so the vector's index is the frame number.
    void Update() override { downs.push_back(Input::GetKeyDown("Return")); }
};

TEST_F(InputSystemTest, ComponentsSeeThisFramesInputInUpdate) {
    GameObject& g = GameObject::Create("Watcher");
    auto& watcher = g.AddComponent<KeyWatcher>();
    Frame();
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    Frame();
    Frame();
    // The key is never released, so the last false shows that a held key does not count as a new
    // press.
    EXPECT_EQ(watcher.downs, (std::vector<bool>{false, true, false}));
}

// ---------------------------------------------------------------- axis

TEST_F(InputSystemTest, HorizontalAxisFollowsArrowsAndADSmoothly) {
    // At 3 per second, a frame of 0.1 s moves the axis by 0.3.
    const float dt = 0.1f;
    struct Step {
        std::vector<SDL_Event> events;
        // axis is the smoothed value expected after the frame; raw is the target set by the keys
        // alone, which jumps at once.
        float axis, raw;
    };
    // The steps build on each other, so changing one shifts those after it. For example, 0.9 + 0.3
    // is cut to 1.0, and the release then gives 1.0 - 0.3 = 0.7. Pressing A drops that 0.7 to 0
    // before stepping, which gives -0.3 rather than 0.4.
    const std::vector<Step> steps = {
        {{KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)}, 0.3f, 1},  // rises at 3 per second
        {{}, 0.6f, 1},
        {{}, 0.9f, 1},
        {{}, 1.0f, 1},                                 // and stops at 1
        {{KeyEvent(SDL_KEYUP, SDLK_RIGHT)}, 0.7f, 0},  // falls back at 3 per second
        {{KeyEvent(SDL_KEYDOWN, SDLK_a)}, -0.3f, -1},  // the other side snaps through 0
        {{KeyEvent(SDL_KEYDOWN, SDLK_d)}, 0.f, 0},     // both sides: back towards 0
        {{KeyEvent(SDL_KEYUP, SDLK_a)}, 0.3f, 1},
        {{KeyEvent(SDL_KEYUP, SDLK_d), KeyEvent(SDL_KEYDOWN, SDLK_LEFT)}, -0.3f, -1},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (const SDL_Event& e : steps[i].events) Send(e);
        Frame(dt);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].axis, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), steps[i].raw);
    }
}

TEST_F(InputSystemTest, AxisSmoothingRunsOnRealTimeSoItWorksWhilePaused) {
    // Game time stands still from here, but the axis must still move its full 0.3 in the 0.1 s
    // frame.
    Time::SetTimeScale(0);
    Send(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST_F(InputSystemTest, HeldAxisValueCountsAsIsUntilChanged) {
    std::string error;
    ASSERT_TRUE(input.HoldAxis("Horizontal", 0.5f, error));
    for (int i = 0; i < 3; ++i) {
        Frame(0.1f);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    }
    // A stronger key push wins; a weaker one does not.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    // The larger magnitude wins, separately for each reading. The smoothed key value is only -0.3
    // and loses to 0.5, while the raw one is already -1 and wins. One frame later the smoothed
    // value reaches -0.6 and wins too.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);  // keys at -0.3
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.6f, 1e-5f);
    Send(KeyEvent(SDL_KEYUP, SDLK_LEFT));
    // A whole second allows a change of 3, more than enough to bring the keys from -0.6 back to 0,
    // so the held 0.5 shows again.
    Frame(1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);

    ASSERT_TRUE(input.HoldAxis("Horizontal", 0, error));
    // No frame has run since the call, so a new held value is readable at once. Zero ends the
    // hold.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputSystemTest, HoldAxisRefusesBadValuesAndNames) {
    std::string error;
    EXPECT_FALSE(input.HoldAxis("Horizontal", 1.5f, error));
    EXPECT_EQ(error, "axis value 1.5 is outside [-1, 1]");
    // NaN compares false with everything, so a test of the form "below -1 or above 1" would let it
    // through.
    EXPECT_FALSE(input.HoldAxis("Horizontal", std::nanf(""), error));
    EXPECT_FALSE(input.HoldAxis("Sideways", 0.5f, error));
    EXPECT_EQ(error, "unknown axis 'Sideways'");
    Frame();
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
    // HoldAxis refused the same name above but reported it only through error. The single line
    // comes from the two reads.
    EXPECT_EQ(Log::Count("unknown axis 'Sideways'"), 1);
}

// ---------------------------------------------------------------- mouse

TEST_F(InputSystemTest, MouseButtonDownHeldUpPerFrame) {
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 80));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Send(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 80));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::MouseEventFromTouch(0));
}

TEST_F(InputSystemTest, MouseButtonsMapLeftRightMiddle) {
    // SDL numbers the buttons left 1, middle 2, right 3, while Input uses left 0, right 1, middle
    // 2. Subtracting one would therefore swap right and middle.
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // An index past the last button reads as not pressed and leaves a log line.
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_EQ(Log::Count("mouse button 3 does not exist"), 1);
}

TEST_F(InputSystemTest, MousePositionIsInScreenPixelsFromTheBottomLeft) {
    Screen::SetSize(800, 600);
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    Frame();
    // y is the screen height minus SDL's y: 600 - 50 = 550. The bottom edge, 600, becomes 0 below.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 550, 0));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 800;
    move.motion.y = 600;
    Send(move);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(800, 0, 0));
}

TEST_F(InputSystemTest, MouseEventsMadeUpFromTouchesAreMarked) {
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::MouseEventFromTouch(0));
    Send(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The mark also holds in the frame of the release, so code that acts on button-up can tell a
    // touch from a mouse.
    EXPECT_TRUE(Input::MouseEventFromTouch(0));
    // An ordinary press of the same button replaces the mark left by the touch.
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::MouseEventFromTouch(0));
}

TEST_F(InputSystemTest, QuickClickIsDownThenUpAndReleasesWhereItHappened) {
    Screen::SetSize(200, 100);
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    Send(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 10));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 50;
    // The move was sent after a release that has to wait, so it waits as well. Otherwise the
    // pointer would already be at (50, 50) in the frame that reports the press at (10, 90).
    Send(move);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 90, 0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 50, 0));  // the release, then the move
}

// ---------------------------------------------------------------- touches

TEST_F(InputSystemTest, TouchGoesThroughBeganStationaryMovedEnded) {
    Send(FingerEvent(SDL_FINGERDOWN, 41, 0.25f, 0.75f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0);
    // 0.25 * 1920 = 480 and (1 - 0.75) * 1080 = 270.
    EXPECT_EQ(t.position, Vector2(480, 270));  // 1920x1080, y flipped
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);

    Send(FingerEvent(SDL_FINGERMOTION, 41, 0.5f, 0.75f));
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(960, 270));
    // The delta is measured from the previous frame's position: 960 - 480 = 480.
    EXPECT_EQ(t.deltaPosition, Vector2(480, 0));

    // The finger lifts at a new height without a motion event before it. The position in the lift
    // still counts, so the ended touch moves from 270 to 540.
    Send(FingerEvent(SDL_FINGERUP, 41, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vector2(960, 540));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 270));

    Frame();
    // An ended touch stays listed for one frame so it can be read, and is then dropped.
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, TapWithinOneFrameBeginsThenEndsNextFrame) {
    Send(FingerEvent(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    // As with keys, an end that arrives along with its beginning is put off by one frame.
    Send(FingerEvent(SDL_FINGERUP, 5, 0.1f, 0.1f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, FingerIdsAreSmallAndReused) {
    Send(FingerEvent(SDL_FINGERDOWN, 1000, 0.1f, 0.1f));
    Send(FingerEvent(SDL_FINGERDOWN, 2000, 0.2f, 0.2f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Send(FingerEvent(SDL_FINGERUP, 1000, 0.1f, 0.1f));
    // This frame reports the first finger as ended; after it, number 0 is free to be given out
    // again.
    Frame();
    Send(FingerEvent(SDL_FINGERDOWN, 3000, 0.3f, 0.3f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index in the list follows age and is not the finger number, so code that tracks a finger
    // must compare fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // oldest first
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed number
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputSystemTest, BadTouchIndexReturnsACanceledTouchAndLogsOnce) {
    Frame();
    Touch t = Input::GetTouch(0);
    // Repeats the bad read only to show that the second one adds no log line.
    Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(Log::Count("no touch at index 0"), 1);
}

TEST_F(InputSystemTest, LosingFocusReleasesKeysAndButtonsAndCancelsTouches) {
    // One key, one button and one finger are all down when focus goes. No release is sent for
    // them, so the single focus event has to end all three.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    Send(FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("Right"));
    EXPECT_FALSE(Input::GetKey("Right"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled rather than Ended, so code that acts on a finished tap can ignore a touch that was
    // cut off.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The raw value depends on the keys alone, so this shows that Right is released without
    // waiting for any smoothing.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

TEST(InputWithoutFeed, ReadingMakesNoServiceAndSeesNothingPressed) {
    Runtime rt;
    rt.Frame(1.f / 60);
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // FindService only looks, whereas GetService in the fixture creates. Reading input must not
    // bring the service into being as a side effect.
    EXPECT_EQ(rt.FindService<InputSystem>(), nullptr);
}

// With no Runtime at all, the static functions still have to answer with neutral values: false, 0
// and no touches.
TEST(InputWithoutRuntime, ReadsNothingPressed) {
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace engine
