#include "Engine/Audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Engine/Audio/AudioFormat.h"
#include "Engine/Core/Log.h"

namespace engine {
namespace {

void LogLoadFailure(const std::string& what, const char* reason) {
    Log::Error("Audio clip not loaded: " + what + ": " + reason);
}

// Decodes a WAV from an SDL stream (which it closes) and converts it to the mix format.
std::shared_ptr<AudioClip> DecodeWav(SDL_RWops* rw, const std::string& what,
                                     const std::string& name) {
    if (rw == nullptr) {
        LogLoadFailure(what, SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec source{};
    Uint8* wav = nullptr;
    Uint32 wavBytes = 0;
    if (SDL_LoadWAV_RW(rw, 1, &source, &wav, &wavBytes) == nullptr) {
        LogLoadFailure(what, SDL_GetError());
        return nullptr;
    }
    if (source.format == AUDIO_S16SYS && (source.channels == 1 || source.channels == 2)) {
        // The game's own clips: kept as they are; the mixer changes the rate as it plays.
        Pcm16Clip pcm{source.freq, source.channels, {}};
        pcm.samples.resize(wavBytes / (sizeof(int16_t) * source.channels) * source.channels);
        if (!pcm.samples.empty())
            std::memcpy(pcm.samples.data(), wav, pcm.samples.size() * sizeof(int16_t));
        SDL_FreeWAV(wav);
        auto clip = AudioClip::FromPcm16(name, std::move(pcm));
        if (!clip) LogLoadFailure(what, "no sample rate");
        return clip;
    }
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                        AUDIO_F32SYS, kAudioChannels, kAudioSampleRate);
    if (built < 0) {
        LogLoadFailure(what, SDL_GetError());
        SDL_FreeWAV(wav);
        return nullptr;
    }
    // SDL converts in place in a buffer len_mult times the input size.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wavBytes) *
                              static_cast<std::size_t>(built > 0 ? cvt.len_mult : 1));
    if (wavBytes > 0) std::memcpy(buffer.data(), wav, wavBytes);
    SDL_FreeWAV(wav);
    std::size_t outBytes = wavBytes;
    if (built > 0) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(wavBytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            LogLoadFailure(what, SDL_GetError());
            return nullptr;
        }
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<float> samples(outBytes / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(name, std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo)
    : AudioClip(std::move(name), std::move(interleavedStereo), 2) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : floats_(std::move(samples)), channels_(channels == 1 ? 1 : 2), rate_(kAudioSampleRate) {
    resourcePath = std::move(name);
    if (channels_ == 2 && floats_.size() % 2 != 0) floats_.pop_back();
    sourceFrames_ = frames_ = static_cast<int64_t>(floats_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, Pcm16Clip pcm)
    : pcm_(std::move(pcm.samples)), channels_(pcm.channels) {
    resourcePath = std::move(name);
    pcm_.resize(pcm_.size() / channels_ * channels_);
    SetFormat(pcm.rate, static_cast<int64_t>(pcm_.size()) / channels_);
}

AudioClip::AudioClip(std::string name, std::string file, const WavLayout& layout)
    : unreadFile_(std::move(file)),
      unreadOffset_(layout.dataOffset),
      readsFile_(true),
      channels_(layout.channels) {
    resourcePath = std::move(name);
    SetFormat(layout.rate, layout.frames);
}

void AudioClip::SetFormat(int rate, int64_t sourceFrames) {
    rate_ = rate;
    sourceFrames_ = sourceFrames;
    step_ = static_cast<double>(rate_) / kAudioSampleRate;
    // As many mix-rate frames as fit before the last source frame is passed.
    frames_ = rate_ == kAudioSampleRate
                  ? sourceFrames_
                  : static_cast<int64_t>(std::floor(static_cast<double>(sourceFrames_) / step_));
}

bool AudioClip::Prepare() const {
    if (unreadable_) return false;
    if (unreadFile_.empty()) return true;
    Pcm16Clip pcm;
    const WavLayout layout{rate_, channels_, unreadOffset_, sourceFrames_};
    if (!ReadPcm16WavSamples(unreadFile_, layout, pcm)) {
        Log::Error("Audio clip not loaded: " + unreadFile_ + ": its samples cannot be read");
        unreadable_ = true;
        return false;
    }
    pcm_ = std::move(pcm.samples);
    unreadFile_.clear();
    return true;
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    return FromMono(std::move(name), std::vector<float>(mono.begin(), mono.end()));
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::vector<float> mono) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(mono), 1));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, Pcm16Clip pcm) {
    if ((pcm.channels != 1 && pcm.channels != 2) || pcm.rate <= 0) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

float AudioClip::length() const {
    return static_cast<float>(FramesToSeconds(frames()));
}

namespace {
constexpr float kPcmScale = 1.f / 32768.f;

// Catmull-Rom through four neighbouring samples, t in [0, 1) between p1 and p2.
float Cubic(float p0, float p1, float p2, float p3, float t) {
    float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    float b = p0 - 2.5f * p1 + 2.f * p2 - 0.5f * p3;
    float c = -0.5f * p0 + 0.5f * p2;
    return ((a * t + b) * t + c) * t + p1;
}
}  // namespace

// A source sample; frames before the start and past the end repeat the first and last.
float AudioClip::PcmAt(int64_t frame, int channel) const {
    frame = std::clamp<int64_t>(frame, 0, sourceFrames_ - 1);
    return static_cast<float>(pcm_[static_cast<std::size_t>(frame * channels_ + channel)]) *
           kPcmScale;
}

float AudioClip::Sample(int64_t frame, int channel) const {
    if (!Prepare()) return 0.f;
    const int c = channels_ == 2 ? channel : 0;
    if (!floats_.empty()) return floats_[static_cast<std::size_t>(frame * channels_ + c)];
    if (rate_ == kAudioSampleRate) return PcmAt(frame, c);
    const double pos = static_cast<double>(frame) * step_;
    const auto k = static_cast<int64_t>(pos);
    const float t = static_cast<float>(pos - static_cast<double>(k));
    return Cubic(PcmAt(k - 1, c), PcmAt(k, c), PcmAt(k + 1, c), PcmAt(k + 2, c), t);
}

void AudioClip::Read(int64_t first, int count, float* out) const {
    const int last = channels_ - 1;  // a mono clip feeds both channels
    if (!floats_.empty()) {
        const float* in = floats_.data() + first * channels_;
        for (int i = 0; i < count; ++i, in += channels_) {
            out[2 * i] = in[0];
            out[2 * i + 1] = in[last];
        }
        return;
    }
    if (pcm_.empty()) {
        std::fill(out, out + 2 * count, 0.f);  // never prepared: nothing to hear
        return;
    }
    if (rate_ == kAudioSampleRate) {
        const int16_t* in = pcm_.data() + first * channels_;
        for (int i = 0; i < count; ++i, in += channels_) {
            out[2 * i] = static_cast<float>(in[0]) * kPcmScale;
            out[2 * i + 1] = static_cast<float>(in[last]) * kPcmScale;
        }
        return;
    }
    const int16_t* pcm = pcm_.data();
    for (int i = 0; i < count; ++i) {
        const double pos = static_cast<double>(first + i) * step_;
        const auto k = static_cast<int64_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(k));
        float* frame = out + 2 * i;
        if (k >= 1 && k + 2 < sourceFrames_) {
            // Away from the ends: no clamping. The mixer spends its time here.
            const int16_t* p = pcm + (k - 1) * channels_;
            if (channels_ == 1) {
                frame[0] = frame[1] = Cubic(p[0] * kPcmScale, p[1] * kPcmScale, p[2] * kPcmScale,
                                            p[3] * kPcmScale, t);
            } else {
                frame[0] = Cubic(p[0] * kPcmScale, p[2] * kPcmScale, p[4] * kPcmScale,
                                 p[6] * kPcmScale, t);
                frame[1] = Cubic(p[1] * kPcmScale, p[3] * kPcmScale, p[5] * kPcmScale,
                                 p[7] * kPcmScale, t);
            }
        } else {
            for (int c = 0; c < 2; ++c) {
                const int ch = c == 0 ? 0 : last;
                frame[c] =
                    Cubic(PcmAt(k - 1, ch), PcmAt(k, ch), PcmAt(k + 1, ch), PcmAt(k + 2, ch), t);
            }
        }
    }
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath) {
    const std::string name = std::filesystem::path(filePath).stem().string();
    // The game's own clips: only the header now, the samples when the clip first plays.
    if (auto layout = ReadPcm16WavLayout(filePath))
        return std::shared_ptr<AudioClip>(new AudioClip(name, filePath, *layout));
    return DecodeWav(SDL_RWFromFile(filePath.c_str(), "rb"), filePath, name);
}

std::shared_ptr<AudioClip> LoadAudioClipFromMemory(const void* bytes, std::size_t size,
                                                   const std::string& name) {
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        LogLoadFailure(name, "no WAV data");
        return nullptr;
    }
    return DecodeWav(SDL_RWFromConstMem(bytes, static_cast<int>(size)), name, name);
}

}  // namespace engine
