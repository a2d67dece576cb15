// What canvases hand to the renderer: draw order (canvas sort order, then parents before
// children and earlier siblings first), tints and group alpha, material rectangles, and two
// small golden pictures (a filled image and Chinese text) drawn off-screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Support/TestPaths.h"
#include "UITestSupport.h"
#include "tests/Engine/Anim/AnimTestData.h"

using namespace engine;
using testing_support::UITest;

namespace {

std::vector<Color> ScreenColours(const DrawList& list) {
    std::vector<Color> out;
    for (auto& e : list.Entries())
        if (e.key.space == SortKey::Space::Screen) out.push_back(e.item.color);
    return out;
}

Image& Paint(GameObject& g, Color c) {
    Image& img = g.AddComponent<Image>();
    img.color = c;
    return img;
}

bool SavePng(const Texture& t, const std::string& file) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, t.data() + y * t.width() * 4,
                    t.width() * 4);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Compares a frame with tests/Engine/UI/golden/<name>.png. Small differences (font
// smoothing, rounding) are allowed; set ELVES_UPDATE_GOLDEN=1 to write new references.
::testing::AssertionResult MatchesGolden(const Texture& frame, const std::string& name) {
    std::string golden = std::string(ELVES_TEST_DIR) + "/Engine/UI/golden/" + name + ".png";
    std::string actual = std::string(ELVES_BIN_DIR) + "/../ui_" + name + ".png";
    if (std::getenv("ELVES_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        SavePng(frame, golden);
        return ::testing::AssertionSuccess() << "wrote " << golden;
    }
    auto want = Texture::LoadFile(golden);
    if (!want) return ::testing::AssertionFailure() << "no reference picture " << golden;
    SavePng(frame, actual);
    if (want->width() != frame.width() || want->height() != frame.height())
        return ::testing::AssertionFailure() << "size differs; frame written to " << actual;
    int off = 0;
    double total = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color32 a = frame.GetPixel(x, y), b = want->GetPixel(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            if (d > 40) ++off;
        }
    int pixels = frame.width() * frame.height();
    if (off * 200 > pixels || total / pixels > 2.0)
        return ::testing::AssertionFailure() << off << " pixels differ, mean difference "
                                             << total / pixels << "; frame written to " << actual;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(UITest, CanvasesDrawBySortOrderThenHierarchy) {
    // The higher canvas is made first, so neither creation order nor ids decide.
    GameObject& high = MakeCanvas("High", 5);
    Paint(MakeElement(high, "Popup", {0, 0}, {100, 100}), {1, 1, 1, 1});
    GameObject& low = MakeCanvas("Low", 0);
    GameObject& back = MakeElement(low, "Back", {0, 0}, {400, 400});
    Paint(back, {1, 0, 0, 1});
    Paint(MakeElement(back, "Child", {0, 0}, {100, 100}), {0, 1, 0, 1});
    Paint(MakeElement(low, "Front", {0, 0}, {100, 100}), {0, 0, 1, 1});
    GameObject& nested = MakeElement(low, "Nested", {0, 0}, {100, 100});
    Canvas& own = nested.AddComponent<Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = 9;
    Paint(nested, {1, 1, 0, 1});
    Frames(1);

    DrawList list;
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    std::vector<Color> want{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 1}};
    EXPECT_EQ(ScreenColours(list), want);

    // Equal sort orders keep the hierarchy: the later root draws on top.
    high.GetComponent<Canvas>()->sortingOrder = 0;
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    want = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    EXPECT_EQ(ScreenColours(list), want);

    // A graphic on a plain Transform cannot draw and says so.
    Paint(GameObject::Create("Stray", &low.transform()), {1, 1, 1, 1});
    EXPECT_TRUE(Log::Contains("Image on 'Low/Stray' needs a RectTransform"));

    // Inactive objects and disabled graphics draw nothing; a disabled canvas hides its tree.
    back.SetActive(false);
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    EXPECT_EQ(ScreenColours(list).size(), 3u);
    high.GetComponent<Canvas>()->SetEnabled(false);
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    EXPECT_EQ(ScreenColours(list).size(), 2u);
}

// A canvas fitting the safe area keeps elements anchored to its corners clear of a notch;
// the scale still follows the whole screen, and other canvases still cover it all.
TEST_F(UITest, ACanvasFittingTheSafeAreaCoversOnlyIt) {
    Screen::SetSize(2340, 1080);
    Screen::SetSafeInsets({90, 10, 60, 0});
    GameObject& whole = MakeCanvas("Whole");
    GameObject& safe = MakeCanvas("Safe");
    safe.GetComponent<Canvas>()->fitSafeArea = true;
    GameObject& corner = MakeElement(safe, "Corner", {50, -50}, {100, 100}, {0, 1}, {0, 1});
    Refresh();
    const float s = safe.GetComponent<Canvas>()->scaleFactor();
    EXPECT_FLOAT_EQ(s, whole.GetComponent<Canvas>()->scaleFactor());
    Vector3 c[4];
    static_cast<RectTransform&>(corner.transform()).GetWorldCorners(c);
    EXPECT_NEAR(c[1].x, 90, 1e-3f) << "the top-left corner of the safe area";
    EXPECT_NEAR(c[1].y, 1080 - 10, 1e-3f);
    static_cast<RectTransform&>(whole.transform()).GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1e-3f);
    EXPECT_NEAR(c[2].x, 2340, 1e-3f);
    EXPECT_EQ(Screen::safeArea(), (Rect{90, 0, 2340 - 150, 1070}));
}

// Buttons and canvases keep what sits above them between frames: every kind of change to
// the tree or to what is above is seen by the next question.
TEST_F(UITest, ButtonsAndCanvasesFollowEveryChangeAbove) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeElement(canvas, "Outer", {0, 0}, {400, 400});
    GameObject& other = MakeElement(canvas, "Other", {0, 0}, {400, 400});
    GameObject& b = MakeImage(outer, "B", {0, 0}, {100, 100});
    auto& button = b.AddComponent<Button>();
    GameObject& second = MakeCanvas("Second");
    const Canvas& inner = *second.GetComponent<Canvas>();
    const Canvas& top = *canvas.GetComponent<Canvas>();
    Frames(1);
    CanvasGroup* group = nullptr;
    CanvasGroup* own = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
        const Canvas* rootOfSecond;
    };
    const std::vector<Step> steps = {
        {"nothing above", [] {}, true, &inner},
        {"a closed group added above",
         [&] { (group = &outer.AddComponent<CanvasGroup>())->interactable = false; }, false,
         &inner},
        {"the group switched off", [&] { group->SetEnabled(false); }, true, &inner},
        {"on again, the button moved out from under it",
         [&] {
             group->SetEnabled(true);
             b.transform().SetParent(&other.transform());
         },
         true, &inner},
        {"moved back", [&] { b.transform().SetParent(&outer.transform()); }, false, &inner},
        {"a group of its own that ignores the ones above",
         [&] { (own = &b.AddComponent<CanvasGroup>())->ignoreParentGroups = true; }, true, &inner},
        {"it no longer ignores them", [&] { own->ignoreParentGroups = false; }, false, &inner},
        {"both groups destroyed",
         [&] {
             Destroy(*group);
             Destroy(*own);
         },
         true, &inner},
        {"the second canvas moved into the first",
         [&] { second.transform().SetParent(&outer.transform()); }, true, &top},
        {"the first canvas switched off", [&] { canvas.GetComponent<Canvas>()->SetEnabled(false); },
         true, &inner},
        {"on again", [&] { canvas.GetComponent<Canvas>()->SetEnabled(true); }, true, &top},
        {"the second canvas a root again", [&] { second.transform().SetParent(nullptr); }, true,
         &inner},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frames(12);  // past the tint's fade
        EXPECT_EQ(button.IsInteractable(), step.interactable);
        EXPECT_NEAR(b.GetComponent<Image>()->rendererColor().a,
                    step.interactable ? button.normalColor.a : button.disabledColor.a, 1e-3f);
        EXPECT_EQ(&inner.rootCanvas(), step.rootOfSecond);
        EXPECT_EQ(inner.isRootCanvas(), step.rootOfSecond == &inner);
    }
}

// A root canvas left alone while it is sized for the screen is still put back after any
// change to it, and follows the screen.
TEST_F(UITest, RootCanvasesArePutBackAfterAnyChange) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& rt = Rt(canvas);
    struct Poke {
        const char* what;
        std::function<void()> change;
        Vector2 screen;
    };
    const std::vector<Poke> pokes = {
        {"resized",
         [&] {
             rt.SetSizeDelta({10, 10});
         },
         {1920, 1080}},
        {"moved through its placement",
         [&] {
             rt.SetAnchoredPosition({5, 5});
         },
         {1920, 1080}},
        {"moved through the transform",
         [&] {
             rt.localPosition = {3, 4, 0};
         },
         {1920, 1080}},
        {"scaled",
         [&] {
             rt.localScale = {2, 2, 1};
         },
         {1920, 1080}},
        {"turned", [&] { rt.localRotation = 30; }, {1920, 1080}},
        {"turned by minus nothing", [&] { rt.localRotation = -0.f; }, {1920, 1080}},
        {"anchored elsewhere",
         [&] {
             rt.SetAnchorMax({1, 1});
         },
         {1920, 1080}},
        {"a smaller screen", [] {}, {960, 540}},
        {"a portrait screen", [] {}, {1080, 2400}},
    };
    for (const Poke& poke : pokes) {
        SCOPED_TRACE(poke.what);
        Screen::SetSize(static_cast<int>(poke.screen.x), static_cast<int>(poke.screen.y));
        Refresh();
        poke.change();
        Refresh();
        const float s = canvas.GetComponent<Canvas>()->scaleFactor();
        Vector3 c[4];
        rt.GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, 0, 1e-3f);
        EXPECT_NEAR(c[0].y, 0, 1e-3f);
        EXPECT_NEAR(c[2].x, poke.screen.x, 1e-2f);
        EXPECT_NEAR(c[2].y, poke.screen.y, 1e-2f);
        EXPECT_EQ(rt.localScale, (Vector3{s, s, 1}));
        EXPECT_EQ(rt.localRotation, 0.f);
        EXPECT_FALSE(std::signbit(rt.localRotation));
    }
}

TEST_F(UITest, DrawItemsCarryTintsGroupAlphaAndMaterialRectangles) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& mask = MakeElement(panel, "Mask", {100, -50}, {400, 200});
    Image& img = Paint(mask, {1, 1, 1, 0.8f});
    img.material = std::make_shared<Material>("RectHole");
    img.SetRendererColor({0.5f, 0.5f, 0.5f, 1});
    GameObject& bar = MakeElement(canvas, "Bar", {0, 0}, {100, 20});
    Image& fill = Paint(bar, {0, 1, 0, 1});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillAmount = 0.3f;
    Frames(1);

    DrawList list;
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    ASSERT_EQ(list.Size(), 2u);
    const DrawItem& m = list.Entries()[0].item;
    EXPECT_EQ(m.color, (Color{0.5f, 0.5f, 0.5f, 0.4f}));  // colour x tint x group alpha
    EXPECT_EQ(m.corners[0], (Vector2{960 + 100 - 200, 540 - 50 - 100}));
    EXPECT_EQ(m.corners[2], (Vector2{960 + 100 + 200, 540 - 50 + 100}));
    ASSERT_TRUE(m.effectRect.has_value());  // in canvas units, for "_Center" and friends
    EXPECT_EQ(*m.effectRect, (Rect{-100, -150, 400, 200}));
    EXPECT_EQ(m.material, img.material);
    const DrawItem& f = list.Entries()[1].item;
    EXPECT_FALSE(f.triangles.empty());  // a clock wipe is a triangle fan
    EXPECT_EQ(f.triangles.size() % 3, 0u);

    // A target of another size shows the same picture scaled.
    Renderer::Get().Collect(Renderer::Get().ViewFor(960, 540), list);
    EXPECT_EQ(list.Entries()[0].item.corners[0], (Vector2{430, 195}));
}

// A bar that follows a piece of clothing lives on a world-space canvas: it is drawn and hit
// through the main camera (here 108 pixels per unit, centred on the origin).
TEST_F(UITest, WorldSpaceCanvasDrawsAndTakesPointersThroughTheCamera) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().orthographicSize = 5;
    GameObject& bars = RectTransform::CreateUIObject("Bars");
    bars.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    Rt(bars).SetSizeDelta({2, 1});
    bars.transform().SetPosition({2, 1, 100});
    Paint(MakeElement(bars, "Fill", {0, 0}, {0, 0}, {0, 0}, {1, 1}), {0, 1, 0, 1});
    Frames(1);

    DrawList list;
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    ASSERT_EQ(list.Size(), 1u);
    const auto& e = list.Entries()[0];
    EXPECT_EQ(e.key.space, SortKey::Space::World);
    EXPECT_FLOAT_EQ(e.key.depth, 100);
    testing_support::ExpectNear(e.item.corners[0], {960 + 108, 540 + 54});
    testing_support::ExpectNear(e.item.corners[2], {960 + 3 * 108, 540 + 3 * 54});

    EXPECT_EQ(TopAt({1176, 648}), "Bars/Fill");
    EXPECT_EQ(TopAt({1000, 648}), "");
    bars.transform().SetPosition({-2, 1, 100});  // follows its owner
    EXPECT_EQ(TopAt({960 - 216, 648}), "Bars/Fill");
}

// A portrait's skeleton under a canvas: one quad per attachment in slot order, a skeleton
// unit being the canvas' reference pixels per unit (100), tinted by its slots and groups.
TEST_F(UITest, SkeletonsInTheUIDrawTheirAttachmentsAndTakePointers) {
    animtest::TempAssets assets;
    auto sprite = [&](const std::string& path, int size) {
        std::string file = assets.Write("Resources/" + path + ".png", "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        assets.Write("Resources/" + path + ".meta.json", R"({"pixelsPerUnit": 10})");
    };
    sprite("Sprites/Test/body", 20);  // 2 skeleton units
    sprite("Sprites/Test/head", 10);  // 1 skeleton unit
    GameObject& canvas = MakeCanvas();
    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& portrait = MakeElement(canvas, "Portrait", {0, 0}, {100, 100});
    auto& k = portrait.AddComponent<SkeletonGraphic>();
    k.skeletonDataAsset = animtest::Read(animtest::kFeiJson, "Skeletons/Fei");
    k.Initialize(true);
    Frames(1);

    DrawList list;
    Renderer::Get().Collect(Renderer::Get().ViewFor(1920, 1080), list);
    ASSERT_EQ(list.Size(), 2u);
    const DrawItem& body = list.Entries()[0].item;  // the body bone is 1 unit up
    EXPECT_EQ(body.corners[0], (Vector2{860, 540}));
    EXPECT_EQ(body.corners[2], (Vector2{1060, 740}));
    EXPECT_FLOAT_EQ(body.color.a, 0.5f);
    const DrawItem& head = list.Entries()[1].item;  // 3 units up, half a unit right
    EXPECT_EQ(head.corners[0], (Vector2{960, 790}));
    EXPECT_EQ(head.corners[2], (Vector2{1060, 890}));
    EXPECT_NEAR(head.color.a, 0.25f, 1e-2f);  // the slot's own half alpha, then the group's
    EXPECT_TRUE(head.texture);

    EXPECT_EQ(TopAt({960, 540}), "Canvas/Portrait");  // its rectangle takes pointers
    k.raycastTarget = false;
    EXPECT_EQ(TopAt({960, 540}), "");
}

class CanvasGoldenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(240, 120);
        canvas = &MakeCanvas();
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ConstantPixelSize;  // one unit per pixel
        Paint(MakeElement(*canvas, "Back", {0, 0}, {0, 0}, {0, 0}, {1, 1}), {0.1f, 0.12f, 0.2f, 1});
    }
    std::shared_ptr<Texture> Draw() {
        Frames(1);
        return Renderer::Get().RenderToTexture(240, 120);
    }
    GameObject* canvas = nullptr;
};

TEST_F(CanvasGoldenTest, FilledImages) {
    Image& clock = Paint(MakeElement(*canvas, "Clock", {-60, 10}, {80, 80}), {1, 0.85f, 0.2f, 1});
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    clock.fillOrigin = 2;  // from the top, clockwise
    clock.fillAmount = 0.6f;
    Image& bar = Paint(MakeElement(*canvas, "Bar", {50, -30}, {100, 16}), {0.3f, 0.9f, 0.4f, 1});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.35f;
    auto frame = Draw();
    // Spot checks that do not depend on the reference: the wipe covers the clock's right
    // side (from 12 o'clock through 3 and 6) but not its upper left.
    EXPECT_GT(frame->GetPixel(60 + 30, 70).r, 200);
    EXPECT_LT(frame->GetPixel(60 - 25, 70 + 25).r, 60);
    EXPECT_GT(frame->GetPixel(170 - 45, 30).g, 200);  // the bar's start
    EXPECT_LT(frame->GetPixel(170 + 30, 30).g, 60);   // beyond 35 %
    EXPECT_TRUE(MatchesGolden(*frame, "filled_images"));
}

TEST_F(CanvasGoldenTest, ChineseText) {
    GameObject& g = MakeElement(*canvas, "Label", {0, 0}, {220, 100});
    Text& t = g.AddComponent<Text>();
    t.text = "晒干了！下一关已解锁";
    t.fontSize = 28;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = {1, 1, 1, 1};
    auto frame = Draw();
    int bright = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x) bright += frame->GetPixel(x, y).r > 128;
    EXPECT_GT(bright, 300);  // strokes were drawn, not boxes or nothing
    EXPECT_EQ(t.Lines().size(), 2u);
    EXPECT_TRUE(MatchesGolden(*frame, "chinese_text"));
}
