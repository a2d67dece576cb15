// The layout check's game half: in a level's unfocused view (the one it starts with)
// nothing the player needs may lie under the HUD or off the screen. Elves (their body box),
// pieces of clothing (their picture), suns (their face) and the drying bars are measured on
// the screen through the level's camera, framed for the screen size being checked, against
// every HUD element of the level's play area.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutCheck.h"
#include "Scripts/Camera/CameraControl.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Scripts/UI/Level/PlayArea.h"
#include "Scripts/UI/WorldElement/UIClothesBar.h"

namespace {

struct WorldThing {
    std::string what;  // "elf 'ELVES/Fei'"
    engine::Rect world;
    bool onScreen = false;  // `world` is already in screen pixels (a drying bar)
};

engine::Rect FromBounds(const engine::Bounds& b) {
    engine::Vector3 lo = b.min(), hi = b.max();
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

engine::Rect Around(engine::Vector3 p, float halfW, float halfH) {
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

template <typename T>
std::vector<T*> Active() {
    std::vector<T*> out;
    for (engine::Scene* s : engine::Runtime::Get().LoadedScenes())
        for (const auto& root : s->Roots())
            for (T* c : root->GetComponentsInChildren<T>())
                if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<WorldThing> ThingsThePlayerNeeds() {
    std::vector<WorldThing> out;
    for (ElvesControl* elf : Active<ElvesControl>()) {
        engine::Rect r = Around(elf->transform().position(), 0.25f, 0.5f);
        if (auto* box = elf->gameObject().GetComponent<engine::Collider2D>();
            box && box->IsInWorld())
            r = box->bounds();
        out.push_back({"elf '" + elf->gameObject().Path() + "'", r});
    }
    for (ClothesControl* piece : Active<ClothesControl>()) {
        auto* picture = piece->gameObject().GetComponent<engine::SpriteRenderer>();
        engine::Rect r = picture ? FromBounds(picture->bounds())
                                 : Around(piece->transform().position(), 0.5f, 0.5f);
        out.push_back({"piece '" + piece->gameObject().Path() + "'", r});
    }
    for (SunBehavior* sun : Active<SunBehavior>()) {
        // The sun's face: the smallest picture under it (its beam and glow are larger).
        engine::Rect r = Around(sun->transform().position(), 0.35f, 0.35f);
        float area = -1;
        for (auto* sr : sun->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (&sr->gameObject() == &sun->gameObject()) continue;
            engine::Rect b = FromBounds(sr->bounds());
            if (area < 0 || b.width * b.height < area) {
                area = b.width * b.height;
                r = b;
            }
        }
        out.push_back({"sun '" + sun->gameObject().Path() + "'", r});
    }
    for (UI::UIClothesBar* bar : Active<UI::UIClothesBar>()) {
        // The bar's frame: the parent of its fill (the bar's own canvas is larger).
        engine::Image* fill = bar->FillImage.Get();
        engine::GameObject* frame = fill ? engine::ParentOf(fill->gameObject()) : nullptr;
        const engine::GameObject& g = frame ? *frame : bar->gameObject();
        out.push_back({"drying bar '" + g.Path() + "'", engine::ScreenRectOf(g), true});
    }
    return out;
}

engine::Rect OnScreen(const engine::Camera& cam, const engine::Rect& w) {
    engine::Vector3 a = cam.WorldToScreenPoint({w.x, w.y, 0});
    engine::Vector3 b = cam.WorldToScreenPoint({w.xMax(), w.yMax(), 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 1 &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 1;
}

void CheckHudCoverage(std::vector<std::string>& faults) {
    if (!engine::Runtime::Exists()) return;
    std::vector<UI::PlayArea*> areas = Active<UI::PlayArea>();
    if (areas.empty()) return;
    // The HUD and the camera as they stand at this screen size.
    engine::Runtime::Get().GetService<engine::CanvasSystem>().UpdateCanvases();
    CameraControl* control = CameraControl::Instance();
    // A camera following an elf shows only part of the level by design; the whole level
    // must show, clear of the HUD, in the view the level starts with.
    if (control && control->isFocused) return;
    if (control) control->ApplyFraming();
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    for (const WorldThing& thing : ThingsThePlayerNeeds()) {
        engine::Rect r = thing.onScreen ? thing.world : OnScreen(*cam, thing.world);
        const engine::Rect safe = engine::Screen::safeArea();
        if (r.x < safe.x - 1 || r.y < safe.y - 1 || r.xMax() > safe.xMax() + 1 ||
            r.yMax() > safe.yMax() + 1) {
            faults.push_back(thing.what + " is not wholly on the screen (its safe area)");
            continue;
        }
        for (UI::PlayArea* area : areas)
            for (const UI::PlayArea::Element& e : area->Elements())
                if (engine::GameObject* g = e.object.Get(); g && Meet(e.screenRect, r))
                    faults.push_back("HUD element '" + g->Path() + "' covers " + thing.what);
    }
    // For the designer: where the level is framed at this size.
    for (UI::PlayArea* area : areas) {
        const float aspect = control ? control->viewAspect : 0;
        engine::Rect c = area->ClearRect(aspect);
        char buf[128];
        std::snprintf(buf, sizeof buf, "%dx%d: play area x %.0f..%.0f, y %.0f..%.0f",
                      static_cast<int>(w), static_cast<int>(h), c.x, c.xMax(), c.y, c.yMax());
        engine::Log::Info(std::string("layout ") + buf);
    }
}

[[maybe_unused]] const bool g_registered = [] {
    engine::HarnessBridge::Get().layoutChecks.push_back(CheckHudCoverage);
    return true;
}();

}  // namespace
