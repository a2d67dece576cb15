// Input events as text lines (recorded sessions): every kind reads back to the same event.
#include <gtest/gtest.h>

#include <SDL.h>

#include "Engine/Input/InputEventText.h"

using namespace engine;
using Kind = InputEvent::Kind;

// Checks the text form of input events in both directions: each sample is formatted, parsed into a
// fresh event and compared field by field, and malformed lines must be refused with a message. The
// two tests share no state.
TEST(InputEventTextTest, EveryKindReadsBackExactly) {
    const InputEvent events[] = {
        InputEvent::KeyDown(SDLK_1),  // a name that is a number
        InputEvent::KeyUp(SDLK_RETURN),
        InputEvent::KeyDown(SDLK_LSHIFT),  // a name with a blank: written as its code
        InputEvent::Mouse(Kind::MouseDown, 0, {12.345678f, 1079.5f}),
        InputEvent::Mouse(Kind::MouseUp, 2, {0.1f, 0.2f}, true),
        InputEvent::Mouse(Kind::MouseMove, 0, {1919.99f, 3.0e-5f}, true),
        InputEvent::Finger(Kind::FingerDown, -2, 7, {540, 580}),
        InputEvent::Finger(Kind::FingerMove, 123456789012LL, 3, {1.f / 3.f, 2.f / 3.f}),
        InputEvent::Finger(Kind::FingerUp, 1, 0, {0, 0}),
        InputEvent::Of(Kind::FocusLost),
    };
    for (const InputEvent& e : events) {
        std::string text = FormatInputEvent(e), error;
        SCOPED_TRACE(text);
        InputEvent back;
        ASSERT_TRUE(ParseInputEvent(text, back, error)) << error;
        // Fields that a kind has no use for are compared too, so after parsing they must hold the
        // same defaults that the factory functions leave.
        EXPECT_EQ(back.kind, e.kind);
        EXPECT_EQ(back.key, e.key);
        EXPECT_EQ(back.button, e.button);
        EXPECT_EQ(back.device, e.device);
        EXPECT_EQ(back.finger, e.finger);
        // Exact equality is intended. A float such as 1/3 needs up to nine significant digits to
        // survive the trip through text, so a shorter format would fail here.
        EXPECT_EQ(back.position.x, e.position.x);
        EXPECT_EQ(back.position.y, e.position.y);
        EXPECT_EQ(back.fromTouch, e.fromTouch);
    }
}

TEST(InputEventTextTest, BadLinesAreRefusedWithAReason) {
    // The lines cover an empty line, an unknown kind, missing values, an unknown key, a letter in
    // place of a number and a surplus word.
    const char* lines[] = {"",
                           "jump 1",
                           "key_down",
                           "key_down NoSuchKey",
                           "mouse_down 0 1",
                           "mouse_move 1 2 finger",
                           "finger_up 1 2 x 4",
                           "focus_lost now",
                           "key_up keycode=abc"};
    for (const char* line : lines) {
        InputEvent e;
        // Declared inside the loop so that a message from the previous line cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(ParseInputEvent(line, e, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}
