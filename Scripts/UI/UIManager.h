#pragma once
// The window manager: four stacked UI layers under its own object and a registry from
// window class to template path. Windows are made from their templates on demand, placed
// on a layer, and closed (destroyed, or hidden when cached) by class.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/PictureWarmer.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class Prefab;
class RectTransform;
class Transform;
}  // namespace engine

namespace UI {

class UIManager : public MonoSingleton<UIManager> {
public:
    /// One registered window class.
    struct UIElement {
        std::string Resource;                      // template path ("UI/UICheckOut")
        bool Cahce = false;                        // true: closing only hides the window
        bool OpensInPlay = false;                  // opened while a level or a change runs
        engine::Ref<engine::GameObject> Instance;  // the live window, or none
    };

    /// Fills the registry with every window class of the game.
    UIManager();

    /// Makes the four layers ("layer0".."layer3") under this object. The boot calls it
    /// each time the boot scene starts; windows are placed by layer index, so only the
    /// first four layers ever made are used.
    void Init();

    /// Opens the window of class T on `layer` (or re-shows its live window) and returns
    /// its T. Null when T is not registered, its template is missing or the layer does
    /// not exist. Warning: the window's Start runs later; configure it right away.
    template <class T>
    T* Show(int layer) {
        engine::GameObject* window = Show(std::type_index(typeid(T)), layer);
        return window ? window->template GetComponent<T>() : nullptr;
    }
    /// Opens by class; the window's root object, or null.
    engine::GameObject* Show(std::type_index type, int layer);

    /// Closes the window of class T: destroys it (or hides it when cached).
    template <class T>
    void Close() {
        Close(std::type_index(typeid(T)));
    }
    void Close(std::type_index type);

    /// The live window of a class, or null (for tests and tools).
    engine::GameObject* OpenWindow(std::type_index type) const;
    /// Number of layers made so far.
    int LayerCount() const { return static_cast<int>(uiLayers.size()); }
    /// The layer object at `index`, or null.
    engine::Transform* Layer(int index) const;

    /// Queues the templates and pictures of the windows that open in play (the loading
    /// cover, the level's start, pause and result windows), to be loaded by WarmSome and
    /// kept from then on, so none decodes as it opens (see engine::PictureWarmer). Once
    /// per run; later calls do nothing.
    void WarmWindows();
    /// Loads queued window pictures for about `budget`. True while some wait.
    bool WarmSome(std::chrono::microseconds budget);

private:
    std::vector<engine::Ref<engine::Transform>> uiLayers;
    engine::Ref<engine::RectTransform> parentRect;
    std::map<std::type_index, UIElement> UIResources;
    bool windowsWarmed_ = false;
    std::vector<std::shared_ptr<engine::Prefab>> warmTemplates_;
    engine::PictureWarmer warmPictures_;
};

}  // namespace UI
