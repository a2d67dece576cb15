// levelcheck: the level designer's check of the level scenes and the level table.
//   levelcheck [--assets DIR]... [SCENE...]
// Without scene names it checks every "Level_C_L" scene of the asset roots and that the
// level table and those scenes match one to one. One line per fault; the exit code is 1
// when there is any, 2 for a bad command line.

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Resources.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Tools/levelcheck/Report.h"
#include "Tools/levelcheck/SceneChecks.h"
#include "Tools/levelcheck/Session.h"

namespace {

// "Level_<digits>_<digits>" (std::regex draws a false warning from GCC 12 in the sanitizer
// build).
bool IsLevelName(const std::string& s) {
    auto digits = [&](size_t& i) {
        size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    };
    if (s.rfind("Level_", 0) != 0) return false;
    size_t i = 6;
    if (!digits(i) || i >= s.size() || s[i] != '_') return false;
    ++i;
    return digits(i) && i == s.size();
}

// Level scenes of every asset root, by name, sorted.
std::set<std::string> LevelScenes() {
    std::set<std::string> names;
    for (const std::string& root : engine::Resources::Roots()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root + "/Scenes", ec)) {
            const std::filesystem::path& p = entry.path();
            if (p.extension() == ".json" && IsLevelName(p.stem().string()))
                names.insert(p.stem().string());
        }
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> roots, scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            roots.push_back(argv[++i]);
        } else if (a == "--help" || a.rfind("--", 0) == 0) {
            std::cerr << "usage: levelcheck [--assets DIR]... [SCENE...]\n";
            return a == "--help" ? 0 : 2;
        } else {
            scenes.push_back(a);
        }
    }
    for (const std::string& r : engine::Resources::DefaultRoots()) roots.push_back(r);
    levelcheck::Session::UseAssetRoots(roots);
    engine::Log::SetEcho(false);

    levelcheck::Report report;
    // The table is read in a runtime of its own and kept as a copy: each session's runtime
    // starts the game's singletons afresh.
    Manager::DataManager table;
    bool haveTable = false;
    {
        engine::Runtime rt;
        engine::Resources::SetRoots(roots);
        haveTable = table.Load();
    }
    auto rowOf = [&](const std::string& scene) -> const Data::LevelDefine* {
        int c = 0, l = 0;
        if (!haveTable || !Manager::LevelManager::ParseLevelSceneName(scene, c, l)) return nullptr;
        auto chapter = table.Levels.find(c);
        if (chapter == table.Levels.end()) return nullptr;
        auto row = chapter->second.find(l);
        return row == chapter->second.end() ? nullptr : &row->second;
    };

    if (scenes.empty()) {
        const std::set<std::string> found = LevelScenes();
        if (!haveTable) report.SceneFault("Data/Data/LevelDefine", table.LoadError());
        for (const auto& [c, levels] : table.Levels)
            for (const auto& [l, row] : levels) {
                const std::string name = Manager::LevelManager::LevelSceneName(c, l);
                if (!found.count(name))
                    report.SceneFault("Data/Data/LevelDefine",
                                      "row " + std::to_string(c) + "-" + std::to_string(l) +
                                          " (\"" + row.Name + "\") has no scene " + name);
            }
        for (const std::string& name : found) {
            if (haveTable && !rowOf(name))
                report.SceneFault(name, "has no row in the level table Data/Data/LevelDefine");
            scenes.push_back(name);
        }
    }
    for (const std::string& scene : scenes) levelcheck::CheckScene(scene, rowOf(scene), report);
    std::cout << "levelcheck: " << scenes.size() << " scene(s), " << report.faults()
              << " fault(s)\n";
    return report.faults() ? 1 : 0;
}
