#include "Engine/Render/WebpFile.h"

#include <webp/decode.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
// A bigger picture than any texture the game could upload is damage, not art.
constexpr int kMaxSide = 16384;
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
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<uint8_t> rgba(stride * height);
    config.options.use_scaling = scale > 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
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
    out.rgba = std::move(rgba);
    return true;
}

bool ReadWebpFile(const std::string& file, WebpPixels& out, std::string& error, int scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return DecodeWebp(bytes, out, error, scale);
}

}  // namespace engine
