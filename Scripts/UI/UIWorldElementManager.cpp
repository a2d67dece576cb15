#include "Scripts/UI/UIWorldElementManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Scripts/Manager/ClothesManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/UI/WorldElement/UIClothesBar.h"

namespace UI {

void UIWorldElementManager::OnStart() {
    Manager::SceneManager* scenes = Manager::SceneManager::Instance();
    if (!scenes) return;  // a level run on its own has no scene changes to follow
    engine::Ref<UIWorldElementManager> self(this);
    sceneManager_ = scenes;
    sceneToken_ = scenes->OnChangeScene.Add([self] {
        if (UIWorldElementManager* m = self.Get()) m->OnChangeScene();
    });
}

void UIWorldElementManager::OnDestroy() {
    // The scene manager outlives the level this manager belongs to.
    if (Manager::SceneManager* scenes = sceneManager_.Get())
        scenes->OnChangeScene.Remove(sceneToken_);
    sceneManager_ = nullptr;
}

void UIWorldElementManager::AddClothesBar() {
    Manager::ClothesManager* roster = Manager::ClothesManager::Instance();
    if (!roster) return;
    if (!ClotherBarPrefab) {
        engine::Log::Error("UIWorldElementManager '" + gameObject().Path() +
                           "': field 'ClotherBarPrefab' is not set; no drying bars");
        return;
    }
    for (const engine::Ref<ClothesControl>& ref : roster->Clothes) {
        ClothesControl* piece = ref.Get();
        if (!piece || BarOf(*piece)) continue;
        engine::GameObject* made = engine::Instantiate(*ClotherBarPrefab, &transform(), false);
        if (!made) continue;
        UIClothesBar* bar = made->GetComponent<UIClothesBar>();
        if (!bar) {
            engine::Log::Error("UIWorldElementManager '" + gameObject().Path() +
                               "': the bar template has no UIClothesBar on its root");
            engine::Destroy(*made);
            return;
        }
        bar->owner = &piece->transform();
        ClothesBars.emplace_back(piece, bar);
    }
}

UIClothesBar* UIWorldElementManager::BarOf(const ClothesControl& piece) const {
    for (const auto& [p, bar] : ClothesBars)
        if (p.Get() == &piece) return bar.Get();
    return nullptr;
}

namespace {
// The bar template's bar: 170 x 40 canvas units, 118 above the piece, at 0.01 units each.
constexpr float kBarWidth = 1.7f, kBarHeight = 0.4f, kBarAbove = 1.18f;
constexpr float kBarGap = 0.05f;

bool Covers(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
}  // namespace

engine::Rect UIWorldElementManager::BarBox(engine::Vector2 piece) {
    return {piece.x - kBarWidth / 2, piece.y + kBarAbove - kBarHeight / 2, kBarWidth, kBarHeight};
}

void UIWorldElementManager::LateUpdate() {
    // Placed bars, in roster order; a later bar that covers one is lifted until it covers
    // none. Nothing is kept between frames: lifts follow the pieces as they move.
    placed_.clear();
    for (const auto& [piece, bar] : ClothesBars) {
        UIClothesBar* b = bar.Get();
        if (!b || !piece || !b->gameObject().activeInHierarchy()) continue;
        engine::Transform& t = b->transform();
        const engine::Vector3 at = t.position();
        engine::Rect box = BarBox({at.x, at.y});
        for (bool moved = true; moved;) {
            moved = false;
            for (const engine::Rect& other : placed_)
                if (Covers(box, other)) {
                    box.y = other.yMax() + kBarGap;
                    moved = true;
                }
        }
        placed_.push_back(box);
        const float lift = box.y - BarBox({at.x, at.y}).y;
        if (lift > 0) t.SetPosition({at.x, at.y + lift, at.z});
    }
}

void UIWorldElementManager::OnChangeScene() {
    for (auto& [piece, bar] : ClothesBars)
        if (UIClothesBar* b = bar.Get()) engine::Destroy(b->gameObject());
    ClothesBars.clear();
}

ENGINE_REFLECT(UIWorldElementManager) {
    type.Base<MonoSingletonBase>().Field("ClotherBarPrefab",
                                         &UIWorldElementManager::ClotherBarPrefab);
}

}  // namespace UI
