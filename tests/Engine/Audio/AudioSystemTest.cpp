// The audio system on the silent backend: what the mix sounds like, rendered into buffers.

#include "Engine/Audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace engine {
namespace {

using audiotest::ConstantClip;
using audiotest::Frames;
using audiotest::PeakIn;
using audiotest::SineClip;

// Plays short generated clips on a silent AudioSystem and checks the rendered samples, voice times
// and playing states. The helper here builds the settings passed to Play, the fixture supplies a
// new system, and a test then moves time on with RenderMix, which returns the samples, or with
// Update, which returns none. Buffers are interleaved stereo, so out[2 * f] is the left sample of
// frame f. Changes made to a sounding voice glide in, so level checks after one look past the
// first block or at the last frame.
VoiceSettings In(std::string group, float gain = 1.0f, bool loop = false) {
    VoiceSettings s;
    s.group = std::move(group);
    s.gain = gain;
    s.loop = loop;
    return s;
}

// Each system starts from a freshly loaded main mixer: the resource store would otherwise
// hand every test the one a previous test turned down.
class AudioSystemTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so this must stay above the system. Below it,
    // the system would pick up the cached mixer, and log lines from its construction would be
    // wiped before a test could see them.
    bool fresh_ = (Resources::ClearCache(), Log::Clear(), true);  // before `audio` is made
    AudioSystem audio{AudioOutput::Silent};
};

TEST_F(AudioSystemTest, StartsWithTheGameMixer) {
    EXPECT_EQ(audio.Mixer()->name(), "MainMixer");
    // The system must hold the very mixer the store caches, not an equal copy. That sharing is why
    // a volume set in one test would reach the next without the cache being cleared.
    EXPECT_EQ(audio.Mixer(), Resources::Load<AudioMixer>(AudioSystem::kMainMixerPath));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AudioSystemTest, MinusTenDecibelsReadsAsThreeTenthsAmplitude) {
    ASSERT_TRUE(audio.IsSilent());
    audio.Mixer()->SetFloat("SoundVolume", -10.0f);
    audio.Play(ConstantClip(1.0f, 0.5), In("Sound"));
    const std::vector<float> out = audio.RenderMix(4800);
    // 10^(-10/20) is 0.316228. The volume is set before Play, so even the first frame has the
    // final level and no samples need skipping.
    for (float s : out) ASSERT_NEAR(s, 0.316228f, 1e-5f);

    audio.Mixer()->SetFloat("MusicVolume", -10.0f);
    audio.Play(SineClip(440.0f, 1.0f, 0.5), In("Music"));
    audio.Mixer()->SetFloat("SoundVolume", kMixerSilenceDb);  // keep only the sine
    const std::vector<float> sine = audio.RenderMix(4800);
    // The constant voice is still gliding down to silence at the start of this buffer, so the peak
    // is taken from frame 512 on.
    EXPECT_NEAR(PeakIn(sine, 512, 4800), 0.316228f, 1e-3f);
}

TEST_F(AudioSystemTest, GroupAndMasterVolumesMultiply) {
    struct Case {
        float soundDb, masterDb, level;
    };
    // Each level is 0.5 times both gains. -6.0206 dB halves, so two of them give 0.125; +6.0206 dB
    // doubles and -12.0412 dB quarters, giving 0.5 * 2 * 0.25 = 0.25. At -80 dB the result is
    // zero.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f},         {-6.0206f, 0.0f, 0.25f}, {-6.0206f, -6.0206f, 0.125f},
        {-50.0f, 0.0f, 0.0015811f}, {-80.0f, 0.0f, 0.0f},    {6.0206f, -12.0412f, 0.25f},
    };
    for (const Case& c : cases) {
        // The fixture clears the cache once per test, so each case must do it again or inherit the
        // volumes of the case before.
        Resources::ClearCache();
        AudioSystem system(AudioOutput::Silent);
        system.Mixer()->SetFloat("SoundVolume", c.soundDb);
        // Group 0 is the master, which scales the Sound group's output as well.
        system.Mixer()->SetGroupVolume(0, c.masterDb);
        system.Play(ConstantClip(0.5f, 0.1), In("Sound"));
        const std::vector<float> out = system.RenderMix(1000);
        EXPECT_NEAR(out[1000], c.level, 1e-5f) << c.soundDb << " dB under " << c.masterDb;
    }
}

TEST_F(AudioSystemTest, VolumeChangeWhilePlayingGlidesInsteadOfJumping) {
    audio.Play(ConstantClip(0.5f, 1.0), In("Music"));
    audio.RenderMix(1024);
    audio.Mixer()->SetFloat("MusicVolume", -20.0f);
    const std::vector<float> out = audio.RenderMix(1024);
    float largestStep = 0.0f;
    for (int i = 1; i < 1024; ++i) largestStep = std::max(largestStep, out[2 * i - 2] - out[2 * i]);
    // -20 dB is a gain of 0.1, so the level falls from 0.5 to 0.05. Spread evenly over one block,
    // that drop of 0.45 allows at most 0.45 / kBlockFrames per frame; a jump would show as one
    // large step.
    EXPECT_LT(largestStep, 0.45f / VoiceMixer::kBlockFrames + 1e-4f);
    EXPECT_NEAR(out[2 * 1023], 0.05f, 1e-5f);
}

TEST_F(AudioSystemTest, OneShotsOverlap) {
    audio.Play(ConstantClip(0.25f, 0.1), In("Sound"));
    audio.Play(ConstantClip(0.125f, 0.2), In("Sound"));
    const std::vector<float> out = audio.RenderMix(Frames(0.3));
    EXPECT_FLOAT_EQ(out[2 * Frames(0.05)], 0.375f);  // both
    EXPECT_FLOAT_EQ(out[2 * Frames(0.15)], 0.125f);  // the longer one alone
    EXPECT_FLOAT_EQ(out[2 * Frames(0.25)], 0.0f);    // both done
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(AudioSystemTest, LoopingVoiceWrapsAndKeepsPlaying) {
    std::vector<float> ramp(2000);
    // The samples rise within a pass, so a wrap that lands a frame early or late breaks the exact
    // comparison below.
    for (int i = 0; i < 1000; ++i) ramp[2 * i] = ramp[2 * i + 1] = 0.5f * i / 1000.0f;
    const VoiceId voice =
        audio.Play(std::make_shared<AudioClip>("ramp", ramp), In("Sound", 1.0f, true));
    const std::vector<float> out = audio.RenderMix(2500);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(out[2 * (i + 1000)], out[2 * i]) << i;
    EXPECT_TRUE(audio.IsPlaying(voice));
    // 2500 frames are two passes of 1000 and half of a third, so the position is 500, not 2500.
    EXPECT_NEAR(audio.Time(voice), 500.0 / kAudioSampleRate, 1e-9);

    audio.SetLoop(voice, false);  // plays out the current pass, then ends
    // From frame 500 this reaches 900, still inside the pass; the next 200 frames cross its end at
    // 1000.
    audio.RenderMix(400);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.RenderMix(200);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

// Driven like the game drives it: one Update per frame with the real frame time.
TEST_F(AudioSystemTest, OneShotStopsPlayingAfterItsLength) {
    const VoiceId voice = audio.Play(ConstantClip(0.5f, 0.5), In("Sound"));
    // The clip lasts 30 frames of 1/60 s. After 29 it stands at about 0.483 s and must still play;
    // the update after the loop ends it.
    for (int frame = 1; frame <= 29; ++frame) {
        audio.Update(1.0 / 60.0);
        ASSERT_TRUE(audio.IsPlaying(voice)) << "frame " << frame;
        if (frame == 15) {
            EXPECT_NEAR(audio.Time(voice), 0.25, 1e-6);
        }
    }
    audio.Update(1.0 / 60.0);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.Time(voice), 0.0);
}

TEST_F(AudioSystemTest, StopReadsAsStoppedAtOnceAndFadesOutWithoutAClick) {
    const VoiceId voice = audio.Play(ConstantClip(0.5f, 1.0), In("Sound"));
    audio.RenderMix(512);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    const std::vector<float> out = audio.RenderMix(512);
    const int fade = VoiceMixer::kBlockFrames;
    for (int i = 1; i < fade; ++i) ASSERT_LE(out[2 * i], out[2 * i - 2]) << i;
    // The first frame is already one small step down the fade, so it lies just under the old
    // level.
    EXPECT_LT(out[0], 0.5f);
    EXPECT_GT(out[0], 0.49f);
    EXPECT_EQ(PeakIn(out, fade, 512), 0.0f);
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(AudioSystemTest, PauseHoldsEveryVoiceInPlace) {
    const VoiceId voice = audio.Play(ConstantClip(0.5f, 1.0), In("Sound"));
    audio.Update(0.25);
    audio.SetPaused(true);
    audio.Update(0.5);
    const double held = audio.Time(voice);
    EXPECT_NEAR(held, 0.25, 0.01);  // plus at most the fade-out block
    // This second of updates would carry the voice past the end of its one-second clip if the
    // pause let time run.
    for (int i = 0; i < 60; ++i) audio.Update(1.0 / 60.0);
    EXPECT_EQ(audio.Time(voice), held);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_EQ(PeakIn(audio.RenderMix(256), 0, 256), 0.0f);

    audio.SetPaused(false);
    const std::vector<float> out = audio.RenderMix(512);
    EXPECT_FLOAT_EQ(out[2 * 511], 0.5f);
    EXPECT_GT(audio.Time(voice), held);
}

TEST_F(AudioSystemTest, MuteSilencesButTimeGoesOn) {
    const VoiceId voice = audio.Play(ConstantClip(0.5f, 1.0), In("Sound"));
    audio.SetMuted(true);
    const std::vector<float> out = audio.RenderMix(Frames(0.5));
    EXPECT_EQ(PeakIn(out, VoiceMixer::kBlockFrames, Frames(0.5)), 0.0f);
    EXPECT_NEAR(audio.Time(voice), 0.5, 1e-6);
    audio.SetMuted(false);
    EXPECT_FLOAT_EQ(audio.RenderMix(512)[2 * 511], 0.5f);
    // Half a second and 512 frames have already gone by, so 0.6 s more passes the clip's end.
    audio.Update(0.6);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSystemTest, LoudMixStaysWithinFullScale) {
    // +20 dB is a gain of ten, so a single 0.9 sine would reach 9 before limiting. The checks
    // below want a peak within 1 yet above 0.8: held down, but still loud.
    audio.Mixer()->SetFloat("SoundVolume", 20.0f);
    for (int i = 0; i < 40; ++i) {
        audio.Play(SineClip(110.0f * (1 + i % 7), 0.9f, 0.5), In("Sound"));
        audio.RenderMix(37 * (i % 5));  // staggered starts
    }
    const std::vector<float> out = audio.RenderMix(Frames(0.6));
    float peak = 0.0f;
    for (float s : out) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.8f);
}

TEST_F(AudioSystemTest, RenderingIsRepeatable) {
    // Each run clears the cache and makes its own system, so neither sees the other's mixer or
    // voices. The comparison is exact, with no tolerance, and covers looping, overlapping
    // one-shots and a gain change midway.
    auto run = [] {
        Resources::ClearCache();
        AudioSystem system(AudioOutput::Silent);
        system.Mixer()->SetFloat("MusicVolume", -3.0f);
        const VoiceId music = system.Play(SineClip(220.0f, 0.6f, 0.3), In("Music", 0.8f, true));
        std::vector<float> all;
        for (int frame = 0; frame < 40; ++frame) {
            if (frame % 9 == 0) system.Play(SineClip(660.0f, 0.7f, 0.05), In("Sound"));
            if (frame == 20) system.SetGain(music, 0.3f);
            const std::vector<float> part = system.RenderMix(800);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(AudioSystemTest, TooManyVoicesAreDroppedWithOneLine) {
    auto clip = ConstantClip(0.001f, 0.1);
    // Nothing is rendered inside the loop, so no voice can end and free its place before the limit
    // is reached. Beyond it, Play returns 0 instead of a voice.
    for (int i = 0; i < kMaxAudioVoices; ++i) ASSERT_NE(audio.Play(clip, In("Sound")), 0u) << i;
    EXPECT_EQ(audio.Play(clip, In("Sound")), 0u);
    EXPECT_EQ(audio.Play(clip, In("Sound")), 0u);
    EXPECT_EQ(Log::Count("sounds at once"), 1);
    audio.Update(0.2);
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_NE(audio.Play(clip, In("Sound")), 0u);
}

TEST_F(AudioSystemTest, UnknownGroupPlaysThroughMasterWithOneLine) {
    audio.Mixer()->SetGroupVolume(0, -6.0206f);
    audio.Play(ConstantClip(0.5f, 0.1), In("Voices"));
    audio.Play(ConstantClip(0.5f, 0.1), In("Voices"));
    // Two voices of 0.5, each halved by the master, add up to 0.5.
    EXPECT_NEAR(audio.RenderMix(100)[0], 0.5f, 1e-5f);
    EXPECT_EQ(Log::Count("\"Voices\""), 1);
}

TEST_F(AudioSystemTest, VoicesWithoutAGroupSkipGroupVolumesUnlessADefaultIsSet) {
    audio.Mixer()->SetFloat("SoundVolume", kMixerSilenceDb);
    audio.Play(ConstantClip(0.5f, 0.1), In(""));
    EXPECT_FLOAT_EQ(audio.RenderMix(100)[0], 0.5f);
    // Outlasts the first 0.1 s clip, so the next render hears only the voice that uses the default
    // group.
    audio.Update(1.0);

    audio.SetDefaultGroup("Sound");
    audio.Play(ConstantClip(0.5f, 0.1), In(""));
    EXPECT_FLOAT_EQ(audio.RenderMix(100)[0], 0.0f);
}

TEST_F(AudioSystemTest, ANewMixerTakesOverPlayingVoices) {
    audio.Play(ConstantClip(0.5f, 1.0), In("Music"));
    audio.RenderMix(100);
    auto quiet = AudioMixer::CreateDefault();
    quiet->SetFloat("MusicVolume", -6.0206f);
    audio.SetMixer(quiet);
    const std::vector<float> out = audio.RenderMix(600);
    // The new mixer's -6.0206 dB halves 0.5. The last frame is read because the voice was already
    // sounding under the old volume.
    EXPECT_NEAR(out[2 * 599], 0.25f, 1e-5f);
    EXPECT_EQ(audio.Mixer(), quiet);
}

// The main thread never waits: far more commands than the queue holds in one frame are
// kept in order and handed over as room frees up.
TEST_F(AudioSystemTest, CommandFloodIsHandedOverInOrder) {
    const VoiceId voice = audio.Play(ConstantClip(0.5f, 1.0), In("Sound"));
    for (int i = 0; i < 10000; ++i) audio.SetGain(voice, i % 2 == 0 ? 0.1f : 0.9f);
    // The last gain differs from both flood values: 0.5 * 0.5 gives 0.25, while a lost or
    // reordered command would leave 0.05 or 0.45.
    audio.SetGain(voice, 0.5f);
    for (int i = 0; i < 4; ++i) audio.RenderMix(256);
    EXPECT_NEAR(audio.RenderMix(512)[2 * 511], 0.25f, 1e-5f);
}

TEST_F(AudioSystemTest, BadArgumentsAreHarmless) {
    EXPECT_EQ(audio.Play(nullptr, In("Sound")), 0u);
    audio.Stop(0);
    audio.Stop(12345);
    audio.SetGain(12345, 1.0f);
    audio.Seek(12345, 1.0);
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Update(-1.0);
    audio.Update(NAN);
    EXPECT_TRUE(audio.RenderMix(0).empty());
    EXPECT_TRUE(audio.RenderMix(-5).empty());

    const VoiceId voice = audio.Play(ConstantClip(0.5f, 0.1), In("Sound", NAN));
    // A gain that is not a number sounds as silence rather than spreading into the mix.
    EXPECT_EQ(audio.RenderMix(10)[0], 0.0f);
    audio.SetGain(voice, INFINITY);
    EXPECT_LE(PeakIn(audio.RenderMix(1000), 0, 1000), 1.0f);
    auto empty = std::make_shared<AudioClip>("empty", std::vector<float>{});
    // A looping clip with no frames has nothing to wrap around to, so the voice must end despite
    // its loop flag.
    const VoiceId silent = audio.Play(empty, In("Sound", 1.0f, true));
    audio.RenderMix(10);
    EXPECT_FALSE(audio.IsPlaying(silent));
}

TEST_F(AudioSystemTest, SeekMovesThePlayPosition) {
    const VoiceId voice = audio.Play(ConstantClip(0.5f, 1.0), In("Sound"));
    audio.Seek(voice, 0.75);
    // The new place is readable at once, before anything has been rendered.
    EXPECT_NEAR(audio.Time(voice), 0.75, 1e-6);
    audio.Update(0.2);
    EXPECT_NEAR(audio.Time(voice), 0.95, 1e-6);
    audio.Update(0.1);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
