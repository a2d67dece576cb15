// The clothes roster decides the level: the last dry piece wins it, a defeat contact loses
// it, and only the first outcome counts (later announcements, even in the same frame, are
// ignored). Either way the result window opens with its panel over a paused game.
#include "Scripts/Manager/ClothesManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Preferences.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/UI/Level/UILevelMain.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/UIWorldElementManager.h"
#include "Support/LevelSceneSupport.h"

using namespace engine;
using namespace testing_support;
using Manager::ClothesManager;

namespace {

// The tests play a small level scene and, where an outcome is needed, fire the pieces' OnComplete
// and OnDefeat events by hand instead of waiting for play to cause them. ThreePieces has to run
// first, since Piece, Roster and Result look things up in the level it loads. An outcome is then
// read from the log, the result window, the pause state and the stored progress. The log counts
// matter because they show how often an outcome was announced, which an open window cannot.
class ClothesManagerTest : public LevelSceneTest {
protected:
    // Clothes gets five children, but only A, B and C are pieces directly under it: Deep sits one
    // level lower inside Group, and Prop carries just a SpriteRenderer. The roster should
    // therefore hold 3.
    void ThreePieces(bool bars = true) {
        PlayLevel(
            {{BarePiece("A", -2), BarePiece("B", 0),
              R"({"name": "Group", "children": [)" + BarePiece("Deep", 4, "Clothes/Group") + "]}",
              R"({"name": "Prop", "components": [{"type": "SpriteRenderer"}]})", BarePiece("C", 2)},
             bars});
        // The HUD is live, as after the level start window.
        Manager::LevelManager::Instance().BeginLevel();
    }
    ClothesControl& Piece(const std::string& name) {
        return Get<ClothesControl>("Clothes/" + name);
    }
    ClothesManager& Roster() { return Get<ClothesManager>("Clothes"); }
    UI::UICheckOut* Result() { return Window<UI::UICheckOut>(); }
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    // Both halves must hold: the manager's flag, and a time scale of 0, which stops scaled time.
    bool Paused() { return Manager::PauseManager::Instance()->isPaused && Time::timeScale() == 0; }
};

}  // namespace

TEST_F(ClothesManagerTest, CollectsItsDirectChildrenWithAClothesController) {
    ThreePieces();
    ClothesManager& r = Roster();
    ASSERT_EQ(r.ClothesNum, 3);
    // Comparing addresses checks the order too: C comes after Group and Prop among the children
    // yet takes index 2, so skipped children leave no gap.
    EXPECT_EQ(r.Clothes[0].Get(), &Piece("A"));
    EXPECT_EQ(r.Clothes[1].Get(), &Piece("B"));
    EXPECT_EQ(r.Clothes[2].Get(), &Piece("C"));
    EXPECT_TRUE(r.hasAddBar);
}

TEST_F(ClothesManagerTest, TheLastCompletionWinsOnceAndMovesTheFrontier) {
    ThreePieces();
    Piece("A").OnComplete.Invoke();
    Piece("B").OnComplete.Invoke();
    Get<ClothesControl>("Clothes/Group/Deep")
        .OnComplete.Invoke();  // not a direct child: not listened to
    // Three events were fired but two count. Had Deep counted as well, the total would be 3 and
    // the level would end here without C.
    EXPECT_EQ(Roster().curCompleteNum, 2);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(Paused());

    Piece("C").OnComplete.Invoke();
    EXPECT_EQ(Log::Count("任务完成！"), 1);
    UI::UICheckOut* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(Shown(result->winPanel));
    EXPECT_FALSE(Shown(result->defeatPanel));
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(UI::UILevelMain::Instance()->IsInteractable());
    EXPECT_EQ(Manager::LevelManager::Instance().unlockedLevel, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("UnLockedLevel", 0), 2);  // saved at once
}

TEST_F(ClothesManagerTest, ADefeatContactLosesAtOnceAndLaterOutcomesAreIgnored) {
    ThreePieces();
    Piece("A").OnComplete.Invoke();
    Piece("B").OnDefeat.Invoke();
    // The same step: a second defeat contact and the remaining completions.
    Piece("A").OnDefeat.Invoke();
    // With A already complete, these two finish the whole roster, so a win would be due had the
    // defeat not settled the level first.
    Piece("B").OnComplete.Invoke();
    Piece("C").OnComplete.Invoke();
    EXPECT_EQ(Log::Count("任务失败！"), 1);
    EXPECT_EQ(Log::Count("任务完成！"), 0);
    UI::UICheckOut* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(Shown(result->winPanel));
    EXPECT_TRUE(Shown(result->defeatPanel));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Manager::LevelManager::Instance().unlockedLevel, 1);
    // The fallback 0 differs from the expected 1, so this passes only when the key is really
    // stored.
    EXPECT_EQ(PlayerPrefs::GetInt("UnLockedLevel", 0), 1);
}

TEST_F(ClothesManagerTest, ADefeatBesideTheLastCompletionLeavesTheWin) {
    ThreePieces();
    for (const char* n : {"A", "B", "C"}) Piece(n).OnComplete.Invoke();
    Piece("C").OnDefeat.Invoke();
    Frames(1);
    EXPECT_EQ(Log::Count("任务完成！"), 1);
    EXPECT_EQ(Log::Count("任务失败！"), 0);
    ASSERT_NE(Result(), nullptr);
    EXPECT_TRUE(Shown(Result()->winPanel));
    EXPECT_FALSE(Shown(Result()->defeatPanel));
}

TEST_F(ClothesManagerTest, APieceOutsideTheRosterCannotEndTheLevel) {
    ThreePieces();
    Get<ClothesControl>("Clothes/Group/Deep").OnDefeat.Invoke();
    EXPECT_EQ(Log::Count("任务失败！"), 0);
    EXPECT_EQ(Result(), nullptr);
}

TEST_F(ClothesManagerTest, WithoutABarManagerNoBarsAreAskedFor) {
    ThreePieces(false);
    EXPECT_EQ(UI::UIWorldElementManager::Instance(), nullptr);
    EXPECT_FALSE(Roster().hasAddBar);
}
