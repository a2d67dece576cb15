// The result and level start windows act once per window (two taps in one frame, from two
// fingers or a key and a finger, count once), and the tips picture comes from the row.
#include "Scripts/UI/System/UIGameTips.h"

#include <gtest/gtest.h>

#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/System/UILevelStart.h"
#include "Support/LevelSceneSupport.h"

using namespace engine;
using namespace testing_support;

namespace {

const std::string kTips = R"({"name": "TipsPanel", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "UIGameTips", "Tips": "TipsPanel/Picture"}],
   "children": [{"name": "Picture", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Image", "sprite": "Sprites/UI/star"}]}]})";

class LevelWindowOnceTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        WriteAsset("Scenes/Level_0_2.json", LevelScene({{BarePiece("Z", 0)}}));
        PlayLevel({{BarePiece("A", 0)}, true, kTips});
        Manager::SceneManager::Instance()->OnChangeScene.Add([this] { ++changes; });
    }
    int changes = 0;
};

}  // namespace

TEST_F(LevelWindowOnceTest, TheTipsPictureIsTheRows) {
    // Row 0-1 of the game's table names a tips picture.
    const std::string& path = Manager::LevelManager::Instance().GetCurLevelData().Tips;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(Get<Image>("TipsPanel/Picture").sprite, Resources::Load<Sprite>(path));
}

TEST_F(LevelWindowOnceTest, NextLevelTwiceInOneFrameAdvancesOnce) {
    UI::UICheckOut* result = UI::UIManager::Instance()->Show<UI::UICheckOut>(3);
    ASSERT_NE(result, nullptr);
    result->SetResult(true);
    result->NextLevel();
    result->NextLevel();
    result->Restart();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Manager::LevelManager::Instance().CurLevel(), 2);
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
}

TEST_F(LevelWindowOnceTest, TheStartButtonBeginsTheLevelOnce) {
    int begun = 0;
    auto token = Manager::LevelManager::Instance().OnBeginLevel.Add([&] { ++begun; });
    UI::UILevelStart* start = UI::UIManager::Instance()->Show<UI::UILevelStart>(3);
    ASSERT_NE(start, nullptr);
    Frames(1);
    // Row 0-1 starts the tutorial guide; without a guide in the scene nothing more happens.
    ASSERT_TRUE(Manager::LevelManager::Instance().GetCurLevelData().StartGuide);
    start->LevelBegin();
    start->LevelBegin();
    EXPECT_EQ(begun, 1);
    Frames(1);
    EXPECT_EQ(Window<UI::UILevelStart>(), nullptr);
    Manager::LevelManager::Instance().OnBeginLevel.Remove(token);
}
