#pragma once
// Keeps the nodes a node-based map (std::map, std::unordered_map) frees on erase and gives
// them to later inserts, so a map whose size goes up and down from frame to frame stops
// allocating once it has held its most entries. Spare nodes hold a default value (no
// resource stays alive in them).

#include <utility>
#include <vector>

namespace engine {

template <class Map>
class NodeRecycler {
public:
    using Node = typename Map::node_type;

    /// map.emplace(key, value), in a spare node when there is one. Returns the entry (the
    /// existing one, unchanged, when the key is present).
    template <class Value>
    typename Map::iterator Emplace(Map& map, const typename Map::key_type& key, Value&& value) {
        if (spare_.empty()) return map.emplace(key, std::forward<Value>(value)).first;
        Node node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        node.mapped() = std::forward<Value>(value);
        auto result = map.insert(std::move(node));
        if (!result.inserted) Keep(std::move(result.node));
        return result.position;
    }
    /// map.erase(it), keeping the node.
    void Erase(Map& map, typename Map::const_iterator it) { Keep(map.extract(it)); }
    /// Frees the spare nodes.
    void Release() { spare_.clear(); }
    /// Room for `count` spare nodes (so keeping them does not grow the list).
    void Reserve(size_t count) { spare_.reserve(count); }

private:
    void Keep(Node node) {
        node.mapped() = typename Map::mapped_type{};
        spare_.push_back(std::move(node));
    }
    std::vector<Node> spare_;
};

}  // namespace engine
