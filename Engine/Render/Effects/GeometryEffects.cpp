// Material effects that reshape or re-blend the quad: cloth sway and additive drawing.
#include <cmath>

#include "Engine/Render/Effects/EffectList.h"
#include "Engine/Render/QuadGrid.h"

namespace engine {

void BuildClothSway(const EffectInput& in, MeshBatch& out) {
    static const int kWind = Material::PropertyToID("_WindDirection");
    static const int kStrength = Material::PropertyToID("_SwayStrength");
    const Material& m = *in.item.material;
    float wind = m.GetFloat(kWind);
    float strength = m.HasProperty(kStrength) ? m.GetFloat(kStrength) : 0.08f;
    const auto& c = in.item.corners;
    Vector2 up = c[1] - c[0], right = c[3] - c[0];
    float height = up.Magnitude();
    Vector2 across = right.Normalized();
    float time = in.view.time;
    static const std::vector<float> kColumns = EvenCuts(4), kRows = EvenCuts(12);
    Mesh& mesh = out.Add();
    mesh.texture = in.texture;
    mesh.blend = in.blend;
    // The top edge hangs still; lower rows swing further, with a small ripple while moving.
    AddPlainQuad(in, mesh, kColumns, kRows, [=](float s, float t, Vector2 p) {
        float free = 1.f - t;
        float sway = wind * strength * height * free * free;
        float ripple =
            std::fabs(wind) * 0.012f * height * free * std::sin(time * 5.f + t * 7.f + s * 2.f);
        return p + across * (sway + ripple);
    });
}

void BuildAdditive(const EffectInput& in, MeshBatch& out) {
    Mesh& mesh = out.Add();
    mesh.texture = in.texture;
    mesh.blend = BlendMode::Additive;
    AddPlainQuad(in, mesh);
}

}  // namespace engine
