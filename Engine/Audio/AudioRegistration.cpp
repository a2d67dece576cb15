// Hooks the audio module into the data layer: the AudioSource type for scenes and
// templates, and the loaders that let the resource store read clips and mixers.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"

namespace engine {

ENGINE_REFLECT(AudioSource) {
    type.Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

namespace {

[[maybe_unused]] const bool g_audioLoadersRegistered = [] {
    // The browser build packs its clips as Ogg Vorbis under the same names.
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg"},
        [](const std::string& file) -> std::shared_ptr<Asset> { return LoadAudioClip(file); });
    Resources::RegisterLoader<AudioMixer>(
        {".json"},
        [](const std::string& file) -> std::shared_ptr<Asset> { return LoadAudioMixer(file); });
    return true;
}();

}  // namespace

}  // namespace engine
