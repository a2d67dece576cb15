/*
 * Holds a shader name, texture placement and a small set of numeric properties, and reads them
 * from JSON. Property names are turned into process-wide integer ids, and each material stores its
 * values under those ids. Setters advance version_, which the effects' picture cache compares to
 * decide whether a processed picture must be remade. Loading is forgiving: a document that can't
 * be parsed yields null, while a bad entry is logged and the rest still loads.
 */
#include "Engine/Render/Material.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"

namespace engine {
namespace {

struct PropertyNames {
    std::mutex mutex;  // materials may be read on the scene loader thread
    std::unordered_map<std::string, int> ids;
    // Slot 0 is taken by the empty name, so real ids start at 1 and an id is the index of its name
    // here.
    std::vector<std::string> names{""};
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)) {}

// The first request for a name assigns the next index and later ones return the same id. Lookup
// and insertion happen under one lock, so two threads asking for a new name can't give it two ids.
// Ids follow the order of first use, so they may differ between runs and shouldn't be saved.
int Material::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Material::IDToName(int id) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    // Ids outside the table get the empty name: with three entries, 1 and 2 are real names, while
    // -1, 0 and 3 all give "".
    if (id < 0 || static_cast<size_t>(id) >= n.names.size()) return n.names[0];
    return n.names[id];
}

int Material::ColorId() {
    static const int id = PropertyToID("_Color");
    return id;
}

// The copy has its own properties and its own version count, so changing it leaves the original's
// cached pictures valid. The texture is shared, not duplicated.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader_);
    copy->properties_ = properties_;
    copy->offset_ = offset_;
    copy->scale_ = scale_;
    copy->mainTexture = mainTexture;
    copy->blend = blend;
    copy->resourcePath = resourcePath + " (Instance)";
    return copy;
}

// Counts as a change even when the name is the same, unlike the property and offset setters.
void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    ++version_;
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

// Overwrites the entry with this id or appends one, so an id occurs at most once and Find can stop
// at the first match. Writing an equal value of the same kind leaves the version alone; otherwise
// code that sets a constant every frame would force cached pictures to be remade every frame.
void Material::Set(int id, Property::Kind kind, Vector4 value) {
    for (Property& p : properties_)
        if (p.id == id) {
            if (p.kind == kind && p.value == value) return;
            p.kind = kind;
            p.value = value;
            ++version_;
            return;
        }
    properties_.push_back({id, kind, value});
    ++version_;
}

void Material::SetFloat(int id, float value) {
    Set(id, Property::Float, {value, 0, 0, 0});
}
// The kind isn't checked: on a colour property this returns the red channel. A missing property
// reads as 0.
float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p ? p->value.x : 0.f;
}
void Material::SetColor(int id, Color c) {
    Set(id, Property::Color, {c.r, c.g, c.b, c.a});
}
Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    // White leaves other colours unchanged when multiplied, so an unset colour acts as no tint.
    if (!p) return Color::white();
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}
void Material::SetVector(int id, Vector4 v) {
    Set(id, Property::Vector, v);
}
Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p ? p->value : Vector4{};
}
bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}

void Material::SetMainTextureOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ++version_;
}
void Material::SetMainTextureScale(Vector2 scale) {
    if (scale == scale_) return;
    scale_ = scale;
    ++version_;
}
void Material::SetTextureOffset(std::string_view textureName, Vector2 offset) {
    // There is one offset per material, so other texture names are refused with a warning; the
    // getter returns a zero offset for them without logging.
    if (textureName != "_MainTex") {
        Log::Warning("Material '" + name() + "' has no texture " + std::string(textureName));
        return;
    }
    SetMainTextureOffset(offset);
}
Vector2 Material::GetTextureOffset(std::string_view textureName) const {
    return textureName == "_MainTex" ? offset_ : Vector2{};
}

// Returns null only when the text isn't valid JSON or its top level isn't an object. After that a
// material is always returned, with defaults wherever a key is absent.
std::shared_ptr<Material> Material::FromJson(const std::string& text, const std::string& file) {
    json doc;
    try {
        doc = ParseJson(text, "");
    } catch (const DataError& e) {
        Log::Error("Material " + file + ": " + e.what());
        return nullptr;
    }
    if (!doc.is_object()) {
        Log::Error("Material " + file + ": not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // Each key gets its own try block, so a DataError in one is logged and the keys after it are
    // still applied.
    auto field = [&](const std::string& name, auto&& apply) {
        if (!doc.contains(name)) return;
        ReadContext ctx(file, "", name);
        try {
            apply(doc[name], ctx);
        } catch (const DataError& e) {
            Log::Error(e.what());
        }
    };
    // A misspelt key would otherwise be skipped silently, since field only looks up the names it
    // is given; it is reported but doesn't stop the load.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* known[] = {"shader",       "texture", "textureOffset",
                                      "textureScale", "blend",   "properties"};
        if (std::find_if(std::begin(known), std::end(known),
                         [&](const char* k) { return it.key() == k; }) == std::end(known))
            Log::Error(ReadContext(file, "", it.key()).Describe("unknown key"));
    }
    field("shader", [&](const json& j, ReadContext& c) {
        std::string s;
        FieldTraits<std::string>::Read(j, s, c);
        // Written directly, bypassing SetShader: nobody else holds the new material yet, so no
        // version change is needed.
        m->shader_ = s;
    });
    field("texture", [&](const json& j, ReadContext& c) {
        FieldTraits<std::shared_ptr<Texture>>::Read(j, m->mainTexture, c);
    });
    field("textureOffset",
          [&](const json& j, ReadContext& c) { FieldTraits<Vector2>::Read(j, m->offset_, c); });
    field("textureScale",
          [&](const json& j, ReadContext& c) { FieldTraits<Vector2>::Read(j, m->scale_, c); });
    field("blend", [&](const json& j, ReadContext& c) {
        std::string s;
        FieldTraits<std::string>::Read(j, s, c);
        if (s == "alpha")
            m->blend = BlendMode::Alpha;
        else if (s == "additive")
            m->blend = BlendMode::Additive;
        else
            c.Fail("expected \"alpha\" or \"additive\"");
    });
    field("properties", [&](const json& j, ReadContext& c) {
        if (!j.is_object()) c.Fail("expected an object of property values");
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext pc(file, "", "properties." + it.key());
            // Caught per property, inside the handler for the whole block, so one bad value
            // doesn't drop the properties after it.
            try {
                const json& v = it.value();
                int id = PropertyToID(it.key());
                // The JSON type picks the property kind: 0.5 becomes a float, a string a colour
                // and a list a vector.
                if (v.is_number()) {
                    m->SetFloat(id, ReadFloat(v, pc));
                } else if (v.is_string()) {
                    m->SetColor(id, detail::ParseColor(v, pc));
                } else if (v.is_array()) {
                    float f[4] = {0, 0, 0, 0};
                    detail::ReadFloats(v, f, 4, 2, pc);
                    m->SetVector(id, {f[0], f[1], f[2], f[3]});
                } else {
                    pc.Fail("expected a number, a colour \"#RRGGBB\" or a list of numbers");
                }
            } catch (const DataError& e) {
                Log::Error(e.what());
            }
        }
    });
    return m;
}

void RegisterMaterialLoader() {
    Resources::RegisterLoader<Material>({".json"}, [](const std::string& file) {
        auto text = Resources::ReadFile(file);
        if (!text) {
            Log::Error("Cannot read material " + file);
            return std::shared_ptr<Asset>();
        }
        // A null from FromJson is passed on, so callers see unreadable and malformed files alike;
        // the log tells them apart.
        return std::shared_ptr<Asset>(Material::FromJson(*text, file));
    });
}

}  // namespace engine
