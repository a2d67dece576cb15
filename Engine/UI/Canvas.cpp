/*
 * Finds the canvas that governs an object, works out its root, scale and camera, and hooks enabled
 * canvases into drawing. Nested canvases take scale and camera from rootCanvas, the topmost
 * enabled one. OnEnable registers with the CanvasSystem and the Renderer, and OnDisable takes both
 * back. In CollectDrawItems just the canvas named by Submitter hands over draw items.
 */
#include "Engine/UI/Canvas.h"

#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/CanvasCamera.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"

ENGINE_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");

namespace engine {

namespace {
const Canvas* EnabledCanvasOn(const GameObject& g) {
    for (auto& c : g.Components())
        if (typeid(*c) == typeid(Canvas) && c->enabled() && !c->IsDestroyRequested())
            return static_cast<const Canvas*>(c.get());
    return nullptr;
}
}  // namespace

// The search starts at the object itself, so a canvas on it wins over those above. A disabled
// canvas, or one about to be destroyed, is stepped over as if absent.
Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* g = &object; g; g = ParentOf(*g))
        if (const Canvas* c = EnabledCanvasOn(*g)) return const_cast<Canvas*>(c);
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    bool root = true;
    canvasesAbove_.ForEach(gameObject(), [&](ComponentsAbove<Canvas>::Entry e) {
        const Canvas& c = *e.component;
        // Depth 0 is this canvas's own object, so a second canvas beside it does not take away its
        // root status.
        if (e.depth > 0 && c.enabled() && !c.IsDestroyRequested()) root = false;
        return root;
    });
    return root;
}

const Canvas& Canvas::rootCanvas() const {
    // Moves up with each match, so the last one found is the root: with enabled canvases on A, its
    // child B and this one below B, it goes from this to B to A. Without a match the canvas is its
    // own root.
    const Canvas* root = this;
    canvasesAbove_.ForEach(gameObject(), [&](ComponentsAbove<Canvas>::Entry e) {
        const Canvas& c = *e.component;
        // The first enabled canvas of each object above, as Of() would find it there.
        if (e.depth > 0 && c.enabled() && !c.IsDestroyRequested() &&
            (root == this || &root->gameObject() != &c.gameObject()))
            root = &c;
        return true;
    });
    return *root;
}

float Canvas::scaleFactor() const {
    return rootCanvas().RootScaleFactor();
}

float Canvas::RootScaleFactor() const {
    const Canvas& root = *this;
    // A world-space canvas has no screen to fit, so a scaler on it has no effect.
    if (root.renderMode == RenderMode::WorldSpace) return 1.f;
    float scale = 1.f;
    scalers_.ForEach(gameObject(), [&](ComponentsAbove<CanvasScaler>::Entry e) {
        // Only scalers on the canvas's own object count. Disabled ones are passed over, the first
        // enabled one decides, and with none the scale stays 1.
        if (e.depth > 0) return false;
        if (!e.component->enabled()) return true;
        scale = e.component->ScaleFor({float(Screen::width()), float(Screen::height())});
        return false;
    });
    return scale;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(&transform());
}

const Camera* Canvas::worldCamera() const {
    // The root's mode decides, not this canvas's own, so a nested canvas set to WorldSpace under
    // an overlay root gets null.
    const Canvas& root = rootCanvas();
    if (root.renderMode != RenderMode::WorldSpace) return nullptr;
    return CanvasCamera::Main();
}

void Canvas::Awake() {
    // Only logs: the canvas goes on, and rectTransform() can still return null later.
    if (!rectTransform())
        Log::Error("Canvas on '" + gameObject().Path() +
                   "' needs a RectTransform (\"transform\": {\"type\": \"RectTransform\"})");
}

void Canvas::OnEnable() {
    Runtime::Get().GetService<CanvasSystem>().Register(*this);
    Runtime::Get().GetService<EventSystem>();  // canvases take pointer input from the start
    Renderer::Get().Register(*this);
}

void Canvas::OnDisable() {
    // Looked up with FindService and checked, so disabling also works when a service is absent.
    if (auto* s = Runtime::Get().FindService<CanvasSystem>()) s->Unregister(*this);
    if (auto* r = Runtime::Get().FindService<Renderer>()) r->Unregister(*this);
}

void Canvas::CollectDrawItems(DrawList& list, const RenderView& view) {
    CanvasSystem& system = Runtime::Get().GetService<CanvasSystem>();
    // Every enabled canvas is registered with the renderer, but Submit belongs to the system as a
    // whole; without this check it would run once per canvas.
    if (system.Submitter() == this) system.Submit(list, view);
}

ENGINE_REFLECT(Canvas) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("fitSafeArea", &Canvas::fitSafeArea)
        .Field("sortingLayerName", &Canvas::sortingLayerName);
}

}  // namespace engine
