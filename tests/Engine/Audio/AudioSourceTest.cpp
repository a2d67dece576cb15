// AudioSource as game code uses it: components on scene objects, driven by runtime frames
// with the silent backend keeping time.

#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Resources.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace engine {
namespace {

using audiotest::ConstantClip;

// Times in these tests are counted in frames of 1/60 s: 15 frames are 0.25 s and 30 are 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets its own runtime, builds sources with MakeSource and moves time only through
// Frames. What is heard is sampled with RenderMix, mostly from constant clips, so an expected
// value is a plain product or sum of levels.
class AudioSourceTest : public ::testing::Test {
protected:
    // A source on an object that wakes only after the clip is set, as a scene would.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false,
                            const char* name = "Speaker") {
        GameObject& object = GameObject::Create(name);
        // Made inactive first: adding the component to an active object would wake it before its
        // clip and playOnAwake are set.
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.playOnAwake = playOnAwake;
        // The source wakes here with its fields filled, so one with playOnAwake is already playing
        // when this returns.
        object.SetActive(true);
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
    }

    // A fresh main mixer at its asset's volumes, made before the runtime's audio service.
    bool fresh_ = (Resources::ClearCache(), Log::Clear(), true);
    // Members are built in the order they are declared, so the line above has cleared the cache
    // and the log before the runtime exists. Moving it below would let a mixer changed by an
    // earlier test come through.
    Runtime runtime;
    // Refers into the runtime, so it has to be declared after it.
    AudioSystem& audio = runtime.GetService<AudioSystem>();
};

TEST_F(AudioSourceTest, TheRuntimeAudioIsSilentAndKeepsTime) {
    EXPECT_TRUE(audio.IsSilent());
    AudioSource& source = MakeSource(ConstantClip(0.5f, 0.5));
    source.Play();
    Frames(15);
    EXPECT_NEAR(source.time(), 0.25f, 1e-5f);
    // 29 frames are 0.483 s of a 0.5 s clip; the next frame reaches the end.
    Frames(14);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    // A source that has finished reports time 0, not the clip's length.
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, KeepsPlayingWhileGameTimeStandsStill) {
    AudioSource& source = MakeSource(ConstantClip(0.5f, 0.5));
    // Scaled time stops, but sound follows real frame time: 20 frames are still 0.333 s, and 10
    // more end the clip.
    Time::SetTimeScale(0.0f);
    source.Play();
    Frames(20);
    EXPECT_NEAR(source.time(), 20 * kFrame, 1e-4f);
    Frames(10);
    EXPECT_FALSE(source.isPlaying());
    // The time scale is static and outlives this test's runtime, so it is put back for the tests
    // that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndDeactivationStops) {
    AudioSource& source = MakeSource(ConstantClip(0.5f, 1.0), true);
    EXPECT_TRUE(source.isPlaying());
    // Moves the clip on by 0.1 s, so that a time of 0 after waking again means a restart and not a
    // clip that never moved.
    Frames(6);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);  // from the start again

    AudioSource& quiet = MakeSource(ConstantClip(0.5f, 1.0), false, "Quiet");
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOther) {
    AudioSource& source = MakeSource(ConstantClip(0.25f, 1.0));
    source.outputAudioMixerGroup = "Sound";
    source.Play();
    source.PlayOneShot(ConstantClip(0.125f, 0.1));
    // The second argument scales this shot alone: 0.125 * 0.5 = 0.0625. All three sounds then add
    // up to 0.4375.
    source.PlayOneShot(ConstantClip(0.125f, 0.1), 0.5f);
    EXPECT_FLOAT_EQ(audio.RenderMix(10)[0], 0.25f + 0.125f + 0.0625f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NE(source.clip, nullptr);
    EXPECT_FLOAT_EQ(source.clip->length(), 1.0f);  // one-shots leave the clip alone

    // Only one-shots: playing while any of them plays.
    AudioSource& shots = MakeSource(nullptr, false, "Shots");
    // Each shot lasts 12 frames and the second starts at frame 6, so it ends at frame 18. At frame
    // 13 only the second is left, and at frame 19 neither is.
    shots.PlayOneShot(ConstantClip(0.1f, 0.2));
    Frames(6);
    shots.PlayOneShot(ConstantClip(0.1f, 0.2));
    Frames(7);
    EXPECT_TRUE(shots.isPlaying());
    Frames(6);
    EXPECT_FALSE(shots.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndStopEndsEverything) {
    AudioSource& source = MakeSource(ConstantClip(0.2f, 1.0));
    source.Play();
    Frames(30);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    source.PlayOneShot(ConstantClip(0.2f, 1.0));
    Frames(1);
    // The restarted clip and the one-shot give 0.2 + 0.2; an old pass still running would make it
    // 0.6.
    EXPECT_FLOAT_EQ(audio.RenderMix(10)[0], 0.4f);  // the old pass is gone, not doubled

    // Stop ends the one-shot as well as the clip.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    Frames(1);
    EXPECT_EQ(audiotest::PeakIn(audio.RenderMix(100), 0, 100), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnPastItsLength) {
    AudioSource& source = MakeSource(ConstantClip(0.3f, 0.25));
    source.loop = true;
    source.Play();
    // One second is four passes of the 0.25 s clip. The time reported is the place within the
    // current pass, so it stays below the length.
    Frames(60);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.25f);
    source.loop = false;  // heard at the end of this frame: the current pass is the last
    // 16 frames are 0.267 s, longer than a whole pass, so the last one ends wherever it stood when
    // loop was cleared.
    Frames(16);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachPlayingSoundsByTheEndOfTheFrame) {
    audio.Mixer()->SetFloat("MusicVolume", -10.0f);
    AudioSource& source = MakeSource(ConstantClip(1.0f, 2.0));
    source.outputAudioMixerGroup = "Music";
    source.Play();
    EXPECT_NEAR(audio.RenderMix(10)[0], 0.316228f, 1e-5f);

    source.volume = 0.5f;
    // Fields are plain values that a playing voice does not see until a frame runs, so each change
    // needs one before the mix is checked. Here 0.316228 * 0.5 = 0.158114.
    Frames(1);
    EXPECT_NEAR(audio.RenderMix(10)[0], 0.158114f, 1e-5f);

    source.outputAudioMixerGroup = "Sound";  // at 0 dB
    Frames(1);
    EXPECT_NEAR(audio.RenderMix(10)[0], 0.5f, 1e-5f);

    source.mute = true;
    Frames(1);
    EXPECT_EQ(audio.RenderMix(10)[0], 0.0f);
    // Muting silences the output but the clip goes on playing.
    EXPECT_TRUE(source.isPlaying());

    source.mute = false;
    source.volume = 7.0f;  // held to 1
    Frames(1);
    // A full-scale signal falls where the limiter bends it, so the expected value is taken from
    // its own curve and not from 1.
    EXPECT_NEAR(audio.RenderMix(10)[0], SoftLimiter::Curve(1.0f), 1e-5f);
}

TEST_F(AudioSourceTest, InactiveSourcesRefuseToPlayWithALine) {
    AudioSource& source = MakeSource(ConstantClip(0.5f, 1.0));
    // Disabling the component is enough, even though its object stays active.
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(ConstantClip(0.5f, 1.0));
    EXPECT_FALSE(source.isPlaying());
    // Play and PlayOneShot are each refused with a line of their own that names the object.
    EXPECT_EQ(Log::Count("AudioSource on 'Speaker'"), 2);

    Log::Clear();
    source.SetEnabled(true);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(Log::Count("PlayOneShot without a clip"), 1);
    source.clip = nullptr;
    source.Play();  // no clip: nothing, quietly
    EXPECT_FALSE(source.isPlaying());
    // Still only the line from the null one-shot: a source without a clip is a normal state, while
    // a one-shot without one is a mistake in the call.
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt) {
    AudioSource& source = MakeSource(ConstantClip(0.5f, 5.0));
    source.loop = true;
    source.Play();
    source.PlayOneShot(ConstantClip(0.5f, 5.0));
    // The reference above must not be used from here on, since the component goes with its object.
    // Both the looping clip and the one-shot would otherwise play for seconds more.
    Destroy(source.gameObject());
    Frames(1);
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_EQ(audiotest::PeakIn(audio.RenderMix(500), 0, 500), 0.0f);
}

TEST_F(AudioSourceTest, SetTimeSeeksTheClip) {
    AudioSource& source = MakeSource(ConstantClip(0.5f, 1.0));
    source.SetTime(0.5f);  // not playing: nothing to move
    source.Play();
    source.SetTime(0.9f);
    EXPECT_NEAR(source.time(), 0.9f, 1e-5f);
    // 7 frames are 0.117 s; from 0.9 s that passes the end at 1.0 s, so the seek moved the real
    // playing position and not just the number reported.
    Frames(7);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
