// Cost of advancing many running tweens: one frame of the runtime with N float tweens
// (half of them tied to a component, so the target check is included).

#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/Tween.h"

namespace {

struct Holder : engine::Component {};

void BM_TweenFrame(benchmark::State& state) {
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(n, 0.f);
    Holder& owner = engine::GameObject::Create("Owner").AddComponent<Holder>();
    for (int i = 0; i < n; ++i) {
        float* v = &values[i];
        auto get = [v] { return *v; };
        auto set = [v](float x) { *v = x; };
        if (i % 2)
            engine::Tween::To(owner, get, set, 1.f, 1e6f);
        else
            engine::Tween::To(get, set, 1.f, 1e6f).SetEase(engine::Ease::OutBack);
    }
    for (auto _ : state) {
        rt.Frame(1.f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
