#pragma once
// The input service: collects raw events between frames and, when a frame begins, turns
// them into this frame's keyboard, mouse, touch and axis state (read through Input).
//
// A press and its release that arrive for the same key, button or finger before one frame
// are spread over two frames (down in this one, up in the next), so a quick tap is never
// missed by code that asks "did it go down this frame?".

#include <array>
#include <compare>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/KeyAxis.h"

union SDL_Event;

namespace engine {

class InputSystem final : public Service {
public:
    /// The device number the script harness's touches use.
    static constexpr int64_t kScriptTouchDevice = -2;

    InputSystem();
    ~InputSystem() override;

    /// Reads input before anything else in the frame.
    int Order() const override { return -1000; }
    void OnFrameBegin() override;

    // --- feeding ---
    /// Takes one SDL event from the window backend (keys, mouse, fingers, focus loss);
    /// other events are ignored. It shows from the next frame on.
    void HandleEvent(const SDL_Event& event);
    /// Takes one event already in engine terms. It shows from the next frame on.
    void Queue(const InputEvent& event);
    /// Called with every event as it is queued (from the window or the harness), before the
    /// frame that applies it: how `--record` sees what the player did. Empty: nobody.
    std::function<void(const InputEvent&)> onQueued;

    // --- script harness ---
    /// Holds the named axis at `value` (in [-1, 1]) until changed; 0 lets go.
    bool HoldAxis(std::string_view axis, float value, std::string& error);
    /// A touch at screen pixel `at` that begins in the next frame and ends in the one after,
    /// with the made-up mouse click a phone reports along with it.
    bool InjectTouch(Vector2 at, std::string& error);
    /// A key that goes down in the next frame and up in the one after.
    bool InjectKey(std::string_view name, std::string& error);

    // --- state of this frame (Input reads these) ---
    // "Escape" answers to the back button too, unless `withBack` is false.
    bool KeyHeld(std::string_view name);
    bool KeyWentDown(std::string_view name, bool withBack = true);
    bool KeyWentUp(std::string_view name);
    float Axis(std::string_view name, bool raw);
    bool ButtonHeld(int button);
    bool ButtonWentDown(int button);
    bool ButtonWentUp(int button);
    bool ButtonFromTouch(int button);
    Vector2 MousePosition() const { return mouse_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index);

    /// SDL key code for a key name (case-insensitive); 0 when SDL knows no such key.
    static int32_t KeyCodeFromName(std::string_view name);

private:
    struct TrackedTouch {
        int64_t device = 0, finger = 0;
        Vector2 previous;  // position at the start of this frame
        Touch touch;
    };
    struct NamedAxis {
        std::string name;
        KeyAxis keys;
    };
    struct Channel {  // what one press/release event acts on
        int kind;     // 0 key, 1 mouse button, 2 finger
        int64_t a, b;
        auto operator<=>(const Channel&) const = default;
    };

    void ApplyQueue();
    void Apply(const InputEvent& e);
    void LoseFocus();
    TrackedTouch* FindTouch(int64_t device, int64_t finger);
    int FreeFingerId() const;
    int32_t Code(std::string_view name, bool logUnknown = true);
    /// Whether `code`, or the back button standing in for Escape, is in `keys`.
    bool Has(const std::unordered_set<int32_t>& keys, int32_t code, bool withBack) const;
    bool ValidButton(int button);
    NamedAxis* FindAxis(std::string_view name);
    void ReportOnce(const std::string& what);

    std::deque<InputEvent> queue_;
    std::unordered_set<int32_t> held_, down_, up_;
    std::array<bool, 3> buttonHeld_{}, buttonDown_{}, buttonUp_{}, buttonFromTouch_{};
    Vector2 mouse_;
    std::vector<TrackedTouch> touches_;
    std::vector<NamedAxis> axes_;
    std::map<std::string, float, std::less<>> heldAxes_;
    std::unordered_map<std::string, int32_t> keyCodes_;  // lower-case name -> SDL code
    int32_t escape_ = 0, back_ = 0;                      // SDL codes of Escape and AC Back
    std::set<std::string> reported_;
    int64_t nextScriptFinger_ = 1;
};

}  // namespace engine
