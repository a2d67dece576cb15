/*
 * Opens and closes windows by their C++ class. The constructor maps each class to a template path,
 * Init makes the layers, and Show instantiates a template on a layer and remembers the result in
 * the registry entry that Close and OpenWindow read. Init has to run before Show can make a
 * window, since a missing layer makes it fail. Warming is separate: WarmWindows queues the work,
 * then repeated WarmSome calls load it in slices.
 */
#include "Scripts/UI/UIManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/System/UIBootError.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/System/UILevelStart.h"
#include "Scripts/UI/System/UILoadError.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/System/UISystemConfig.h"
#include "Scripts/UI/System/UIToBeContinue.h"

namespace UI {

UIManager::UIManager() {
    // The class is both the registry key and the component Show<T> looks for on the made window,
    // so a template lacking it opens a window yet returns null.
    auto add = [this](std::type_index type, const char* resource, bool opensInPlay = false) {
        UIResources[type] = UIElement{resource, false, opensInPlay, {}};
    };
    add(typeid(UISystemConfig), "UI/UISystemConfig");
    add(typeid(UILoadTransition), "UI/UILoadTransition", true);
    add(typeid(UICheckOut), "UI/UICheckOut", true);
    add(typeid(UIPauseMenu), "UI/UIPauseMenu", true);
    add(typeid(UILevelStart), "UI/UILevelStart", true);
    add(typeid(UIToBeContinue), "UI/UIToBeContinue");
    // Shown by the boot when the level table cannot be read.
    add(typeid(UIBootError), "UI/UIBootError");
    // Shown when a scene fails to load; its button leads back to the level select.
    add(typeid(UILoadError), "UI/UILoadError");
}

void UIManager::Init() {
    parentRect = dynamic_cast<engine::RectTransform*>(&transform());
    for (int n = 0; n < 4; ++n) {
        engine::GameObject& layer =
            engine::RectTransform::CreateUIObject("layer" + std::to_string(n), &transform());
        auto& rect = static_cast<engine::RectTransform&>(layer.transform());
        // The size of the manager's rectangle, and it follows when the screen changes
        // shape (a turned phone, a resized window), so windows always cover the screen.
        rect.SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        uiLayers.push_back(engine::Ref<engine::Transform>(&rect));
    }
}

engine::Transform* UIManager::Layer(int index) const {
    if (index < 0 || index >= static_cast<int>(uiLayers.size())) return nullptr;
    return uiLayers[index].Get();
}

void UIManager::WarmWindows() {
    if (windowsWarmed_) return;
    windowsWarmed_ = true;
    for (const auto& [type, entry] : UIResources) {
        if (!entry.OpensInPlay) continue;
        // Holding the returned template keeps it loaded after the queue is done. A null one is
        // skipped and, with the flag already set, not tried again.
        if (auto prefab = warmPictures_.AddNamedIn(entry.Resource))
            warmTemplates_.push_back(std::move(prefab));
    }
}

bool UIManager::WarmSome(std::chrono::microseconds budget) {
    return warmPictures_.Step(budget);
}

engine::GameObject* UIManager::Show(std::type_index type, int layer) {
    auto it = UIResources.find(type);
    // Using find rather than [] keeps an unknown class from gaining an empty entry.
    if (it == UIResources.end()) return nullptr;
    UIElement& entry = it->second;
    // A live window is reused where it is, so `layer` is ignored then. One already asked to be
    // destroyed counts as gone and is replaced.
    if (engine::GameObject* live = entry.Instance.Get(); live && !live->IsDestroyRequested()) {
        live->SetActive(true);
        return live;
    }
    auto prefab = engine::Resources::Load<engine::Prefab>(entry.Resource);
    if (!prefab) {
        engine::Log::Error("Prefab not found for: " + entry.Resource);
        return nullptr;
    }
    // Checked before instantiating, so a bad layer leaves no stray object and the entry unchanged.
    engine::Transform* parent = Layer(layer);
    if (!parent) {
        engine::Log::Error("No window layer " + std::to_string(layer) + " for " + entry.Resource);
        return nullptr;
    }
    engine::GameObject* window = engine::Instantiate(*prefab, parent, false);
    entry.Instance = window;
    return window;
}

void UIManager::Close(std::type_index type) {
    auto it = UIResources.find(type);
    if (it == UIResources.end()) return;
    UIElement& entry = it->second;
    if (entry.Cahce) {
        if (engine::GameObject* live = entry.Instance.Get()) live->SetActive(false);
        return;
    }
    if (engine::GameObject* live = entry.Instance.Get()) engine::Destroy(*live);
    // Forgotten at once, so a Show right after this builds a new window.
    entry.Instance = nullptr;
}

engine::GameObject* UIManager::OpenWindow(std::type_index type) const {
    auto it = UIResources.find(type);
    if (it == UIResources.end()) return nullptr;
    // A window that is merely hidden still counts as live here.
    engine::GameObject* live = it->second.Instance.Get();
    return live && !live->IsDestroyRequested() ? live : nullptr;
}

ENGINE_REFLECT(UIManager) {
    type.Base<MonoSingletonBase>();
}

}  // namespace UI
