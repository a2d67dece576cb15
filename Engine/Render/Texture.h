#pragma once
// Texture: an RGBA picture kept on the CPU (straight, not premultiplied, alpha). The render
// backends upload it on first use and again whenever its version changes; loading never
// touches a backend, so textures may be loaded on the scene loader thread.
//
// Pixel coordinates: (0, 0) is the BOTTOM-left pixel and y grows upwards, like the world and
// the screen. The raw bytes (data()) are stored top row first, as in image files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 FromColor(const Color& c);
    /// One channel of FromColor: [0, 1] to a byte, halves rounded up.
    static uint8_t Channel(float v);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

enum class FilterMode { Point, Bilinear };
/// How coordinates outside [0, 1] sample: clamped to the edge, repeating both ways, or
/// repeating across only (a strip that scrolls sideways, whose top and bottom rows must not
/// bleed into each other).
enum class WrapMode { Clamp, Repeat, RepeatX };
constexpr bool RepeatsAcross(WrapMode w) {
    return w != WrapMode::Clamp;
}
constexpr bool RepeatsUp(WrapMode w) {
    return w == WrapMode::Repeat;
}

class Texture : public Asset {
public:
    /// A width x height texture filled with `fill`. Sizes below 1 are taken as 1.
    Texture(int width, int height, Color32 fill = {});
    /// A width x height texture holding `rgba` (width*height*4 bytes, top row first); wrong
    /// sizes give a transparent texture of that size.
    Texture(int width, int height, std::vector<uint8_t> rgba);

    /// Reads a picture file: PNG directly, other kinds (JPEG...) through SDL_image. Null and
    /// one log line naming the file when it cannot be read. Safe on any thread.
    static std::shared_ptr<Texture> LoadFile(const std::string& file);
    /// A shared 1x1 opaque white texture (what "no texture" draws with).
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height * 4 bytes, RGBA, top row first.
    const uint8_t* data() const { return pixels_.data(); }
    /// Writable bytes. Warning: call MarkChanged() after editing, or backends keep the old
    /// upload.
    uint8_t* MutableData() { return pixels_.data(); }

    /// Pixel at (x, y) from the bottom-left; coordinates outside are clamped.
    Color32 GetPixel(int x, int y) const;
    /// Sets one pixel (bottom-left origin); outside the texture nothing happens. Marks changed.
    void SetPixel(int x, int y, Color32 c);
    /// Replaces every pixel; `rgba` must hold width*height*4 bytes, top row first.
    void SetData(std::vector<uint8_t> rgba);
    /// Samples at normalised (u, v) (0..1, bottom-left origin) with this texture's filter and
    /// wrap modes.
    Color Sample(float u, float v) const;

    /// Tells the backends the pixels changed.
    void MarkChanged() { ++version_; }
    /// Rises by one on every change; backends compare it with what they uploaded.
    uint64_t version() const { return version_; }
    /// Unique for the life of the process; backends key their uploads by it.
    uint64_t uid() const { return uid_; }

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    /// A box-filtered copy at half size per level (level 0 is this texture), made on first
    /// use and remade when this texture changes. Backends use it to draw shrunk textures
    /// without shimmering.
    std::shared_ptr<const Texture> MipLevel(int level) const;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t uid_;
    mutable std::vector<std::shared_ptr<Texture>> mips_;
    mutable uint64_t mipsVersion_ = 0;
};

}  // namespace engine
