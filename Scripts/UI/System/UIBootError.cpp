/*
 * Shows an error text and lets the player quit; SetMessage does nothing when no label is set.
 */
#include "Scripts/UI/System/UIBootError.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/SoundManager.h"

namespace UI {

void UIBootError::SetMessage(const std::string& text) {
    if (engine::Text* label = Message.Get()) label->text = text;
}

// The click is optional, but the quit request is made with or without a SoundManager, with exit
// code 0.
void UIBootError::OnQuitClick() {
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
    engine::Runtime::Get().RequestQuit(0);
}

ENGINE_REFLECT(UIBootError) {
    type.Base<UIBase>()
        .Field("Message", &UIBootError::Message)
        .Method("OnQuitClick", &UIBootError::OnQuitClick);
}

}  // namespace UI
