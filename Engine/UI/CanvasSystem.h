#pragma once
// CanvasSystem: the engine service that keeps every enabled canvas up to date. Each frame
// it sizes the root screen-space canvases to the screen, re-derives the placement of the
// UI elements moved since the last pass, rebuilds layout groups whose inputs changed, and
// lists the graphics in draw order (canvases by sortingOrder; within one, parents before
// children and earlier siblings before later ones). Pointer raycasts walk the same list from the
// top.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UIMesh.h"

namespace engine {

class Canvas;
class Component;
class DrawList;
class Graphic;
class Material;
class RectTransform;
class SkeletonGraphic;
class Sprite;
class Texture;
struct RenderView;

/// One graphic as it will draw this frame: a Graphic (Image, Text...) or a skeleton shown
/// in the UI. Pointers are valid until the scene changes; do not keep them.
struct UIDrawEntry {
    Graphic* graphic = nullptr;
    SkeletonGraphic* skeleton = nullptr;
    const Canvas* canvas = nullptr;
    CanvasGroup::State groups;  // combined groups above and on the graphic's object

    Component& component() const;
    /// Whether a pointer at `screenPoint` hits it (raycast target, rectangle, filters).
    bool Raycast(Vector2 screenPoint) const;
};

/// One drawn picture with its mesh in screen pixels (origin bottom-left).
struct UIDrawItem {
    Ref<Component> source;
    UIMesh mesh;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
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
    /// Layout groups and size fitters call this when enabled; the canvas pass then checks
    /// them for changes every frame until they are destroyed. Registering twice is harmless.
    void RegisterLayout(Component& component, ILayoutController& controller);

    /// Sizes root canvases, refreshes the placements of the elements queued since the last
    /// time and rebuilds changed layouts now.
    void UpdateCanvases();
    /// RectTransforms call this when moved, reparented or added (see RectTransform.h).
    void QueueRefresh(RectTransform& element);
    /// Every graphic that draws, bottom first. Call UpdateCanvases() first for fresh
    /// placement.
    std::vector<UIDrawEntry> GraphicsInDrawOrder() const;
    /// The same into `out` (cleared first; it keeps its capacity, so a caller that keeps it
    /// allocates nothing once it has grown).
    void FillDrawOrder(std::vector<UIDrawEntry>& out) const;
    /// The canvases that draw as layers of their own, bottom first. The list is kept by the
    /// system and valid until the next call.
    const std::vector<Canvas*>& SortedCanvases() const;
    /// Every graphic's mesh as it draws now, bottom first, for a target of `view` size
    /// (world-space canvases go through the view's camera).
    std::vector<UIDrawItem> BuildDrawItems(const RenderView& view) const;

    /// The canvas that hands the whole UI to the renderer this frame.
    const Canvas* Submitter() const;
    /// Adds the UI's draw items to the renderer's list.
    void Submit(DrawList& list, const RenderView& view);

private:
    /// Fills drawItems_[0, drawCount_) with this frame's items.
    void BuildKeptDrawItems(const RenderView& view) const;
    UIDrawItem& NextDrawItem() const;
    static void CopyHead(const UIDrawItem& head, UIDrawItem& item);
    void AddSkeletonItems(const UIDrawEntry& e, const UIDrawItem& head, float sx, float sy,
                          const RenderView& view) const;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<LayoutControllerEntry> layouts_;
    // Reused every frame, so that a steady frame allocates nothing.
    std::vector<Canvas*> roots_;
    // Which registered canvases have no enabled canvas above: known again only after the
    // tree or the registrations changed (a root can stop being one only then).
    std::vector<Ref<Canvas>> rootCandidates_;
    uint64_t registrations_ = 0;
    struct RootsKey {
        uint64_t tree = ~uint64_t{0}, registrations = 0;
        bool operator==(const RootsKey&) const = default;
    } rootsKey_;
    std::vector<ObjectId> queuedRefresh_, refreshing_;
    std::vector<float> layoutScratch_;
    mutable std::map<std::string, std::shared_ptr<Sprite>> skeletonSprites_;
    struct SortScratch {
        struct Item {
            Canvas* canvas;
            int order;
            size_t keyBegin, keyEnd;  // its hierarchy key in `keys`
        };
        std::vector<Item> items;
        std::vector<int> keys;
        std::vector<Canvas*> sorted;
    };
    mutable SortScratch sortScratch_;
    mutable std::vector<UIDrawEntry> drawOrder_;
    mutable std::vector<UIDrawItem> drawItems_;  // the first drawCount_ are this frame's
    mutable size_t drawCount_ = 0;
};

}  // namespace engine
