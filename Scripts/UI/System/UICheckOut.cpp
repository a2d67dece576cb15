/*
 * Switches between a win panel and a defeat panel and handles the two ways on. Restart and
 * NextLevel share one flag, so the first to run shuts out the other for this window. Both then
 * resume the game, ask the level manager for a level and close.
 */
#include "Scripts/UI/System/UICheckOut.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/System/LevelWindows.h"

namespace UI {

void UICheckOut::SetResult(bool win) {
    if (engine::GameObject* w = winPanel.Get()) w->SetActive(win);
    if (engine::GameObject* d = defeatPanel.Get()) d->SetActive(!win);
}

void UICheckOut::Restart() {
    // The flag is never set back here, so a later tap on either button ends at this check.
    if (hasChosen) return;
    hasChosen = true;
    // Resumed before the load is requested, because loading waits on game time.
    ResumeGame();
    Manager::LevelManager::Instance().ReloadCurrentLevel();
    Close(true, WindowResult::NONE);
}

void UICheckOut::NextLevel() {
    if (hasChosen) return;
    hasChosen = true;
    ResumeGame();
    Manager::LevelManager::Instance().LoadNextLevel();
    Close(true, WindowResult::NONE);
}

struct UICheckOutReflection {
    static void Register(engine::TypeBuilder<UICheckOut>& type) {
        type.Base<UIBase>()
            .Field("winPanel", &UICheckOut::winPanel)
            .Field("defeatPanel", &UICheckOut::defeatPanel)
            .State("hasChosen", &UICheckOut::hasChosen)
            .Method("SetResult", &UICheckOut::SetResult)
            .Method("Restart", &UICheckOut::Restart)
            .Method("NextLevel", &UICheckOut::NextLevel);
    }
};

ENGINE_REFLECT(UICheckOut) {
    UICheckOutReflection::Register(type);
}

}  // namespace UI
