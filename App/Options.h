#pragma once
// The `elves` command line.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Data/Convert.h"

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

/// Reads options and their values one by one. Each value is checked whole and against its
/// range ("--fps 60.5", "--seconds nan", "--size 100x100junk" are refused); on a bad one
/// the reader keeps one line naming the option and the problem.
class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}

    bool Done() const;
    /// The next option name.
    const std::string& Take();
    /// The option's value word; nullopt (and Error()) when the command line ends.
    std::optional<std::string> Value();

    bool Text(std::string& out);
    template <class T>
    bool Int(T& out, T lo, T hi);
    bool Number(double& out, double lo, double hi);
    /// "WxH", both sides in [lo, hi].
    bool Size(int& width, int& height, int lo, int hi);

    /// Sets Error() to "<option>: <problem>"; returns false.
    bool Bad(const std::string& problem);
    const std::string& Error() const { return error_; }

private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
    std::string current_;
    std::string error_;
};

/// Parses argv; on a bad option returns nullopt and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

template <class T>
bool OptionReader::Int(T& out, T lo, T hi) {
    auto v = Value();
    if (!v) return false;
    auto n = engine::ParseInt<T>(*v, lo, hi);
    if (!n) return Bad(engine::IntProblem(*v, static_cast<double>(lo), static_cast<double>(hi)));
    out = *n;
    return true;
}

}  // namespace app
