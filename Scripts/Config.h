#pragma once
// The persisted audio settings: keys and defaults in one place. Reads go to the preference
// store; writes store the value and apply it to the running sound manager at once. Writes
// do not save the store (the settings window saves on confirm).

class Config {
public:
    static bool MusicOn();
    static void SetMusicOn(bool value);
    static bool SoundOn();
    static void SetSoundOn(bool value);
    static bool DialogueOn();
    static void SetDialogueOn(bool value);
    /// Stored under " Ambient" (with the leading blank), unlike "AmbientVolume".
    static bool AmbientOn();
    static void SetAmbientOn(bool value);

    static int MusicVolume();
    static void SetMusicVolume(int value);
    static int SoundVolume();
    static void SetSoundVolume(int value);
    static int DialogueVolume();
    static void SetDialogueVolume(int value);
    static int AmbientVolume();
    static void SetAmbientVolume(int value);
};
