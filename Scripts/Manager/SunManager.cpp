/*
 * Keeps the list of suns that drying code and others read, and limits when it changes. OnStart
 * fills Suns straight from the child objects; later changes wait in two queues. Update empties
 * both, additions first, so a sun is listed or dropped at the next Update after the request, not
 * at the call.
 */
#include "Scripts/Manager/SunManager.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Model/Interact/SunBehavior.h"

namespace {
bool Holds(const std::vector<engine::Ref<SunBehavior>>& list, const SunBehavior* sun) {
    return std::find(list.begin(), list.end(), sun) != list.end();
}
}  // namespace

void SunManager::Awake() {
    global = false;
    MonoSingleton<SunManager>::Awake();
}

void SunManager::OnStart() {
    GetLevelSuns();
}

void SunManager::GetLevelSuns() {
    // Direct children only, inactive ones too: a sun that starts hidden is still the level's.
    engine::Transform& me = transform();
    for (int i = 0; i < me.childCount(); ++i)
        if (SunBehavior* sun = me.GetChild(i).gameObject().GetComponent<SunBehavior>())
            Suns.emplace_back(sun);
}

void SunManager::AddSun(SunBehavior* sun) {
    // The queue is checked as well as Suns, because a queued sun is not in Suns yet: two calls
    // before the same Update would otherwise list it twice.
    if (!sun || Holds(needToAdd, sun) || Holds(Suns, sun)) return;
    needToAdd.emplace_back(sun);
}

void SunManager::RemoveSun(SunBehavior* sun) {
    if (!sun || !Holds(Suns, sun) || Holds(needToRemove, sun)) return;
    needToRemove.emplace_back(sun);
}

void SunManager::Update() {
    if (!needToAdd.empty()) {
        Suns.insert(Suns.end(), needToAdd.begin(), needToAdd.end());
        needToAdd.clear();
    }
    if (!needToRemove.empty()) {
        for (const auto& sun : needToRemove) {
            // Looked up afresh for each sun, since every erase shifts the entries behind it.
            // Erasing keeps the others in order.
            auto it = std::find(Suns.begin(), Suns.end(), sun);
            if (it != Suns.end()) Suns.erase(it);
        }
        needToRemove.clear();
    }
}

ENGINE_REFLECT(SunManager) {
    type.Base<MonoSingletonBase>()
        .State("Suns", &SunManager::Suns)
        .State("needToAdd", &SunManager::needToAdd)
        .State("needToRemove", &SunManager::needToRemove);
}
