// Lets the play-script harness drive input: `axis V`, `touch X Y`, `key NAME`, recorded
// `event ...` lines, and lets `--record` watch every queued event.

#include <string>

#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputEventText.h"
#include "Engine/Input/InputSystem.h"

namespace engine {
namespace {

// Null comes only from a missing runtime, and `error` is then set; GetService returns a reference,
// so there is no second null case.
InputSystem* LiveInput(std::string& error) {
    if (!Runtime::Exists()) {
        error = "no game is running";
        return nullptr;
    }
    return &Runtime::Get().GetService<InputSystem>();
}

// Initializing this constant is what installs the handlers. No game has to be running at that
// point, because each handler calls LiveInput when it is invoked.
const bool kRegistered = [] {
    HarnessBridge& bridge = HarnessBridge::Get();
    bridge.axis = [](float value, std::string& error) {
        InputSystem* in = LiveInput(error);
        return in && in->HoldAxis("Horizontal", value, error);
    };
    bridge.touch = [](float x, float y, std::string& error) {
        InputSystem* in = LiveInput(error);
        return in && in->InjectTouch({x, y}, error);
    };
    bridge.key = [](const std::string& key, std::string& error) {
        InputSystem* in = LiveInput(error);
        return in && in->InjectKey(key, error);
    };
    bridge.inputEvent = [](const std::string& text, std::string& error) {
        InputSystem* in = LiveInput(error);
        InputEvent e;
        // `error` comes from whichever step failed first, and a line that does not parse queues
        // nothing.
        if (!in || !ParseInputEvent(text, e, error)) return false;
        in->Queue(e);
        return true;
    };
    bridge.watchInput = [](std::function<void(const std::string&)> sink) {
        std::string error;
        InputSystem* in = LiveInput(error);
        if (!in) return;
        // An empty sink ends the watching. Wrapping it like any other would leave onQueued
        // non-empty, and calling the empty function inside would throw.
        if (!sink) {
            in->onQueued = nullptr;
            return;
        }
        in->onQueued = [sink = std::move(sink)](const InputEvent& e) { sink(FormatInputEvent(e)); };
    };
    return true;
}();

}  // namespace
}  // namespace engine
