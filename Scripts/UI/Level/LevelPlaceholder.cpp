/*
 * Plays a level's opening and its outcomes without gameplay of its own. Start launches a routine
 * that waits for the loading window to close, then plays the sounds and hands over to the level
 * start window. Pause, Win and Lose are reachable by name through reflection, and both outcomes
 * end in ShowResult. Each manager is looked up at the moment of use.
 */
#include "Scripts/UI/Level/LevelPlaceholder.h"

#include "Engine/Core/Random.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/System/UILevelStart.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/UIManager.h"

namespace UI {

void LevelPlaceholder::Start() {
    StartRoutine(Opening());
}

engine::Routine LevelPlaceholder::Opening() {
    // A missing UIManager makes the condition false, so the opening goes on at once instead of
    // waiting for ever.
    co_await engine::WaitWhile{[] {
        auto* ui = UIManager::Instance();
        return ui && ui->OpenWindow(typeid(UILoadTransition)) != nullptr;
    }};
    auto* sound = Manager::SoundManager::Instance();
    auto* table = ::SoundPath::Instance();
    if (sound && table) sound->PlaySound(table->LevelBegin);
    if (sound) sound->PlayMusic("Level_Bgm", true);
    UILevelStart::ShowOrBegin();
}

void LevelPlaceholder::Pause() {
    if (auto* pause = Manager::PauseManager::Instance()) pause->PauseGame();
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
    if (auto* ui = UIManager::Instance()) ui->Show<UIPauseMenu>(3);
}

void LevelPlaceholder::Win() {
    Manager::LevelManager::Instance().WinCheck();
    auto* sound = Manager::SoundManager::Instance();
    auto* table = ::SoundPath::Instance();
    if (sound && table) sound->PlaySound(table->LevelWin);
    ShowResult(true);
}

void LevelPlaceholder::Lose() {
    auto* sound = Manager::SoundManager::Instance();
    auto* table = ::SoundPath::Instance();
    if (sound && table) {
        // The index is drawn without regard to the list's size, so it is checked before the read:
        // with two clips, a draw of 3 passes nullptr.
        int i = engine::Random::Range(0, 4);
        sound->PlaySound(i < static_cast<int>(table->LevelDefeat.size()) ? table->LevelDefeat[i]
                                                                         : nullptr);
    }
    ShowResult(false);
}

void LevelPlaceholder::ShowResult(bool win) {
    if (auto* ui = UIManager::Instance())
        if (UICheckOut* result = ui->Show<UICheckOut>(3)) result->SetResult(win);
    // Pausing does not depend on the window: the game stops even when no result window could be
    // shown.
    if (auto* pause = Manager::PauseManager::Instance()) pause->PauseGame();
}

ENGINE_REFLECT(LevelPlaceholder) {
    type.Method("Pause", &LevelPlaceholder::Pause)
        .Method("Win", &LevelPlaceholder::Win)
        .Method("Lose", &LevelPlaceholder::Lose);
}

}  // namespace UI
