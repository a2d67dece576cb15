#include "Engine/Render/Backend/SoftRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// ------------------------------------------------------------------ four-lane colours

// r, g, b, a in one register. GCC and clang lower these vectors to SIMD instructions where
// the machine has them (SSE2 on every x86-64) and to plain code elsewhere.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using B4 = uint8_t __attribute__((vector_size(4)));

#if defined(__SSE2__)
// Byte <-> float conversions spelled out: compilers otherwise convert lane by lane.
inline F4 Load(const uint8_t* p) {
    int32_t word;
    std::memcpy(&word, p, 4);
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    return (F4)_mm_cvtepi32_ps(v);
}

// Rounds 0..255 values to bytes (+0.5, truncated), as blending always did; the saturating
// packs clamp what lies outside.
inline void Store(uint8_t* p, F4 v) {
    __m128i i = _mm_cvttps_epi32(_mm_add_ps((__m128)v, _mm_set1_ps(0.5f)));
    i = _mm_packus_epi16(_mm_packs_epi32(i, i), i);
    int32_t word = _mm_cvtsi128_si32(i);
    std::memcpy(p, &word, 4);
}
#else
inline F4 Load(const uint8_t* p) {
    B4 b;
    std::memcpy(&b, p, 4);
    return __builtin_convertvector(b, F4);
}

inline F4 Select(I4 mask, F4 yes, F4 no) {
    return (F4)((mask & (I4)yes) | (~mask & (I4)no));
}

// Clamps 0..255 values and rounds them to bytes (+0.5, truncated), as blending always did.
inline void Store(uint8_t* p, F4 v) {
    const F4 lo = {0, 0, 0, 0}, hi = {255, 255, 255, 255};
    v = Select(v < lo, lo, v);
    v = Select(v > hi, hi, v) + 0.5f;
    B4 b = __builtin_convertvector(__builtin_convertvector(v, I4), B4);
    std::memcpy(p, &b, 4);
}
#endif

inline uint8_t Byte(float v) {
    return static_cast<uint8_t>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.f + 0.5f));
}

// ------------------------------------------------------------------ triangle setup

// A quantity varying linearly over the triangle: value = c + dx * x + dy * y.
struct Plane {
    float c, dx, dy;
    float At(float x, float y) const { return c + dx * x + dy * y; }
};

Plane MakePlane(float x0, float y0, float v0, float x1, float y1, float v1, float x2, float y2,
                float v2) {
    float det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    float dx = ((v1 - v0) * (y2 - y0) - (v2 - v0) * (y1 - y0)) / det;
    float dy = ((v2 - v0) * (x1 - x0) - (v1 - v0) * (x2 - x0)) / det;
    return {v0 - dx * x0 - dy * y0, dx, dy};
}

// ------------------------------------------------------------------ spans

constexpr double kFixed = 4294967296.0;  // texel positions are 32.32 fixed point
constexpr double kMaxClampedTexels = 268435456.0;

struct TexInfo {
    const uint8_t* pixels;
    int w, h;
    int64_t periodX, periodY;  // size << 32, for repeating axes
};

// One run of pixels of a row: where it starts in the frame and in the texture, the texel
// step per pixel, and the vertex colour at its first pixel and its change per pixel.
struct Span {
    uint8_t* dst;
    int count;
    int64_t x, y, dx, dy;
    F4 color, dcolor;
};

// Upright: bilinear where every pixel of a span samples the same texture rows (pictures
// that are not rotated), so each texel column is blended up and down once.
enum class Kind { Plain, Point, Bilinear, Upright };

template <bool Repeat>
inline int64_t Advance(int64_t pos, int64_t step, int64_t period) {
    pos += step;
    if constexpr (Repeat) {  // steps are shorter than the period (checked at setup)
        if (pos >= period)
            pos -= period;
        else if (pos < 0)
            pos += period;
    }
    return pos;
}

// Texel index of a position and of its right (or lower) neighbour.
template <bool Repeat>
inline void Pair(int64_t pos, int n, int& i0, int& i1) {
    int64_t i = pos >> 32;
    if constexpr (Repeat) {
        i0 = static_cast<int>(i);
        i1 = i0 + 1 == n ? 0 : i0 + 1;
    } else {
        i0 = static_cast<int>(std::clamp<int64_t>(i, 0, n - 1));
        i1 = static_cast<int>(std::clamp<int64_t>(i + 1, 0, n - 1));
    }
}

// Blends one sample into the frame. `p` is the texture colour weighted by texel alpha (0..255
// times 0..255), `a` the texture alpha (0..255); `k` turns `p` into 0..255 colour times the
// vertex colour and alpha (Factors); `va` is the vertex alpha.
template <bool Additive>
inline void Blend(uint8_t* d, F4 p, float a, F4 k, float va) {
    float cover = a * va;  // 0..255
    if (cover <= 0.5f) return;
    F4 src = p * k;
    if constexpr (Additive) {
        src[3] = 0;  // additive light leaves the frame's alpha alone
        Store(d, Load(d) + src);
    } else {
        src[3] = cover;
        float sa = cover * (1 / 255.f);
        if (sa >= 1.f) {
            if (sa > 1.f) src *= 1.f / sa;  // vertex alpha above 1: the plain colour
            Store(d, src);
        } else {
            Store(d, src + Load(d) * (1.f - sa));
        }
    }
}

// A texel's colour times its alpha, with the alpha itself in the last lane.
inline F4 Premultiplied(const uint8_t* p) {
    F4 t = Load(p);
    const F4 one = {1, 1, 1, 1};
    return t * __builtin_shufflevector(t, one, 3, 3, 3, 4);
}

inline F4 Factors(F4 color) {
    return color * (color[3] * (1 / 255.f));
}

template <Kind K, bool RX, bool RY, bool Additive, bool Varying>
void FillSpan(const Span& s, const TexInfo& t) {
    uint8_t* d = s.dst;
    int64_t x = s.x, y = s.y;
    F4 color = s.color;
    F4 k = Factors(color);
    int64_t cachedX = INT64_MIN, cachedY = INT64_MIN;  // the texels q00..q11 hold
    bool clear = false;
    F4 q00{}, q10{}, q01{}, q11{};
    for (int i = 0; i < s.count;
         ++i, d += 4, x = Advance<RX>(x, s.dx, t.periodX), y = Advance<RY>(y, s.dy, t.periodY)) {
        if constexpr (Varying) {
            if (i > 0) color += s.dcolor;
            k = Factors(color);
        }
        if constexpr (K == Kind::Plain) {
            const uint8_t* p = t.pixels;
            Blend<Additive>(d, Load(p) * float(p[3]), p[3], k, color[3]);
        } else if constexpr (K == Kind::Point) {
            int x0, x1, y0, y1;
            Pair<RX>(x, t.w, x0, x1);
            Pair<RY>(y, t.h, y0, y1);
            const uint8_t* p = t.pixels + (size_t(y0) * t.w + x0) * 4;
            if (p[3] == 0) continue;
            Blend<Additive>(d, Load(p) * float(p[3]), p[3], k, color[3]);
        } else {
            // Magnified pictures reuse their texels from pixel to pixel.
            if ((x >> 32) != cachedX || (y >> 32) != cachedY) {
                cachedX = x >> 32;
                cachedY = y >> 32;
                int x0, x1, y0, y1;
                Pair<RX>(x, t.w, x0, x1);
                Pair<RY>(y, t.h, y0, y1);
                const uint8_t* r0 = t.pixels + size_t(y0) * t.w * 4;
                const uint8_t* r1 = t.pixels + size_t(y1) * t.w * 4;
                const uint8_t *p00 = r0 + x0 * 4, *p10 = r0 + x1 * 4;
                const uint8_t *p01 = r1 + x0 * 4, *p11 = r1 + x1 * 4;
                clear = (p00[3] | p10[3] | p01[3] | p11[3]) == 0;
                if (!clear) {
                    q00 = Premultiplied(p00);
                    q10 = Premultiplied(p10);
                    q01 = Premultiplied(p01);
                    q11 = Premultiplied(p11);
                }
            }
            if (clear) continue;
            float tx = static_cast<float>(static_cast<uint32_t>(x)) * 0x1p-32f;
            float ty = static_cast<float>(static_cast<uint32_t>(y)) * 0x1p-32f;
            // Weighted by alpha, so transparent texels do not darken the edges.
            F4 top = q00 + (q10 - q00) * tx, bottom = q01 + (q11 - q01) * tx;
            F4 p = top + (bottom - top) * ty;
            Blend<Additive>(d, p, p[3], k, color[3]);
        }
    }
}

// A column of two texels blended up and down: colour times alpha, alpha in the last lane.
struct Column {
    F4 value;
    bool clear;
};

inline Column MakeColumn(const uint8_t* top, const uint8_t* bottom, float ty) {
    if ((top[3] | bottom[3]) == 0) return {F4{}, true};
    F4 a = Premultiplied(top), b = Premultiplied(bottom);
    return {a + (b - a) * ty, false};
}

template <bool RX, bool RY, bool Additive, bool Varying>
void FillUprightSpan(const Span& s, const TexInfo& t) {
    uint8_t* d = s.dst;
    int64_t x = s.x;
    F4 color = s.color;
    F4 k = Factors(color);
    int y0, y1;
    Pair<RY>(s.y, t.h, y0, y1);
    const float ty = static_cast<float>(static_cast<uint32_t>(s.y)) * 0x1p-32f;
    const uint8_t* r0 = t.pixels + size_t(y0) * t.w * 4;
    const uint8_t* r1 = t.pixels + size_t(y1) * t.w * 4;
    // The texel column c0 holds (c1 is the one to its right); far from any real column, and
    // far enough from the end of the range that one column on or back does not overflow.
    int64_t cached = INT64_MIN / 2;
    Column c0{}, c1{};
    for (int i = 0; i < s.count; ++i, d += 4, x = Advance<RX>(x, s.dx, t.periodX)) {
        if constexpr (Varying) {
            if (i > 0) color += s.dcolor;
            k = Factors(color);
        }
        const int64_t ix = x >> 32;
        if (ix != cached) {
            int x0, x1;
            Pair<RX>(x, t.w, x0, x1);
            if (ix == cached + 1) {  // one column on, as magnified pictures step
                c0 = c1;
                c1 = MakeColumn(r0 + x1 * 4, r1 + x1 * 4, ty);
            } else if (ix == cached - 1) {  // one column back (mirrored pictures)
                c1 = c0;
                c0 = MakeColumn(r0 + x0 * 4, r1 + x0 * 4, ty);
            } else {
                c0 = MakeColumn(r0 + x0 * 4, r1 + x0 * 4, ty);
                c1 = MakeColumn(r0 + x1 * 4, r1 + x1 * 4, ty);
            }
            cached = ix;
        }
        if (c0.clear && c1.clear) continue;
        float tx = static_cast<float>(static_cast<uint32_t>(x)) * 0x1p-32f;
        F4 p = c0.value + (c1.value - c0.value) * tx;
        Blend<Additive>(d, p, p[3], k, color[3]);
    }
}

using SpanFn = void (*)(const Span&, const TexInfo&);

template <Kind K, bool RX, bool RY, bool Additive, bool Varying>
void Fill(const Span& s, const TexInfo& t) {
    if constexpr (K == Kind::Upright)
        FillUprightSpan<RX, RY, Additive, Varying>(s, t);
    else
        FillSpan<K, RX, RY, Additive, Varying>(s, t);
}

template <Kind K, bool Additive, bool Varying>
SpanFn PickWrap(bool rx, bool ry) {
    if (rx)
        return ry ? Fill<K, true, true, Additive, Varying>
                  : Fill<K, true, false, Additive, Varying>;
    return ry ? Fill<K, false, true, Additive, Varying> : Fill<K, false, false, Additive, Varying>;
}

template <Kind K>
SpanFn PickBlend(bool additive, bool varying, bool rx, bool ry) {
    if (additive)
        return varying ? PickWrap<K, true, true>(rx, ry) : PickWrap<K, true, false>(rx, ry);
    return varying ? PickWrap<K, false, true>(rx, ry) : PickWrap<K, false, false>(rx, ry);
}

// Places one axis of a span in fixed point: false when the positions are too far out (or
// not numbers) for it, and the span is drawn one pixel at a time instead.
bool FixAxis(double start, double step, int count, int size, bool repeat, int64_t& pos,
             int64_t& fixedStep) {
    if (!std::isfinite(start) || !std::isfinite(step)) return false;
    if (repeat) {
        if (std::fabs(step) >= size) return false;
        start -= std::floor(start / size) * size;
        pos = static_cast<int64_t>(std::floor(start * kFixed));
        fixedStep = std::llround(step * kFixed);
        const int64_t period = int64_t(size) << 32;
        if (pos >= period) pos -= period;
        if (pos < 0) pos = 0;
        return std::llabs(fixedStep) < period;
    }
    double end = start + step * (count - 1);
    if (std::fabs(start) > kMaxClampedTexels || std::fabs(end) > kMaxClampedTexels ||
        std::fabs(step) > kMaxClampedTexels)
        return false;
    pos = static_cast<int64_t>(std::floor(start * kFixed));
    fixedStep = std::llround(step * kFixed);
    return true;
}

}  // namespace

void RasterTriangle(const Vertex& va, const Vertex& vb, const Vertex& vc, const Texture& tex,
                    BlendMode blend, PixelBox box, RasterFrame frame) {
    const float H = static_cast<float>(frame.height);
    // Row space coordinates (y down), pixel centres at +0.5.
    float x[3] = {va.position.x, vb.position.x, vc.position.x};
    float y[3] = {H - va.position.y, H - vb.position.y, H - vc.position.y};
    const Vertex* v[3] = {&va, &vb, &vc};
    float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(area) < 1e-8f || !std::isfinite(area)) return;
    if (area < 0) {  // make the winding consistent so the edge tests share one sign
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        std::swap(v[1], v[2]);
    }
    int minX = std::max(box.x0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    int maxX = std::min(box.x1 - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    int minY = std::max(box.y0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    int maxY = std::min(box.y1 - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    if (minX > maxX || minY > maxY) return;

    // Edge i runs from vertex i to vertex i+1; a pixel is inside when every edge function is
    // positive, or zero on a top or left edge (so shared edges are drawn exactly once).
    struct Edge {
        float a, b, c;
        bool topLeft;
        float At(float px, float py) const { return a * px + b * py + c; }
    } e[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        e[i].a = y[i] - y[j];
        e[i].b = x[j] - x[i];
        e[i].c = x[i] * y[j] - x[j] * y[i];
        bool top = y[i] == y[j] && x[j] < x[i];
        bool left = y[j] < y[i];
        e[i].topLeft = top || left;
    }
    auto plane = [&](auto get) {
        return MakePlane(x[0], y[0], get(*v[0]), x[1], y[1], get(*v[1]), x[2], y[2], get(*v[2]));
    };
    Plane pu = plane([](const Vertex& q) { return q.uv.x; });
    Plane pv = plane([](const Vertex& q) { return q.uv.y; });
    const bool varying = !(va.color == vb.color && va.color == vc.color);
    Plane pr{}, pg{}, pb{}, pa{};
    if (varying) {
        pr = plane([](const Vertex& q) { return q.color.r; });
        pg = plane([](const Vertex& q) { return q.color.g; });
        pb = plane([](const Vertex& q) { return q.color.b; });
        pa = plane([](const Vertex& q) { return q.color.a; });
    }
    auto colorAt = [&](float fx, float fy) {
        if (!varying) return F4{va.color.r, va.color.g, va.color.b, va.color.a};
        return F4{pr.At(fx, fy), pg.At(fx, fy), pb.At(fx, fy), pa.At(fx, fy)};
    };
    const F4 dcolor = {pr.dx, pg.dx, pb.dx, pa.dx};

    const bool plain = tex.width() == 1 && tex.height() == 1;
    const Kind kind =
        plain ? Kind::Plain : (tex.filter == FilterMode::Point ? Kind::Point : Kind::Bilinear);
    const bool rx = !plain && RepeatsAcross(tex.wrap), ry = !plain && RepeatsUp(tex.wrap);
    const bool additive = blend == BlendMode::Additive;
    SpanFn fill = kind == Kind::Plain   ? PickBlend<Kind::Plain>(additive, varying, false, false)
                  : kind == Kind::Point ? PickBlend<Kind::Point>(additive, varying, rx, ry)
                                        : PickBlend<Kind::Bilinear>(additive, varying, rx, ry);
    // Spans that stay on one row of texels (a picture that is not turned: the whole span
    // moves less than 1/4096 texel down the texture) blend each texel column once.
    SpanFn upright =
        kind == Kind::Bilinear ? PickBlend<Kind::Upright>(additive, varying, rx, ry) : fill;
    const TexInfo info{tex.data(), tex.width(), tex.height(), int64_t(tex.width()) << 32,
                       int64_t(tex.height()) << 32};
    const double texelOffset = kind == Kind::Point ? 0.0 : 0.5;

    // Pixels too far out for fixed point: drawn as the plain per-pixel formula.
    auto slowSpan = [&](uint8_t* d, int xa, int xb, float fy) {
        for (int px = xa; px <= xb; ++px, d += 4) {
            float fx = px + 0.5f;
            float u = pu.At(fx, fy), w = pv.At(fx, fy);
            if (!std::isfinite(u) || !std::isfinite(w)) continue;
            Color t = plain ? tex.GetPixel(0, 0).ToColor() : tex.Sample(u, w);
            F4 c = colorAt(fx, fy);
            float sa = t.a * c[3];
            if (sa <= 0.5f / 255.f) continue;
            float sr = t.r * c[0], sg = t.g * c[1], sb = t.b * c[2];
            if (additive) {
                d[0] = Byte(d[0] / 255.f + sr * sa);
                d[1] = Byte(d[1] / 255.f + sg * sa);
                d[2] = Byte(d[2] / 255.f + sb * sa);
            } else if (sa >= 1.f) {
                d[0] = Byte(sr);
                d[1] = Byte(sg);
                d[2] = Byte(sb);
                d[3] = 255;
            } else {
                float keep = (1 - sa) / 255.f;
                d[0] = Byte(sr * sa + d[0] * keep);
                d[1] = Byte(sg * sa + d[1] * keep);
                d[2] = Byte(sb * sa + d[2] * keep);
                d[3] = Byte(sa + d[3] * keep);
            }
        }
    };

    auto inside = [&](float fx, float fy) {
        for (const Edge& ed : e) {
            float w = ed.At(fx, fy);
            if (w < 0 || (w == 0 && !ed.topLeft)) return false;
        }
        return true;
    };
    const double tw = tex.width(), th = tex.height();
    for (int py = minY; py <= maxY; ++py) {
        float fy = py + 0.5f;
        // The row's span between the edges; only its end pixels need the exact edge test.
        float left = -1e30f, right = 1e30f;
        bool empty = false;
        for (const Edge& ed : e) {
            float rest = ed.b * fy + ed.c;
            if (ed.a > 0)
                left = std::max(left, -rest / ed.a);
            else if (ed.a < 0)
                right = std::min(right, -rest / ed.a);
            else if (rest < 0)
                empty = true;
        }
        if (empty || left > right + 1) continue;
        int xs = std::max(minX, static_cast<int>(std::floor(left - 0.5f)) - 1);
        int xe = std::min(maxX, static_cast<int>(std::ceil(right - 0.5f)) + 1);
        auto drawn = [&](int px) {
            float fx = px + 0.5f;
            bool nearEnd = fx < left + 1.5f || fx > right - 1.5f;
            return !nearEnd || inside(fx, fy);
        };
        while (xs <= xe && !drawn(xs)) ++xs;
        while (xe >= xs && !drawn(xe)) --xe;
        if (xs > xe) continue;
        uint8_t* d = frame.pixels + (size_t(py) * frame.width + xs) * 4;
        const int count = xe - xs + 1;
        const float fx = xs + 0.5f;
        Span s{d, count, 0, 0, 0, 0, colorAt(fx, fy), dcolor};
        if (kind != Kind::Plain) {
            double u = pu.At(fx, fy), w = pv.At(fx, fy);
            bool ok =
                FixAxis(u * tw - texelOffset, double(pu.dx) * tw, count, info.w, rx, s.x, s.dx) &&
                FixAxis((1.0 - w) * th - texelOffset, -double(pv.dx) * th, count, info.h, ry, s.y,
                        s.dy);
            if (!ok) {
                slowSpan(d, xs, xe, fy);
                continue;
            }
        }
        const bool level = std::llabs(s.dy) * count < (int64_t(1) << 20);
        (level ? upright : fill)(s, info);
    }
}

}  // namespace engine
