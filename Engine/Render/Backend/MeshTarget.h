#pragma once
// Where meshes are drawn: an SDL_Renderer (the window) or the software rasterizer (off-screen
// frames, and windows without a graphics driver).

#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Mesh.h"

namespace engine {

class MeshTarget {
public:
    virtual ~MeshTarget() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Fills the whole target with an opaque colour.
    virtual void Clear(Color background) = 0;
    virtual void Draw(const Mesh& mesh) = 0;
    /// Draws a frame's meshes in order. A target may draw parts of the picture at once
    /// (the software rasterizer draws bands of rows on several threads) as long as every
    /// pixel ends as drawing them one by one would leave it.
    virtual void DrawAll(const std::vector<Mesh>& meshes) {
        for (const Mesh& m : meshes) Draw(m);
    }
    /// Called once after each frame's meshes.
    virtual void EndFrame() {}
};

/// How many halvings of `texture` suit the mesh (texels per screen pixel over its area), so
/// that shrunk pictures are drawn from a mip level instead of shimmering.
int MipLevelFor(const Mesh& mesh, const Texture& texture);

}  // namespace engine
