#pragma once
// WebP reading straight into RGBA bytes (top row first, straight alpha). The browser build
// packs its pictures as lossy WebP with alpha, a fifteenth of the PNGs' size; the desktop
// reads them too, so a picture in either form loads the same way.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WebpPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, straight alpha, top row first
};

/// Decodes WebP bytes (lossy or lossless, with or without alpha; not animated), enlarged
/// `scale` times (1 to 4; smoothly, while decoding). False with a one-line `error` when
/// they are not a readable still WebP. Safe on any thread.
bool DecodeWebp(std::span<const uint8_t> bytes, WebpPixels& out, std::string& error, int scale = 1);

/// Reads and decodes a WebP file; the error also says when the file cannot be read.
bool ReadWebpFile(const std::string& file, WebpPixels& out, std::string& error, int scale = 1);

}  // namespace engine
