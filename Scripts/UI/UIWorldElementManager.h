#pragma once
// UIWorldElementManager: gives every piece of the level's clothes roster a drying bar made
// from a template, as its own children, and destroys them all when a scene change starts.
// Its callback on the scene manager is removed when it is destroyed, so a manager that
// belonged to an unloaded level is never called. After the bars have followed their
// pieces they are laid out: a bar never covers one before it in the roster (it moves to
// the nearest free height) and the bar of a piece on the screen stays on the screen. The
// box laid out is what the bar draws, measured from the template, so a redrawn template
// needs no change here.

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

    /// The box in the world of what a bar at `at` draws (empty before the first layout).
    engine::Rect BarBox(engine::Vector2 at) const;

protected:
    void OnStart() override;

private:
    void OnChangeScene();

    engine::Ref<Manager::SceneManager> sceneManager_;
    engine::Action::Token sceneToken_ = 0;
    // Whether `box` lies in `view` (when `inView`) and covers no placed bar.
    bool FreeSpot(const engine::Rect& box, bool inView, const engine::Rect& view) const;
    // The nearest spot to `box` that is free, or `box` kept in view when none is.
    engine::Rect Place(engine::Rect box, bool inView, const engine::Rect& view) const;

    std::vector<engine::Rect> placed_;  // kept to reuse its storage every frame
    engine::Rect extent_;               // what one bar draws, around its position
    bool measured_ = false;
};

}  // namespace UI
