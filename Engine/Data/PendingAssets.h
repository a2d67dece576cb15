#pragma once
// The asset fields of a scene built while the scene it replaces still stands. Their loads
// wait until the old scene is gone, so that what only the old scene used is released
// before the new scene's pictures are decoded: the two never sit in memory together.

#include <functional>
#include <vector>

namespace engine {

class PendingAssets {
public:
    /// Fills one field. With `cachedOnly` it takes the asset only if the resource cache
    /// holds it and answers whether the field is done; otherwise it loads (or logs the
    /// missing resource) and is done.
    using Load = std::function<bool(bool cachedOnly)>;

    void Add(Load load) { loads_.push_back(std::move(load)); }
    /// Fills the fields whose assets are cached now, so that releasing unused assets keeps
    /// them.
    void TakeCached();
    /// Fills every field left, loading what is missing.
    void LoadRest();
    bool empty() const { return loads_.empty(); }

private:
    std::vector<Load> loads_;
};

}  // namespace engine
