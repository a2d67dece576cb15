#pragma once
// Named layers (0..31). Project settings name them; layer masks are built from names.

#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    /// Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of a layer index, empty when unnamed.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Mask with the bits of every named layer; unknown names are ignored.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Back to the built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI").
    static void Reset();
};

}  // namespace engine
