// Cost of the UI's per-frame work on a window of N rows (image, label, button each) in a
// vertical layout: the canvas pass, building the draw meshes, and one pointer raycast.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/RenderView.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace {

using namespace engine;

// `canvases` points at a service of the runtime and must not outlive it. Returning a Window by
// value is fine, because moving the unique_ptr leaves the Runtime where it is.
struct Window {
    std::unique_ptr<Runtime> runtime;
    CanvasSystem* canvases = nullptr;
};

// Makes two objects per row plus the canvas and the list, so 200 rows are 402 objects. The runtime
// is created before them, as it is what they live in.
Window Build(int rows) {
    Log::SetEcho(false);
    Window w;
    w.runtime = std::make_unique<Runtime>();
    GameObject& canvas = RectTransform::CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& list = RectTransform::CreateUIObject("List", &canvas.transform());
    static_cast<RectTransform&>(list.transform()).SetSizeDelta({800, 1000});
    list.AddComponent<VerticalLayoutGroup>().spacing = 4;
    for (int i = 0; i < rows; ++i) {
        GameObject& row =
            RectTransform::CreateUIObject("Row" + std::to_string(i), &list.transform());
        row.AddComponent<Image>();
        row.AddComponent<Button>();
        GameObject& label = RectTransform::CreateUIObject("Label", &row.transform());
        Text& t = label.AddComponent<Text>();
        // The row number makes each label's text different, so rows cannot share one text.
        t.text = "第 " + std::to_string(i) + " 关：晒衣服";
        t.fontSize = 24;
    }
    // One frame runs before any timing, so first-frame work stays out of the measurements.
    w.runtime->Frame(1 / 60.f);
    w.canvases = &w.runtime->GetService<CanvasSystem>();
    return w;
}

// Nothing changes between iterations, so this times the pass over a window that is already laid
// out.
void BM_CanvasPass(benchmark::State& state) {
    Window w = Build(static_cast<int>(state.range(0)));
    for (auto _ : state) w.canvases->UpdateCanvases();
}
// Row counts from 10 to 200 show the growth: a purely linear cost would rise about 20 times.
BENCHMARK(BM_CanvasPass)->Arg(10)->Arg(50)->Arg(200);

void BM_BuildDrawItems(benchmark::State& state) {
    Window w = Build(static_cast<int>(state.range(0)));
    RenderView view;
    w.canvases->BuildDrawItems(view);  // text pictures are cached after the first frame
    // The result is otherwise unused; DoNotOptimize keeps the compiler from discarding it.
    for (auto _ : state) benchmark::DoNotOptimize(w.canvases->BuildDrawItems(view));
}
BENCHMARK(BM_BuildDrawItems)->Arg(10)->Arg(50)->Arg(200);

// Casts at the same fixed point each time, with no pointer events sent, so only the search for the
// topmost hit is timed.
void BM_Raycast(benchmark::State& state) {
    Window w = Build(static_cast<int>(state.range(0)));
    EventSystem& events = w.runtime->GetService<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTop({960, 540}));
}
BENCHMARK(BM_Raycast)->Arg(10)->Arg(50)->Arg(200);

}  // namespace

// Supplies main(), so this file builds as a program of its own and runs the three benchmarks
// registered above.
BENCHMARK_MAIN();
