// Layout groups place children as hand-computed below, rebuild only when their inputs
// change (so a child animated by code keeps its place), and rebuild at once on request.
#include <gtest/gtest.h>

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

namespace {
// World rectangle of an element: left, bottom, right, top.
Vector4 Box(GameObject& g) {
    Vector3 c[4];
    static_cast<RectTransform&>(g.transform()).GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}
void ExpectBox(GameObject& g, Vector4 want) {
    SCOPED_TRACE(g.Path());
    Vector4 b = Box(g);
    EXPECT_NEAR(b.x, want.x, 1e-2f);
    EXPECT_NEAR(b.y, want.y, 1e-2f);
    EXPECT_NEAR(b.z, want.z, 1e-2f);
    EXPECT_NEAR(b.w, want.w, 1e-2f);
}
}  // namespace

// A 600 x 100 row at the screen's middle (x 660..1260, y 490..590) with padding
// left 10, right 20, top 5, bottom 5 and spacing 15, children keeping their own sizes.
TEST_F(UITest, HorizontalGroupPlacesChildrenByPaddingSpacingAndAlignment) {
    GameObject& canvas = MakeCanvas();
    GameObject& row = MakeElement(canvas, "Row", {0, 0}, {600, 100});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.padding = {10, 20, 5, 5};
    h.spacing = 15;
    h.childControlWidth = h.childControlHeight = false;
    h.childForceExpandWidth = h.childForceExpandHeight = false;
    GameObject& a = MakeElement(row, "A", {0, 0}, {100, 50});
    GameObject& b = MakeElement(row, "B", {0, 0}, {80, 40});
    GameObject& c = MakeElement(row, "C", {0, 0}, {60, 30});
    Refresh();
    ExpectBox(a, {670, 535, 770, 585});
    ExpectBox(b, {785, 545, 865, 585});
    ExpectBox(c, {880, 555, 940, 585});

    // Centred: the 270-wide content sits in the middle, each child centred in the row.
    h.childAlignment = TextAnchor::MiddleCenter;
    Refresh();
    ExpectBox(a, {820, 515, 920, 565});
    ExpectBox(b, {935, 520, 1015, 560});
    ExpectBox(c, {1030, 525, 1090, 555});

    h.reverseArrangement = true;
    Refresh();
    ExpectBox(c, {820, 525, 880, 555});
    ExpectBox(a, {990, 515, 1090, 565});
}

// A 300 x 400 column that sizes its children: three children without sizes of their own
// share the height left after two 10-unit gaps; one that ignores layout keeps its place.
TEST_F(UITest, VerticalGroupStretchesChildrenItControls) {
    GameObject& canvas = MakeCanvas();
    GameObject& col = MakeElement(canvas, "Col", {0, 0}, {300, 400});  // x 810..1110, y 340..740
    col.AddComponent<VerticalLayoutGroup>().spacing = 10;
    GameObject& a = MakeElement(col, "A", {0, 0}, {10, 10});
    GameObject& b = MakeElement(col, "B", {0, 0}, {10, 10});
    GameObject& free = MakeElement(col, "Free", {5, 5}, {20, 20});
    free.AddComponent<LayoutElement>().ignoreLayout = true;
    GameObject& c = MakeElement(col, "C", {0, 0}, {10, 10});
    Refresh();
    float h = 380.f / 3;
    ExpectBox(a, {810, 740 - h, 1110, 740});
    ExpectBox(b, {810, 740 - 2 * h - 10, 1110, 740 - h - 10});
    ExpectBox(c, {810, 340, 1110, 340 + h});
    ExpectBox(free, {960 + 5 - 10, 540 + 5 - 10, 960 + 5 + 10, 540 + 5 + 10});

    // A child's own preferred height is kept; the others share the rest.
    auto& pref = b.AddComponent<LayoutElement>();
    pref.preferredHeightValue = 100;
    pref.flexibleHeightValue = 0;
    col.GetComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    a.AddComponent<LayoutElement>().flexibleHeightValue = 1;
    c.AddComponent<LayoutElement>().flexibleHeightValue = 1;
    Refresh();
    ExpectBox(a, {810, 740 - 140, 1110, 740});
    ExpectBox(b, {810, 740 - 250, 1110, 740 - 150});
    ExpectBox(c, {810, 340, 1110, 340 + 140});
}

// Cells of 100 x 50 with gaps of 10 x 5 in three columns, in a 400 x 200 box (left 760,
// top 640).
TEST_F(UITest, GridFillsRowsFromTheChosenCorner) {
    GameObject& canvas = MakeCanvas();
    GameObject& grid = MakeElement(canvas, "Grid", {0, 0}, {400, 200});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&MakeElement(grid, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    Refresh();
    ExpectBox(*cells[0], {760, 590, 860, 640});
    ExpectBox(*cells[2], {980, 590, 1080, 640});
    ExpectBox(*cells[4], {870, 535, 970, 585});

    g.startCorner = GridLayoutGroup::Corner::LowerRight;
    Refresh();
    ExpectBox(*cells[0], {980, 535, 1080, 585});
    ExpectBox(*cells[3], {980, 590, 1080, 640});

    g.startCorner = GridLayoutGroup::Corner::UpperLeft;
    g.startAxis = GridLayoutGroup::Axis::Vertical;
    g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g.constraintCount = 2;
    Refresh();
    ExpectBox(*cells[1], {760, 535, 860, 585});
    ExpectBox(*cells[2], {870, 590, 970, 640});
}

// The portrait list animates laid-out items by hand: the layout must not put them back
// every frame, only when something it depends on changes, or when asked.
TEST_F(UITest, LayoutRebuildsOnlyWhenItsInputsChangeOrWhenForced) {
    GameObject& canvas = MakeCanvas();
    GameObject& row = MakeElement(canvas, "Row", {0, 0}, {600, 100});
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.childControlWidth = h.childControlHeight = false;
    h.childForceExpandWidth = h.childForceExpandHeight = false;
    GameObject& a = MakeElement(row, "A", {0, 0}, {100, 100});
    GameObject& b = MakeElement(row, "B", {0, 0}, {100, 100});
    Frames(1);
    Vector2 home = Rt(b).anchoredPosition();

    Rt(b).SetAnchoredPosition(home + Vector2{40, 0});  // an animation step
    b.transform().localScale = {2, 2, 1};
    Frames(5);
    testing_support::ExpectNear(Rt(b).anchoredPosition(), home + Vector2{40, 0});

    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(row));
    testing_support::ExpectNear(Rt(b).anchoredPosition(), home);

    Rt(b).SetAnchoredPosition(home + Vector2{40, 0});
    a.SetActive(false);  // a child leaves: the row closes up
    Frames(1);
    testing_support::ExpectNear(Rt(b).anchoredPosition(), {50, -50});  // the first slot
    b.transform().localScale = {1, 1, 1};
    ExpectBox(b, {660, 490, 760, 590});
}

TEST_F(UITest, ContentSizeFitterGrowsWithItsColumn) {
    GameObject& canvas = MakeCanvas();
    GameObject& col =
        MakeElement(canvas, "Col", {0, 0}, {300, 10}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto& v = col.AddComponent<VerticalLayoutGroup>();
    v.padding = {0, 0, 10, 10};
    v.spacing = 5;
    v.childControlHeight = false;
    v.childForceExpandHeight = false;
    col.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    MakeElement(col, "A", {0, 0}, {10, 40});
    MakeElement(col, "B", {0, 0}, {10, 60});
    Refresh();
    EXPECT_NEAR(Rt(col).rect().height, 10 + 40 + 5 + 60 + 10, 1e-3f);
    MakeElement(col, "C", {0, 0}, {10, 20});
    Frames(1);
    EXPECT_NEAR(Rt(col).rect().height, 150, 1e-3f);
    ExpectBox(*GameObject::Find("Col/C"), {810, 1080 - 140, 1110, 1080 - 120});
}
