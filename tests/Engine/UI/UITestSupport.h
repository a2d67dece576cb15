#pragma once
// Helpers for UI tests: canvases and elements built in code, and pointer presses.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Support/EngineFixture.h"
#include "Support/Near.h"

namespace testing_support {

class UITest : public EngineTest {
protected:
    /// A root screen-space canvas with a scaler for the 1920x1080 reference.
    engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& g = engine::RectTransform::CreateUIObject(name);
        g.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        g.AddComponent<engine::CanvasScaler>();
        Refresh();
        return g;
    }
    /// A child element placed by anchors, pivot, anchored position and size.
    engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 pos, engine::Vector2 size,
                                    engine::Vector2 anchorMin = {0.5f, 0.5f},
                                    engine::Vector2 anchorMax = {0.5f, 0.5f},
                                    engine::Vector2 pivot = {0.5f, 0.5f}) {
        engine::GameObject& g = engine::RectTransform::CreateUIObject(name, &parent.transform());
        Rt(g).SetPlacement(anchorMin, anchorMax, pivot, pos, size);
        return g;
    }
    /// MakeElement with an Image that takes pointer input.
    engine::GameObject& MakeImage(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 pos, engine::Vector2 size) {
        engine::GameObject& g = MakeElement(parent, name, pos, size);
        g.AddComponent<engine::Image>();
        return g;
    }
    static engine::RectTransform& Rt(engine::GameObject& g) {
        return static_cast<engine::RectTransform&>(g.transform());
    }
    engine::EventSystem& Events() { return runtime->GetService<engine::EventSystem>(); }
    void Refresh() { runtime->GetService<engine::CanvasSystem>().UpdateCanvases(); }
    /// Top raycast target's path at a screen point ("" when none).
    std::string TopAt(engine::Vector2 p) {
        Refresh();
        engine::GameObject* g = Events().RaycastTop(p);
        return g ? g->Path() : "";
    }
    /// A press and release at a point, processed at once.
    void Click(engine::Vector2 p, int pointer = 0) {
        Refresh();
        Events().PointerDown(pointer, p);
        Events().PointerUp(pointer, p);
    }
};

}  // namespace testing_support
