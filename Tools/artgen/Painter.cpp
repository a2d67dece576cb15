/*
 * Paints shapes by evaluating their signed distance at pixel centres and turning it into coverage,
 * shading or blur. Most drawing calls go through forBox, which limits the work to a box clipped to
 * the canvas, and then blend or add each pixel. Since results go straight onto the shared canvas,
 * the order of calls decides what lies on top. The gradient makers at the end return shaders for
 * the fill and light calls.
 */
#include "Painter.h"

#include <cmath>
#include <memory>

#include "Noise.h"

namespace artgen {

float Painter::noise(V2 p, float wave, uint32_t seed, int octaves) const {
    int cx = 0, cy = 0;
    float wx = wave, wy = wave;
    if (tileX_ > 0) {
        // Rounds to a whole number of noise cells per tile and stretches the cells to fit, or the
        // pattern would break at the seam. A tile of 100 with wave 30 gets 3 cells of 33.3 units.
        cx = std::max(1, int(std::lround(tileX_ / wave)));
        wx = tileX_ / cx;
    }
    if (tileY_ > 0) {
        cy = std::max(1, int(std::lround(tileY_ / wave)));
        wy = tileY_ / cy;
    }
    return fbm({p.x / wx, p.y / wy}, seed, octaves, cx, cy);
}

void Painter::fill(const Shape& s, Rgba c) {
    forBox(s.box(), [&](int x, int y, V2 p) {
        float cov = coverage(s(p));
        if (cov > 0) c_.blend(x, y, c, cov);
    });
}

void Painter::fill(const Shape& s, const Shader& shader) {
    forBox(s.box(), [&](int x, int y, V2 p) {
        float d = s(p);
        float cov = coverage(d);
        if (cov > 0) c_.blend(x, y, shader(p, d), cov);
    });
}

void Painter::addLight(const Shape& s, const Shader& shader) {
    forBox(s.box(), [&](int x, int y, V2 p) {
        float d = s(p);
        float cov = coverage(d);
        if (cov > 0) c_.add(x, y, shader(p, d), cov);
    });
}

void Painter::stroke(const Shape& s, float width, Rgba c) {
    fill(s.shell(width), c);
}

void Painter::ink(const Shape& s, float width, Rgba c, uint32_t seed) {
    // All proportions follow the width: for width 6 the line wanders up to 1.68 units to either
    // side and its thickness varies between about 4.7 and 7.3.
    float amp = width * 0.28f;
    float wave = std::max(width * 9.0f, 6 * pixel());
    float half = width * 0.5f;
    Box box = s.box().grown(half * 1.3f + amp);
    forBox(box, [&](int x, int y, V2 p) {
        float d = s(p);
        // Skips pixels the line cannot reach before the costly noise calls. The 1.3 must stay
        // above the largest swell, 1.22, or thick stretches would be clipped.
        if (std::fabs(d) > half * 1.3f + amp + pixel()) return;
        float wob = amp * (noise(p, wave, seed) * 2 - 1);
        // The shifted seeds here and below keep thickness and ink strength from following the
        // wobble.
        float swell = 0.78f + 0.44f * noise(p, wave * 2.3f, seed + 5);
        float band = std::fabs(d + wob) - half * swell;
        float cov = coverage(band);
        // The pen carries a little less ink now and then.
        float ink = 0.86f + 0.14f * noise(p, wave * 0.7f, seed + 9, 1);
        if (cov > 0) c_.blend(x, y, withAlpha(c, c.a * ink), cov);
    });
}

void Painter::shadow(const Shape& s, V2 offset, float blur, Rgba c) {
    Box box = s.box().grown(blur);
    box = {box.lo + offset, box.hi + offset};
    forBox(box, [&](int x, int y, V2 p) {
        float d = s(p - offset);
        // Opacity is one half on the moved outline and fades over `blur` to both sides, so no
        // separate blur pass is needed. The blur must be above zero, since smoothstep divides by
        // its span.
        float a = 1 - smoothstep(-blur, blur, d);
        if (a > 0) c_.blend(x, y, c, a);
    });
}

void Painter::glow(const Shape& s, float radius, Rgba c, bool additive) {
    forBox(s.box().grown(radius), [&](int x, int y, V2 p) {
        // Clamping to zero gives the whole inside full strength. Outside, the extra factor t makes
        // the halo fall quickly: halfway out it is down to 0.25.
        float d = std::max(s(p), 0.0f);
        float t = 1 - clamp01(d / radius);
        float a = t * t * (3 - 2 * t) * t;
        if (a <= 0) return;
        if (additive)
            c_.add(x, y, c, a);
        else
            c_.blend(x, y, c, a);
    });
}

void Painter::body(const Shape& s, Rgba base, const Look& look) {
    const Box& b = s.box();
    float size = std::max(std::min(b.width(), b.height()), 1e-3f);
    float rim = look.rim > 0 ? look.rim : size * 0.12f;
    // Points from the shape towards the light at the upper left, as long as the rim is deep.
    V2 toLight = normalized(V2{-0.55f, -0.85f}) * rim;
    float edgeW = std::max(2.2f * pixel(), size * 0.035f);
    Rgba top = lighten(base, look.gradient);
    Rgba bottom = shade(base, look.gradient);
    Rgba hi = lighten(base, 0.55f);
    Rgba lo = shade(base, 0.55f);
    Rgba pool = shade(base, 0.6f);
    float mottleScale = size * 0.45f;
    forBox(b, [&](int x, int y, V2 p) {
        float d = s(p);
        float cov = coverage(d);
        if (cov <= 0) return;
        float t = clamp01((p.y - b.lo.y) / std::max(b.height(), 1e-3f));
        Rgba c = mix(top, bottom, t);
        // Samples the distance one rim towards the light: if that point lies outside the shape, p
        // is near the lit edge. The next line does the same on the far side for the shadow.
        float h = smoothstep(-rim * 0.35f, rim * 0.45f, s(p + toLight));
        float sh = smoothstep(-rim * 0.35f, rim * 0.45f, s(p - toLight));
        c = mix(c, lo, sh * look.shadow);
        // Where a thin shape has both rims at one point, the shadow wins.
        c = mix(c, hi, h * look.highlight * (1 - sh));
        float e = 1 - smoothstep(0, edgeW, -d);
        c = mix(c, pool, e * look.edge);
        if (look.mottle > 0) {
            float m = noise(p, mottleScale, look.seed, 3) * 2 - 1;
            c = scaled(c, 1 + m * look.mottle);
        }
        // Colour mixing must not change the opacity the caller asked for.
        c.a = base.a;
        c_.blend(x, y, c, cov);
    });
}

void Painter::blob(const Shape& s, Rgba base, float inkWidth, const Look& look, Rgba inkColor) {
    float size = std::min(s.box().width(), s.box().height());
    // The shadow grows with both size and line: a 100 unit shape with a 3 unit line gets offset
    // (3.2, 6.4) and blur 4.5. It is drawn even when inkWidth is 0.
    shadow(s, {size * 0.02f + inkWidth * 0.4f, size * 0.04f + inkWidth * 0.8f},
           std::max(inkWidth * 1.5f, size * 0.04f), withAlpha(shade(base, 0.85f), 0.22f));
    body(s, base, look);
    if (inkWidth > 0) ink(s, inkWidth, inkColor, look.seed + 101);
}

void Painter::keepInside(const Shape& s) {
    // Walks the whole canvas instead of using forBox, because the pixels to clear are those beyond
    // the shape's box.
    for (int y = 0; y < c_.height(); ++y)
        for (int x = 0; x < c_.width(); ++x) {
            V2 p{(x + 0.5f - o_.x) / s_, (y + 0.5f - o_.y) / s_};
            float k = coverage(s(p));
            if (k >= 1) continue;
            Px& d = c_.at(x, y);
            d = {d.r * k, d.g * k, d.b * k, d.a * k};
        }
}

void Painter::erase(const Shape& s) {
    forBox(s.box(), [&](int x, int y, V2 p) {
        float k = 1 - coverage(s(p));
        Px& d = c_.at(x, y);
        d = {d.r * k, d.g * k, d.b * k, d.a * k};
    });
}

Shader linear(V2 pa, Rgba a, V2 pb, Rgba b) {
    V2 ab = pb - pa;
    // The lower bound avoids dividing by zero when both points coincide; the projection is then 0
    // everywhere.
    float inv = 1.0f / std::max(dot(ab, ab), 1e-9f);
    return [=](V2 p, float) { return mix(a, b, clamp01(dot(p - pa, ab) * inv)); };
}

Shader radial(V2 c, float r, Rgba a, Rgba b) {
    return [=](V2 p, float) { return mix(a, b, clamp01(length(p - c) / r)); };
}

Shader vstops(std::vector<std::pair<float, Rgba>> stops) {
    // Copies of the returned shader share one read-only list instead of each copying the stops.
    // The list must hold at least one stop.
    auto st = std::make_shared<const std::vector<std::pair<float, Rgba>>>(std::move(stops));
    return [st](V2 p, float) {
        const auto& s = *st;
        if (p.y <= s.front().first) return s.front().second;
        for (size_t i = 1; i < s.size(); ++i) {
            // The first stop at or below p ends the search, so the divisor is above zero for
            // sorted stops. Two stops at the same y give a hard colour step.
            if (p.y <= s[i].first) {
                float t = (p.y - s[i - 1].first) / (s[i].first - s[i - 1].first);
                return mix(s[i - 1].second, s[i].second, smoothstep(0, 1, t));
            }
        }
        return s.back().second;
    };
}

}  // namespace artgen
