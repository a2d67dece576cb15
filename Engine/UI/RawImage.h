#pragma once
// RawImage: shows a texture (or part of it, uvRect) stretched over its rectangle, for
// pictures that are not sprites (a rendered texture, a generated picture).

#include <memory>

#include "Engine/UI/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, normalised, origin bottom-left.
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& mesh) const override;
    std::shared_ptr<Texture> mainTexture() const override { return texture; }
    void SetNativeSize() override;
};

}  // namespace engine
