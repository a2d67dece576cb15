/*
 * Loads clips by name, starts and stops them on three audio sources, and turns stored volumes and
 * switches into mixer parameters. Start copies the settings out of Config, and later changes come
 * in through the setters. Both routes end in SetVolume, the one place here that writes the mixer.
 * A channel keeps its volume apart from its switch, so turning it off does not lose the level.
 * Ambient has a mixer parameter but no source in this class.
 */
#include "Scripts/Manager/SoundManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Scripts/Config.h"

namespace Manager {

void SoundManager::Start() {
    // Volumes first: the switches are still off, so these only store them.
    SetMusicVolume(Config::MusicVolume());
    SetSoundVolume(Config::SoundVolume());
    SetDialogueVolume(Config::DialogueVolume());
    SetAmbientVolume(Config::AmbientVolume());
    // The switch fields are set directly and followed by a mute call, which writes the mixer
    // whatever the value. A channel whose configured volume is 0 needs this: its volume setter
    // returned early because the field already held 0.
    musicOn = Config::MusicOn();
    MusicMute(!musicOn);
    soundOn = Config::SoundOn();
    SoundMute(!soundOn);
    dialogueOn = Config::DialogueOn();
    DialogueMute(!dialogueOn);
    ambientOn = Config::AmbientOn();
    AmbientMute(!ambientOn);
}

void SoundManager::PlayMusic(const std::string& name, bool isLoop) {
    // The clip is loaded before the source is touched, so a name that finds nothing leaves the
    // current music playing.
    auto clip = engine::Resources::Load<engine::AudioClip>(MusicPath + name);
    if (!clip) {
        engine::Log::Info("PlayMusic:" + name + " not existed");
        return;
    }
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->loop = isLoop;
    source->clip = clip;
    source->Play();
}

// Plays as a one-shot, without stopping the source or replacing its clip as PlayMusic and
// PlayDialogue do.
void SoundManager::PlaySound(const ClipRef& clip) {
    if (!clip) {
        engine::Log::Info("PlaySound: not existed");
        return;
    }
    if (engine::AudioSource* source = soundAudioSource.Get()) source->PlayOneShot(clip);
}

// A name that loads nothing becomes a null clip, which PlaySound logs and ignores.
void SoundManager::PlaySoundByName(const std::string& name) {
    PlaySound(engine::Resources::Load<engine::AudioClip>(SoundPath + name));
}

void SoundManager::PlayDialogue(const ClipRef& clip) {
    if (!clip) {
        engine::Log::Info("PlayDialogue: not existed");
        return;
    }
    // One line is heard at a time: a new clip cuts off the one still playing. The source's loop
    // flag is left as it was, unlike in PlayMusic.
    engine::AudioSource* source = dialogueAudioSource.Get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->clip = clip;
    source->Play();
}

void SoundManager::PlayDialogueByName(const std::string& name) {
    PlayDialogue(engine::Resources::Load<engine::AudioClip>(DialoguePath + name));
}

// A missing source counts as not playing.
bool SoundManager::IsSoundPlay() const {
    engine::AudioSource* source = soundAudioSource.Get();
    return source && source->isPlaying();
}

void SoundManager::StopSound() {
    engine::AudioSource* source = soundAudioSource.Get();
    if (source && source->isPlaying()) source->Stop();
}

void SoundManager::StopMusic() {
    engine::AudioSource* source = musicAudioSource.Get();
    if (source && source->isPlaying()) source->Stop();
}

void SoundManager::PlayClick() {
    // The leading :: is needed: inside this class plain SoundPath means the folder prefix
    // constant, not the clip table.
    if (::SoundPath* table = ::SoundPath::Instance()) PlaySound(table->RandomClick());
}

void SoundManager::SetVolume(const std::string& name, int value) {
    // Volume 100 gives 0 dB, 60 gives -20 dB and 0 gives -50 dB. Without a mixer the call does
    // nothing.
    if (audioMixer) audioMixer->SetFloat(name, VolumeToDecibels(value));
}

// Muting writes the level of volume 0, which is -50 dB, and leaves musicVolume and musicOn alone.
// Unmuting can therefore restore the stored volume: 80 comes back as -10 dB. The other three
// channels work the same way.
void SoundManager::MusicMute(bool mute) {
    SetVolume("MusicVolume", mute ? 0 : musicVolume);
}
void SoundManager::SoundMute(bool mute) {
    SetVolume("SoundVolume", mute ? 0 : soundVolume);
}
void SoundManager::DialogueMute(bool mute) {
    SetVolume("DialogueVolume", mute ? 0 : dialogueVolume);
}
void SoundManager::AmbientMute(bool mute) {
    SetVolume("AmbientVolume", mute ? 0 : ambientVolume);
}

// Writing a switch always rewrites the mixer, even with the same value.
void SoundManager::SetMusicOn(bool v) {
    // Switching on also applies a volume that was stored while the channel was off.
    musicOn = v;
    MusicMute(!v);
}
void SoundManager::SetSoundOn(bool v) {
    soundOn = v;
    SoundMute(!v);
}
void SoundManager::SetDialogueOn(bool v) {
    dialogueOn = v;
    DialogueMute(!v);
}
void SoundManager::SetAmbientOn(bool v) {
    ambientOn = v;
    AmbientMute(!v);
}

// A volume reaches the mixer only when it changed and its channel is on.
void SoundManager::SetMusicVolume(int v) {
    if (v == musicVolume) return;
    musicVolume = v;
    if (musicOn) SetVolume("MusicVolume", v);
}
void SoundManager::SetSoundVolume(int v) {
    if (v == soundVolume) return;
    soundVolume = v;
    if (soundOn) SetVolume("SoundVolume", v);
}
void SoundManager::SetDialogueVolume(int v) {
    if (v == dialogueVolume) return;
    dialogueVolume = v;
    if (dialogueOn) SetVolume("DialogueVolume", v);
}
void SoundManager::SetAmbientVolume(int v) {
    if (v == ambientVolume) return;
    ambientVolume = v;
    if (ambientOn) SetVolume("AmbientVolume", v);
}

ENGINE_REFLECT(SoundManager) {
    // Reflected calls to PlaySound and PlayDialogue take a clip name, since they are bound to the
    // ByName versions.
    type.Base<MonoSingletonBase>()
        .Field("audioMixer", &SoundManager::audioMixer)
        .Field("musicAudioSource", &SoundManager::musicAudioSource)
        .Field("soundAudioSource", &SoundManager::soundAudioSource)
        .Field("dialogueAudioSource", &SoundManager::dialogueAudioSource)
        .Property("MusicOn", &SoundManager::MusicOn, &SoundManager::SetMusicOn)
        .Property("SoundOn", &SoundManager::SoundOn, &SoundManager::SetSoundOn)
        .Property("DialogueOn", &SoundManager::DialogueOn, &SoundManager::SetDialogueOn)
        .Property("AmbientOn", &SoundManager::AmbientOn, &SoundManager::SetAmbientOn)
        .Property("MusicVolume", &SoundManager::MusicVolume, &SoundManager::SetMusicVolume)
        .Property("SoundVolume", &SoundManager::SoundVolume, &SoundManager::SetSoundVolume)
        .Property("DialogueVolume", &SoundManager::DialogueVolume, &SoundManager::SetDialogueVolume)
        .Property("AmbientVolume", &SoundManager::AmbientVolume, &SoundManager::SetAmbientVolume)
        .Method("PlaySound", &SoundManager::PlaySoundByName)
        .Method("PlayDialogue", &SoundManager::PlayDialogueByName)
        .Method("StopSound", &SoundManager::StopSound)
        .Method("StopMusic", &SoundManager::StopMusic)
        .Method("MusicMute", &SoundManager::MusicMute)
        .Method("SoundMute", &SoundManager::SoundMute)
        .Method("DialogueMute", &SoundManager::DialogueMute)
        .Method("AmbientMute", &SoundManager::AmbientMute);
}

}  // namespace Manager
