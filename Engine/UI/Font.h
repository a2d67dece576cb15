#pragma once
// Fonts for UI text. A Font asset names a font file (".ttf", ".otf" or ".ttc" under
// Resources/, loaded by path like other assets); texts without a font use the game's CJK
// font, WenQuanYi Micro Hei (Debian's fonts-wqy-microhei), which covers Chinese and Latin.
// FontLibrary is the engine service that opens fonts with SDL_ttf at the pixel sizes asked
// for and answers glyph questions; it reports each character a font lacks once.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Service.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font : public Asset {
public:
    /// The font file on disk.
    std::string file;
    /// Face inside a collection (.ttc).
    int faceIndex = 0;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class FontLibrary : public Service {
public:
    /// Where the built-in CJK font lives.
    static constexpr const char* kDefaultFontFile =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    FontLibrary();
    ~FontLibrary() override;

    /// The live runtime's font library (created on first use).
    static FontLibrary& Get();
    /// The built-in font.
    const std::shared_ptr<Font>& DefaultFont() const { return default_; }

    /// One font opened at one pixel size and style, with its glyph advances remembered.
    struct Face {
        TTF_Font* font = nullptr;
        int lineSkip = 0;
        int height = 0;
        /// Horizontal advance of one character in pixels (0 when the font lacks it).
        int Advance(char32_t codepoint);

    private:
        std::unordered_map<char32_t, int> advances_;
    };

    /// The font at `pixelSize`; null (logged once per file) when the file cannot be opened.
    /// Valid while this library lives.
    Face* Open(const Font& font, int pixelSize, FontStyle style = FontStyle::Normal);
    /// Whether the font draws this character.
    bool HasGlyph(const Font& font, char32_t codepoint);
    /// Logs "<who>: font <name> has no glyph for U+XXXX" the first time per font and
    /// character; later calls stay quiet.
    void ReportMissingGlyph(const Font& font, char32_t codepoint, const std::string& who);

    /// Registers the Font loader for ".ttf", ".otf" and ".ttc" files. Called at start.
    static void RegisterLoader();

private:
    using Key = std::tuple<std::string, int, int, int>;  // file, face, size, style
    std::map<Key, std::unique_ptr<Face>> open_;
    std::set<std::string> unopenable_;
    std::map<std::pair<std::string, char32_t>, bool> hasGlyph_;
    std::set<std::pair<std::string, char32_t>> reported_;
    std::shared_ptr<Font> default_;
    bool ttfReady_ = false;
};

}  // namespace engine
