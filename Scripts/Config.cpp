#include "Scripts/Config.h"

#include "Engine/Data/Preferences.h"
#include "Scripts/Manager/SoundManager.h"

using engine::PlayerPrefs;
using Manager::SoundManager;

namespace {
constexpr int kDefaultVolume = 80;

// A switch is on exactly when the stored integer is 1.
bool ReadSwitch(const char* key) {
    return PlayerPrefs::GetInt(key, 1) == 1;
}

template <class Apply>
void WriteSwitch(const char* key, bool value, Apply apply) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    if (SoundManager* sound = SoundManager::Instance()) apply(*sound);
}

template <class Apply>
void WriteVolume(const char* key, int value, Apply apply) {
    PlayerPrefs::SetInt(key, value);
    if (SoundManager* sound = SoundManager::Instance()) apply(*sound);
}
}  // namespace

bool Config::MusicOn() {
    return ReadSwitch("Music");
}
bool Config::SoundOn() {
    return ReadSwitch("Sound");
}
bool Config::DialogueOn() {
    return ReadSwitch("Dialogue");
}
bool Config::AmbientOn() {
    return ReadSwitch(" Ambient");
}

void Config::SetMusicOn(bool v) {
    WriteSwitch("Music", v, [v](SoundManager& s) { s.SetMusicOn(v); });
}
void Config::SetSoundOn(bool v) {
    WriteSwitch("Sound", v, [v](SoundManager& s) { s.SetSoundOn(v); });
}
void Config::SetDialogueOn(bool v) {
    WriteSwitch("Dialogue", v, [v](SoundManager& s) { s.SetDialogueOn(v); });
}
void Config::SetAmbientOn(bool v) {
    WriteSwitch(" Ambient", v, [v](SoundManager& s) { s.SetAmbientOn(v); });
}

int Config::MusicVolume() {
    return PlayerPrefs::GetInt("MusicVolume", kDefaultVolume);
}
int Config::SoundVolume() {
    return PlayerPrefs::GetInt("SoundVolume", kDefaultVolume);
}
int Config::DialogueVolume() {
    return PlayerPrefs::GetInt("DialogueVolume", kDefaultVolume);
}
int Config::AmbientVolume() {
    return PlayerPrefs::GetInt("AmbientVolume", kDefaultVolume);
}

void Config::SetMusicVolume(int v) {
    WriteVolume("MusicVolume", v, [v](SoundManager& s) { s.SetMusicVolume(v); });
}
void Config::SetSoundVolume(int v) {
    WriteVolume("SoundVolume", v, [v](SoundManager& s) { s.SetSoundVolume(v); });
}
void Config::SetDialogueVolume(int v) {
    WriteVolume("DialogueVolume", v, [v](SoundManager& s) { s.SetDialogueVolume(v); });
}
void Config::SetAmbientVolume(int v) {
    WriteVolume("AmbientVolume", v, [v](SoundManager& s) { s.SetAmbientVolume(v); });
}
