// Cost of drawing off-screen frames with the software rasterizer (PNG frames, screenshots
// of scripted runs), of sorting a frame's draw items, and of the per-pixel effects.

#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Render/Backend/SoftTarget.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/Effects/Effect.h"
#include "Engine/Render/FramePainter.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/RenderView.h"

namespace {

using namespace engine;

std::shared_ptr<Texture> Art(int size) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y,
                        {uint8_t(x * 255 / size), uint8_t(y * 255 / size), 128,
                         uint8_t((x + y) % 7 ? 255 : 0)});
    return t;
}

// A 1920x1080 frame of `range(0)` translucent 256 px sprites over a full-screen backdrop.
void BM_SoftFrame1080p(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    auto art = Art(256);
    DrawList list;
    DrawItem& back = list.AddWorld(0, 0, 0);
    back.texture = art;
    back.SetRect({0, 0, 1920, 1080});
    for (int i = 0; i < sprites; ++i) {
        DrawItem& d = list.AddWorld(1, i, 0);
        d.texture = art;
        d.SetRect({float((i * 173) % 1700), float((i * 97) % 900), 200, 200});
        d.color = {1, 1, 1, 0.8f};
    }
    list.Sort();
    SoftTarget target(1920, 1080);
    RenderView view;
    for (auto _ : state) {
        PaintFrame(target, list, view);
        benchmark::DoNotOptimize(target.frame().data());
    }
}
BENCHMARK(BM_SoftFrame1080p)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SortDrawList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrawList list;
        for (int i = 0; i < n; ++i) {
            if (i % 3)
                list.AddWorld(i % 4, (i * 7919) % 50, float(i % 5));
            else
                list.AddScreen(i % 3);
        }
        list.Sort();
        benchmark::DoNotOptimize(list.Entries().data());
    }
}
BENCHMARK(BM_SortDrawList)->Arg(500)->Arg(5000);

// A full-screen hole mask whose hole moves every frame (the tutorial's shrinking hole).
void BM_RectHoleFullScreen(benchmark::State& state) {
    auto mat = std::make_shared<Material>("RectHole");
    mat->SetFloat("_SliderX", 100);
    mat->SetFloat("_SliderY", 40);
    DrawItem item;
    item.SetRect({0, 0, 1920, 1080});
    item.material = mat;
    item.color = {0, 0, 0, 0.5f};
    RenderView view;
    std::vector<Mesh> meshes;
    float x = 0;
    for (auto _ : state) {
        mat->SetVector("_Center", {x += 1, 540, 0, 0});
        meshes.clear();
        BuildMeshes(item, view, meshes);
        benchmark::DoNotOptimize(meshes.data());
    }
}
BENCHMARK(BM_RectHoleFullScreen)->Unit(benchmark::kMillisecond);

// The loading cover's dissolve over the whole screen, its threshold moving every frame (the
// tween into and out of a scene change): only the look is remade, the noise is kept.
void BM_DissolveTweenFullScreen(benchmark::State& state) {
    auto mat = std::make_shared<Material>("Dissolve");
    auto picture = std::make_shared<Texture>(960, 540, Color32{200, 180, 120, 255});
    DrawItem item;
    item.SetRect({0, 0, 1920, 1080});
    item.material = mat;
    item.texture = picture;
    RenderView view;
    std::vector<Mesh> meshes;
    float d = -1;
    for (auto _ : state) {
        d = d >= 1 ? -1 : d + 0.01f;
        mat->SetFloat("_Dissolve", d);
        meshes.clear();
        BuildMeshes(item, view, meshes);
        benchmark::DoNotOptimize(meshes.data());
    }
}
BENCHMARK(BM_DissolveTweenFullScreen)->Unit(benchmark::kMillisecond);

// The first frames of a session's first loading cover: each iteration a new material
// (nothing kept), drawn at the first steps of its tween in (arg: how far in, in
// hundredths of the tween; 100 is fully covered).
void BM_DissolveFirstFrames(benchmark::State& state) {
    const float d = 1.f - 2.f * float(state.range(0)) / 100.f;
    auto picture = std::make_shared<Texture>(960, 540, Color32{200, 180, 120, 255});
    RenderView view;
    std::vector<Mesh> meshes;
    for (auto _ : state) {
        auto mat = std::make_shared<Material>("Dissolve");
        mat->SetFloat("_Dissolve", d);
        DrawItem item;
        item.SetRect({0, 0, 1920, 1080});
        item.material = mat;
        item.texture = picture;
        meshes.clear();
        BuildMeshes(item, view, meshes);
        benchmark::DoNotOptimize(meshes.data());
    }
}
BENCHMARK(BM_DissolveFirstFrames)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
