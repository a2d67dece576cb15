// Steady frames of shipped levels allocate nothing. Each level is entered from the menu as a
// player enters it and played until it has settled (story done, an elf walking); then the
// heap allocations are counted over frames where a finger holds the on-screen joystick and
// moves on it, and over frames whose picture is collected and turned into meshes for a
// target (the rasterizer itself is measured in bench/LevelBench).
//
// This program replaces the global operator new (bench/Support/AllocationCounter.cpp), so it
// is a program of its own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Backend/MeshTarget.h"
#include "Engine/Render/FramePainter.h"
#include "Engine/Render/MeshBatch.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UIHarness.h"
#include "Support/AllocationCounter.h"
#include "Support/GameSession.h"

namespace {

// Takes the meshes and draws nothing: what feeds a target, without the target's own work.
class CountingTarget : public engine::MeshTarget {
public:
    int width() const override { return 480; }
    int height() const override { return 270; }
    void Clear(engine::Color) override {}
    void Draw(const engine::Mesh&) override {}
    void DrawAll(const std::vector<engine::Mesh>& meshes) override { drawn += meshes.size(); }
    size_t drawn = 0;
};

struct Level {
    int chapter, level;
};

// The stick moves between these two points, a few pixels each frame, as a thumb does.
constexpr float kReach = 60.f;
constexpr int kFrames = 180;

TEST(SteadyFrameAllocations, ShippedLevelsPlayAndDrawWithoutAllocating) {
    std::vector<std::pair<int, int>> levels;
    {
        bench::GameSession session;  // reads the level table
        levels = bench::ShippedLevels();
    }
    ASSERT_FALSE(levels.empty());
    for (auto [chapter, level] : levels) {
        const Level c{chapter, level};
        SCOPED_TRACE("Level_" + std::to_string(c.chapter) + "_" + std::to_string(c.level));
        bench::GameSession session;
        std::string error;
        ASSERT_TRUE(session.PlayLevel(c.chapter, c.level, error)) << error;

        // A finger takes the stick over from the harness's hold.
        ASSERT_TRUE(engine::HarnessJoystick(0, error)) << error;
        engine::Joystick* stick = engine::FindObjectOfType<engine::Joystick>();
        ASSERT_NE(stick, nullptr);
        engine::ScreenBox box;
        ASSERT_TRUE(engine::UIScreenBox(stick->gameObject(), box, error)) << error;
        const engine::Vector2 centre = box.Centre();
        engine::EventSystem& events = engine::Runtime::Get().GetService<engine::EventSystem>();
        events.PointerDown(0, centre);
        auto thumb = [&](int frame) {
            float phase = static_cast<float>(frame % 120) / 120.f;  // right, then left
            float x = phase < 0.5f ? kReach * (4 * phase - 1) : kReach * (3 - 4 * phase);
            events.PointerMove(0, {centre.x + x, centre.y});
        };
        for (int i = 0; i < 240; ++i) {  // settle under the finger, turning round twice
            thumb(i);
            session.Step();
        }
        ASSERT_NE(stick->Horizontal(), 0.f) << "the finger does not move the stick";

        long long playing = 0;
        for (int i = 0; i < kFrames; ++i) {
            long long before = bench::Allocations();
            bench::TraceAllocations(true);  // ELVES_ALLOC_STACKS=N shows where (bench/alloc-stacks)
            thumb(i);
            session.Step();
            bench::TraceAllocations(false);
            playing += bench::Allocations() - before;
        }
        EXPECT_EQ(playing, 0) << "allocations in " << kFrames << " frames of play";

        CountingTarget target;
        engine::MeshBatch meshes;
        engine::DrawList list;
        engine::Renderer& renderer = engine::Renderer::Get();
        auto draw = [&] {
            engine::RenderView view = renderer.ViewFor(target.width(), target.height());
            renderer.Collect(view, list);
            engine::PaintFrame(target, list, view, meshes);
        };
        for (int i = 0; i < 60; ++i) {  // the first drawn frames make what stays
            thumb(i);
            session.Step();
            draw();
        }
        long long drawing = 0;
        target.drawn = 0;
        for (int i = 0; i < kFrames / 3; ++i) {
            long long before = bench::Allocations();
            bench::TraceAllocations(true);
            thumb(i);
            session.Step();
            draw();
            bench::TraceAllocations(false);
            drawing += bench::Allocations() - before;
        }
        EXPECT_GT(target.drawn, 0u);
        EXPECT_EQ(drawing, 0) << "allocations in " << kFrames / 3 << " drawn frames";
        events.PointerUp(0, centre);
    }
}

}  // namespace
