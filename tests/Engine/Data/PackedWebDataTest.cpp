// The browser build's packed data (Tools/web/pack-data.py writes build/web-data) against the
// desktop's: every packed clip plays as long and as loud as its WAV, the music still loops
// without a click, and every packed picture comes back at its PNG's size. Skipped until
// Tools/web/build has packed the data; CI runs it after that build (ctest -R web.).
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/BuildPaths.h"
#include "Engine/Data/Resources.h"
#include "Support/TestPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Root {
    const char* packed;   // folder under build/web-data
    std::string desktop;  // the desktop's asset root it was made from
};

std::vector<Root> PackedRoots() {
    return {{"generated", ELVES_GENERATED_ASSET_DIR}, {"built", build::kBuildAssetDir}};
}

fs::path WebData() {
    return fs::path(ELVES_TEST_DIR).parent_path() / "build" / "web-data";
}

// Frames of a possibly mono clip as heard on the left channel.
struct Sound {
    float peak = 0, seam = 0;  // the largest sample; the step from the last frame to the first
    double rms = 0;
};

Sound Measure(const AudioClip& clip) {
    Sound s;
    for (int64_t f = 0; f < clip.frames(); ++f) {
        const float v = clip.Sample(f, 0);
        s.peak = std::max(s.peak, std::fabs(v));
        s.rms += double(v) * v;
    }
    s.rms = std::sqrt(s.rms / double(std::max<int64_t>(1, clip.frames())));
    if (clip.frames() > 1)
        s.seam = std::fabs(clip.Sample(clip.frames() - 1, 0) - clip.Sample(0, 0));
    return s;
}

bool PngSize(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

TEST(PackedWebData, ClipsPlayLikeTheirWavs) {
    if (!fs::is_directory(WebData())) GTEST_SKIP() << "no packed data (run Tools/web/build)";
    Log::Clear();
    int clips = 0;
    for (const Root& root : PackedRoots()) {
        const fs::path packed = WebData() / root.packed;
        if (!fs::is_directory(packed)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(packed)) {
            if (entry.path().extension() != ".ogg") continue;
            const fs::path rel = fs::relative(entry.path(), packed);
            const fs::path wav = fs::path(root.desktop) / fs::path(rel).replace_extension(".wav");
            ASSERT_TRUE(fs::exists(wav)) << rel << " has no WAV beside the desktop's data";
            const auto ogg = LoadAudioClip(entry.path().string());
            const auto pcm = LoadAudioClip(wav.string());
            ASSERT_TRUE(ogg && pcm) << rel;
            ++clips;
            EXPECT_NEAR(ogg->length(), pcm->length(), 0.002) << rel;
            const Sound want = Measure(*pcm), got = Measure(*ogg);
            // A lossy codec moves single peaks (noisy sounds most); what is heard is the
            // loudness (RMS), and the peaks must neither fade nor come near clipping.
            EXPECT_GE(got.peak, 0.7f * want.peak) << rel;
            EXPECT_LE(got.peak, std::max(want.peak, 0.95f)) << rel;
            EXPECT_NEAR(got.rms, want.rms, 0.1 * want.rms + 0.002) << rel;
            // Music loops: the packed seam may not step more than a little beyond the WAV's.
            if (rel.string().starts_with("Resources/Music/")) {
                EXPECT_LE(got.seam, want.seam + 0.03) << rel << " clicks where it loops";
            }
        }
    }
    EXPECT_GT(clips, 0);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(PackedWebData, PicturesKeepTheirSize) {
    if (!fs::is_directory(WebData())) GTEST_SKIP() << "no packed data (run Tools/web/build)";
    int pictures = 0;
    for (const Root& root : PackedRoots()) {
        const fs::path packed = WebData() / root.packed;
        if (!fs::is_directory(packed)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(packed)) {
            if (entry.path().extension() != ".webp") continue;
            const fs::path rel = fs::relative(entry.path(), packed);
            fs::path stem = fs::path(rel).replace_extension();
            const bool half = stem.extension() == ".half";
            if (half) stem.replace_extension();
            int pngWidth = 0, pngHeight = 0;
            ASSERT_TRUE(
                PngSize(fs::path(root.desktop) / (stem.string() + ".png"), pngWidth, pngHeight))
                << rel << " has no PNG beside the desktop's data";
            const auto bytes = Resources::ReadFile(entry.path().string());
            ASSERT_TRUE(bytes) << rel;
            int width = 0, height = 0;
            ASSERT_TRUE(WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(),
                                    &width, &height))
                << rel;
            const int scale = half ? 2 : 1;
            EXPECT_EQ(width * scale, pngWidth) << rel;
            EXPECT_EQ(height * scale, pngHeight) << rel;
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace engine
