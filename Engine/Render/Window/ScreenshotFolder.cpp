/*
 * Finds the folder for screenshots and picks a file name in it. The folder comes from the
 * environment first, then the user's XDG settings file, then a default under the home folder.
 * Nothing is created on disk here.
 */
#include "Engine/Render/Window/ScreenshotFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
// Reads XDG_PICTURES_DIR="$HOME/..." from ~/.config/user-dirs.dirs.
fs::path FromUserDirs(const fs::path& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path file = (config && *config ? fs::path(config) : home / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    // A missing file simply yields no lines, so the caller falls back to its default.
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // The slash after $HOME is dropped too, since joining a path that starts with a slash
        // would replace home altogether.
        if (v.rfind("$HOME", 0) == 0) return home / v.substr(v.size() > 5 && v[5] == '/' ? 6 : 5);
        if (!v.empty() && v.front() == '/') return v;
    }
    return {};
}
}  // namespace

fs::path PicturesFolder() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return env;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    if (fs::path p = FromUserDirs(home); !p.empty()) return p;
    return fs::path(home) / "Pictures";
}

fs::path NewScreenshotPath(const fs::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    fs::path p = folder / (std::string("ElvesInTheSun_") + stamp + ".png");
    std::error_code ec;
    // With the error code given, a failed check does not throw but counts as "not there" and ends
    // the search. The counter runs from _2 to _999.
    for (int n = 2; fs::exists(p, ec) && n < 1000; ++n)
        p = folder / (std::string("ElvesInTheSun_") + stamp + "_" + std::to_string(n) + ".png");
    return p;
}

}  // namespace engine
