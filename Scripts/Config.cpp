/*
 * Reads and writes the music, sound, dialogue and ambient settings, each as an on/off switch and a
 * volume. The public methods only pair a key with a helper: getters go through ReadSwitch or
 * ReadVolume, which turn the stored integer into a usable value, and setters go through
 * WriteSwitch or WriteVolume, which store first and then hand the sound manager to a small lambda.
 * No setting is cached here, so a getter called after a setter asks the store again.
 */
#include "Scripts/Config.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Data/Preferences.h"
#include "Scripts/Manager/SoundManager.h"

using engine::PlayerPrefs;
using Manager::SoundManager;

namespace {
constexpr int kDefaultVolume = 80;

// A switch is on exactly when the stored integer is 1.
bool ReadSwitch(const char* key) {
    // The fallback of 1 makes a switch that was never stored read as on.
    return PlayerPrefs::GetInt(key, 1) == 1;
}

// Without a sound manager instance the value is only stored and `apply` is not called.
template <class Apply>
void WriteSwitch(const char* key, bool value, Apply apply) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    if (SoundManager* sound = SoundManager::Instance()) apply(*sound);
}

// A volume is 0..100 wherever it is read: a stored 150 would otherwise play at +25 dB
// behind a slider that shows 100. Each bad stored value is reported once.
int ReadVolume(const char* key) {
    int stored = PlayerPrefs::GetInt(key, kDefaultVolume);
    int v = std::clamp(stored, 0, 100);
    if (v != stored) {
        // Shared by all volume keys; the closing semicolon keeps values apart, so 101 is still
        // reported after 1010 for the same key.
        static std::string reported;  // "key=value;" of the values already reported
        std::string entry = std::string(key) + "=" + std::to_string(stored) + ";";
        if (reported.find(entry) == std::string::npos) {
            reported += entry;
            engine::Log::Warning("Settings: stored " + std::string(key) + " " +
                                 std::to_string(stored) + " is outside 0-100; using " +
                                 std::to_string(v));
        }
    }
    return v;
}

// The value is stored as given; the range is applied when ReadVolume fetches it, so a stored 120
// reads back as 100.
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
    return ReadVolume("MusicVolume");
}
int Config::SoundVolume() {
    return ReadVolume("SoundVolume");
}
int Config::DialogueVolume() {
    return ReadVolume("DialogueVolume");
}
int Config::AmbientVolume() {
    return ReadVolume("AmbientVolume");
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
