/*
 * Shared helpers for resuming play, labelling a level and the click sound; the sound is skipped
 * without a SoundManager.
 */
#include "Scripts/UI/System/LevelWindows.h"

#include "Engine/Core/Time.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/SoundManager.h"

namespace UI {

// Without a PauseManager there is no pause flag to clear, so only the time scale is restored.
void ResumeGame() {
    if (auto* pause = Manager::PauseManager::Instance())
        pause->UnPauseGame();
    else
        engine::Time::SetTimeScale(1);
}

std::string LevelNumberLabel(const Data::LevelDefine& row) {
    return std::to_string(row.ChapterID) + " - " + std::to_string(row.LevelID);
}

void PlayClickSound() {
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
}

}  // namespace UI
