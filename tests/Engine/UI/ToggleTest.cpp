// Toggle: clicks flip it and notify, its check mark shows only while on.
#include <gtest/gtest.h>

#include "Engine/UI/Toggle.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

TEST_F(UITest, ToggleFlipsOnClickAndShowsItsGraphicWhileOn) {
    // Music names its check mark by path although Check is listed after it as its child. Check
    // takes no pointer input, so the clicks below land on Music's own image.
    LoadSceneText(R"({"format": 1, "objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"name": "Music", "transform": {"type": "RectTransform", "sizeDelta": [60, 60]},
          "components": [{"type": "Image"},
            {"type": "Toggle", "isOn": false, "graphic": "Canvas/Music/Check"}],
          "children": [{"name": "Check", "transform": {"type": "RectTransform"},
                        "components": [{"type": "Image", "raycastTarget": false}]}]}
       ]}]})");
    Frames(1);
    auto* t = GameObject::Find("Canvas/Music")->GetComponent<Toggle>();
    auto* check = GameObject::Find("Canvas/Music/Check")->GetComponent<Image>();
    EXPECT_FALSE(t->isOn());
    // The fade shows in the renderer's colour, so the test reads that and not the image's color
    // field.
    EXPECT_FLOAT_EQ(check->rendererColor().a, 0);  // hidden from the start

    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The middle of a 1920x1080 screen, where the 60x60 Music element sits.
    Click({960, 540});
    EXPECT_TRUE(t->isOn());
    // At 60 frames a second the fade needs about 6 frames; 12 leave a margin.
    Frames(12);  // the check mark fades in over 0.1 s
    EXPECT_FLOAT_EQ(check->rendererColor().a, 1);
    Click({960, 540});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // The toggle is already off after the second click. The next call does change it, but
    // silently, so the list keeps its two entries.
    t->SetIsOn(false);  // no change, no notification
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(check->rendererColor().a, 1);

    // The toggle is on at this point, so a click that got through would turn it off.
    t->SetInteractable(false);
    Click({960, 540});
    EXPECT_TRUE(t->isOn());
}
