// Sprites and materials loaded by path from an asset root, with their settings files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test gets its own asset root on disk with two identical 8x4 PNGs, and Resources is pointed
// there while the test runs. Tests write a settings file before loading the asset it belongs to.
class SpriteLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's folders;
        // remove_all then clears whatever an earlier run with the same id left behind.
        root = fs::temp_directory_path() / ("elves_sprites_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Resources/Sprites/UI");
        fs::create_directories(root / "Resources/Materials");
        auto t = std::make_shared<Texture>(8, 4, Color32{10, 20, 30, 255});
        // One red pixel in an otherwise even picture gives the row order away: a vertical flip
        // while saving or loading would move it to (0, 3).
        t->SetPixel(0, 0, {255, 0, 0, 255});
        std::string error;
        ASSERT_TRUE(SaveTexturePng(*t, (root / "Resources/Sprites/UI/button.png").string(), error));
        ASSERT_TRUE(SaveTexturePng(*t, (root / "Resources/Sprites/UI/plain.png").string(), error));
        // Read before SetRoots replaces them, so that TearDown can put them back for later tests
        // in the same process.
        saved = Resources::Roots();
        Resources::SetRoots({root.string()});
    }
    void TearDown() override {
        Resources::SetRoots(saved);
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a following Load. The folder must already exist.
        std::ofstream(root / relative) << text;
    }
    fs::path root;
    std::vector<std::string> saved;
};

TEST_F(SpriteLoadingTest, ReadsThePictureAndItsSettings) {
    Write("Resources/Sprites/UI/button.meta.json",
          R"({"pivot": [0, 1], "pixelsPerUnit": 4, "border": [1, 1, 2, 2], "filter": "point",
              "wrap": "repeat", "rect": [0, 0, 4, 4]})");
    auto s = Resources::Load<Sprite>("Sprites/UI/button");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "button");
    EXPECT_EQ(s->pivot, (Vector2{0, 1}));
    EXPECT_EQ(s->pixelsPerUnit, 4.f);
    EXPECT_EQ(s->border, (Vector4{1, 1, 2, 2}));
    EXPECT_EQ(s->rect, (Rect{0, 0, 4, 4}));
    // The 4 px rect at 4 pixels per unit measures 1 unit; on the 8 px wide texture it spans u from
    // 0 to 4/8.
    EXPECT_EQ(s->worldSize(), (Vector2{1, 1}));
    EXPECT_EQ(s->uv(), (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(s->texture->filter, FilterMode::Point);
    EXPECT_EQ(s->texture->wrap, WrapMode::Repeat);
    EXPECT_EQ(s->texture->GetPixel(0, 0), (Color32{255, 0, 0, 255}));  // bottom-left kept
    EXPECT_EQ(s->texture->GetPixel(7, 3), (Color32{10, 20, 30, 255}));
    EXPECT_TRUE(Log::Lines().empty());

    auto plain = Resources::Load<Sprite>("Sprites/UI/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(plain->pixelsPerUnit, 100.f);
    EXPECT_EQ(plain->rect, (Rect{0, 0, 8, 4}));
    // Comes after the log check, so whether a missing sprite is logged is left open here.
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/UI/missing"));
}

TEST_F(SpriteLoadingTest, BadSettingsAreLoggedAndKeepDefaults) {
    // Each field is wrong in its own way: a string for a pair, a negative scale, a rect wider than
    // the 8 px picture, an unknown wrap name. The sprite must still load.
    Write("Resources/Sprites/UI/button.meta.json",
          R"({"pivot": "middle", "pixelsPerUnit": -3, "rect": [0, 0, 100, 4], "wrap": "mirror"})");
    auto s = Resources::Load<Sprite>("Sprites/UI/button");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(s->pixelsPerUnit, 100.f);
    EXPECT_EQ(s->rect, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(s->texture->wrap, WrapMode::Clamp);
    for (const char* field : {"pivot", "pixelsPerUnit", "rect", "wrap"})
        EXPECT_TRUE(Log::Contains(field)) << field;
    EXPECT_TRUE(Log::Contains("button.meta.json"));
}

TEST_F(SpriteLoadingTest, BrokenPictureIsOneLogLine) {
    Write("Resources/Sprites/UI/broken.png", "not a picture");
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/UI/broken"));
    EXPECT_EQ(Log::Count("broken.png"), 1);
}

TEST_F(SpriteLoadingTest, MaterialsLoadFromTheirFolderWithTheirTexture) {
    Write("Resources/Materials/Gauge.json",
          R"({"shader": "EnergyGauge", "texture": "Sprites/UI/plain",
              "properties": {"_FillAmount": 0.5}})");
    auto m = Resources::Load<Material>("Materials/Gauge");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), "EnergyGauge");
    EXPECT_EQ(m->GetFloat("_FillAmount"), 0.5f);
    ASSERT_TRUE(m->mainTexture);
    EXPECT_EQ(m->mainTexture->width(), 8);
    // Compares the handles, so both loads must give the very same object.
    EXPECT_EQ(Resources::Load<Material>("Materials/Gauge"), m);  // shared
}

}  // namespace
