#pragma once
// CanvasSystem: the engine service that keeps every enabled canvas up to date. Each frame
// it sizes the root screen-space canvases to the screen, re-derives the placement of every
// UI element, rebuilds layout groups whose inputs changed, and lists the graphics in draw
// order (canvases by sortingOrder; within one, parents before children and earlier
// siblings before later ones). Pointer raycasts walk the same list from the top.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIMesh.h"

namespace engine {

class Canvas;
class DrawList;
class Graphic;
class SkeletonGraphic;
class Texture;
struct RenderView;

/// One graphic as it will draw this frame.
struct UIDrawEntry {
    Graphic* graphic;  // valid until the scene changes; do not keep
    const Canvas* canvas;
    CanvasGroup::State groups;  // combined groups above and on the graphic's object
    /// Set instead of `graphic` for a skeleton drawn in the UI (DrawEntries only).
    const SkeletonGraphic* skeleton = nullptr;
};

/// One drawn graphic with its mesh in screen pixels (origin bottom-left).
struct UIDrawItem {
    Ref<Graphic> graphic;  // none for a skeleton's attachment
    /// The picture of a skeleton's attachment (graphics give theirs themselves).
    std::shared_ptr<Texture> texture;
    UIMesh mesh;
    /// The canvas layer it draws in, and whether that layer is in the world.
    int sortingOrder = 0;
    bool world = false;
    int sortingLayer = 0;
    float depth = 0;
    /// The graphic's rectangle in its root canvas' local units (for material effects).
    Rect canvasRect;
};

class CanvasSystem : public Service {
public:
    CanvasSystem();
    ~CanvasSystem() override;
    int Order() const override { return 50; }  // after input, before pointer events
    void OnFrameBegin() override;
    void OnAfterLateUpdate() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Sizes root canvases, refreshes placements and rebuilds changed layouts now.
    void UpdateCanvases();
    /// Every graphic that draws, bottom first. Call UpdateCanvases() first for fresh
    /// placement.
    std::vector<UIDrawEntry> GraphicsInDrawOrder() const;
    /// The same, with the skeletons shown in the UI (SkeletonGraphic) in their place.
    std::vector<UIDrawEntry> DrawEntries() const;
    /// The canvases that draw as layers of their own, bottom first.
    std::vector<Canvas*> SortedCanvases() const;
    /// Every graphic's mesh as it draws now, bottom first, for a target of `view` size
    /// (world-space canvases go through the view's camera).
    std::vector<UIDrawItem> BuildDrawItems(const RenderView& view) const;

    /// The canvas that hands the whole UI to the renderer this frame.
    const Canvas* Submitter() const;
    /// Adds the UI's draw items to the renderer's list.
    void Submit(DrawList& list, const RenderView& view);

private:
    void AddSkeletonItems(const UIDrawEntry& entry, const RenderView& view,
                          std::vector<UIDrawItem>& items) const;

    std::vector<Ref<Canvas>> canvases_;
    mutable std::set<std::string> missingSprites_;  // reported once each
};

}  // namespace engine
