/*
 * Gives UI graphics their default mesh, their hit test and a fading renderer colour. No per-frame
 * update drives a fade: fade_ stores its end colours, start time and clock, and rendererColor
 * works out the present value whenever it is asked. Raycast checks the flag, then the rectangle,
 * then the filters up the hierarchy.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(&transform());
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Error(TypeName() + " on '" + gameObject().Path() +
                   "' needs a RectTransform (\"transform\": {\"type\": \"RectTransform\"}); it is "
                   "not drawn");
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    // Cleared before the early return, so a graphic without a RectTransform gives an empty mesh
    // and not the previous contents.
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.Quad({r.x, r.y}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, color);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!raycastTarget) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera))
        return false;
    return RaycastFiltersAllow(gameObject(), screenPoint);
}

bool RaycastFiltersAllow(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* g = &object; g; g = ParentOf(*g))
        for (auto& c : g->Components()) {
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter || !c->enabled() || c->IsDestroyRequested()) continue;
            // A single refusal settles it, even from a filter far above the graphic.
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
        }
    return true;
}

double Graphic::Now(bool unscaled) const {
    if (!Runtime::Exists()) return 0;
    const TimeState& t = Runtime::Get().time();
    return unscaled ? t.unscaledTime : t.time;
}

Color Graphic::rendererColor() const {
    // A zero duration gives the end colour at once and avoids dividing by zero. Otherwise, an
    // alpha fade from 1 to 0 over 0.5 seconds begun at 2.0 has t = 0.2 and alpha 0.8 at 2.1; the
    // clamp holds the end colour afterwards.
    if (fade_.duration <= 0) return fade_.to;
    float t = static_cast<float>((Now(fade_.unscaled) - fade_.start) / fade_.duration);
    return Color::Lerp(fade_.from, fade_.to, Mathf::Clamp01(t));
}

void Graphic::SetRendererColor(Color c) {
    fade_ = Fade{c, c, 0, 0, true};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starting from the colour shown now lets a new fade interrupt a running one without a jump.
    Color now = rendererColor();
    if (!useAlpha) target.a = now.a;
    fade_ = Fade{now, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color now = rendererColor();
    Color target = now;
    // Only alpha moves, but the whole fade is replaced: a colour fade still running stops at its
    // present red, green and blue.
    target.a = alpha;
    fade_ = Fade{now, target, Now(ignoreTimeScale), duration, ignoreTimeScale};
}

ENGINE_REFLECT(Graphic) {
    type.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

}  // namespace engine
