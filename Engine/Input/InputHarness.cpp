// Lets the play-script harness drive input: `axis V`, `touch X Y` and `key NAME`.

#include <string>

#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputSystem.h"

namespace engine {
namespace {

InputSystem* LiveInput(std::string& error) {
    if (!Runtime::Exists()) {
        error = "no game is running";
        return nullptr;
    }
    return &Runtime::Get().GetService<InputSystem>();
}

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
    return true;
}();

}  // namespace
}  // namespace engine
