// Drying bars: one per piece of the roster, following it 100 units further along z, showing
// its dryness as a whole percentage and a fill; all gone when a scene change starts, and a
// manager that went with its level is never called again.
#include "Scripts/UI/UIWorldElementManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/ClothesManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/UI/WorldElement/UIClothesBar.h"
#include "Support/LevelSceneSupport.h"

using namespace engine;
using namespace testing_support;
using UI::UIClothesBar;

namespace {

// Plays small levels made of bare pieces and looks at the bars the manager makes for them. A test
// moves a piece or sets its SunPercent, lets a frame pass so that the bars catch up, and then
// reads position, label and fill. Later tests compare the drawn boxes of the bars with each other
// and with the camera's view.
class UIWorldElementManagerTest : public LevelSceneTest {
protected:
    // Two pieces five units apart along x, far enough that neither bar has to make way for the
    // other. The extra frame lets the bars take their first positions.
    void Level() {
        PlayLevel({{BarePiece("A", -2), BarePiece("B", 3)}});
        Frames(1);
    }
    ClothesControl& Piece(const std::string& n) { return Get<ClothesControl>("Clothes/" + n); }
    UI::UIWorldElementManager& Bars() { return *UI::UIWorldElementManager::Instance(); }
    // Looks the bar up through its piece, so it works only while that piece exists; a test that
    // destroys the piece has to fetch the bar beforehand.
    UIClothesBar& BarOf(const std::string& n) { return *Bars().BarOf(Piece(n)); }
    static std::string Label(UIClothesBar& bar) { return bar.TextBar->text; }
    static float Fill(UIClothesBar& bar) { return bar.FillImage->fillAmount; }
};

}  // namespace

// The input is already a percentage, and ties go up: 12.5 reads 13%, where the loading screen's
// even rounding turns the same value into 12%.
TEST(UIClothesBarText, RoundsHalvesAwayFromZero) {
    struct Case {
        float percent;
        const char* text;
    } cases[] = {{0, "0%"},      {37.5f, "38%"},  {37.4f, "37%"},
                 {12.5f, "13%"}, {99.7f, "100%"}, {100, "100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIClothesBar::PercentText(c.percent), c.text) << c.percent;
}

TEST_F(UIWorldElementManagerTest, EachPieceGetsOneBarThatFollowsIt) {
    Level();
    ASSERT_EQ(Bars().ClothesBars.size(), 2u);
    UIClothesBar& a = BarOf("A");
    EXPECT_EQ(a.transform().parent(), &Bars().transform());
    EXPECT_EQ(a.control.Get(), &Piece("A"));
    Piece("A").transform().SetPosition({-1, 2, 5});
    Frames(1);
    Vector3 p = a.transform().position();
    EXPECT_FLOAT_EQ(p.x, -1);
    EXPECT_FLOAT_EQ(p.y, 2);
    // The piece stands at z 5 and the bar keeps 100 more, hence 105; x and y are taken over
    // unchanged.
    EXPECT_FLOAT_EQ(p.z, 105);
    Bars().AddClothesBar();  // asked again: no second bar
    EXPECT_EQ(Bars().ClothesBars.size(), 2u);
}

TEST_F(UIWorldElementManagerTest, ShowsTheDrynessAsTextAndFill) {
    Level();
    struct Case {
        float percent;
        const char* text;
        float fill;
    } cases[] = {{37.5f, "38%", 0.375f}, {0, "0%", 0}, {100, "100%", 1}};
    // The fill uses the unrounded value: 37.5 reads 38% but fills 0.375. Exactly 100 still updates
    // the bar; only values above it do not.
    for (const Case& c : cases) {
        Piece("B").SunPercent = c.percent;
        Frames(1);
        EXPECT_EQ(Label(BarOf("B")), c.text);
        EXPECT_FLOAT_EQ(Fill(BarOf("B")), c.fill);
    }
}

TEST_F(UIWorldElementManagerTest, PastOneHundredTheBarHoldsAndStaysPut) {
    Level();
    Piece("A").SunPercent = 99.7f;
    Frames(1);
    Vector3 before = BarOf("A").transform().position();
    // From here the bar is frozen. The label would read 100% either way, so the fill is the
    // telling check: it stays at 0.997 from the last update instead of reaching 1, and x stays
    // although the piece moved to 4.
    Piece("A").SunPercent = 100.4f;
    Piece("A").transform().SetPosition({4, 4, 0});
    Frames(2);
    EXPECT_EQ(Label(BarOf("A")), "100%");
    EXPECT_FLOAT_EQ(Fill(BarOf("A")), 0.997f);
    EXPECT_EQ(BarOf("A").transform().position().x, before.x);
}

TEST_F(UIWorldElementManagerTest, ABarWhosePieceIsGoneHidesItself) {
    Level();
    // Fetched before the piece is destroyed, since the lookup by piece would fail afterwards.
    UIClothesBar& a = BarOf("A");
    Destroy(Piece("A").gameObject());
    Frames(2);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(BarOf("B").gameObject().activeSelf());
}

TEST_F(UIWorldElementManagerTest, AStartingSceneChangeRemovesEveryBar) {
    Level();
    // A Ref turns false once its object is really gone, which a plain pointer could not show.
    Ref<GameObject> a = &BarOf("A").gameObject();
    Manager::SceneManager::Instance()->OnChangeScene.Invoke();
    // The list is emptied within the event itself, while the objects are only marked and disappear
    // in the next frame.
    EXPECT_TRUE(Bars().ClothesBars.empty());
    EXPECT_TRUE(a->IsDestroyRequested());
    Frames(1);
    EXPECT_FALSE(a);
}

TEST_F(UIWorldElementManagerTest, AManagerGoneWithItsLevelLeavesTheSceneManager) {
    Manager::SceneManager& scenes = *Manager::SceneManager::Instance();
    // Counted before the level loads, so that the one listener the level adds can be seen to come
    // and to go again.
    const int before = scenes.OnChangeScene.Count();
    Level();
    EXPECT_EQ(scenes.OnChangeScene.Count(), before + 1);
    Manager::LevelManager::Instance().BackToMainMenu();  // the level unloads
    FinishLoads();
    Frames(2);
    EXPECT_EQ(UI::UIWorldElementManager::Instance(), nullptr);
    EXPECT_EQ(scenes.OnChangeScene.Count(), before);
    // A listener left behind would be called here on a manager that no longer exists.
    scenes.OnChangeScene.Invoke();  // nothing of the level is called
}

namespace {
// Measures what is drawn rather than the bar's own rectangle, because the sun reaches past the
// bar's end.
Rect Drawn(UIClothesBar& bar) {
    return DrawnBox(bar.gameObject());
}
// Strict comparisons, so boxes that merely touch do not count as overlapping: spans 0 to 2 and 2
// to 4 fail on 2 < 2.
bool Covers(Rect a, Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// The small slack absorbs float error for a bar pushed exactly against the edge.
bool Inside(Rect a, Rect view) {
    const float e = 1e-4f;
    return a.x >= view.x - e && a.xMax() <= view.xMax() + e && a.y >= view.y - e &&
           a.yMax() <= view.yMax() + e;
}
}  // namespace

TEST_F(UIWorldElementManagerTest, BarsOfPiecesCloseTogetherAreStackedNotOverlapped) {
    PlayLevel({{BarePiece("A", -2), BarePiece("B", 3), BarePiece("C", 0)}});
    Frames(1);
    const float y = Piece("A").transform().position().y;
    EXPECT_FLOAT_EQ(BarOf("A").transform().position().y, y);  // apart: where they belong
    // Pushed together, the later ones in the roster climb over the earlier ones...
    Piece("B").transform().SetPosition({-1.6f, y, 0});
    // C ends up furthest left but comes last in the roster, so it must climb highest: A stays, B
    // goes above A, and C above B.
    Piece("C").transform().SetPosition({-2.4f, y, 0});
    Frames(1);
    EXPECT_FALSE(Covers(Drawn(BarOf("A")), Drawn(BarOf("B"))));
    EXPECT_FALSE(Covers(Drawn(BarOf("A")), Drawn(BarOf("C"))));
    EXPECT_FALSE(Covers(Drawn(BarOf("B")), Drawn(BarOf("C"))));
    EXPECT_FLOAT_EQ(BarOf("A").transform().position().y, y);
    EXPECT_GT(BarOf("C").transform().position().y, BarOf("B").transform().position().y);
    // ...and come back down once apart again.
    Piece("B").transform().SetPosition({3, y, 0});
    Piece("C").transform().SetPosition({0.5f, y, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(BarOf("B").transform().position().y, y);
    EXPECT_FLOAT_EQ(BarOf("C").transform().position().y, y);
}

// Level 1-2 starts with the sock and the shirt about two units apart: the bars themselves
// were clear of each other, but the second bar's sun sat on the first one's end.
TEST_F(UIWorldElementManagerTest, NeighbouringBarsDoNotOverlapEvenByTheirSuns) {
    PlayLevel({{BarePiece("A", -2), BarePiece("B", 3)}});
    Frames(1);
    const float y = Piece("A").transform().position().y;
    // Steps from fully on top of each other to just over two units apart, the range where the bars
    // clear each other but a sun may not. The slight height difference keeps the pieces from being
    // level.
    for (float apart : {0.f, 0.5f, 1.f, 1.5f, 1.9f, 2.05f, 2.2f}) {
        Piece("B").transform().SetPosition({-2 + apart, y + 0.1f, 0});
        Frames(1);
        EXPECT_FALSE(Covers(Drawn(BarOf("A")), Drawn(BarOf("B")))) << apart;
    }
}

TEST_F(UIWorldElementManagerTest, BarsOfPiecesOnTheScreenStayOnTheScreen) {
    PlayLevel(
        {{BarePiece("A", -2), BarePiece("B", 3), BarePiece("C", 0)},
         true,
         R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
                   "components": [{"type": "Camera", "orthographicSize": 5}]})"});
    Frames(1);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0}),
                  hi = cam->ViewportToWorldPoint({1, 1, 0});
    // With an orthographic size of 5 and the camera at y 0, the view runs from -5 to 5 in y; its
    // width depends on the screen's shape, so the cases take their x limits from the view.
    const Rect view{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    struct Case {
        const char* where;
        Vector2 a, b, c;
    } cases[] = {
        {"top edge, side by side", {-1, 4.8f}, {0, 4.7f}, {1, 4.9f}},
        {"top left corner", {view.x + 0.1f, 4.9f}, {view.x + 0.5f, 4.9f}, {3, 0}},
        {"right edge", {view.xMax() - 0.05f, 0}, {view.xMax() - 0.3f, 0.2f}, {-3, 0}},
        {"bottom edge", {0, -4.9f}, {0.3f, -4.9f}, {0.6f, -4.9f}},
    };
    for (const Case& c : cases) {
        Piece("A").transform().SetPosition({c.a.x, c.a.y, 0});
        Piece("B").transform().SetPosition({c.b.x, c.b.y, 0});
        Piece("C").transform().SetPosition({c.c.x, c.c.y, 0});
        Frames(1);
        for (const char* n : {"A", "B", "C"})
            EXPECT_TRUE(Inside(Drawn(BarOf(n)), view)) << c.where << " " << n;
        EXPECT_FALSE(Covers(Drawn(BarOf("A")), Drawn(BarOf("B")))) << c.where;
        EXPECT_FALSE(Covers(Drawn(BarOf("A")), Drawn(BarOf("C")))) << c.where;
        EXPECT_FALSE(Covers(Drawn(BarOf("B")), Drawn(BarOf("C")))) << c.where;
    }
    // A piece off the screen takes its bar along.
    Piece("A").transform().SetPosition({view.xMax() + 3, 0, 0});
    Frames(1);
    // The bar has exactly the piece's x, so it is not held at the edge for a piece that is out of
    // view.
    EXPECT_FLOAT_EQ(BarOf("A").transform().position().x, view.xMax() + 3);
}
