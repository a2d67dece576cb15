/*
 * Plays the ending as one timed routine that needs no input: two panels in turn, seven seconds of
 * waits in all, then the main menu.
 */
#include "Scripts/UI/System/UIToBeContinue.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/LevelManager.h"

namespace UI {

void UIToBeContinue::Start() {
    StartRoutine(Ending());
}

engine::Routine UIToBeContinue::Ending() {
    // A panel that is not set is skipped without changing the timing.
    auto show = [](const engine::Ref<engine::GameObject>& panel, bool on) {
        if (engine::GameObject* g = panel.Get()) g->SetActive(on);
    };
    show(Continue, false);
    show(People, true);
    co_await engine::WaitForSeconds{5.f};
    show(Continue, true);
    show(People, false);
    co_await engine::WaitForSeconds{2.f};
    Manager::LevelManager::Instance().BackToMainMenu();
    // No click sound, since no button was pressed.
    Close(false, WindowResult::NONE);
}

ENGINE_REFLECT(UIToBeContinue) {
    type.Base<UIBase>()
        .Field("People", &UIToBeContinue::People)
        .Field("Continue", &UIToBeContinue::Continue);
}

}  // namespace UI
