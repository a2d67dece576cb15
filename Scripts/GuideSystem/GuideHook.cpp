/*
 * Passes gameplay events on to the level's guide, looking up GuideManager::S afresh on each call,
 * so that a level without a guide gets a plain false instead of a null dereference.
 */
#include "Scripts/GuideSystem/GuideHook.h"

#include "Scripts/GuideSystem/GuideManager.h"

namespace GuideHook {

bool IsEvent(std::string_view name) {
    for (const char* event : kEvents)
        if (name == event) return true;
    return false;
}

bool Exists() {
    return GuideManager::S.Get() != nullptr;
}

bool HoldsPlay() {
    const GuideManager* guide = GuideManager::S.Get();
    return guide && guide->DimsTheScreen();
}

bool GuideTheStepOf(const char* trigger) {
    GuideManager* guide = GuideManager::S.Get();
    if (!guide) return false;
    guide->GuideTheStepOf(trigger);
    return true;
}

}  // namespace GuideHook
