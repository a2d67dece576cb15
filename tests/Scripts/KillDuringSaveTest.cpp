// A player's progress and settings survive the game being killed while it saves. A child
// unlocks level after level and saves its settings, as the game does, until it is SIGKILLed
// at a random moment; each next start then loads with nothing lost: every save the child
// finished is there, and what is there is one whole generation.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Data/Preferences.h"
#include "Scripts/Config.h"
#include "Scripts/Manager/LevelManager.h"
#include "Support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// The settings saved with generation g (all eight, so a torn file would show).
int VolumeOf(int g, int k) {
    return (g * (k + 3)) % 101;
}

void SaveSettings(int g) {
    Config::SetMusicVolume(VolumeOf(g, 0));
    Config::SetSoundVolume(VolumeOf(g, 1));
    Config::SetDialogueVolume(VolumeOf(g, 2));
    Config::SetAmbientVolume(VolumeOf(g, 3));
    Config::SetMusicOn(g % 2 == 0);
    Config::SetSoundOn(g % 3 == 0);
    Config::SetDialogueOn(g % 5 == 0);
    Config::SetAmbientOn(g % 7 == 0);
    PlayerPrefs::Save();  // the settings window's confirm
}

// Generation 0 is a fresh installation: every switch on, every volume 80.
bool SettingsAre(int g) {
    if (g == 0)
        return Config::MusicVolume() == 80 && Config::SoundVolume() == 80 &&
               Config::DialogueVolume() == 80 && Config::AmbientVolume() == 80 &&
               Config::MusicOn() && Config::SoundOn() && Config::DialogueOn() &&
               Config::AmbientOn();
    return Config::MusicVolume() == VolumeOf(g, 0) && Config::SoundVolume() == VolumeOf(g, 1) &&
           Config::DialogueVolume() == VolumeOf(g, 2) &&
           Config::AmbientVolume() == VolumeOf(g, 3) && Config::MusicOn() == (g % 2 == 0) &&
           Config::SoundOn() == (g % 3 == 0) && Config::DialogueOn() == (g % 5 == 0) &&
           Config::AmbientOn() == (g % 7 == 0);
}

// The child: starts like the game (opens the store, reads the frontier) and goes on from
// there, telling the parent each generation it has completely saved.
[[noreturn]] void PlayUntilKilled(const fs::path& folder, int reportFd) {
    PlayerPrefs::Open(folder);
    Manager::LevelManager& levels = Manager::LevelManager::Instance();
    levels.Init();
    levels.curChapterMaxLevel = INT_MAX;
    if (levels.unlockedLevel == 1) SaveSettings(1);  // generation 1: the first settings
    for (int g = levels.unlockedLevel + 1;; ++g) {
        levels.UnlockLevel(g);  // saves the progress
        SaveSettings(g);
        if (::write(reportFd, &g, sizeof g) != sizeof g) ::_exit(3);
    }
}

}  // namespace

class KillDuringSave : public testing_support::EngineTest {};

TEST_F(KillDuringSave, ProgressAndSettingsSurviveSigkillAtAnyMoment) {
    std::string pattern = (fs::temp_directory_path() / "elves-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    std::uniform_int_distribution<int> generations(0, 2);

    constexpr int kKills = 220;
    // reported: the newest generation the child said it finished (progress and settings).
    int reported = 0, lastLevel = 1, lastSettings = 0, kills = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            PlayUntilKilled(folder, fds[1]);
        }
        ::close(fds[1]);
        // Let the child finish 0-2 generations first (however slow the disk is), then kill
        // it at a random moment of the next save.
        for (int wanted = generations(random); wanted > 0; --wanted) {
            pollfd ready{fds[0], POLLIN, 0};
            int g = 0;
            if (::poll(&ready, 1, 5000) != 1 || ::read(fds[0], &g, sizeof g) != sizeof g) break;
            reported = std::max(reported, g);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended early";
        ++kills;
        for (int g = 0; ::read(fds[0], &g, sizeof g) == sizeof g;) reported = std::max(reported, g);
        ::close(fds[0]);

        // The next start.
        SCOPED_TRACE("round " + std::to_string(round));
        engine::Log::Clear();
        PlayerPrefs::Open(folder);
        const int level = PlayerPrefs::GetInt("UnLockedLevel", 1);
        ASSERT_GE(level, std::max(reported, lastLevel)) << "a finished save was lost";
        // The settings are one whole generation, no older than the last finished save and
        // no newer than the progress (which is saved first).
        int settings = level;
        while (settings > 0 && !SettingsAre(settings)) --settings;
        ASSERT_TRUE(SettingsAre(settings)) << "settings torn at level " << level;
        ASSERT_GE(settings, std::max(reported, lastSettings)) << "finished settings were lost";
        ASSERT_EQ(engine::Log::Count("Preferences: "), engine::Log::Count("no saved preferences"))
            << engine::Log::Lines().back().text;
        lastLevel = level;
        lastSettings = settings;
        PlayerPrefs::Close();
    }
    EXPECT_EQ(kills, kKills);
    EXPECT_GT(reported, 1) << "the child never finished a save";
    std::error_code ec;
    fs::remove_all(folder, ec);
}
