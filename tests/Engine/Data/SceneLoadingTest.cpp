// Asynchronous scene loading: progress holds at 0.9 until activation is allowed; activation
// replaces the active scene and keeps the objects marked to survive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
// Runs small scene files through the asynchronous loader and checks what each load does to the
// live objects. The fixture writes the files to a temporary directory and makes it the sole
// resource root, so scenes are found by bare name. Tests start a load, step frames and read the
// returned operation. The resource roots are shared state outside the fixture, so they are saved
// before being replaced and put back afterwards.
class SceneLoadingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run at the same time from writing to, or
        // deleting, each other's files.
        root = fs::temp_directory_path() / ("elves_scenes_" + std::to_string(::getpid()));
        fs::create_directories(root / "Scenes");
        std::ofstream(root / "Scenes/Two.json") << R"({"format": 1, "objects": [{"name": "InTwo",
                   "components": [{"type": "Probe", "label": "two"}]}]})";
        std::ofstream(root / "Scenes/Broken.json")
            << R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
        // 1e400 is valid JSON syntax but lies beyond the range of a double, which ends near
        // 1.8e308.
        std::ofstream(root / "Scenes/Overflow.json")
            << R"({"format": 1, "objects": [{"name": "X", "transform": {"localScale": [1e400]}}]})";
        // The + operators bind tighter than <<, so the whole text is joined first. Of the 3000
        // opened arrays nearly all stay unclosed, so the text is both very deep and malformed.
        std::ofstream(root / "Scenes/Deep.json")
            << R"({"format": 1, "objects": [)" + std::string(3000, '[') + "]}";
        saved = Resources::Roots();
        Resources::SetRoots({root.string()});
        SceneLoading::SetRepeatable(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoots(saved);
        fs::remove_all(root);
    }
    fs::path root;
    std::vector<std::string> saved;
};
}  // namespace

TEST_F(SceneLoadingTest, ProgressHoldsUntilActivationIsAllowed) {
    GameObject& keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    GameObject::Create("Old");
    auto op = SceneLoading::LoadSceneAsync("Two");
    // Set before the first frame runs, so no frame can activate the scene early.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(GameObject::Find("InTwo"), nullptr);

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    // One frame after activation the probe has logged a single Update, so the two frames together
    // update the new object once.
    Frames(1);
    EXPECT_EQ(testing_support::Only("two"),
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneLoadingTest, BrokenOrMissingSceneLeavesTheCurrentOneInPlace) {
    GameObject::Create("Old");
    // Overflow and Deep used to throw past the loader thread: the load never ended and
    // "std::future_error: No associated state" was logged every frame.
    for (const char* name : {"Broken", "Overflow", "Deep", "Missing"}) {
        Log::Clear();
        auto op = SceneLoading::LoadSceneAsync(name);
        // A fixed number of frames makes a load that never ends fail the test instead of hanging
        // it.
        Frames(30);
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->succeeded());
        EXPECT_FALSE(op->error().empty());
        EXPECT_FALSE(Log::Contains("future")) << name;
        EXPECT_NE(GameObject::Find("Old"), nullptr) << name;
        // An error logged again on each frame would leave up to 30 lines here, so the count proves
        // it is reported once.
        EXPECT_EQ(Log::Lines().size(), 1u) << name;
    }
    // The log is cleared at the start of each pass, so this works only while "Missing" is the last
    // name.
    EXPECT_TRUE(Log::Contains("Scene 'Missing' not found"));
}
