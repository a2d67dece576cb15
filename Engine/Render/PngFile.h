#pragma once
// PNG reading and writing straight between files and RGBA bytes (top row first), without
// the copies and format conversions of a general picture loader. The generated art is
// written with the cheap-to-undo "sub" row filter, so loading a level spends its time
// inflating, not unfiltering. Screenshots are written by PngStripWriter, which is faster.
//
// Used by the engine and by the art generator (which builds this file on its own), so it
// depends on libpng and the standard library only.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, straight alpha, top row first
};

/// How a PNG is written: zlib level 0-9 and whether rows are filtered (sub filter) or not.
/// Level 6 is zlib's usual balance: 9 makes the art hardly smaller and its generation
/// several times slower; reading costs the same at any level.
struct PngWriteOptions {
    int compressionLevel = 6;
    bool subFilter = true;
};

/// Reads a PNG file of any colour type into RGBA. False with a one-line `error` when the
/// file is missing or not a readable PNG. Safe on any thread.
bool ReadPngFile(const std::string& file, PngPixels& out, std::string& error);

/// Writes `rgba` (width * height * 4 bytes, top row first) as an RGBA PNG. False with a
/// one-line `error` when the file cannot be written.
bool WritePngFile(const std::string& file, int width, int height, const uint8_t* rgba,
                  const PngWriteOptions& options, std::string& error);

}  // namespace engine
