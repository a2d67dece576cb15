// Screenshots written in strips on several threads read back, through libpng, as the
// picture that was written, whatever the size and the number of strips.
#include "Engine/Render/PngStripWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "Engine/Render/PngFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// What a strict reader checks and ours skips: every chunk's CRC, and the zlib stream of the
// joined IDAT chunks inflating, checksum included, to exactly the filtered rows.
void ExpectStrictlyValid(const std::string& file, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 8u);
    std::vector<uint8_t> stream;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        uint32_t length = BigEndian(&bytes[at]);
        ASSERT_LE(at + 12 + length, bytes.size());
        uLong crc = crc32(0, &bytes[at + 4], length + 4);
        EXPECT_EQ(crc, BigEndian(&bytes[at + 8 + length])) << "chunk at " << at;
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), &bytes[at + 8], &bytes[at + 8 + length]);
        at += 12 + length;
    }
    std::vector<uint8_t> rows(size_t(height) * (size_t(width) * 4 + 1) + 1);
    uLongf size = rows.size();
    EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
    EXPECT_EQ(size, rows.size() - 1);
}

TEST(PngStripWriter, ReadsBackAsWrittenForEverySizeAndStripCount) {
    const fs::path dir = fs::temp_directory_path() / ("elves_png_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        int width, height;
        unsigned threads;
    } cases[] = {
        {1, 1, 8},      // a single pixel, one strip
        {3, 63, 8},     // fewer rows than a strip needs: one strip
        {37, 300, 3},   // three strips of uneven row counts
        {640, 130, 8},  // two strips though eight threads are offered
        {256, 512, 1},  // one thread
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.threads);
        // Noise in half of the rows, flat colour in the rest: both kinds of deflate output.
        std::vector<uint8_t> rgba(size_t(c.width) * c.height * 4);
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = (i / (size_t(c.width) * 4)) % 2 ? uint8_t(random()) : uint8_t(i % 4 * 60);
        const std::string file = (dir / "shot.png").string();
        std::string error;
        ASSERT_TRUE(WritePngInStrips(file, c.width, c.height, rgba.data(), c.threads, error))
            << error;
        ExpectStrictlyValid(file, c.width, c.height);
        PngPixels back;
        ASSERT_TRUE(ReadPngFile(file, back, error)) << error;
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_TRUE(back.rgba == rgba);
    }
    std::string error;
    uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(WritePngInStrips((dir / "no" / "folder.png").string(), 1, 1, pixel, 2, error));
    EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
