#include "Scripts/GuideSystem/GuideHook.h"

#include "Scripts/GuideSystem/GuideManager.h"

namespace GuideHook {

bool Exists() {
    return GuideManager::S.Get() != nullptr;
}

bool GuideTheNextButton() {
    GuideManager* guide = GuideManager::S.Get();
    if (!guide) return false;
    guide->GuideTheNextButton();
    return true;
}

}  // namespace GuideHook
