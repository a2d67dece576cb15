// UI tweens reach their end values on game time and stop with their component.
#include <gtest/gtest.h>

#include "Engine/Tween/Ease.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UITweens.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::UITest;

TEST_F(UITest, UITweensDriveGroupsRectanglesAndImages) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = MakeImage(canvas, "Box", {0, 0}, {200, 100});
    auto& group = box.AddComponent<CanvasGroup>();
    group.alpha = 0;
    auto& image = *box.GetComponent<Image>();
    image.fillAmount = 0;
    UITweens::Fade(group, 1, 0.5f);
    UITweens::AnchorPos(Rt(box), {100, -50}, 0.5f);
    UITweens::Pivot(Rt(box), {0, 1}, 0.5f);
    UITweens::FillAmount(image, 0.75f, 0.5f);
    UITweens::Color(image, {1, 0, 0, 1}, 0.5f);
    Frames(32);  // a little over half a second
    EXPECT_FLOAT_EQ(group.alpha, 1);
    ExpectNear(Rt(box).anchoredPosition(), {100, -50});
    ExpectNear(Rt(box).pivot(), {0, 1});
    EXPECT_FLOAT_EQ(image.fillAmount, 0.75f);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));

    UITweens::Fade(group, 0, 1);
    Destroy(group);
    Frames(70);  // the tween ends quietly with its group
    EXPECT_FALSE(Log::Contains("Exception"));
}
