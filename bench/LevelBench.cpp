// What a player waits for, measured on the shipped game: boot to the menu's first frame, a
// level scene loaded, one frame of each shipped level while an elf walks (headless, and
// drawn off-screen at 1920x1080 as a window would draw it) and of the idle main menu, one
// 1080p frame written as PNG, and a shipped level made 1 to 16 times as big. Every level figure
// also counts the heap allocations of a steady frame. A benchmark whose scenario does not happen
// (no start window, no elf under control) fails with the reason instead of printing a figure.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Renderer.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Support/AllocationCounter.h"
#include "Support/GameSession.h"
#include "Support/ScaledLevel.h"

namespace {

std::string LevelName(int chapter, int level) {
    return Manager::LevelManager::LevelSceneName(chapter, level);
}

// The program's start: a runtime, the physics settings, the renderer, the boot scene, and
// its first frame, from an empty resource cache (pictures and sounds decoded again).
void BM_BootToMenuFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        auto rt = std::make_unique<engine::Runtime>();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        rt->GetService<engine::PhysicsWorld>();
        engine::Renderer::Configure({1920, 1080, "", 1});
        engine::Renderer::Get();
        engine::SceneLoading::SetRepeatable(true);
        engine::SceneLoading::LoadScene("GameStart");
        rt->Frame(1.f / 60.f);
        state.PauseTiming();
        rt.reset();
        GameMainData::ResetForTests();
        Manager::LevelManager::ResetForTests();
        Manager::DataManager::ResetForTests();
        state.ResumeTiming();
    }
}

void BM_SceneLoad(benchmark::State& state, int chapter, int level) {
    bench::GameSession session;
    const std::string name = LevelName(chapter, level);
    for (auto _ : state) {
        engine::Resources::ClearCache();  // pictures decoded again, as on the first visit
        if (!engine::SceneLoading::LoadScene(name)) {
            state.SkipWithError(("scene " + name + " did not load").c_str());
            return;
        }
    }
}

// `finger`: the harness's finger on the joystick before each frame (levels; not the menu).
void MeasureFrames(benchmark::State& state, bench::GameSession& session, bool finger = true) {
    bench::MeasureFramesAndAllocations(
        state, [&] { session.Step(); },
        [&] {
            if (finger) session.Input();
        });
}

void BM_LevelFrame(benchmark::State& state, int chapter, int level, bool drawn) {
    bench::GameSession session;
    std::string error;
    if (!session.PlayLevel(chapter, level, error)) {
        state.SkipWithError((LevelName(chapter, level) + ": " + error).c_str());
        return;
    }
    if (drawn) {
        // The first drawn frames make what stays (glyphs, effect pictures, mip levels, mesh
        // buffers): a steady frame comes after them.
        session.DrawFrames(1920, 1080);
        session.RunUntil([] { return false; }, 0.5f);
    }
    MeasureFrames(state, session);
}

// The main menu as a player waiting on it sees it (booted through the splash, headless).
void BM_MenuFrame(benchmark::State& state) {
    bench::GameSession session;
    if (!session.OnMenu()) {
        state.SkipWithError("the main menu never showed");
        return;
    }
    session.RunUntil([] { return false; }, 1);  // the menu's entry tweens have settled
    MeasureFrames(state, session, false);
}

// One frame of level 2-3 drawn at 1920x1080 and written as PNG, as the script's "shot"
// command does (both on the calling thread): draw_ms and png_ms apart.
void BM_OffscreenShot1080p(benchmark::State& state) {
    bench::GameSession session;
    std::string error;
    if (!session.PlayLevel(2, 3, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / "elves-bench-shot.png").string();
    double drawSeconds = 0, writeSeconds = 0;
    for (auto _ : state) {
        session.Frame();
        auto t0 = std::chrono::steady_clock::now();
        const engine::Texture& frame = engine::Renderer::Get().DrawOffscreen(1920, 1080);
        auto t1 = std::chrono::steady_clock::now();
        if (!engine::SaveTexturePng(frame, file, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto t2 = std::chrono::steady_clock::now();
        drawSeconds += std::chrono::duration<double>(t1 - t0).count();
        writeSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawSeconds / n * 1e3;
    state.counters["png_ms"] = writeSeconds / n * 1e3;
    std::filesystem::remove(file);
}

// Frames of level 2-3 run as `--shots DIR --shot-every 1` runs them: each frame drawn at
// 1920x1080 and handed to the PNG writer's thread. The time is what the frame loop spends
// per frame (the game, the drawing, the copy, waiting when the writer falls behind);
// finish_ms is the wait at the end for the last files.
void BM_ShotsFrame1080p(benchmark::State& state) {
    bench::GameSession session;
    std::string error;
    if (!session.PlayLevel(2, 3, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "elves-bench-shots";
    std::filesystem::create_directories(dir);
    engine::Renderer::Configure({1920, 1080, dir.string(), 1});
    for (auto _ : state) session.Frame();
    auto t0 = std::chrono::steady_clock::now();
    engine::Renderer::Get().FinishShots();
    state.counters["finish_ms"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3;
    engine::Renderer::Configure({1920, 1080, "", 1});
    const bool wrote = !std::filesystem::is_empty(dir);
    std::filesystem::remove_all(dir);
    if (!wrote || engine::Log::Contains("Cannot write frame"))
        state.SkipWithError("the frames were not written");
}

// Level 2-3's playfield copied side by side range(0) times.
void BM_ScaledLevelFrame(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    auto file = engine::Resources::FindScene("Level_2_3");
    auto text = file ? engine::Resources::ReadFile(*file) : std::nullopt;
    if (!text) {
        state.SkipWithError("Level_2_3 not found");
        return;
    }
    const std::string scene = bench::ScaledLevelScene(*text, copies, 21.f);
    bench::GameSession session;
    std::string error;
    if (!session.PlaySceneAs(2, 3, scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MeasureFrames(state, session);
    const int pieces = bench::CountPieces(scene);
    state.counters["pieces"] = pieces;
    state.counters["us/piece"] = benchmark::Counter(
        static_cast<double>(pieces),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<int, int>> levels;
    {
        bench::GameSession session;  // reads the level table
        levels = bench::ShippedLevels();
    }
    benchmark::RegisterBenchmark("BM_BootToMenuFirstFrame", BM_BootToMenuFirstFrame)
        ->Unit(benchmark::kMillisecond);
    for (auto [c, l] : levels)
        benchmark::RegisterBenchmark(("BM_SceneLoad/" + LevelName(c, l)).c_str(), BM_SceneLoad, c,
                                     l)
            ->Unit(benchmark::kMillisecond);
    for (auto [c, l] : levels)
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + LevelName(c, l)).c_str(), BM_LevelFrame, c,
                                     l, false)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MenuFrame", BM_MenuFrame)->Unit(benchmark::kMicrosecond);
    for (auto [c, l] : levels)
        benchmark::RegisterBenchmark(("BM_LevelFrameDrawn1080p/" + LevelName(c, l)).c_str(),
                                     BM_LevelFrame, c, l, true)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()  // the CPU column sums the drawing threads
            ->UseRealTime();
    benchmark::RegisterBenchmark("BM_OffscreenShot1080p", BM_OffscreenShot1080p)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ShotsFrame1080p", BM_ShotsFrame1080p)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ScaledLevelFrame", BM_ScaledLevelFrame)
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->Arg(8)
        ->Arg(16)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
