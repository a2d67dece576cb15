#pragma once
// The audio-thread half of the audio system: a fixed table of voices mixed into the output
// buffer. The main thread talks to it only through a command queue; it answers through a
// queue of ended voices and a table of published play positions. Nothing here locks,
// allocates or frees while mixing, so the audio thread never waits on the main thread.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/SoftLimiter.h"
#include "Engine/Audio/SpscQueue.h"

namespace engine {

class AudioClip;

/// Identifies one playing sound. 0 is no voice.
using VoiceId = uint32_t;

/// One instruction from the main thread to the audio thread.
struct MixCommand {
    enum class Kind : uint8_t {
        Start,         ///< voice, clip, gain, loop, group, frame (start position)
        Stop,          ///< voice: fades out over one block, then ends
        SetGain,       ///< voice, gain
        SetLoop,       ///< voice, loop
        SetGroup,      ///< voice, group
        Seek,          ///< voice, frame
        SetGroupGain,  ///< group, gain
        SetOutput,     ///< muted, paused
    };
    Kind kind = Kind::Stop;
    bool loop = false;
    bool muted = false;
    bool paused = false;
    VoiceId voice = 0;
    int group = -1;  ///< -1: no group (straight to the output)
    float gain = 1.0f;
    int64_t frame = 0;
    /// Kept alive by the main thread until the voice is reported ended.
    const AudioClip* clip = nullptr;
};

class VoiceMixer {
public:
    /// Frames mixed per block; gain changes ramp over one block.
    static constexpr int kBlockFrames = 256;

    VoiceMixer();

    // ---- main thread ----

    /// Queues a command. False when the queue is full; the caller keeps it and retries.
    bool Submit(const MixCommand& command) { return commands_.TryPush(command); }
    /// Takes the next voice that has finished (played out or stopped). False when none.
    bool PollEnded(VoiceId& voice) { return ended_.TryPop(voice); }
    /// Play position (frames into its clip) of a sounding voice, or -1 when the voice has
    /// not started on the audio thread yet or has ended.
    int64_t PublishedPosition(VoiceId voice) const;

    // ---- audio thread (or the main thread when no device runs the mix) ----

    /// Applies queued commands, then writes `frames` interleaved stereo frames to `out`.
    void Mix(float* out, int frames);
    /// The same as Mix for everything but the sound, which is not made: voices move on,
    /// loop and end exactly as they would (for a backend that throws the mix away).
    void Skip(int frames);

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        int64_t position = 0;
        float gain = 1.0f;
        float appliedGain = 0.0f;  ///< gain used at the end of the last block (ramp start)
        int group = -1;
        bool loop = false;
        bool stopping = false;
    };

    void ApplyCommands();
    void Apply(const MixCommand& command);
    Voice* Find(VoiceId id);
    float TargetGain(const Voice& voice) const;
    void MixBlock(float* out, int frames);
    // Adds one voice's next frames into the block (none: only moves it on); false once the
    // voice has finished.
    bool RenderVoice(Voice& voice, float* block, int frames);
    void EndVoice(std::size_t index);
    void PublishPositions();

    SpscQueue<MixCommand, 4096> commands_;
    SpscQueue<VoiceId, 2 * kMaxAudioVoices> ended_;
    // Per voice slot: (id << 32) | position, so one load reads a consistent pair.
    std::array<std::atomic<uint64_t>, kMaxAudioVoices> published_{};

    std::array<Voice, kMaxAudioVoices> voices_{};
    // Slots at and past this hold no voice and publish nothing: the passes over the slots
    // stop here (a level plays a handful of its 128 voices).
    std::size_t usedEnd_ = 0;
    std::array<float, kMaxMixerGroups> groupGains_{};
    std::array<float, kBlockFrames * kAudioChannels> block_{};
    std::array<float, kBlockFrames * kAudioChannels> voiceBlock_{};  // one voice's frames
    SoftLimiter limiter_;
    bool muted_ = false;
    bool paused_ = false;
    float outputGain_ = 1.0f;  ///< ramps to 0 while muted or paused
};

}  // namespace engine
