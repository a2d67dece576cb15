/*
 * Changes scenes behind a cover window. LoadScene announces the change and starts a routine that
 * shows the cover, loads with activation held back, lets the new scene in, fades the cover and
 * reports completion. If the load fails, the routine ends early with an error window, and
 * OnSceneLoadComplete is not raised.
 */
#include "Scripts/Manager/SceneManager.h"

#include "Engine/Core/Math.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Scripts/UI/System/UILoadError.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/UIManager.h"

namespace Manager {

void SceneManager::LoadScene(const std::string& name) {
    OnChangeScene.Invoke();
    StartRoutine(LoadSceneAsync(name));
}

void SceneManager::ReloadScene() {
    LoadScene(engine::SceneLoading::ActiveSceneName());
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the first wait.
engine::Routine SceneManager::LoadSceneAsync(std::string name) {
    using UI::UILoadTransition;
    engine::Ref<UILoadTransition> window;
    if (auto* ui = UI::UIManager::Instance()) window = ui->Show<UILoadTransition>(3);
    // The window is fetched again from its Ref after each wait, since it may have gone in the
    // meantime.
    if (UILoadTransition* w = window.Get()) {
        KeepCoverPicture(*w);
        w->ShowBG();
    }
    co_await engine::WaitForSeconds{0.5f};

    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneLoading::LoadSceneAsync(name);
    // Holds the new scene back until the cover shows full progress.
    operation->allowSceneActivation = false;
    while (!operation->isDone()) {
        // Loading counts as finished at 0.9, so 0.45 is shown as 0.5 and 0.9 as 1.
        float p = engine::Mathf::Clamp01(operation->progress() / 0.9f);
        if (UILoadTransition* w = window.Get()) w->progress = p;
        OnProgress.Invoke(p);
        if (operation->progress() >= 0.9f) break;
        co_await engine::NextFrame{};
    }

    // The loop also ends when the operation is done early, which is how a failed load shows up.
    if (operation->isDone() && !operation->succeeded()) {
        ShowLoadFailure(*operation);
        co_return;
    }

    if (UILoadTransition* w = window.Get()) w->progress = 1;
    operation->allowSceneActivation = true;
    co_await engine::WaitForSeconds{0.2f};
    // Tested again because the operation can still fail after activation was allowed.
    if (operation->isDone() && !operation->succeeded()) {
        ShowLoadFailure(*operation);
        co_return;
    }
    // The fade gets half a second before Close takes the window away.
    if (UILoadTransition* w = window.Get()) w->FadeBG();
    co_await engine::WaitForSeconds{0.5f};
    if (auto* ui = UI::UIManager::Instance()) ui->Close<UILoadTransition>();
    // The cover's picture is big and only the change shows it: let the cache drop it
    // (in the browser it is kept, see KeepCoverPicture).
    engine::Resources::RequestRelease();
    LevelLoadComplete(operation);
}

void SceneManager::KeepCoverPicture(const UI::UILoadTransition& window) {
#ifdef __EMSCRIPTEN__
    // Holding the sprite here keeps it in use when the release request comes.
    if (engine::Image* bg = window.bgcolor.Get()) keptCoverPicture = bg->sprite;
#else
    (void)window;
#endif
}

// The scene stays as it was: uncover it and say why in one window, whose button leads back
// to the level select.
void SceneManager::ShowLoadFailure(const engine::AsyncOperation& operation) {
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    // The cover goes first, without a fade, so that it does not hide the error window.
    ui->Close<UI::UILoadTransition>();
    if (auto* window = ui->Show<UI::UILoadError>(3)) window->SetMessage(operation.error());
}

void SceneManager::LevelLoadComplete(const std::shared_ptr<engine::AsyncOperation>&) {
    OnProgress.Invoke(1.f);
    OnSceneLoadComplete.Invoke();
}

ENGINE_REFLECT(SceneManager) {
    type.Base<MonoSingletonBase>()
        .Method("LoadScene", &SceneManager::LoadScene)
        .Method("ReloadScene", &SceneManager::ReloadScene);
}

}  // namespace Manager
