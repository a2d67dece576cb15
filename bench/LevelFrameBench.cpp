// Cost of one frame of each shipped level as the player sees it at the start (the story's
// first line up, the world moving): the game logic alone, and the logic plus an off-screen
// picture at 960x540 drawn by the software rasterizer. ELVES_BENCH_ASSETS names an extra
// asset root searched first (to time older scene files against the same program).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Renderer.h"

namespace {

const char* const kLevels[] = {"Level_0_1", "Level_0_2", "Level_0_3", "Level_0_4", "Level_1_1",
                               "Level_1_2", "Level_1_3", "Level_2_1", "Level_2_2", "Level_2_3"};

class RunningLevel {
public:
    explicit RunningLevel(const std::string& scene) {
        if (const char* extra = std::getenv("ELVES_BENCH_ASSETS"))
            engine::Resources::AddRootFirst(extra);
        engine::Log::SetEcho(false);
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->GetService<engine::PhysicsWorld>();
        engine::Renderer::Get();
        engine::SceneLoading::SetRepeatable(true);
        ok_ = engine::SceneLoading::LoadScene(scene);
        for (int i = 0; i < 120; ++i) Frame();  // past loading and the first frame's work
    }
    ~RunningLevel() {
        runtime_.reset();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::Resources::ClearCache();
    }
    bool ok() const { return ok_; }
    void Frame() { runtime_->Frame(1.f / 60.f); }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    bool ok_ = false;
};

void BM_LevelLogicFrame(benchmark::State& state) {
    RunningLevel level(kLevels[state.range(0)]);
    if (!level.ok()) state.SkipWithError("scene did not load");
    for (auto _ : state) level.Frame();
    state.SetLabel(kLevels[state.range(0)]);
}
BENCHMARK(BM_LevelLogicFrame)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

void BM_LevelDrawnFrame(benchmark::State& state) {
    RunningLevel level(kLevels[state.range(0)]);
    if (!level.ok()) state.SkipWithError("scene did not load");
    for (auto _ : state) {
        level.Frame();
        benchmark::DoNotOptimize(engine::Renderer::Get().RenderToTexture(960, 540));
    }
    state.SetLabel(kLevels[state.range(0)]);
}
BENCHMARK(BM_LevelDrawnFrame)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
