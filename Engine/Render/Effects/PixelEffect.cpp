#include "Engine/Render/Effects/PixelEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Render/Backend/BandWorkers.h"

namespace engine {
namespace {

// The still part of a field effect: the field (kFieldSteps steps) and the source sampled at
// the picture's pixels, tinted. The field is worked out at every kFieldGrid-th pixel each way
// (`grid`) and interpolated between; a cell of the grid is filled in (its pixels' field
// values and source) only once the look may show one of its pixels. A dissolve coming in
// shows only its highest field values at first, so the work spreads over the frames of its
// tween instead of holding up the first one.
struct FieldBase {
    uint64_t fieldKey = 0;
    uint64_t texture = 0;  // uid
    uint64_t textureVersion = 0;
    Color tint;
    int w = 0, h = 0;
    Rect uv;
    int gw = 0, gh = 0;
    std::vector<float> grid;
    /// Per cell, a step no pixel of the cell's field goes above.
    std::vector<int> cellTop;
    /// A difference in steps no two neighbouring pixels' field values (diagonal ones too)
    /// go beyond.
    int neighbourStep = 0;
    /// Every cell whose top is at least this has been filled in.
    int filledFrom = 0;
    std::vector<uint16_t> field;  // 0 where not filled in: never shown at any look so far
    std::vector<Color32> source;
};

struct Entry {
    std::weak_ptr<Material> material;
    uint64_t materialVersion = 0;
    uint64_t textureVersion = 0;
    float time = -1;
    Color tint;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<FieldBase> base;  // field effects only
    int idleFrames = 0;
};

using Key = std::tuple<const Material*, uint64_t, int, int, int, int, int, int, int, int, int, int>;

std::map<Key, Entry>& Cache() {
    static std::map<Key, Entry> cache;
    return cache;
}

// In the browser the last field made outlives its pictures: each scene change's cover is a
// new material with the same noise, and making the field again would hold up a frame there.
std::shared_ptr<FieldBase>& KeptField() {
    static std::shared_ptr<FieldBase> kept;
    return kept;
}
#ifdef __EMSCRIPTEN__
constexpr bool kKeepLastField = true;
#else
constexpr bool kKeepLastField = false;  // made again on several threads in a few ms
#endif

// Drawn pictures are kept for the materials of one runtime.
void ClearCache() {
    Cache().clear();
    KeptField().reset();
}
ENGINE_PROCESS_STATE(ClearCache);

int Quantize(float v) {
    return static_cast<int>(std::lround(v * 64.f));
}

constexpr int kFieldSteps = 4096;
constexpr int kFieldGrid = 4;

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

// Where an effect's picture goes: its size and its cache entry, and whether it must be
// remade. No entry for a quad too small to show.
struct Placed {
    Entry* entry = nullptr;
    int w = 0, h = 0;
    bool stale = false;
    Color tint;
};

Placed Place(const EffectInput& in, bool animated, bool tintSource, int maxSide) {
    Placed p;
    p.tint = tintSource ? in.color : Color::white();
    const DrawItem& item = in.item;
    float qw = Vector2::Distance(item.corners[0], item.corners[3]);
    float qh = Vector2::Distance(item.corners[0], item.corners[1]);
    if (qw < 0.5f || qh < 0.5f) return p;
    float k = std::min(1.f, float(maxSide) / std::max(qw, qh));
    p.w = std::max(1, static_cast<int>(std::lround(qw * k)));
    p.h = std::max(1, static_cast<int>(std::lround(qh * k)));

    const Rect& uv = in.uv;
    const Rect& er = in.effectRect;
    Key key{item.material.get(),
            in.texture->uid(),
            p.w,
            p.h,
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
    p.entry = &e;
    p.stale = !e.picture || e.material.expired() || e.material.lock() != item.material ||
              e.materialVersion != item.material->version() ||
              e.textureVersion != in.texture->version() || (animated && e.time != in.view.time) ||
              !(e.tint == p.tint);
    if (p.stale && (!e.picture || e.picture->width() != p.w || e.picture->height() != p.h)) {
        e.picture = std::make_shared<Texture>(p.w, p.h);
        e.picture->filter = FilterMode::Bilinear;
    }
    return p;
}

// Pixel (i, j) of a w x h picture.
PixelContext ContextAt(const EffectInput& in, int w, int h, int i, int j) {
    const Rect& er = in.effectRect;
    PixelContext ctx{};
    ctx.pixelS = 1.f / w;
    ctx.pixelT = 1.f / h;
    ctx.s = (i + 0.5f) / w;
    ctx.t = (j + 0.5f) / h;
    ctx.p = {er.x + ctx.s * er.width, er.y + ctx.t * er.height};
    return ctx;
}

// Rows [j0, j1) of a w x h picture, each pixel given its context.
template <class Pixel>
void ForEachPixel(const EffectInput& in, int w, int h, int j0, int j1, const Pixel& pixel) {
    const Rect& er = in.effectRect;
    PixelContext ctx{};
    ctx.pixelS = 1.f / w;
    ctx.pixelT = 1.f / h;
    for (int j = j0; j < j1; ++j) {
        ctx.t = (j + 0.5f) / h;
        for (int i = 0; i < w; ++i) {
            ctx.s = (i + 0.5f) / w;
            ctx.p = {er.x + ctx.s * er.width, er.y + ctx.t * er.height};
            pixel(ctx, i, j);
        }
    }
}

// The item's texture at a pixel of the picture.
struct SourceSampler {
    const EffectInput& in;
    bool constant = in.texture->width() == 1 && in.texture->height() == 1;
    Color flat = constant ? in.texture->GetPixel(0, 0).ToColor() : Color::white();
    Color At(const PixelContext& ctx) const {
        const Rect& uv = in.uv;
        return constant ? flat
                        : in.texture->Sample(uv.x + ctx.s * uv.width, uv.y + ctx.t * uv.height);
    }
};

// Records what the picture was made from and draws it over the item's quad.
void Finish(const EffectInput& in, MeshBatch& out, const Placed& p, bool tintSource) {
    Entry& e = *p.entry;
    if (p.stale) {
        e.picture->MarkChanged();
        e.material = in.item.material;
        e.materialVersion = in.item.material->version();
        e.textureVersion = in.texture->version();
        e.time = in.view.time;
        e.tint = p.tint;
    }
    Mesh& mesh = out.Add();
    mesh.texture = e.picture;
    mesh.blend = in.blend;
    Color c = tintSource ? Color::white() : in.color;
    const auto& corners = in.item.corners;
    mesh.AddQuad({corners[0], {0, 0}, c}, {corners[1], {0, 1}, c}, {corners[2], {1, 1}, c},
                 {corners[3], {1, 0}, c});
}

bool Fits(const FieldBase* base, const EffectInput& in, const Placed& p, uint64_t fieldKey) {
    return base && base->fieldKey == fieldKey && base->texture == in.texture->uid() &&
           base->textureVersion == in.texture->version() && base->tint == p.tint &&
           base->w == p.w && base->h == p.h && base->uv.x == in.uv.x && base->uv.y == in.uv.y &&
           base->uv.width == in.uv.width && base->uv.height == in.uv.height;
}

int GridX(const FieldBase& base, int g) {
    return std::min(g * kFieldGrid, base.w - 1);
}
int GridY(const FieldBase& base, int g) {
    return std::min(g * kFieldGrid, base.h - 1);
}

// Bounds for the cells and for neighbouring pixels. The field is interpolated linearly
// between grid points, so no pixel of a cell goes above its highest corner, and a step
// from one pixel to the next is at most the steepest slope between grid points across
// plus the steepest up (with a step's rounding each, and one more for the floats).
void BoundField(FieldBase& base) {
    const int gw = base.gw, gh = base.gh;
    const float* g = base.grid.data();
    float across = 0, up = 0;
    for (int gj = 0; gj < gh; ++gj)
        for (int gi = 0; gi < gw; ++gi) {
            const float v = g[size_t(gj) * gw + gi];
            if (int dx = GridX(base, gi + 1) - GridX(base, gi); gi + 1 < gw && dx > 0)
                across = std::max(across, std::fabs(g[size_t(gj) * gw + gi + 1] - v) / dx);
            if (int dy = GridY(base, gj + 1) - GridY(base, gj); gj + 1 < gh && dy > 0)
                up = std::max(up, std::fabs(g[size_t(gj + 1) * gw + gi] - v) / dy);
        }
    base.neighbourStep = static_cast<int>(std::ceil((across + up) * kFieldSteps)) + 3;
    base.cellTop.assign(size_t(gw - 1) * (gh - 1), 0);
    for (int gj = 0; gj + 1 < gh; ++gj)
        for (int gi = 0; gi + 1 < gw; ++gi) {
            const float* c = g + size_t(gj) * gw + gi;
            const float top = std::max({c[0], c[1], c[gw], c[gw + 1]});
            base.cellTop[size_t(gj) * (gw - 1) + gi] = static_cast<int>(top * kFieldSteps) + 1;
        }
}

// The field at the grid points, made again only when the picture's inputs change; its pixels
// are filled in as they are needed (FillFrom).
FieldBase& FieldBaseOf(const EffectInput& in, const Placed& p, const FieldEffect& effect) {
    std::shared_ptr<FieldBase>& base = p.entry->base;
    if (Fits(base.get(), in, p, effect.fieldKey)) return *base;
    if (Fits(KeptField().get(), in, p, effect.fieldKey)) {
        base = KeptField();
        return *base;
    }
    base = std::make_shared<FieldBase>();
    base->fieldKey = effect.fieldKey;
    base->texture = in.texture->uid();
    base->textureVersion = in.texture->version();
    base->tint = p.tint;
    base->w = p.w;
    base->h = p.h;
    base->uv = in.uv;
    const size_t pixels = size_t(p.w) * p.h;
    base->field.assign(pixels, 0);
    base->source.assign(pixels, Color32{});
    // Fields are smooth (noise, distances): worked out at every kFieldGrid-th pixel each way
    // and interpolated between them, a small part of the work.
    base->gw = (p.w - 1) / kFieldGrid + 2;
    base->gh = (p.h - 1) / kFieldGrid + 2;
    base->grid.resize(size_t(base->gw) * base->gh);
    for (int gj = 0; gj < base->gh; ++gj)
        for (int gi = 0; gi < base->gw; ++gi) {
            const PixelContext ctx = ContextAt(in, p.w, p.h, GridX(*base, gi), GridY(*base, gj));
            base->grid[size_t(gj) * base->gw + gi] = std::clamp(effect.field(ctx), 0.f, 1.f);
        }
    BoundField(*base);
    base->filledFrom = std::numeric_limits<int>::max();
    if (kKeepLastField) KeptField() = base;
    return *base;
}

// Fills in every cell not filled yet whose top is at least `from`: its pixels' field values
// and their source.
void FillFrom(const EffectInput& in, FieldBase& base, int from) {
    if (from >= base.filledFrom) return;
    const int below = base.filledFrom;
    const SourceSampler sampler{in};
    const int w = base.w, h = base.h, cells = base.gw - 1;
    DrawRowsOnThreads(h, size_t(w) * h, [&](int j0, int j1) {
        for (int j = j0; j < j1; ++j) {
            const int gj = j / kFieldGrid;
            const int y0 = GridY(base, gj), y1 = GridY(base, gj + 1);
            const float ty = y1 > y0 ? float(j - y0) / float(y1 - y0) : 0.f;
            const int* tops = base.cellTop.data() + size_t(gj) * cells;
            for (int gi = 0; gi < cells; ++gi) {
                if (tops[gi] < from || tops[gi] >= below) continue;
                const int x0 = GridX(base, gi), x1 = GridX(base, gi + 1);
                const float* g0 = base.grid.data() + size_t(gj) * base.gw + gi;
                const float* g1 = g0 + base.gw;
                for (int i = gi * kFieldGrid; i < std::min((gi + 1) * kFieldGrid, w); ++i) {
                    const float tx = x1 > x0 ? float(i - x0) / float(x1 - x0) : 0.f;
                    const float v = (g0[0] + (g0[1] - g0[0]) * tx) * (1 - ty) +
                                    (g1[0] + (g1[1] - g1[0]) * tx) * ty;
                    const size_t at = size_t(j) * w + i;
                    base.field[at] =
                        static_cast<uint16_t>(std::min(int(v * kFieldSteps), kFieldSteps - 1));
                    base.source[at] =
                        Color32::FromColor(sampler.At(ContextAt(in, w, h, i, j)) * base.tint);
                }
            }
        }
    });
    base.filledFrom = from;
}

// Writes every pixel of the picture with `colour(ctx)`, in place: an animated effect (the
// gauge's wave) remakes its picture each drawn frame without allocating.
template <class Colour>
void PaintPixels(const EffectInput& in, const Placed& p, const Colour& colour) {
    uint8_t* bytes = p.entry->picture->MutableData();
    const int w = p.w, h = p.h;
    DrawRowsOnThreads(h, size_t(w) * h, [&](int j0, int j1) {
        ForEachPixel(in, w, h, j0, j1, [&](const PixelContext& ctx, int i, int j) {
            const Color32 c = colour(ctx);
            uint8_t* px = bytes + (size_t(h - 1 - j) * w + i) * 4;
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        });
    });
}

}  // namespace

void AddPixelEffect(const EffectInput& in, MeshBatch& out, PixelFn fn,
                    const PixelEffectOptions& options) {
    Placed p = Place(in, options.animated, options.tintSource, options.maxSide);
    if (!p.entry) return;
    if (p.stale) {
        const SourceSampler sampler{in};
        PaintPixels(in, p, [&](const PixelContext& ctx) {
            return Color32::FromColor(fn(ctx, sampler.At(ctx) * p.tint));
        });
    }
    Finish(in, out, p, options.tintSource);
}

void AddMaskEffect(const EffectInput& in, MeshBatch& out,
                   FunctionRef<float(const PixelContext&)> mask,
                   const PixelEffectOptions& options) {
    Placed p = Place(in, options.animated, options.tintSource, options.maxSide);
    if (!p.entry) return;
    if (p.stale) {
        const SourceSampler sampler{in};
        const Color flat = sampler.flat * p.tint;
        const Color32 flatBytes = Color32::FromColor(flat);
        PaintPixels(in, p, [&](const PixelContext& ctx) {
            if (sampler.constant) {
                Color32 c = flatBytes;
                c.a = Color32::Channel(flat.a * mask(ctx));
                return c;
            }
            Color src = sampler.At(ctx) * p.tint;
            src.a *= mask(ctx);
            return Color32::FromColor(src);
        });
    }
    Finish(in, out, p, options.tintSource);
}

void AddFieldEffect(const EffectInput& in, MeshBatch& out, const FieldEffect& effect, int maxSide) {
    Placed p = Place(in, false, true, maxSide);
    if (!p.entry) return;
    if (p.stale) {
        FieldBase& base = FieldBaseOf(in, p, effect);
        // The look of every field step, in 8-bit shares.
        std::array<std::array<uint8_t, 2>, kFieldSteps> table;
        int firstShown = kFieldSteps;
        for (int q = 0; q < kFieldSteps; ++q) {
            const FieldLook look = effect.look((q + 0.5f) / kFieldSteps);
            table[q] = {static_cast<uint8_t>(std::lround(Mathf::Clamp01(look.keep) * 255.f)),
                        static_cast<uint8_t>(std::lround(Mathf::Clamp01(look.mix) * 255.f))};
            if (table[q][0] > 0) firstShown = std::min(firstShown, q);
        }
        // A pixel that shows needs its source, and so do its neighbours: the picture is
        // drawn filtered, and a filtered pixel takes colour from the pixels around it.
        FillFrom(in, base, std::max(0, firstShown - base.neighbourStep));
        const Color32 mix = Color32::FromColor(effect.mixColor);
        uint8_t* bytes = p.entry->picture->MutableData();
        const int w = p.w, h = p.h;
        DrawRowsOnThreads(h, size_t(w) * h, [&](int j0, int j1) {
            for (int j = j0; j < j1; ++j) {
                const uint16_t* field = base.field.data() + size_t(j) * w;
                const Color32* source = base.source.data() + size_t(j) * w;
                uint8_t* row = bytes + size_t(h - 1 - j) * w * 4;
                for (int i = 0; i < w; ++i) {
                    const auto [keep, m] = table[field[i]];
                    const Color32 s = source[i];
                    const int rest = 255 - m;
                    row[i * 4] = static_cast<uint8_t>((s.r * rest + mix.r * m + 127) / 255);
                    row[i * 4 + 1] = static_cast<uint8_t>((s.g * rest + mix.g * m + 127) / 255);
                    row[i * 4 + 2] = static_cast<uint8_t>((s.b * rest + mix.b * m + 127) / 255);
                    row[i * 4 + 3] = static_cast<uint8_t>((s.a * keep + 127) / 255);
                }
            }
        });
    }
    Finish(in, out, p, true);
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
