/*
 * Writes small WAV files or byte buffers, loads them, and checks the clip that comes back: its
 * length, frame count, samples and the lines left in the log. The file tests share a fixture that
 * clears the global log and gives each test its own folder, so log counts start from zero. Files
 * follow the path a game takes: load first, then Prepare, which brings in the samples, then Read
 * or Sample. The remaining tests build clips straight from float arrays.
 */
#include "Engine/Audio/AudioClip.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "Engine/Core/Log.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using audiotest::WavBytes;

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps tests apart. The name
        // is hashed because a parameterised test's name contains a slash, which would otherwise
        // become a subfolder.
        dir_ = fs::temp_directory_path() /
               ("audio_clip_test_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::hash<std::string>{}(std::string(test->name()))));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& file) const { return (dir_ / file).string(); }

    fs::path dir_;
};

// The label becomes part of the test name, so it has to be unique and hold only letters, digits
// and underscores.
struct WavCase {
    const char* label;
    int rate;
    int channels;
    bool asFloat;
};

// GoogleTest finds this by argument lookup; without it a failing case would print as raw bytes of
// the struct.
void PrintTo(const WavCase& c, std::ostream* os) {
    *os << c.label;
}

class WavFormats : public AudioClipTest, public ::testing::WithParamInterface<WavCase> {};

// Every source format ends up as stereo at the mix rate with its duration and level kept.
TEST_P(WavFormats, ConvertsToTheMixFormat) {
    const WavCase c = GetParam();
    const double seconds = 0.5;
    const int frames = static_cast<int>(c.rate * seconds);
    // A constant signal keeps its level under any resampling, so the checks below need no
    // knowledge of the filter.
    std::vector<float> samples(static_cast<std::size_t>(frames) * c.channels, 0.5f);
    const std::string path = Path("clip.wav");
    audiotest::WriteFile(path, WavBytes(c.rate, c.channels, samples, c.asFloat));

    auto clip = LoadAudioClip(path);
    ASSERT_NE(clip, nullptr) << c.label;
    EXPECT_EQ(clip->name(), "clip");
    EXPECT_NEAR(clip->length(), seconds, 0.002) << c.label;
    // At a mix rate of 48000, half a second is 24000 frames whatever the source rate; the 100
    // spare frames allow for rounding and the resampler's ends.
    EXPECT_NEAR(static_cast<double>(clip->frames()), seconds * kAudioSampleRate, 100) << c.label;
    // Away from the resampler's edges the level is the source's on both channels.
    const int64_t mid = clip->frames() / 2;
    EXPECT_NEAR(clip->Sample(mid, 0), 0.5f, 0.01f) << c.label;
    EXPECT_NEAR(clip->Sample(mid, 1), 0.5f, 0.01f) << c.label;
    EXPECT_EQ(Log::Lines().size(), 0u);
}

// The prefix is empty, so a case is named WavFormats.ConvertsToTheMixFormat/Pcm16Mono44k and so
// on.
INSTANTIATE_TEST_SUITE_P(, WavFormats,
                         ::testing::Values(WavCase{"Pcm16Mono44k", 44100, 1, false},
                                           WavCase{"Pcm16Stereo22k", 22050, 2, false},
                                           WavCase{"FloatStereo48k", 48000, 2, true},
                                           WavCase{"FloatMono96k", 96000, 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioClipTest, MissingFileIsNullWithOneLogLine) {
    EXPECT_EQ(LoadAudioClip(Path("nope.wav")), nullptr);
    // Has to be an ASSERT: the lines below index the first entry, which does not exist if nothing
    // was logged.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].text.find("nope.wav"), std::string::npos);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
}

TEST_F(AudioClipTest, NotAWavIsNullWithOneLogLine) {
    const std::string path = Path("text.wav");
    audiotest::WriteFile(path, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v'});
    EXPECT_EQ(LoadAudioClip(path), nullptr);
    EXPECT_EQ(Log::Count("text.wav"), 1);
    // Together with the count above, this shows that the one line naming the file is the only
    // line.
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(AudioClipTest, TruncatedWavDoesNotCrash) {
    // With a 44-byte header the format chunk's 16 bytes start at byte 20, so a cut at 30 leaves 10
    // of them.
    auto bytes = WavBytes(48000, 2, std::vector<float>(2000, 0.25f), false);
    bytes.resize(30);  // cut inside the format chunk
    EXPECT_EQ(LoadAudioClipFromMemory(bytes.data(), bytes.size(), "cut"), nullptr);
    EXPECT_EQ(Log::Count("cut"), 1);
    // A null pointer with size zero is an ordinary failure, reported under the name passed in.
    EXPECT_EQ(LoadAudioClipFromMemory(nullptr, 0, "empty"), nullptr);
    EXPECT_EQ(Log::Count("empty"), 1);
}

TEST(AudioClip, MonoSamplesFeedBothChannels) {
    const float mono[] = {0.1f, -0.2f, 0.3f};
    auto clip = AudioClip::FromMono("m", mono);
    ASSERT_EQ(clip->frames(), 3);
    EXPECT_EQ(clip->channels(), 1);  // kept mono: half the memory
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -0.2f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.2f);
    // The length is frames over the mix rate, so FromMono takes its samples as already being at
    // that rate.
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / kAudioSampleRate);
}

// A 16-bit file keeps its own samples (two bytes a source frame, not floats at the mix
// rate), reads them only when it first plays, and still sounds at the mix rate: the mixer's
// reads give the tone at the right pitch, the same frame by frame as Sample().
TEST_F(AudioClipTest, SixteenBitFilesStayCompactReadOnFirstPlayAndPlayAtTheMixRate) {
    struct Case {
        int rate, channels;
    };
    // Two mono and two stereo cases; the first three must be resampled and the last is at the mix
    // rate already.
    for (const Case c : {Case{32000, 1}, Case{44100, 1}, Case{22050, 2}, Case{48000, 2}}) {
        const std::string label = std::to_string(c.rate) + "/" + std::to_string(c.channels);
        // Whole division: 22050 / 4 gives 5512 frames, a little short of 0.25 s but well within
        // the 0.001 s allowed below.
        const int sourceFrames = c.rate / 4;  // 0.25 s
        std::vector<float> tone(static_cast<std::size_t>(sourceFrames) * c.channels);
        // Samples are interleaved, and i / c.channels is a whole division that gives the frame. In
        // stereo, samples 4 and 5 both belong to frame 2 and get the same value.
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 440.0 *
                                                         double(i / c.channels) / c.rate));
        const std::string path = Path("tone.wav");
        audiotest::WriteFile(path, WavBytes(c.rate, c.channels, tone, false));

        auto clip = LoadAudioClip(path);
        ASSERT_NE(clip, nullptr) << label;
        EXPECT_EQ(clip->bytes(), 0u) << label << ": nothing read before it plays";
        EXPECT_NEAR(clip->length(), 0.25, 0.001) << label;
        ASSERT_TRUE(clip->Prepare()) << label;
        // The size is that of the source: 44100 mono holds 11025 samples in 22050 bytes, where
        // stereo floats at 48000 would take 96000.
        EXPECT_EQ(clip->bytes(), tone.size() * sizeof(int16_t)) << label;

        std::vector<float> mixed(static_cast<std::size_t>(clip->frames()) * 2);
        // Reads in blocks of 100 frames, as a mixer would, with a shorter last block if needed. A
        // resampler that lost its place between blocks would show up as an error in the tone.
        for (int64_t at = 0; at < clip->frames(); at += 100)
            clip->Read(at, static_cast<int>(std::min<int64_t>(100, clip->frames() - at)),
                       mixed.data() + at * 2);
        float worst = 0, worstRead = 0;
        // Two frames at each end are left out, so the resampler's edges are not held to the
        // tolerance.
        for (int64_t i = 2; i + 2 < clip->frames(); ++i) {
            // The tone is computed at 48000 and not at the source rate, so a clip played at the
            // wrong pitch drifts away from it at once.
            const float expected =
                0.5f *
                static_cast<float>(std::sin(2 * 3.14159265358979 * 440.0 * double(i) / 48000.0));
            for (int ch = 0; ch < 2; ++ch) {
                worst = std::max(worst, std::fabs(mixed[2 * i + ch] - expected));
                worstRead = std::max(worstRead, std::fabs(mixed[2 * i + ch] - clip->Sample(i, ch)));
            }
        }
        EXPECT_LT(worst, 0.002f) << label;
        // Exact equality is meant: Read and Sample must produce the same value bit for bit.
        EXPECT_EQ(worstRead, 0.f) << label;
        EXPECT_EQ(Log::Lines().size(), 0u) << label;
    }
}

// A file that lost its samples between loading and playing is one line, and silence.
TEST_F(AudioClipTest, SamplesGoneBeforeTheFirstPlayAreOneLineAndSilence) {
    const std::string path = Path("gone.wav");
    audiotest::WriteFile(path, WavBytes(44100, 1, std::vector<float>(4410, 0.25f), false));
    auto clip = LoadAudioClip(path);
    ASSERT_NE(clip, nullptr);
    fs::resize_file(path, 44);  // the header alone
    EXPECT_FALSE(clip->Prepare());
    // Asking again fails again but adds no line; the count below covers both calls.
    EXPECT_FALSE(clip->Prepare());
    EXPECT_EQ(Log::Count("gone.wav"), 1);
    // Frame 100 lies well inside the 0.1 s the file held, so this zero stands for lost samples and
    // not for a read past the end.
    EXPECT_EQ(clip->Sample(100, 0), 0.f);
}

TEST(AudioClip, HalfAFrameIsDropped) {
    // Three interleaved stereo floats make one whole frame and a left sample without its right
    // one.
    AudioClip clip("odd", {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(clip.frames(), 1);
}

}  // namespace
}  // namespace engine
