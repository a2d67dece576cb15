// The sound manager's channels, switches and volumes in the mixer, and the settings store.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Scripts/Config.h"
#include "Scripts/Manager/SoundManager.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace fs = std::filesystem;
using namespace engine;
using Manager::SoundManager;

namespace {

// The three sources share one object, so the manager's references tell them apart by position:
// "Sound" is the first, "Sound#1" the second, "Sound#2" the third. Reordering the components would
// connect the channels to the wrong mixer groups.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Sound", "components": [
     {"type": "AudioSource", "playOnAwake": false, "outputAudioMixerGroup": "Music"},
     {"type": "AudioSource", "playOnAwake": false, "outputAudioMixerGroup": "Sound"},
     {"type": "AudioSource", "playOnAwake": false, "outputAudioMixerGroup": "Dialogue"},
     {"type": "SoundManager", "audioMixer": "Audio/MainMixer",
      "musicAudioSource": "Sound", "soundAudioSource": "Sound#1",
      "dialogueAudioSource": "Sound#2"}]}
]})";

// Gives each test its own music, sounds and empty settings store in a temporary folder. Stored
// values that should be seen at start must be written before Boot(), and Db() works only after it.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Leftovers of an earlier process with the same id are removed next.
        dir = fs::temp_directory_path() / ("elves_sound_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources/Music");
        fs::create_directories(dir / "Resources/Sound");
        // 22050 samples at a rate of 22050 make one second of sound, so a clip that has just
        // started is still playing when a test asks.
        std::vector<float> tone(22050, 0.2f);
        audiotest::WriteFile((dir / "Resources/Music/MainMenu.wav").string(),
                             audiotest::WavBytes(22050, 1, tone, false));
        audiotest::WriteFile((dir / "Resources/Sound/Click.wav").string(),
                             audiotest::WavBytes(22050, 1, tone, false));
        // Saved before the temporary root is added, so TearDown can put back the list without it.
        savedRoots = Resources::Roots();
        Resources::AddRootFirst(dir.string());
        PlayerPrefs::Open(dir / "data");
    }
    // The store is closed before its folder is deleted, and the resource roots are restored so
    // that later tests do not search a folder that is gone.
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::Close();
        Resources::SetRoots(savedRoots);
        fs::remove_all(dir);
    }
    // Loads the scene and runs one frame so the manager can start and bring the stored settings to
    // the mixer.
    SoundManager& Boot() {
        LoadSceneText(kScene, "GameStart");
        Frames(1);
        return *SoundManager::Instance();
    }
    float Db(const char* param) {
        // A value no test expects: if GetFloat leaves it untouched, the comparison fails instead
        // of passing by chance.
        float v = 999;
        SoundManager::Instance()->audioMixer->GetFloat(param, v);
        return v;
    }
    fs::path dir;
    std::vector<std::string> savedRoots;
};

}  // namespace

// The expected decibels in these tests follow volume / 2 - 50, so the default of 80 gives 40 - 50
// = -10.
TEST_F(SoundManagerTest, DefaultSettingsPutEveryChannelAtMinusTenDecibels) {
    EXPECT_TRUE(Config::MusicOn());
    EXPECT_EQ(Config::AmbientVolume(), 80);
    Boot();
    for (const char* p : {"MusicVolume", "SoundVolume", "DialogueVolume", "AmbientVolume"})
        EXPECT_FLOAT_EQ(Db(p), -10.f) << p;
}

TEST_F(SoundManagerTest, VolumeReachesTheMixerOnlyWhenChangedAndOn) {
    SoundManager& s = Boot();
    s.audioMixer->SetFloat("MusicVolume", 3.f);  // marker: a write would overwrite it
    // 80 is already the current volume, so nothing is written and the marker survives.
    s.SetMusicVolume(80);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 3.f);

    Config::SetMusicOn(false);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -50.f);
    // The new volume is stored while the channel stays at -50. Switching on then applies it: 40 /
    // 2 - 50 = -30.
    Config::SetMusicVolume(40);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -50.f);
    Config::SetMusicOn(true);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -30.f);

    s.audioMixer->SetFloat("MusicVolume", 3.f);
    s.SetMusicOn(true);  // no change check on switches
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -30.f);
    // 120 / 2 - 50 = 10, above the 0 dB that a volume of 100 gives. This direct call skips the
    // range check applied to stored volumes.
    s.SetVolume("SoundVolume", 120);  // no clamping
    EXPECT_FLOAT_EQ(Db("SoundVolume"), 10.f);
}

TEST_F(SoundManagerTest, SwitchStoredAsTwoReadsOffAndAmbientKeyKeepsItsBlank) {
    // A stored 2 does not count as on, and switching on writes 1.
    PlayerPrefs::SetInt("Sound", 2);
    EXPECT_FALSE(Config::SoundOn());
    Boot();
    EXPECT_FLOAT_EQ(Db("SoundVolume"), -50.f);
    Config::SetSoundOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 1);
    Config::SetAmbientOn(false);
    // The leading blank is part of the key. Dropping it would lose the ambient setting in stores
    // that already exist.
    EXPECT_EQ(PlayerPrefs::GetInt(" Ambient", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Ambient"));
}

TEST_F(SoundManagerTest, MissingMusicKeepsTheMusicThatPlays) {
    SoundManager& s = Boot();
    s.PlayMusic("MainMenu", true);
    ASSERT_TRUE(s.musicAudioSource->isPlaying());
    // A failed lookup must leave the source alone: clip, loop flag and playback all stay as the
    // first call set them.
    s.PlayMusic("NoSuchTrack", true);
    EXPECT_TRUE(Log::Contains("PlayMusic:NoSuchTrack not existed"));
    EXPECT_TRUE(s.musicAudioSource->isPlaying());
    EXPECT_EQ(s.musicAudioSource->clip->name(), "MainMenu");
    EXPECT_TRUE(s.musicAudioSource->loop);
    s.PlaySound(nullptr);
    EXPECT_TRUE(Log::Contains("PlaySound: not existed"));
    s.PlaySoundByName("Click");
    s.PlaySoundByName("Click");  // both heard: one-shots overlap
    EXPECT_TRUE(s.IsSoundPlay());
}

TEST_F(SoundManagerTest, StoredVolumesOutsideTheRangeAreClampedWithOneWarningEach) {
    // Values a hand-edited store or an old build may hold (distinct from any other test's,
    // since each bad value is reported once per run).
    PlayerPrefs::SetInt("MusicVolume", 150);
    // Without clamping, -35 would give -17.5 - 50 = -67.5 dB. Clamped to 0 it gives -50.
    PlayerPrefs::SetInt("DialogueVolume", -35);
    Boot();
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.f) << "100 is the loudest, not +25 dB";
    EXPECT_FLOAT_EQ(Db("DialogueVolume"), -50.f);  // silence, as a switched-off channel
    // Boot() has already applied these settings, so the repeated reads show that the warning is
    // not logged again on each access.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Config::MusicVolume(), 100);
        EXPECT_EQ(Config::DialogueVolume(), 0);
    }
    EXPECT_EQ(Log::Count("stored MusicVolume 150 is outside 0-100; using 100"), 1);
    EXPECT_EQ(Log::Count("stored DialogueVolume -35 is outside 0-100; using 0"), 1);
    // Clamping happens on reading and does not write back.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 150) << "the store keeps it until changed";
}
