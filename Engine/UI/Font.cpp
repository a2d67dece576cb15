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
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::Get() {
    return Runtime::Get().GetService<FontLibrary>();
}

TTF_Font* FontLibrary::Open(const Font& font, int pixelSize, FontStyle style) {
    if (!ttfReady_ || pixelSize < 1) return nullptr;
    Key key{font.file, font.faceIndex, pixelSize, static_cast<int>(style)};
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (unopenable_.count(font.file)) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(font.file.c_str(), pixelSize, font.faceIndex);
    if (!f) {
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
    open_[key] = f;
    return f;
}

bool FontLibrary::HasGlyph(const Font& font, char32_t codepoint) {
    auto key = std::make_pair(font.file, codepoint);
    if (auto it = hasGlyph_.find(key); it != hasGlyph_.end()) return it->second;
    TTF_Font* f = Open(font, 16);
    bool has = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) != 0;
    hasGlyph_[key] = has;
    return has;
}

int FontLibrary::Advance(const Font& font, int pixelSize, FontStyle style, char32_t codepoint) {
    auto key =
        std::make_tuple(font.file, font.faceIndex, pixelSize, static_cast<int>(style), codepoint);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = Open(font, pixelSize, style);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                                 &advance) != 0)
        advance = 0;
    advances_[key] = advance;
    return advance;
}

int FontLibrary::LineSkip(const Font& font, int pixelSize, FontStyle style) {
    TTF_Font* f = Open(font, pixelSize, style);
    return f ? TTF_FontLineSkip(f) : pixelSize;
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
