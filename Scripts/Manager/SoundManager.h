#pragma once
// All game audio through four mixer channels (music, sound, dialogue, ambient), each with
// a switch and an integer volume mapped to decibels as volume x 0.5 - 50.

#include <memory>
#include <string>

#include "Engine/Core/Ref.h"
#include "Scripts/SoundPath.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace Manager {

class SoundManager : public MonoSingleton<SoundManager> {
public:
    std::shared_ptr<engine::AudioMixer> audioMixer;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> soundAudioSource;
    engine::Ref<engine::AudioSource> dialogueAudioSource;

    static constexpr const char* MusicPath = "Music/";
    static constexpr const char* SoundPath = "Sound/";
    static constexpr const char* DialoguePath = "Dialogue/";

    void PlayMusic(const std::string& name, bool isLoop);
    void PlaySound(const ClipRef& clip);
    void PlaySoundByName(const std::string& name);
    void PlayDialogue(const ClipRef& clip);
    void PlayDialogueByName(const std::string& name);
    bool IsSoundPlay() const;
    void StopSound();
    void StopMusic();
    /// Plays one random button click from the clip table.
    void PlayClick();

    void MusicMute(bool mute);
    void SoundMute(bool mute);
    void DialogueMute(bool mute);
    void AmbientMute(bool mute);
    /// Writes mixer parameter `name` with value x 0.5 - 50 dB (no clamping).
    void SetVolume(const std::string& name, int value);

    bool MusicOn() const { return musicOn; }
    void SetMusicOn(bool v);
    bool SoundOn() const { return soundOn; }
    void SetSoundOn(bool v);
    bool DialogueOn() const { return dialogueOn; }
    void SetDialogueOn(bool v);
    bool AmbientOn() const { return ambientOn; }
    void SetAmbientOn(bool v);
    int MusicVolume() const { return musicVolume; }
    void SetMusicVolume(int v);
    int SoundVolume() const { return soundVolume; }
    void SetSoundVolume(int v);
    int DialogueVolume() const { return dialogueVolume; }
    void SetDialogueVolume(int v);
    int AmbientVolume() const { return ambientVolume; }
    void SetAmbientVolume(int v);

    /// The decibels a channel volume maps to.
    static float VolumeToDecibels(int volume) { return static_cast<float>(volume) * 0.5f - 50.f; }

protected:
    void Start() override;

private:
    bool musicOn = false, soundOn = false, dialogueOn = false, ambientOn = false;
    int musicVolume = 0, soundVolume = 0, dialogueVolume = 0, ambientVolume = 0;
};

}  // namespace Manager
