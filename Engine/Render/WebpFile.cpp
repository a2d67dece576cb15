#include "Engine/Render/WebpFile.h"

#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Data/Resources.h"

namespace engine {
namespace {
// A bigger picture than any texture the game could upload is damage, not art.
constexpr int kMaxSide = 16384;
// Where an enlarged pixel takes its colour: the two nearest source pixels along one axis
// and the second one's weight out of 256 (bilinear, pixel centres kept in place).
struct Tap {
    int first, second, weight;
};

std::vector<Tap> Taps(int size, int scale) {
    std::vector<Tap> taps(std::size_t(size) * scale);
    for (int o = 0; o < size * scale; ++o) {
        const float pos = (o + 0.5f) / scale - 0.5f;
        const int i = static_cast<int>(std::floor(pos));
        const int w = static_cast<int>(std::lround((pos - i) * 256));
        taps[o] = {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), w};
    }
    return taps;
}

// Twice the size of an opaque picture (the backdrops): the same weights as Enlarge's (a
// quarter and three quarters each way), one row across at a time.
void EnlargeOpaqueTwice(const uint8_t* src, int w, int h, uint8_t* dst) {
    const std::size_t srcStride = std::size_t(w) * 4, outStride = srcStride * 2;
    // Source rows made twice as wide, in quarters: 3 x the nearer pixel + the other one.
    std::vector<uint16_t> wide(outStride * h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src + y * srcStride;
        uint16_t* out = wide.data() + y * outStride;
        for (int x = 0; x < w; ++x) {
            const uint8_t* here = row + x * 4;
            const uint8_t* left = row + std::max(x - 1, 0) * 4;
            const uint8_t* right = row + std::min(x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c) {
                out[x * 8 + c] = static_cast<uint16_t>(3 * here[c] + left[c]);
                out[x * 8 + 4 + c] = static_cast<uint16_t>(3 * here[c] + right[c]);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        const uint16_t* here = wide.data() + y * outStride;
        const uint16_t* above = wide.data() + std::max(y - 1, 0) * outStride;
        const uint16_t* below = wide.data() + std::min(y + 1, h - 1) * outStride;
        uint8_t* top = dst + std::size_t(2 * y) * outStride;
        uint8_t* bottom = top + outStride;
        for (std::size_t i = 0; i < outStride; ++i) {
            top[i] = static_cast<uint8_t>((3 * here[i] + above[i] + 8) >> 4);
            bottom[i] = static_cast<uint8_t>((3 * here[i] + below[i] + 8) >> 4);
        }
    }
}

bool Opaque(const uint8_t* rgba, std::size_t pixels) {
    uint8_t all = 255;
    for (std::size_t i = 0; i < pixels; ++i) all &= rgba[i * 4 + 3];
    return all == 255;
}

// Enlarges a w x h RGBA picture `scale` times. See-through pixels lend no colour to their
// neighbours (the sum is weighted by alpha), so the edges of shapes do not darken.
void Enlarge(const uint8_t* src, int w, int h, int scale, uint8_t* dst) {
    if (scale == 2 && Opaque(src, std::size_t(w) * h)) return EnlargeOpaqueTwice(src, w, h, dst);
    const std::vector<Tap> across = Taps(w, scale), down = Taps(h, scale);
    const std::size_t srcStride = std::size_t(w) * 4;
    uint8_t* out = dst;
    for (const Tap& ty : down) {
        const uint8_t* row0 = src + ty.first * srcStride;
        const uint8_t* row1 = src + ty.second * srcStride;
        const uint32_t wy1 = ty.weight, wy0 = 256 - wy1;
        for (const Tap& tx : across) {
            const uint8_t* p[4] = {row0 + tx.first * 4, row0 + tx.second * 4, row1 + tx.first * 4,
                                   row1 + tx.second * 4};
            const uint32_t wx1 = tx.weight, wx0 = 256 - wx1;
            const uint32_t wt[4] = {wx0 * wy0, wx1 * wy0, wx0 * wy1, wx1 * wy1};  // sum 65536
            if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<uint8_t>((wt[0] * p[0][c] + wt[1] * p[1][c] +
                                                   wt[2] * p[2][c] + wt[3] * p[3][c] + 32768) >>
                                                  16);
                out[3] = 255;
            } else {
                uint64_t alpha = 0, sum[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const uint64_t wa = uint64_t(wt[k]) * p[k][3];
                    alpha += wa;
                    for (int c = 0; c < 3; ++c) sum[c] += wa * p[k][c];
                }
                for (int c = 0; c < 3; ++c)
                    out[c] = alpha ? static_cast<uint8_t>((sum[c] + alpha / 2) / alpha) : 0;
                out[3] = static_cast<uint8_t>((alpha + 32768) >> 16);
            }
            out += 4;
        }
    }
}

}  // namespace

bool DecodeWebp(std::span<const uint8_t> bytes, WebpPixels& out, std::string& error, int scale) {
    out = {};
    scale = std::clamp(scale, 1, 4);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        error = "the WebP decoder does not match its header";
        return false;
    }
    if (bytes.empty() ||
        WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK) {
        error = "not a readable WebP picture";
        return false;
    }
    const WebPBitstreamFeatures& features = config.input;
    if (features.has_animation) {
        error = "an animated WebP (only still pictures are read)";
        return false;
    }
    const int width = features.width * scale, height = features.height * scale;
    if (features.width < 1 || features.height < 1 || width > kMaxSide || height > kMaxSide) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range";
        return false;
    }
    // Decoded at its own size and enlarged here: the decoder's own scaling took three times
    // as long in the browser, where these pictures are decoded.
    const std::size_t stride = std::size_t(features.width) * 4;
    std::vector<uint8_t> rgba(stride * features.height);
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = rgba.data();
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = rgba.size();
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);  // frees nothing of ours: the memory is external
    if (status != VP8_STATUS_OK) {
        error = "damaged WebP picture data";
        return false;
    }
    out.width = width;
    out.height = height;
    if (scale == 1) {
        out.rgba = std::move(rgba);
    } else {
        out.rgba.resize(std::size_t(width) * 4 * height);
        Enlarge(rgba.data(), features.width, features.height, scale, out.rgba.data());
    }
    return true;
}

bool ReadWebpFile(const std::string& file, WebpPixels& out, std::string& error, int scale) {
    const std::optional<std::string> bytes = Resources::ReadFile(file);
    if (!bytes) {
        error = "cannot read the file";
        return false;
    }
    return DecodeWebp({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, out, error,
                      scale);
}

}  // namespace engine
