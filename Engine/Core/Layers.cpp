/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks. An
 * empty slot is an unnamed layer, and an index outside 0 to 31 is ignored or gives an empty name.
 */
#include "Engine/Core/Layers.h"

#include <array>

#include "Engine/Core/ProcessState.h"

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    // The lowest index wins if two layers share a name; empty slots are passed over, so an empty
    // name gives -1.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // With the built-in names, "Water" and "UI" are layers 4 and 5: 16 | 32 gives 48.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void Layers::Reset() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    // Keep these in step with the starting table in Names().
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

// Project settings name layers for the runtime that read them.
ENGINE_PROCESS_STATE(Layers::Reset);

}  // namespace engine
