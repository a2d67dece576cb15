#pragma once
// The engine's audio service: owns the output backend and the voice mixer, routes voices
// to the groups of the active mixer asset, and keeps the main thread's view of what plays.
// Main thread only; the mixing itself runs on the device thread (see VoiceMixer).
//
// Playback runs on real time: Update takes the unscaled frame time, so sounds go on while
// the game's time scale is 0.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/VoiceMixer.h"
#include "Engine/Core/NodeRecycler.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Service.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioMixer;
class AudioSource;

enum class AudioOutput {
    Device,  ///< the SDL sound device, or silent (with one log line) when none opens
    Silent,  ///< no device: for headless runs and tests
};

/// How one voice starts.
struct VoiceSettings {
    float gain = 1.0f;  ///< amplitude factor, held to [0, 16]
    bool loop = false;
    std::string group;  ///< mixer group name; empty uses the default group
    double startSeconds = 0.0;
};

class AudioSystem final : public Service {
public:
    /// The runtime creates it silent on first use; a windowed run calls UseOutput(Device).
    explicit AudioSystem(AudioOutput output = AudioOutput::Silent);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Switches the output; voices keep playing across the switch. Asking for the device
    /// when none opens stays silent with one log line. Returns true when `output` is what
    /// now plays.
    bool UseOutput(AudioOutput output);

    /// "sdl" or "silent".
    const char* BackendName() const;
    /// True when no device plays the mix (RenderMix is available then).
    bool IsSilent() const;

    /// Resource path of the mixer the system starts with (Resources/Audio/MainMixer.json).
    /// Loaded through the resource store, so a component field naming the same path holds
    /// the very mixer the system plays through.
    static constexpr const char* kMainMixerPath = "Audio/MainMixer";

    /// Makes `mixer` the one voices route through; null goes back to the main mixer asset
    /// (or, without one, the built-in default). Playing voices move to the group of the
    /// same name in the new mixer.
    void SetMixer(std::shared_ptr<AudioMixer> mixer);
    /// The active mixer (never null). Changes to it are heard from the next Update, Play
    /// or RenderMix on.
    const std::shared_ptr<AudioMixer>& Mixer() const { return mixer_; }
    /// Group for voices that name none; empty (the default) sends them straight to the
    /// output, past every group volume.
    void SetDefaultGroup(std::string group) { defaultGroup_ = std::move(group); }
    const std::string& DefaultGroup() const { return defaultGroup_; }

    /// Starts a voice. Returns 0 (nothing plays) for a null clip or when kMaxAudioVoices
    /// voices already sound (one log line the first time).
    VoiceId Play(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings);
    /// Stops a voice (a very short fade, then it ends). It reads as not playing at once.
    void Stop(VoiceId voice);
    void SetGain(VoiceId voice, float gain);
    void SetLoop(VoiceId voice, bool loop);
    void SetGroup(VoiceId voice, std::string_view group);
    /// Moves a voice's play position (held to its clip).
    void Seek(VoiceId voice, double seconds);

    /// True from Play until the voice has played out or Stop was called.
    bool IsPlaying(VoiceId voice) const;
    /// Seconds into its clip that a playing voice has reached; 0 when not playing.
    double Time(VoiceId voice) const;
    /// Voices playing now.
    int PlayingCount() const;

    /// Pauses every voice in place and silences the output (for a minimised window).
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    /// Silences the output; voices go on playing unheard.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    /// Once a frame with the unscaled frame time: applies mixer changes, hands queued
    /// commands over, moves a silent backend's playback on and collects ended voices.
    void Update(double unscaledDeltaSeconds);
    /// The runtime's end-of-frame call: brings watched sources' voices in step with their
    /// fields, then Update with this frame's unscaled time.
    void OnFrameEnd() override;
    /// Has `source` kept in step at each frame end while it plays (AudioSource calls this).
    bool WatchSource(const AudioSource& source);

    /// Silent backend only: mixes `frames` frames now (advancing playback by them) and
    /// returns them interleaved stereo. Returns an empty buffer (with a log line) while a
    /// device plays the mix.
    std::vector<float> RenderMix(int frames);

private:
    struct LiveVoice {
        std::shared_ptr<AudioClip> clip;  // released only once the audio thread is done
        std::string group;
        // Last play position seen; read while the audio thread has not started the voice
        // yet or has just ended it.
        mutable int64_t knownFrame = 0;
        bool stopped = false;
    };

    void DecodeOn(double seconds);
    void Send(const MixCommand& command);
    void FlushCommands();
    void CollectEnded();
    void SyncMixer();
    int ResolveGroup(std::string_view group);
    void SendOutputState();
    LiveVoice* FindLive(VoiceId voice);

    std::unique_ptr<VoiceMixer> voiceMixer_;
    std::unique_ptr<AudioBackend> backend_;  // destroyed before voiceMixer_
    std::shared_ptr<AudioMixer> mixer_;
    std::string defaultGroup_;
    uint64_t sentMixerVersion_ = 0;
    std::vector<float> sentGroupGains_;
    std::unordered_map<VoiceId, LiveVoice> live_;
    NodeRecycler<std::unordered_map<VoiceId, LiveVoice>> liveNodes_;  // sounds come and go
    std::vector<ObjectId> watchedSources_;
    std::vector<std::shared_ptr<AudioClip>> decoding_;  // clips played, still decoding
    std::deque<MixCommand> pending_;  // commands the full queue could not take yet
    std::set<std::string, std::less<>> reportedGroups_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    bool muted_ = false;
    bool reportedVoiceLimit_ = false;
};

}  // namespace engine
