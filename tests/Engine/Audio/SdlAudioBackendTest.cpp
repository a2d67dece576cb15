// The device backend, run through SDL's dummy driver (a real device thread pulling the mix
// at real-time pace, no sound card needed).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Picks the SDL audio driver for one test and restores the environment afterwards.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverScope() {
        if (old_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

TEST(SdlAudioBackend, NoDeviceFallsBackToSilentWithOneLine) {
    DriverScope driver("no_such_driver");
    Resources::ClearCache();
    Log::Clear();
    AudioSystem audio(AudioOutput::Device);
    EXPECT_STREQ(audio.BackendName(), "silent");
    EXPECT_EQ(Log::Count("no sound device"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
    // Still keeps time.
    const VoiceId voice = audio.Play(audiotest::ConstantClip(0.5f, 0.1), VoiceSettings{});
    audio.Update(0.2);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(SdlAudioBackend, DeviceThreadPlaysVoicesInRealTime) {
    DriverScope driver("dummy");
    Log::Clear();
    AudioSystem audio(AudioOutput::Device);
    if (audio.IsSilent()) GTEST_SKIP() << "SDL dummy audio driver not available";
    EXPECT_STREQ(audio.BackendName(), "sdl");
    EXPECT_TRUE(audio.RenderMix(256).empty());  // the device owns the mix
    EXPECT_EQ(Log::Count("RenderMix"), 1);

    const auto start = Clock::now();
    const VoiceId voice = audio.Play(audiotest::ConstantClip(0.5f, 0.15), VoiceSettings{});
    double lastTime = 0.0;
    bool timeMoved = false;
    while (audio.IsPlaying(voice) && Clock::now() - start < std::chrono::seconds(5)) {
        // Many one-shots and gain changes meanwhile, as a busy frame would send them.
        for (int i = 0; i < 8; ++i) {
            const VoiceId blip = audio.Play(audiotest::ConstantClip(0.01f, 0.01), VoiceSettings{});
            audio.SetGain(blip, 0.5f);
        }
        audio.Update(0.0);  // the device keeps time; Update only collects
        if (!audio.IsPlaying(voice)) break;
        const double t = audio.Time(voice);
        EXPECT_GE(t, lastTime);
        timeMoved = timeMoved || t > 0.0;
        lastTime = t;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_TRUE(timeMoved);
    EXPECT_GT(elapsed, 0.1);  // it took about its length, not an instant
    EXPECT_LT(elapsed, 5.0);
}

TEST(SdlAudioBackend, SwitchingOutputsKeepsVoicesPlaying) {
    DriverScope driver("dummy");
    AudioSystem audio(AudioOutput::Silent);
    const VoiceId voice = audio.Play(audiotest::ConstantClip(0.5f, 10.0), VoiceSettings{});
    audio.Update(0.5);
    if (!audio.UseOutput(AudioOutput::Device)) GTEST_SKIP() << "SDL dummy driver not available";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio.Update(0.0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_GE(audio.Time(voice), 0.5);
    EXPECT_TRUE(audio.UseOutput(AudioOutput::Silent));
    const double t = audio.Time(voice);
    audio.Update(1.0);
    EXPECT_NEAR(audio.Time(voice), t + 1.0, 1e-6);
}

}  // namespace
}  // namespace engine
