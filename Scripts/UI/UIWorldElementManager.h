#pragma once
// UIWorldElementManager: gives every piece of the level's clothes roster a drying bar made
// from a template, as its own children, and destroys them all when a scene change starts.
// Its callback on the scene manager is removed when it is destroyed, so a manager that
// belonged to an unloaded level is never called. Bars of pieces close together would
// cover each other: after the bars have followed their pieces, each one that would cover
// a bar before it in the roster is lifted above it.

#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Math.h"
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

    void LateUpdate() override;
    void OnDestroy() override;

    /// The bar's box in the world around its piece at (x, y), before any lift.
    static engine::Rect BarBox(engine::Vector2 piece);

protected:
    void OnStart() override;

private:
    void OnChangeScene();

    engine::Ref<Manager::SceneManager> sceneManager_;
    engine::Action::Token sceneToken_ = 0;
    std::vector<engine::Rect> placed_;  // kept to reuse its storage every frame
};

}  // namespace UI
