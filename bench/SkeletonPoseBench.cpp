// Cost of one skeleton's animation step (advance, pose from the tracks, world matrices) and
// of walking its attachments for drawing, by bone count. An elf has about 20 bones.

#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Anim/AnimationState.h"
#include "Engine/Anim/Skeleton.h"
#include "Engine/Anim/SkeletonData.h"

namespace {

/// A tree of `bones` bones (each the child of bone i/2), one slot per bone, and a looping
/// "Idle" keying rotation and translation of every bone plus a blink on slot 0.
std::string SkeletonJson(int bones) {
    std::string b = R"([{"name": "b0"})", s, keys;
    for (int i = 1; i < bones; ++i)
        b += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i / 2) +
             R"(", "y": 0.5})";
    for (int i = 0; i < bones; ++i) {
        std::string n = std::to_string(i);
        s += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
             R"(", "attachment": "a", "attachments": {"a": {"sprite": "Sprites/x)" + n +
             R"("}, "blink": {"sprite": "Sprites/y"}}})";
        keys += std::string(i ? ", " : "") + R"("b)" + n + R"(": {"rotate": [
            {"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}, {"time": 1, "angle": 0}],
            "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0.1, "y": 0}]})";
    }
    return R"({"bones": )" + b + "], \"slots\": [" + s + R"(], "animations": {"Idle": {
        "bones": {)" +
           keys + R"(}, "slots": {"s0": {"attachment": [
        {"time": 0.8, "name": "blink"}, {"time": 0.9, "name": "a"}]}}}}})";
}

void BM_AnimationStep(benchmark::State& state) {
    auto data = engine::ReadSkeletonData(SkeletonJson(static_cast<int>(state.range(0))), "b");
    engine::Skeleton skeleton(data);
    engine::AnimationState anim(data);
    anim.SetAnimation(0, "Idle", true);
    for (auto _ : state) {
        anim.Update(1.f / 60);
        anim.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        benchmark::DoNotOptimize(skeleton.bones().back().world.tx);
    }
}
BENCHMARK(BM_AnimationStep)->Arg(10)->Arg(30)->Arg(100);

void BM_ForEachAttachment(benchmark::State& state) {
    auto data = engine::ReadSkeletonData(SkeletonJson(static_cast<int>(state.range(0))), "b");
    engine::Skeleton skeleton(data);
    engine::Affine2D root = engine::Affine2D::FromTRS(1, 2, 0, -1, 1);
    for (auto _ : state) {
        float sum = 0;
        skeleton.ForEachAttachment(root,
                                   [&](const engine::AttachmentDraw& d) { sum += d.world.tx; });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ForEachAttachment)->Arg(10)->Arg(30)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
