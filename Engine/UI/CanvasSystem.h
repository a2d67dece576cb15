#pragma once
// CanvasSystem: the engine service that keeps every enabled canvas up to date. Each frame
// it sizes the root screen-space canvases to the screen, re-derives the placement of every
// UI element, rebuilds layout groups whose inputs changed, and lists the graphics in draw
// order (canvases by sortingOrder; within one, parents before children and earlier
// siblings before later ones). Pointer raycasts walk the same list from the top.

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIMesh.h"

namespace engine {

class Canvas;
class Graphic;

/// One graphic as it will draw this frame.
struct UIDrawEntry {
    Graphic* graphic;  // valid until the scene changes; do not keep
    const Canvas* canvas;
    CanvasGroup::State groups;  // combined groups above and on the graphic's object
};

/// One drawn graphic with its mesh in screen pixels (origin bottom-left).
struct UIDrawItem {
    Ref<Graphic> graphic;
    UIMesh mesh;
};

class CanvasSystem : public Service {
public:
    CanvasSystem();
    ~CanvasSystem() override;
    int Order() const override { return 50; }  // after input, before pointer events
    void OnFrameBegin() override;
    void OnAfterLateUpdate() override;
    void OnRender() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Sizes root canvases, refreshes placements and rebuilds changed layouts now.
    void UpdateCanvases();
    /// Every graphic that draws, bottom first. Call UpdateCanvases() first for fresh
    /// placement.
    std::vector<UIDrawEntry> GraphicsInDrawOrder() const;
    /// The canvases that draw as layers of their own, bottom first.
    std::vector<Canvas*> SortedCanvases() const;
    /// The meshes drawn by the last OnRender, bottom first (tests and the renderer read it).
    const std::vector<UIDrawItem>& LastFrame() const { return lastFrame_; }
    /// Builds the draw items for the current state (what OnRender draws).
    std::vector<UIDrawItem> BuildDrawItems() const;

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<UIDrawItem> lastFrame_;
};

}  // namespace engine
