/*
 * Builds a UI mesh from the element's rectangle, uvRect and colour, and can resize the element to
 * the pixels its texture part covers.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/ImageMesh.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    if (RectTransform* rt = rectTransform()) image_mesh::Simple(mesh, rt->rect(), uvRect, color);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // Both anchors become anchorMin, so sizeDelta is the whole size: a 256-wide texture with
    // uvRect.width 0.5 gives 128.
    rt->SetPlacement(rt->anchorMin(), rt->anchorMin(), rt->pivot(), rt->anchoredPosition(),
                     {texture->width() * uvRect.width, texture->height() * uvRect.height});
}

ENGINE_REFLECT(RawImage) {
    type.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
