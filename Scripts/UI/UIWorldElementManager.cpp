#include "Scripts/UI/UIWorldElementManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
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
constexpr float kBarGap = 0.05f;

bool Covers(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The box in the world of everything `bar` draws (its bar, fill, sun and text), around the
// bar's own position, or an empty box when it draws nothing.
engine::Rect DrawnExtent(UIClothesBar& bar) {
    const engine::Vector3 at = bar.transform().position();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (engine::Graphic* g : bar.gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        engine::RectTransform* rect = g->rectTransform();
        if (!rect) continue;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        for (const engine::Vector3& c : corners) {
            const float x = c.x - at.x, y = c.y - at.y;
            x0 = any ? std::min(x0, x) : x, x1 = any ? std::max(x1, x) : x;
            y0 = any ? std::min(y0, y) : y, y1 = any ? std::max(y1, y) : y;
            any = true;
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where the box may go: the part of the world the main camera shows, when there is one.
bool CameraView(engine::Rect& view) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) return false;
    const engine::Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0});
    const engine::Vector3 hi = cam->ViewportToWorldPoint({1, 1, 0});
    view = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return view.width > 0 && view.height > 0;
}

// `box` moved the least into `view` (a box larger than the view keeps its lower left inside).
engine::Rect KeptInside(engine::Rect box, const engine::Rect& view) {
    box.x = std::max(view.x, std::min(box.x, view.xMax() - box.width));
    box.y = std::max(view.y, std::min(box.y, view.yMax() - box.height));
    return box;
}
}  // namespace

engine::Rect UIWorldElementManager::BarBox(engine::Vector2 at) const {
    return {at.x + extent_.x, at.y + extent_.y, extent_.width, extent_.height};
}

bool UIWorldElementManager::FreeSpot(const engine::Rect& box, bool inView,
                                     const engine::Rect& view) const {
    if (inView && KeptInside(box, view) != box) return false;
    for (const engine::Rect& other : placed_)
        if (Covers(box, other)) return false;
    return true;
}

engine::Rect UIWorldElementManager::Place(engine::Rect box, bool inView,
                                          const engine::Rect& view) const {
    if (inView) box = KeptInside(box, view);
    if (FreeSpot(box, inView, view)) return box;
    // The nearest free height just above a placed bar: bars stack upwards, clear of the
    // pieces. Just below one only where the screen's top leaves no room above.
    engine::Rect best = box;
    float bestDistance = -1;
    for (const engine::Rect& other : placed_) {
        for (float y : {other.yMax() + kBarGap, other.y - kBarGap - box.height}) {
            engine::Rect at = box;
            at.y = y;
            if (!FreeSpot(at, inView, view)) continue;
            // Below only when nothing above is free (the top of the screen).
            const float distance = y >= box.y ? y - box.y : 1e4f + box.y - y;
            if (bestDistance < 0 || distance < bestDistance) best = at, bestDistance = distance;
        }
    }
    // Nowhere free on the screen: not covering another bar matters more.
    if (bestDistance < 0 && inView) return Place(box, false, view);
    return best;
}

void UIWorldElementManager::LateUpdate() {
    // Placed bars, in roster order; a later bar that would cover one moves to the nearest
    // free height, and every bar of a piece on the screen stays wholly on the screen.
    // Nothing is kept between frames: the places follow the pieces as they move.
    placed_.clear();
    engine::Rect view;
    const bool haveView = CameraView(view);
    for (const auto& [piece, bar] : ClothesBars) {
        UIClothesBar* b = bar.Get();
        if (!b || !piece || !b->gameObject().activeInHierarchy()) continue;
        if (!measured_) extent_ = DrawnExtent(*b), measured_ = true;
        engine::Transform& t = b->transform();
        const engine::Vector3 at = t.position();
        const engine::Vector3 held = piece->transform().position();
        // A piece off the screen takes its bar with it.
        const bool inView = haveView && view.Contains({held.x, held.y});
        const engine::Rect natural = BarBox({at.x, at.y});
        const engine::Rect box = Place(natural, inView, view);
        placed_.push_back(box);
        if (box != natural)
            t.SetPosition({at.x + box.x - natural.x, at.y + box.y - natural.y, at.z});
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
