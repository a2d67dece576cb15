/*
 * Converts UTF-8 to code points and back, and splits code points into lines that fit a width. Wrap
 * scans forward, remembers the latest index where a break is permitted, and cuts there once the
 * next character would overflow; the character tests below decide which indices qualify. The
 * resulting lines are index ranges into the decoded string, not byte offsets, so they must be
 * applied to the same u32string that was wrapped.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>

namespace engine::text_layout {

// The lead byte gives the sequence length and its top bits, and each continuation byte adds six
// more: E4 B8 AD starts with 4, then takes 0x38 and 0x2D, giving U+4E2D.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the string, so a sequence cut short at the
        // end is never read past it.
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is consumed on failure, so decoding resumes at the very next byte and
        // a valid character following a broken one is kept.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The first range also holds the ideographic space and marks such as 。, so callers must test
// spaces and punctuation before relying on this.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, kana, CJK symbols, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // vertical forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // extension ideographs
}

bool NoBreakBefore(char32_t c) {
    static const std::u32string_view closers =
        U"，。、！？；：）」』】〕〉》”’…—～·%,.!?;:)]}>\u00BB\u30FC\u3005\uFF5E";
    return closers.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static const std::u32string_view openers = U"（「『【〔〈《“‘([{<\u00AB";
    return openers.find(c) != std::u32string_view::npos;
}

namespace {
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// May a line break between text[i - 1] and text[i]?
bool BreakAllowedBefore(const std::u32string& t, size_t i) {
    if (i == 0) return false;
    char32_t prev = t[i - 1], cur = t[i];
    if (IsSpace(cur)) return false;  // spaces stay on the line they follow
    if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
    if (IsSpace(prev)) return true;
    return IsCjk(cur) || IsCjk(prev);
}
}  // namespace

std::vector<Line> Wrap(const std::u32string& text, int maxWidth,
                       const std::function<int(char32_t)>& advance) {
    std::vector<Line> lines;
    // Trailing spaces are trimmed before the width is summed again, so a line's width can be
    // smaller than the running width, which counts them.
    auto finish = [&](size_t begin, size_t end) {
        size_t e = end;
        while (e > begin && IsSpace(text[e - 1])) --e;
        int w = 0;
        for (size_t k = begin; k < e; ++k) w += advance(text[k]);
        lines.push_back({begin, e, w});
    };
    size_t lineStart = 0;
    int width = 0;         // of text[lineStart, i)
    size_t lastBreak = 0;  // a break is allowed before this index (none while <= lineStart)
    // With maxWidth 30 and every advance 10, "ab cd" reaches 30 after the space; c would make 40,
    // so the cut falls at index 3, giving ranges [0,2) and [3,5), both 20 wide.
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\n') {
            finish(lineStart, i);
            lineStart = i + 1;
            width = 0;
            lastBreak = 0;
            continue;
        }
        if (c == U'\r') continue;
        if (i > lineStart && BreakAllowedBefore(text, i)) lastBreak = i;
        int a = advance(c);
        // This repeats because the part carried over plus c may still be too wide. Each pass moves
        // lineStart forward, so it ends at i at the latest, and a character wider than maxWidth
        // gets a line of its own.
        while (maxWidth > 0 && !IsSpace(c) && i > lineStart && width + a > maxWidth) {
            size_t at = lastBreak > lineStart ? lastBreak : i;  // else break inside the word
            finish(lineStart, at);
            lineStart = at;
            while (lineStart < i && IsSpace(text[lineStart])) ++lineStart;
            width = 0;
            lastBreak = 0;
            // The carried part is measured again and its break points are found anew, since the
            // old ones belonged to the finished line.
            for (size_t k = lineStart; k < i; ++k) {
                if (k > lineStart && BreakAllowedBefore(text, k)) lastBreak = k;
                width += advance(text[k]);
            }
            if (i > lineStart && BreakAllowedBefore(text, i)) lastBreak = i;
        }
        width += a;
    }
    // The last line is added even when empty: empty text gives one line, and text ending in a line
    // feed gives an empty line after it.
    finish(lineStart, text.size());
    return lines;
}

}  // namespace engine::text_layout
