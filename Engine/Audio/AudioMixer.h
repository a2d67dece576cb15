#pragma once
// A mixer asset: a tree of groups, each with a volume in decibels, and named parameters
// exposed to the game that drive group volumes. Main thread only; the audio system reads
// the resulting group gains each frame and hands them to the audio thread.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Asset.h"

namespace engine {

/// Decibels at or below which a group is silent (the mixer's silence floor).
inline constexpr float kMixerSilenceDb = -80.0f;
/// Highest boost a group applies; louder settings are held here.
inline constexpr float kMixerMaxDb = 20.0f;

/// Amplitude factor for a level in decibels: 10^(dB/20), 0 at or below the silence floor,
/// held at kMixerMaxDb above it. NaN reads as silence.
float DecibelsToGain(float decibels);

struct AudioMixerGroup {
    std::string name;
    int parent = -1;  ///< Index of the parent group; -1 for the master group only.
    float volumeDb = 0.0f;
};

class AudioMixer : public Asset {
public:
    /// An empty mixer with only its master group, named `masterName`. `name` serves as its
    /// resource path until the resource store sets the real one.
    explicit AudioMixer(std::string name, std::string masterName = "Master");

    /// The mixer used when no asset is loaded: "Master" with "Music", "Sound", "Dialogue"
    /// and "Ambient" below it, their volumes exposed as "MusicVolume", "SoundVolume",
    /// "DialogueVolume" and "AmbientVolume".
    static std::shared_ptr<AudioMixer> CreateDefault();

    /// Adds a group under `parent`. Returns its index, or -1 (with one log line) when the
    /// name is taken, the parent is unknown or the mixer is full.
    int AddGroup(std::string name, std::string_view parent, float volumeDb = 0.0f);
    /// Exposes the volume of `group` as parameter `name`. False (with one log line) when
    /// the group is unknown or the name is taken.
    bool ExposeVolume(std::string name, std::string_view group);

    /// Sets an exposed parameter in decibels. False when no parameter has that name (one
    /// log line the first time a name is missed) or the value is NaN.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter in decibels into `value`. False (value untouched) when
    /// no parameter has that name.
    bool GetFloat(std::string_view name, float& value) const;

    /// Sets a group's own volume in decibels directly (NaN and unknown indices are ignored).
    void SetGroupVolume(int index, float decibels);

    /// Index of the group with that name, or -1.
    int FindGroup(std::string_view name) const;
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    const AudioMixerGroup& Group(int index) const { return groups_.at(index); }
    /// The amplitude factor a sound routed to the group gets: its own volume times those
    /// of all groups above it.
    float EffectiveGain(int index) const;

    /// Rises on every change of a group volume, so readers can skip unchanged mixers.
    uint64_t Version() const { return version_; }

private:
    struct Parameter {
        std::string name;
        int group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<AudioMixerGroup> groups_;
    std::vector<Parameter> parameters_;
    mutable std::set<std::string, std::less<>> missedNames_;
    uint64_t version_ = 1;
};

/// Reads a mixer asset (JSON) from a file. The resource store calls this with a resolved
/// path. Returns null with one log line when the file is missing, not JSON or has no
/// master group; a bad group or parameter entry is skipped with one log line naming it.
std::shared_ptr<AudioMixer> LoadAudioMixer(const std::string& filePath);

/// Same as LoadAudioMixer for JSON text; `sourceName` names it in log lines.
std::shared_ptr<AudioMixer> ParseAudioMixer(std::string_view json, const std::string& sourceName);

}  // namespace engine
