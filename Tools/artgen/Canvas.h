#pragma once
// A floating-point RGBA image with premultiplied alpha, the target of all drawing.

#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"

namespace artgen {

/// Premultiplied pixel.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

    int width() const { return w_; }
    int height() const { return h_; }
    Px& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Px& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    /// Paints colour `c` over pixel (x, y) with the given coverage.
    void blend(int x, int y, Rgba c, float coverage) {
        float a = c.a * coverage;
        if (a <= 0) return;
        Px& d = at(x, y);
        float k = 1 - a;
        d.r = c.r * a + d.r * k;
        d.g = c.g * a + d.g * k;
        d.b = c.b * a + d.b * k;
        d.a = a + d.a * k;
    }
    /// Adds light (premultiplied by its alpha) without covering what is below.
    void add(int x, int y, Rgba c, float coverage) {
        float a = c.a * coverage;
        Px& d = at(x, y);
        d.r += c.r * a;
        d.g += c.g * a;
        d.b += c.b * a;
    }
    /// Straight-alpha colour of a pixel.
    Rgba get(int x, int y) const;

    void clear(Rgba c);
    /// Paints `src` over this canvas with its top-left corner at pixel (x, y).
    void draw(const Canvas& src, int x, int y, float alpha = 1);
    /// Box-filtered copy fitted into w x h.
    Canvas resized(int w, int h) const;
    /// Multiplies colours by a soft paper-fibre noise and a fine grain. The noise repeats
    /// with the image size, so tileable sprites stay tileable.
    void paperGrain(float fibres, float grain, uint32_t seed);
    /// Repaints every pixel in colour `c`, keeping its coverage (silhouettes).
    void tint(Rgba c);
    /// Multiplies every pixel's alpha (and colour) by `k`.
    void fade(float k);

    /// Writes an 8-bit RGBA PNG through SDL2_image; false with a message on failure.
    bool savePng(const std::string& path, std::string& error) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Px> px_;
};

}  // namespace artgen
