#include "Engine/Render/PngStripWriter.h"

#include "Engine/Core/StdioFile.h"
#include "Engine/Render/Backend/BandWorkers.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int kMinStripRows = 64;

void PutBigEndian(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v >> 24);
    out[at + 1] = uint8_t(v >> 16);
    out[at + 2] = uint8_t(v >> 8);
    out[at + 3] = uint8_t(v);
}

// Closes a chunk whose type and data follow 4 bytes left for the length: fills the length
// in and appends the CRC of type and data.
void SealChunk(std::vector<uint8_t>& c) {
    PutBigEndian(c, 0, static_cast<uint32_t>(c.size() - 8));
    uLong crc = crc32(0, c.data() + 4, static_cast<uInt>(c.size() - 4));
    c.resize(c.size() + 4);
    PutBigEndian(c, c.size() - 4, static_cast<uint32_t>(crc));
}

void OpenChunk(std::vector<uint8_t>& c, const char type[4]) {
    c.resize(8);
    std::memcpy(c.data() + 4, type, 4);
}

}  // namespace

// One strip of rows, compressed by one thread into one IDAT chunk. The buffers and the
// compressor are kept for the next picture.
struct PngStripWriter::Strip {
    int rowBegin = 0, rowEnd = 0;
    std::vector<uint8_t> row;    // one filtered row
    std::vector<uint8_t> chunk;  // length, type, data, CRC
    uLong adler = 1;
    size_t rawSize = 0;
    bool ok = false;
    bool ready = false;
    z_stream z{};

    Strip() = default;
    Strip(Strip&& o) noexcept
        : rowBegin(o.rowBegin),
          rowEnd(o.rowEnd),
          row(std::move(o.row)),
          chunk(std::move(o.chunk)) {}  // moved only before first use (no stream yet)
    ~Strip() {
        if (ready) deflateEnd(&z);
    }

    // Filters the rows ("sub": each byte minus the one a pixel to its left, which suits
    // run-length coding) and compresses them. The first strip opens the zlib stream; the
    // last one finishes the deflate data (the checksum follows in a chunk of its own).
    void Compress(int width, const uint8_t* rgba, bool first, bool last) {
        ok = false;
        if (!ready) {
            if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
            ready = true;
        } else if (deflateReset(&z) != Z_OK) {
            return;
        }
        const size_t stride = size_t(width) * 4;
        row.resize(stride + 1);
        OpenChunk(chunk, "IDAT");
        if (first) chunk.insert(chunk.end(), {0x78, 0x01});  // zlib header: deflate, 32 KiB
        size_t used = chunk.size();
        adler = 1;
        rawSize = 0;
        for (int y = rowBegin; y < rowEnd; ++y) {
            const uint8_t* in = rgba + size_t(y) * stride;
            row[0] = 1;
            std::memcpy(row.data() + 1, in, std::min<size_t>(4, stride));
            for (size_t i = 4; i < stride; ++i) row[1 + i] = uint8_t(in[i] - in[i - 4]);
            adler = adler32(adler, row.data(), static_cast<uInt>(row.size()));
            rawSize += row.size();
            const bool end = y + 1 == rowEnd;
            const int flush = !end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
            z.next_in = row.data();
            z.avail_in = static_cast<uInt>(row.size());
            for (;;) {
                if (chunk.size() - used < 4096) chunk.resize(std::max<size_t>(used * 2, 65536));
                z.next_out = chunk.data() + used;
                z.avail_out = static_cast<uInt>(chunk.size() - used);
                int rc = deflate(&z, flush);
                used = size_t(z.next_out - chunk.data());
                if (rc == Z_STREAM_ERROR) return;
                if (flush == Z_FINISH ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out > 0))
                    break;
            }
        }
        chunk.resize(used);
        SealChunk(chunk);
        ok = true;
    }
};

PngStripWriter::PngStripWriter(unsigned threads)
    : workers_(std::make_unique<BandWorkers>(threads)) {}

PngStripWriter::~PngStripWriter() = default;

bool PngStripWriter::Write(const std::string& file, int width, int height, const uint8_t* rgba,
                           std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "nothing to write";
        return false;
    }
    const int count =
        std::max(1, std::min<int>(static_cast<int>(workers_->threads()), height / kMinStripRows));
    if (strips_.size() < size_t(count)) strips_.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        strips_[size_t(i)].rowBegin = static_cast<int>(int64_t(height) * i / count);
        strips_[size_t(i)].rowEnd = static_cast<int>(int64_t(height) * (i + 1) / count);
    }
    auto compress = [&](size_t i) {
        strips_[i].Compress(width, rgba, i == 0, i + 1 == size_t(count));
    };
    workers_->Run(size_t(count), compress);
    uLong adler = strips_[0].adler;
    for (int i = 0; i < count; ++i) {
        const Strip& s = strips_[size_t(i)];
        if (!s.ok) {
            error = "cannot compress the picture";
            return false;
        }
        if (i > 0) adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.rawSize));
    }

    std::vector<uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header, tail, end;
    OpenChunk(header, "IHDR");
    header.resize(8 + 13);
    PutBigEndian(header, 8, static_cast<uint32_t>(width));
    PutBigEndian(header, 12, static_cast<uint32_t>(height));
    header[16] = 8;  // bits per channel
    header[17] = 6;  // RGBA
    SealChunk(header);
    OpenChunk(tail, "IDAT");  // the zlib checksum
    tail.resize(12);
    PutBigEndian(tail, 8, static_cast<uint32_t>(adler));
    SealChunk(tail);
    OpenChunk(end, "IEND");
    SealChunk(end);

    StdioFile f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = "cannot open " + file + " for writing (" + std::strerror(errno) + ")";
        return false;
    }
    auto put = [&](const std::vector<uint8_t>& bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    };
    bool ok = put(head) && put(header);
    for (int i = 0; i < count; ++i) ok = ok && put(strips_[size_t(i)].chunk);
    ok = ok && put(tail) && put(end) && std::fflush(f.get()) == 0;
    if (!ok || std::fclose(f.release()) != 0) {
        error = "cannot write " + file + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool WritePngInStrips(const std::string& file, int width, int height, const uint8_t* rgba,
                      unsigned threads, std::string& error) {
    PngStripWriter writer(threads);
    return writer.Write(file, width, height, rgba, error);
}

}  // namespace engine
