/*
 * Gives each test a temporary folder that serves as first asset root and holds the preference
 * store, on top of the runtime made by EngineTest. Tests write assets or preferences there, load a
 * scene by name and step frames. Assets and preferences must be written before the load that is to
 * read them, and the folder is deleted once the runtime is gone.
 */
#include "Support/GameFixture.h"

#include <unistd.h>

#include <fstream>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"

namespace fs = std::filesystem;

namespace testing_support {

// The three AudioSources are told apart by their order on the object: the bare name is the first,
// #1 the second and #2 the third. Reordering them would connect the SoundManager fields to sources
// of the wrong mixer group.
const char* kManagersScene = R"({"format": 1, "objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas", "sortingOrder": 10}, {"type": "CanvasScaler"},
                  {"type": "UIManager"}]},
  {"name": "SceneManager", "components": [{"type": "SceneManager"}]},
  {"name": "SoundManager", "components": [
     {"type": "AudioSource", "playOnAwake": false, "loop": true, "outputAudioMixerGroup": "Music"},
     {"type": "AudioSource", "playOnAwake": false, "outputAudioMixerGroup": "Sound"},
     {"type": "AudioSource", "playOnAwake": false, "outputAudioMixerGroup": "Dialogue"},
     {"type": "SoundManager", "audioMixer": "Audio/MainMixer", "musicAudioSource": "SoundManager",
      "soundAudioSource": "SoundManager#1", "dialogueAudioSource": "SoundManager#2"}]},
  {"name": "SoundPath", "components": [{"type": "SoundPath",
     "IconNormal": ["Sound/IconNormal_0", "Sound/IconNormal_1", "Sound/IconNormal_2",
                    "Sound/IconNormal_3", "Sound/IconNormal_4", "Sound/IconNormal_5",
                    "Sound/IconNormal_6"],
     "LoadIn": "Sound/LoadIn", "LoadEnd": "Sound/LoadEnd", "Logo": "Sound/Logo",
     "LevelWin": "Sound/LevelWin", "LevelBegin": "Sound/LevelBegin"}]}
]})";

void GameTest::SetUp() {
    EngineTest::SetUp();
    // Process id and test name together keep test programs that run side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("elves_game_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder of the same name, whose files would leak into
    // this test.
    fs::remove_all(dir);
    fs::create_directories(dir / "Scenes");
    fs::create_directories(dir / "Resources");
    // The runtime made by EngineTest started the process state afresh (default roots, no
    // game singletons, no data folder).
    engine::Resources::AddRootFirst(dir.string());
    engine::PlayerPrefs::Open(dir / "data");
    engine::SceneLoading::SetRepeatable(true);
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::InitState(7);
    // As the program does before the first scene: the physics world names the layers the
    // level scenes use ("Ground", "Elves", ...).
    runtime->GetService<engine::PhysicsWorld>();
}

void GameTest::TearDown() {
    // The base goes first because the runtime may still write into the folder that the next line
    // deletes.
    EngineTest::TearDown();  // the runtime saves the preferences as it goes
    fs::remove_all(dir);
}

void GameTest::WriteAsset(const std::string& relative, const std::string& text) {
    fs::path file = dir / relative;
    // An ofstream does not create folders, so a path such as "Scenes/Level_0_1.json" needs its
    // parent made first.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

void GameTest::StartWithPrefs(const std::string& valuesJson) {
    // The store opened by SetUp is closed before its file is replaced, and opened again afterwards
    // to read the new values.
    engine::PlayerPrefs::Close();
    fs::create_directories(dir / "data");
    // The unnamed stream is destroyed at the end of this statement, which flushes the file before
    // Open reads it. valuesJson must be a whole JSON object.
    std::ofstream(dir / "data" / "prefs.json")
        << R"({"version": 1, "values": )" << valuesJson << "}";
    engine::PlayerPrefs::Open(dir / "data");
}

void GameTest::BootGame() {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(engine::SceneLoading::LoadScene("GameStart"));
    Frames(1);
}

void GameTest::GameSeconds(double seconds) {
    // Adding 0.5 before the cut rounds to the nearest frame: 0.7 s gives 42.5 and so 42 frames,
    // even if the product falls just below 42.
    Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

int GameTest::PlayingVoices() {
    return runtime->GetService<engine::AudioSystem>().PlayingCount();
}

}  // namespace testing_support
