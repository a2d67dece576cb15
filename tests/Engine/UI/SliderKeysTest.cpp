// Keys that move a slider by a step, as a drag would: the slider's event fires, the value
// stays in range, and a covered or locked slider does not move.
#include "Engine/UI/SliderKeys.h"

#include <gtest/gtest.h>

#include "Engine/Input/InputSystem.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

namespace {

class SliderKeysTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
        GameObject& bar = MakeImage(*canvas, "Bar", {0, 0}, {300, 40});
        slider = &bar.AddComponent<Slider>();
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        slider->SetValueWithoutNotify(80);
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
        auto& keys = bar.AddComponent<SliderKeys>();
        keys.decreaseKey = "Left";
        keys.increaseKey = "Right";
        keys.step = 10;
        Frames(1);
    }
    void PressKey(const char* name) {
        std::string error;
        ASSERT_TRUE(runtime->GetService<InputSystem>().InjectKey(name, error)) << error;
        Frames(3);
    }
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> seen;
};

}  // namespace

TEST_F(SliderKeysTest, EachPressMovesOneStepWithinTheRange) {
    struct Step {
        const char* key;
        float value;
    };
    const Step steps[] = {{"Left", 70},  {"Left", 60},   {"Right", 70},  {"Right", 80},
                          {"Right", 90}, {"Right", 100}, {"Right", 100}, {"Space", 100}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        PressKey(s.key);
        EXPECT_FLOAT_EQ(slider->value(), s.value);
    }
    // The event fired for each change, and not for the presses at the end of the range.
    EXPECT_EQ(seen, (std::vector<float>{70, 60, 70, 80, 90, 100}));
}

TEST_F(SliderKeysTest, ACoveredOrLockedSliderStaysPut) {
    GameObject& cover = MakeImage(*canvas, "Window", {0, 0}, {400, 400});
    PressKey("Left");
    EXPECT_FLOAT_EQ(slider->value(), 80);
    cover.SetActive(false);
    canvas->AddComponent<CanvasGroup>().interactable = false;
    PressKey("Left");
    EXPECT_FLOAT_EQ(slider->value(), 80);
    EXPECT_TRUE(seen.empty());
}
