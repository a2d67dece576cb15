#include "Engine/Render/DrawItem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Render/SortingLayers.h"

namespace engine {

DrawItem& DrawList::Add(SortKey key) {
    key.group = group_;
    key.sequence = static_cast<int64_t>(size_);
    if (size_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[size_++];
    e.key = key;
    // A fresh item, keeping the triangle buffer of the one it replaces.
    std::vector<Vertex> triangles = std::move(e.item.triangles);
    triangles.clear();
    e.item = DrawItem{};
    e.item.triangles = std::move(triangles);
    return e.item;
}

void DrawList::Clear() {
    for (size_t i = 0; i < size_; ++i) {
        DrawItem& item = entries_[i].item;
        item.texture.reset();
        item.material.reset();
    }
    size_ = 0;
}

DrawItem& DrawList::AddWorld(int sortingLayer, int sortingOrder, float depth) {
    SortKey k;
    k.space =
        SortingLayers::IsOverlay(sortingLayer) ? SortKey::Space::Overlay : SortKey::Space::World;
    k.layer = sortingLayer;
    k.order = sortingOrder;
    k.depth = std::isnan(depth) ? 0.f : depth;  // the sort needs comparable depths
    return Add(k);
}

DrawItem& DrawList::AddScreen(int canvasSortOrder) {
    SortKey k;
    k.space = SortKey::Space::Screen;
    k.layer = canvasSortOrder;
    return Add(k);
}

void DrawList::Sort() {
    // Every key ends in its submission sequence, so no two entries compare equal and a plain
    // sort gives the stable order (without the buffer a stable sort allocates).
    std::sort(entries_.begin(), entries_.begin() + static_cast<long>(size_),
              [](const Entry& a, const Entry& b) {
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
