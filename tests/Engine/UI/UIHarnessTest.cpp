// The harness's `tap`: a player-like tap at an element's middle, refused with a reason when
// a player could not make it; the tap itself goes through the platform input.
#include <gtest/gtest.h>

#include "Engine/Core/HarnessBridge.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIHarness.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

class UIHarnessTest : public UITest {
protected:
    // The base setup must run first, since the canvas needs its runtime. The label covers the
    // whole button, so a tap at the button's middle hits the label first, and the tests also cover
    // that path.
    void SetUp() override {
        UITest::SetUp();
        GameObject& canvas = MakeCanvas();
        panel = &MakeImage(canvas, "Panel", {0, 0}, {600, 400});
        ok = &MakeImage(*panel, "Ok", {0, -100}, {200, 80});
        button = &ok->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        MakeElement(*ok, "Label", {0, 0}, {200, 80}).AddComponent<Text>().text = "确定";
        Frames(1);
    }
    // Clears the old reason first, so a message left by an earlier refusal cannot satisfy a later
    // check.
    bool Tap(GameObject& g) {
        error.clear();
        return HarnessBridge::Get().tap(g, error);
    }
    GameObject* panel = nullptr;
    GameObject* ok = nullptr;
    Button* button = nullptr;
    // Never reset within a test, so later checks also catch extra clicks from earlier taps.
    int clicks = 0;
    std::string error;
};

TEST_F(UIHarnessTest, TapPressesThisFrameReleasesNextAndClicksOnce) {
    // The tap is only queued here: the first frame presses, the second releases and clicks, and
    // the three after that must add nothing.
    ASSERT_TRUE(Tap(*ok)) << error;
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIHarnessTest, TapOnAParentWhoseMiddleShowsAChildIsAllowed) {
    GameObject* label = GameObject::Find("Canvas/Panel/Ok/Label");
    ASSERT_TRUE(Tap(*label)) << error;  // the label hits, the button above it clicks
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIHarnessTest, TapIsRefusedWithTheReason) {
    // Cover is added after Ok under the same panel, with the same centre and a larger size, so it
    // lies on top of the point tapped.
    GameObject& cover = MakeImage(*panel, "Cover", {0, -100}, {300, 100});
    EXPECT_FALSE(Tap(*ok));
    EXPECT_EQ(error, "covered by Canvas/Panel/Cover");
    cover.GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(Tap(*ok)) << error;
    // Press and release take a frame each; both must pass before the count is read.
    Frames(2);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_FALSE(Tap(*ok));
    EXPECT_EQ(error, "not interactable");
    // Each block undoes its change, so the next refusal can have only one cause.
    button->SetInteractable(true);

    auto& group = panel->AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(Tap(*ok));
    EXPECT_EQ(error, "not interactable");
    group.interactable = true;
    // The group now lets pointers through while still interactable, and the refusal gives the same
    // reason.
    group.blocksRaycasts = false;
    EXPECT_FALSE(Tap(*ok));
    EXPECT_EQ(error, "not interactable");
    group.blocksRaycasts = true;

    // 5000 units to the right is far beyond the 960 units between the middle and the edge of the
    // reference screen.
    Rt(*ok).SetAnchoredPosition({5000, 0});
    EXPECT_FALSE(Tap(*ok));
    EXPECT_NE(error.find("is off the screen"), std::string::npos) << error;

    GameObject& world = GameObject::Create("Rock");
    EXPECT_FALSE(Tap(world));
    EXPECT_EQ(error, "'Rock' is not a UI element (no RectTransform under a Canvas)");
    // Gives a press wrongly queued by a refused tap time to click; the count must still be 1 from
    // the one accepted tap.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}
