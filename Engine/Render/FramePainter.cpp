#include "Engine/Render/FramePainter.h"

#include "Engine/Render/Backend/MeshTarget.h"
#include "Engine/Render/Effects/PixelEffect.h"
#include "Engine/Render/MeshBuilder.h"

namespace engine {

void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view,
                MeshBatch& meshes) {
    target.Clear(view.background);
    // Every mesh first (effects make their pictures here, on this thread), then all drawn.
    meshes.Clear();
    for (const DrawList::Entry& e : sorted.Entries()) BuildMeshes(e.item, view, meshes);
    target.DrawAll(meshes.Meshes());
    target.EndFrame();
    meshes.Clear();
    PixelEffectsEndFrame();
}

void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view) {
    MeshBatch meshes;
    PaintFrame(target, sorted, view, meshes);
}

}  // namespace engine
