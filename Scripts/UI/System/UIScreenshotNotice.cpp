/*
 * Turns a saved screenshot into a notice that hides itself. The callback added in Awake just
 * stores the path in pending_; Update consumes it, creates or reuses the notice and sets until_,
 * the moment to hide. The subscription is held through token_ until OnDestroy removes it.
 */
#include "Scripts/UI/System/UIScreenshotNotice.h"

#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlatformEvents.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/UI/Text.h"

namespace UI {

void UIScreenshotNotice::Awake() {
    engine::Ref<UIScreenshotNotice> self(this);
    // The file is saved while the frame is drawn: the notice appears from the next Update.
    token_ = engine::PlatformEvents::Get().screenshotSaved.Add([self](const std::string& file) {
        if (UIScreenshotNotice* n = self.Get()) n->pending_ = file;
    });
}

void UIScreenshotNotice::OnDestroy() {
    engine::PlatformEvents::Get().screenshotSaved.Remove(token_);
}

void UIScreenshotNotice::Update() {
    // Unscaled time lets the notice run out even while the game is paused.
    double now = engine::Time::unscaledTime();
    if (!pending_.empty()) {
        // Created on first need and then reused for later screenshots.
        if (!notice_ && noticePrefab)
            notice_ = engine::Instantiate(*noticePrefab, &transform(), false);
        shownText = "截图已保存：" + std::filesystem::path(pending_).filename().string();
        pending_.clear();
        // A new file restarts the countdown: with 3 seconds, one shown at 10 would hide at 13, but
        // another at 12 moves that to 15.
        until_ = now + seconds;
        if (engine::GameObject* n = notice_.Get()) {
            n->SetActive(true);
            n->transform().SetAsLastSibling();  // over every window layer
            if (engine::Transform* t = n->transform().Find("Panel/Text"))
                if (auto* text = t->gameObject().GetComponent<engine::Text>())
                    text->text = shownText;
        }
    }
    if (engine::GameObject* n = notice_.Get())
        if (n->activeSelf() && now >= until_) n->SetActive(false);
}

ENGINE_REFLECT(UIScreenshotNotice) {
    type.Field("noticePrefab", &UIScreenshotNotice::noticePrefab)
        .Field("seconds", &UIScreenshotNotice::seconds)
        .State("shownText", &UIScreenshotNotice::shownText);
}

}  // namespace UI
