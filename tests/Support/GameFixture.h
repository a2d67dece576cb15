#pragma once
// A fresh runtime with the game's own assets, a private data folder and an extra asset
// root for test scenes; the runtime starts the game's plain singletons over for each test.

#include <filesystem>
#include <string>
#include <vector>

#include "Support/EngineFixture.h"

namespace testing_support {

class GameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes `<root>/<relative>` (e.g. "Scenes/Level_0_1.json") under the test's asset root.
    void WriteAsset(const std::string& relative, const std::string& text);
    /// Writes the preference store the next run starts from, and opens it.
    void StartWithPrefs(const std::string& valuesJson);
    /// Loads the real boot scene "GameStart" and runs its first frame.
    void BootGame();
    /// Runs frames until game time has advanced `seconds` more (exact at 60 fps).
    void GameSeconds(double seconds);
    /// Voices playing now (clicks are 0.7 s one-shots).
    int PlayingVoices();

    std::filesystem::path dir;  // test asset root (Scenes/, Resources/) and data/
};

/// Minimal managers scene text: window manager canvas, scene loading, sound and clips.
extern const char* kManagersScene;

}  // namespace testing_support
