#include "Engine/Render/FramePainter.h"

#include "Engine/Render/Backend/MeshTarget.h"
#include "Engine/Render/Effects/PixelEffect.h"
#include "Engine/Render/MeshBuilder.h"

namespace engine {

void PaintFrame(MeshTarget& target, const DrawList& sorted, const RenderView& view) {
    target.Clear(view.background);
    std::vector<Mesh> meshes;
    for (const DrawList::Entry& e : sorted.Entries()) {
        meshes.clear();
        BuildMeshes(e.item, view, meshes);
        for (const Mesh& m : meshes) target.Draw(m);
    }
    target.EndFrame();
    PixelEffectsEndFrame();
}

}  // namespace engine
