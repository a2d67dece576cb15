#pragma once
// What the script harness asks of the engine modules. Input, UI and rendering fill these
// in when they start, so the program's harness does not depend on them directly.
// Each returns false and sets `error` (one line) when the command cannot be done.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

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
    /// Writes the current frame as PNG.
    std::function<bool(const std::string& file, std::string& error)> shot;
    /// Checks of the screen as laid out now at the current screen size (UI, HUD over the
    /// world, ...); each appends one line per fault. The `layout` command runs them all.
    std::vector<std::function<void(std::vector<std::string>& faults)>> layoutChecks;
    /// Runs the game in a window until it quits; returns the exit code.
    std::function<int()> runWindow;

    static HarnessBridge& Get() {
        static HarnessBridge bridge;
        return bridge;
    }
};

}  // namespace engine
