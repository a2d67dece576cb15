#pragma once
// What the script harness asks of the engine modules. Input, UI and rendering fill these
// in when they start, so the program's harness does not depend on them directly.
// Each returns false and sets `error` (one line) when the command cannot be done.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// What the program does around each window frame (its play script, run limits). Each
/// returns an exit code when the run should end there.
struct FrameHooks {
    std::function<std::optional<int>(float dt)> beforeFrame;
    std::function<std::optional<int>(float dt)> afterFrame;
    /// When set, every frame advances the game by this much instead of the real frame time
    /// (a recorded window session then replays exactly headless).
    std::optional<float> fixedFrameTime;
};

struct HarnessBridge {
    /// Presses and releases the pointer on an object (a UI element or a world object).
    std::function<bool(GameObject& target, std::string& error)> tap;
    /// A touch (press and release) at screen pixel (x, y), origin bottom-left.
    std::function<bool(float x, float y, std::string& error)> touch;
    /// Holds the "Horizontal" axis at a value until changed.
    std::function<bool(float value, std::string& error)> axis;
    /// Holds the on-screen joystick at a horizontal value until changed.
    std::function<bool(float value, std::string& error)> joystick;
    /// Presses and releases a key by name ("Escape", "Space", "A", "Left"...).
    std::function<bool(const std::string& key, std::string& error)> key;
    /// Queues one input event given as text (Engine/Input/InputEventText.h), as the window
    /// would: recorded sessions replay through this.
    std::function<bool(const std::string& event, std::string& error)> inputEvent;
    /// Calls `sink` with the text of every input event queued from now on (null stops).
    std::function<void(std::function<void(const std::string& event)> sink)> watchInput;
    /// Writes the current frame as PNG.
    std::function<bool(const std::string& file, std::string& error)> shot;
    /// Checks of the screen as laid out now at the current screen size (UI, HUD over the
    /// world, ...); each appends one line per fault. The `layout` command runs them all.
    std::vector<std::function<void(std::vector<std::string>& faults)>> layoutChecks;
    /// Runs the game in a window until it quits, the window closes or a hook ends the run;
    /// returns the exit code.
    std::function<int(const FrameHooks& hooks)> runWindow;

    static HarnessBridge& Get() {
        static HarnessBridge bridge;
        return bridge;
    }
};

}  // namespace engine
