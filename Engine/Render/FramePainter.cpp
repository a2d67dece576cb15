#include "Engine/Render/FramePainter.h"

#include "Engine/Render/Backend/MeshTarget.h"
#include "Engine/Render/Effects/PixelEffect.h"
#include "Engine/Render/MeshBuilder.h"

namespace engine {

void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view) {
    target.Clear(view.background);
    // Every mesh first (effects make their pictures here, on this thread), then all drawn.
    std::vector<Mesh> meshes;
    for (const DrawList::Entry& e : sorted.Entries()) BuildMeshes(e.item, view, meshes);
    target.DrawAll(meshes);
    target.EndFrame();
    PixelEffectsEndFrame();
}

}  // namespace engine
