/*
 * Builds the scene the guide tests run in as JSON text put together from string pieces, and gives
 * the tests shortcuts into it. Load writes two canvases, the lower with plain buttons, the upper
 * with the mask and the guide components, and then counts presses of Play through a listener. The
 * accessors look their object up by path at each call, so they need Load first and find the new
 * objects after a second Load. A tap goes from an object's path to a screen point and into the
 * event system's queue, and takes effect in the frames run after it.
 */
#include "GuideTestSupport.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/GuideSystem/GuideController.h"
#include "Scripts/GuideSystem/GuideDialogueManager.h"
#include "Scripts/GuideSystem/GuideManager.h"

using namespace engine;

namespace testing_support {

namespace {
// `children` is finished object JSON, comma-separated, and goes between the brackets as it is.
// `anchors` is put in front of another key, so it must end with a comma, as the one of TopLeft
// does. Names are not escaped, so they must be free of quotes.
std::string Element(const std::string& name, float x, float y, float w, float h,
                    const std::string& children = "", const std::string& anchors = "") {
    std::string s = R"({"name": ")" + name + R"(", "layer": "UI", "transform": {"type":
        "RectTransform", )" +
                    anchors + R"("anchoredPosition": [)" + std::to_string(x) + ", " +
                    std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
                    std::to_string(h) + R"(]},
        "components": [{"type": "Image"}, {"type": "Button"}])";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}
}  // namespace

void GuideSceneTest::Script(const std::string& name, const std::string& text) {
    WriteAsset("Resources/Test/" + name + ".txt", text);
}

void GuideSceneTest::Load(const std::string& steps, const std::vector<std::string>& files,
                          const std::string& guideComponents) {
    std::string list;
    for (const std::string& f : files) list += (list.empty() ? "\"Test/" : ", \"Test/") + f + "\"";
    // `steps` and `files` go only into the default components; with an override both are ignored.
    // An override is a comma-separated list without its own brackets, since the scene text
    // supplies them.
    std::string guide = guideComponents.empty()
                            ? R"({"type": "Image", "raycastTarget": false, "color": "#00000000",
                                  "material": "Materials/GuideRect"},
                                 {"type": "Button", "transition": "None", "enabled": false,
                                  "onClick": [{"target": "Guide/Mask",
                                               "method": "GuideManager.NextGuideDialogueButton"}]},
                                 {"type": "GuideController", "rectMat": "Materials/GuideRect",
                                  "circleMat": "Materials/GuideCircle"},
                                 {"type": "RectGuide"}, {"type": "CircleGuide"},
                                 {"type": "GuideManager", "defaultRect": "Guide/Mask/Closed",
                                  "guideTextPrefab": "UI/Guide/GuideDialogue",
                                  "dialogueDataFiles": [)" +
                                  list + R"(], "buttonGuides": )" + steps + "}"
                            : guideComponents;
    // Both canvases get this same scaler, so a length in canvas units means the same for the
    // buttons and for the mask above them, whatever the window size.
    std::string scaler = R"({"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
        "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5})";
    LoadSceneText(
        R"({"format": 1, "objects": [
      {"name": "Canvas", "layer": "UI", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas", "sortingOrder": 1}, )" +
        scaler + R"(],
       "children": [{"name": "Buttons", "layer": "UI", "transform": {"type": "RectTransform",
                     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [)" +
        Element("Play", 200, -300, 100, 40) + ", " +
        Element("Mother", -400, 200, 300, 100,
                Element("First", -80, 0, 100, 60) + ", " + Element("Second", 80, 0, 100, 60)) +
        ", " + Element("Right", 900, 0, 120, 60) + ", " + Element("Bottom", -600, -520, 120, 60) +
        ", " +
        Element("TopLeft", 150, -100, 120, 60, "",
                R"("anchorMin": [0, 1], "anchorMax": [0, 1], )") +
        R"(]}]},
      {"name": "Guide", "layer": "UI", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas", "sortingOrder": 4}, )" +
        scaler + R"(],
       "children": [{"name": "Mask", "layer": "UI", "transform": {"type": "RectTransform",
                     "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     "components": [)" +
        guide + R"(],
                     "children": [{"name": "Closed", "layer": "UI",
                                   "transform": {"type": "RectTransform"}}]}]}]})");
    runtime->GetService<EventSystem>();
    // The count lives in the fixture and Load does not reset it, so presses add up over several
    // loads in one test.
    if (Button* play = Obj("Canvas/Buttons/Play").GetComponent<Button>())
        play->onClick.AddListener([this] { ++clicks; });
    Frames(1);
}

GameObject& GuideSceneTest::Obj(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    if (!g) ADD_FAILURE() << "no object " << path;
    return *g;
}

// Needs a GuideManager among the mask's components, which an override passed to Load may leave
// out; Box depends on it too.
GuideManager& GuideSceneTest::Guide() {
    return *Obj("Guide/Mask").GetComponent<GuideManager>();
}
GuideController& GuideSceneTest::Controller() {
    return *Obj("Guide/Mask").GetComponent<GuideController>();
}
Image& GuideSceneTest::Mask() {
    return *Obj("Guide/Mask").GetComponent<Image>();
}
// Fetch this again after each guide call: the rectangle and the circle use different materials, so
// a reference kept from before may belong to the other shape.
Material& GuideSceneTest::MaskMaterial() {
    return *Mask().material;
}
GuideDialogueManager* GuideSceneTest::Box() {
    return Guide().Dialogue();
}

// The position serves directly as a screen point. At 1920x1080 Play, 200 right of and 300 below
// the centre, gives (960 + 200, 540 - 300) = (1160, 240).
Vector2 GuideSceneTest::Middle(const std::string& path) {
    GameObject& g = Obj(path);
    if (RectTransform* r = RectTransform::Of(&g.transform())) r->Refresh();
    Vector3 p = g.transform().position();
    return {p.x, p.y};
}

void GuideSceneTest::TapAt(Vector2 screen) {
    EventSystem::current()->QueueTap(0, screen);
    Frames(3);
}

// This taps the element's place on the screen, not the element itself, so a mask lying over it can
// still catch the touch.
void GuideSceneTest::TapOn(const std::string& path) {
    TapAt(Middle(path));
}

}  // namespace testing_support
