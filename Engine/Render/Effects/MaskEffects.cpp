// Per-pixel material effects: dissolve, rectangular and circular holes, the energy gauge.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Engine/Render/Effects/EffectList.h"
#include "Engine/Render/Effects/PixelEffect.h"

namespace engine {
namespace {

float FloatOr(const Material& m, int id, float fallback) {
    return m.HasProperty(id) ? m.GetFloat(id) : fallback;
}
Color ColorOr(const Material& m, int id, Color fallback) {
    return m.HasProperty(id) ? m.GetColor(id) : fallback;
}
// Returns 64 bits so that BuildDissolve can shift one pattern up by 32 and pack two floats into
// one key without losing either.
uint64_t Bits(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);  // the browser's library has no std::bit_cast
    return bits;
}

}  // namespace

// Splits the effect in two: a noise value that depends on the place in the quad and the scale, and
// a look that compares this value with a threshold. The key passed along holds the two numbers the
// noise is computed from, so anything else the noise comes to depend on must go into the key too.
void BuildDissolve(const EffectInput& in, MeshBatch& out) {
    static const int kDissolve = Material::PropertyToID("_Dissolve");
    static const int kEdgeColor = Material::PropertyToID("_EdgeColor");
    static const int kEdgeWidth = Material::PropertyToID("_EdgeWidth");
    static const int kNoiseScale = Material::PropertyToID("_NoiseScale");
    const Material& m = *in.item.material;
    // A material without the property gets -1 and is drawn whole.
    float d = Mathf::Clamp(FloatOr(m, kDissolve, -1.f), -1.f, 1.f);
    if (d >= 1.f) return;  // fully dissolved: nothing to draw
    float edge = std::max(0.f, FloatOr(m, kEdgeWidth, 0.08f));
    Color edgeColor = ColorOr(m, kEdgeColor, {1.f, 0.82f, 0.45f, 1.f});
    float scale = std::max(0.1f, FloatOr(m, kNoiseScale, 5.f));
    float qw = Vector2::Distance(in.item.corners[0], in.item.corners[3]);
    float qh = Vector2::Distance(in.item.corners[0], in.item.corners[1]);
    // Stretches the noise coordinates with the quad so the grain keeps its proportions: a 200 x
    // 100 quad at scale 5 uses 10 across and 5 up. A quad of height 0 falls back to 1 instead of
    // dividing by zero.
    float aspect = qh > 0 ? qw / qh : 1.f;
    // Half the width of the soft step at the threshold. It also widens the threshold's travel:
    // with edge 0.08, d = 0 gives 0.5 * 1.104 - 0.092 = 0.46, and the ends are -0.092 and 1.012.
    const float aa = 0.012f;
    // -1 puts the threshold below every noise value (all shown, no edge), 1 above them all.
    float th = (d + 1.f) * 0.5f * (1.f + edge + 2 * aa) - edge - aa;
    const float across = aspect * scale;
    auto noise = [=](const PixelContext& px) { return DissolveNoise(px.s * across, px.t * scale); };
    auto look = [=](float n) {
        // The glow is strongest at the threshold and fades out at th + edge. A zero edge width
        // skips the step, whose range would be empty.
        float glow = edge > 0 ? (1.f - SmoothStep(th, th + edge, n)) * edgeColor.a : 0.f;
        return FieldLook{SmoothStep(th - aa, th + aa, n), glow};
    };
    // The noise stays while the threshold moves: only the look is worked out again.
    AddFieldEffect(in, out, {noise, Bits(across) << 32 | Bits(scale), look, edgeColor});
}

void BuildRectHole(const EffectInput& in, MeshBatch& out) {
    static const int kCenter = Material::PropertyToID("_Center");
    static const int kSliderX = Material::PropertyToID("_SliderX");
    static const int kSliderY = Material::PropertyToID("_SliderY");
    static const int kSoftness = Material::PropertyToID("_Softness");
    const Material& m = *in.item.material;
    Vector4 c = m.GetVector(kCenter);
    // The sliders are half sizes, measured from the centre. With 4 and 10 the softness is held to
    // 2, half the smaller one.
    float sx = std::max(0.f, m.GetFloat(kSliderX)), sy = std::max(0.f, m.GetFloat(kSliderY));
    // The soft rim never outgrows the hole, so a hole of size 0 shows nothing.
    float soft = std::min(std::max(0.f, FloatOr(m, kSoftness, 6.f)), 0.5f * std::min(sx, sy));
    // The mask is 0 inside the hole and rises to 1 over `soft` units outside its border. With half
    // sizes 50 and 30, a point 53 right of and 34 above the centre has dx 3, dy 4 and distance 5,
    // so the rim is rounded at the corners.
    AddMaskEffect(in, out, [=](const PixelContext& px) {
        float dx = std::max(std::fabs(px.p.x - c.x) - sx, 0.f);
        float dy = std::max(std::fabs(px.p.y - c.y) - sy, 0.f);
        float dist = std::sqrt(dx * dx + dy * dy);
        return soft > 0 ? SmoothStep(0, soft, dist) : (dist > 0 ? 1.f : 0.f);
    });
}

void BuildCircleHole(const EffectInput& in, MeshBatch& out) {
    static const int kCenter = Material::PropertyToID("_Center");
    static const int kSlider = Material::PropertyToID("_Slider");
    static const int kSoftness = Material::PropertyToID("_Softness");
    const Material& m = *in.item.material;
    Vector4 c = m.GetVector(kCenter);
    float r = std::max(0.f, m.GetFloat(kSlider));
    // A radius of 8 limits the default softness of 6 to 4.
    float soft = std::min(std::max(0.f, FloatOr(m, kSoftness, 6.f)), 0.5f * r);
    AddMaskEffect(in, out, [=](const PixelContext& px) {
        // Negative inside the circle, which both branches below turn into 0, so the hole is cut
        // out and the soft rim lies outside the radius.
        float dist = Vector2::Distance(px.p, {c.x, c.y}) - r;
        return soft > 0 ? SmoothStep(0, soft, dist) : (dist > 0 ? 1.f : 0.f);
    });
}

void BuildEnergyGauge(const EffectInput& in, MeshBatch& out) {
    static const int kFill = Material::PropertyToID("_FillAmount");
    static const int kFillColor = Material::PropertyToID("_FillColor");
    static const int kEmptyColor = Material::PropertyToID("_EmptyColor");
    static const int kFrequency = Material::PropertyToID("_WaveFrequency");
    static const int kAmplitude = Material::PropertyToID("_WaveAmplitude");
    static const int kSpeed = Material::PropertyToID("_WaveSpeed");
    const Material& m = *in.item.material;
    float fill = m.GetFloat(kFill);
    Color fillColor = ColorOr(m, kFillColor, Color::white());
    Color empty = ColorOr(m, kEmptyColor, {0.08f, 0.08f, 0.12f, 0.45f});
    float freq = m.GetFloat(kFrequency), amp = m.GetFloat(kAmplitude), speed = m.GetFloat(kSpeed);
    float phase = speed * in.view.time;
    // Time enters the picture through the wave alone, and the wave is used just for a partly
    // filled gauge. If any of these conditions fails, the result is the same at every moment.
    bool moving = amp != 0 && speed != 0 && fill > 0 && fill < 1;
    AddPixelEffect(in, out,
                   [=](const PixelContext& px, Color src) {
                       float level;  // how much of this pixel lies under the surface, 0..1
                       float surface = fill;
                       // Full and empty gauges bypass the wave, so a crest cannot show liquid in
                       // an empty one or a trough open a gap in a full one.
                       if (fill <= 0) {
                           level = 0;
                       } else if (fill >= 1) {
                           level = 1;
                       } else {
                           // The phase counts whole turns: at speed 0.5 the wave is back where it
                           // started after 2 units of time.
                           surface = fill + amp * std::sin(2 * Mathf::PI * (freq * px.s + phase));
                           // Softens the surface by one pixelT to either side: with the surface at
                           // 0.5 and pixelT 0.01, the level is 1 at t = 0.49 and 0 at 0.51.
                           level = 1.f - SmoothStep(surface - px.pixelT, surface + px.pixelT, px.t);
                       }
                       // A light rim just under the surface, as on a liquid.
                       float rim =
                           (fill > 0 && fill < 1)
                               ? level * (1.f - SmoothStep(0, 3 * px.pixelT, surface - px.t))
                               : 0.f;
                       Color tint = Color::Lerp(empty, fillColor, level);
                       // The white takes the tint's own alpha, so the rim brightens the colour by
                       // up to 35% without changing its opacity.
                       tint = Color::Lerp(tint, {1, 1, 1, tint.a}, 0.35f * rim);
                       return src * tint;
                   },
                   {.animated = moving, .maxSide = 512});
}

}  // namespace engine
