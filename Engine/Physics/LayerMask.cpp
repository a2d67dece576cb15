/*
 * Forwards layer lookups to Layers; the vector overload of GetMask builds its mask here, bit by
 * bit.
 */
#include "Engine/Physics/LayerMask.h"

#include "Engine/Core/Layers.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return Layers::GetMask(names);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    // Unknown names are skipped; names of layers 0 and 3 give 1 | 8 = 9.
    for (const std::string& n : names)
        if (int l = Layers::NameToLayer(n); l >= 0) mask |= static_cast<int>(1u << l);
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    return Layers::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return Layers::LayerToName(layer);
}

}  // namespace engine
