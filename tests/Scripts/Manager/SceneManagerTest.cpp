// Scene changes behind the loading screen: the order of announcements, the timeline of
// covering, activation and uncovering, and reloading the active scene.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/SceneLoading.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using Manager::SceneManager;

namespace {

// Starts each test in "GameStart" with the managers present and listeners on all three scene
// manager events. The listeners write into this object's vectors, so a test checks the order of
// announcements by comparing events as a whole.
class SceneManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The target scene is written before any load is requested. Its one object, "Marker", lets
        // a test tell that the scene's content really arrived.
        WriteAsset("Scenes/Level_0_2.json", R"({"format": 1, "objects": [{"name": "Marker"}]})");
        LoadSceneText(testing_support::kManagersScene, "GameStart");
        Frames(1);
        UI::UIManager::Instance()->Init();
        SceneManager& s = *SceneManager::Instance();
        s.OnChangeScene.Add([this] { events.push_back("change"); });
        s.OnProgress.Add([this](float p) { progress.push_back(p); });
        // The window is sampled at the moment of the announcement. Completing before uncovering
        // ends would record a different string and fail the comparison of events.
        s.OnSceneLoadComplete.Add([this] {
            events.push_back(WindowOpen() ? "complete with the window open" : "complete");
        });
    }
    bool WindowOpen() {
        return UI::UIManager::Instance()->OpenWindow(typeid(UI::UILoadTransition)) != nullptr;
    }
    std::vector<std::string> events;
    std::vector<float> progress;
};

}  // namespace

TEST_F(SceneManagerTest, CoversLoadsActivatesUncoversThenAnnounces) {
    // Taken before the request, so the covering phase counts towards both measured times.
    double start = Time::timeAsDouble();
    SceneManager::Instance()->LoadScene("Level_0_2");
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    EXPECT_TRUE(WindowOpen());

    GameSeconds(0.45);  // still covering: nothing asked of the engine yet
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "GameStart");
    EXPECT_TRUE(progress.empty());
    // The engine finishes at once here, so step 3 goes straight on: activation, then
    // 0.2 s and 0.5 s of waiting all the same.
    while (SceneLoading::ActiveSceneName() != "Level_0_2") Frames(1);
    double activated = Time::timeAsDouble() - start;
    EXPECT_NEAR(activated, 0.55, 0.06);
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
    EXPECT_NE(SceneManager::Instance(), nullptr);  // it survives the change
    while (WindowOpen()) Frames(1);
    // Measured from the real activation, so an error in the first phase is not counted twice:
    // activation at 0.55 s puts the closing near 1.25 s.
    EXPECT_NEAR(Time::timeAsDouble() - start, activated + 0.7, 0.06);
    EXPECT_EQ(events, (std::vector<std::string>{"change", "complete"}));
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    for (float p : progress) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
    }
}

TEST_F(SceneManagerTest, ReloadLoadsTheActiveSceneAgainThroughTheFullTransition) {
    SceneManager::Instance()->LoadScene("Level_0_2");
    while (WindowOpen()) Frames(1);
    // Kept only to compare addresses. The reload may destroy this object, so it must not be
    // dereferenced afterwards.
    GameObject* before = GameObject::Find("Marker");
    // Drops the first load's announcements, so the comparison below sees the reload's alone.
    events.clear();
    SceneManager::Instance()->ReloadScene();
    EXPECT_TRUE(WindowOpen());
    while (WindowOpen()) Frames(1);
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
    EXPECT_NE(GameObject::Find("Marker"), before);  // a fresh copy
    EXPECT_EQ(events, (std::vector<std::string>{"change", "complete"}));
}

TEST_F(SceneManagerTest, AnUnknownSceneLeavesTheCurrentOneAndStillUncovers) {
    SceneManager::Instance()->LoadScene("Level_9_9");
    // Longer than a successful transition of about 1.25 s. A fixed wait makes a window that never
    // closes fail the test, where a loop on WindowOpen() would hang.
    GameSeconds(2);
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "GameStart");
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(Log::Contains("Level_9_9"));
}
