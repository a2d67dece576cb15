#pragma once
// Sorting layers for world renderers, drawn in list order (first = farthest back). The
// built-in list is "Background", "Default", "Foreground", "UI", "Overlay"; a project may
// replace it. The layer named "Overlay" draws over the screen-space canvases too (marks of
// where the player touched).

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    /// Position of a layer in the drawing order; -1 when no layer has that name.
    static int IndexOf(std::string_view name);
    /// Like IndexOf, but an unknown name logs one line (naming `who`) and sorts as "Default".
    static int IndexOrDefault(std::string_view name, std::string_view who);
    /// The same, with `who()` making the name only when it is needed: drawables call this
    /// every drawn frame, and building an object's path each time was most of their cost.
    template <class MakeWho>
    requires std::invocable<MakeWho>
    static int IndexOrDefault(std::string_view name, MakeWho&& who) {
        int i = IndexOf(name);
        return i >= 0 ? i : IndexOrDefault(name, std::string_view(who()));
    }
    static const std::vector<std::string>& Names();
    /// True for the layer named "Overlay".
    static bool IsOverlay(int index);
    /// Replaces the list (project settings); an empty list restores the built-in one.
    static void SetNames(std::vector<std::string> names);
};

}  // namespace engine
