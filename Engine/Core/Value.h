#pragma once
// The argument of a call by name: none, bool, int, float or string.

#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

enum class ValueKind { None, Bool, Int, Float, String };

inline ValueKind KindOf(const Value& v) {
    return static_cast<ValueKind>(v.index());
}
std::string ToString(const Value& v);

}  // namespace engine
