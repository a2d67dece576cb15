// Pointer hit-testing and event delivery: overlapping elements, canvas order, raycast
// filters, canvas groups, click rules, drags, and taps through the platform input.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/Event.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Support/Probe.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::Journal;
using testing_support::UITest;
using V = std::vector<std::string>;

namespace {

// Notes every pointer event it gets as "<object>.<event>".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    bool throwOnDown = false;
    void OnPointerDown(PointerEventData&) override {
        Note("down");
        if (throwOnDown) throw std::runtime_error("boom");
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("click");
        lastClickCount = e.clickCount;
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void Note(const std::string& what) { Journal().push_back(name() + "." + what); }
    Vector2 lastDelta;
    int lastClickCount = 0;
};

// Lets the pointer through a hole given in screen pixels.
class HoleFilter : public Component, public ICanvasRaycastFilter {
public:
    Rect hole;
    bool IsRaycastLocationValid(Vector2 p) override { return !hole.Contains(p); }
};

// A bound-call target for button data.
class ClickCounter : public Component {
public:
    int clicks = 0;
    void Count() {
        ++clicks;
        Journal().push_back("bound");
    }
};

}  // namespace

ENGINE_REFLECT(ClickCounter) {
    type.Field("clicks", &ClickCounter::clicks).Method("Count", &ClickCounter::Count);
}

TEST_F(UITest, TopmostTargetFollowsSiblingsChildrenAndCanvasOrder) {
    GameObject& low = MakeCanvas("Low", 0);
    GameObject& high = MakeCanvas("High", 5);
    MakeImage(high, "Popup", {0, 0}, {200, 200});
    GameObject& back = MakeImage(low, "Back", {0, 0}, {800, 600});
    MakeImage(back, "Child", {50, 0}, {200, 200});
    MakeImage(low, "Front", {-100, 0}, {200, 200});  // a later sibling of Back

    EXPECT_EQ(TopAt({960, 540}), "High/Popup");            // higher sort order wins
    EXPECT_EQ(TopAt({960 + 120, 540}), "Low/Back/Child");  // child over parent
    EXPECT_EQ(TopAt({960 - 150, 540}), "Low/Front");       // later sibling over earlier
    EXPECT_EQ(TopAt({960, 540 + 250}), "Low/Back");
    EXPECT_EQ(TopAt({10, 10}), "");

    auto hits = Events().RaycastAll({960 + 90, 540});  // Popup, Child and Back overlap there
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "Popup");
    EXPECT_EQ(hits[1].gameObject->name, "Child");
    EXPECT_EQ(hits[2].gameObject->name, "Back");

    // Same sort order: the canvas later in the hierarchy is on top.
    high.GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(TopAt({1000, 540}), "High/Popup");
    low.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(TopAt({1000, 540}), "Low/Back/Child");
}

TEST_F(UITest, TargetsOffGroupsAndInactiveObjectsLetThePointerThrough) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "Back", {0, 0}, {800, 600});
    GameObject& glass = MakeImage(canvas, "Glass", {0, 0}, {400, 400});
    GameObject& group = MakeElement(canvas, "Group", {0, 0}, {400, 400});
    MakeImage(group, "Inside", {0, 0}, {100, 100});

    EXPECT_EQ(TopAt({960, 540}), "Canvas/Group/Inside");
    group.AddComponent<CanvasGroup>().blocksRaycasts = false;  // the whole subtree
    EXPECT_EQ(TopAt({960, 540}), "Canvas/Glass");
    glass.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopAt({960, 540}), "Canvas/Back");

    // A group that ignores its parents starts afresh.
    GameObject& inner = MakeImage(group, "Inner", {0, 0}, {50, 50});
    inner.AddComponent<CanvasGroup>().ignoreParentGroups = true;
    EXPECT_EQ(TopAt({960, 540}), "Canvas/Group/Inner");
    inner.SetActive(false);
    EXPECT_EQ(TopAt({960, 540}), "Canvas/Back");
    glass.GetComponent<Image>()->raycastTarget = true;
    glass.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(TopAt({960, 540}), "Canvas/Back");
}

// The tutorial mask: a full-screen image whose filter lets touches through a hole over a
// button; everywhere else the mask catches them.
TEST_F(UITest, RaycastFilterLetsTouchesThroughItsHole) {
    GameObject& canvas = MakeCanvas();
    GameObject& button = MakeImage(canvas, "Button", {200, -300}, {100, 40});
    button.AddComponent<PointerProbe>();
    GameObject& mask = MakeElement(canvas, "Mask", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    mask.AddComponent<Image>().color = {1, 1, 1, 0.5f};
    auto& filter = mask.AddComponent<HoleFilter>();
    filter.hole = {1160 - 50, 240 - 20, 100, 40};

    EXPECT_EQ(TopAt({1160, 240}), "Canvas/Button");
    EXPECT_EQ(TopAt({1160 + 60, 240}), "Canvas/Mask");
    Click({1160, 240});
    EXPECT_EQ(Journal(), (V{"Button.down", "Button.up", "Button.click"}));

    filter.hole = {};  // a closed hole catches everything
    EXPECT_EQ(TopAt({1160, 240}), "Canvas/Mask");
    filter.SetEnabled(false);  // a switched-off filter has no say
    EXPECT_EQ(TopAt({1160 + 60, 240}), "Canvas/Mask");
    mask.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopAt({1160, 240}), "Canvas/Button");
}

TEST_F(UITest, ClickNeedsReleaseOverThePressedObjectAndBubblesFromChildren) {
    GameObject& canvas = MakeCanvas();
    GameObject& a = MakeImage(canvas, "A", {-300, 0}, {200, 100});
    a.AddComponent<PointerProbe>();
    GameObject& label = MakeElement(a, "Label", {0, 0}, {200, 100});
    label.AddComponent<Text>().text = "OK";  // a raycast target without handlers
    GameObject& b = MakeImage(canvas, "B", {300, 0}, {200, 100});
    b.AddComponent<PointerProbe>();
    Refresh();

    Events().PointerDown(0, {660, 540});  // on A's label
    Events().PointerMove(0, {665, 545});  // still on A
    Events().PointerUp(0, {665, 545});
    EXPECT_EQ(Journal(), (V{"A.down", "A.up", "A.click"}));

    Journal().clear();
    Events().PointerDown(0, {660, 540});
    Events().PointerUp(0, {1260, 540});  // released over B: up goes to A, nobody clicks
    EXPECT_EQ(Journal(), (V{"A.down", "A.up"}));

    Journal().clear();
    Events().PointerDown(0, {1260, 540});
    Events().PointerUp(0, {10, 10});  // released over nothing
    EXPECT_EQ(Journal(), (V{"B.down", "B.up"}));
    EXPECT_EQ(Events().Pointer(0), nullptr);
}

TEST_F(UITest, DragsBeginPastTheThresholdAndEndOnRelease) {
    GameObject& canvas = MakeCanvas();
    GameObject& knob = MakeImage(canvas, "Knob", {0, 0}, {300, 300});
    auto& probe = knob.AddComponent<PointerProbe>();
    Refresh();

    Events().PointerDown(0, {960, 540});
    Events().PointerMove(0, {965, 540});  // 5 px: not a drag yet
    EXPECT_EQ(Journal(), (V{"Knob.down"}));
    Events().PointerMove(0, {975, 540});
    EXPECT_EQ(Journal(), (V{"Knob.down", "Knob.begin", "Knob.drag"}));
    testing_support::ExpectNear(probe.lastDelta, {10, 0});
    Events().PointerUp(0, {975, 540});
    // The pressed object is the dragged one: its click still counts.
    EXPECT_EQ(Journal(),
              (V{"Knob.down", "Knob.begin", "Knob.drag", "Knob.up", "Knob.click", "Knob.end"}));
}

TEST_F(UITest, PointersAreTrackedSeparately) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "L", {-400, 0}, {200, 200}).AddComponent<PointerProbe>();
    MakeImage(canvas, "R", {400, 0}, {200, 200}).AddComponent<PointerProbe>();
    Refresh();
    Events().PointerDown(0, {560, 540});
    Events().PointerDown(1, {1360, 540});
    Events().PointerUp(0, {560, 540});
    Events().PointerUp(1, {1360, 540});
    EXPECT_EQ(Journal(), (V{"L.down", "R.down", "L.up", "L.click", "R.up", "R.click"}));
}

TEST_F(UITest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    GameObject& canvas = MakeCanvas();
    GameObject& g = MakeImage(canvas, "G", {0, 0}, {200, 200});
    g.AddComponent<PointerProbe>().throwOnDown = true;
    Click({960, 540});
    EXPECT_TRUE(Log::Contains("Exception in OnPointerDown of 'Canvas/G'"));
    EXPECT_EQ(Journal(), (V{"G.down", "G.up", "G.click"}));
}

TEST_F(UITest, ButtonRunsBoundCallsThenListenersOnlyWhenInteractable) {
    LoadSceneText(R"({"format": 1, "objects": [
      {"name": "Counter", "components": [{"type": "ClickCounter"}]},
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"name": "Panel", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "components": [{"type": "CanvasGroup"}],
          "children": [
            {"name": "Ok", "transform": {"type": "RectTransform", "sizeDelta": [200, 80]},
             "components": [{"type": "Image", "color": "#FFFFFF"},
               {"type": "Button", "onClick": [{"target": "Counter", "method": "ClickCounter.Count"}]}]}
          ]}
       ]}]})");
    Frames(1);
    auto* button = GameObject::Find("Canvas/Panel/Ok")->GetComponent<Button>();
    auto* counter = GameObject::Find("Counter")->GetComponent<ClickCounter>();
    button->onClick.AddListener([] { Journal().push_back("listener"); });

    Click({960, 540});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(Journal(), (V{"bound", "listener"}));

    // A non-interactable group above: no click, and the button shows its disabled tint.
    auto* group = GameObject::Find("Canvas/Panel")->GetComponent<CanvasGroup>();
    group->interactable = false;
    Frames(10);
    Click({960, 540});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    Color tint = button->GetComponent<Image>()->rendererColor();
    EXPECT_NEAR(tint.a, button->disabledColor.a, 1e-3f);

    group->interactable = true;
    button->SetInteractable(false);
    Click({960, 540});
    EXPECT_EQ(counter->clicks, 1);
    button->SetInteractable(true);
    Click({960, 540});
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(UITest, PressedButtonTintsItsGraphicInRealTime) {
    GameObject& canvas = MakeCanvas();
    GameObject& g = MakeImage(canvas, "B", {0, 0}, {200, 100});
    auto& button = g.AddComponent<Button>();
    Time::SetTimeScale(0);  // a paused game still shows presses
    Refresh();
    Events().PointerDown(0, {960, 540});
    Frames(12);  // 0.2 s > the 0.1 s fade
    EXPECT_NEAR(g.GetComponent<Image>()->rendererColor().r, button.pressedColor.r, 1e-3f);
    Events().PointerUp(0, {960, 540});
    Frames(12);
    EXPECT_NEAR(g.GetComponent<Image>()->rendererColor().r, 1.f, 1e-3f);
}

// A finger tap arrives as a touch and as the mouse click a phone makes up for it; the UI
// takes the touch and skips the made-up click, so the button clicks once.
TEST_F(UITest, OneTapThroughThePlatformInputIsOneClick) {
    GameObject& canvas = MakeCanvas();
    GameObject& g = MakeImage(canvas, "B", {0, 0}, {200, 100});
    g.AddComponent<PointerProbe>();
    std::string error;
    ASSERT_TRUE(runtime->GetService<InputSystem>().InjectTouch({960, 540}, error)) << error;
    Frames(3);
    EXPECT_EQ(Journal(), (V{"B.down", "B.up", "B.click"}));
}

TEST_F(UITest, QueuedPointerEventsWaitForTheirFrame) {
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "B", {0, 0}, {200, 100}).AddComponent<PointerProbe>();
    Events().QueueTap(0, {960, 540});
    EXPECT_TRUE(Journal().empty());
    Frames(1);
    EXPECT_EQ(Journal(), (V{"B.down"}));
    Frames(1);
    EXPECT_EQ(Journal(), (V{"B.down", "B.up", "B.click"}));
    EXPECT_FALSE(Events().HasQueuedInput());
}
