/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * defaults in the struct. Options that take a value pull it through one helper, which also moves
 * the index along. Text that is no number and values out of range both surface as exceptions and
 * become one error line naming the option. The caller gets either a complete Options or nullopt
 * with the error set, not a half-filled result.
 */
#include "App/Options.h"

#include <cstdio>
#include <stdexcept>

namespace app {

const char* UsageText() {
    return "usage: elves [--headless] [--frames N | --seconds S] [--fps 60] [--seed N]\n"
           "             [--assets DIR]... [--scene NAME] [--data-dir DIR] [--script FILE]\n"
           "             [--log FILE] [--dump FILE] [--shots DIR [--shot-every N]]\n"
           "             [--size WxH] [--record FILE]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Takes i by reference: ++i steps onto the value, and the loop's own ++i then moves past it.
    // The value is taken as it stands, even if it starts with dashes, so `--scene --headless` sets
    // the scene to "--headless" and leaves headless off.
    auto need = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    std::string current;
    // std::stol and its relatives throw on text without a number or on overflow, and the range
    // checks below throw too, so one catch covers both.
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Kept outside the try block because the catch cannot see `a`. It still holds the
            // option's name after i has moved on to the value.
            current = a;
            std::optional<std::string> v;
            if (a == "--headless") {
                o.headless = true;
            } else if (a == "--help" || a == "-h") {
                // Parsing goes on after this, so `--help --fps 0` is still an error.
                o.help = true;
            } else if (a == "--frames") {
                if (!(v = need(i, a))) return std::nullopt;
                o.frames = std::stol(*v);
                if (*o.frames < 0) throw std::invalid_argument("negative");
            } else if (a == "--seconds") {
                if (!(v = need(i, a))) return std::nullopt;
                o.seconds = std::stod(*v);
                if (*o.seconds < 0) throw std::invalid_argument("negative");
            } else if (a == "--fps") {
                if (!(v = need(i, a))) return std::nullopt;
                o.fps = std::stoi(*v);
                if (o.fps <= 0 || o.fps > 1000) throw std::invalid_argument("range");
            } else if (a == "--seed") {
                if (!(v = need(i, a))) return std::nullopt;
                o.seed = std::stoull(*v);
            } else if (a == "--assets") {
                if (!(v = need(i, a))) return std::nullopt;
                // Repeating --assets adds a root and keeps their order; the other options that
                // take a value keep the last one given.
                o.assetRoots.push_back(*v);
            } else if (a == "--scene") {
                if (!(v = need(i, a))) return std::nullopt;
                o.scene = *v;
            } else if (a == "--data-dir") {
                if (!(v = need(i, a))) return std::nullopt;
                o.dataDir = *v;
            } else if (a == "--script") {
                if (!(v = need(i, a))) return std::nullopt;
                o.script = *v;
            } else if (a == "--log") {
                if (!(v = need(i, a))) return std::nullopt;
                o.logFile = *v;
            } else if (a == "--dump") {
                if (!(v = need(i, a))) return std::nullopt;
                o.dumpFile = *v;
            } else if (a == "--record") {
                if (!(v = need(i, a))) return std::nullopt;
                o.recordFile = *v;
            } else if (a == "--shots") {
                if (!(v = need(i, a))) return std::nullopt;
                o.shotsDir = *v;
            } else if (a == "--shot-every") {
                if (!(v = need(i, a))) return std::nullopt;
                o.shotEvery = std::stoi(*v);
                if (o.shotEvery <= 0) throw std::invalid_argument("range");
            } else if (a == "--size") {
                if (!(v = need(i, a))) return std::nullopt;
                int w = 0, h = 0;
                // sscanf returns how many numbers it read, so "1920" gives 1 and is refused; each
                // side must be 16 to 8192.
                if (std::sscanf(v->c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 ||
                    h > 8192)
                    throw std::invalid_argument("size");
                o.width = w;
                o.height = h;
            } else {
                error = "unknown option " + a;
                return std::nullopt;
            }
        }
    } catch (const std::exception&) {
        error = "bad value for " + current;
        return std::nullopt;
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.frames && o.seconds) {
        error = "--frames and --seconds cannot be used together";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
