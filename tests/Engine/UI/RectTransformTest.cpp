// Rectangle placement: anchors, pivots, offsets, world corners (screen pixels under a
// screen-space canvas) and the screen <-> rectangle conversions, against hand-computed cases.
#include <gtest/gtest.h>

#include "Engine/Core/Screen.h"
#include "Engine/UI/RectTransformUtility.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::UITest;

namespace {
void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}
}  // namespace

// A stretched panel 50 px in from the screen's sides and a button hung from its top-right
// corner: the corners are the pixels a player sees.
TEST_F(UITest, AnchorsAndPivotsPlaceCornersInScreenPixels) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {-100, -50}, {0, 0}, {1, 1});
    GameObject& button =
        MakeElement(panel, "Button", {-10, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1});

    ExpectRect(Rt(canvas).rect(), {-960, -540, 1920, 1080});
    ExpectRect(Rt(panel).rect(), {-910, -515, 1820, 1030});
    ExpectNear(Rt(panel).offsetMin(), {50, 25});
    ExpectNear(Rt(panel).offsetMax(), {-50, -25});

    Vector3 c[4];
    Rt(panel).GetWorldCorners(c);
    ExpectNear(c[0], {50, 25});
    ExpectNear(c[2], {1870, 1055});
    Rt(button).GetWorldCorners(c);
    ExpectNear(c[0], {1660, 935});                            // bottom-left
    ExpectNear(c[1], {1660, 1035});                           // top-left
    ExpectNear(c[2], {1860, 1035});                           // top-right
    ExpectNear(c[3], {1860, 935});                            // bottom-right
    ExpectNear(button.transform().position(), {1860, 1035});  // the pivot
}

// The same layout on other screens: the canvas scales from 1920x1080, blending the width
// and height ratios half and half in log space.
TEST_F(UITest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1920, 1080, 1},
                 {960, 540, 0.5f},
                 {3840, 2160, 2},
                 {1080, 1080, 0.75f},
                 {2340, 1080, 1.10397f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        Screen::SetSize(k.w, k.h);
        GameObject& canvas = MakeCanvas();
        GameObject& button =
            MakeElement(canvas, "B", {-10, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1});
        Refresh();
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), k.scale, 1e-4f);
        ExpectRect(Rt(canvas).rect(),
                   {-k.w / k.scale / 2, -k.h / k.scale / 2, k.w / k.scale, k.h / k.scale});
        Vector3 c[4];
        Rt(button).GetWorldCorners(c);
        // Always 10 x 20 reference pixels from the top-right screen corner, scaled.
        ExpectNear(c[2], {k.w - 10 * k.scale, k.h - 20 * k.scale}, 1e-2f);
        ExpectNear(c[0], {k.w - 210 * k.scale, k.h - 120 * k.scale}, 1e-2f);
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(UITest, ScreenPointsConvertToRectanglePointsAndBack) {
    GameObject& canvas = MakeCanvas();
    GameObject& button = MakeElement(canvas, "B", {-10, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1});
    RectTransform& b = Rt(button);

    // Hung from the canvas' top-right corner: the pivot is at (1910, 1060).
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(b, {1810, 1010}, nullptr, local));
    ExpectNear(local, {-100, -50});  // the button's middle, in its pivot space
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(b, {1710, 960}));  // edge
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(b, {1709, 1010}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(b, {1810, 1061}));
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, b.TransformPoint({-100, -50, 0})),
               {1810, 1010});

    // Turned a quarter and doubled: the conversions follow.
    b.localRotation = 90;
    b.localScale = {2, 2, 1};
    Vector3 c[4];
    b.GetWorldCorners(c);
    ExpectNear(c[0], {1910 + 200, 1060 - 400});  // local (-200, -100), turned and doubled
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(b, {2010, 860}, nullptr, local));
    ExpectNear(local, {-100, -50});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(b, {2010, 860}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(b, {1810, 1010}));

    // A rectangle squashed to nothing maps no point.
    b.localScale = {0, 0, 1};
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(b, {1910, 1060}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(b, {1910, 1060}));
}

// The tutorial mask measures its hole in the canvas' local units: a 100 x 40 button at canvas
// point (200, -300) gives that centre and half sizes 50 x 20 on any screen.
TEST_F(UITest, CanvasLocalCornersAreIndependentOfScreenSize) {
    for (int w : {1920, 1280}) {
        Screen::SetSize(w, w * 9 / 16);
        GameObject& canvas = MakeCanvas();
        GameObject& button = MakeElement(canvas, "B", {200, -300}, {100, 40});
        Refresh();
        Vector3 c[4];
        Rt(button).GetWorldCorners(c);
        Vector2 p[4];
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
                Rt(canvas), RectTransformUtility::WorldToScreenPoint(nullptr, c[i]), nullptr,
                p[i]));
        ExpectNear(
            engine::Vector2{p[0].x + (p[3].x - p[0].x) * 0.5f, p[0].y + (p[1].y - p[0].y) * 0.5f},
            {200, -300}, 1e-2f);
        EXPECT_NEAR((p[3].x - p[0].x) * 0.5f, 50, 1e-2f);
        EXPECT_NEAR((p[1].y - p[0].y) * 0.5f, 20, 1e-2f);
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(UITest, OffsetsSizesAndEdgeInsetsKeepTheOtherValuesConsistent) {
    GameObject& canvas = MakeCanvas();
    GameObject& e = MakeElement(canvas, "E", {0, 0}, {100, 100}, {0, 0}, {1, 1}, {0.25f, 0.5f});
    RectTransform& r = Rt(e);
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    ExpectNear(r.offsetMin(), {10, 20});
    ExpectNear(r.offsetMax(), {-30, -40});
    ExpectNear(r.sizeDelta(), {-40, -60});
    ExpectRect(r.rect(), {-0.25f * 1880, -0.5f * 1020, 1880, 1020});
    Vector3 c[4];
    r.GetWorldCorners(c);
    ExpectNear(c[0], {10, 20});
    ExpectNear(c[2], {1890, 1040});

    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(r.rect().width, 500, 1e-3f);
    EXPECT_NEAR(r.sizeDelta().x, 500 - 1920, 1e-3f);

    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 80);
    r.GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 1080 - 15, 1e-3f);
    EXPECT_NEAR(c[0].y, 1080 - 95, 1e-3f);
    r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 7, 60);
    r.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 7, 1e-3f);
    EXPECT_NEAR(c[3].x, 67, 1e-3f);
}

// Moving an element through the Transform becomes its anchored position, and a resized
// parent carries its anchored children at once.
TEST_F(UITest, TransformMovesAndParentResizesStayInStep) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {-100, -50}, {0, 0}, {1, 1});
    GameObject& button = MakeElement(panel, "B", {-10, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1});

    button.transform().SetPosition({1000, 500, 0});
    ExpectNear(Rt(button).anchoredPosition(), {1000 - 960 - 910, 500 - 540 - 515});
    ExpectNear(button.transform().position(), {1000, 500});

    Rt(button).SetAnchoredPosition({-10, -20});
    Rt(panel).SetSizeDelta({-300, -250});  // the panel shrinks around the middle
    ExpectNear(button.transform().position(), {1920 - 150 - 10, 1080 - 125 - 20});
    ExpectNear(Rt(button).anchoredPosition(), {-10, -20});

    // Pivot moves keep the anchored position: the rectangle moves around its pivot.
    Rt(button).SetPivot({0, 0});
    Vector3 c[4];
    Rt(button).GetWorldCorners(c);
    ExpectNear(c[0], {1920 - 150 - 10, 1080 - 125 - 20});
}

// The canvas pass takes up every move made through the Transform calls, so a parent resized
// after it carries the moved element along by its anchors.
TEST_F(UITest, MovesThroughTheTransformAreTakenUpByTheNextCanvasPass) {
    struct Case {
        const char* name;
        void (*move)(Transform&);
    } cases[] = {
        {"SetPosition",
         [](Transform& t) {
             t.SetPosition({1000, 500, 0});
         }},
        {"SetLocalPosition",
         [](Transform& t) {
             t.SetLocalPosition({-870, -555, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas();
        GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {-100, -50}, {0, 0}, {1, 1});
        GameObject& button =
            MakeElement(panel, "B", {-10, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1});
        c.move(button.transform());
        const Vector3 moved = button.transform().position();
        Refresh();
        Rt(panel).SetSizeDelta({-300, -250});  // the top-right corner comes 100 px in, 100 down
        ExpectNear(button.transform().position(), {moved.x - 100, moved.y - 100});
        Destroy(canvas);
        Frames(1);
    }
}

// The canvas pass places an element written through the Transform, also when the write
// left its local position as it was: written where it stands (nothing to do), or moved under
// another parent with its local values kept (placed anew there).
TEST_F(UITest, TheCanvasPassPlacesWritesThatLeaveTheLocalPositionAsItWas) {
    GameObject& canvas = MakeCanvas();
    GameObject& left = MakeElement(canvas, "Left", {0, 0}, {400, 400}, {0, 0}, {0, 0}, {0, 0});
    GameObject& right = MakeElement(canvas, "Right", {0, 0}, {400, 400}, {1, 1}, {1, 1}, {1, 1});
    GameObject& item = MakeElement(left, "Item", {10, 10}, {50, 50}, {0, 0}, {0, 0}, {0, 0});
    Frames(1);
    item.transform().SetPosition(item.transform().position());
    Frames(1);
    ExpectNear(item.transform().position(), {10, 10});

    item.transform().SetParent(&right.transform(), false);
    Frames(1);  // no Refresh of the item: the pass places it
    ExpectNear(item.transform().position(), {1520 + 10, 680 + 10});
    Rt(right).SetSizeDelta({300, 300});  // the corner stays, the item with it
    ExpectNear(item.transform().position(), {1620 + 10, 780 + 10});
}

TEST_F(UITest, ReparentingKeepsAnchoredValuesUnlessTheWorldPlaceIsKept) {
    GameObject& canvas = MakeCanvas();
    GameObject& left = MakeElement(canvas, "Left", {0, 0}, {400, 400}, {0, 0}, {0, 0}, {0, 0});
    GameObject& right = MakeElement(canvas, "Right", {0, 0}, {400, 400}, {1, 1}, {1, 1}, {1, 1});
    GameObject& item = MakeElement(left, "Item", {10, 10}, {50, 50}, {0, 0}, {0, 0}, {0, 0});
    ExpectNear(item.transform().position(), {10, 10});

    item.transform().SetParent(&right.transform(), false);
    Rt(item).Refresh();
    ExpectNear(Rt(item).anchoredPosition(), {10, 10});
    ExpectNear(item.transform().position(), {1520 + 10, 680 + 10});

    item.transform().SetParent(&left.transform(), true);
    ExpectNear(item.transform().position(), {1530, 690});
    ExpectNear(Rt(item).anchoredPosition(), {1530, 690});
}

TEST_F(UITest, SceneDataReadsRectTransformFields) {
    LoadSceneText(R"({"format": 1, "objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"name": "Bar", "transform": {"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -8],
            "sizeDelta": [-16, 64], "localPosition": [999, 999, 5]}},
         {"name": "Moved", "transform": {"type": "RectTransform", "localPosition": [30, 40, 0],
            "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [10, 10]}}
       ]}]})");
    Refresh();
    GameObject* bar = GameObject::Find("Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    Vector3 c[4];
    Rt(*bar).GetWorldCorners(c);
    ExpectNear(c[1], {8, 1072, 5});                        // top-left: 8 px in, 8 px down
    ExpectNear(c[3], {1912, 1008, 5});                     // bottom-right: 64 px tall
    EXPECT_FLOAT_EQ(bar->transform().localPosition.z, 5);  // z is kept, x/y from anchors
    // A plain localPosition places an element that gives no anchored position.
    GameObject* moved = GameObject::Find("Canvas/Moved");
    ExpectNear(moved->transform().position(), {990, 580});
    ExpectNear(Rt(*moved).anchoredPosition(), {990, 580});  // from the bottom-left anchor
}
