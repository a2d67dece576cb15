#pragma once
// Draws meshes with an SDL_Renderer (the window's, or a software one over a surface) and
// keeps the uploaded copies of textures, re-uploading a texture when its version changes.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Engine/Render/Backend/MeshTarget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTarget : public MeshTarget {
public:
    /// Draws with `renderer`, which the caller owns and keeps alive longer than this.
    explicit SdlTarget(SDL_Renderer* renderer);
    ~SdlTarget();
    SdlTarget(const SdlTarget&) = delete;
    SdlTarget& operator=(const SdlTarget&) = delete;

    /// Output size in pixels.
    int width() const override;
    int height() const override;
    void Clear(Color background) override;
    void Draw(const Mesh& mesh) override;
    /// Forgets uploads of textures that no longer exist.
    void EndFrame() override;
    /// Meshes SDL refused to draw since this target was made (the log names the first).
    int FailedDraws() const { return failedDraws_; }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        std::weak_ptr<const Texture> source;
        int width = 0, height = 0;
        bool bilinear = true;
    };
    SDL_Texture* Prepare(const std::shared_ptr<const Texture>& texture);

    SDL_Renderer* renderer_;
    int failedDraws_ = 0;
    std::unordered_map<uint64_t, Upload> uploads_;
    struct Scratch;  // vertex lists reused by every draw
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
