/*
 * Opens font files through SDL_ttf and caches what it learns about them. Open is the centre: it
 * keeps one Face for each file, face index, pixel size and style, and HasGlyph goes through it.
 * Failed opens, glyph answers and reported characters are remembered too, so repeated questions
 * cost a lookup and are not logged again.
 */
#include "Engine/UI/Font.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Resources.h"

namespace engine {

namespace {
std::string FontName(const Font& f) {
    if (!f.resourcePath.empty()) return f.name();
    return std::filesystem::path(f.file).stem().string();
}

std::string CodepointText(char32_t c) {
    // Pads to at least four hex digits: U+0041, but U+1F600. The longest result, ten characters
    // and the terminator, fits the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}
}  // namespace

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("Text: SDL_ttf cannot start: ") + TTF_GetError());
    default_ = std::make_shared<Font>();
    default_->file = kDefaultFontFile;
}

FontLibrary::~FontLibrary() {
    // Face does not close its font itself, so each is closed here, and before TTF_Quit, since
    // SDL_ttf must still be running for that.
    for (auto& [key, face] : open_) TTF_CloseFont(face->font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::Get() {
    return Runtime::Get().GetService<FontLibrary>();
}

int FontLibrary::Face::Advance(char32_t codepoint) {
    if (auto it = advances_.find(codepoint); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                           &advance) != 0)
        advance = 0;
    // A failed lookup is stored as 0 as well, so it is not tried again.
    advances_[codepoint] = advance;
    return advance;
}

FontLibrary::Face* FontLibrary::Open(const Font& font, int pixelSize, FontStyle style) {
    if (!ttfReady_ || pixelSize < 1) return nullptr;
    Key key{font.file, font.faceIndex, pixelSize, static_cast<int>(style)};
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    if (unopenable_.count(font.file)) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(font.file.c_str(), pixelSize, font.faceIndex);
    if (!f) {
        // The failure is kept by file name alone: later requests for this file return null without
        // another attempt or log, unless that exact face is already open.
        unopenable_.insert(font.file);
        Log::Error("Text: cannot open font file " + font.file + ": " + TTF_GetError());
        return nullptr;
    }
    // Layout adds up glyph advances, so the drawn line must not kern differently.
    TTF_SetFontKerning(f, 0);
    int s = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, s);
    auto face = std::make_unique<Face>();
    face->font = f;
    face->lineSkip = TTF_FontLineSkip(f);
    face->height = TTF_FontHeight(f);
    // The map owns the Face on the heap and drops none before the destructor, so this pointer
    // stays valid while more faces are added.
    Face* out = face.get();
    open_[key] = std::move(face);
    return out;
}

bool FontLibrary::HasGlyph(const Font& font, char32_t codepoint) {
    auto key = std::make_pair(font.file, codepoint);
    if (auto it = hasGlyph_.find(key); it != hasGlyph_.end()) return it->second;
    // Which characters a font covers does not depend on the size, so one fixed size serves for the
    // question. A font that cannot be opened is remembered as lacking the character.
    Face* f = Open(font, 16);
    bool has = f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(codepoint)) != 0;
    hasGlyph_[key] = has;
    return has;
}

void FontLibrary::ReportMissingGlyph(const Font& font, char32_t codepoint, const std::string& who) {
    if (!reported_.insert({font.file, codepoint}).second) return;
    Log::Warning(who + ": font " + FontName(font) + " has no glyph for " +
                 CodepointText(codepoint) + "; it is left out");
}

void FontLibrary::RegisterLoader() {
    Resources::RegisterLoader<Font>({".ttf", ".otf", ".ttc"}, [](const std::string& file) {
        auto f = std::make_shared<Font>();
        f->file = file;
        return std::static_pointer_cast<Asset>(f);
    });
}

}  // namespace engine
