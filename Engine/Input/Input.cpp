/*
 * Answers input queries by forwarding them to the InputSystem service. Each query looks the
 * service up afresh through Live(), so no pointer is kept here that could outlive the runtime.
 * Without a runtime or a service the answer is neutral: false, 0, a default vector or a default
 * Touch.
 */
#include "Engine/Input/Input.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputSystem.h"

namespace engine {
namespace {
// Reading never creates the service: until something feeds input (the window, the
// script harness), nothing is pressed.
InputSystem* Live() {
    return Runtime::Exists() ? Runtime::Get().FindService<InputSystem>() : nullptr;
}
}  // namespace

bool Input::GetKey(std::string_view name) {
    InputSystem* in = Live();
    return in && in->KeyHeld(name);
}
bool Input::GetKeyDown(std::string_view name) {
    InputSystem* in = Live();
    return in && in->KeyWentDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
    InputSystem* in = Live();
    return in && in->KeyWentUp(name);
}
bool Input::GetKeyboardKeyDown(std::string_view name) {
    InputSystem* in = Live();
    // The false stops the back button from standing in for "Escape"; GetKeyDown leaves that
    // parameter at its default of true.
    return in && in->KeyWentDown(name, false);
}
float Input::GetAxis(std::string_view name) {
    InputSystem* in = Live();
    return in ? in->Axis(name, false) : 0.f;
}
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* in = Live();
    return in ? in->Axis(name, true) : 0.f;
}
bool Input::GetMouseButton(int button) {
    InputSystem* in = Live();
    return in && in->ButtonHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    InputSystem* in = Live();
    return in && in->ButtonWentDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* in = Live();
    return in && in->ButtonWentUp(button);
}
bool Input::MouseEventFromTouch(int button) {
    InputSystem* in = Live();
    return in && in->ButtonFromTouch(button);
}
Vector3 Input::mousePosition() {
    InputSystem* in = Live();
    return in ? Vector3(in->MousePosition()) : Vector3{};
}
int Input::touchCount() {
    InputSystem* in = Live();
    return in ? in->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
    InputSystem* in = Live();
    // The default Touch has fingerId -1 and phase Canceled, the same answer the service gives for
    // a bad index.
    return in ? in->GetTouch(index) : Touch{};
}

}  // namespace engine
