// What the canvas system hands over for skeletons shown in the UI (SkeletonGraphic): one
// textured quad per visible attachment, placed by the skeleton's pose in canvas pixels and
// drawn in hierarchy order among the graphics, faded by canvas groups.
#include "Engine/UI/CanvasSystem.h"

#include <gtest/gtest.h>

#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/CanvasGroup.h"
#include "UITestSupport.h"
#include "tests/Engine/Anim/AnimTestData.h"

using namespace engine;
using testing_support::UITest;

namespace {

// One bone 10 canvas pixels right of the root; its 1 x 1 unit square drawn 40 times larger.
const char* kBadge = R"({
  "bones": [{"name": "root"}, {"name": "face", "parent": "root", "x": 10}],
  "slots": [{"name": "back", "bone": "root", "attachment": "none",
             "attachments": {"none": {"sprite": "Sprites/Test/Missing"}}},
            {"name": "face", "bone": "face", "attachment": "square", "color": "#FFFFFF80",
             "attachments": {"square": {"sprite": "Sprites/Test/Square", "scaleX": 40, "scaleY": 40}}}],
  "animations": {"Idle": {"duration": 1}}
})";

class CanvasSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        roots = Resources::Roots();
        Resources::AddRootFirst(std::string(ELVES_TEST_DIR) + "/Support/Assets");
        RegisterSpriteLoaders();
    }
    void TearDown() override {
        UITest::TearDown();
        Resources::SetRoots(roots);
        Resources::ClearCache();
    }
    std::vector<UIDrawItem> Items() {
        Refresh();
        return runtime->GetService<CanvasSystem>().BuildDrawItems(RenderView{});
    }
    std::vector<std::string> roots;
};

}  // namespace

TEST_F(CanvasSystemTest, ASkeletonGraphicDrawsItsAttachmentsAmongTheGraphics) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "Below", {0, 0}, {300, 300});
    GameObject& badge = MakeElement(canvas, "Badge", {0, 0}, {100, 100});
    auto& skeleton = badge.AddComponent<SkeletonGraphic>();
    skeleton.skeletonDataAsset = animtest::Read(kBadge, "Skeletons/Badge");
    MakeImage(canvas, "Above", {300, 0}, {50, 50});
    Frames(1);

    std::vector<UIDrawItem> items = Items();
    ASSERT_EQ(items.size(), 3u) << "the missing sprite is left out";
    EXPECT_EQ(items[0].graphic->gameObject().name, "Below");
    EXPECT_EQ(items[2].graphic->gameObject().name, "Above");
    const UIDrawItem& face = items[1];
    EXPECT_FALSE(face.graphic);
    ASSERT_TRUE(face.texture);
    EXPECT_EQ(face.texture, Resources::Load<Sprite>("Sprites/Test/Square")->texture);
    ASSERT_EQ(face.mesh.vertices.size(), 4u);
    // Screen centre (960, 540), bone 10 to the right, 40 x 40 around it.
    testing_support::ExpectNear2(face.mesh.vertices[0].position, {950, 520});
    testing_support::ExpectNear2(face.mesh.vertices[2].position, {990, 560});
    EXPECT_NEAR(face.mesh.vertices[0].color.a, 0.5f, 0.01f);
    EXPECT_TRUE(Log::Contains("Sprites/Test/Missing"));

    badge.AddComponent<CanvasGroup>().alpha = 0.5f;
    items = Items();
    EXPECT_NEAR(items[1].mesh.vertices[0].color.a, 0.25f, 0.01f);
    // Raycasts still see only graphics.
    for (const UIDrawEntry& e : runtime->GetService<CanvasSystem>().GraphicsInDrawOrder())
        EXPECT_NE(e.graphic, nullptr);
}
