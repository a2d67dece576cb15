// Audio in data: AudioSource read from scene files, clips and mixers from the resource store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Data/SceneLoading.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An extra asset root with Resources/Sound/beep.wav (0.5 s at 0.5) in a temporary folder.
class AudioDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("audio_data_test_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Resources" / "Sound");
        audiotest::WriteFile((root_ / "Resources" / "Sound" / "beep.wav").string(),
                             audiotest::WavBytes(48000, 1, std::vector<float>(24000, 0.5f), false));
        EngineTest::SetUp();  // a new runtime: default roots, no cached mixer
        // Has to come after the base SetUp, which starts again from the default roots. Being
        // first, this root is searched before the others.
        Resources::AddRootFirst(root_.string());
    }
    void TearDown() override {
        // The runtime goes first: 16-bit clips read their samples from the file only when they
        // first play, so the files stay until nothing can play.
        EngineTest::TearDown();
        fs::remove_all(root_);
    }
    AudioSystem& Audio() { return runtime->GetService<AudioSystem>(); }

    fs::path root_;
};

// The clip is named by its path below Resources without the extension, and the group by its name
// in the mixer.
const char* kSpeakerScene = R"({"format": 1, "objects": [
    {"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Sound/beep", "loop": true, "volume": 0.5,
         "playOnAwake": true, "outputAudioMixerGroup": "Music"}]}]})";

TEST_F(AudioDataTest, SceneSourcePlaysItsClipOnAwake) {
    // Set before the scene loads, so the source starts at half gain from its first sample.
    Audio().Mixer()->SetFloat("MusicVolume", -6.0206f);
    LoadSceneText(kSpeakerScene);
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->resourcePath, "Sound/beep");
    EXPECT_EQ(source->clip->name(), "beep");
    EXPECT_NEAR(source->clip->length(), 0.5f, 1e-4f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    // The sample 0.5, the source's volume 0.5 and the Music gain 0.5 multiply to 0.125.
    EXPECT_NEAR(Audio().RenderMix(100)[0], 0.5f * 0.5f * 0.5f, 1e-3f);
    Seconds(2.0f);  // looped well past its length
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AudioDataTest, FieldsAreWrittenBackWithTheClipPath) {
    LoadSceneText(kSpeakerScene);
    GameObject* speaker = GameObject::Find("Speaker");
    const nlohmann::json written = WriteObject(*speaker, false);
    const nlohmann::json& fields = written["components"][0];
    EXPECT_EQ(fields["type"], "AudioSource");
    // The clip goes back as the path it was loaded by, not as sample data, so the written object
    // can be read again.
    EXPECT_EQ(fields["clip"], "Sound/beep");
    EXPECT_EQ(fields["outputAudioMixerGroup"], "Music");
    // 0.5 has an exact float form, so comparing it with a double is exact here.
    EXPECT_EQ(fields["volume"], 0.5);
    // The scene text never mentioned mute; its default is written too.
    EXPECT_EQ(fields["mute"], false);
}

TEST_F(AudioDataTest, BoundCallsPlayAndStopByName) {
    LoadSceneText(R"({"format": 1, "objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Sound/beep", "playOnAwake": false}]}]})");
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    // CallMethod looks the method up by its text name and returns true when it is bound, which is
    // how data can trigger a source without compiled code.
    EXPECT_TRUE(source->CallMethod("Play"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->CallMethod("Stop"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioDataTest, MissingClipIsOneLineAndTheSceneStillLoads) {
    LoadSceneText(R"({"format": 1, "objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Sound/nothing"}]}]})");
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    // A missing clip leaves the field null and the component in place, so the rest of the scene is
    // not lost.
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Log::Count("Sound/nothing"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(AudioDataTest, WrongFieldTypeNamesTheField) {
    const char* text = R"({"format": 1, "objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "volume": "loud"}]}]})";
    // A field of the wrong type stops the read with an exception, unlike a missing clip, which is
    // only logged.
    try {
        ReadScene("Bad", ParseDataFile(text, "Bad.json"), "Bad.json");
        FAIL() << "a text volume was accepted";
    } catch (const DataError& e) {
        // The message has to name both the field and the object, so that whoever edits the scene
        // can find the entry.
        EXPECT_NE(std::string(e.what()).find("volume"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Speaker"), std::string::npos) << e.what();
    }
}

TEST_F(AudioDataTest, ClipsAndMixersComeFromTheStoreShared) {
    auto clip = Resources::Load<AudioClip>("Sound/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/beep"), clip);  // cached
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/none"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("../outside"), nullptr);  // refused, one line
    // One line for the two failed loads above: the refused path accounts for it, and a clip that
    // is simply not there adds none.
    EXPECT_EQ(Log::Lines().size(), 1u);

    // A game component naming the main mixer holds the one the system plays through.
    auto mixer = Resources::Load<AudioMixer>(AudioSystem::kMainMixerPath);
    EXPECT_EQ(mixer, Audio().Mixer());
    // Changed through the loaded pointer and heard through the system, which only works if both
    // hold the same mixer. At the silence level the gain is exactly zero, so the check needs no
    // tolerance.
    mixer->SetFloat("SoundVolume", kMixerSilenceDb);
    Audio().Play(clip, VoiceSettings{1.0f, false, "Sound", 0.0});
    EXPECT_EQ(Audio().RenderMix(10)[0], 0.0f);
}

// A scene change is where assets go: what only the old scene used is released (and loads
// again when asked), what both use is the very same asset, the new scene's fields are
// filled before it wakes, and a broken scene file leaves the old scene and its assets.
TEST_F(AudioDataTest, SceneChangeReleasesWhatOnlyTheOldSceneUsed) {
    for (const char* clip : {"only_one", "shared", "only_two"})
        audiotest::WriteFile(
            (root_ / "Resources" / "Sound" / (std::string(clip) + ".wav")).string(),
            audiotest::WavBytes(48000, 1, std::vector<float>(4800, 0.5f), false));
    fs::create_directories(root_ / "Scenes");
    // Writes a scene with one object named after the scene itself, so GameObject::Find tells which
    // scene is live. Its first source stays quiet and its second plays on awake.
    auto scene = [&](const char* name, const char* first, const char* second) {
        std::ofstream(root_ / "Scenes" / (std::string(name) + ".json"))
            << R"({"format": 1, "objects": [{"name": ")" << name << R"(", "components": [
                {"type": "AudioSource", "clip": "Sound/)"
            << first << R"(", "playOnAwake": false},
                {"type": "AudioSource", "clip": "Sound/)"
            << second << R"(", "playOnAwake": true}]}]})";
    };
    scene("One", "only_one", "shared");
    scene("Two", "shared", "only_two");
    // The good clip comes before the unknown component type, so the failure is met only after
    // only_two has been named. The check further down makes sure that clip is not left in the
    // cache.
    std::ofstream(root_ / "Scenes" / "Broken.json")
        << R"({"format": 1, "objects": [{"name": "X", "components": [
              {"type": "AudioSource", "clip": "Sound/only_two"}, {"type": "Nope"}]}]})";

    ASSERT_TRUE(SceneLoading::LoadScene("One"));
    // Weak pointers watch the clips without owning them; a shared pointer held here would keep a
    // clip alive and defeat the test. Cached looks a clip up without loading it.
    std::weak_ptr<AudioClip> onlyOne = Resources::Cached<AudioClip>("Sound/only_one");
    std::weak_ptr<AudioClip> shared = Resources::Cached<AudioClip>("Sound/shared");
    ASSERT_FALSE(onlyOne.expired());

    // The load fails as a whole and the old scene stays live, with its object and its clips
    // untouched.
    EXPECT_FALSE(SceneLoading::LoadScene("Broken"));
    EXPECT_NE(GameObject::Find("One"), nullptr);
    EXPECT_FALSE(onlyOne.expired()) << "a broken file leaves the old scene's assets";
    EXPECT_EQ(Resources::Cached<AudioClip>("Sound/only_two"), nullptr);

    ASSERT_TRUE(SceneLoading::LoadScene("Two"));
    EXPECT_TRUE(onlyOne.expired()) << "nothing uses it any more";
    EXPECT_EQ(Resources::Cached<AudioClip>("Sound/only_one"), nullptr);
    auto sources = GameObject::Find("Two")->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // The same address as before the change, so the clip was never dropped and read again. The
    // next line rules out both sides being null.
    EXPECT_EQ(sources[0]->clip, shared.lock()) << "kept, not read again";
    EXPECT_FALSE(shared.expired());
    ASSERT_NE(sources[1]->clip, nullptr);
    EXPECT_EQ(sources[1]->clip->resourcePath, "Sound/only_two");
    EXPECT_TRUE(sources[1]->isPlaying()) << "its clip was there when it woke";

    auto again = Resources::Load<AudioClip>("Sound/only_one");
    ASSERT_NE(again, nullptr);
    // Loading alone does not read 16-bit samples; Prepare does, which shows that the released clip
    // is fully usable again.
    EXPECT_TRUE(again->Prepare());
    EXPECT_EQ(Log::Count("Nope"), 1);
    // In the whole test only the broken scene leaves a line; releasing and loading again are
    // quiet.
    EXPECT_EQ(Log::Lines().size(), 1u);
}

// A music track is big and plays alone: the store does not keep it, so a track the game
// moved on from is gone once its voice ends, and asking again reads it again.
TEST_F(AudioDataTest, LongClipsLiveWhileHeldAndLoadAgain) {
    // 20 seconds of audio, against half a second for beep.wav; the test expects the first not to
    // be kept and the second to be.
    audiotest::WriteFile(
        (root_ / "Resources" / "Sound" / "track.wav").string(),
        audiotest::WavBytes(32000, 1, std::vector<float>(32000 * 20, 0.25f), false));
    auto track = Resources::Load<AudioClip>("Sound/track");
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->KeptByCache());
    std::weak_ptr<AudioClip> watch = track;
    const VoiceId voice = Audio().Play(track, VoiceSettings{1.0f, false, "Music", 0.0});
    // The first copy is still held here, so a different address proves a second load and not
    // reused memory.
    EXPECT_NE(Resources::Load<AudioClip>("Sound/track"), track);  // another copy
    // Gives up the test's own reference, leaving the voice as the only holder.
    track.reset();
    EXPECT_FALSE(watch.expired()) << "the playing voice holds it";
    Audio().Stop(voice);
    // Stop is followed by two rendered blocks before the release is checked, which gives the mixer
    // time to end the voice and let go of its clip.
    Audio().RenderMix(VoiceMixer::kBlockFrames * 2);
    EXPECT_TRUE(watch.expired()) << "nothing holds a stopped track";
    // A short clip is kept: both calls give the same pointer. Without the cache the two results,
    // alive at the same moment, would be separate copies.
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/beep"), Resources::Load<AudioClip>("Sound/beep"));
    EXPECT_EQ(Log::Lines().size(), 0u);
}

}  // namespace
}  // namespace engine
