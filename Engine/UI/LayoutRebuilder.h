#pragma once
// LayoutRebuilder: runs layout groups and size fitters. The canvas pass rebuilds a layout
// only when something it depends on changed (children added, removed, shown or hidden,
// sizes, settings); ForceRebuildLayoutImmediate rebuilds at once, e.g. right after code
// changed a list and wants to read the new positions in the same frame.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `rect` and everything below it now: sizes bottom-up, then placement
    /// top-down, first horizontally, then vertically.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Rebuilds the layouts under `root` whose inputs changed since their last rebuild.
    static void RebuildChanged(RectTransform& root);
};

}  // namespace engine
