#include "Engine/Audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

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
    : samples_(std::move(interleavedStereo)) {
    resourcePath = std::move(name);
    if (samples_.size() % 2 != 0) samples_.pop_back();
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    std::vector<float> stereo(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * i] = mono[i];
        stereo[2 * i + 1] = mono[i];
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(stereo));
}

float AudioClip::length() const {
    return static_cast<float>(FramesToSeconds(frames()));
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath) {
    const std::string name = std::filesystem::path(filePath).stem().string();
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
