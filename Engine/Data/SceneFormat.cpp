/*
 * Builds detached trees of game objects from JSON documents and writes live objects back in the
 * same form. Reading recurses from the root list into children, while one ReadContext carries the
 * file, object path and field that an error reports, so each step must set or clear them before it
 * can fail. Fixups queued in that context run last, when paths can be looked up in the finished
 * roots. Copying a live object is a write followed by a read, so both halves must agree on keys
 * and defaults.
 */
#include "Engine/Data/SceneFormat.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/Resources.h"

namespace engine {
using json = nlohmann::json;

namespace {

// Walks the keys of the JSON, not the fields of the type: a field absent from the file keeps the
// value the component was created with, and a key the type lacks is an error. nlohmann::json sorts
// object keys, so fields are read in alphabetical order, not in file order.
void ReadFields(Component& c, const TypeInfo& type, const json& j, ReadContext& ctx,
                std::initializer_list<const char*> reserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool skip = false;
        for (const char* r : reserved) skip = skip || key == r;
        if (skip) continue;
        const FieldInfo* f = type.FindField(key);
        ctx.field = key;
        // Fail must not return: f is dereferenced on the next line.
        if (!f) ctx.Fail("unknown field for " + type.name);
        f->read(c, it.value(), ctx);
    }
    ctx.field.clear();
}

// Each check relies on the one before it, and `out` is set only once all have passed. The
// component comes back unattached with its fields unread; the caller does both.
std::unique_ptr<Component> CreateComponent(const json& j, ReadContext& ctx, const TypeInfo*& out) {
    if (!j.is_object()) ctx.Fail("a component is an object with a \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) ctx.Fail("component without \"type\"");
    std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
    if (!type->create) ctx.Fail("component type \"" + typeName + "\" cannot be created");
    out = type;
    return type->create();
}

// `index` is the entry's place in its list: an entry without a name is named by it, not by
// the object read before it.
std::unique_ptr<GameObject> ReadObject(const json& j, ReadContext& ctx, const std::string& parent,
                                       size_t index) {
    // The second child of "Menu" is "Menu/[1]" until its name is known, then for example
    // "Menu/Title".
    ctx.objectPath = (parent.empty() ? "" : parent + "/") + "[" + std::to_string(index) + "]";
    ctx.field.clear();
    if (!j.is_object()) ctx.Fail("an object entry must be a JSON object");
    if (!j.contains("name") || !j["name"].is_string()) ctx.Fail("object without a \"name\"");
    std::string name = j["name"].get<std::string>();
    ctx.objectPath = parent.empty() ? name : parent + "/" + name;
    // Kept in a local because reading the children overwrites ctx.objectPath.
    std::string path = ctx.objectPath;
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"name",      "tag",        "layer",   "active",
                                      "transform", "components", "children"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            ctx.field = it.key();
            ctx.Fail("unknown object key");
        }
    }

    // The transform first: a RectTransform (or other subclass) replaces the plain one.
    std::unique_ptr<Transform> transform;
    const TypeInfo* transformType = TypeRegistry::Get().Find("Transform");
    // j is const, so operator[] cannot add a missing key and may only be used after contains() has
    // found it.
    const json* tj = j.contains("transform") ? &j["transform"] : nullptr;
    if (tj) {
        if (!tj->is_object()) {
            ctx.field = "transform";
            ctx.Fail("expected an object");
        }
        if (tj->contains("type")) {
            const TypeInfo* t = nullptr;
            std::unique_ptr<Component> c = CreateComponent(*tj, ctx, t);
            auto* asTransform = dynamic_cast<Transform*>(c.get());
            if (!asTransform) {
                ctx.field = "transform";
                ctx.Fail("type \"" + t->name + "\" is not a transform");
            }
            // Released only after the cast has succeeded; until then c owns the component and
            // frees it if Fail throws.
            c.release();
            transform.reset(asTransform);
            transformType = t;
        }
    }
    // Without a "type" key the pointer is null here, and the fields below are read into the
    // object's own transform as a plain Transform.
    auto obj = std::make_unique<GameObject>(name, std::move(transform));
    if (tj && transformType) ReadFields(obj->transform(), *transformType, *tj, ctx, {"type"});

    if (j.contains("tag")) {
        ctx.field = "tag";
        if (!j["tag"].is_string()) ctx.Fail("expected text");
        obj->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        ctx.field = "layer";
        const json& l = j["layer"];
        // A number must lie in 0..31, while text is looked up as a name. So 5 is stored as it is,
        // 32 ends in the error, and "5" in quotes counts as a name.
        if (auto n = JsonInt<int>(l); n && *n >= 0 && *n < 32) {
            obj->layer = *n;
        } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0) {
            obj->layer = Layers::NameToLayer(l.get<std::string>());
        } else {
            ctx.Fail("unknown layer " + l.dump());
        }
    }
    if (j.contains("active")) {
        ctx.field = "active";
        if (!j["active"].is_boolean()) ctx.Fail("expected true or false");
        // Set directly: the object is detached, nothing wakes yet.
        if (!j["active"].get<bool>()) obj->SetActive(false);
    }
    // Otherwise an error in the components would be reported against the last key read above.
    ctx.field.clear();

    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) {
            ctx.field = "components";
            ctx.Fail("expected a list");
        }
        for (const json& cj : list) {
            ctx.objectPath = path;
            const TypeInfo* type = nullptr;
            std::unique_ptr<Component> c = CreateComponent(cj, ctx, type);
            // Attached before its fields are read; from here the object owns it and ref stays the
            // way to reach it.
            Component& ref = obj->AddComponent(std::move(c));
            if (cj.contains("enabled")) {
                ctx.field = "enabled";
                if (!cj["enabled"].is_boolean()) ctx.Fail("expected true or false");
                ref.SetEnabled(cj["enabled"].get<bool>());
            }
            // Both reserved keys are already dealt with and must not reach the field lookup.
            ReadFields(ref, *type, cj, ctx, {"type", "enabled"});
        }
    }
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array()) {
            ctx.objectPath = path;
            ctx.field = "children";
            ctx.Fail("expected a list");
        }
        for (size_t i = 0; i < list.size(); ++i)
            obj->transform().AdoptChild(ReadObject(list[i], ctx, path, i));
    }
    // After the children, the context still names the last descendant read.
    ctx.objectPath = path;
    return obj;
}

// For "/Menu/Panel/Title" the leading slash is dropped, "Menu" picks the root and "Panel/Title" is
// searched below it. If several roots share the name, a longer path tries each in turn, while a
// bare root name gives the first. Null when nothing matches.
GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                        const std::string& path) {
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    auto slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    for (auto& r : roots) {
        if (r->name != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->transform().Find(p.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

json ParseDataFile(const std::string& text, const std::string& file) {
    return ParseJson(text, file);
}

std::vector<std::unique_ptr<GameObject>> ReadObjectTree(const json& doc, const std::string& file,
                                                        PendingAssets* pendingAssets) {
    ReadContext ctx;
    ctx.file = file;
    ctx.pendingAssets = pendingAssets;
    if (!doc.is_object()) ctx.Fail("expected a JSON object with \"format\" and \"objects\"");
    if (!doc.contains("format") || !doc["format"].is_number()) {
        ctx.field = "format";
        ctx.Fail("missing format version");
    }
    // An empty result compares unequal to the version, so a number that does not convert to int is
    // rejected here too.
    if (JsonInt<int>(doc["format"]) != kSceneFormatVersion) {
        ctx.field = "format";
        ctx.Fail("unsupported format version " + doc["format"].dump());
    }
    // "comment" is accepted only at this top level; inside an object entry it is an unknown key.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "format" && it.key() != "objects" && it.key() != "comment") {
            ctx.field = it.key();
            ctx.Fail("unknown key");
        }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.field = "objects";
        ctx.Fail("missing list of objects");
    }
    // Owns the trees while they are built, so an exception from any later step frees them.
    std::vector<std::unique_ptr<GameObject>> roots;
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) roots.push_back(ReadObject(objects[i], ctx, "", i));
    ctx.objectPath.clear();
    ctx.field.clear();
    // Captures the local roots by reference, so the resolver must not be used after this function
    // returns. The fixups wait until now so that a path may lead to an object that comes later in
    // the file.
    ctx.resolver = [&roots](const std::string& path) { return FindInRoots(roots, path); };
    for (auto& fix : ctx.fixups) fix();
    return roots;
}

std::unique_ptr<Scene> ReadScene(const std::string& name, const json& doc, const std::string& file,
                                 PendingAssets* pendingAssets) {
    // The whole tree is read before the Scene is made, so a broken document throws without
    // creating one.
    auto roots = ReadObjectTree(doc, file, pendingAssets);
    auto scene = std::make_unique<Scene>(name);
    for (auto& r : roots) scene->AddRoot(std::move(r));
    return scene;
}

// ---------------------------------------------------------------- writing

json WriteObject(const GameObject& object, bool includeState) {
    // Values equal to the defaults (tag "Untagged", layer 0, active, enabled) are left out. The
    // reader leaves such values untouched, so these defaults must match those of a new object.
    json j;
    j["name"] = object.name;
    if (object.tag != "Untagged") j["tag"] = object.tag;
    if (object.layer != 0) {
        std::string ln = Layers::LayerToName(object.layer);
        // The reader takes both forms; the number serves layers that have no name.
        j["layer"] = ln.empty() ? json(object.layer) : json(ln);
    }
    if (!object.activeSelf()) j["active"] = false;
    auto writeFields = [&](const Component& c, json& out) {
        const TypeInfo* t = c.GetTypeInfo();
        if (!t) return;
        for (const FieldInfo* f : t->AllFields())
            if (includeState || !f->state) f->write(c, out);
    };
    json tj = json::object();
    const Transform& tr = object.transform();
    // The reader assumes Transform when the type is absent, so only a subclass has to be named.
    if (const TypeInfo* t = tr.GetTypeInfo(); t && t->name != "Transform") tj["type"] = t->name;
    writeFields(tr, tj);
    j["transform"] = tj;
    json comps = json::array();
    for (auto& c : object.Components()) {
        // The transform is also in the component list; it already has its own key.
        if (c.get() == &tr) continue;
        json cj;
        cj["type"] = c->TypeName();
        if (!c->enabled()) cj["enabled"] = false;
        writeFields(*c, cj);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = comps;
    if (tr.childCount() > 0) {
        json children = json::array();
        for (int i = 0; i < tr.childCount(); ++i)
            children.push_back(WriteObject(tr.GetChild(i).gameObject(), includeState));
        j["children"] = children;
    }
    return j;
}

json WriteDocument(const std::vector<const GameObject*>& roots, bool includeState) {
    json doc;
    doc["format"] = kSceneFormatVersion;
    json objects = json::array();
    for (const GameObject* r : roots) objects.push_back(WriteObject(*r, includeState));
    doc["objects"] = objects;
    return doc;
}

// ---------------------------------------------------------------- templates

namespace {
// Takes the roots by value, so the extra ones are destroyed on return.
GameObject* Attach(std::vector<std::unique_ptr<GameObject>> roots, Transform* parent,
                   bool worldPositionStays) {
    if (roots.empty()) return nullptr;
    // A template has one root; extra roots are ignored with a warning.
    if (roots.size() > 1) Log::Warning("Template has several roots; only the first is used");
    std::unique_ptr<GameObject> obj = std::move(roots.front());
    // Read before attaching. With worldPositionStays, this local position becomes the world
    // position: a template at x = 2 under a parent at x = 10, unrotated and unscaled, ends at
    // world x = 2 instead of 12.
    Vector3 pos = obj->transform().localPosition;
    GameObject& ref = parent ? parent->AdoptChild(std::move(obj))
                             : Runtime::Get().ActiveScene().AddRoot(std::move(obj));
    if (worldPositionStays && parent) ref.transform().SetPosition(pos);
    // Null if the id no longer resolves after attaching, so callers must expect null even from a
    // valid template.
    return Object::Resolve(ref.GetId()) ? &ref : nullptr;
}
}  // namespace

// The parsed document is only read, so one prefab can be instantiated many times. A prefab without
// a document gives null with no log line.
GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    if (!prefab.doc) return nullptr;
    try {
        return Attach(ReadObjectTree(*prefab.doc, prefab.file), parent, worldPositionStays);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    try {
        // State fields are included so that the copy takes over the original's current values, not
        // just what a scene file would hold.
        json doc = WriteDocument({&original}, true);
        return Attach(ReadObjectTree(doc, "<copy of " + original.name + ">"), parent,
                      worldPositionStays);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

namespace {
// The comma expression runs the registration during static initialization, so RegisterLoader has
// to work before main starts.
[[maybe_unused]] const bool g_prefabLoaderRegistered = (RegisterPrefabLoader(), true);
}  // namespace

// Loading checks only the JSON syntax; format version, keys and types are checked at each
// Instantiate. An unreadable file gives null without a log line here, a syntax error gives null
// with one.
void RegisterPrefabLoader() {
    Resources::RegisterLoader<Prefab>(
        {".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
            auto text = Resources::ReadFile(file);
            if (!text) return nullptr;
            try {
                auto prefab = std::make_shared<Prefab>();
                prefab->file = file;
                prefab->doc = std::make_shared<const json>(ParseDataFile(*text, file));
                return prefab;
            } catch (const DataError& e) {
                Log::Error(e.what());
                return nullptr;
            }
        });
}

}  // namespace engine
