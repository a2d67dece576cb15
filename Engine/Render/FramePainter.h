#pragma once
// Draws one sorted frame into a mesh target: clear, then every item's meshes in order.

namespace engine {

class DrawList;
class MeshBatch;
class MeshTarget;
struct RenderView;

/// `meshes` is the caller's, kept from frame to frame so that building them allocates
/// nothing once it has grown (it is empty again afterwards: no texture stays held).
void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view,
                MeshBatch& meshes);
/// The same with meshes made for this frame only.
void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view);

}  // namespace engine
