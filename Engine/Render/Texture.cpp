/*
 * Keeps an RGBA picture in CPU memory and reads it back as exact pixels, filtered samples or
 * shrunk copies. Pictures come from files, through a WebP, PNG or SDL_image path picked by the
 * file's ending, or from bytes handed over by the caller. Rows are stored top first, so
 * coordinates that count upwards are flipped before they index the bytes. SetPixel and SetData
 * raise the version, which is how MipLevel finds that its cached levels are stale.
 */
#include "Engine/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Render/PngFile.h"
#include "Engine/Render/WebpFile.h"

namespace engine {
namespace {
// Atomic, so textures built on different threads at once still get different uids.
std::atomic<uint64_t> g_nextUid{1};

// Rounds halves up, as lround does for these values, without its library call (which the
// browser build makes for every channel of every pixel an effect writes): in double the
// sum is exact.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(static_cast<double>(Mathf::Clamp01(v) * 255.f) + 0.5);
}
}  // namespace

uint8_t Color32::Channel(float v) {
    return ToByte(v);
}

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), uid_(g_nextUid++) {
    // The cast comes first so the whole product is computed in size_t rather than int.
    pixels_.resize(size_t(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(1, width)), height_(std::max(1, height)), uid_(g_nextUid++) {
    // Tests the sizes as passed, not as raised to 1: a width of 0 with four bytes would otherwise
    // pass as a valid 1x1 picture.
    if (width > 0 && height > 0 && rgba.size() == size_t(width_) * height_ * 4)
        pixels_ = std::move(rgba);
    else
        pixels_.assign(size_t(width_) * height_ * 4, 0);
}

namespace {
// Only the file's ending is lowered, so `wanted` must be given in lower case.
bool HasExtension(const std::string& file, std::string_view wanted) {
    if (file.size() < wanted.size()) return false;
    std::string ext = file.substr(file.size() - wanted.size());
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == wanted;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file) {
    if (HasExtension(file, ".webp")) {
        // The browser build's packed pictures (Tools/web/pack-data.py); a ".half.webp" is
        // stored at half its size and becomes its full size again here, so sprite rects,
        // borders and pixels per unit mean what they mean for the PNG.
        WebpPixels webp;
        std::string error;
        if (!ReadWebpFile(file, webp, error, HasExtension(file, ".half.webp") ? 2 : 1)) {
            Log::Error("Cannot read picture " + file + ": " + error);
            return nullptr;
        }
        return std::make_shared<Texture>(webp.width, webp.height, std::move(webp.rgba));
    }
    if (HasExtension(file, ".png")) {
        // Decoded straight into the texture's bytes: no surface, no conversion, no fill.
        PngPixels png;
        std::string error;
        if (!ReadPngFile(file, png, error)) {
            Log::Error("Cannot read picture " + file + ": " + error);
            return nullptr;
        }
        return std::make_shared<Texture>(png.width, png.height, std::move(png.rgba));
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("Cannot read picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 names the byte order in memory, R first, whatever the machine's endianness, so the
    // rows can be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the result is checked, so the failure path has nothing left to free.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot convert picture " + file + ": " + SDL_GetError());
        return nullptr;
    }
    // Rows are copied one at a time because a surface's pitch may be longer than its width * 4
    // bytes, while the texture's rows have no padding.
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->pixels_.data() + size_t(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, Color32{255, 255, 255, 255});
    return white;
}

Color32 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Turns the upward y into a stored row: with height 4, y = 0 reads row 3, the last one in
    // memory.
    const uint8_t* p = pixels_.data() + (size_t(height_ - 1 - y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    // Unlike GetPixel, which clamps, a write outside is dropped, so shapes drawn over the border
    // do not smear along the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (size_t(height_ - 1 - y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    MarkChanged();
}

void Texture::SetData(std::vector<uint8_t> rgba) {
    // A texture never changes its size here, so a buffer of another length is refused and the old
    // pixels and version stay.
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture::SetData: expected " + std::to_string(pixels_.size()) + " bytes, got " +
                   std::to_string(rgba.size()));
        return;
    }
    pixels_ = std::move(rgba);
    MarkChanged();
}

Color Texture::Sample(float u, float v) const {
    auto index = [](int i, int n, bool repeat) {
        if (repeat) {
            // The remainder keeps the sign of i, so -1 % 4 is -1 and needs n added to become 3,
            // the last texel.
            i %= n;
            return i < 0 ? i + n : i;
        }
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    };
    const bool repeatX = RepeatsAcross(wrap), repeatY = RepeatsUp(wrap);
    // Row space: v = 1 is the top row of the stored bytes.
    float fx = u * width_, fy = (1.f - v) * height_;
    constexpr float k = 1 / 255.f;
    if (filter == FilterMode::Point) {
        // At u = 1 fx equals the width, one past the last texel; index brings it back to the last
        // one, or to the first when repeating.
        int x = index(static_cast<int>(std::floor(fx)), width_, repeatX);
        int y = index(static_cast<int>(std::floor(fy)), height_, repeatY);
        const uint8_t* p = pixels_.data() + (size_t(y) * width_ + x) * 4;
        return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
    }
    // Texel centres lie at half positions, so this shift puts them on whole numbers. With width 4
    // and u = 0.5, fx goes from 2 to 1.5: texels 1 and 2 count half each.
    fx -= 0.5f;
    fy -= 0.5f;
    // Floor, not a cast, because fx may be negative: -0.25 must give texel -1 with weight 0.75 for
    // its neighbour, where a cast would give texel 0.
    float flx = std::floor(fx), fly = std::floor(fy);
    int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
    float tx = fx - flx, ty = fy - fly;
    const uint8_t* r0 = pixels_.data() + size_t(index(iy, height_, repeatY)) * width_ * 4;
    const uint8_t* r1 = pixels_.data() + size_t(index(iy + 1, height_, repeatY)) * width_ * 4;
    int x0 = index(ix, width_, repeatX) * 4, x1 = index(ix + 1, width_, repeatX) * 4;
    const uint8_t *p00 = r0 + x0, *p10 = r0 + x1, *p01 = r1 + x0, *p11 = r1 + x1;
    float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    // Colour weighted by alpha, so transparent texels do not darken the edges.
    float a00 = p00[3] * w00, a10 = p10[3] * w10, a01 = p01[3] * w01, a11 = p11[3] * w11;
    float a = a00 + a10 + a01 + a11;
    // With no alpha there is no colour to average, and the division below would be by zero.
    if (a <= 0) return {0, 0, 0, 0};
    // Dividing by a undoes the alpha weighting and k brings bytes to [0, 1]. Halfway between
    // opaque red and a clear texel, a is 127.5 and the result is full red at alpha 0.5.
    float inv = k / a;
    return {(p00[0] * a00 + p10[0] * a10 + p01[0] * a01 + p11[0] * a11) * inv,
            (p00[1] * a00 + p10[1] * a10 + p01[1] * a01 + p11[1] * a11) * inv,
            (p00[2] * a00 + p10[2] * a10 + p01[2] * a01 + p11[2] * a11) * inv, a * k};
}

std::shared_ptr<const Texture> Texture::MipLevel(int level) const {
    if (level <= 0) return nullptr;  // level 0 is this texture itself
    // version_ starts at 1 and mipsVersion_ at 0. Clearing drops only the cache's own references;
    // a level a caller still holds lives on.
    if (mipsVersion_ != version_) {
        mips_.clear();
        mipsVersion_ = version_;
    }
    // mips_[0] is level 1. Each missing level is made from the one before it, so asking for level
    // 3 also makes and keeps levels 1 and 2.
    while (static_cast<int>(mips_.size()) < level) {
        const Texture& src = mips_.empty() ? *this : *mips_.back();
        if (src.width_ == 1 && src.height_ == 1) break;
        int w = std::max(1, src.width_ / 2), h = std::max(1, src.height_ / 2);
        auto mip = std::make_shared<Texture>(w, h);
        mip->filter = filter;
        mip->wrap = wrap;
        // Alpha-weighted box filter: transparent texels do not darken the edges.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters only when a source side is already 1: a 4x1 picture
                        // then reads its single row twice, and n counts both reads.
                        int sx = std::min(src.width_ - 1, x * 2 + dx);
                        int sy = std::min(src.height_ - 1, y * 2 + dy);
                        const uint8_t* p = src.pixels_.data() + (size_t(sy) * src.width_ + sx) * 4;
                        float pa = p[3] / 255.f;
                        r += p[0] * pa;
                        g += p[1] * pa;
                        b += p[2] * pa;
                        a += pa;
                        ++n;
                    }
                uint8_t* q = mip->pixels_.data() + (size_t(y) * w + x) * 4;
                // A fully clear block keeps the zero colour the new texture was filled with. One
                // opaque texel of red 200 among three clear ones gives red 200, alpha 64.
                if (a > 0) {
                    q[0] = static_cast<uint8_t>(std::lround(r / a));
                    q[1] = static_cast<uint8_t>(std::lround(g / a));
                    q[2] = static_cast<uint8_t>(std::lround(b / a));
                }
                q[3] = static_cast<uint8_t>(std::lround(a / n * 255.f));
            }
        mips_.push_back(std::move(mip));
    }
    // Still empty only when this texture is itself 1x1 and has nothing smaller.
    if (mips_.empty()) return nullptr;
    // Levels past the end give the smallest copy: a 4x4 texture has levels 2x2 and 1x1, so level 5
    // returns the 1x1.
    return mips_[std::min<size_t>(level, mips_.size()) - 1];
}

}  // namespace engine
