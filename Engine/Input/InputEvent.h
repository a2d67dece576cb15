#pragma once
// One raw input event, already in engine terms (screen pixels, origin bottom-left). The
// SDL translation and the script harness produce these; the input service applies them at
// the start of the next frame.

#include <cstdint>

#include "Engine/Core/Math.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        FocusLost,  ///< the window lost focus: held keys and buttons release, touches cancel
    };
    Kind kind = Kind::MouseMove;
    int32_t key = 0;         ///< SDL key code (KeyDown, KeyUp)
    int button = 0;          ///< 0 left, 1 right, 2 middle (MouseDown, MouseUp)
    int64_t device = 0;      ///< touch device (finger events)
    int64_t finger = 0;      ///< finger on that device (finger events)
    Vector2 position;        ///< screen pixels (mouse and finger events)
    bool fromTouch = false;  ///< a mouse event made up from a touch

    static InputEvent Of(Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }
    static InputEvent KeyDown(int32_t key) {
        InputEvent e = Of(Kind::KeyDown);
        e.key = key;
        return e;
    }
    static InputEvent KeyUp(int32_t key) {
        InputEvent e = Of(Kind::KeyUp);
        e.key = key;
        return e;
    }
    static InputEvent Mouse(Kind kind, int button, Vector2 at, bool fromTouch = false) {
        InputEvent e = Of(kind);
        e.button = button;
        e.position = at;
        e.fromTouch = fromTouch;
        return e;
    }
    static InputEvent Finger(Kind kind, int64_t device, int64_t finger, Vector2 at) {
        InputEvent e = Of(kind);
        e.device = device;
        e.finger = finger;
        e.position = at;
        return e;
    }
};

}  // namespace engine
