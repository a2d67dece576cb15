/*
 * Boots the game in a process and plays it with synthetic input, one fixed 1/60 s frame at a time.
 * The constructor builds a private asset and preferences directory, creates the runtime, then
 * loads the first scene; the destructor undoes this. PlayLevel loads a level, runs frames until
 * its start window shows, taps it and hands over to TakeControl, which goes through FollowGuide if
 * a guide appears. Waits count frames, not wall-clock time, and share one frame counter that also
 * times the joystick. A failed step returns false with its reason in `error`.
 */
#include "Support/GameSession.h"

#include <unistd.h>

#include <fstream>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UIHarness.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"

namespace bench {

namespace fs = std::filesystem;

std::vector<std::pair<int, int>> ShippedLevels() {
    std::vector<std::pair<int, int>> out;
    for (const auto& [chapter, levels] : Manager::DataManager::Instance().Levels)
        for (const auto& [level, row] : levels) out.emplace_back(chapter, level);
    return out;
}

namespace {

// Missing and inactive objects both give null, so a wait can poll a path before its scene has
// loaded.
engine::GameObject* Live(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return g && g->activeInHierarchy() ? g : nullptr;
}

bool Tap(const std::string& path, std::string& error) {
    engine::GameObject* g = Live(path);
    if (!g) {
        error = "no " + path + " to tap";
        return false;
    }
    return engine::HarnessTap(*g, error);
}

constexpr const char* kMenuStart = "Canvas/UIGameStart/StartButton";
constexpr const char* kLevelStart = "UIRoot/layer3/UILevelStart/Panel/StartButton";
constexpr const char* kFirstElf = "HUD/ElvesList/Slot0";
constexpr const char* kGuide = "GuideCanvas/GuideDialogue";

}  // namespace

GameSession::GameSession() {
    // The process id keeps parallel runs apart. Two sessions alive in one process would share this
    // directory, and the first to end would delete it.
    dir_ = fs::temp_directory_path() / ("elves-bench-" + std::to_string(::getpid()));
    // The directories come first because ofstream does not create them.
    fs::create_directories(dir_ / "Scenes");
    fs::create_directories(dir_ / "data");
    // Every level unlocked, as for a player who has finished the game.
    std::ofstream(dir_ / "data" / "prefs.json")
        << R"({"version": 1, "values": {"UnLockedChapter": 99, "UnLockedLevel": 99}})";
    // Process-wide state belongs to the runtime (it is reset when one is made): set it after.
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Log::SetEcho(false);
    // The session's own directory leads the list, so a scene that PlaySceneAs writes there is
    // found before the shipped one.
    std::vector<std::string> roots{dir_.string()};
    for (const std::string& r : engine::Resources::DefaultRoots()) roots.push_back(r);
    engine::Resources::SetRoots(roots);
    // A fixed seed gives each session the same starting point for random numbers.
    engine::Random::InitState(1);
    engine::PlayerPrefs::Open(dir_ / "data");
    runtime_->GetService<engine::PhysicsWorld>();
    engine::Renderer::Configure({1920, 1080, "", 1});
    engine::Renderer::Get();
    engine::SceneLoading::SetRepeatable(true);
    engine::SceneLoading::LoadScene("GameStart");
    // At most 900 frames (15 * 60). Running out is not reported here; callers ask OnMenu.
    RunUntil([] { return Live(kMenuStart) != nullptr; }, 15);
}

// The runtime goes first, while the preferences and the managers' data still exist for whatever
// its teardown touches. The managers are then reset so that a later session in this process does
// not inherit their state.
GameSession::~GameSession() {
    runtime_.reset();
    engine::PlayerPrefs::Close();
    GameMainData::ResetForTests();
    Manager::LevelManager::ResetForTests();
    Manager::DataManager::ResetForTests();
    // The error_code overload reports failure without throwing a filesystem error, which must not
    // leave a destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void GameSession::Input() {
    // Frame 0 pushes right (0.6), frame 120 left (-0.6), frame 240 right again. In between nothing
    // is sent, so a caller that uses Step alone can steer by itself.
    if (frame_ % 120 == 0) {
        std::string ignored;
        engine::HarnessJoystick((frame_ / 120) % 2 ? -0.6f : 0.6f, ignored);
    }
}

// Drawing follows the update, so the picture shows the frame just computed. The counter advances
// here and not in Input, so frames run through Step alone also move the joystick's schedule on.
void GameSession::Step() {
    runtime_->Frame(1.f / 60.f);
    if (drawWidth_ > 0) engine::Renderer::Get().DrawOffscreen(drawWidth_, drawHeight_);
    ++frame_;
}

// Runs on fixed waits, 8.5 s or 510 frames in total. Key results are ignored; only a tap that
// fails stops it.
bool GameSession::FollowGuide(std::string& error) {
    // The first level teaches: its guide talks (Space goes on), then lets through only the
    // portrait, the joystick and the possess button one after another, then asks a question.
    auto key = [&](const char* name) {
        std::string ignored;
        engine::HarnessBridge::Get().key(name, ignored);
    };
    // The condition never holds, so RunUntil uses up the whole time: wait(2) is 120 frames.
    auto wait = [&](float seconds) { RunUntil([] { return false; }, seconds); };
    wait(2);
    key("Space");
    wait(1);
    for (const char* target : {kFirstElf, "HUD/Joystick", "HUD/PossessButton"}) {
        if (!Tap(target, error)) return false;
        wait(1);
    }
    key("Space");
    wait(1);
    if (!Tap("GuideCanvas/GuideDialogue/Options/GuideOption1", error)) return false;
    wait(0.5f);
    key("Space");
    wait(1);
    return true;
}

// Gives the guide 90 frames to appear. Without one, the first portrait has 300 frames to show and
// is then tapped.
bool GameSession::TakeControl(std::string& error) {
    if (RunUntil([] { return Live(kGuide) != nullptr; }, 1.5f)) {
        if (!FollowGuide(error)) return false;
    } else if (!RunUntil([] { return Live(kFirstElf) != nullptr; }, 5) || !Tap(kFirstElf, error)) {
        // When the portrait never shows, || stops before Tap and nothing has been written, so this
        // message fills in. A message from Tap is kept.
        if (error.empty()) error = "no elf to choose";
        return false;
    }
    // 18 frames for the choice to take effect before it is checked.
    RunUntil([] { return false; }, 0.3f);
    if (!GameMainData::Instance().curControlElves()) {
        error = "tapping the first portrait took no elf";
        return false;
    }
    std::string ignored;
    // Input only sends a direction every 120 frames, so this one starts the elf at once; a
    // scheduled turn may still fall within the next 60 frames.
    engine::HarnessJoystick(0.6f, ignored);
    RunUntil([] { return false; }, 1);  // the elf is walking
    return true;
}

bool GameSession::PlayLevel(int chapter, int level, std::string& error) {
    Manager::LevelManager::Instance().LoadLevel(chapter, level);
    // A level may open with a story: go through it (Space, only while it talks: Space also
    // presses the start window's button) until the start window shows.
    bool shown = false;
    // Up to 2400 frames, or 40 s of game time.
    for (int i = 0; i < 60 * 40 && !shown; ++i) {
        // One press per half second at most, the first on the 30th frame.
        if (i % 30 == 29 && Live("DialogueCanvas/UIDialogue")) {
            std::string ignored;
            engine::HarnessBridge::Get().key("Space", ignored);
        }
        Frame();
        shown = Live(kLevelStart) != nullptr;
    }
    if (!shown) {
        error = "the level start window never showed";
        // "rror" matches both "Error" and "error"; those log lines are added to the message to
        // show why loading stalled.
        for (const engine::LogLine& l : engine::Log::Lines())
            if (l.text.find("rror") != std::string::npos) error += "; " + l.text;
        return false;
    }
    RunUntil([] { return false; }, 0.5f);
    if (!Tap(kLevelStart, error)) return false;
    RunUntil([] { return false; }, 0.5f);
    return TakeControl(error);
}

bool GameSession::PlaySceneAs(int chapter, int level, const std::string& sceneJson,
                              std::string& error) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // PlayLevel loads it. It stays in the directory until the session ends.
    std::ofstream(dir_ / "Scenes" /
                  (Manager::LevelManager::LevelSceneName(chapter, level) + ".json"))
        << sceneJson;
    return PlayLevel(chapter, level, error);
}

}  // namespace bench
