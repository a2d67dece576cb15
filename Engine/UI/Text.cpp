/*
 * Draws a label's string into a white texture and supplies the quad that shows it. Render does the
 * work: it filters the characters, picks a pixel size, wraps, truncates and rasterises, then keeps
 * the result in cache_ until its key changes. The mesh, the texture and the measuring methods
 * Lines, SizeUsed, Fits and preferredHeight read that result, while preferredWidth keeps a small
 * cache of its own. Layout is in pixels, so values handed out in the rectangle's units are divided
 * by the scale.
 */
#include "Engine/UI/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextAnchorNames.h"
#include "Engine/UI/TextLayout.h"

ENGINE_ENUM_NAMES(engine::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic");
ENGINE_ENUM_NAMES(engine::Text::HorizontalWrapMode, "Wrap", "Overflow");
ENGINE_ENUM_NAMES(engine::Text::VerticalWrapMode, "Truncate", "Overflow");

namespace engine {

namespace tl = text_layout;

namespace {

// Everything a rendered picture depends on (colour is applied when drawing).
using LayoutKey = std::tuple<std::string, std::string, int, int, int, float, int, int, int, int,
                             bool, int, int, int>;
// The same read in place, to compare with the cached key without copying the text.
using LayoutKeyView = std::tuple<std::string_view, std::string_view, int, int, int, float, int, int,
                                 int, int, bool, int, int, int>;

// One finished line-breaking pass, in pixels. Each line is a begin/end range into text, so the two
// must travel together.
struct Layout {
    int pixelSize = 0;
    int lineSkip = 0;
    int fontHeight = 0;
    std::u32string text;
    std::vector<tl::Line> lines;
    int width = 0;  // widest line, pixels
    size_t linesBeforeTruncation = 0;
};

}  // namespace

// The cache behind Render. A reference to it is handed out, and the next Render with a changed key
// overwrites it, so callers read it at once and do not keep it.
struct Text::Rendered {
    LayoutKey key;
    Layout layout;
    std::shared_ptr<Texture> texture;
    float scale = 1;
    bool valid = false;
    // The one-line width, kept apart: layouts ask for it every frame.
    std::string widthText, widthFont;
    int widthPx = -1, widthStyle = -1;
    float width = 0;
};

Text::Text() = default;
Text::~Text() = default;

float Text::Scale() const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    // Callers divide by the result, so a zero or negative factor becomes 1.
    return s > 0 ? s : 1.f;
}

namespace {

const Font& FontOf(const std::shared_ptr<Font>& f) {
    return f ? *f : *FontLibrary::Get().DefaultFont();
}

// Lays the text out at one pixel size.
Layout LayOut(const Font& font, FontStyle style, const std::u32string& text, int px,
              float lineSpacing, int wrapWidth) {
    FontLibrary::Face* face = FontLibrary::Get().Open(font, px, style);
    Layout l;
    l.pixelSize = px;
    l.text = text;
    // Without a face the pixel size stands in for the metrics and each advance is 0, which leaves
    // width at 0 and makes Render produce no texture.
    l.fontHeight = face ? face->height : px;
    // At least 1, so a zero or negative lineSpacing still moves each line down. A face skip of 30
    // with a lineSpacing of 1.5 gives 45.
    l.lineSkip =
        std::max(1, static_cast<int>(std::lround((face ? face->lineSkip : px) * lineSpacing)));
    l.lines = tl::Wrap(text, wrapWidth, [&](char32_t c) { return face ? face->Advance(c) : 0; });
    for (auto& line : l.lines) l.width = std::max(l.width, line.width);
    return l;
}

// SDL_ttf thickens the outlines for a bold style (our fonts have no bold face).
bool BoldIsFaux(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}

FontStyle Unbold(FontStyle style) {
    return style == FontStyle::BoldAndItalic ? FontStyle::Italic : FontStyle::Normal;
}

// Marks made of several small dots in a row, which thickening runs together.
bool KeepsThin(char32_t c) {
    return c == U'\u2026' || c == U'\u2025' || c == U'\u22EF';
}

int HeightOf(const Layout& l, size_t lines) {
    // Only the last line counts its full height: three lines with a skip of 20 and a font height
    // of 24 need 2 * 20 + 24 = 64.
    return lines == 0 ? 0 : static_cast<int>(lines - 1) * l.lineSkip + l.fontHeight;
}

// Lines that fit `maxHeight` pixels; the first always shows.
size_t LinesThatFit(const Layout& l, float maxHeight) {
    size_t n = 1;
    while (n < l.lines.size() && HeightOf(l, n + 1) <= maxHeight + 0.5f) ++n;
    return std::min(n, l.lines.size());
}

}  // namespace

const Text::Rendered& Text::Render() const {
    if (!cache_) cache_ = std::make_unique<Rendered>();
    const Font& f = FontOf(font);
    float scale = Scale();
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    // 0 means no wrapping, so a wrapping label narrower than a pixel is given 1 instead. The 0.001
    // keeps a product such as 99.9999 from being floored to 99.
    int wrapPx = horizontalOverflow == HorizontalWrapMode::Wrap
                     ? std::max(1, static_cast<int>(std::floor(r.width * scale + 0.001f)))
                     : 0;
    int heightPx = static_cast<int>(std::floor(r.height * scale + 0.001f));
    bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    LayoutKeyView key{text,
                      f.file,
                      f.faceIndex,
                      fontSize,
                      static_cast<int>(fontStyle),
                      lineSpacing,
                      static_cast<int>(alignment),
                      wrapPx,
                      truncate ? heightPx : -1,
                      static_cast<int>(std::lround(scale * 1000)),
                      resizeTextForBestFit,
                      resizeTextMinSize,
                      resizeTextMaxSize,
                      0};
    if (cache_->valid && cache_->key == key) return *cache_;

    FontLibrary& lib = FontLibrary::Get();
    std::u32string chars;
    std::string who = "Text '" + gameObject().Path() + "'";
    for (char32_t c : tl::DecodeUtf8(text)) {
        // Line breaks and tabs are kept from the glyph check, which would drop them if the font
        // had no glyph for them. A tab is laid out as one space.
        if (c == U'\n' || c == U'\r' || c == U'\t') {
            chars.push_back(c == U'\t' ? U' ' : c);
        } else if (lib.HasGlyph(f, c)) {
            chars.push_back(c);
        } else {
            lib.ReportMissingGlyph(f, c, who);  // never drawn as a box
        }
    }

    Layout l;
    if (resizeTextForBestFit) {
        // The largest size whose wrapped lines fit the rectangle.
        int lo = std::max(1, static_cast<int>(std::lround(resizeTextMinSize * scale)));
        int hi = std::max(lo, static_cast<int>(std::lround(resizeTextMaxSize * scale)));
        // The smallest size is laid out up front and not tested, so it is used even if the text
        // overflows at that size.
        l = LayOut(f, fontStyle, chars, lo, lineSpacing, wrapPx);
        while (lo < hi) {
            // Rounds up so that the range always shrinks: with lo 10 and hi 11 it tries 11, while
            // rounding down would try 10 again and never end when it fits.
            int mid = (lo + hi + 1) / 2;
            Layout m = LayOut(f, fontStyle, chars, mid, lineSpacing, wrapPx);
            bool fits = HeightOf(m, m.lines.size()) <= heightPx + 0.5f &&
                        (wrapPx == 0 || m.width <= wrapPx);
            if (fits) {
                lo = mid;
                l = std::move(m);
            } else {
                hi = mid - 1;
            }
        }
    } else {
        int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
        l = LayOut(f, fontStyle, chars, px, lineSpacing, wrapPx);
    }
    // Taken before the cut below, since Fits compares the two counts to tell whether lines were
    // dropped.
    l.linesBeforeTruncation = l.lines.size();
    if (truncate && !l.lines.empty()) {
        l.lines.resize(LinesThatFit(l, static_cast<float>(heightPx)));
        // Measured again because the widest line may be among those dropped, and alignment and
        // texture size depend on it.
        l.width = 0;
        for (auto& line : l.lines) l.width = std::max(l.width, line.width);
    }

    // Draw each line in white; the label's colour tints the picture when drawn.
    std::shared_ptr<Texture> tex;
    FontLibrary::Face* face = lib.Open(f, l.pixelSize, fontStyle);
    TTF_Font* ttf = face ? face->font : nullptr;
    // Two extra columns leave a blank one on each side; drawing starts at x = 1 and PopulateMesh
    // takes the margin off again.
    int texW = std::max(1, l.width + 2);
    int texH = std::max(1, HeightOf(l, l.lines.size()));
    if (ttf && l.width > 0) {
        // White with zero alpha: blit writes only the alpha byte, so the colour stays white under
        // partly covered edges.
        tex = std::make_shared<Texture>(texW, texH, Color32{255, 255, 255, 0});
        uint8_t* dst = tex->MutableData();
        float hfrac = HorizontalFraction(alignment);
        // Faux bold smears small separate marks into one stroke (an ellipsis becomes a
        // dash), so those characters are drawn from the plain face, centred in their place.
        FontLibrary::Face* plain =
            BoldIsFaux(fontStyle) ? lib.Open(f, l.pixelSize, Unbold(fontStyle)) : nullptr;
        auto blit = [&](TTF_Font* font, const std::u32string_view run, int x0, int y0) {
            std::string utf8 = tl::EncodeUtf8(run);
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) return;
            // RGBA32 puts alpha in the fourth byte of a pixel on either byte order, which the read
            // at x * 4 + 3 relies on.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (!rgba) return;
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                // A rendered run can be larger than the measured layout, so rows and columns
                // outside the texture are skipped rather than written past the buffer.
                int ty = y0 + y;
                if (ty < 0 || ty >= texH) continue;
                const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) {
                    int tx = x0 + x;
                    if (tx < 0 || tx >= texW) continue;
                    uint8_t a = row[x * 4 + 3];
                    uint8_t& d = dst[(static_cast<size_t>(ty) * texW + tx) * 4 + 3];
                    d = std::max(d, a);  // lines closer than their height overlap
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        };
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const tl::Line& line = l.lines[i];
            if (line.end <= line.begin) continue;
            const std::u32string_view chars(
                std::u32string_view(l.text).substr(line.begin, line.end - line.begin));
            // Each line is aligned within the widest one: with l.width 100, a line of 60 and hfrac
            // 0.5, it starts at 1 + 20 = 21.
            int x = 1 + static_cast<int>(std::lround((l.width - line.width) * hfrac));
            const int y0 = static_cast<int>(i) * l.lineSkip;  // rows from the top
            if (!plain) {
                blit(ttf, chars, x, y0);
                continue;
            }
            // Runs of ordinary characters and of small marks, each at its laid-out place.
            size_t start = 0;
            while (start < chars.size()) {
                const bool thin = KeepsThin(chars[start]);
                size_t end = start + 1;
                while (end < chars.size() && KeepsThin(chars[end]) == thin) ++end;
                const std::u32string_view run = chars.substr(start, end - start);
                int width = 0, plainWidth = 0;
                for (char32_t c : run) {
                    width += face->Advance(c);
                    plainWidth += plain->Advance(c);
                }
                if (thin)
                    blit(plain->font, run, x + (width - plainWidth) / 2, y0);
                else
                    blit(ttf, run, x, y0);
                // Advances by the laid-out width even for a plain run, so the following characters
                // stay where the layout put them. A plain run of 24 in a space of 30 is itself
                // drawn 3 pixels in.
                x += width;
                start = end;
            }
        }
        tex->MarkChanged();
    }
    cache_->key = key;
    cache_->layout = std::move(l);
    // May be null, for an empty label or a missing face; valid is set all the same, so that result
    // is cached too.
    cache_->texture = std::move(tex);
    cache_->scale = scale;
    cache_->valid = true;
    return *cache_;
}

std::shared_ptr<Texture> Text::mainTexture() const {
    return Render().texture;
}

void Text::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rendered& out = Render();
    if (!out.texture) return;
    Rect r = rt->rect();
    float w = out.texture->width() / out.scale;
    float h = out.texture->height() / out.scale;
    float pad = 1 / out.scale;  // the picture has one blank pixel column each side
    // The fraction places the text without its margins, then pad shifts the picture left by the
    // blank column. At scale 2, a 202-pixel picture is 101 wide with a pad of 0.5; in a rectangle
    // 200 wide with fraction 0.5 it starts at r.x + 49.5.
    float x = r.x + (r.width - (w - 2 * pad)) * HorizontalFraction(alignment) - pad;
    float top = r.yMax() - (r.height - h) * VerticalFractionFromTop(alignment);
    mesh.Quad({x, top - h}, {x + w, top}, {0, 0}, {1, 1}, color);
}

float Text::preferredWidth() const {
    if (!cache_) cache_ = std::make_unique<Rendered>();
    const Font& f = FontOf(font);
    float scale = Scale();
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    Rendered& c = *cache_;
    if (c.widthText == text && c.widthFont == f.file && c.widthPx == px &&
        c.widthStyle == static_cast<int>(fontStyle))
        return c.width / scale;
    FontLibrary::Face* face = FontLibrary::Get().Open(f, px, fontStyle);
    int widest = 0;
    for (auto& line : tl::Wrap(tl::DecodeUtf8(text), 0,
                               [&](char32_t ch) { return face ? face->Advance(ch) : 0; }))
        widest = std::max(widest, line.width);
    c.widthText = text;
    c.widthFont = f.file;
    c.widthPx = px;
    c.widthStyle = static_cast<int>(fontStyle);
    c.width = static_cast<float>(widest);
    return widest / scale;
}

float Text::preferredHeight() const {
    const Rendered& out = Render();
    return HeightOf(out.layout, out.layout.lines.size()) / out.scale;
}

std::vector<std::string> Text::Lines() const {
    const Rendered& out = Render();
    std::vector<std::string> lines;
    for (auto& l : out.layout.lines)
        lines.push_back(
            tl::EncodeUtf8(std::u32string_view(out.layout.text).substr(l.begin, l.end - l.begin)));
    return lines;
}

int Text::SizeUsed() const {
    const Rendered& out = Render();
    // Undoes the canvas scale: 48 pixels at scale 2 is size 24.
    return static_cast<int>(std::lround(out.layout.pixelSize / out.scale));
}

bool Text::Fits() const {
    const Rendered& out = Render();
    const Layout& l = out.layout;
    // Lines cut by truncation are already gone from the layout, so the size checks below could not
    // notice them.
    if (l.lines.size() < l.linesBeforeTruncation) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    Rect r = rt->rect();
    const float slack = 0.5f;  // rounding to whole pixels
    if (l.width > r.width * out.scale + slack) return false;
    // The glyphs of the last line, not the font's line box, must stay inside.
    size_t n = l.lines.size();
    // pixelSize stands for the last line in place of fontHeight: two lines with a skip of 30 at
    // size 24 count as 54.
    int inked = n == 0 ? 0 : static_cast<int>(n - 1) * l.lineSkip + l.pixelSize;
    return inked <= r.height * out.scale + slack;
}

ENGINE_REFLECT(Text) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace engine
