/*
 * Turns JSON text into a document, reporting bad input as DataError with the file name in front.
 * Both public parsers share one template, which checks nesting before the library parses; the
 * detail helpers word range errors for numbers.
 */
#include "Engine/Data/JsonRead.h"

namespace engine {
namespace {

// Depth of brackets outside strings, checked before the parser sees the text.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets inside
            // strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly kMaxJsonDepth levels still pass.
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            // Mismatched brackets are not judged here; the parser rejects them.
            --depth;
        }
    }
    return false;
}

template <class J>
J Parse(std::string_view text, const std::string& file) {
    const std::string prefix = file.empty() ? std::string() : file + ": ";
    if (NestsTooDeep(text))
        throw DataError(prefix + "not valid JSON (nested deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels)");
    try {
        return J::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error and out_of_range ("number overflow parsing '1e400'") alike.
        throw DataError(prefix + "not valid JSON (" + e.what() + ")");
    }
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
    return Parse<nlohmann::json>(text, file);
}

nlohmann::ordered_json ParseOrderedJson(std::string_view text, const std::string& file) {
    return Parse<nlohmann::ordered_json>(text, file);
}

namespace detail {

// With limits 1 and 1000, a shown value of 5000 reads "5000 is out of range (from 1 to 1000)".
void FailOutOfRange(const std::string& shown, double lo, double hi, ReadContext& ctx) {
    ctx.Fail(shown + " is out of range (" + RangeText(lo, hi) + ")");
}

std::string ShowNumber(const nlohmann::json& j) {
    return j.dump();
}
std::string ShowNumber(const nlohmann::ordered_json& j) {
    return j.dump();
}

}  // namespace detail
}  // namespace engine
