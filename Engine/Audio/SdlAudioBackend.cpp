// The sound-device backend: SDL pulls the mix on its audio thread, straight from the
// voice mixer, which never locks.

#include <SDL.h>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/VoiceMixer.h"

namespace engine {
namespace {

// About 10 ms at 48 kHz: short enough for prompt sounds, long enough not to starve.
constexpr Uint16 kDeviceBufferFrames = 512;

void FillFromMixer(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<VoiceMixer*>(userdata);
    const int frames = bytes / static_cast<int>(sizeof(float) * kAudioChannels);
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

class SdlAudioBackend final : public AudioBackend {
public:
    explicit SdlAudioBackend(SDL_AudioDeviceID device) : device_(device) {
        SDL_PauseAudioDevice(device_, 0);
    }
    ~SdlAudioBackend() override {
        // Returns only once the device thread has left the mix callback.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "sdl"; }
    bool RunsOnDeviceThread() const override { return true; }
    void Advance(double) override {}

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend(VoiceMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = FillFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware wants behind the callback.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>(device);
}

}  // namespace engine
