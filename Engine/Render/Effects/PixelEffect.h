#pragma once
// Effects that work per pixel: the item's texture is sampled over the quad, a function of the
// position changes each pixel, and the result is cached as a texture drawn over the quad.
// The cache entry is remade only when the material, the texture, the quad's size or (for
// moving effects) the time changes.

#include <functional>

#include "Engine/Render/Effects/Effect.h"

namespace engine {

/// One pixel of the processed picture.
struct PixelContext {
    float s, t;    // position in the quad, 0..1 from the bottom-left
    Vector2 p;     // the same position in the material's space (effectRect)
    float pixelS;  // size of one output pixel in s and t
    float pixelT;
};

/// Turns a source colour into the drawn colour.
using PixelFn = FunctionRef<Color(const PixelContext&, Color source)>;

struct PixelEffectOptions {
    /// Changes with time: remade every drawn frame.
    bool animated = false;
    /// The item's colour reaches `fn` already applied to the source (for effects that add
    /// colours of their own, like a glowing edge); otherwise it tints the result.
    bool tintSource = false;
    /// Cap of the processed picture's longer side, in pixels.
    int maxSide = 1024;
};

/// Draws `in` through `fn` into `out`.
void AddPixelEffect(const EffectInput& in, MeshBatch& out, PixelFn fn,
                    const PixelEffectOptions& options = {});

/// Effects that only change how much of the source shows (the holes): `mask` is the share of
/// each pixel's alpha that stays. What AddPixelEffect gives with a function that scales the
/// alpha, made quicker: a plain-colour source is worked out once, not for every pixel.
void AddMaskEffect(const EffectInput& in, MeshBatch& out,
                   FunctionRef<float(const PixelContext&)> mask,
                   const PixelEffectOptions& options = {});

/// How a field effect shows a pixel, from the field's value there: the share of the source's
/// alpha that stays, and how much of the effect's colour replaces the source's colour.
struct FieldLook {
    float keep = 1;
    float mix = 0;
};

/// An effect whose work per pixel splits into a still part, a field of values in [0, 1) that
/// depends on the place only (a noise), and a look that depends on the field value only (a
/// threshold that moves). The field and the sampled source are kept with the picture, so
/// remaking it when the look changes (a dissolve each frame of its tween) costs a table
/// lookup per pixel instead of the field.
struct FieldEffect {
    FunctionRef<float(const PixelContext&)> field;
    /// Changes whenever `field` would give other values (its parameters).
    uint64_t fieldKey = 0;
    /// Asked for a table of field values each time the picture is remade.
    FunctionRef<FieldLook(float value)> look;
    Color mixColor;  // its alpha is ignored: `look`'s mix says how much
};

/// Draws `in` through `effect` into `out` (the item's colour tints the source first).
void AddFieldEffect(const EffectInput& in, MeshBatch& out, const FieldEffect& effect,
                    int maxSide = 1024);

/// Forgets processed pictures unused for a while. Called after each drawn frame.
void PixelEffectsEndFrame();

/// Smooth 0..1 step between edge0 and edge1.
inline float SmoothStep(float edge0, float edge1, float x) {
    if (edge1 == edge0) return x < edge0 ? 0.f : 1.f;
    float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

/// Fractal value noise in [0, 1), repeatable everywhere.
float DissolveNoise(float x, float y);

}  // namespace engine
