#pragma once
// Input: what the player pressed, held, released and touched, as seen in this frame.
// The input service gathers SDL events (or script commands) between frames and applies
// them when the frame begins, so every component sees the same state for the whole frame.
//
// Screen positions are pixels of the game's screen (see Screen), origin bottom-left, y up.
// Key names are SDL key names, case-insensitive: "Escape", "Space", "Return", "Left",
// "Right", "Up", "Down", "A".."Z", "0".."9", "F1".."F12"...
// A phone's back button comes as SDL's "AC Back" key. Phones have no Escape key, and Escape
// is the game's way back (pause, close), so "Escape" reads the back button too; it is no
// keyboard, though: GetKeyboardKeyDown tells the two apart.
// Mouse buttons: 0 left, 1 right, 2 middle.
// Reading never creates the input service; until the window or the script harness feeds
// it, nothing is pressed.

#include <string_view>

#include "Engine/Core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Small number naming the finger for as long as it touches; freed numbers are reused.
    int fingerId = -1;
    /// Where the finger is, in screen pixels (origin bottom-left).
    Vector2 position;
    /// How far it moved since the last frame (zero in the frame it began).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    /// True while the key is held.
    static bool GetKey(std::string_view name);
    /// True in the frame the key went down.
    static bool GetKeyDown(std::string_view name);
    /// True in the frame the key went up.
    static bool GetKeyUp(std::string_view name);
    /// As GetKeyDown, but only for a key pressed on a keyboard: the back button, which
    /// also presses "Escape", does not count.
    static bool GetKeyboardKeyDown(std::string_view name);

    /// A named axis in [-1, 1]: "Horizontal" (Left/Right arrows, A/D) or "Vertical"
    /// (Down/Up arrows, S/W). Keys move it smoothly: it rises at 3 per second towards the
    /// pressed side, falls back at 3 per second when released and snaps to 0 when the
    /// opposite side is pressed. A value held by the script harness counts as is; the
    /// larger of the two in magnitude wins. Unknown names read 0 (logged once).
    static float GetAxis(std::string_view name);
    /// The same axis without smoothing: -1, 0 or 1 from keys, or the held script value.
    static float GetAxisRaw(std::string_view name);

    /// True while the button is held (0 left, 1 right, 2 middle).
    static bool GetMouseButton(int button);
    /// True in the frame the button went down.
    static bool GetMouseButtonDown(int button);
    /// True in the frame the button went up.
    static bool GetMouseButtonUp(int button);
    /// True when the button's latest press or release was made up from a touch (as phones
    /// report every touch as a mouse click too). Pointer handling that reads touches should
    /// skip such mouse events so one tap is not seen twice.
    static bool MouseEventFromTouch(int button = 0);
    /// The pointer in screen pixels (origin bottom-left, z = 0).
    static Vector3 mousePosition();

    /// Touches of this frame, including those that ended or were canceled in it.
    static int touchCount();
    /// Touch by index in [0, touchCount()), oldest first. Warning: a bad index logs once
    /// and returns a canceled touch with fingerId -1.
    static Touch GetTouch(int index);
};

}  // namespace engine
