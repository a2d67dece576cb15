/*
 * Keeps sprites as float pixels whose colour is already multiplied by alpha, and goes back to
 * straight colour in get() and savePng(). That storage lets compositing, fading and box filtering
 * work as plain sums and products on all four channels. The grain pass varies colour without
 * touching alpha, so it belongs after the drawing; savePng() then rounds to 8 bits and leaves the
 * canvas unchanged.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Render/PngFile.h"
#include "Noise.h"

namespace artgen {

Rgba Canvas::get(int x, int y) const {
    const Px& p = at(x, y);
    // Dividing by alpha undoes the premultiplication; a clear pixel has no colour to recover and
    // would divide by zero.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::clear(Rgba c) {
    for (Px& p : px_) p = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::draw(const Canvas& src, int ox, int oy, float alpha) {
    for (int y = 0; y < src.h_; ++y) {
        int dy = oy + y;
        // Rows and columns that fall outside are skipped, so the offset may be negative or push
        // the source past an edge.
        if (dy < 0 || dy >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= w_) continue;
            const Px& s = src.at(x, y);
            Px& d = at(dx, dy);
            // Source-over on premultiplied colour: with s.a = 0.5 and alpha = 0.5 the source
            // covers 0.25, so 0.75 of the old pixel stays.
            float k = 1 - s.a * alpha;
            d.r = s.r * alpha + d.r * k;
            d.g = s.g * alpha + d.g * k;
            d.b = s.b * alpha + d.b * k;
            d.a = s.a * alpha + d.a * k;
        }
    }
}

Canvas Canvas::resized(int w, int h) const {
    Canvas out(w, h);
    float sx = float(w_) / w, sy = float(h_) / h;
    for (int y = 0; y < h; ++y) {
        // At least one source row is taken when enlarging: 10 rows to 40 gives a step of 0.25, so
        // row 5 reads source row 1 alone.
        int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            Px sum;
            int n = 0;
            for (int yy = y0; yy < std::min(y1, h_); ++yy)
                for (int xx = x0; xx < std::min(x1, w_); ++xx) {
                    const Px& p = at(xx, yy);
                    sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
                    ++n;
                }
            if (n > 0) out.at(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    }
    return out;
}

void Canvas::paperGrain(float fibres, float grain, uint32_t seed) {
    // Lattice counts that divide the image exactly keep the pattern seamless.
    int cx = std::max(1, int(std::lround(w_ / 24.0))),
        cy = std::max(1, int(std::lround(h_ / 24.0)));
    // A width of 150 gives 6 coarse cells and 60 fine ones; max() keeps one cell for images
    // narrower than a cell.
    int fx = std::max(1, int(std::lround(w_ / 2.5))), fy = std::max(1, int(std::lround(h_ / 2.5)));
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            Px& p = at(x, y);
            if (p.a <= 0) continue;
            V2 u{(x + 0.5f) / w_, (y + 0.5f) / h_};
            float f = fbm({u.x * cx, u.y * cy}, seed, 3, cx, cy) * 2 - 1;
            float g = valueNoise({u.x * fx, u.y * fy}, seed + 77, fx, fy) * 2 - 1;
            float k = 1 + fibres * f + grain * g;
            p.r *= k, p.g *= k, p.b *= k;
        }
    }
}

void Canvas::tint(Rgba c) {
    // Only the old alpha feeds the result, so the former colour is lost and c.a thins the
    // coverage.
    for (Px& p : px_) p = {c.r * p.a * c.a, c.g * p.a * c.a, c.b * p.a * c.a, p.a * c.a};
}

void Canvas::fade(float k) {
    for (Px& p : px_) p = {p.r * k, p.g * k, p.b * k, p.a * k};
}

bool Canvas::savePng(const std::string& path, std::string& error) const {
    std::vector<uint8_t> rgba(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4);
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w_) * 4;
        for (int x = 0; x < w_; ++x) {
            const Px& p = at(x, y);
            float a = std::clamp(p.a, 0.0f, 1.0f);
            // No dither: the paper grain already breaks up banding, and random dither
            // would triple the size of the big smooth backgrounds.
            auto q = [](float v) {
                return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
            };
            uint8_t* o = row + x * 4;
            if (a <= 0.0f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            o[0] = q(p.r / a);
            o[1] = q(p.g / a);
            o[2] = q(p.b / a);
            o[3] = static_cast<uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
            // Alpha below half a step rounds to 0; clearing the colour too gives such pixels the
            // same four zero bytes as empty ones.
            if (o[3] == 0) o[0] = o[1] = o[2] = 0;
        }
    }
    // Written once at build time and read at every level load: the cheapest filter to undo.
    return engine::WritePngFile(path, w_, h_, rgba.data(), engine::PngWriteOptions{}, error);
}

}  // namespace artgen
