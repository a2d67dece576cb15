/*
 * Carries out one call bound in the data: it resolves the target, picks the argument, and either
 * switches the object on or off itself or passes the call to a component found by type name. A
 * missing target or component is logged and nothing is called.
 */
#include "Engine/Core/Event.h"

#include "Engine/Core/Log.h"

namespace engine {

void RunBoundCall(const BoundCall& call, const Value& eventValue) {
    GameObject* target = call.target.Get();
    if (!target) {
        Log::Error("Bound call " + call.method + ": target '" + call.targetPath + "' is gone");
        return;
    }
    const Value& arg = call.dynamic ? eventValue : call.argument;
    // Splits at the last dot, so "A.B.Run" gives type "A.B" and method "Run".
    auto dot = call.method.rfind('.');
    std::string type = dot == std::string::npos ? "" : call.method.substr(0, dot);
    std::string method = dot == std::string::npos ? call.method : call.method.substr(dot + 1);
    if (type == "GameObject") {
        if (method == "SetActive" && KindOf(arg) == ValueKind::Bool) {
            target->SetActive(std::get<bool>(arg));
            return;
        }
        Log::Error("Bound call: GameObject has no operation " + method);
        return;
    }
    Component* c = target->GetComponentByTypeName(type);
    if (!c) {
        Log::Error("Bound call " + call.method + ": '" + call.targetPath + "' has no " + type);
        return;
    }
    c->CallMethod(method, arg);
}

}  // namespace engine
