#include "Engine/Render/Effects/PixelEffect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Render/Backend/BandWorkers.h"

namespace engine {
namespace {

struct Entry {
    std::weak_ptr<Material> material;
    uint64_t materialVersion = 0;
    uint64_t textureVersion = 0;
    float time = -1;
    Color tint;
    std::shared_ptr<Texture> picture;
    int idleFrames = 0;
};

using Key = std::tuple<const Material*, uint64_t, int, int, int, int, int, int, int, int, int, int>;

std::map<Key, Entry>& Cache() {
    static std::map<Key, Entry> cache;
    return cache;
}

// Drawn pictures are kept for the materials of one runtime.
void ClearCache() {
    Cache().clear();
}
ENGINE_PROCESS_STATE(ClearCache);

int Quantize(float v) {
    return static_cast<int>(std::lround(v * 64.f));
}

// Large pictures (an animated dissolve over the whole screen is remade every frame) are
// drawn in bands of rows on the effects' own kept threads, made on the first large picture
// (none in the browser); the effects' functions only read.
template <class Rows>
void DrawRowsOnThreads(int height, size_t pixels, const Rows& rows) {
    static std::unique_ptr<BandWorkers> workers;
    if (pixels < 128 * 128 || height < 2) {
        rows(0, height);
        return;
    }
    if (!workers)
        workers =
            std::make_unique<BandWorkers>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const size_t bands = std::min<size_t>(workers->threads(), height);
    auto band = [&](size_t i) {
        rows(static_cast<int>(height * i / bands), static_cast<int>(height * (i + 1) / bands));
    };
    workers->Run(bands, band);
}

}  // namespace

void AddPixelEffect(const EffectInput& in, MeshBatch& out, PixelFn fn,
                    const PixelEffectOptions& options) {
    const bool animated = options.animated;
    const int maxSide = options.maxSide;
    const Color tint = options.tintSource ? in.color : Color::white();
    const DrawItem& item = in.item;
    float qw = Vector2::Distance(item.corners[0], item.corners[3]);
    float qh = Vector2::Distance(item.corners[0], item.corners[1]);
    if (qw < 0.5f || qh < 0.5f) return;
    float k = std::min(1.f, float(maxSide) / std::max(qw, qh));
    int w = std::max(1, static_cast<int>(std::lround(qw * k)));
    int h = std::max(1, static_cast<int>(std::lround(qh * k)));

    const Rect& uv = in.uv;
    const Rect& er = in.effectRect;
    Key key{item.material.get(),
            in.texture->uid(),
            w,
            h,
            Quantize(uv.x),
            Quantize(uv.y),
            Quantize(uv.width),
            Quantize(uv.height),
            Quantize(er.x),
            Quantize(er.y),
            Quantize(er.width),
            Quantize(er.height)};
    Entry& e = Cache()[key];
    e.idleFrames = 0;
    bool stale = !e.picture || e.material.expired() || e.material.lock() != item.material ||
                 e.materialVersion != item.material->version() ||
                 e.textureVersion != in.texture->version() ||
                 (animated && e.time != in.view.time) || !(e.tint == tint);
    if (stale) {
        if (!e.picture || e.picture->width() != w || e.picture->height() != h) {
            e.picture = std::make_shared<Texture>(w, h);
            e.picture->filter = FilterMode::Bilinear;
        }
        // Every pixel is written again, in place: an animated effect (the gauge's wave)
        // remakes its picture each drawn frame without allocating.
        uint8_t* bytes = e.picture->MutableData();
        bool constant = in.texture->width() == 1 && in.texture->height() == 1;
        Color flat = constant ? in.texture->GetPixel(0, 0).ToColor() : Color::white();
        // Rows [j0, j1) of the picture; each pixel depends on its place only.
        auto rows = [&](int j0, int j1) {
            PixelContext ctx{};
            ctx.pixelS = 1.f / w;
            ctx.pixelT = 1.f / h;
            for (int j = j0; j < j1; ++j) {
                ctx.t = (j + 0.5f) / h;
                uint8_t* row = bytes + size_t(h - 1 - j) * w * 4;
                for (int i = 0; i < w; ++i) {
                    ctx.s = (i + 0.5f) / w;
                    ctx.p = {er.x + ctx.s * er.width, er.y + ctx.t * er.height};
                    Color src = constant ? flat
                                         : in.texture->Sample(uv.x + ctx.s * uv.width,
                                                              uv.y + ctx.t * uv.height);
                    Color32 c = Color32::FromColor(fn(ctx, src * tint));
                    row[i * 4] = c.r;
                    row[i * 4 + 1] = c.g;
                    row[i * 4 + 2] = c.b;
                    row[i * 4 + 3] = c.a;
                }
            }
        };
        DrawRowsOnThreads(h, size_t(w) * h, rows);
        e.picture->MarkChanged();
        e.material = item.material;
        e.materialVersion = item.material->version();
        e.textureVersion = in.texture->version();
        e.time = in.view.time;
        e.tint = tint;
    }
    Mesh& mesh = out.Add();
    mesh.texture = e.picture;
    mesh.blend = in.blend;
    Color c = options.tintSource ? Color::white() : in.color;
    mesh.AddQuad({item.corners[0], {0, 0}, c}, {item.corners[1], {0, 1}, c},
                 {item.corners[2], {1, 1}, c}, {item.corners[3], {1, 0}, c});
}

void PixelEffectsEndFrame() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (++it->second.idleFrames > 120 || it->second.material.expired())
            it = cache.erase(it);
        else
            ++it;
    }
}

namespace {
// A lattice of hashed values, smoothly interpolated.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / float(0x1000000);
}
float ValueNoise(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}
}  // namespace

float DissolveNoise(float x, float y) {
    float n = ValueNoise(x, y) * 0.6f + ValueNoise(x * 2.13f + 17.f, y * 2.13f + 5.f) * 0.3f +
              ValueNoise(x * 4.37f + 3.f, y * 4.37f + 29.f) * 0.1f;
    // Spread the bunched-up middle of summed noise over the whole range.
    n = SmoothStep(0.15f, 0.85f, n);
    return std::min(n, 0.9999f);
}

}  // namespace engine
