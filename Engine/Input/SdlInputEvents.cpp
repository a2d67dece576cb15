// Turns SDL events into input events in engine terms: screen pixels with the origin at the
// bottom-left, mouse buttons numbered 0 left, 1 right, 2 middle.

#include <SDL.h>

#include "Engine/Core/Screen.h"
#include "Engine/Input/InputSystem.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// SDL reports the mouse in window points; on high-density screens the drawable (our
// screen) has more pixels than the window has points.
Vector2 MouseToScreen(Uint32 windowId, Sint32 x, Sint32 y) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The factors stay 1 when the window is gone or reports a zero size, which also keeps the
    // divisions below away from zero.
    float sx = 1, sy = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = w / static_cast<float>(ww);
            sy = h / static_cast<float>(wh);
        }
    }
    // SDL counts y downwards, so it is taken from the height after scaling. With a 400 x 300
    // window on an 800 x 600 drawable, point (100, 50) becomes (200, 600 - 100) = (200, 500).
    return {static_cast<float>(x) * sx, h - static_cast<float>(y) * sy};
}

// Fingers come normalised to 0..1 from the top-left.
Vector2 FingerToScreen(float x, float y) {
    // The flip comes before the scaling here: on a screen 1000 pixels high, y = 0.25 from the top
    // gives 750 from the bottom.
    return {x * static_cast<float>(Screen::width()),
            (1.f - y) * static_cast<float>(Screen::height())};
}

// SDL numbers the middle button 2 and the right one 3, so the order has to be mapped case by case;
// -1 tells HandleEvent that the button has no engine number.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // The system's auto-repeat is dropped, so holding a key queues one KeyDown.
            if (!e.key.repeat) Queue(InputEvent::KeyDown(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Queue(InputEvent::KeyUp(e.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            // SDL can also make mouse events out of touches and marks them with SDL_TOUCH_MOUSEID.
            // The flag is passed on so that they can be told from a real mouse.
            Queue(InputEvent::Mouse(Kind::MouseMove, 0,
                                    MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y),
                                    e.motion.which == SDL_TOUCH_MOUSEID));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonIndex(e.button.button);
            const Vector2 at = MouseToScreen(e.button.windowID, e.button.x, e.button.y);
            const bool fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
            if (button < 0) {  // extra buttons only move the pointer
                Queue(InputEvent::Mouse(Kind::MouseMove, 0, at, fromTouch));
                break;
            }
            Queue(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                                    button, at, fromTouch));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                              : e.type == SDL_FINGERUP ? Kind::FingerUp
                                                       : Kind::FingerMove;
            Queue(InputEvent::Finger(kind, e.tfinger.touchId, e.tfinger.fingerId,
                                     FingerToScreen(e.tfinger.x, e.tfinger.y)));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Queue(InputEvent::Of(Kind::FocusLost));
            break;
        // Queued as the same event as a lost window focus, so readers of the queue have one case
        // for both.
        case SDL_APP_WILLENTERBACKGROUND:
            Queue(InputEvent::Of(Kind::FocusLost));
            break;
        default:
            break;
    }
}

int32_t InputSystem::KeyCodeFromName(std::string_view name) {
    // An empty name gives 0, the value that stands for no key in the axis settings; SDL also
    // returns 0 (SDLK_UNKNOWN) for a name it does not know.
    if (name.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL's C string needs, hence the copy.
    const std::string text(name);
    return static_cast<int32_t>(SDL_GetKeyFromName(text.c_str()));
}

}  // namespace engine
