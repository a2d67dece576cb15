// Ogg Vorbis clips (the browser build's packed sounds): encoded here from generated WAVs
// with the packer's own encoder and settings, then decoded and compared with the WAV.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/VorbisDecode.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class VorbisClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("vorbis_clip_test_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::hash<std::string>{}(std::string(test->name()))));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& file) const { return (dir_ / file).string(); }

    // A 440 Hz tone (a chord on the second channel) with short fades, as a 16-bit WAV.
    std::string WriteTone(const std::string& file, int rate, int channels, double seconds) {
        const int frames = static_cast<int>(std::lround(rate * seconds));
        std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
        for (int i = 0; i < frames; ++i) {
            const double t = double(i) / rate;
            const double fade = std::min({1.0, t / 0.01, (seconds - t) / 0.01});
            for (int c = 0; c < channels; ++c) {
                const double hz = c == 0 ? 440.0 : 660.0;
                samples[std::size_t(i) * channels + c] =
                    static_cast<float>(0.5 * fade * std::sin(2 * std::numbers::pi * hz * t));
            }
        }
        audiotest::WriteFile(Path(file), audiotest::WavBytes(rate, channels, samples, false));
        return Path(file);
    }

    // The packer's encoder; false when it is missing or fails.
    static bool Encode(const std::string& wav, const std::string& ogg, const std::string& args) {
        const std::string cmd = "oggenc -Q " + args + " '" + wav + "' -o '" + ogg + "'";
        return std::system(cmd.c_str()) == 0 && fs::exists(ogg);
    }

    fs::path dir_;
};

struct Level {
    float peak = 0;
    double rms = 0;
};

Level LevelOf(const AudioClip& clip, int channel) {
    Level level;
    for (int64_t f = 0; f < clip.frames(); ++f) {
        const float s = clip.Sample(f, channel);
        level.peak = std::max(level.peak, std::fabs(s));
        level.rms += double(s) * s;
    }
    level.rms = std::sqrt(level.rms / double(std::max<int64_t>(1, clip.frames())));
    return level;
}

struct EncodeCase {
    const char* label;
    int rate, channels;
    const char* args;  // the packer's settings for sounds and for music
    int packedRate;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.label;
}

class VorbisEncodings : public VorbisClipTest, public ::testing::WithParamInterface<EncodeCase> {};

// What the page plays is the WAV's sound: same length, rate as packed, level kept.
TEST_P(VorbisEncodings, DecodesToTheWavsLengthAndLevel) {
    const EncodeCase c = GetParam();
    const double seconds = 0.75;
    const std::string wav = WriteTone("tone.wav", c.rate, c.channels, seconds);
    const std::string ogg = Path("tone.ogg");
    ASSERT_TRUE(Encode(wav, ogg, c.args)) << "oggenc (Debian vorbis-tools) failed: " << c.label;

    const auto bytes = Resources::ReadFile(ogg);
    ASSERT_TRUE(bytes);
    Pcm16Clip pcm;
    std::string error;
    ASSERT_TRUE(
        DecodeVorbis({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, pcm, error))
        << error;
    EXPECT_EQ(pcm.rate, c.packedRate);
    EXPECT_EQ(pcm.channels, c.channels);
    // The stream's last page says where the sound ends: no padding, nothing cut.
    EXPECT_NEAR(double(pcm.frames()), seconds * c.packedRate, c.packedRate == c.rate ? 0 : 2);

    const auto fromWav = LoadAudioClip(wav);
    const auto fromOgg = LoadAudioClip(ogg);
    ASSERT_TRUE(fromWav && fromOgg);
    EXPECT_EQ(fromOgg->name(), "tone");
    EXPECT_EQ(fromOgg->channels(), fromWav->channels());
    EXPECT_NEAR(fromOgg->length(), fromWav->length(), 0.001);
    for (int channel = 0; channel < c.channels; ++channel) {
        const Level want = LevelOf(*fromWav, channel), got = LevelOf(*fromOgg, channel);
        // Peaks move a little in any lossy codec; the loudness (RMS) is what is heard.
        EXPECT_NEAR(got.peak, want.peak, want.peak * 0.2) << c.label << " channel " << channel;
        EXPECT_NEAR(got.rms, want.rms, want.rms * 0.05) << c.label << " channel " << channel;
    }
    EXPECT_TRUE(Log::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(, VorbisEncodings,
                         ::testing::Values(EncodeCase{"SoundMono44k", 44100, 1, "-q -1", 44100},
                                           EncodeCase{"SoundStereo48k", 48000, 2, "-q -1", 48000},
                                           EncodeCase{"MusicMono32kTo22k", 32000, 1,
                                                      "-q -1 --resample 22050", 22050}),
                         [](const auto& info) { return std::string(info.param.label); });

// Music is decoded a piece at a time as it plays (the whole of a track held up the frame
// that started it in the browser): what is heard is exactly the whole decode, the first
// seconds are ready when it starts, the rest comes in over the next frames.
TEST_F(VorbisClipTest, LongClipsDecodeInPiecesToTheSameSound) {
    const double seconds = 12;
    const std::string ogg = Path("music.ogg");
    ASSERT_TRUE(Encode(WriteTone("music.wav", 16000, 1, seconds), ogg, "-q -1"));
    const auto bytes = Resources::ReadFile(ogg);
    ASSERT_TRUE(bytes);
    Pcm16Clip whole;
    std::string error;
    ASSERT_TRUE(DecodeVorbis({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()},
                             whole, error))
        << error;
    const auto reference = AudioClip::FromPcm16("reference", whole);

    const auto pieced = LoadAudioClip(ogg);
    ASSERT_TRUE(pieced);
    EXPECT_TRUE(pieced->DecodesInPieces());
    EXPECT_FALSE(reference->DecodesInPieces());
    EXPECT_EQ(pieced->frames(), reference->frames());
    EXPECT_EQ(pieced->bytes(), 0u);  // nothing decoded before it plays

    // Played through the mixer frame by frame, as the game does, and as a whole clip.
    auto play = [](const std::shared_ptr<AudioClip>& clip) {
        AudioSystem system(AudioOutput::Silent);
        system.Play(clip, {});
        EXPECT_GE(clip->bytes(), std::size_t(16000 * 2 * 2));  // the lead, at once
        std::vector<float> all;
        for (int frame = 0; frame * 800 < clip->frames() + 1600; ++frame) {
            const std::vector<float> part = system.RenderMix(800);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const std::vector<float> heard = play(pieced);
    const std::vector<float> want = play(reference);
    ASSERT_EQ(heard.size(), want.size());
    EXPECT_EQ(heard, want);
    EXPECT_TRUE(Log::Lines().empty());
}

// Each frame decodes a piece beyond what its voices need, so a track is whole a few dozen
// frames after it starts; before that, the part not decoded yet is never read.
TEST_F(VorbisClipTest, PiecesStayAheadOfThePlayAndFinishSoon) {
    const std::string ogg = Path("music.ogg");
    ASSERT_TRUE(Encode(WriteTone("music.wav", 16000, 1, 10), ogg, "-q -1"));
    const auto clip = LoadAudioClip(ogg);
    ASSERT_TRUE(clip && clip->DecodesInPieces());
    ASSERT_TRUE(clip->Prepare());
    std::vector<float> out(2 * 256);
    auto at = [](double s) { return static_cast<int64_t>(s * kAudioSampleRate); };
    const int64_t far = at(AudioClip::kDecodeLeadSeconds + 3);
    clip->Read(far, 256, out.data());
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.f);  // not decoded yet: silent
    clip->Read(at(0.5), 256, out.data());
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f);

    int frames = 0;
    while (!clip->DecodeOn(1.0 / 60.0)) ASSERT_LT(++frames, 20);
    EXPECT_GE(frames, 4);  // in pieces, not at once
    clip->Read(far, 256, out.data());
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f);
    EXPECT_TRUE(Log::Lines().empty());
}

// Damaged or unplayable streams are one line naming the clip, never a crash.
TEST_F(VorbisClipTest, BadStreamsAreOneLogLine) {
    const std::string wav = WriteTone("tone.wav", 44100, 1, 0.5);
    ASSERT_TRUE(Encode(wav, Path("tone.ogg"), "-q -1"));
    const std::string good = *Resources::ReadFile(Path("tone.ogg"));

    WriteTone("three.wav", 44100, 3, 0.2);
    ASSERT_TRUE(Encode(Path("three.wav"), Path("three.ogg"), "-q -1"));

    struct Case {
        const char* label;
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"headerOnly", good.substr(0, 60), "not a readable Ogg Vorbis stream"},
        {"garbage", "OggS" + std::string(400, '\x5a'), "not a readable Ogg Vorbis stream"},
        {"threeChannels", *Resources::ReadFile(Path("three.ogg")), "3 channels"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_EQ(LoadAudioClipFromMemory(c.bytes.data(), c.bytes.size(), c.label), nullptr)
            << c.label;
        ASSERT_EQ(Log::Lines().size(), 1u) << c.label;
        EXPECT_NE(Log::Lines()[0].text.find(c.label), std::string::npos) << c.label;
        EXPECT_NE(Log::Lines()[0].text.find(c.reason), std::string::npos)
            << c.label << ": " << Log::Lines()[0].text;
    }

    // Cut anywhere after the headers: whatever sound is whole plays, or one line.
    for (std::size_t cut = 100; cut < good.size(); cut += good.size() / 7) {
        Log::Clear();
        const auto clip = LoadAudioClipFromMemory(good.data(), cut, "cut");
        if (clip) {
            EXPECT_LT(clip->length(), 0.5f + 0.001f);
            EXPECT_TRUE(Log::Lines().empty());
        } else {
            EXPECT_EQ(Log::Count("cut"), 1);
        }
    }

    Log::Clear();
    audiotest::WriteFile(Path("empty.ogg"), {});
    EXPECT_EQ(LoadAudioClip(Path("empty.ogg")), nullptr);
    EXPECT_EQ(Log::Count("empty.ogg"), 1);
}

// The resource store takes a packed clip under the clip's usual name; where both forms lie
// side by side the WAV wins, so the desktop hears what it always did.
TEST_F(VorbisClipTest, TheStoreFindsTheOggUnderTheSameName) {
    fs::create_directories(dir_ / "Resources/Sound");
    WriteTone("Resources/Sound/Chime.wav", 44100, 1, 0.5);
    ASSERT_TRUE(
        Encode(Path("Resources/Sound/Chime.wav"), Path("Resources/Sound/Packed.ogg"), "-q -1"));
    fs::copy_file(Path("Resources/Sound/Packed.ogg"), Path("Resources/Sound/Chime.ogg"));
    WriteTone("Resources/Sound/Chime.wav", 44100, 1, 0.25);  // the WAV is the shorter one

    const auto saved = Resources::Roots();
    Resources::SetRoots({dir_.string()});
    const auto packed = Resources::Load<AudioClip>("Sound/Packed");
    const auto both = Resources::Load<AudioClip>("Sound/Chime");
    Resources::SetRoots(saved);
    ASSERT_TRUE(packed && both);
    EXPECT_NEAR(packed->length(), 0.5, 0.001);
    EXPECT_EQ(packed->resourcePath, "Sound/Packed");
    EXPECT_NEAR(both->length(), 0.25, 0.001);
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace engine
