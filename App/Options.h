#pragma once
// The `elves` command line.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    int fps = 60;
    std::optional<unsigned long long> seed;
    std::vector<std::string> assetRoots;
    std::string scene = "GameStart";
    std::string dataDir;
    std::string script;
    std::string logFile;
    std::string dumpFile;
    std::string shotsDir;
    std::string recordFile;
    int shotEvery = 1;
    int width = 1920, height = 1080;
    bool help = false;
};

/// Parses argv; on a bad option returns nullopt and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace app
