/*
 * Turns an enabled light into additive quads for the renderer. Enabling registers the component
 * and disabling removes it; in between, CollectDrawItems reads the current fields and transform on
 * each call, so changes need no notification. It adds nothing, one glow, or a glow plus a core.
 */
#include "Engine/Render/Light2D.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/GlowTexture.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"

namespace engine {

ENGINE_REFLECT(Light2D) {
    type.Field("color", &Light2D::color)
        .Field("intensity", &Light2D::intensity)
        .Field("radius", &Light2D::radius)
        .Field("sortingLayerName", &Light2D::sortingLayerName)
        .Field("sortingOrder", &Light2D::sortingOrder);
}

void Light2D::OnEnable() {
    Renderer::Get().Register(*this);
}

void Light2D::OnDisable() {
    // Looked up instead of fetched with Get, because the renderer service may be absent by now;
    // then there is nothing to unregister from.
    if (Renderer* r = Runtime::Get().FindService<Renderer>()) r->Unregister(*this);
}

void Light2D::CollectDrawItems(DrawList& list, const RenderView& view) {
    if (intensity <= 0 || radius <= 0 || color.a <= 0) return;
    Vector3 p = transform().position();
    // A mirrored object has a negative x scale, hence fabs; y scale is ignored, so the glow stays
    // round.
    float r = radius * std::fabs(transform().lossyScale().x);
    Vector2 c = view.WorldToScreen({p.x, p.y});
    float px = r * view.PixelsPerUnit();
    if (px < 0.5f) return;
    int layer = SortingLayers::IndexOrDefault(
        sortingLayerName, [&] { return "Light2D of '" + gameObject().Path() + "'"; });
    // Intensity up to 1 scales the glow; beyond that a second, tighter core brightens it.
    float strength = std::min(intensity, 1.f) * 0.75f * color.a;
    DrawItem& glow = list.AddWorld(layer, sortingOrder, p.z);
    glow.texture = GlowTexture();
    glow.SetRect({c.x - px, c.y - px, 2 * px, 2 * px});
    glow.color = {color.r, color.g, color.b, strength};
    glow.blend = BlendMode::Additive;
    if (intensity > 1) {
        // Intensity 1.5 with alpha 1 gives a glow of 0.75 and a core of 0.25; from intensity 2 on,
        // the core stays at 0.5.
        float core = std::min(intensity - 1, 1.f) * 0.5f * color.a;
        DrawItem& inner = list.AddWorld(layer, sortingOrder, p.z);
        inner.texture = GlowTexture();
        inner.SetRect({c.x - px * 0.5f, c.y - px * 0.5f, px, px});
        inner.color = {color.r, color.g, color.b, core};
        inner.blend = BlendMode::Additive;
    }
}

}  // namespace engine
