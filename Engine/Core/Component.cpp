/*
 * Gives components their link to the runtime, their reflected type, their routines and calls by
 * name. A call by name looks the method up in the reflected type; a delayed one becomes a routine
 * that makes the same call after its wait, so it stops with the component's other routines. The
 * routine set is created when the first routine starts.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Routines can hold a reference to this component, as DelayedCall does, so they are destroyed
    // before the runtime forgets it.
    routines_.reset();
    if (Runtime::Exists()) Runtime::Get().ForgetComponent(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::SetEnabled(bool enabled) {
    // Setting the current value again must not notify the runtime, which hears only of real
    // changes, after the flag has changed.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Runtime::Exists()) Runtime::Get().OnComponentEnabledChanged(*this);
}

const TypeInfo* Component::GetTypeInfo() const {
    // Looks up the dynamic type, so a call from a base constructor would find the base's entry and
    // keep it. Only a successful lookup is cached; a miss searches again next time.
    if (!typeInfo_) typeInfo_ = TypeRegistry::Get().Find(std::type_index(typeid(*this)));
    return typeInfo_;
}

std::string Component::TypeName() const {
    const TypeInfo* t = GetTypeInfo();
    return t ? t->name : std::string("Component");
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!gameObject_) {
        Log::Warning("Routine not started: the " + TypeName() + " is not on an object yet");
        return {};
    }
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: object '" + name() + "' is inactive");
        return {};
    }
    if (!routines_) routines_ = std::make_unique<RoutineSet>(GetId());
    uint64_t serial = routines_->Start(std::move(routine));
    // 0 is the serial of an empty handle, so there is no routine to watch or hand back.
    if (serial == 0) return {};
    if (Runtime::Exists()) Runtime::Get().WatchRoutines(*this);
    return RoutineHandle{GetId(), serial};
}

void Component::StopRoutine(RoutineHandle handle) {
    // The serial is looked up in this component's own set, so a handle from another component is
    // turned away by its owner first.
    if (routines_ && handle.owner == GetId()) routines_->Stop(handle.serial);
}

void Component::StopAllRoutines() {
    if (routines_) routines_->StopAll();
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return routines_ && handle.owner == GetId() && routines_->IsRunning(handle.serial);
}

bool Component::CallMethod(const std::string& method, const Value& argument) {
    const TypeInfo* t = GetTypeInfo();
    const MethodInfo* m = t ? t->FindMethod(method, KindOf(argument)) : nullptr;
    if (!m) {
        Log::Error("No operation '" + method + "' on " + TypeName() + " of '" + name() + "'");
        return false;
    }
    // An exception from the method is reported and goes no further. The result is still true: it
    // says the method was found, not that it succeeded.
    try {
        m->call(*this, argument);
    } catch (...) {
        Runtime::ReportException(this, method.c_str(), std::current_exception());
    }
    return true;
}

namespace {
// `method` and `argument` are taken by value because the coroutine outlives the Invoke call that
// supplied them; references would dangle after the wait.
Routine DelayedCall(Component& self, std::string method, float delay, Value argument) {
    co_await WaitForSeconds{delay};
    self.CallMethod(method, argument);
}
}  // namespace

void Component::Invoke(const std::string& method, float delay, Value argument) {
    // Without a delay the method runs before Invoke returns, even on an inactive object, whereas
    // StartRoutine refuses a delayed call there.
    if (delay <= 0) {
        CallMethod(method, argument);
        return;
    }
    // The routine belongs to this component, so `self` is valid whenever it resumes.
    StartRoutine(DelayedCall(*this, method, delay, std::move(argument)));
}

std::string ToString(const Value& v) {
    switch (KindOf(v)) {
        case ValueKind::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(std::get<int>(v));
        case ValueKind::Float:
            // Gives six decimals: 1.5 becomes "1.500000".
            return std::to_string(std::get<float>(v));
        case ValueKind::String:
            return std::get<std::string>(v);
        default:
            return "";
    }
}

}  // namespace engine
