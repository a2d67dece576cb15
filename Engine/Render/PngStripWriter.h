#pragma once
// Writes a picture as PNG fast, for frames that are looked at once (screenshots, --shots):
// the rows are cut into strips that are filtered and compressed on several threads, and
// the strips' compressed data are joined into the one stream a PNG holds (each strip ends
// on a byte boundary without closing the stream; the checksums are combined). Any PNG
// reader reads the result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BandWorkers;

/// Keeps its threads and buffers from picture to picture (the screenshot writer's thread
/// writes every frame of --shots through one).
class PngStripWriter {
public:
    explicit PngStripWriter(unsigned threads);
    ~PngStripWriter();
    PngStripWriter(const PngStripWriter&) = delete;
    PngStripWriter& operator=(const PngStripWriter&) = delete;

    /// Writes `rgba` (width * height * 4 bytes, top row first) as an RGBA PNG. False with a
    /// one-line `error` when the file cannot be written.
    bool Write(const std::string& file, int width, int height, const uint8_t* rgba,
               std::string& error);

    struct Strip;

private:
    std::unique_ptr<BandWorkers> workers_;
    std::vector<Strip> strips_;
};

/// The same with a writer made for one picture, on up to `threads` threads.
bool WritePngInStrips(const std::string& file, int width, int height, const uint8_t* rgba,
                      unsigned threads, std::string& error);

}  // namespace engine
