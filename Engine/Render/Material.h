#pragma once
// Material: how a renderer's picture is drawn. A shader name picks the drawing effect
// ("Default", "Dissolve", "RectHole", "CircleHole", "EnergyGauge", "ClothSway"; see
// docs/ARCHITECTURE.md, "Rendering") and named properties (floats, colours, vectors) tune it.
// Loaded by path from Resources/Materials/ ("Materials/Dissolve" reads
// Resources/Materials/Dissolve.json):
//   {"shader": "Dissolve", "texture": "Sprites/FX/noise", "textureOffset": [0, 0],
//    "textureScale": [1, 1], "blend": "alpha"|"additive",
//    "properties": {"_Dissolve": 1, "_EdgeColor": "#FFD080", "_Center": [0, 0, 0, 0]}}
// A number is a float property, "#RRGGBB(AA)" a colour, an array of 2 to 4 numbers a vector.
//
// Loaded materials are shared by every renderer that names them. Give a renderer its own
// copy with Clone() (SpriteRenderer::material() does this) before changing properties that
// should not show on the others.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

class Material : public Asset {
public:
    explicit Material(std::string shader = "Default");

    /// The process-wide id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    /// The name of an id (empty for an unknown id).
    static const std::string& IDToName(int id);

    /// A new material with the same shader, texture, blend and property values. Its name
    /// and resource path are this one's plus " (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);

    // --- properties (by name or by id; setting creates the property) ---
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    /// The float, or 0 when the material has no such property.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, Color value);
    /// The colour, or white when absent.
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
    void SetVector(int id, Vector4 value);
    /// The vector, or zero when absent.
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const;

    // --- main texture ---
    /// Drawn instead of the renderer's own texture when set.
    std::shared_ptr<Texture> mainTexture;
    /// Offset of the main texture in texture widths (scrolling layers); it wraps around when
    /// the texture repeats.
    Vector2 mainTextureOffset() const { return offset_; }
    void SetMainTextureOffset(Vector2 offset);
    Vector2 mainTextureScale() const { return scale_; }
    void SetMainTextureScale(Vector2 scale);
    /// Texture offset by texture property name; "_MainTex" is the main texture (the only one).
    void SetTextureOffset(std::string_view textureName, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view textureName) const;
    /// The "_Color" property (white when absent): multiplies the renderer's colour.
    Color color() const { return GetColor(ColorId()); }
    void SetColorTint(Color c) { SetColor(ColorId(), c); }

    BlendMode blend = BlendMode::Alpha;

    /// Rises on every change; effect caches compare it.
    uint64_t version() const { return version_; }

    /// Reads a material file's JSON text. Bad fields are one log line each naming the file
    /// and field; null only when the text is not a JSON object.
    static std::shared_ptr<Material> FromJson(const std::string& text, const std::string& file);

private:
    static int ColorId();
    struct Property {
        int id;
        enum Kind { Float, Color, Vector } kind;
        Vector4 value;
    };
    const Property* Find(int id) const;
    void Set(int id, Property::Kind kind, Vector4 value);

    std::string shader_;
    std::vector<Property> properties_;
    Vector2 offset_{0, 0};
    Vector2 scale_{1, 1};
    uint64_t version_ = 1;
};

/// Registers the Material loader (".json" under Resources/). The render module does this at
/// program start.
void RegisterMaterialLoader();

}  // namespace engine
