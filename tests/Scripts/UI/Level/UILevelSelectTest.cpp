// The level select in the real boot scene: usable chapters, shown levels and their labels
// from the level table, switching chapters, and starting a level once.
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/UI/Level/RomanNum.h"
#include "Scripts/UI/Level/UIChapterButton.h"
#include "Scripts/UI/Level/UILevelButton.h"
#include "Scripts/UI/Level/UILevelSelect.h"
#include "Support/GameFixture.h"

using namespace engine;
using UI::UILevelButton;
using UI::UILevelSelect;

namespace {

class UILevelSelectTest : public testing_support::GameTest {
protected:
    // The saved progress must be in place before the boot, so it is written first. The wait lets
    // the boot scene reach its start button, whose press opens the level select that is returned.
    UILevelSelect& OpenSelect(const std::string& prefs = "{}") {
        StartWithPrefs(prefs);
        BootGame();
        GameSeconds(7.4);
        GameObject::Find("Canvas/UIGameStart/StartButton")->GetComponent<Button>()->Press();
        return *GameObject::Find("Canvas/UILevelSelect")->GetComponent<UILevelSelect>();
    }
    // In chapter order, so the first value is chapter 0.
    static std::vector<bool> Usable(UILevelSelect& s) {
        std::vector<bool> out;
        for (auto& c : s.Chapters) out.push_back(c->interactable());
        return out;
    }
    /// The labels of the shown level buttons, "ID name / desc".
    static std::vector<std::string> Shown(UILevelSelect& s) {
        std::vector<std::string> out;
        // Buttons of levels that are not shown are inactive and skipped, so the length of the
        // result is the number of levels on offer.
        for (auto& l : s.Levels)
            if (l->gameObject().activeSelf())
                out.push_back(l->LevelID->text + " " + l->LevelName->text + " / " +
                              l->LevelDesc->text);
        return out;
    }
};

}  // namespace

TEST(RomanNum, NamesUpToMaxThenDecimal) {
    struct Case {
        int n;
        const char* name;
    } cases[] = {{0, "None"}, {1, "I"},    {4, "IV"},  {9, "IX"},
                 {10, "X"},   {11, "Max"}, {12, "12"}, {-1, "-1"}};
    // Both ends of the named range are tried: 11 is the last value with a name, and 12 and -1 fall
    // back to plain digits.
    for (const Case& c : cases) EXPECT_EQ(UI::RomanNumName(c.n), c.name) << c.n;
}

TEST(UILevelButtonLabel, ChapterZeroIsWrittenAsZero) {
    struct Case {
        int chapter, level;
        const char* label;
    } cases[] = {{0, 1, "0 - I"}, {2, 4, "II - IV"}, {1, 11, "I - Max"}, {3, 12, "III - 12"}};
    // Both halves use the Roman names except for chapter 0, which would otherwise read "None".
    // Level 11 gives "Max" and level 12 gives "12", as in the table above.
    for (const Case& c : cases) {
        Data::LevelDefine row;
        row.ChapterID = c.chapter;
        row.LevelID = c.level;
        EXPECT_EQ(UILevelButton::IdLabel(row), c.label);
    }
}

TEST_F(UILevelSelectTest, WithoutProgressOnlyTheFirstLevelOfTheFirstChapter) {
    UILevelSelect& s = OpenSelect();
    EXPECT_EQ(Usable(s), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(s), (std::vector<std::string>{"0 - I 晾衣初体验 / 初次晾晒"}));
    EXPECT_EQ(s.curChapter, 0);
    // This is the number of levels the chapter has, not how many are unlocked: four exist while
    // one is shown.
    EXPECT_EQ(s.curChapterMaxLevel, 4);
}

TEST_F(UILevelSelectTest, OpensOnTheFrontierChapterAndSwitchesChapters) {
    // Progress is a chapter and a level within it. Chapter 1, level 2 makes chapters 0 and 1
    // usable and shows two levels of chapter 1.
    UILevelSelect& s = OpenSelect(R"({"UnLockedChapter": 1, "UnLockedLevel": 2})");
    EXPECT_EQ(Usable(s), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Shown(s),
              (std::vector<std::string>{"I - I 河边的早晨 / 河畔", "I - II 小心水坑 / 泥水"}));

    int voices = PlayingVoices();
    // A chapter before the frontier is finished, so all four of its levels are shown.
    s.Chapters[0]->Press();
    EXPECT_EQ(PlayingVoices(), voices + 1);  // one click
    EXPECT_EQ(Shown(s),
              (std::vector<std::string>{"0 - I 晾衣初体验 / 初次晾晒", "0 - II 风吹草地 / 草地微风",
                                        "0 - III 两根晾衣杆 / 换杆", "0 - IV 午后阳光 / 追光"}));
    // Back on the frontier chapter, the limit of two levels applies again.
    s.Chapters[1]->Press();
    EXPECT_EQ(Shown(s).size(), 2u);
    s.Chapters[2]->Press();  // locked: not usable
    EXPECT_EQ(s.curChapter, 1);
}

TEST_F(UILevelSelectTest, ALockedLevelRequestIsIgnored) {
    UILevelSelect& s = OpenSelect();
    int changes = 0;
    Manager::SceneManager::Instance()->OnChangeScene.Add([&] { ++changes; });
    // Goes past the buttons, so it is LoadLevel() itself that must refuse: only level 1 is
    // unlocked here.
    s.LoadLevel(3);
    EXPECT_EQ(changes, 0);
}

TEST_F(UILevelSelectTest, BackAndForthThenALevelButtonClicksOnceAndLoadsOnce) {
    UILevelSelect& s = OpenSelect(R"({"UnLockedChapter": 0, "UnLockedLevel": 3})");
    // Opens the select a second time. If that hooked the buttons up again, the single press below
    // would click or load twice.
    GameObject::Find("Canvas/UILevelSelect/BackButton")->GetComponent<Button>()->Press();
    GameObject::Find("Canvas/UIGameStart/StartButton")->GetComponent<Button>()->Press();
    GameSeconds(1);
    int changes = 0;
    Manager::SceneManager::Instance()->OnChangeScene.Add([&] { ++changes; });
    // Taken after the back and start presses, so their clicks are not part of the difference
    // checked below.
    int voices = PlayingVoices();
    // The buttons count from 0 and the levels from 1, so index 2 starts Level_0_3.
    s.Levels[2]->btn->Press();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayingVoices(), voices + 2);  // the click and the loading screen's LoadIn
    GameSeconds(0.6);
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_3");
}

TEST_F(UILevelSelectTest, ChapterButtonHelperAsksItsOwner) {
    UILevelSelect& s = OpenSelect(R"({"UnLockedChapter": 1, "UnLockedLevel": 1})");
    auto& helper = s.gameObject().AddComponent<UI::UIChapterButton>();
    // The helper keeps no chapter list. It needs its index and its owner from Init() before
    // OnClick() can ask the owner to switch.
    helper.Init(0, &s);
    helper.OnClick();
    EXPECT_EQ(s.curChapter, 0);
    EXPECT_EQ(Shown(s).size(), 4u);
}

TEST_F(UILevelSelectTest, EachCardShowsItsOwnLevelsPicture) {
    UILevelSelect& s = OpenSelect(R"({"UnLockedChapter": 0, "UnLockedLevel": 4})");
    Frames(2);  // laid out: the pictures are cut to the cards' shape
    // A set keeps one entry per texture, so two cards sharing a picture would leave fewer than
    // four.
    std::set<const engine::Texture*> pictures;
    for (int n = 0; n < 4; ++n) {
        UILevelButton& b = *s.Levels[n];
        SCOPED_TRACE(b.define.Pic);
        EXPECT_EQ(b.define.Pic, "LevelShots/Level_0_" + std::to_string(n + 1));
        ASSERT_TRUE(b.bg->sprite) << "the picture drawn from the level scene loads";
        pictures.insert(b.bg->sprite->texture.get());
        // The pointer form of the cast gives null for a plain transform, which the next check
        // catches before the frame is used.
        auto* frame = dynamic_cast<engine::RectTransform*>(&b.bg->transform());
        ASSERT_NE(frame, nullptr);
        // Compares width to height on both sides: equal ratios mean that filling the card does not
        // stretch the picture.
        EXPECT_NEAR(b.bg->sprite->rect.width / b.bg->sprite->rect.height,
                    frame->rect().width / frame->rect().height, 0.01)
            << "not squeezed";
    }
    EXPECT_EQ(pictures.size(), 4u) << "four levels, four pictures";
}
