#include "Engine/Data/Convert.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::optional<double> ParseNumber(std::string_view text, double lo, double hi) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // from_chars takes only decimal forms here and reports overflow instead of throwing;
    // letters ("inf", "nan") are refused before it sees them.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    double value = 0;
#ifdef __EMSCRIPTEN__
    // The browser's C++ library has no floating-point from_chars; strtod reads the same
    // checked characters (the page runs in the C locale) and flags both ends of the range.
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE) {
        if (std::fabs(value) >= 1) return std::nullopt;
        value = 0;
    }
#else
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Underflow is a value too close to 0 to tell from it; overflow is refused.
        // strtod tells the two apart (it gives 0 or a denormal for underflow).
        const std::string copy(text);
        if (std::fabs(std::strtod(copy.c_str(), nullptr)) >= 1) return std::nullopt;
        value = 0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
#endif
    if (!std::isfinite(value) || value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text, float lo, float hi) {
    auto v = ParseNumber(text, lo, hi);
    if (!v || !FitsFloat(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

bool FitsFloat(double v) {
    return std::isfinite(v) && v >= std::numeric_limits<float>::lowest() &&
           v <= std::numeric_limits<float>::max();
}

std::string RangeText(double lo, double hi) {
    auto show = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.10g", v);
        return std::string(buf);
    };
    const double big = 1e300;
    if (lo <= -big && hi >= big) return "a finite number";
    if (lo <= -big) return "at most " + show(hi);
    if (hi >= big) return "at least " + show(lo);
    return "from " + show(lo) + " to " + show(hi);
}

namespace {
std::string Quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(text.data(), text.size());
    out.push_back('"');
    return out;
}
}  // namespace

std::string NumberProblem(std::string_view text, double lo, double hi) {
    std::string out = Quoted(text);
    if (!ParseNumber(text)) return out.append(" is not a number");
    return out.append(" is out of range (").append(RangeText(lo, hi)).append(")");
}

std::string IntProblem(std::string_view text, double lo, double hi) {
    auto v = ParseNumber(text);
    if (v && std::trunc(*v) != *v) return Quoted(text).append(" is not a whole number");
    return NumberProblem(text, lo, hi);
}

}  // namespace engine
