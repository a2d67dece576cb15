// Cost of one device buffer of mixing (512 frames, about 10.7 ms of sound) by voice count,
// and of the limiter alone on a loud mix.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/SoftLimiter.h"
#include "Engine/Audio/VoiceMixer.h"

namespace {

// One second at 48 kHz. A whole number of hertz completes its cycles in that time, so the looped
// tone has no jump at the seam.
std::shared_ptr<engine::AudioClip> Tone(float hertz) {
    std::vector<float> mono(48000);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = 0.2f * static_cast<float>(std::sin(6.283185307 * hertz * double(i) / 48000.0));
    }
    return engine::AudioClip::FromMono("tone", mono);
}

// The game's clips: 16-bit mono at 44.1 kHz, resampled as they mix.
std::shared_ptr<engine::AudioClip> Pcm16Tone(float hertz) {
    // Also one second long, at its own rate; the peak of 6000 is about 0.18 of full scale, close
    // to the 0.2 of Tone.
    engine::Pcm16Clip pcm{44100, 1, std::vector<int16_t>(44100)};
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] =
            static_cast<int16_t>(6000 * std::sin(6.283185307 * hertz * double(i) / 44100.0));
    return engine::AudioClip::FromPcm16("tone16", std::move(pcm));
}

// The start commands carry a raw pointer to the clip, so the caller's shared_ptr must outlive the
// mixer, which is local here.
void MixDeviceBuffer(benchmark::State& state, const std::shared_ptr<engine::AudioClip>& clip) {
    const int voices = static_cast<int>(state.range(0));
    auto mixer = std::make_unique<engine::VoiceMixer>();
    for (int i = 0; i < voices; ++i) {
        engine::MixCommand start;
        start.kind = engine::MixCommand::Kind::Start;
        start.voice = static_cast<engine::VoiceId>(i + 1);
        start.clip = clip.get();
        // Without looping, a one-second clip would run out after about 94 buffers and later
        // iterations would mix silence.
        start.loop = true;
        start.gain = 0.5f;
        // Spreads the voices over four groups: 8 voices put two in each, a single voice uses only
        // group 0.
        start.group = i % 4;
        mixer->Submit(start);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer->Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, not samples or buffers, so 48000 items per second would be just real time
    // at 48 kHz.
    state.SetItemsProcessed(state.iterations() * 512);
}
void BM_MixDeviceBuffer(benchmark::State& state) {
    MixDeviceBuffer(state, Tone(440.0f));
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

void BM_MixDeviceBufferPcm16(benchmark::State& state) {
    MixDeviceBuffer(state, Pcm16Tone(440.0f));
}
BENCHMARK(BM_MixDeviceBufferPcm16)->Arg(1)->Arg(8)->Arg(32);

void BM_LimiterLoud(benchmark::State& state) {
    std::vector<float> loud(512 * 2);
    // The sine peaks at three times full scale, so the limiter has work to do.
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = 3.0f * std::sin(0.05f * float(i));
    engine::SoftLimiter limiter;
    std::vector<float> work = loud;
    for (auto _ : state) {
        // Process works in place, so the loud input is restored each time; otherwise later
        // iterations would limit an already limited signal. The copy is part of the measured time,
        // but the sizes match and it allocates nothing.
        work = loud;
        limiter.Process(work.data(), 512);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_LimiterLoud);

}  // namespace

BENCHMARK_MAIN();
