/*
 * Lets a UI event reach the shared click sound by method name; without a sound manager nothing
 * plays.
 */
#include "Scripts/UI/UIButtonSound.h"

#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/SoundManager.h"

namespace UI {

void UIButtonSound::PlayClick() {
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
}

ENGINE_REFLECT(UIButtonSound) {
    type.Method("PlayClick", &UIButtonSound::PlayClick);
}

}  // namespace UI
