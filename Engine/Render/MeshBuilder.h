#pragma once
// Turns one draw item into meshes: applies the material's colour, texture, texture offset
// and its drawing effect (see docs/ARCHITECTURE.md, "Rendering").

#include <vector>

#include "Engine/Render/DrawItem.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshBatch.h"
#include "Engine/Render/RenderView.h"

namespace engine {

/// Appends the meshes that draw `item` in `view` to `out`.
void BuildMeshes(const DrawItem& item, const RenderView& view, MeshBatch& out);
/// The same into a plain list (tools and tests; allocates each time).
void BuildMeshes(const DrawItem& item, const RenderView& view, std::vector<Mesh>& out);

}  // namespace engine
