/*
 * Checks how volumes in decibels become gains, how gains multiply down the group tree, and how
 * exposed parameter names reach a group's volume. The first tests build mixers in code; the
 * AudioMixerAsset ones read them from JSON, where a bad entry costs only itself but a broken
 * document gives no mixer at all. Refusals are seen through the shared log, so tests that count
 * lines clear it first.
 */
#include "Engine/Audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Data/BuildPaths.h"

namespace engine {
namespace {

TEST(DecibelsToGain, FollowsTheAmplitudeRule) {
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10^(dB / 20): for -10 dB that is 10^-0.5 = 0.316228. Below the top limit of 10
    // and above the floor the rule holds as it is, and NaN counts as silence.
    const Case cases[] = {
        {0.0f, 1.0f},         {-10.0f, 0.316228f}, {-20.0f, 0.1f},
        {-50.0f, 0.0031623f}, {10.0f, 3.162278f},  {-6.0206f, 0.5f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},                       // the silence floor
        {-200.0f, 0.0f},      {20.0f, 10.0f},      {45.0f, 10.0f},  // held at the top
        {NAN, 0.0f},
    };
    for (const Case& c : cases) {
        // The tolerance is relative, with a tiny absolute part. For a gain of zero only 1e-9 is
        // left, so -80 dB must be cut to silence: the plain rule would give 1e-4.
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-4f + 1e-9f) << c.db << " dB";
    }
}

TEST(AudioMixer, DefaultMixerExposesTheFourChannels) {
    auto mixer = AudioMixer::CreateDefault();
    for (const char* name : {"MusicVolume", "SoundVolume", "DialogueVolume", "AmbientVolume"}) {
        // A value no parameter has, so the check for 0 proves that GetFloat wrote to it.
        float value = 99.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f);
        EXPECT_TRUE(mixer->SetFloat(name, -10.0f));
        EXPECT_TRUE(mixer->GetFloat(name, value));
        EXPECT_EQ(value, -10.0f);
    }
    const int music = mixer->FindGroup("Music");
    // FindGroup gives a negative index for an unknown name, which must not reach Group() below.
    ASSERT_GE(music, 0);
    EXPECT_EQ(mixer->Group(music).parent, mixer->FindGroup("Master"));
    // Music was set to -10 dB in the loop and Master is still at 0 dB, so the product is Music's
    // own gain.
    EXPECT_NEAR(mixer->EffectiveGain(music), 0.316228f, 1e-5f);
}

TEST(AudioMixer, ParentVolumesMultiply) {
    AudioMixer mixer("m");
    mixer.AddGroup("Sound", "Master", -6.0206f);
    mixer.AddGroup("Steps", "Sound", -6.0206f);
    // Group 0 is the Master that a new mixer starts with. It is turned down after its children
    // were added, and they must still follow: Steps is 0.5 * 0.5 * 0.5 = 0.125 and Sound 0.5 * 0.5
    // = 0.25.
    mixer.SetGroupVolume(0, -6.0206f);
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Steps")), 0.125f, 1e-5f);
    EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Sound")), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.EffectiveGain(-1), 1.0f);  // no group: straight to the output
}

TEST(AudioMixer, UnknownParameterIsRefusedAndReportedOnce) {
    Log::Clear();
    auto mixer = AudioMixer::CreateDefault();
    float value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("VoiceVolume", value));
    // A refused read leaves the caller's variable as it was.
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", -3.0f));
    // Three refusals of the same name share one line, so a call repeated every frame cannot flood
    // the log.
    EXPECT_EQ(Log::Count("VoiceVolume"), 1);
}

TEST(AudioMixer, VersionMovesOnlyOnRealChanges) {
    auto mixer = AudioMixer::CreateDefault();
    const uint64_t v0 = mixer->Version();
    mixer->SetFloat("MusicVolume", 0.0f);  // already 0
    EXPECT_EQ(mixer->Version(), v0);
    mixer->SetFloat("MusicVolume", -50.0f);
    EXPECT_GT(mixer->Version(), v0);
    const uint64_t v1 = mixer->Version();
    // NaN is turned away before it changes anything, so the version stays put as well.
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", NAN));
    EXPECT_EQ(mixer->Version(), v1);
}

TEST(AudioMixer, BadGroupsAreRefusedWithALogLine) {
    Log::Clear();
    AudioMixer mixer("m");
    EXPECT_GE(mixer.AddGroup("Music", "Master"), 0);
    // Group names are unique across the mixer, since parents and parameters refer to them by name.
    EXPECT_EQ(mixer.AddGroup("Music", "Master"), -1);
    EXPECT_EQ(mixer.AddGroup("Echo", "Nowhere"), -1);
    // Echo was refused just above, so there is no such group to expose.
    EXPECT_FALSE(mixer.ExposeVolume("EchoVolume", "Echo"));
    EXPECT_EQ(Log::Lines().size(), 3u);
}

TEST(AudioMixerAsset, TheGameMixerLoads) {
    Log::Clear();
    auto mixer =
        LoadAudioMixer(std::string(engine::build::kAssetDir) + "/Resources/Audio/MainMixer.json");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name(), "MainMixer");
    // The count along with the five names below rules out any extra group.
    EXPECT_EQ(mixer->GroupCount(), 5);
    for (const char* group : {"Master", "Music", "Sound", "Dialogue", "Ambient"}) {
        EXPECT_GE(mixer->FindGroup(group), 0) << group;
    }
    for (const char* name : {"MusicVolume", "SoundVolume", "DialogueVolume", "AmbientVolume"}) {
        float value = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(AudioMixerAsset, NestedGroupsAndVolumesAreRead) {
    // The root may have a name of its own, and Sound gives no volume, which means 0 dB. The gain
    // of Steps is therefore 0.5 * 1 * 0.5 = 0.25.
    auto mixer = ParseAudioMixer(R"({
        "master": {"name": "Out", "volume": -6.0206, "children": [
            {"name": "Sound", "children": [{"name": "Steps", "volume": -6.0206}]}]},
        "exposed": {"StepsVolume": "Steps"}})",
                                 "Assets/Mixers/Test.json");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name(), "Test");  // from the file name
    EXPECT_EQ(mixer->Group(0).name, "Out");
    float steps = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("StepsVolume", steps));
    EXPECT_NEAR(steps, -6.0206f, 1e-4f);
    EXPECT_NEAR(mixer->EffectiveGain(mixer->FindGroup("Steps")), 0.25f, 1e-5f);
}

TEST(AudioMixerAsset, BadEntriesAreSkippedNamingTheField) {
    Log::Clear();
    // Five faults: a volume that is text, a child without a name, a second Music, a parameter
    // whose value is a number, and one that points to an unknown group. Each costs one line and
    // the rest of the mixer still loads.
    auto mixer = ParseAudioMixer(R"({
        "master": {"children": [
            {"name": "Music", "volume": "loud"},
            {"volume": 3},
            {"name": "Music"},
            {"name": "Sound"}]},
        "exposed": {"MusicVolume": "Music", "X": 5, "Y": "Nowhere"}})",
                                 "Bad.json");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GroupCount(), 3);  // Master, Music, Sound
    EXPECT_TRUE(Log::Contains("Bad.json: master.children[0].volume: is not a number"));
    EXPECT_TRUE(Log::Contains("Bad.json: master.children[1]"));
    EXPECT_TRUE(Log::Contains("\"Music\" is defined twice"));
    EXPECT_TRUE(Log::Contains("Bad.json: exposed.X"));
    EXPECT_TRUE(Log::Contains("\"Nowhere\""));
    EXPECT_EQ(Log::Lines().size(), 5u);
    float music = 1.0f;
    // The text volume did not cost Music its place: the group was kept at 0 dB and its parameter
    // works.
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", music));
    EXPECT_EQ(music, 0.0f);
}

TEST(AudioMixerAsset, UnreadableAssetsAreNullWithOneLine) {
    // Malformed text, a root that is not an object, a missing master, a master that is not an
    // object, and a number too large for a double. The JSON parser rejects the last one outright,
    // so it fails the whole document, unlike a volume of the wrong type.
    const char* cases[] = {"{not json", "[1, 2]", R"({"exposed": {}})", R"({"master": "Master"})",
                           R"({"master": {"volume": 1e400}})"};
    for (const char* text : cases) {
        // Cleared on each pass, so the count of 1 holds for each text alone.
        Log::Clear();
        EXPECT_EQ(ParseAudioMixer(text, "Broken.json"), nullptr) << text;
        EXPECT_EQ(Log::Count("Broken.json"), 1) << text;
    }
    Log::Clear();
    EXPECT_EQ(LoadAudioMixer("/no/such/dir/Mixer.json"), nullptr);
    EXPECT_EQ(Log::Count("/no/such/dir/Mixer.json"), 1);
}

TEST(AudioMixerAsset, GroupCountIsBounded) {
    Log::Clear();
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        std::string name = "G";
        name += std::to_string(i);
        // The double braces make an object with one key, not an array of two strings.
        children.push_back({{"name", name}});
    }
    const nlohmann::json root = {{"master", {{"children", children}}}};
    auto mixer = ParseAudioMixer(root.dump(), "Big.json");
    ASSERT_NE(mixer, nullptr);
    // Master takes one of the 64 places, so 63 of the 100 children fit and the other 37 are
    // refused with a line each.
    EXPECT_EQ(mixer->GroupCount(), 64);
    EXPECT_EQ(Log::Count("exceeds the limit"), 37);
}

}  // namespace
}  // namespace engine
