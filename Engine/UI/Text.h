#pragma once
// Text: a label. UTF-8 text drawn with SDL_ttf in the game's CJK font (or its own font),
// aligned to one of nine anchors of its rectangle, wrapped to the rectangle's width
// (Chinese lines break between characters), with a line spacing factor and an optional
// best fit that shrinks the size until the text fits. Characters the font lacks are left
// out and reported once in the log. The rendered picture is kept until the text, font,
// size, style or layout change; colour changes only tint it.

#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/Font.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/TextAnchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    std::string text;
    /// Null: the built-in CJK font.
    std::shared_ptr<Font> font;
    /// Size in UI units (pixels at canvas scale 1).
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    /// Distance between lines as a multiple of the font's line height.
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Truncate drops the lines below the rectangle (the first line always shows).
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Shrink (or grow) the size within [min, max] to the largest that fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text();
    ~Text() override;

    void PopulateMesh(UIMesh& mesh) const override;
    std::shared_ptr<Texture> mainTexture() const override;

    /// Width of the text on one line, and height when wrapped to the current width, in UI
    /// units.
    float preferredWidth() const override;
    float preferredHeight() const override;

    /// The lines as laid out for the current rectangle (after wrapping and truncation).
    std::vector<std::string> Lines() const;
    /// The size drawn (fontSize, or the best fit).
    int SizeUsed() const;
    /// Whether the whole text shows inside the rectangle: no line cut off below it, none
    /// wider than it, and (with vertical overflow) no lines hanging out of it.
    bool Fits() const;

private:
    struct Rendered;
    const Rendered& Render() const;
    float Scale() const;
    mutable std::unique_ptr<Rendered> cache_;
};

}  // namespace engine
