/*
 * Renders one line of text with SDL_ttf and keeps only its antialiased coverage, painted in the
 * wanted colour onto a canvas of the text's own size. Each failure path returns an empty canvas
 * after releasing the SDL objects made so far.
 */
#include "CaptionText.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <mutex>

namespace artgen {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::mutex fontMutex;  // FreeType's library object is shared by every font

}  // namespace

Canvas captionText(const std::string& utf8, int pixelSize, Rgba c, bool bold) {
    // Held to the end, so start-up, font loading and drawing never overlap between threads calling
    // this.
    std::lock_guard lock(fontMutex);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: no text: %s\n", TTF_GetError());
        return {};
    }
    TTF_Font* font = TTF_OpenFont(kFontFile, pixelSize);
    if (!font) {
        std::fprintf(stderr, "artgen: cannot open %s: %s\n", kFontFile, TTF_GetError());
        return {};
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    Canvas out(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        // RGBA32 puts alpha in byte 3 on any byte order, and rows are stepped by pitch because
        // they may be padded.
        for (int x = 0; x < s->w; ++x) out.blend(x, y, c, row[x * 4 + 3] / 255.0f);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace artgen
