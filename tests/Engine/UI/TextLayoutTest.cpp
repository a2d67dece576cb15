// Line breaking with a made-up font: 10 units per character, 5 per space.
#include <gtest/gtest.h>

#include "Engine/UI/TextLayout.h"

using namespace engine::text_layout;

namespace {
std::vector<std::string> Lines(const std::string& text, int width) {
    std::u32string t = DecodeUtf8(text);
    std::vector<std::string> out;
    for (const Line& l : Wrap(t, width, [](char32_t c) { return c == U' ' ? 5 : 10; }))
        out.push_back(EncodeUtf8(std::u32string_view(t).substr(l.begin, l.end - l.begin)));
    return out;
}
using V = std::vector<std::string>;
}  // namespace

TEST(TextLayout, BreaksLinesAsReadersExpect) {
    struct Case {
        const char* text;
        int width;
        V lines;
    } cases[] = {
        {"hello world", 60, {"hello", "world"}},         // at the space, which is dropped
        {"hello world", 0, {"hello world"}},             // no limit
        {"abcdefghij", 45, {"abcd", "efgh", "ij"}},      // a long word breaks anywhere
        {"一二三四五六", 25, {"一二", "三四", "五六"}},  // Chinese needs no spaces
        {"一二，三四", 20, {"一", "二，", "三四"}},      // a comma never starts a line
        {"一二三「四」", 30, {"一二三", "「四」"}},      // an opening mark never ends one
        {"晒干了！", 30, {"晒干", "了！"}},
        {"OK好的", 25, {"OK", "好的"}},           // Latin then Chinese
        {"a\nb\n\nc", 100, {"a", "b", "", "c"}},  // line feeds always break
        {"x   ", 100, {"x"}},                     // trailing spaces go
        {"", 100, {""}},
        {"ab  cd", 25, {"ab", "cd"}},  // the new line skips spaces
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(Lines(k.text, k.width), k.lines);
    }
}

TEST(TextLayout, LinesNeverExceedTheWidthUnlessOneCharacterDoes) {
    std::string text = "衣服都晒干了，下一关已经解锁。Every piece is dry now! 继续吧。";
    for (int width : {10, 25, 40, 73, 120}) {
        SCOPED_TRACE(width);
        std::u32string t = DecodeUtf8(text);
        size_t covered = 0;
        for (const Line& l : Wrap(t, width, [](char32_t c) { return c == U' ' ? 5 : 10; })) {
            EXPECT_LE(l.width, std::max(width, 10));
            EXPECT_GE(l.begin, covered);
            covered = l.end;
        }
    }
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a晒\xF0\x9F\x98\x80"), (std::u32string{U'a', U'晒', U'\U0001F600'}));
    EXPECT_EQ(DecodeUtf8("a\xE6\x99"), (std::u32string{U'a', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{U'\uFFFD', U'b'}));
    EXPECT_EQ(EncodeUtf8(U"晒干了！"), "晒干了！");
}
