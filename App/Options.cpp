#include "App/Options.h"

#include "Engine/Data/Convert.h"

namespace app {

const char* UsageText() {
    return "usage: elves [--headless] [--frames N | --seconds S] [--fps 60] [--seed N]\n"
           "             [--assets DIR]... [--scene NAME] [--data-dir DIR] [--script FILE]\n"
           "             [--log FILE] [--dump FILE] [--shots DIR [--shot-every N]]\n"
           "             [--size WxH] [--record FILE]\n";
}

// Longest headless run the command line asks for: about eleven days of game time.
constexpr double kMaxSeconds = 1e6;
constexpr long kMaxFrames = 1'000'000'000L;

bool OptionReader::Done() const {
    return next_ >= args_.size();
}

const std::string& OptionReader::Take() {
    current_ = args_[next_++];
    return current_;
}

std::optional<std::string> OptionReader::Value() {
    if (Done()) {
        error_ = current_ + " needs a value";
        return std::nullopt;
    }
    return args_[next_++];
}

bool OptionReader::Text(std::string& out) {
    auto v = Value();
    if (!v) return false;
    out = *v;
    return true;
}

bool OptionReader::Number(double& out, double lo, double hi) {
    auto v = Value();
    if (!v) return false;
    auto n = engine::ParseNumber(*v, lo, hi);
    if (!n) return Bad(engine::NumberProblem(*v, lo, hi));
    out = *n;
    return true;
}

bool OptionReader::Bad(const std::string& problem) {
    error_ = current_ + ": " + problem;
    return false;
}

bool OptionReader::Size(int& width, int& height, int lo, int hi) {
    auto v = Value();
    if (!v) return false;
    const auto x = v->find('x');
    std::optional<int> w, h;
    if (x != std::string::npos) {
        w = engine::ParseInt<int>(std::string_view(*v).substr(0, x), lo, hi);
        h = engine::ParseInt<int>(std::string_view(*v).substr(x + 1), lo, hi);
    }
    if (!w || !h)
        return Bad("\"" + *v + "\" is not WxH with both sides " + engine::RangeText(lo, hi));
    width = *w;
    height = *h;
    return true;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    OptionReader in(args);
    while (!in.Done()) {
        const std::string& a = in.Take();
        bool ok = true;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            ok = in.Int(o.frames.emplace(), 0L, kMaxFrames);
        } else if (a == "--seconds") {
            ok = in.Number(o.seconds.emplace(), 0, kMaxSeconds);
        } else if (a == "--fps") {
            ok = in.Int(o.fps, 1, 1000);
        } else if (a == "--seed") {
            ok = in.Int(o.seed.emplace(), 0ULL, ~0ULL);
        } else if (a == "--assets") {
            ok = in.Text(o.assetRoots.emplace_back());
        } else if (a == "--scene") {
            ok = in.Text(o.scene);
        } else if (a == "--data-dir") {
            ok = in.Text(o.dataDir);
        } else if (a == "--script") {
            ok = in.Text(o.script);
        } else if (a == "--log") {
            ok = in.Text(o.logFile);
        } else if (a == "--dump") {
            ok = in.Text(o.dumpFile);
        } else if (a == "--record") {
            ok = in.Text(o.recordFile);
        } else if (a == "--shots") {
            ok = in.Text(o.shotsDir);
        } else if (a == "--shot-every") {
            ok = in.Int(o.shotEvery, 1, 1'000'000);
        } else if (a == "--size") {
            ok = in.Size(o.width, o.height, 16, 8192);
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (!ok) {
            error = in.Error();
            return std::nullopt;
        }
    }
    if (o.frames && o.seconds) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
