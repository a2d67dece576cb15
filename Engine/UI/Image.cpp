/*
 * Turns a sprite and the image settings into a mesh, and tells layout the sprite's natural size.
 * PopulateMesh chooses a shape by type and passes rectangles and colour to the image_mesh
 * functions. UnitsPerPixel is the common scale behind slice borders, SetNativeSize and the
 * preferred sizes, so these agree on how large a sprite pixel is.
 */
#include "Engine/UI/Image.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/ImageMesh.h"
#include "Engine/UI/RectTransform.h"

ENGINE_ENUM_NAMES(engine::Image::Type, "Simple", "Sliced", "Tiled", "Filled");
ENGINE_ENUM_NAMES(engine::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180",
                  "Radial360");

namespace engine {

float Image::UnitsPerPixel() const {
    float reference = 100.f;
    // Looks on the root canvas, so images in nested canvases share one scale. Scalers that are
    // disabled, being destroyed or without a positive value are passed over, leaving 100.
    if (Canvas* c = canvas())
        for (const auto& comp : c->rootCanvas().gameObject().Components())  // no list made
            if (auto* s = dynamic_cast<const CanvasScaler*>(comp.get());
                s && !s->IsDestroyRequested() && s->enabled() && s->referencePixelsPerUnit > 0)
                reference = s->referencePixelsPerUnit;
    float ppu = sprite && sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    // A reference of 100 and a sprite at 50 pixels per unit give 2 units per pixel.
    return reference / ppu;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return sprite ? sprite->texture : nullptr;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    // Cleared before the early return, so an image without a RectTransform ends up with an empty
    // mesh and not its previous one.
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    bool fit = preserveAspect && sprite && sprite->rect.height > 0;
    float aspect = fit ? sprite->rect.width / sprite->rect.height : 0;
    switch (type) {
        case Type::Sliced:
        case Type::Tiled:  // drawn as a 9-slice: tiling is not supported
            // Slicing needs the texture's size to turn border pixels into uv. Without a border or
            // texture the image becomes a plain quad, and preserveAspect has no effect on it.
            if (sprite && sprite->HasBorder() && sprite->texture) {
                float k =
                    UnitsPerPixel() / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
                Vector4 b = sprite->border;
                Vector4 border{b.x * k, b.y * k, b.z * k, b.w * k};
                float tw = static_cast<float>(sprite->texture->width());
                float th = static_cast<float>(sprite->texture->height());
                // Divided by the size of the whole texture, not the sprite's, since uv spans the
                // texture: 16 pixels of 256 are 0.0625.
                Vector4 uvBorder{b.x / tw, b.y / th, b.z / tw, b.w / th};
                image_mesh::Sliced(mesh, r, uv, border, uvBorder, fillCenter, color);
                return;
            }
            image_mesh::Simple(mesh, r, uv, color);
            return;
        case Type::Filled:
            // Fitted before filling, so fillAmount is a share of the visible picture and not of
            // the whole rectangle.
            if (fit) r = image_mesh::FitAspect(r, aspect, rt->pivot());
            image_mesh::Filled(mesh, r, uv, static_cast<int>(fillMethod), fillAmount, fillOrigin,
                               fillClockwise, color);
            return;
        default:
            if (fit) r = image_mesh::FitAspect(r, aspect, rt->pivot());
            image_mesh::Simple(mesh, r, uv, color);
            return;
    }
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float k = UnitsPerPixel();
    // Passing anchorMin twice collapses stretched anchors to one point, which makes the size given
    // here the full size: 64 pixels at 2 units each become 128.
    rt->SetPlacement(rt->anchorMin(), rt->anchorMin(), rt->pivot(), rt->anchoredPosition(),
                     {sprite->rect.width * k, sprite->rect.height * k});
}

// Without a sprite the preferred size is 0, so a plain coloured image asks layout for no room.
float Image::preferredWidth() const {
    return sprite ? sprite->rect.width * UnitsPerPixel() : 0.f;
}

float Image::preferredHeight() const {
    return sprite ? sprite->rect.height * UnitsPerPixel() : 0.f;
}

ENGINE_REFLECT(Image) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        // "type" names the component in data files, so the image type is "imageType".
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

}  // namespace engine
