// The resource store stays inside its roots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        base = fs::temp_directory_path() / ("elves_res_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "root/Resources/Data");
        fs::create_directories(base / "outside");
        std::ofstream(base / "root/Resources/Data/table.json") << "{\"a\": 1}";
        std::ofstream(base / "outside/secret.txt") << "secret";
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
    for (const char* path :
         {"../outside/secret", "/etc/passwd", "Data/../../outside/secret", "Data/link"}) {
        engine::Log::Clear();
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(engine::Log::Contains("Resource path refused")) << path;
    }
}
