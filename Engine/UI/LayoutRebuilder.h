#pragma once
// LayoutRebuilder: runs layout groups and size fitters. The canvas pass rebuilds a layout
// only when something it depends on changed (children added, removed, shown or hidden,
// sizes, settings): each controller registers with the canvas system when enabled, and
// the pass compares each one's signature with the one of its last rebuild.
// ForceRebuildLayoutImmediate rebuilds at once, e.g. right after code changed a list and
// wants to read the new positions in the same frame.

#include <vector>

#include "Engine/Core/Ref.h"

namespace engine {

class Component;
class ILayoutController;
class RectTransform;

/// A layout group or size fitter as the canvas pass knows it. `controller` is the same
/// object as `component`; use it only while `component` is alive.
struct LayoutControllerEntry {
    Ref<Component> component;
    ILayoutController* controller = nullptr;
};

class LayoutRebuilder {
public:
    /// Lays out `rect` and everything below it now: sizes bottom-up, then placement
    /// top-down, first horizontally, then vertically.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Rebuilds the layouts among `controllers` whose inputs changed since their last
    /// rebuild (from the outermost layout each is part of), and drops the entries whose
    /// component is gone. Only these are looked at: nothing walks the whole UI per frame.
    /// `scratch` is reused between calls so that a steady frame allocates nothing.
    static void RebuildChanged(std::vector<LayoutControllerEntry>& controllers,
                               std::vector<float>& scratch);
};

}  // namespace engine
