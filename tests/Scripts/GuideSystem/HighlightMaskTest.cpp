// The tutorial mask: the hole's material properties in the canvas's local space (at two
// window sizes), the animated shrink on game time, the touch filter and the two errors.
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "GuideTestSupport.h"
#include "Scripts/GuideSystem/CircleGuide.h"
#include "Scripts/GuideSystem/GuideController.h"
#include "Scripts/GuideSystem/RectGuide.h"

using namespace engine;
using namespace testing_support;

namespace {

class HighlightMaskTest : public GuideSceneTest {
protected:
    void SetUp() override {
        GuideSceneTest::SetUp();
        Load("[]", {});
    }
    RectTransform& Rect(const std::string& path) {
        return *RectTransform::Of(&Obj(path).transform());
    }
    Canvas& GuideCanvas() { return *Obj("Guide").GetComponent<Canvas>(); }
    Vector4 Center() { return MaskMaterial().GetVector("_Center"); }
    float F(const char* name) { return MaskMaterial().GetFloat(name); }
};

}  // namespace

// The 100 x 40 button centred at canvas point (200, -300), guided at once, at two window
// sizes: the hole is measured in canvas units, so it is the same at both.
TEST_F(HighlightMaskTest, AButtonGivesItsCentreAndHalfExtentsInCanvasUnits) {
    struct Case {
        int w, h;
    } cases[] = {{1920, 1080}, {1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Frames(1);
        Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), GuideType::Rect);
        EXPECT_EQ(MaskMaterial().shader(), "RectHole");
        EXPECT_NEAR(Center().x, 200, 0.01);
        EXPECT_NEAR(Center().y, -300, 0.01);
        EXPECT_EQ(Center().z, 0);
        EXPECT_NEAR(F("_SliderX"), 50, 0.01);
        EXPECT_NEAR(F("_SliderY"), 20, 0.01);
        Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), GuideType::Circle);
        EXPECT_EQ(MaskMaterial().shader(), "CircleHole");
        EXPECT_NEAR(Center().x, 200, 0.01);
        EXPECT_NEAR(F("_Slider"), 53.85, 0.01);  // the half diagonal
    }
}

// Drawn off-screen: the white button under the hole keeps its colour, another white button
// under the mask is dimmed, at both window sizes.
TEST_F(HighlightMaskTest, TheDrawnHoleSitsOnTheButtonAtEveryWindowSize) {
    for (Vector2 size : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
        SCOPED_TRACE(size.x);
        Screen::SetSize(int(size.x), int(size.y));
        Frames(1);
        Mask().color = {1, 1, 1, 0.5f};
        Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), GuideType::Rect, 3, 0.8f);
        Frames(60);
        auto frame = Renderer::Get().RenderToTexture(int(size.x), int(size.y));
        auto at = [&](const std::string& path, Vector2 offset) {
            Vector2 p = Middle(path) + offset;
            return frame->GetPixel(int(p.x), int(p.y));
        };
        float k = size.x / 1920;
        for (Vector2 inside : {Vector2{0, 0}, Vector2{-40 * k, 12 * k}, Vector2{40 * k, -12 * k}})
            EXPECT_GT(at("Canvas/Buttons/Play", inside).r, 250) << inside.x;
        EXPECT_LT(at("Canvas/Buttons/Right", {0, 0}).r, 200) << "dimmed";
    }
}

// Scale 3 over 0.8 s: 150 x 60 at the start, exactly 50 x 20 after 0.8 s of game time, and
// no progress while the game is paused. The circle does the same with its radius.
TEST_F(HighlightMaskTest, TheAnimatedHoleShrinksOnGameTimeAndEndsExactlyOnTheButton) {
    struct Case {
        GuideType type;
        const char* x;
        const char* y;
        float startX, startY, endX, endY;
    } cases[] = {{GuideType::Rect, "_SliderX", "_SliderY", 150, 60, 50, 20},
                 {GuideType::Circle, "_Slider", "_Slider", 161.555f, 161.555f, 53.852f, 53.852f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), c.type, 3, 0.8f);
        EXPECT_NEAR(F(c.x), c.startX, 0.01);
        EXPECT_NEAR(F(c.y), c.startY, 0.01);
        Time::SetTimeScale(0);
        Frames(30);
        EXPECT_NEAR(F(c.x), c.startX, 0.01) << "stands still while paused";
        Time::SetTimeScale(1);
        Frames(24);  // 0.4 s: half way
        EXPECT_NEAR(F(c.x), (c.startX + c.endX) / 2, 0.5);
        Frames(24);
        EXPECT_NEAR(F(c.x), c.endX, 0.001);
        EXPECT_NEAR(F(c.y), c.endY, 0.001);
        Frames(5);
        EXPECT_NEAR(F(c.x), c.endX, 0.001) << "the animation has stopped";
    }
    EXPECT_EQ(MaskMaterial().GetFloat("_SliderX"), 0.f) << "the circle writes its own material";
}

// A plain guide during a running shrink moves the hole at once; the remaining frames go
// from the old start size towards the new target's size.
TEST_F(HighlightMaskTest, APlainGuideDuringTheShrinkRetargetsIt) {
    Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), GuideType::Rect, 3, 0.8f);
    Frames(12);
    Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Right"), GuideType::Rect);
    EXPECT_NEAR(Center().x, 900, 0.01);
    EXPECT_NEAR(F("_SliderX"), 60, 0.01);
    Frames(1);
    float t = 13.f / 48.f;
    EXPECT_NEAR(F("_SliderX"), 150 + (60 - 150) * t, 0.5);
    Frames(40);
    EXPECT_NEAR(F("_SliderX"), 60, 0.001);
}

// The touch filter: true means the mask catches the touch.
TEST_F(HighlightMaskTest, TheFilterLetsOnlyTouchesInsideTheHighlightThrough) {
    Vector2 inside = Middle("Canvas/Buttons/Play");
    Vector2 outside = inside + Vector2{80, 0};
    EXPECT_TRUE(Controller().IsRaycastLocationValid(inside, nullptr)) << "no target: caught";
    Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), GuideType::Rect, 3, 0.8f);
    struct Case {
        const char* what;
        Vector2 point;
        bool caught;
    } cases[] = {{"inside", inside, false},
                 {"corner", inside + Vector2{49, 19}, false},
                 {"outside", outside, true},
                 {"far away", {10, 10}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Controller().IsRaycastLocationValid(c.point, nullptr), c.caught) << c.what;

    // A hole of size 0 (the closed hole): every touch is caught, also at its own point.
    Controller().Guide(GuideCanvas(), Rect("Guide/Mask/Closed"), GuideType::Rect);
    for (Vector2 p : {inside, outside, Vector2{0, 0}, Vector2{960, 540}})
        EXPECT_TRUE(Controller().IsRaycastLocationValid(p, nullptr));
    EXPECT_EQ(F("_SliderX"), 0);

    // Another shape value moves the filter's target but draws nothing new.
    Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), static_cast<GuideType>(7));
    EXPECT_FALSE(Controller().IsRaycastLocationValid(inside, nullptr));
    EXPECT_EQ(F("_SliderX"), 0);
}

// Missing materials are the two errors; the mask then guides nothing and the game goes on.
TEST_F(HighlightMaskTest, MissingMaterialsAreReportedAndNothingCrashes) {
    Log::Clear();
    Load("[]", {}, R"({"type": "Image"}, {"type": "GuideController"},
                     {"type": "RectGuide"}, {"type": "CircleGuide"})");
    EXPECT_TRUE(Log::Contains("材质未赋值"));
    EXPECT_TRUE(Log::Contains("为获取到材质"));
    Controller().Guide(GuideCanvas(), Rect("Canvas/Buttons/Play"), GuideType::Rect, 3, 0.8f);
    Frames(3);
    EXPECT_EQ(Mask().material, nullptr);
}
