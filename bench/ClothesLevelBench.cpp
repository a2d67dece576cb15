// Cost of one frame of a level with 200 pieces of clothing and 20 suns: every piece dries
// against every sun (16 check points × 20 suns), one possessed piece slides back and forth
// under input (swaying and dripping), every piece watches its sway and drips, four parallax
// layers follow the camera, the elves walk their ground check, and 2D physics steps; headless,
// and drawn off-screen at 1920x1080. Also counts the heap allocations of a running frame.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/FixedJoystick.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothesControl.h"
#include "Support/AllocationCounter.h"

namespace {

constexpr int kLines = 20;
constexpr int kClothesPerLine = 10;  // 200 pieces
constexpr int kSuns = 20;

// A 4 x 4 white picture, 1 x 1 world unit (pixelsPerUnit 4), so each piece has a real grid.
const unsigned char kSquarePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa9,
    0xf1, 0x9e, 0x7e, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0x8f, 0x06, 0x18, 0x48, 0x17, 0x00, 0x00, 0x78, 0x3c, 0x3f, 0xc1, 0x58, 0xee, 0x29, 0xa8,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

/// The level: 20 lines of 10 pieces each, 20 suns in a grid over them, ground, three elves.
std::string LevelJson() {
    // The clip table every level has (without one, each clip lookup searches the scene).
    std::string objects =
        R"({"name": "Clips", "components": [{"type": "SoundPath", "global": false}]},
      {"name": "Input", "components": [{"type": "FixedJoystick"},
        {"type": "MoveFunction", "Joystick": "Input"}, {"type": "PauseManager", "global": false}]},
      {"name": "Ground", "layer": 8, "transform": {"localPosition": [40, -0.5]},
       "components": [{"type": "BoxCollider2D", "size": [200, 1]}]})";
    std::string suns;
    for (int i = 0; i < kSuns; ++i) {
        suns += std::string(i ? "," : "") + R"({"name": "Sun)" + std::to_string(i) +
                R"(", "transform": {"localPosition": [)" + Num(4.f * float(i % 10) + 1) + ", " +
                Num(3.f + 4.f * float(i / 10)) + R"(]}, "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [5, 3]},
            {"type": "SunBehavior"}]})";
    }
    objects +=
        R"(, {"name": "Suns", "components": [{"type": "SunManager"}], "children": [)" + suns + "]}";
    std::string clothes;
    for (int line = 0; line < kLines; ++line) {
        // The lowest line hangs its pieces low enough for an elf below to touch them.
        const float y = 2.f + 1.5f * float(line / 2);
        const float x0 = 40.f * float(line % 2);
        const std::string path = "Line" + std::to_string(line);
        objects += R"(, {"name": ")" + path + R"(", "tag": "Stick", "components": [
            {"type": "PathProvider", "controlPoints": [")" +
                   path + R"(/a", ")" + path + R"(/b"]},
            {"type": "BoxCollider2D", "isTrigger": true, "offset": [)" +
                   Num(x0 + 20) + ", " + Num(y) + R"(], "size": [40.4, 0.4]}],
          "children": [{"name": "a", "transform": {"localPosition": [)" +
                   Num(x0) + ", " + Num(y) +
                   R"(]}}, {"name": "b", "transform": {"localPosition": [)" + Num(x0 + 40) + ", " +
                   Num(y) + "]}}]}";
        for (int k = 0; k < kClothesPerLine; ++k) {
            std::string name = "C";  // built by appending: GCC 12 warns on "C" + string
            name += std::to_string(line);
            name += '_';
            name += std::to_string(k);
            clothes += std::string(clothes.empty() ? "" : ",") + R"({"name": ")" + name +
                       R"(", "transform": {"localPosition": [)" + Num(x0 + 2 + 4.f * float(k)) +
                       ", " + Num(y - 0.75f) + R"(]}, "components": [
                {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
                {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1.6], "offset": [0, 0.3]},
                {"type": "SpriteRenderer", "sprite": "Bench/Square", "material": "Bench/Sway"},
                {"type": "ClothesInteract"},
                {"type": "ClothesControl", "checkPointSunGain": 0.0001, "clothes": "Clothes/)" +
                       name + R"(", "dragPoint": "Clothes/)" + name + R"(/Hang", "path": ")" +
                       path +
                       R"("},
                {"type": "ClothShaderCon"},
                {"type": "ClothShaderInfluenceTrigger", "objCloth": "Clothes/)" +
                       name + R"("},
                {"type": "ParticleSystem", "rateOverTime": 7, "startLifetime": 0.6,
                 "gravity": [0, -9], "maxParticles": 40},
                {"type": "ParticleEmit", "obj": "Clothes/)" +
                       name + R"("},
                {"type": "ClothesFx"}],
              "children": [{"name": "Hang", "transform": {"localPosition": [0, 0.75]}}]})";
        }
    }
    objects += R"(, {"name": "Clothes", "children": [)" + clothes + "]}";
    std::string elves;
    for (int i = 0; i < 3; ++i)
        elves += std::string(i ? "," : "") + R"({"name": "Elf)" + std::to_string(i) +
                 R"(", "transform": {"localPosition": [)" + Num(2.f + 4.f * float(i)) +
                 R"(, 0.5]}, "components": [{"type": "Rigidbody2D", "freezeRotation": true},
                   {"type": "BoxCollider2D", "size": [0.5, 1]},
                   {"type": "AudioSource", "playOnAwake": false},
                   {"type": "ElvesControl", "groundLayer": 256}]})";
    objects += R"(, {"name": "ELVES", "children": [)" + elves + "]}";
    // The living parts of a level: the camera the layers follow, four parallax layers, the
    // effect spawner and touch feedback.
    objects += R"(, {"name": "Main Camera", "transform": {"localPosition": [40, 5, -10]},
        "components": [{"type": "Camera", "orthographicSize": 5.4}]},
      {"name": "Effects", "components": [{"type": "FXManager", "global": false},
                                         {"type": "TouchManager", "global": false}]})";
    for (int i = 0; i < 4; ++i)
        objects += R"(, {"name": "Layer)" + std::to_string(i) + R"(", "components": [
            {"type": "SpriteRenderer", "sprite": "Bench/Square", "drawMode": "Tiled",
             "size": [60, 5]}, {"type": "ParallaxCtrl", "followRate": [0.5, 0],
             "moveSpeed": [0.01, 0], "transformRate": [1, 0]}]})";
    return R"({"format": 1, "objects": [)" + objects + "]}";
}

class Level {
public:
    Level() {
        dir_ = std::filesystem::temp_directory_path() /
               ("elves-bench-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(dir_ / "Resources/Bench");
        std::ofstream(dir_ / "Resources/Bench/Square.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kSquarePng), sizeof kSquarePng);
        std::ofstream(dir_ / "Resources/Bench/Square.meta.json") << R"({"pixelsPerUnit": 4})";
        std::ofstream(dir_ / "Resources/Bench/Sway.json") << R"({"shader": "ClothSway"})";
        engine::Resources::SetRoots({dir_.string()});
        engine::RegisterSpriteLoaders();
        engine::Log::SetEcho(false);
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->GetService<engine::PhysicsWorld>();
        auto doc = engine::ParseDataFile(LevelJson(), "ClothesLevel.json");
        runtime_->ReplaceActiveScene(engine::ReadScene("ClothesLevel", doc, "ClothesLevel.json"));
        Frame();
        // The first elf enters the first piece and steers it back and forth.
        auto* elf = engine::GameObject::Find("ELVES/Elf0")->GetComponent<ElvesControl>();
        GameMainData::Instance().SetCurControlElves(elf);
        for (int i = 0; i < 10; ++i) Frame();
        elf->OnInteractPossess();
        elf->BeginPossess();
        stick_ = engine::GameObject::Find("Input")->GetComponent<engine::FixedJoystick>();
        for (int i = 0; i < 120; ++i) Frame();  // past the first frame's one-time work
        // The figure means something only when a piece really slides under the player's
        // input: check that, and say so when it does not happen.
        engine::GameObject* piece = engine::GameObject::Find("Clothes/C0_0");
        if (!elf->isPossessing || !piece) {
            error_ = "the elf did not enter the first piece";
            return;
        }
        const float x0 = piece->transform().position().x;
        for (int i = 0; i < 30; ++i) Frame();
        if (std::fabs(piece->transform().position().x - x0) < 0.05f)
            error_ = "the possessed piece does not slide under input";
    }
    /// Empty when the level plays as described; otherwise what did not happen.
    const std::string& error() const { return error_; }
    ~Level() {
        runtime_.reset();
        GameMainData::ResetForTests();
        std::filesystem::remove_all(dir_);
    }
    /// One frame; the input turns around every second. Drawn off-screen at 1080p (as a
    /// window would draw it) once DrawFrames is on.
    void Frame() {
        if (stick_) stick_->Hold((frame_ / 60) % 2 ? -1.f : 1.f);
        runtime_->Frame(1.f / 60.f);
        if (drawn_) engine::Renderer::Get().DrawOffscreen(1920, 1080);
        ++frame_;
    }
    void DrawFrames() {
        drawn_ = true;
        for (int i = 0; i < 30; ++i) Frame();  // the first drawn frames make what stays
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::FixedJoystick* stick_ = nullptr;
    long frame_ = 0;
    bool drawn_ = false;
    std::string error_;
};

void ClothesFrames(benchmark::State& state, bool drawn) {
    Level level;
    if (!level.error().empty()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    if (drawn) level.DrawFrames();
    bench::MeasureFramesAndAllocations(state, [&] { level.Frame(); });
    state.counters["clothes"] = kLines * kClothesPerLine;
    state.counters["suns"] = kSuns;
}
void BM_ClothesLevelFrame(benchmark::State& state) {
    ClothesFrames(state, false);
}
BENCHMARK(BM_ClothesLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_ClothesLevelFrameDrawn1080p(benchmark::State& state) {
    ClothesFrames(state, true);
}
BENCHMARK(BM_ClothesLevelFrameDrawn1080p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
