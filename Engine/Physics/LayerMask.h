#pragma once
// LayerMask: a set of layers as bits (bit n = layer n), as ray casts and overlap tests take
// them. Converts to and from int so masks and plain bit values mix freely.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}    // NOLINT: implicit, masks are plain bits
    constexpr operator int() const { return value; }  // NOLINT

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer) & 1u;
    }

    /// Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    /// Layer index of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of a layer index; empty when unnamed.
    static std::string LayerToName(int layer);
};

}  // namespace engine
