#pragma once
// How a LayerMask field reads from and writes to data files. Include only in .cpp files
// that register components (it brings in the reflection builder and the JSON library).
//
// In data a mask is a whole number of bits (8 or -1 for every layer), one layer name
// ("Ground") or a list of layer names (["Ground", "Clothes"]).

#include <cstdint>

#include "Engine/Data/Reflect.h"
#include "Engine/Physics/LayerMask.h"

namespace engine {

template <>
struct FieldTraits<LayerMask> {
    static void Read(const json& j, LayerMask& v, ReadContext& ctx) {
        if (j.is_number()) {
            // 32 bits, written signed (-1: every layer) or unsigned; nothing wider.
            const long long bits = ReadInt<long long>(j, ctx, INT32_MIN, UINT32_MAX);
            v = LayerMask(static_cast<int>(static_cast<uint32_t>(bits)));
            return;
        }
        auto bitOf = [&ctx](const json& name) {
            if (!name.is_string()) ctx.Fail("expected a layer name");
            int layer = LayerMask::NameToLayer(name.get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer \"" + name.get<std::string>() + "\"");
            return static_cast<int>(1u << layer);
        };
        if (j.is_string()) {
            v = LayerMask(bitOf(j));
            return;
        }
        if (!j.is_array()) ctx.Fail("expected a layer mask: bits, a layer name or a list of names");
        int mask = 0;
        for (const json& name : j) mask |= bitOf(name);
        v = LayerMask(mask);
    }
    static json Write(const LayerMask& v) {
        // Names when every set bit has one (readable in data), else the plain bits.
        json names = json::array();
        for (int l = 0; l < 32; ++l) {
            if (!v.Contains(l)) continue;
            std::string name = LayerMask::LayerToName(l);
            if (name.empty()) return v.value;
            names.push_back(name);
        }
        return names;
    }
};

}  // namespace engine
