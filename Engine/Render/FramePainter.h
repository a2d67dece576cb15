#pragma once
// Draws one sorted frame into a mesh target: clear, then every item's meshes in order.

namespace engine {

class DrawList;
class MeshTarget;
struct RenderView;

void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view);

}  // namespace engine
