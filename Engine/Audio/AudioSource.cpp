/*
 * Starts voices in the AudioSystem, remembers their ids and passes later changes of the source's
 * fields on to them. Play owns a single voice that each call replaces, while PlayOneShot adds
 * voices that may overlap, each with its own volume scale. An id of 0 means no voice. SyncVoices
 * compares the fields with the values last sent and forwards the differences; once no voice is
 * left it clears the registration, and the next start registers the source again.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace engine {
namespace {

AudioSystem& Audio() {
    return Runtime::Get().GetService<AudioSystem>();
}

}  // namespace

AudioSource::~AudioSource() {
    // Normally OnDisable has stopped everything; this covers sources torn down otherwise.
    if (voice_ == 0 && oneShots_.empty()) return;
    // During shutdown the runtime may already be gone, and its voices no longer matter;
    // FindService likewise allows for an absent audio system.
    if (!Runtime::Exists()) return;
    if (AudioSystem* audio = Runtime::Get().FindService<AudioSystem>()) {
        audio->Stop(voice_);
        for (const OneShot& shot : oneShots_) audio->Stop(shot.voice);
    }
}

float AudioSource::SourceGain() const {
    // Written as a negated comparison so that a NaN volume also gives 0.
    if (mute || !(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + gameObject().Path() + "': " + what +
                 " refused, the source is inactive or disabled");
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    AudioSystem& audio = Audio();
    // The old voice is stopped first, so calling Play again restarts the sound instead of layering
    // a second copy.
    audio.Stop(voice_);
    VoiceSettings settings;
    settings.gain = SourceGain();
    settings.loop = loop;
    settings.group = outputAudioMixerGroup;
    voice_ = audio.Play(clip, settings);
    // Records what the new voice was given, so the next SyncVoices sends only what changed since.
    sentGain_ = settings.gain;
    sentLoop_ = loop;
    sentGroup_ = outputAudioMixerGroup;
    if (!registered_ && voice_ != 0) registered_ = audio.WatchSource(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '" + gameObject().Path() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Negative and NaN scales become 0. There is no upper limit: volume 0.5 with scale 2 gives a
    // gain of 1.
    if (!(volumeScale > 0.0f)) volumeScale = 0.0f;
    AudioSystem& audio = Audio();
    // Drop finished one-shots so a source played often does not collect them.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.IsPlaying(s.voice); });
    VoiceSettings settings;
    settings.gain = SourceGain() * volumeScale;
    settings.group = outputAudioMixerGroup;
    const VoiceId id = audio.Play(std::move(oneShot), settings);
    if (id == 0) return;
    oneShots_.push_back(OneShot{id, volumeScale});
    if (!registered_) registered_ = audio.WatchSource(*this);
}

void AudioSource::Stop() {
    if (voice_ == 0 && oneShots_.empty()) return;
    AudioSystem& audio = Audio();
    audio.Stop(voice_);
    // Forgetting the ids lets a repeated Stop return early, as when OnDestroy follows OnDisable.
    voice_ = 0;
    for (const OneShot& shot : oneShots_) audio.Stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0 && oneShots_.empty()) return false;
    const AudioSystem& audio = Audio();
    if (audio.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return audio.IsPlaying(s.voice); });
}

float AudioSource::time() const {
    if (voice_ == 0) return 0.0f;
    return static_cast<float>(Audio().Time(voice_));
}

void AudioSource::SetTime(float seconds) {
    if (voice_ != 0) Audio().Seek(voice_, seconds);
}

// Ended voices are dropped first, so updates go only to those still playing. False means nothing
// is left to keep in step.
bool AudioSource::SyncVoices() {
    AudioSystem& audio = Audio();
    if (voice_ != 0 && !audio.IsPlaying(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.IsPlaying(s.voice); });
    if (voice_ == 0 && oneShots_.empty()) {
        registered_ = false;
        return false;
    }
    const float gain = SourceGain();
    if (gain != sentGain_) {
        sentGain_ = gain;
        audio.SetGain(voice_, gain);
        // Each one-shot keeps its scale so its gain can be worked out anew: volume 0.5 and scale
        // 0.4 give 0.2.
        for (const OneShot& s : oneShots_) audio.SetGain(s.voice, gain * s.volumeScale);
    }
    if (loop != sentLoop_) {
        sentLoop_ = loop;
        // Looping applies to the Play voice alone; one-shots do not follow the field.
        audio.SetLoop(voice_, loop);
    }
    if (outputAudioMixerGroup != sentGroup_) {
        sentGroup_ = outputAudioMixerGroup;
        audio.SetGroup(voice_, sentGroup_);
        for (const OneShot& s : oneShots_) audio.SetGroup(s.voice, sentGroup_);
    }
    return true;
}

void AudioSource::OnEnable() {
    // OnDisable has stopped and forgotten the earlier voice, so enabling again starts a new one
    // rather than resuming.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
