// The resource store stays inside its roots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

// Each test starts with one root, base/root, beside a folder that lies outside it. The roots are
// shared by the process, so SetUp keeps the old ones and TearDown puts them back.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // The process id keeps test runs side by side from sharing the folder; remove_all clears
        // what an earlier run with the same id left.
        base = fs::temp_directory_path() / ("elves_res_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "root/Resources/Data");
        fs::create_directories(base / "outside");
        std::ofstream(base / "root/Resources/Data/table.json") << "{\"a\": 1}";
        std::ofstream(base / "outside/secret.txt") << "secret";
        // The link's own path lies inside the root; only its target is outside.
        fs::create_symlink(base / "outside/secret.txt", base / "root/Resources/Data/link.txt");
        saved = Resources::Roots();
        Resources::SetRoots({(base / "root").string()});
    }
    void TearDown() override {
        Resources::SetRoots(saved);
        fs::remove_all(base);
    }
    fs::path base;
    std::vector<std::string> saved;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
    auto text = Resources::LoadText("Data/table");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "{\"a\": 1}");
    EXPECT_EQ(text->resourcePath, "Data/table");
    EXPECT_FALSE(Resources::LoadText("Data/missing"));
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefused) {
    // Two paths climb with .., one is absolute and one goes through the link. The log line
    // matters: an empty result alone would look the same as a missing file.
    for (const char* path :
         {"../outside/secret", "/etc/passwd", "Data/../../outside/secret", "Data/link"}) {
        engine::Log::Clear();
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(engine::Log::Contains("Resource path refused")) << path;
    }
}

// An override that is a FIFO or a folder used to be skipped without a word.
TEST_F(ResourcesTest, OverrideThatIsNotAFileIsReportedInOneLineAndSkipped) {
    fs::create_directories(base / "override/Resources/Data");
    ASSERT_EQ(::mkfifo((base / "override/Resources/Data/table.json").c_str(), 0644), 0);
    fs::create_directories(base / "override/Resources/Data/other.json");
    std::ofstream(base / "root/Resources/Data/other.json") << "{}";
    // The earlier root wins, so the override is tried first and base/root supplies the file when
    // it is skipped. table.json is already there from SetUp; only other.json had to be added.
    Resources::SetRoots({(base / "override").string(), (base / "root").string()});
    struct Case {
        const char* path;
        const char* kind;
    } cases[] = {{"Data/table", "(a FIFO)"}, {"Data/other", "(a folder)"}};
    for (const Case& c : cases) {
        engine::Log::Clear();
        auto text = Resources::LoadText(c.path);  // must not block on the FIFO
        ASSERT_TRUE(text) << c.path;              // the next root's file is used
        ASSERT_EQ(engine::Log::Lines().size(), 1u) << c.path;
        const std::string& line = engine::Log::Lines()[0].text;
        EXPECT_NE(line.find(c.path), std::string::npos) << line;
        EXPECT_NE(line.find(c.kind), std::string::npos) << line;
        EXPECT_NE(line.find("skipped"), std::string::npos) << line;
    }
}
