/*
 * Lets a play script tap UI elements and hold joysticks. A tap is turned into a screen point,
 * checked against canvas groups, raycasts and selectables, and then injected as a touch, so the
 * normal input path delivers it. A joystick value goes both to the sticks active now and to a
 * shared service. The static initialiser at the end connects these functions to the harness
 * bridge.
 */
#include "Engine/UI/UIHarness.h"

#include <cstdio>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/LayoutCheck.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Selectable.h"

namespace engine {

namespace {
std::string At(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

std::string Quoted(const std::string& s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.push_back('\'');
    q.append(s);
    q.push_back('\'');
    return q;
}

bool Within(const GameObject& g, const GameObject& ancestor) {
    return g.transform().IsChildOf(ancestor.transform());
}
}  // namespace

// The checks run from general to specific and the first failure sets the error, so a script learns
// the nearest cause. On success the touch is only queued through the input service; the target's
// handlers have not been called from here.
bool HarnessTap(GameObject& target, std::string& error) {
    if (!Runtime::Exists()) {
        error = "no game is running";
        return false;
    }
    auto* rt = RectTransform::Of(&target.transform());
    Canvas* canvas = rt ? Canvas::Of(target) : nullptr;
    if (!canvas) {
        error = Quoted(target.Path()) + " is not a UI element (no RectTransform under a Canvas)";
        return false;
    }
    // Canvases are brought up to date before the corners are read, so the point tapped matches the
    // current layout.
    Runtime::Get().GetService<CanvasSystem>().UpdateCanvases();
    EventSystem& events = Runtime::Get().GetService<EventSystem>();

    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Camera* cam = canvas->worldCamera();
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 50) and (300,
    // 150) give (200, 100).
    Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    Vector2 centre = (a + b) * 0.5f;
    if (centre.x < 0 || centre.y < 0 || centre.x > Screen::width() || centre.y > Screen::height()) {
        error = "its centre " + At(centre) + " is off the screen";
        return false;
    }

    // Tested before the raycast so that a group that blocks input is reported as not interactable
    // rather than as nothing being there.
    CanvasGroup::State groups = CanvasGroup::Combined(target);
    if (!groups.interactable || !groups.blocksRaycasts) {
        error = "not interactable";
        return false;
    }
    auto hits = events.RaycastAll(centre);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    if (!top) {
        error = "nothing at its centre " + At(centre) + " takes pointer input";
        return false;
    }
    if (!Within(*top, target)) {
        error = "covered by " + top->Path();
        return false;
    }
    // The control that will react: the nearest selectable from the hit upwards.
    for (GameObject* g = top; g; g = ParentOf(*g)) {
        // Disabled selectables are passed over, and the last enabled one on an object decides. The
        // walk may climb beyond the target; if it finds no selectable at all, the tap still goes
        // ahead.
        Selectable* s = nullptr;
        for (Selectable* c : g->GetComponents<Selectable>())
            if (c->isActiveAndEnabled()) s = c;
        if (!s) continue;
        if (!s->IsInteractable()) {
            error = "not interactable";
            return false;
        }
        break;
    }
    // Through the input service, as a finger would: the event system reads the touch.
    return Runtime::Get().GetService<InputSystem>().InjectTouch(centre, error);
}

bool HarnessJoystick(float value, std::string& error) {
    if (!Runtime::Exists()) {
        error = "no game is running";
        return false;
    }
    std::vector<Joystick*> sticks;
    for (Scene* s : Runtime::Get().LoadedScenes())
        for (auto& root : s->Roots())
            for (Joystick* j : root->GetComponentsInChildren<Joystick>())
                if (j->isActiveAndEnabled()) sticks.push_back(j);
    // Fails before the shared value is touched, so an earlier hold stays as it was.
    if (sticks.empty()) {
        error = "no active joystick";
        return false;
    }
    // Zero leaves this empty, which means release rather than holding at the centre. Other values
    // are limited to the range -1 to 1, so 1.5 holds at 1.
    std::optional<float> hold;
    if (value != 0) hold = Mathf::Clamp(value, -1.f, 1.f);
    Runtime::Get().GetService<JoystickHold>().value = hold;
    for (Joystick* j : sticks) j->Hold(hold);
    return true;
}

namespace {
// Wires the UI into the program at start: the font loader and the harness's hooks.
[[maybe_unused]] const bool g_uiModule = [] {
    FontLibrary::RegisterLoader();
    HarnessBridge& bridge = HarnessBridge::Get();
    bridge.tap = [](GameObject& target, std::string& error) { return HarnessTap(target, error); };
    bridge.joystick = [](float value, std::string& error) { return HarnessJoystick(value, error); };
    bridge.layoutChecks.push_back([](std::vector<std::string>& faults) {
        for (std::string& f : CheckLayout()) faults.push_back(std::move(f));
    });
    return true;
}();
}  // namespace

}  // namespace engine
