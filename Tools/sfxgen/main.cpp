// sfxgen: synthesises every music track, sound effect and dialogue voice of the game as 16-bit
// PCM WAV files. Runs at build time; the output is the same on every run.
//
//   sfxgen OUTPUT_DIR     write all clips below OUTPUT_DIR (the Resources folder of an asset root)
//   sfxgen --check DIR    read the clips back and check format, level, DC and clean edges
//   sfxgen --list         print the path of every clip

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "Dsp.h"
#include "Wav.h"

namespace fs = std::filesystem;
using sfxgen::Asset;
using sfxgen::ClipKind;

namespace {

// Renders, finishes and writes one clip. Returns an empty string or the reason it failed.
std::string Produce(const Asset& asset, const fs::path& root, size_t& bytes) {
    sfxgen::Signal clip = sfxgen::Finish(asset, asset.render());
    if (clip.samples.empty()) return "rendered no samples";
    for (float v : clip.samples) {
        if (!std::isfinite(v)) return "rendered a non-finite sample";
    }
    const fs::path target = root / asset.path;
    const fs::path temp = target.string() + ".tmp";
    std::string error;
    if (!sfxgen::WriteWav(temp.string(), clip, error)) return error;
    // Write then rename, so an interrupted build never leaves a half-written clip behind.
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) return "cannot rename into place: " + ec.message();
    bytes = 44 + clip.Size() * 2;
    return {};
}

int Generate(const fs::path& root) {
    const auto began = std::chrono::steady_clock::now();
    const std::vector<Asset> assets = sfxgen::AllAssets();
    for (const Asset& a : assets) {
        std::error_code ec;
        fs::create_directories((root / a.path).parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "sfxgen: cannot create folder for %s: %s\n", a.path.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    // Clips are independent, so a few workers share them; each result depends only on its
    // own clip, so the output does not depend on the thread count.
    std::vector<std::string> errors(assets.size());
    std::vector<size_t> sizes(assets.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < assets.size(); i = next++) {
            try {
                errors[i] = Produce(assets[i], root, sizes[i]);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();

    int failures = 0;
    size_t total = 0;
    for (size_t i = 0; i < assets.size(); ++i) {
        total += sizes[i];
        if (!errors[i].empty()) {
            std::fprintf(stderr, "sfxgen: %s: %s\n", (root / assets[i].path).string().c_str(),
                         errors[i].c_str());
            ++failures;
        }
    }
    if (failures > 0) return 1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("sfxgen: wrote %zu clips (%.1f MB) to %s in %.1f s\n", assets.size(),
                static_cast<double>(total) / 1e6, root.string().c_str(), seconds);
    return 0;
}

// Self-check of one written clip; returns an empty string or the first problem found.
std::string CheckClip(const Asset& asset, const fs::path& root) {
    sfxgen::WavInfo info;
    std::string error;
    if (!sfxgen::ReadWav((root / asset.path).string(), info, error)) return error;
    if (info.channels < 1 || info.channels > 2) return "not mono or stereo";
    const int rate = info.sampleRate;
    if (rate != 22050 && rate != 32000 && rate != 44100 && rate != 48000) {
        return "unexpected sample rate " + std::to_string(rate);
    }
    const sfxgen::Signal& s = info.mono;
    if (s.Duration() < 0.02) return "shorter than 20 ms";
    const double peakDb = sfxgen::GainToDb(sfxgen::Peak(s));
    if (std::fabs(peakDb - asset.peakDb) > 0.5) {
        return "peak " + std::to_string(peakDb) + " dBFS, expected " + std::to_string(asset.peakDb);
    }
    double sum = 0.0;
    for (float v : s.samples) sum += v;
    if (std::fabs(sum / static_cast<double>(s.Size())) > 0.002) return "DC offset";
    if (asset.kind == ClipKind::OneShot) {
        if (std::fabs(s.samples.front()) > 0.01 || std::fabs(s.samples.back()) > 0.01) {
            return "starts or ends away from zero (a click)";
        }
    } else {
        // A seamless loop steps from its last sample to its first like anywhere else in it.
        std::vector<float> steps;
        for (size_t i = 1; i < s.Size(); ++i)
            steps.push_back(std::fabs(s.samples[i] - s.samples[i - 1]));
        std::nth_element(steps.begin(),
                         steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
        const float typical = steps[steps.size() * 999 / 1000];
        if (std::fabs(s.samples.front() - s.samples.back()) > std::max(typical, 0.002f)) {
            return "the loop seam jumps";
        }
    }
    return {};
}

int Check(const fs::path& root) {
    int failures = 0;
    const std::vector<Asset> assets = sfxgen::AllAssets();
    for (const Asset& a : assets) {
        const std::string problem = CheckClip(a, root);
        if (!problem.empty()) {
            std::fprintf(stderr, "sfxgen --check: %s: %s\n", (root / a.path).string().c_str(),
                         problem.c_str());
            ++failures;
        }
    }
    if (failures > 0) return 1;
    std::printf("sfxgen --check: %zu clips OK in %s\n", assets.size(), root.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const Asset& a : sfxgen::AllAssets()) std::printf("%s\n", a.path.c_str());
        return 0;
    }
    if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') return Generate(args[0]);
    std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR | sfxgen --check DIR | sfxgen --list\n");
    return 2;
}
