// The window's SDL backend against the off-screen frames: the same scenes drawn through
// SDL's software renderer into a target texture (no display needed) must look like the
// software rasterizer's frame, and SDL must accept every mesh (tiled, scrolled and clamped
// pictures included).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Backend/SdlTarget.h"
#include "Engine/Render/Backend/SoftTarget.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/FramePainter.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Manager/LevelManager.h"
#include "Support/GameFixture.h"
#include "tests/Engine/Render/RenderTestSupport.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 360;

// SDL's software renderer drawing into a target texture of kW x kH.
class SdlSoftwareCanvas {
public:
    SdlSoftwareCanvas() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_)
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                        kW, kH);
        if (target_) SDL_SetRenderTarget(renderer_, target_);
        if (renderer_) backend_ = std::make_unique<SdlTarget>(renderer_);
    }
    ~SdlSoftwareCanvas() {
        backend_.reset();
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return backend_ != nullptr && target_ != nullptr; }
    SdlTarget& backend() { return *backend_; }
    Texture Read() {
        Texture t(kW, kH);
        std::vector<uint8_t> rows(size_t(kW) * kH * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), kW * 4);
        for (int y = 0; y < kH; ++y)  // SDL rows run from the top
            for (int x = 0; x < kW; ++x) {
                const uint8_t* p = &rows[(size_t(kH - 1 - y) * kW + x) * 4];
                t.SetPixel(x, y, {p[0], p[1], p[2], 255});
            }
        return t;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SdlTarget> backend_;
};

struct Difference {
    double mean = 0;    // mean of the largest channel difference, 0..255
    double farOff = 0;  // share of pixels off by more than 64
};

Difference Compare(const Texture& a, const Texture& b) {
    Difference d;
    long far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.mean += m;
            if (m > 64) ++far;
        }
    double n = double(a.width()) * a.height();
    d.mean /= n;
    d.farOff = far / n;
    return d;
}

class SdlBackendTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Screen::SetSize(kW, kH);  // a software renderer over a surface needs no video system
    }
    // Draws the current state both ways and compares; SDL must have drawn every mesh.
    void ExpectSamePicture(const char* what, double maxMean, double maxFarOff) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        Renderer& r = Renderer::Get();
        RenderView view = r.ViewFor(kW, kH);
        DrawList list;
        r.Collect(view, list);
        SoftTarget soft(kW, kH);
        PaintFrame(soft, list, view);
        PaintFrame(canvas.backend(), list, view);
        EXPECT_EQ(canvas.backend().FailedDraws(), 0);
        EXPECT_FALSE(Log::Contains("Drawing failed"));
        Texture sdl = canvas.Read();
        Difference d = Compare(soft.frame(), sdl);
        if (const char* keep = std::getenv("ELVES_KEEP_FRAMES")) {  // to look at them
            std::string error;
            SaveTexturePng(soft.frame(), std::string(keep) + "/" + what + "_soft.png", error);
            SaveTexturePng(sdl, std::string(keep) + "/" + what + "_sdl.png", error);
        }
        EXPECT_LT(d.mean, maxMean);
        EXPECT_LT(d.farOff, maxFarOff);
    }
    SdlSoftwareCanvas canvas;
};

}  // namespace

TEST_F(SdlBackendTest, TiledScrolledAndClampedPicturesMatchTheOffscreenFrame) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().orthographicSize = 1.8f;
    // A checkered texture: repeats and offsets show as shifted squares. SDL's software
    // renderer rounds texture coordinates to whole texels, so the texture is large enough
    // for that to stay within a few pixels.
    auto tex = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tex->SetPixel(
                x, y,
                (x < 32) != (y < 32) ? Color32{230, 200, 60, 255} : Color32{40, 90, 170, 255});
    tex->filter = FilterMode::Point;
    auto tiled = std::make_shared<Texture>(*tex);
    tiled->wrap = WrapMode::Repeat;
    auto& src = GameObject::Create("Items").AddComponent<testing_support::ItemSource>();
    src.submit = [&](DrawList& list, const RenderView&) {
        struct Quad {
            std::shared_ptr<Texture> t;
            Rect screen, uv;
        };
        const Quad quads[] = {
            {tiled, {10, 190, 195, 160}, {0, 0, 3.5f, 2}},            // tiled ground
            {tiled, {222, 190, 195, 160}, {0.37f, -0.25f, 1, 1}},     // scrolled (parallax)
            {tiled, {434, 190, 195, 160}, {-2.25f, -1.5f, 1.5f, 1}},  // negative offset
            {tex, {10, 10, 195, 160}, {-0.5f, -0.5f, 2, 2}},          // clamped edges stretch
        };
        for (const Quad& q : quads) {
            DrawItem& item = list.AddScreen(0);
            item.texture = q.t;
            item.SetRect(q.screen);
            item.uv = q.uv;
        }
        // Custom triangles reach the backend as they are: texture coordinates far outside
        // [0, 1]. (Clamped ones are cut into pieces of zero texture width, which SDL's own
        // software renderer smears; GPUs and the window's rasterizer draw them right.)
        for (int k = 0; k < 2; ++k) {
            DrawItem& item = list.AddScreen(0);
            item.texture = tiled;
            float x = 222 + 212.f * k;
            Vertex a{{x, 10}, {-1.2f, -0.7f}}, b{{x + 90, 170}, {0.6f + k, 2.4f}},
                c{{x + 195, 30}, {2.9f - 4 * k, -0.2f}};
            item.triangles = {a, b, c};
        }
    };
    Frames(1);
    ExpectSamePicture("synthetic quads", 4, 0.03);
}

TEST_F(SdlBackendTest, MainMenuAndLevelMatchTheOffscreenFrame) {
    BootGame();
    GameSeconds(7.5);  // splash panels, then the main menu
    ExpectSamePicture("main menu", 12, 0.04);
    Manager::LevelManager::Instance().LoadLevel(0, 1);
    while (SceneLoading::ActiveSceneName() != "Level_0_1") Frames(1);
    GameSeconds(1.5);  // uncovered: the story's first line over the level
    ExpectSamePicture("level 0-1", 12, 0.04);
}
