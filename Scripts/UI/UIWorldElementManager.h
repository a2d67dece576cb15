#pragma once
// UIWorldElementManager: gives every piece of the level's clothes roster a drying bar made
// from a template, as its own children, and destroys them all when a scene change starts.
// Its callback on the scene manager is removed when it is destroyed, so a manager that
// belonged to an unloaded level is never called.

#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class Prefab;
}
namespace Manager {
class SceneManager;
}
class ClothesControl;

namespace UI {

class UIClothesBar;

class UIWorldElementManager : public MonoSingleton<UIWorldElementManager> {
public:
    /// The bar template; its root carries a UIClothesBar.
    std::shared_ptr<engine::Prefab> ClotherBarPrefab;
    /// The bar of each piece, in roster order (a piece may be gone before its bar).
    std::vector<std::pair<engine::Ref<ClothesControl>, engine::Ref<UIClothesBar>>> ClothesBars;

    /// Makes one bar per piece of the clothes roster, following that piece. The roster
    /// asks once; a piece that already has a bar gets no second one.
    void AddClothesBar();
    /// The bar shown for `piece`, or null.
    UIClothesBar* BarOf(const ClothesControl& piece) const;

    void OnDestroy() override;

protected:
    void OnStart() override;

private:
    void OnChangeScene();

    engine::Ref<Manager::SceneManager> sceneManager_;
    engine::Action::Token sceneToken_ = 0;
};

}  // namespace UI
