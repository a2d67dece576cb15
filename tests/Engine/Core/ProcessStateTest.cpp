// The runtime owns the engine's process-wide state: whatever one runtime (one test) leaves
// behind, the next one starts from the same state. Each case changes one piece of state in
// a first runtime and checks it in a second.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One piece of process-wide state, with a step that disturbs it and a check that the disturbance
// is gone. The state text names the failing case in the test output.
struct Case {
    const char* state;
    std::function<void()> change;       // in the first runtime
    std::function<void()> expectClean;  // in the next one
};

std::vector<Case> Cases(const fs::path& dataDir) {
    return {
        {"layer names", [] { Layers::SetName(8, "Ground"); },
         [] {
             // An unknown name gives -1. Water still being layer 4 shows that the default names
             // are in place, not just an emptied table.
             EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
             EXPECT_EQ(Layers::NameToLayer("Water"), 4);
         }},
        {"sorting layers",
         [] {
             // The new list has no Foreground, so index 2 in the next runtime can only come from
             // the default names.
             SortingLayers::SetNames({"Back", "Front"});
         },
         [] { EXPECT_EQ(SortingLayers::IndexOf("Foreground"), 2); }},
        {"asset roots", [] { Resources::AddRootFirst("/nowhere"); },
         [] { EXPECT_EQ(Resources::Roots(), Resources::DefaultRoots()); }},
        {"repeatable loading", [] { SceneLoading::SetRepeatable(true); },
         [] { EXPECT_FALSE(SceneLoading::Repeatable()); }},
        {"random state",
         [] {
             Random::InitState(99);
             Random::value();
         },
         [] {
             // The first draw of a fresh runtime must equal the first draw after seeding with the
             // constant below, so neither the seed 99 nor the value drawn from it carries over.
             float first = Random::value();
             Random::InitState(0x5eed5eedULL);
             EXPECT_EQ(first, Random::value());
         }},
        {"render settings",
         [] {
             Renderer::Configure({64, 32, "/tmp/shots", 5});
         },
         [] {
             EXPECT_EQ(Renderer::Settings().width, 1920);
             EXPECT_TRUE(Renderer::Settings().shotsDir.empty());
         }},
        {"preferences",
         [dataDir] {
             PlayerPrefs::Open(dataDir);
             // Nothing asks for a save here, so the value has to be in dataDir by the time the
             // first runtime has ended.
             PlayerPrefs::SetInt("Level", 4);
         },
         [dataDir] {
             EXPECT_FALSE(PlayerPrefs::HasKey("Level"));  // a memory-only store again
             Preferences saved(dataDir);                  // and the value was saved
             EXPECT_EQ(saved.GetInt("Level"), 4);
         }},
        {"log lines and logged-once keys", [] { Log::Once("key", LogLevel::Warning, "said once"); },
         [] {
             EXPECT_FALSE(Log::Contains("said once"));
             // Once returns true when it writes the line and false for a key it has already seen.
             // True here means the key was forgotten, and false on the next call means keys are
             // being remembered again.
             EXPECT_TRUE(Log::Once("key", LogLevel::Warning, "said once"));
             EXPECT_FALSE(Log::Once("key", LogLevel::Warning, "said once"));
         }},
    };
}

TEST(ProcessState, ANewRuntimeStartsCleanWhateverTheLastOneChanged) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    // Clearing it first matters because ids are reused and an aborted run may have left files.
    fs::path dataDir = fs::temp_directory_path() / ("elves-process-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    for (const Case& c : Cases(dataDir)) {
        SCOPED_TRACE(c.state);
        {
            // The inner block ends this runtime before the next one is built, so the two never
            // overlap.
            Runtime first;
            c.change();
        }
        Runtime next;
        c.expectClean();
    }
    fs::remove_all(dataDir);
}

TEST(ProcessState, StateLeftWithoutARuntimeIsClearedByTheNextOne) {
    // These changes are made with no runtime alive, so no runtime's end can undo them. The start
    // of the next one has to do it.
    Layers::SetName(9, "Elves");
    SceneLoading::SetRepeatable(true);
    Runtime rt;
    EXPECT_EQ(Layers::NameToLayer("Elves"), -1);
    EXPECT_FALSE(SceneLoading::Repeatable());
}

}  // namespace
}  // namespace engine
