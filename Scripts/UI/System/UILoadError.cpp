#include "Scripts/UI/System/UILoadError.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/SceneManager.h"

namespace UI {

void UILoadError::SetMessage(const std::string& text) {
    if (engine::Text* label = Message.Get()) label->text = text;
}

void UILoadError::OnBackClick() {
    Close(true, WindowResult::NONE);
    // The boot scene holds the level select; anywhere else the way back is the main menu.
    if (engine::SceneLoading::ActiveSceneName() == "GameStart") return;
    // Loading waits on game time, so a paused level is resumed first.
    if (auto* pause = Manager::PauseManager::Instance()) pause->UnPauseGame();
    if (auto* scenes = Manager::SceneManager::Instance()) scenes->LoadScene("GameStart");
}

ENGINE_REFLECT(UILoadError) {
    type.Base<UIBase>()
        .Field("Message", &UILoadError::Message)
        .Method("OnBackClick", &UILoadError::OnBackClick);
}

}  // namespace UI
