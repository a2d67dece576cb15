/*
 * Builds sprites from textures and registers the loaders that make them from picture files.
 * Loading a sprite first loads its texture, then creates a sprite with default values over the
 * whole picture, and last lets the optional settings file change single fields. Settings problems
 * are logged and the sprite is still returned; only a texture that fails to load makes the load
 * fail.
 */
#include "Engine/Render/Sprite.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"

namespace engine {

// Replaces unusable input instead of failing: a null texture becomes the white one, a rect without
// area the whole texture, and a pixelsPerUnit of 0 or less becomes 100, which keeps worldSize()
// from dividing by zero.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    if (!texture) texture = Texture::White();
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border = border;
    return s;
}

// A rect of {64, 0, 32, 32} on a 128 x 64 texture gives {0.5, 0, 0.25, 0.5}. Without a texture the
// divisor is 1 and the rect comes back unchanged.
Rect Sprite::uv() const {
    float w = texture ? float(texture->width()) : 1.f, h = texture ? float(texture->height()) : 1.f;
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Vector2 Sprite::worldSize() const {
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

namespace {

// Reads "<picture without extension>.meta.json" into the sprite; bad fields are one log line
// each and keep their defaults.
void ApplyMeta(Sprite& s, const std::string& pictureFile) {
    std::filesystem::path meta = pictureFile;
    // "name.half.webp" (a packed picture stored at half its size) has "name.meta.json".
    if (meta.stem().extension() == ".half") meta.replace_extension();
    // For "name.half.webp" the step above leaves "name.half", and this one swaps ".half" for
    // ".meta.json". For "name.png" it swaps ".png" directly.
    meta.replace_extension(".meta.json");
    std::error_code ec;
    // The settings are optional, so a missing file is no error and logs nothing. The error code
    // version also keeps a failing file check from throwing.
    if (!std::filesystem::is_regular_file(meta, ec)) return;
    auto text = Resources::ReadFile(meta.string());
    if (!text) {
        Log::Error("Cannot read sprite settings " + meta.string());
        return;
    }
    json doc;
    try {
        doc = ParseJson(*text, "");
    } catch (const DataError& e) {
        Log::Error("Sprite settings " + meta.string() + ": " + e.what());
        return;
    }
    if (!doc.is_object()) {
        Log::Error("Sprite settings " + meta.string() + ": not a JSON object");
        return;
    }
    // Each field is read in its own try block, so one bad value is logged and the fields after it
    // are still applied.
    auto field = [&](const char* name, auto&& apply) {
        if (!doc.contains(name)) return;
        ReadContext ctx(meta.string(), "", name);
        try {
            apply(doc[name], ctx);
        } catch (const DataError& e) {
            Log::Error(e.what());
        }
    };
    field("pivot",
          [&](const json& j, ReadContext& c) { FieldTraits<Vector2>::Read(j, s.pivot, c); });
    field("pixelsPerUnit", [&](const json& j, ReadContext& c) {
        // Read into a local first, so the sprite gets the value only after the check; worldSize()
        // divides by it.
        float v = s.pixelsPerUnit;
        FieldTraits<float>::Read(j, v, c);
        if (v <= 0) c.Fail("must be above 0");
        s.pixelsPerUnit = v;
    });
    field("border",
          [&](const json& j, ReadContext& c) { FieldTraits<Vector4>::Read(j, s.border, c); });
    field("rect", [&](const json& j, ReadContext& c) {
        Rect r;
        FieldTraits<Rect>::Read(j, r, c);
        // The rect must lie fully inside the picture: on a texture 128 wide, x = 100 with width 32
        // ends at 132 and is refused.
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.xMax() > s.texture->width() ||
            r.yMax() > s.texture->height())
            c.Fail("rect lies outside the picture");
        s.rect = r;
    });
    // Filter and wrap are stored on the texture, not the sprite, so they affect whatever else
    // draws with the same texture object.
    field("filter", [&](const json& j, ReadContext& c) {
        std::string v;
        FieldTraits<std::string>::Read(j, v, c);
        if (v == "point")
            s.texture->filter = FilterMode::Point;
        else if (v == "bilinear")
            s.texture->filter = FilterMode::Bilinear;
        else
            c.Fail("expected \"point\" or \"bilinear\"");
    });
    field("wrap", [&](const json& j, ReadContext& c) {
        std::string v;
        FieldTraits<std::string>::Read(j, v, c);
        if (v == "repeat")
            s.texture->wrap = WrapMode::Repeat;
        else if (v == "repeatX")
            s.texture->wrap = WrapMode::RepeatX;
        else if (v == "clamp")
            s.texture->wrap = WrapMode::Clamp;
        else
            c.Fail("expected \"clamp\", \"repeat\" or \"repeatX\"");
    });
}

}  // namespace

void RegisterSpriteLoaders() {
    // The browser build packs its pictures as WebP under the same names, its biggest ones
    // at half their size (drawn at their full size again when they load).
    static const std::vector<std::string> kPictures = {".png", ".webp", ".half.webp",
                                                       ".jpg", ".jpeg", ".bmp"};
    // Both loaders take the same extensions. Only the sprite loader calls ApplyMeta().
    Resources::RegisterLoader<Texture>(
        kPictures,
        [](const std::string& file) -> std::shared_ptr<Asset> { return Texture::LoadFile(file); });
    Resources::RegisterLoader<Sprite>(kPictures,
                                      [](const std::string& file) -> std::shared_ptr<Asset> {
                                          auto texture = Texture::LoadFile(file);
                                          // Must come before Create(), which would turn the null
                                          // texture into a white sprite and hide the failed load.
                                          if (!texture) return nullptr;
                                          auto sprite = Sprite::Create(texture);
                                          ApplyMeta(*sprite, file);
                                          return sprite;
                                      });
}

}  // namespace engine
