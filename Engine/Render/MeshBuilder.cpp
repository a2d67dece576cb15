/*
 * Turns a draw item into coloured, textured triangles. BuildMeshes first has MakeEffectInput
 * settle texture, colour, blend and texture rectangle from the item and its material, then takes
 * one of three paths: the material's effect builds the meshes, ready triangles are copied and
 * tinted, or AddPlainQuad lays a grid over the item's quad.
 */
#include "Engine/Render/MeshBuilder.h"

#include <cmath>

#include "Engine/Render/Effects/Effect.h"
#include "Engine/Render/QuadGrid.h"

namespace engine {
namespace {

// An additive material wins over the item's blend, but an alpha one does not cancel an additive
// item.
BlendMode BlendOf(const DrawItem& item) {
    if (item.material && item.material->blend == BlendMode::Additive) return BlendMode::Additive;
    return item.blend;
}

}  // namespace

EffectInput MakeEffectInput(const DrawItem& item, const RenderView& view) {
    EffectInput in{item, view, nullptr, Color::white(), BlendMode::Alpha, {}, {}};
    in.texture = item.texture;
    if (item.material && item.material->mainTexture) {
        in.texture = item.material->mainTexture;
        // A material's own texture is drawn whole unless the item names a part of it.
    }
    // AddPlainQuad reads the texture's wrap mode without a null check, so an item with no texture
    // gets the white one here.
    if (!in.texture) in.texture = Texture::White();
    in.color = item.color;
    if (item.material) in.color = in.color * item.material->color();
    in.blend = BlendOf(item);
    in.uv = item.uv;
    if (item.material) {
        Vector2 scale = item.material->mainTextureScale(), off = item.material->mainTextureOffset();
        // Scale applies before offset: x 0.5 and width 0.5 with scale 2 and offset 0.25 become x
        // 1.25 and width 1.
        in.uv = {item.uv.x * scale.x + off.x, item.uv.y * scale.y + off.y, item.uv.width * scale.x,
                 item.uv.height * scale.y};
    }
    if (item.effectRect) {
        in.effectRect = *item.effectRect;
    } else {
        // Screen pixels spanned by the quad (bottom-left to top-right corner).
        in.effectRect = {item.corners[0].x, item.corners[0].y,
                         item.corners[2].x - item.corners[0].x,
                         item.corners[2].y - item.corners[0].y};
    }
    return in;
}

void AddPlainQuad(const EffectInput& in, Mesh& mesh, const std::vector<float>& sExtra,
                  const std::vector<float>& tExtra,
                  FunctionRef<Vector2(float s, float t, Vector2 p)> bend) {
    QuadFrame frame{in.item.corners};
    const Rect& uv = in.uv;
    const bool repeatS = RepeatsAcross(in.texture->wrap), repeatT = RepeatsUp(in.texture->wrap);
    // Drawing happens on one thread: the cut lists are kept there from quad to quad.
    thread_local std::vector<float> sCuts, tCuts;
    if (repeatS)
        WrapCuts(uv.x, uv.xMax(), sCuts);
    else
        sCuts.assign({0.f, 1.f});
    if (repeatT)
        WrapCuts(uv.y, uv.yMax(), tCuts);
    else
        tCuts.assign({0.f, 1.f});
    // Extra cuts may come in any order. Sorting puts near-equal ones side by side, where unique
    // drops those closer than 1e-6 that would otherwise make sliver cells.
    auto merge = [](std::vector<float>& cuts, const std::vector<float>& extra) {
        if (extra.empty()) return;
        cuts.insert(cuts.end(), extra.begin(), extra.end());
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end(),
                               [](float a, float b) { return std::fabs(a - b) < 1e-6f; }),
                   cuts.end());
    };
    merge(sCuts, sExtra);
    merge(tCuts, tExtra);
    Color color = in.color;
    AddGrid(mesh, sCuts, tCuts, [&](float s, float t, float cs, float ct) {
        // With uv.x 0.5 and width 1, s = 0.5 gives u = 1. The cell left of it (cs 0.25) subtracts
        // floor(0.75) = 0 and keeps 1, while the cell right of it (cs 0.75) subtracts floor(1.25)
        // = 1 and gets 0, so the repeat starts afresh.
        float u = uv.x + s * uv.width, v = uv.y + t * uv.height;
        // Each cell shows one repeat of the texture: shift by the cell's whole part. Rounding
        // can leave a cell's edge a hair outside [0, 1] (-0.0000001), which GPU backends
        // refuse: clamp, so every backend gets coordinates within the texture.
        if (repeatS) u -= std::floor(uv.x + cs * uv.width);
        if (repeatT) v -= std::floor(uv.y + ct * uv.height);
        u = Mathf::Clamp01(u);
        v = Mathf::Clamp01(v);
        Vector2 p = frame.At(s, t);
        if (bend) p = bend(s, t, p);
        return Vertex{p, {u, v}, color};
    });
}

void BuildMeshes(const DrawItem& item, const RenderView& view, MeshBatch& out) {
    EffectInput in = MakeEffectInput(item, view);
    if (in.color.a <= 0 && in.blend == BlendMode::Alpha) return;
    if (item.triangles.empty() && item.material)
        if (const Effect* effect = FindEffect(item.material->shader())) {
            // Marks where this item's meshes begin, so that the clip goes to them alone and not to
            // earlier items in the batch. A clip the effect set itself is kept.
            size_t first = out.size();
            effect->build(in, out);
            for (size_t i = first; i < out.size(); ++i)
                if (!out[i].clip) out[i].clip = item.clip;
            return;
        }
    Mesh& mesh = out.Add();
    mesh.texture = in.texture;
    mesh.blend = in.blend;
    mesh.clip = item.clip;
    if (!item.triangles.empty()) {
        mesh.vertices.assign(item.triangles.begin(), item.triangles.end());
        // Ready triangles keep their own positions and texture coordinates; the material's texture
        // scale and offset do not reach them.
        for (Vertex& v : mesh.vertices) v.color = v.color * in.color;
        return;
    }
    AddPlainQuad(in, mesh);
}

void BuildMeshes(const DrawItem& item, const RenderView& view, std::vector<Mesh>& out) {
    MeshBatch batch;
    BuildMeshes(item, view, batch);
    for (size_t i = 0; i < batch.size(); ++i) out.push_back(std::move(batch[i]));
}

}  // namespace engine
