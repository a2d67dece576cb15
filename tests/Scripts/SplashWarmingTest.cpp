// Where pictures are warmed ahead (the browser), the boot splash decodes the level select's
// pictures and the pictures of the windows a level opens, and those windows' pictures stay
// through scene changes, so opening the level select, the loading cover or the pause menu
// decodes nothing. Elsewhere (the desktop) the splash leaves them to be decoded when asked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/PicturePrefetch.h"
#include "Engine/Render/PictureWarmer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/UI/Level/UILevelButton.h"
#include "Scripts/UI/Level/UILevelSelect.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;

namespace {

class SplashWarmingTest : public testing_support::GameTest {
protected:
    // The pictures a window's template names (those that are pictures), and which of them
    // the resource cache does not hold.
    static std::vector<std::string> Uncached(const std::vector<std::string>& pictures) {
        std::vector<std::string> out;
        for (const std::string& p : pictures)
            if (!Resources::Cached<Sprite>(p)) out.push_back(p);
        return out;
    }
    static std::vector<std::string> PicturesOf(const std::string& templatePath) {
        auto text = Resources::LoadText(templatePath);
        EXPECT_TRUE(text) << templatePath;
        std::vector<std::string> out;
        if (!text) return out;
        for (const std::string& name : PictureCandidates(nlohmann::json::parse(text->text)))
            if (Resources::FindFile(name, {".png", ".webp", ".half.webp"})) out.push_back(name);
        return out;
    }
    static std::vector<std::string> LevelSelectPictures() {
        std::vector<std::string> out;
        for (const auto& [level, row] : Manager::DataManager::Instance().Levels.at(0))
            for (const std::string& p : UI::UILevelButton::PicturePaths(row)) out.push_back(p);
        for (const char* t : {"UI/UILockCard", "UI/UILockBadge"})  // the locked levels
            for (const std::string& p : PicturesOf(t)) out.push_back(p);
        return out;
    }
    static std::vector<std::string> InPlayWindowPictures() {
        std::vector<std::string> out;
        for (const char* t :
             {"UI/UIPauseMenu", "UI/UICheckOut", "UI/UILevelStart", "UI/UILoadTransition"})
            for (const std::string& p : PicturesOf(t)) out.push_back(p);
        return out;
    }
    void BootThroughTheSplash(bool warm) {
        PictureWarmer::SetWarmsAhead(warm);
        StartWithPrefs(R"({"UnLockedChapter": 0, "UnLockedLevel": 2})");
        BootGame();
        GameSeconds(7.4);
        ASSERT_TRUE(GameObject::Find("Canvas/UIGameStart/StartButton"));
    }
};

}  // namespace

TEST_F(SplashWarmingTest, WithoutWarmingTheSplashLeavesWindowPicturesUntilAsked) {
    BootThroughTheSplash(false);
    for (const char* only : {"Sprites/UI/pause_panel", "Sprites/UI/win_banner"})
        EXPECT_FALSE(Resources::Cached<Sprite>(only)) << only << " decoded before it was asked for";
}

TEST_F(SplashWarmingTest, WarmedPicturesAreReadyAfterTheSplashAndWindowsKeepThemThroughALevel) {
    BootThroughTheSplash(true);
    EXPECT_EQ(Uncached(LevelSelectPictures()), std::vector<std::string>{});
    EXPECT_EQ(Uncached(InPlayWindowPictures()), std::vector<std::string>{});

    GameObject::Find("Canvas/UIGameStart/StartButton")->GetComponent<Button>()->Press();
    GameSeconds(0.5);
    auto& select = *GameObject::Find("Canvas/UILevelSelect")->GetComponent<UI::UILevelSelect>();
    select.Levels[1]->btn->Press();
    GameSeconds(2.5);  // covered, activated, uncovered, and the cover's release done
    ASSERT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
    EXPECT_EQ(Uncached(InPlayWindowPictures()), std::vector<std::string>{});
    EXPECT_NE(UI::UIManager::Instance()->Show<UI::UIPauseMenu>(3), nullptr);
}
