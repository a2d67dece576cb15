#include "Engine/Render/DrawItem.h"

#include <algorithm>
#include <tuple>

#include "Engine/Render/SortingLayers.h"

namespace engine {

DrawItem& DrawList::Add(SortKey key) {
    key.group = group_;
    key.sequence = static_cast<int64_t>(entries_.size());
    entries_.push_back({key, DrawItem{}});
    return entries_.back().item;
}

DrawItem& DrawList::AddWorld(int sortingLayer, int sortingOrder, float depth) {
    SortKey k;
    k.space =
        SortingLayers::IsOverlay(sortingLayer) ? SortKey::Space::Overlay : SortKey::Space::World;
    k.layer = sortingLayer;
    k.order = sortingOrder;
    k.depth = depth;
    return Add(k);
}

DrawItem& DrawList::AddScreen(int canvasSortOrder) {
    SortKey k;
    k.space = SortKey::Space::Screen;
    k.layer = canvasSortOrder;
    return Add(k);
}

void DrawList::Sort() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const SortKey &x = a.key, &y = b.key;
        if (x.space != y.space) return x.space < y.space;
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.space != SortKey::Space::Screen) {
            if (x.order != y.order) return x.order < y.order;
            if (x.depth != y.depth) return x.depth > y.depth;
            return x.sequence < y.sequence;
        }
        // One canvas's items stay together, in the order they were submitted.
        return std::tie(x.group, x.sequence) < std::tie(y.group, y.sequence);
    });
}

}  // namespace engine
