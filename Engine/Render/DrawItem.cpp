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
    e.item = DrawItem{};
    // The triangle buffer the item submitted at this place had last frame: a steady frame
    // submits the same items in the same order, so each finds the room it needs.
    if (size_ <= triangleBuffers_.size()) {
        e.item.triangles = std::move(triangleBuffers_[size_ - 1]);
        e.item.triangles.clear();
    }
    return e.item;
}

void DrawList::Clear() {
    if (triangleBuffers_.size() < size_) triangleBuffers_.resize(size_);
    for (size_t i = 0; i < size_; ++i) {
        DrawItem& item = entries_[i].item;
        item.texture.reset();
        item.material.reset();
        // Back to where it was submitted (sorting moved the entries).
        std::vector<Vertex>& kept = triangleBuffers_[static_cast<size_t>(entries_[i].key.sequence)];
        if (item.triangles.capacity() > kept.capacity()) kept = std::move(item.triangles);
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
