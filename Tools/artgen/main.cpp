// artgen: draws every sprite of the game from code and writes them as PNG files (with
// sprite settings next to them where needed) under <out>/Resources/.
//
// Usage: artgen --out DIR [--levels REPO] [--only PREFIX[,PREFIX...]] [--jobs N]
// [--contact-sheet FILE [--cell PX]] [--list] [--verbose]
// --levels names the repository whose level scenes and tips table the tips pictures are
// drawn from; without it there are no tips pictures.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Sprite.h"
#include "TipsPictures.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Empty strings and a zero `jobs` mean "not given"; main() then leaves that feature out or picks
// the thread count itself.
struct Options {
    std::string out;
    std::string only;
    std::string contactSheet;
    std::string levels;
    int jobs = 0;
    int cell = 176;
    bool list = false;
    bool verbose = false;
};

// Fails on an unknown flag, on a flag whose value is missing, and when neither --out nor --list is
// given; main() answers each with the usage text and exit code 2.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` onto the value, so the loop's own ++i then moves past it and the value is not
        // read as a flag.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--levels") {
            if (!value(o.levels)) return false;
        } else if (a == "--only") {
            if (!value(o.only)) return false;
        } else if (a == "--contact-sheet") {
            if (!value(o.contactSheet)) return false;
        } else if (a == "--jobs") {
            if (!value(n)) return false;
            // atoi gives 0 for text that is no number, and main() treats 0 or less as "choose by
            // the hardware".
            o.jobs = std::atoi(n.c_str());
        } else if (a == "--cell") {
            if (!value(n)) return false;
            // Cells are at least 32 pixels: "--cell 10" and "--cell abc" both give 32.
            o.cell = std::max(32, std::atoi(n.c_str()));
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--list") {
            o.list = true;
        } else {
            return false;
        }
    }
    // --list needs no output folder, because main() returns before it builds any path from `out`.
    return o.list || !o.out.empty();
}

// The order of these calls is the order of --list, and it fixes the index under which a picture is
// handed to the contact sheet.
JobList allJobs(const Options& opt) {
    JobList jobs;
    addUiKit(jobs);
    addUiIcons(jobs);
    addUiHud(jobs);
    addUiScreens(jobs);
    addLevelSelect(jobs);
    addLevelPictures(jobs);
    addElves(jobs);
    addWorld(jobs);
    addClothes(jobs);
    addFx(jobs);
    if (!opt.levels.empty()) addTipsPictures(jobs, opt.levels);
    addLiving(jobs);
    return jobs;
}

// Binary mode keeps line ends as they are on every platform. A stream that could not open stays
// failed, so the result is false.
bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: artgen --out DIR [--levels REPO] [--only PREFIX] [--jobs N] "
                     "[--contact-sheet FILE [--cell PX]] [--list] [--verbose]\n");
        return 2;
    }
    JobList jobs = allJobs(opt);
    if (!opt.only.empty()) {
        // A comma-separated list of name prefixes.
        std::vector<std::string> prefixes;
        // Cuts at commas and skips empty pieces. "UI,,World" (9 characters) gives "UI" at 0,
        // nothing at 3 and "World" at 4; the missing last comma is read as 9, so `at` becomes 10
        // and the loop ends.
        for (size_t at = 0; at <= opt.only.size();) {
            size_t comma = std::min(opt.only.find(',', at), opt.only.size());
            if (comma > at) prefixes.push_back(opt.only.substr(at, comma - at));
            at = comma + 1;
        }
        // rfind from position 0 can only match at the start, so this is a prefix test:
        // "Sprites/World/sun" also keeps sun_glow and sun_small. A list of nothing but commas has
        // no prefixes and drops every job.
        std::erase_if(jobs, [&](const Job& j) {
            return std::none_of(prefixes.begin(), prefixes.end(),
                                [&](const std::string& p) { return j.name.rfind(p, 0) == 0; });
        });
    }
    // Comes after the filter, so --only narrows the list too, and before the clearing below, so
    // listing touches no files.
    if (opt.list) {
        for (const Job& j : jobs) std::printf("%s\n", j.name.c_str());
        return 0;
    }
    // IMG_Init returns the set of formats that are ready, so the PNG bit itself has to be tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artgen: PNG support unavailable: %s\n", IMG_GetError());
        return 1;
    }

    auto started = std::chrono::steady_clock::now();
    fs::path root = fs::path(opt.out) / "Resources";
    // A full run owns Resources/Sprites: clearing it first leaves no stale sprite behind
    // after one is renamed or dropped.
    if (opt.only.empty()) {
        // With an error code remove_all does not throw; a first run, with no folder yet, simply
        // goes on.
        std::error_code ec;
        fs::remove_all(root / "Sprites", ec);
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    int threads = opt.jobs > 0 ? opt.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    // Three jobs on sixteen cores start three threads; no jobs start none, and the run ends with
    // an empty summary.
    threads = std::min<int>(threads, int(jobs.size()));

    // Shared by the workers: each next++ hands out an index once, so no job is drawn twice and no
    // lock is needed to share out the work.
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::atomic<uintmax_t> bytes{0};
    std::mutex sheetMutex;
    ContactSheet sheet(opt.cell);
    // Several job functions run at the same time, so they must not change common state without a
    // lock. `jobs` itself must stay unchanged until the threads are joined.
    auto worker = [&] {
        // A worker stops at its first index past the end; with 3 jobs and 2 threads `next`
        // finishes at 5.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            auto jobStart = std::chrono::steady_clock::now();
            Sprite sprite = job.make();
            // Times the drawing alone, not the writing of the file.
            if (opt.verbose) {
                double ms = std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - jobStart)
                                .count();
                std::printf("%8.0f ms  %s\n", ms, job.name.c_str());
            }
            fs::path png = root / (job.name + ".png");
            // The result is not looked at here; if the folder is missing, the write that follows
            // fails and is counted.
            std::error_code ec;
            fs::create_directories(png.parent_path(), ec);
            // A job that yields JSON has its text written in place of a picture, so the PNG, the
            // byte count and the contact sheet are skipped.
            if (sprite.json) {
                fs::path file = root / (job.name + ".json");
                if (!writeText(file, *sprite.json)) {
                    std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
                    ++failures;
                }
                continue;
            }
            std::string error;
            if (!sprite.image.savePng(png.string(), error)) {
                std::fprintf(stderr, "artgen: cannot write %s: %s\n", png.string().c_str(),
                             error.c_str());
                ++failures;
                continue;
            }
            bytes += fs::file_size(png, ec);
            // Settings are optional: a job "a/b" writes a/b.png, and a/b.meta.json only when it
            // carries them.
            if (sprite.meta) {
                fs::path meta = root / (job.name + ".meta.json");
                if (!writeText(meta, metaJson(*sprite.meta))) {
                    std::fprintf(stderr, "artgen: cannot write %s\n", meta.string().c_str());
                    ++failures;
                }
            }
            if (!opt.contactSheet.empty()) {
                // Workers finish in no fixed order, so the job's index goes along with the image.
                // Only this step holds the lock; drawing and saving run in parallel.
                std::lock_guard lock(sheetMutex);
                sheet.add(i, sprite.image);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    // The sheet and the totals are read without the lock below, which is right only once every
    // worker has ended.
    for (auto& t : pool) t.join();

    if (!opt.contactSheet.empty()) {
        std::string error;
        if (!sheet.render().savePng(opt.contactSheet, error)) {
            std::fprintf(stderr, "artgen: cannot write %s: %s\n", opt.contactSheet.c_str(),
                         error.c_str());
            ++failures;
        }
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The size adds up PNG files only, in units of 1048576 bytes, so 5242880 bytes print as 5.0
    // MB.
    std::printf("artgen: %zu sprites, %.1f MB, %.1f s, %d thread(s)\n", jobs.size(),
                bytes.load() / 1048576.0, secs, threads);
    IMG_Quit();
    // 1 means that something could not be written; the other jobs were still carried out.
    return failures > 0 ? 1 : 0;
}
