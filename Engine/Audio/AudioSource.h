#pragma once
// AudioSource: a component that plays clips through the audio system. One main clip at a
// time (Play, with loop) plus any number of one-shots on top (PlayOneShot). Playback runs
// on real time, so it goes on while the game's time scale is 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    // ---- designer fields ----
    /// The clip Play starts. Changing it does not touch what plays already.
    std::shared_ptr<AudioClip> clip;
    /// Play repeats the clip until stopped. Changing it while playing takes effect at once.
    bool loop = false;
    /// 0..1, applied to everything this source plays (one-shots too), also while playing.
    float volume = 1.0f;
    /// Silences this source; its sounds still play on unheard.
    bool mute = false;
    /// Play the clip whenever the source becomes active and enabled.
    bool playOnAwake = true;
    /// Name of the mixer group to play through ("Music", "Sound", ...); empty sends the
    /// sound straight to the output (or to the audio system's default group).
    std::string outputAudioMixerGroup;

    ~AudioSource() override;

    /// Plays `clip` from its start, replacing the clip that plays (one-shots go on).
    /// Does nothing without a clip; refused with a log line while the source is inactive.
    void Play();
    /// Plays `oneShot` once over whatever plays, at volume × volumeScale. It does not
    /// change `clip`. Warning: a null clip or an inactive source only writes a log line.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// True while the clip or any one-shot of this source plays.
    bool isPlaying() const;
    /// Seconds into the clip that Play started; 0 when it does not play.
    float time() const;
    /// Moves the playing clip to `seconds` (held to its length).
    void SetTime(float seconds);

    /// Hands changed fields (volume, mute, loop, group) to the playing voices and forgets
    /// finished ones; false once nothing plays. The audio system calls it each frame end.
    bool SyncVoices();

    /// Plays the clip when playOnAwake is set.
    void OnEnable() override;
    /// Stops everything the source plays (a disabled source is silent).
    void OnDisable() override;
    /// Stops everything the source plays.
    void OnDestroy() override;

private:
    struct OneShot {
        uint32_t voice;
        float volumeScale;
    };
    float SourceGain() const;
    bool CanPlay(const char* what);
    void Forget(AudioSystem& audio);

    uint32_t voice_ = 0;  // the clip Play started; 0 when none
    std::vector<OneShot> oneShots_;
    // What the voices were last told, to send only changes.
    float sentGain_ = 1.0f;
    bool sentLoop_ = false;
    std::string sentGroup_;
    bool registered_ = false;
};

}  // namespace engine
