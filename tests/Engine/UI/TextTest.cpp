// Labels drawn with the built-in CJK font: Chinese wraps inside the rectangle, missing
// characters are reported once, the picture is cached, sizes feed layouts.
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

// Shared setup for the label tests; they change the returned Text's fields directly and then query
// it, without another Refresh().
class TextTest : public UITest {
protected:
    // Builds a new canvas on each call, so the label's path is Canvas/Label, which the log test
    // below relies on. The text and size are set before Refresh(), so the first layout already
    // sees them.
    Text& Label(const std::string& text, Vector2 size, int fontSize = 30) {
        GameObject& canvas = MakeCanvas();
        GameObject& g = MakeElement(canvas, "Label", {0, 0}, size);
        Text& t = g.AddComponent<Text>();
        t.text = text;
        t.fontSize = fontSize;
        Refresh();
        return t;
    }
};

// At about 30 units a character, 200 units hold six, so the 24 characters need at least four
// lines; the check for more than two leaves slack for the punctuation rule.
TEST_F(TextTest, ChineseWrapsInsideTheRectangleWithoutBreakingBeforePunctuation) {
    Text& t = Label("所有的衣服都晒干了，下一关已经解锁。继续加油吧！", {200, 400});
    auto lines = t.Lines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
        SCOPED_TRACE(l);
        joined += l;
        EXPECT_FALSE(l.empty());
        // rfind with position 0 can match only at the start, so it returns 0 when the line begins
        // with the mark and npos otherwise.
        EXPECT_NE(l.rfind("，", 0), 0u);  // no line starts with a closing mark
        EXPECT_NE(l.rfind("。", 0), 0u);
        EXPECT_NE(l.rfind("！", 0), 0u);
    }
    // This works because the text has no spaces; wrapping drops spaces at a break, so a text with
    // spaces would not join back to itself.
    EXPECT_EQ(joined, t.text);  // nothing lost
    // Every line fits the 200-unit width.
    GameObject& canvas = *ParentOf(t.gameObject());
    // Measures each line on its own. The check means something only if preferredWidth() ignores
    // the probe's narrow 10x10 box, and the font size must match the default of Label().
    Text& probe = MakeElement(canvas, "Probe", {0, 0}, {10, 10}).AddComponent<Text>();
    probe.fontSize = 30;
    for (const std::string& l : lines) {
        probe.text = l;
        EXPECT_LE(probe.preferredWidth(), 200.f + 1e-3f) << l;
    }
    auto tex = t.mainTexture();
    ASSERT_TRUE(tex);
    EXPECT_LE(tex->width(), 202);  // the lines plus a blank pixel each side
    // Holds while one canvas unit is one pixel. At scale 0.5 each pixel row covers two units, as
    // the sharp pixel test below shows.
    EXPECT_NEAR(t.preferredHeight(), tex->height(), 1e-3f);
}

TEST_F(TextTest, MissingCharactersAreLeftOutAndReportedOnce) {
    Text& t = Label("晒干了\U0001F600！", {400, 100});
    auto lines = t.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The missing character leaves no placeholder behind, and the characters around it stay on one
    // line.
    EXPECT_EQ(lines[0], "晒干了！");
    EXPECT_EQ(Log::Count("has no glyph for U+1F600"), 1);
    EXPECT_TRUE(Log::Contains("Text 'Canvas/Label': font wqy-microhei has no glyph for U+1F600"));
    // New text forces a new layout that meets the same character twice more. The count must stay
    // at 1, so the memory of what was reported has to outlast a single layout.
    t.text = "\U0001F600\U0001F600";
    t.Lines();
    EXPECT_EQ(Log::Count("has no glyph for U+1F600"), 1);
}

TEST_F(TextTest, PictureIsKeptUntilTextOrSizeChangesAndColourOnlyTints) {
    Text& t = Label("加载中...", {400, 100});
    auto first = t.mainTexture();
    ASSERT_TRUE(first);
    t.color = {1, 0, 0, 1};
    // Compares the texture handles, not their pixels: a redrawn but identical picture would fail.
    // The colour reaches the screen through the vertices checked below.
    EXPECT_EQ(t.mainTexture(), first);
    UIMesh mesh;
    t.PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 1}));
    t.text = "加载中..";
    auto second = t.mainTexture();
    EXPECT_NE(second, first);
    EXPECT_EQ(t.mainTexture(), second);
    // The text stays the same here, so the size alone must make the kept picture stale.
    t.fontSize = 40;
    EXPECT_NE(t.mainTexture(), second);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    Text& t = Label("晴", {300, 200}, 40);
    // Rebuilds the mesh on each call so that a changed alignment takes effect. Vertices 0 and 2
    // are the lower left and upper right corners, in units from the rectangle's centre with y
    // pointing up; a 300x200 box thus has edges at -150, 150, -100 and 100.
    auto box = [&] {
        UIMesh m;
        t.PopulateMesh(m);
        return Rect{m.vertices[0].position.x, m.vertices[0].position.y,
                    m.vertices[2].position.x - m.vertices[0].position.x,
                    m.vertices[2].position.y - m.vertices[0].position.y};
    };
    t.alignment = TextAnchor::UpperLeft;
    Rect ul = box();
    // The quad starts at -151, one blank column outside the box, so that the ink area starts at
    // -150. There is no such padding above or below, so the vertical checks need no correction.
    EXPECT_NEAR(ul.x + 1, -150, 1e-3f);  // one blank pixel column before the text
    EXPECT_NEAR(ul.yMax(), 100, 1e-3f);
    t.alignment = TextAnchor::LowerRight;
    Rect lr = box();
    EXPECT_NEAR(lr.xMax() - 1, 150, 1e-3f);
    EXPECT_NEAR(lr.y, -100, 1e-3f);
    t.alignment = TextAnchor::MiddleCenter;
    Rect mc = box();
    // The blank columns on both sides cancel out, so the quad's own middle can be compared.
    EXPECT_NEAR(mc.x + mc.width / 2, 0, 1e-3f);
    EXPECT_NEAR(mc.y + mc.height / 2, 0, 1e-3f);
}

TEST_F(TextTest, TruncationBestFitAndLineSpacing) {
    Text& t = Label("一二三四五六七八九十", {90, 70});
    // Three 30-unit characters fill the 90 units, so ten characters need 3 + 3 + 3 + 1, four
    // lines. Fewer come back because Lines() leaves out those that truncation cuts.
    size_t wrapped = t.Lines().size();
    EXPECT_LT(wrapped, 4u);  // only the lines that fit 70 units
    t.verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(t.Lines().size(), 4u);  // three characters a line
    float h1 = t.preferredHeight();
    t.lineSpacing = 2;
    // The factor is below 2 because the height need not double: if only the three steps between
    // four equal lines grew, it would be (1 + 3 * 2) / 4 = 1.75 times as tall.
    EXPECT_GT(t.preferredHeight(), h1 * 1.7f);

    t.lineSpacing = 1;
    // Truncation must be back on before best fit is tested, or lines hanging out of the box could
    // pass as shown.
    t.verticalOverflow = Text::VerticalWrapMode::Truncate;
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 8;
    t.resizeTextMaxSize = 40;
    int fit = t.SizeUsed();
    // Size 30 was just shown to cut lines off, so a size that fits must be smaller, though the
    // allowed range goes up to 40.
    EXPECT_LT(fit, 30);
    EXPECT_GE(fit, 8);
    std::string all;
    for (auto& l : t.Lines()) all += l;
    EXPECT_EQ(all, t.text);  // best fit shows everything
}

TEST_F(TextTest, CanvasScaleRendersSharpPixels) {
    // Set before the canvas is built, so its first layout already uses the half scale.
    Screen::SetSize(960, 540);  // scale 0.5: a 30-unit font draws 15 pixels tall
    Text& t = Label("晒", {200, 100});
    auto tex = t.mainTexture();
    ASSERT_TRUE(tex);
    // Glyphs drawn at 30 pixels and shrunk afterwards would make the picture too tall for this
    // limit.
    EXPECT_LT(tex->height(), 22);
    UIMesh m;
    t.PopulateMesh(m);
    // The mesh is in canvas units, so each pixel row covers 1 / 0.5 = 2 of them.
    EXPECT_NEAR(m.vertices[2].position.y - m.vertices[0].position.y, tex->height() * 2.f, 1e-3f);
}

TEST_F(TextTest, FitsTellsWhetherTheWholeTextShowsInsideItsBox) {
    struct Case {
        const char* what;
        const char* text;
        Vector2 size;
        Text::HorizontalWrapMode wrap;
        Text::VerticalWrapMode vertical;
        bool fits;
    };
    // The two cases with a 90x70 box differ only in vertical overflow and both fail: text that
    // shows outside its box does not count as fitting. Six characters on one unwrapped line need
    // about 180 units, twice the 90 they get.
    const Case cases[] = {
        {"one short line",
         "晒干了",
         {200, 50},
         Text::HorizontalWrapMode::Wrap,
         Text::VerticalWrapMode::Truncate,
         true},
        {"lines cut off below",
         "一二三四五六七八九十",
         {90, 70},
         Text::HorizontalWrapMode::Wrap,
         Text::VerticalWrapMode::Truncate,
         false},
        {"lines hanging out below",
         "一二三四五六七八九十",
         {90, 70},
         Text::HorizontalWrapMode::Wrap,
         Text::VerticalWrapMode::Overflow,
         false},
        {"wrapped lines with room",
         "一二三四五六七八九十",
         {90, 200},
         Text::HorizontalWrapMode::Wrap,
         Text::VerticalWrapMode::Truncate,
         true},
        {"one line wider than the box",
         "一二三四五六",
         {90, 50},
         Text::HorizontalWrapMode::Overflow,
         Text::VerticalWrapMode::Truncate,
         false},
        {"a box lower than the glyphs",
         "晒",
         {200, 20},
         Text::HorizontalWrapMode::Wrap,
         Text::VerticalWrapMode::Truncate,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The overflow modes are set after Label() has laid the text out, so Fits() must answer
        // for the current modes and not for that first layout.
        Text& t = Label(c.text, c.size);
        t.horizontalOverflow = c.wrap;
        t.verticalOverflow = c.vertical;
        EXPECT_EQ(t.Fits(), c.fits);
    }
}

// The dots of a bold ellipsis stay dots: faux bold thickens outlines and ran them together
// into two short dashes.
TEST_F(TextTest, BoldEllipsisKeepsItsSixDots) {
    // Two ellipsis characters of three dots each. The large size leaves gaps of whole pixels
    // between the dots.
    Text& t = Label("……", {400, 120}, 100);
    t.fontStyle = FontStyle::Bold;
    auto tex = t.mainTexture();
    ASSERT_TRUE(tex);
    // Across the row with the most ink, count the separate inked runs.
    int bestRow = 0, bestInk = -1;
    // The row with the most ink cuts the dots where they are widest and the gaps narrowest, so
    // dots that touch show up there first. On a tie the upper loop keeps the row it met first.
    for (int y = 0; y < tex->height(); ++y) {
        int ink = 0;
        // Alpha of 128 or less counts as blank, so faint smoothed edges do not bridge a gap.
        for (int x = 0; x < tex->width(); ++x) ink += tex->GetPixel(x, y).a > 128;
        if (ink > bestInk) {
            bestInk = ink;
            bestRow = y;
        }
    }
    int runs = 0;
    bool in = false;
    for (int x = 0; x < tex->width(); ++x) {
        bool ink = tex->GetPixel(x, bestRow).a > 128;
        // Counts a run at its first inked pixel: blank, ink, ink, blank, ink gives 2.
        if (ink && !in) ++runs;
        in = ink;
    }
    EXPECT_EQ(runs, 6);
}
