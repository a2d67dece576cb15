// WebP pictures (the browser build's packed art): encoded here with the packer's encoder
// from a PNG the engine wrote, then loaded through the resource store like any sprite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/PicturePrefetch.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/WebpFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class WebpPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        root = fs::temp_directory_path() / ("elves_webp_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Resources/Sprites/UI");
        // Soft shading, a hard edge and a see-through corner, like the generated art.
        picture = std::make_shared<Texture>(64, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool clear = x < 16 && y < 10;
                picture->SetPixel(x, y,
                                  {uint8_t(x * 4), uint8_t(y * 6), uint8_t(x < 32 ? 40 : 220),
                                   uint8_t(clear ? 0 : 255)});
            }
        std::string error;
        ASSERT_TRUE(SaveTexturePng(*picture, Png("source"), error)) << error;
        saved = Resources::Roots();
        Resources::SetRoots({root.string()});
    }
    void TearDown() override {
        Resources::SetRoots(saved);
        fs::remove_all(root);
    }
    std::string Png(const std::string& name) const {
        return (root / "Resources/Sprites/UI" / (name + ".png")).string();
    }
    std::string Webp(const std::string& name) const {
        return (root / "Resources/Sprites/UI" / (name + ".webp")).string();
    }
    // The packer's encoder; false when it is missing or fails.
    bool Encode(const std::string& name, const std::string& args) const {
        const std::string cmd =
            "cwebp -quiet " + args + " '" + Png("source") + "' -o '" + Webp(name) + "'";
        return std::system(cmd.c_str()) == 0 && fs::exists(Webp(name));
    }

    fs::path root;
    std::shared_ptr<Texture> picture;
    std::vector<std::string> saved;
};

// Lossless WebP gives the PNG's pixels back exactly; the packer's lossy settings stay close
// and keep see-through pixels see-through. Both load as sprites under the picture's name
// with its settings file, so nothing that names the sprite knows which form it got.
TEST_F(WebpPictureTest, LoadsAsTheSameSprite) {
    ASSERT_TRUE(Encode("exact", "-lossless -exact")) << "cwebp (Debian webp) failed";
    ASSERT_TRUE(Encode("packed", "-q 70 -alpha_q 80 -m 6"));
    std::ofstream(root / "Resources/Sprites/UI/packed.meta.json") << R"({"pivot": [0, 1]})";

    const auto exact = Resources::Load<Sprite>("Sprites/UI/exact");
    const auto packed = Resources::Load<Sprite>("Sprites/UI/packed");
    ASSERT_TRUE(exact && packed);
    EXPECT_EQ(packed->pivot, (Vector2{0, 1}));
    EXPECT_EQ(packed->rect, (Rect{0, 0, 64, 40}));
    EXPECT_EQ(packed->name(), "packed");
    double error = 0;
    int worst = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color32 want = picture->GetPixel(x, y);
            EXPECT_EQ(exact->texture->GetPixel(x, y), want) << x << "," << y;
            const Color32 got = packed->texture->GetPixel(x, y);
            if (want.a == 0) {  // see-through: its colour is nobody's business
                EXPECT_LE(got.a, 8) << x << "," << y;
                continue;
            }
            const int d[] = {got.r - want.r, got.g - want.g, got.b - want.b, got.a - want.a};
            for (int v : d) {
                error += std::abs(v);
                worst = std::max(worst, std::abs(v));
            }
        }
    EXPECT_LT(error / (64 * 40 * 4), 4.0);
    EXPECT_LT(worst, 64);
    EXPECT_TRUE(Log::Lines().empty());
}

// A picture packed at half its size comes back at its full size, with its settings file
// found under the picture's own name: the sprite measures what the PNG's does.
TEST_F(WebpPictureTest, AHalfSizePictureLoadsAtItsFullSize) {
    const std::string cmd = "cwebp -quiet -q 70 -alpha_q 50 -resize 32 20 '" + Png("source") +
                            "' -o '" + (root / "Resources/Sprites/UI/halved.half.webp").string() +
                            "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "cwebp (Debian webp) failed";
    std::ofstream(root / "Resources/Sprites/UI/halved.meta.json") << R"({"pivot": [1, 0]})";

    const auto sprite = Resources::Load<Sprite>("Sprites/UI/halved");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 64);
    EXPECT_EQ(sprite->texture->height(), 40);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 64, 40}));
    EXPECT_EQ(sprite->pivot, (Vector2{1, 0}));
    double error = 0;
    int counted = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color32 want = picture->GetPixel(x, y), got = sprite->texture->GetPixel(x, y);
            if (want.a == 0) continue;
            error += std::abs(got.r - want.r) + std::abs(got.g - want.g) +
                     std::abs(got.b - want.b) + std::abs(got.a - want.a);
            ++counted;
        }
    EXPECT_LT(error / (counted * 4), 10.0);  // softer than the PNG, the same picture
    // Well inside the see-through corner and the solid part it stays what it was.
    EXPECT_LE(sprite->texture->GetPixel(3, 3).a, 8);
    EXPECT_GE(sprite->texture->GetPixel(40, 30).a, 247);
    EXPECT_TRUE(Log::Lines().empty());
}

// Where both forms lie side by side the PNG wins: the desktop shows what it always did.
TEST_F(WebpPictureTest, ThePngWinsOverAWebpBesideIt) {
    ASSERT_TRUE(Encode("source", "-q 5"));  // a poor copy under the PNG's own name
    const auto sprite = Resources::Load<Sprite>("Sprites/UI/source");
    ASSERT_TRUE(sprite);
    for (int y = 0; y < 40; y += 7)
        for (int x = 0; x < 64; x += 7)
            EXPECT_EQ(sprite->texture->GetPixel(x, y), picture->GetPixel(x, y));
}

// Damaged pictures are one line naming the file, never a crash.
TEST_F(WebpPictureTest, BadPicturesAreOneLogLine) {
    ASSERT_TRUE(Encode("good", "-q 70"));
    std::ifstream in(Webp("good"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 100u);

    std::string error;
    ASSERT_TRUE(SaveTexturePng(Texture(64, 40, Color32{200, 30, 30, 255}), Png("red"), error));
    const std::string animate = "img2webp -lossless '" + Png("source") + "' '" + Png("red") +
                                "' -o '" + Webp("animated") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(animate.c_str()), 0) << "img2webp (Debian webp) failed";

    struct Case {
        const char* name;
        std::string bytes;  // written as the file; empty: keep what is there
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut", good.substr(0, good.size() / 2), "damaged WebP picture data"},
        {"header", good.substr(0, 20), "not a readable WebP picture"},
        {"text", "RIFF not really a picture", "not a readable WebP picture"},
        {"empty", "", "not a readable WebP picture"},
        {"animated", "", "animated"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        if (std::string(c.name) != "animated")
            std::ofstream(Webp(c.name), std::ios::binary) << c.bytes;
        EXPECT_FALSE(Resources::Load<Sprite>(std::string("Sprites/UI/") + c.name)) << c.name;
        ASSERT_EQ(Log::Lines().size(), 1u) << c.name;
        const std::string& line = Log::Lines()[0].text;
        EXPECT_NE(line.find(Webp(c.name)), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

// Opaque pictures (the backdrops) are enlarged by a quicker path than see-through ones: both
// give the same pixels.
TEST_F(WebpPictureTest, OpaqueAndSeeThroughPicturesEnlargeAlike) {
    auto write = [&](const std::string& name, uint8_t cornerAlpha) {
        Texture t(24, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                t.SetPixel(x, y, {uint8_t(x * 10), uint8_t(y * 15), uint8_t((x * y) % 256), 255});
        t.SetPixel(0, 0, {0, 0, 0, cornerAlpha});
        std::string error;
        EXPECT_TRUE(SaveTexturePng(t, Png(name), error)) << error;
        const std::string cmd =
            "cwebp -quiet -lossless -exact '" + Png(name) + "' -o '" + Webp(name) + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << "cwebp (Debian webp) failed";
        WebpPixels pixels;
        EXPECT_TRUE(ReadWebpFile(Webp(name), pixels, error, 2)) << error;
        return pixels;
    };
    const WebpPixels opaque = write("opaque", 255), seeThrough = write("seethrough", 254);
    ASSERT_EQ(opaque.width, 48);
    ASSERT_EQ(opaque.height, 32);
    ASSERT_EQ(opaque.rgba.size(), seeThrough.rgba.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::size_t at = (std::size_t(y) * 48 + x) * 4;
            EXPECT_EQ(opaque.rgba[at + 3], 255);
            if (x < 3 && y < 3) continue;  // near the corner that differs
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(opaque.rgba[at + c], seeThrough.rgba[at + c]) << x << "," << y;
        }
}

// Regression: the browser's scene loading found no packed picture to load in pieces (it
// looked for PNGs only), so building each scene decoded all its pictures in one frame.
TEST_F(WebpPictureTest, ScenePiecesLoadPackedPictures) {
    ASSERT_TRUE(Encode("packed", "-q 70"));
    const std::string half = (root / "Resources/Sprites/UI/halved.half.webp").string();
    ASSERT_EQ(std::system(
                  ("cwebp -quiet -resize 32 20 '" + Png("source") + "' -o '" + half + "'").c_str()),
              0);
    const auto doc = nlohmann::json::parse(
        R"({"objects": [{"sprite": "Sprites/UI/packed"}, {"sprite": "Sprites/UI/halved"},
                        {"sprite": "Sprites/UI/source"}, {"sprite": "Sprites/UI/missing"}]})");
    for (auto& piece : ScenePicturePieces(doc)) piece();
    for (const char* name : {"Sprites/UI/packed", "Sprites/UI/halved", "Sprites/UI/source"})
        EXPECT_TRUE(Resources::Cached<Sprite>(name)) << name;
    EXPECT_FALSE(Resources::Cached<Sprite>("Sprites/UI/missing"));
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
