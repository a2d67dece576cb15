#pragma once
// Checked conversions from text to numbers, for every reader of outside input (data files,
// scripts, the command line). A value converts only when the whole text is one number, it
// is finite, and it lies in the range the caller allows; otherwise the answer is empty and
// `RangeProblem` / `NumberProblem` give the words for the reader's one-line error.
//
//   if (auto n = engine::ParseInt<int>(text, 1, 1000)) fps = *n;
//   else error = "--fps: " + engine::NumberProblem(text, 1, 1000);
//
// Nothing here throws, wraps or rounds out of range: a reader that uses it cannot be
// brought down by a number.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// A whole decimal integer ("-12", "+7"), no blanks, no fraction, within [lo, hi].
template <class T>
std::optional<T> ParseInt(std::string_view text, T lo = std::numeric_limits<T>::lowest(),
                          T hi = std::numeric_limits<T>::max()) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    if constexpr (std::is_unsigned_v<T>)
        if (text.front() == '-') return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

/// A finite decimal number ("1.5", "-2e3", "7"), no blanks, within [lo, hi].
/// "nan", "inf", hex and numbers beyond double's range are refused.
std::optional<double> ParseNumber(std::string_view text,
                                  double lo = std::numeric_limits<double>::lowest(),
                                  double hi = std::numeric_limits<double>::max());

/// ParseNumber for a float: the value must also fit in a float (tiny values become 0).
std::optional<float> ParseFloat(std::string_view text,
                                float lo = std::numeric_limits<float>::lowest(),
                                float hi = std::numeric_limits<float>::max());

/// A finite double with no fraction that lies in T's range (checked before any cast).
template <class T>
bool FitsInteger(double v) {
    if (!std::isfinite(v) || std::trunc(v) != v) return false;
    // Both bounds are exact in a double: the lowest value, and max + 1 (a power of two).
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double pastMax = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2;
    return v >= lowest && v < pastMax;
}

/// A double converts to a float without overflow (NaN and infinities refused).
bool FitsFloat(double v);

/// "is not a number" / "must be from LO to HI": the end of a reader's error line.
std::string NumberProblem(std::string_view text, double lo, double hi);
/// The same for a whole number: also "is not a whole number".
std::string IntProblem(std::string_view text, double lo, double hi);
/// "from LO to HI", "at least LO", "a finite number".
std::string RangeText(double lo, double hi);

}  // namespace engine
