// Headless runs draw only the frames someone looks at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Render/RenderTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class HeadlessDrawingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("elves_render_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        auto& src = GameObject::Create("Source").AddComponent<testing_support::ItemSource>();
        src.submit = [this](DrawList& list, const RenderView&) {
            ++collected;
            list.AddScreen(0).SetRect({0, 0, 8, 8});
        };
    }
    void TearDown() override {
        Renderer::Configure({});
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
    int collected = 0;
};

TEST_F(HeadlessDrawingTest, NoPicturesNoDrawing) {
    Renderer::Configure({64, 32, "", 1});
    Frames(30);
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(Renderer::Get().FramesDrawn(), 0);
}

TEST_F(HeadlessDrawingTest, ShotsEveryNFramesNamedByFrame) {
    Renderer::Configure({64, 32, dir.string(), 4});
    Frames(9);
    EXPECT_EQ(collected, 3);        // frames 1, 5 and 9
    Renderer::Get().FinishShots();  // the files are written on the writer's thread
    for (const char* f : {"frame_000001.png", "frame_000005.png", "frame_000009.png"})
        EXPECT_TRUE(fs::exists(dir / f)) << f;
    EXPECT_FALSE(fs::exists(dir / "frame_000002.png"));
    auto shot = Texture::LoadFile((dir / "frame_000005.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 32);
    EXPECT_EQ(shot->GetPixel(2, 2), (Color32{255, 255, 255, 255}));  // bottom-left square
}

TEST_F(HeadlessDrawingTest, ShotsWrittenLaterStillReportAFailedWrite) {
    // Frame 1 cannot become a file (a folder has its name); frame 2 is written. The failure
    // is logged once, when the writer has finished with it, on the frame loop's thread.
    fs::create_directories(dir / "frame_000001.png");
    Renderer::Configure({64, 32, dir.string(), 1});
    Frames(2);
    Renderer::Get().FinishShots();
    EXPECT_TRUE(Log::Contains("Cannot write frame " + (dir / "frame_000001.png").string()));
    EXPECT_TRUE(fs::is_regular_file(dir / "frame_000002.png"));
    auto shot = Texture::LoadFile((dir / "frame_000002.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel(2, 2), (Color32{255, 255, 255, 255}));
}

TEST_F(HeadlessDrawingTest, ScriptShotWritesOneFrameOrExplains) {
    Renderer::Configure({48, 48, "", 1});
    auto& shot = HarnessBridge::Get().shot;
    ASSERT_TRUE(shot);
    std::string error;
    fs::path file = dir / "sub" / "menu.png";
    EXPECT_TRUE(shot(file.string(), error)) << error;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(collected, 1);
    fs::create_directories(dir / "taken");
    EXPECT_FALSE(shot((dir / "taken").string(), error));  // a folder cannot become a file
    EXPECT_FALSE(error.empty());
}

}  // namespace
