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

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* g = &object; g; g = ParentOf(*g))
        if (const Canvas* c = EnabledCanvasOn(*g)) return const_cast<Canvas*>(c);
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = ParentOf(gameObject()); g; g = ParentOf(*g))
        if (EnabledCanvasOn(*g)) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* g = ParentOf(gameObject()); g; g = ParentOf(*g))
        if (const Canvas* c = EnabledCanvasOn(*g)) root = c;
    return *root;
}

float Canvas::scaleFactor() const {
    return rootCanvas().RootScaleFactor();
}

float Canvas::RootScaleFactor() const {
    const Canvas& root = *this;
    if (root.renderMode == RenderMode::WorldSpace) return 1.f;
    for (auto& c : root.gameObject().Components())
        if (typeid(*c) == typeid(CanvasScaler) && c->enabled())
            return static_cast<const CanvasScaler&>(*c).ScaleFor(
                {float(Screen::width()), float(Screen::height())});
    return 1.f;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(&transform());
}

const Camera* Canvas::worldCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode != RenderMode::WorldSpace) return nullptr;
    return CanvasCamera::Main();
}

void Canvas::Awake() {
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
    if (auto* s = Runtime::Get().FindService<CanvasSystem>()) s->Unregister(*this);
    if (auto* r = Runtime::Get().FindService<Renderer>()) r->Unregister(*this);
}

void Canvas::CollectDrawItems(DrawList& list, const RenderView& view) {
    CanvasSystem& system = Runtime::Get().GetService<CanvasSystem>();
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
