/*
 * Keeps the group tree as a flat list in which each entry holds its parent's index, and turns that
 * tree into gains on request. The constructor puts the master at index 0 and AddGroup only appends
 * below a group that already exists, so a parent's index is smaller than its child's. Parameters
 * store a group index rather than a name, which stays valid because groups are not removed or
 * reordered here. SetFloat resolves a parameter and hands over to SetGroupVolume, where a real
 * change raises the version.
 */
#include "Engine/Audio/AudioMixer.h"

#include <cmath>

#include "Engine/Audio/AudioFormat.h"
#include "Engine/Core/Log.h"

namespace engine {

// NaN fails every comparison, so it is tested by itself before it could reach pow. By the formula
// -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10; 35 dB is held to 10 as well.
float DecibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= kMixerSilenceDb) return 0.0f;
    if (decibels > kMixerMaxDb) decibels = kMixerMaxDb;
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer(std::string name, std::string masterName) {
    resourcePath = std::move(name);
    groups_.push_back(AudioMixerGroup{std::move(masterName), -1, 0.0f});
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_shared<AudioMixer>("DefaultMixer");
    for (const char* channel : {"Music", "Sound", "Dialogue", "Ambient"}) {
        mixer->AddGroup(channel, "Master");
        mixer->ExposeVolume(std::string(channel) + "Volume", channel);
    }
    return mixer;
}

int AudioMixer::AddGroup(std::string name, std::string_view parent, float volumeDb) {
    const int parentIndex = FindGroup(parent);
    if (parentIndex < 0) {
        // The parameter `name` hides the asset's own name(), hence the qualified call.
        Log::Error("AudioMixer " + Asset::name() + ": group \"" + name +
                   "\" has unknown parent \"" + std::string(parent) + "\"");
        return -1;
    }
    if (FindGroup(name) >= 0) {
        Log::Error("AudioMixer " + Asset::name() + ": group \"" + name + "\" is defined twice");
        return -1;
    }
    if (GroupCount() >= kMaxMixerGroups) {
        Log::Error("AudioMixer " + Asset::name() + ": group \"" + name +
                   "\" exceeds the limit of " + std::to_string(kMaxMixerGroups) + " groups");
        return -1;
    }
    // A stored NaN would read as silence in DecibelsToGain, so a NaN start volume becomes 0 dB,
    // which leaves the level unchanged.
    if (std::isnan(volumeDb)) volumeDb = 0.0f;
    groups_.push_back(AudioMixerGroup{std::move(name), parentIndex, volumeDb});
    ++version_;
    return GroupCount() - 1;
}

bool AudioMixer::ExposeVolume(std::string name, std::string_view group) {
    const int groupIndex = FindGroup(group);
    if (groupIndex < 0) {
        Log::Error("AudioMixer " + Asset::name() + ": parameter \"" + name +
                   "\" names unknown group \"" + std::string(group) + "\"");
        return false;
    }
    if (FindParameter(name) != nullptr) {
        Log::Error("AudioMixer " + Asset::name() + ": parameter \"" + name + "\" is exposed twice");
        return false;
    }
    parameters_.push_back(Parameter{std::move(name), groupIndex});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        // The insert reports true only for a name not yet in the set, which limits a call repeated
        // each frame to one warning.
        if (missedNames_.insert(std::string(name)).second) {
            Log::Warning("AudioMixer " + Asset::name() + ": no exposed parameter \"" +
                         std::string(name) + "\"");
        }
        return false;
    }
    if (std::isnan(decibels)) return false;
    SetGroupVolume(parameter->group, decibels);
    return true;
}

void AudioMixer::SetGroupVolume(int index, float decibels) {
    if (index < 0 || index >= GroupCount() || std::isnan(decibels)) return;
    AudioMixerGroup& group = groups_[index];
    if (group.volumeDb != decibels) {
        group.volumeDb = decibels;
        ++version_;
    }
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) return false;
    value = groups_[parameter->group].volumeDb;
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (int i = 0; i < GroupCount(); ++i) {
        if (groups_[i].name == name) return i;
    }
    return -1;
}

// Multiplying the factors equals adding the decibels: a group at -20 dB under a master at -20 dB
// gets 0.1 * 0.1 = 0.01, or -40 dB. One silent group on the way up silences everything below it.
// An index outside the list skips the loop and gives 1.
float AudioMixer::EffectiveGain(int index) const {
    float gain = 1.0f;
    // Parents always precede their children, so this walk ends at the master group.
    for (int i = index; i >= 0 && i < GroupCount(); i = groups_[i].parent) {
        gain *= DecibelsToGain(groups_[i].volumeDb);
    }
    return gain;
}

// The pointer goes into parameters_, so it holds only until ExposeVolume next adds an entry.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace engine
