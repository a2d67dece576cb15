#pragma once
// Where the mix goes: a sound device that pulls it on its own thread, or nowhere (the
// silent backend), in which case the main thread pulls it to keep playback time moving.

#include <memory>
#include <string>

namespace engine {

class VoiceMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Short name for log lines and tests: "sdl" or "silent".
    virtual const char* Name() const = 0;
    /// True when a device thread runs the mix by itself.
    virtual bool RunsOnDeviceThread() const = 0;
    /// Moves playback on by this much real time when no device does it (main thread).
    virtual void Advance(double seconds) = 0;
};

/// The backend that plays nothing but keeps time. `mixer` must outlive it.
std::unique_ptr<AudioBackend> CreateSilentAudioBackend(VoiceMixer& mixer);

/// Opens the default SDL audio device in the mix format; the device thread mixes from
/// `mixer`, which must outlive the backend. Returns null and sets `error` when no device
/// can be opened.
std::unique_ptr<AudioBackend> OpenSdlAudioBackend(VoiceMixer& mixer, std::string& error);

}  // namespace engine
