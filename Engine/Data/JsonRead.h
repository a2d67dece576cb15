#pragma once
// Reading JSON from outside the program (scenes, templates, settings, tables, skeletons,
// the preference store). Include in .cpp files only: it brings in the JSON library.
//
// - ParseJson never lets anything but DataError out: bad syntax, numbers beyond a double
//   ("1e400") and nesting deeper than kMaxJsonDepth all become "<file>: not valid JSON (...)".
//   The nesting limit keeps every recursive walk over a document (readers, copies, dumps)
//   far from the end of the stack.
// - JsonInt / JsonFloat convert one value only when it fits the target type: integers out
//   of range are refused, never wrapped; whole floats ("1.0") count as integers.
// - ReadInt / ReadFloat do the same with a per-field range and fail through a ReadContext,
//   so the error line names file, object and field.

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Data/Convert.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/ReadContext.h"

namespace engine {

/// Arrays and objects nest at most this deep in any data file.
constexpr int kMaxJsonDepth = 200;

/// Throws DataError "<file>: not valid JSON (<why>)" (no prefix for an empty file name)
/// and nothing else.
nlohmann::json ParseJson(std::string_view text, const std::string& file);
/// The same, keeping the file's key order.
nlohmann::ordered_json ParseOrderedJson(std::string_view text, const std::string& file);

/// The value as a T, when it is a number with no fraction inside T's range.
template <class T, class J>
std::optional<T> JsonInt(const J& j) {
    if (j.is_number_unsigned()) {
        const auto n = j.template get<std::uint64_t>();
        if (!std::in_range<T>(n)) return std::nullopt;
        return static_cast<T>(n);
    }
    if (j.is_number_integer()) {
        const auto n = j.template get<std::int64_t>();
        if (!std::in_range<T>(n)) return std::nullopt;
        return static_cast<T>(n);
    }
    if (j.is_number_float()) {
        const double d = j.template get<double>();
        if (!FitsInteger<T>(d)) return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

/// The value as a finite double.
template <class J>
std::optional<double> JsonNumber(const J& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.template get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

/// The value as a float, when it is finite and within float's range.
template <class J>
std::optional<float> JsonFloat(const J& j) {
    auto d = JsonNumber(j);
    if (!d || !FitsFloat(*d)) return std::nullopt;
    return static_cast<float>(*d);
}

namespace detail {
[[noreturn]] void FailOutOfRange(const std::string& shown, double lo, double hi, ReadContext& ctx);
std::string ShowNumber(const nlohmann::json& j);
std::string ShowNumber(const nlohmann::ordered_json& j);
}  // namespace detail

/// A whole number in [lo, hi]; fails through ctx naming the field.
template <class T, class J>
T ReadInt(const J& j, ReadContext& ctx, T lo = std::numeric_limits<T>::lowest(),
          T hi = std::numeric_limits<T>::max()) {
    if (!j.is_number()) ctx.Fail("expected a whole number");
    if (j.is_number_float()) {
        const double d = j.template get<double>();
        if (std::isfinite(d) && std::trunc(d) != d) ctx.Fail("expected a whole number");
    }
    auto v = JsonInt<T>(j);
    if (!v || *v < lo || *v > hi)
        detail::FailOutOfRange(detail::ShowNumber(j), static_cast<double>(lo),
                               static_cast<double>(hi), ctx);
    return *v;
}

/// A finite number in [lo, hi] that fits a float; fails through ctx naming the field.
template <class J>
float ReadFloat(const J& j, ReadContext& ctx, float lo = std::numeric_limits<float>::lowest(),
                float hi = std::numeric_limits<float>::max()) {
    if (!j.is_number()) ctx.Fail("expected a number");
    auto v = JsonFloat(j);
    if (!v || *v < lo || *v > hi) detail::FailOutOfRange(detail::ShowNumber(j), lo, hi, ctx);
    return *v;
}

}  // namespace engine
