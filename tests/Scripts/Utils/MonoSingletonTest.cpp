// Scene-object singletons: survivors, duplicates, per-level managers; the pause pair.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Utils/Singleton.h"
#include "Support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Tells a survivor from a duplicate: value comes from the scene text or the test, and started
// counts how often OnStart ran on this one object.
class BootManager : public MonoSingleton<BootManager> {
public:
    int started = 0;
    int value = 0;

protected:
    void OnStart() override { ++started; }
};

// The key "value" in the boot scene text reaches the member through this table, so the two names
// have to agree.
ENGINE_REFLECT(BootManager) {
    type.Base<MonoSingletonBase>()
        .Field("value", &BootManager::value)
        .State("started", &BootManager::started);
}

// VALUE stands in two places, the component's value and the Probe's label, so that the objects of
// two loads can be told apart.
const char* kBoot = R"({"format": 1, "objects": [
    {"name": "UIRoot", "components": [{"type": "BootManager", "value": VALUE}],
     "children": [{"name": "Layer", "components": [{"type": "Probe", "label": "layerVALUE"}]}]}
]})";

std::string Boot(int value) {
    std::string s = kBoot;
    const std::string v = std::to_string(value);
    // Goes on from the spot just replaced. The loop ends because the digits put in never contain
    // VALUE; Boot(2) yields "value": 2 and the label "layer2".
    for (size_t at = s.find("VALUE"); at != std::string::npos; at = s.find("VALUE", at))
        s.replace(at, 5, v);
    return s;
}

const char* kSingletonLevel = R"({"format": 1, "objects": [
    {"name": "Pause", "components": [{"type": "PauseManager", "global": false}]}
]})";

struct Counter {
    int n = 0;
};

}  // namespace

TEST_F(EngineTest, EnteringTheBootSceneAgainKeepsOneSurvivor) {
    LoadSceneText(Boot(1), "GameStart");
    BootManager* first = BootManager::Instance();
    ASSERT_NE(first, nullptr);
    first->value = 42;  // state the survivor keeps

    // The second scene brings its own BootManager with value 2. The frame after it gives a second
    // OnStart the chance to run, so started == 1 means something.
    LoadSceneText(Boot(2), "GameStart");
    Frames(1);
    EXPECT_EQ(BootManager::Instance(), first);
    EXPECT_EQ(first->value, 42);
    EXPECT_EQ(first->started, 1);
    EXPECT_EQ(FindObjectsOfType<BootManager>().size(), 1u);
    // The duplicate's children never woke.
    EXPECT_TRUE(testing_support::Only("layer2").empty());
}

TEST_F(EngineTest, PerLevelManagerIsFoundAgainAfterTheLevelChanges) {
    LoadSceneText(kSingletonLevel, "Level_0_1");
    Manager::PauseManager* first = Manager::PauseManager::Instance();
    ASSERT_NE(first, nullptr);
    // The Ref turns false when its object is destroyed. The raw pointer would dangle after the
    // next load, so only the Ref is looked at from then on.
    Ref<Manager::PauseManager> firstRef = first;
    LoadSceneText(kSingletonLevel, "Level_0_2");
    Manager::PauseManager* second = Manager::PauseManager::Instance();
    EXPECT_FALSE(firstRef);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().scene()->name(), "Level_0_2");

    // With no manager in the scene the lookup has to give null, not the one it found last.
    runtime->ReplaceActiveScene(std::make_unique<Scene>("Empty"));
    EXPECT_EQ(Manager::PauseManager::Instance(), nullptr);
}

TEST_F(EngineTest, PauseAndUnpauseChangeFlagAndTimeScaleTogether) {
    LoadSceneText(kSingletonLevel, "Level");
    auto* pause = Manager::PauseManager::Instance();
    // Starting from half speed tells setting 1 apart from restoring the old scale, which would
    // give 0.5 at the end.
    Time::SetTimeScale(0.5f);
    pause->PauseGame();
    EXPECT_TRUE(pause->isPaused);
    EXPECT_EQ(Time::timeScale(), 0.f);
    pause->UnPauseGame();
    EXPECT_FALSE(pause->isPaused);
    EXPECT_EQ(Time::timeScale(), 1.f);  // exactly 1, whatever it was before
}

TEST(Singleton, CreatedOnFirstUseAndKept) {
    // The instance is shared by the tests of this process, so a count left by another test is
    // dropped first.
    Singleton<Counter>::ResetForTests();
    Singleton<Counter>::Instance().n = 3;
    EXPECT_EQ(Singleton<Counter>::Instance().n, 3);
    EXPECT_EQ(&Singleton<Counter>::Instance(), &Singleton<Counter>::Instance());
}

TEST(Singleton, ANewRuntimeStartsWithoutIt) {
    {
        // The first runtime ends with this block, before the second is built. The 3 stored here
        // must not be seen through the second one.
        Runtime first;
        Singleton<Counter>::Instance().n = 3;
    }
    Runtime second;
    EXPECT_EQ(Singleton<Counter>::Instance().n, 0);
}
