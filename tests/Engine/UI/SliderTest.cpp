// Slider values: range, whole numbers, notifications, dragging along the track, and the
// fill and handle following the value.
#include <gtest/gtest.h>

#include "Engine/Data/Reflect.h"
#include "Engine/UI/Slider.h"
#include "Support/Probe.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::Journal;
using testing_support::UITest;

namespace {
// Receives a settings bar's value as a bound call with the event's own value.
class VolumeSink : public Component {
public:
    void OnBarChange(float v) { Journal().push_back("bar:" + std::to_string(static_cast<int>(v))); }
};
}  // namespace

ENGINE_REFLECT(VolumeSink) {
    type.Method("OnBarChange", &VolumeSink::OnBarChange);
}

namespace {
// A 400 x 40 volume bar at the screen's middle (x 760..1160): 0..100 in whole numbers.
const char* kBar = R"({"format": 1, "objects": [
  {"name": "Sink", "components": [{"type": "VolumeSink"}]},
  {"name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
     {"name": "Bar", "transform": {"type": "RectTransform", "sizeDelta": [400, 40]},
      "components": [{"type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": true,
         "value": 50, "fillRect": "Canvas/Bar/Fill Area/Fill",
         "handleRect": "Canvas/Bar/Handle Area/Handle",
         "onValueChanged": [{"target": "Sink", "method": "VolumeSink.OnBarChange", "dynamic": true}]}],
      "children": [
        {"name": "Fill Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
           "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "children": [{"name": "Fill", "transform": {"type": "RectTransform", "sizeDelta": [0, 0]},
                       "components": [{"type": "Image"}]}]},
        {"name": "Handle Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
           "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "children": [{"name": "Handle", "transform": {"type": "RectTransform", "sizeDelta": [20, 0]},
                       "components": [{"type": "Image"}]}]}
      ]}
   ]}]})";

float RightEdge(GameObject& g) {
    Vector3 c[4];
    static_cast<RectTransform&>(g.transform()).GetWorldCorners(c);
    return c[2].x;
}
}  // namespace

TEST_F(UITest, SliderHoldsValuesToItsRangeAndWholeNumbers) {
    LoadSceneText(kBar);
    Frames(1);
    auto* s = GameObject::Find("Canvas/Bar")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(s->value(), 50);  // read before the range would have clamped it to 1
    EXPECT_TRUE(Journal().empty());   // loading does not notify

    struct Case {
        float set, whole, fractional;
    } cases[] = {{37.9f, 38, 37.9f}, {37.5f, 38, 37.5f}, {36.5f, 36, 36.5f},
                 {101, 100, 100},    {-3, 0, 0},         {0.4f, 0, 0.4f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        s->wholeNumbers = true;
        s->SetValue(k.set);
        EXPECT_FLOAT_EQ(s->value(), k.whole);
        s->wholeNumbers = false;
        s->SetValue(k.set);
        EXPECT_FLOAT_EQ(s->value(), k.fractional);
    }
    s->wholeNumbers = true;
    s->SetValue(20);
    Journal().clear();
    s->SetValue(20.2f);  // rounds to the same value: no notification
    s->SetValueWithoutNotify(70);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FLOAT_EQ(s->value(), 70);
    s->SetValue(71);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"bar:71"}));
    EXPECT_NEAR(s->normalizedValue(), 0.71f, 1e-6f);
}

TEST_F(UITest, SliderFollowsPressesAndDragsAlongItsTrack) {
    LoadSceneText(kBar);
    Frames(1);
    GameObject& bar = *GameObject::Find("Canvas/Bar");
    auto* s = bar.GetComponent<Slider>();
    GameObject& fill = *GameObject::Find("Canvas/Bar/Fill Area/Fill");
    GameObject& handle = *GameObject::Find("Canvas/Bar/Handle Area/Handle");
    EXPECT_NEAR(RightEdge(fill), 960, 1e-3f);    // half full
    EXPECT_NEAR(RightEdge(handle), 970, 1e-3f);  // 20 wide, centred on the value

    Refresh();
    Events().PointerDown(0, {860, 540});  // a quarter along the track: jumps there
    EXPECT_FLOAT_EQ(s->value(), 25);
    Events().PointerMove(0, {1001, 550});  // drags follow from the first pixel
    EXPECT_FLOAT_EQ(s->value(), 60);
    Events().PointerMove(0, {2000, 540});  // past the end
    EXPECT_FLOAT_EQ(s->value(), 100);
    Events().PointerUp(0, {2000, 540});
    Frames(1);
    EXPECT_NEAR(RightEdge(fill), 1160, 1e-3f);

    // Grabbing the handle keeps the offset from its middle: no jump.
    s->SetValue(25);
    Frames(1);
    Journal().clear();
    Events().PointerDown(0, {865, 540});
    EXPECT_FLOAT_EQ(s->value(), 25);
    Events().PointerMove(0, {905, 540});
    EXPECT_FLOAT_EQ(s->value(), 35);
    Events().PointerUp(0, {905, 540});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"bar:35"}));

    // Right to left: the start of the track is on the right.
    s->direction = Slider::Direction::RightToLeft;
    Events().PointerDown(0, {860, 540});
    Events().PointerUp(0, {860, 540});
    EXPECT_FLOAT_EQ(s->value(), 75);

    // Not interactable: the value stays.
    s->SetInteractable(false);
    Events().PointerDown(0, {1100, 540});
    Events().PointerUp(0, {1100, 540});
    EXPECT_FLOAT_EQ(s->value(), 75);
}
