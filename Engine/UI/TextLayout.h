#pragma once
// Breaking text into lines. Lines break at line feeds, after spaces, and between Chinese
// (and other CJK) characters, which need no spaces; punctuation that closes (，。！？」…)
// never starts a line and punctuation that opens (「（《…) never ends one. A word wider
// than the line is broken between characters. Widths are in whatever unit `advance`
// gives (pixels for Text).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text_layout {

/// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// Characters after which (and before which) a line may break without a space.
bool IsCjk(char32_t c);
bool NoBreakBefore(char32_t c);
bool NoBreakAfter(char32_t c);

struct Line {
    size_t begin = 0, end = 0;  // code point range of `text`, trailing spaces left out
    int width = 0;
};

/// Splits `text` into lines no wider than `maxWidth` (no limit when maxWidth <= 0).
std::vector<Line> Wrap(const std::u32string& text, int maxWidth,
                       const std::function<int(char32_t)>& advance);

}  // namespace engine::text_layout
