/*
 * Gives windows one way to close: the three button handlers differ just in the result they pass to
 * Close, which deals with sound, manager and listeners in that order.
 */
#include "Scripts/UI/UIBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/UIManager.h"

namespace UI {

void UIBase::Close(bool needSound, WindowResult result) {
    if (needSound)
        if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
    // The lines below still use this object, so the manager's Close must not destroy it on the
    // spot. Without a manager the listeners are still told.
    if (auto* ui = UIManager::Instance()) ui->Close(Type());
    OnClose.Invoke(*this, result);
    OnClose.Clear();
}

void UIBase::OnCloseClick() {
    Close(true, WindowResult::NONE);
}
void UIBase::OnNoClick() {
    Close(true, WindowResult::No);
}
void UIBase::OnYesClick() {
    Close(true, WindowResult::Yes);
}

void UIBase::OnPointerDown(engine::PointerEventData&) {
    engine::Log::Info(gameObject().name + " Clicked");
}

ENGINE_REFLECT(UIBase) {
    type.Field("Root", &UIBase::Root)
        .Method("OnCloseClick", &UIBase::OnCloseClick)
        .Method("OnNoClick", &UIBase::OnNoClick)
        .Method("OnYesClick", &UIBase::OnYesClick);
}

}  // namespace UI
