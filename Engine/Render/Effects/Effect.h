#pragma once
// Material effects: what a shader name does to a draw item. Each effect turns the item into
// meshes, either by reshaping the quad (cloth sway) or by drawing a processed copy of the
// texture (dissolve, hole masks, energy gauge). See docs/ARCHITECTURE.md, "Rendering".

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Core/FunctionRef.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshBatch.h"
#include "Engine/Render/RenderView.h"

namespace engine {

/// A draw item with its material already applied to texture, colour, blend and uv.
struct EffectInput {
    const DrawItem& item;
    const RenderView& view;
    std::shared_ptr<Texture> texture;  // never null
    Color color = Color::white();
    BlendMode blend = BlendMode::Alpha;
    Rect uv;          // after the material's texture offset and scale
    Rect effectRect;  // the quad in the material's coordinate space
};

struct Effect {
    std::string_view shader;
    void (*build)(const EffectInput&, MeshBatch&);
};

/// The effect for a shader name; null for "Default" and for unknown names (an unknown name
/// is logged once and drawn plainly).
const Effect* FindEffect(std::string_view shader);

/// The material-applied view of an item (used by effects and tests).
EffectInput MakeEffectInput(const DrawItem& item, const RenderView& view);

/// Appends the item's quad, textured as `in` says (wrapping textures repeat cell by cell),
/// cut at the extra s/t positions and with each corner moved by `bend` when given.
void AddPlainQuad(const EffectInput& in, Mesh& mesh, const std::vector<float>& sExtra = {},
                  const std::vector<float>& tExtra = {},
                  FunctionRef<Vector2(float s, float t, Vector2 p)> bend = {});

}  // namespace engine
