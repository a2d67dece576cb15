#include "Engine/Audio/AudioClip.h"

#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/PcmConvert.h"
#include "Engine/Audio/VorbisDecode.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"

namespace engine {
namespace {

void LogLoadFailure(const std::string& what, const char* reason) {
    Log::Error("Audio clip not loaded: " + what + ": " + reason);
}

// 16-bit PCM (the game's own clips) to the mix format: many times faster than SDL's path.
std::shared_ptr<AudioClip> FromPcm16(const Pcm16Clip& pcm, const std::string& name) {
    std::vector<float> converted =
        ConvertPcm16ToMixRate(pcm.samples.data(), pcm.frames(), pcm.channels, pcm.rate);
    if (pcm.channels == 1) return AudioClip::FromMono(name, std::move(converted));
    return std::make_shared<AudioClip>(name, std::move(converted));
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
        // The game's own clips: converted here, many times faster than the general path.
        Pcm16Clip pcm{source.freq, source.channels, {}};
        pcm.samples.resize(wavBytes / (sizeof(int16_t) * source.channels) * source.channels);
        if (!pcm.samples.empty())
            std::memcpy(pcm.samples.data(), wav, pcm.samples.size() * sizeof(int16_t));
        SDL_FreeWAV(wav);
        return FromPcm16(pcm, name);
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

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, const std::string& what,
                                     const std::string& name) {
    Pcm16Clip pcm;
    std::string error;
    if (!DecodeVorbis(bytes, pcm, error)) {
        LogLoadFailure(what, error.c_str());
        return nullptr;
    }
    return FromPcm16(pcm, name);
}

bool IsOggFile(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ogg";
}

bool StartsWithOggPage(const void* bytes, std::size_t size) {
    return size >= 4 && std::memcmp(bytes, "OggS", 4) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo)
    : AudioClip(std::move(name), std::move(interleavedStereo), 2) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : samples_(std::move(samples)), channels_(channels == 1 ? 1 : 2) {
    resourcePath = std::move(name);
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    return FromMono(std::move(name), std::vector<float>(mono.begin(), mono.end()));
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::vector<float> mono) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(mono), 1));
}

float AudioClip::length() const {
    return static_cast<float>(FramesToSeconds(frames()));
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath) {
    const std::string name = std::filesystem::path(filePath).stem().string();
    if (IsOggFile(filePath)) {
        const auto bytes = Resources::ReadFile(filePath);
        if (!bytes) {
            LogLoadFailure(filePath, "cannot read the file");
            return nullptr;
        }
        return DecodeOgg({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, filePath,
                         name);
    }
    return DecodeWav(SDL_RWFromFile(filePath.c_str(), "rb"), filePath, name);
}

std::shared_ptr<AudioClip> LoadAudioClipFromMemory(const void* bytes, std::size_t size,
                                                   const std::string& name) {
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        LogLoadFailure(name, "no WAV data");
        return nullptr;
    }
    if (StartsWithOggPage(bytes, size))
        return DecodeOgg({static_cast<const uint8_t*>(bytes), size}, name, name);
    return DecodeWav(SDL_RWFromConstMem(bytes, static_cast<int>(size)), name, name);
}

}  // namespace engine
