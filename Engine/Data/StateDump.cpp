/*
 * Takes a snapshot of the running game as indented JSON: frame, time, active scene and the objects
 * of all loaded scenes. Objects form one flat list, told apart by path and scene instead of
 * nesting. Unlike the scene writer, it also records default values and state fields.
 */
#include "Engine/Data/StateDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {
using json = nlohmann::json;

namespace {
void DumpObject(const GameObject& g, json& out) {
    json o;
    o["path"] = g.Path();
    o["scene"] = g.scene() ? g.scene()->name() : "";
    o["active"] = g.activeInHierarchy();
    o["activeSelf"] = g.activeSelf();
    o["tag"] = g.tag;
    o["layer"] = g.layer;
    Vector3 p = g.transform().position();
    o["position"] = json::array({p.x, p.y, p.z});
    json comps = json::array();
    for (auto& c : g.Components()) {
        json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->enabled();
        if (const TypeInfo* t = c->GetTypeInfo())
            for (const FieldInfo* f : t->AllFields()) {
                // A field that throws leaves a marker text under its name, and the dump carries on
                // with the next one.
                try {
                    f->write(*c, cj);
                } catch (const std::exception& e) {
                    cj[f->name] = std::string("<unwritable: ") + e.what() + ">";
                }
            }
        comps.push_back(std::move(cj));
    }
    o["components"] = comps;
    out.push_back(std::move(o));
    // The parent is already in the list, so it precedes its children.
    for (int i = 0; i < g.transform().childCount(); ++i)
        DumpObject(g.transform().GetChild(i).gameObject(), out);
}
}  // namespace

std::string DumpStateText() {
    json doc;
    doc["frame"] = Runtime::Get().time().frameCount;
    doc["time"] = Runtime::Get().time().time;
    doc["activeScene"] = Runtime::Get().ActiveScene().name();
    json objects = json::array();
    for (Scene* s : Runtime::Get().LoadedScenes())
        for (auto& r : s->Roots()) DumpObject(*r, objects);
    doc["objects"] = objects;
    return doc.dump(2);
}

bool WriteStateDump(const std::string& path) {
    // Replaces an earlier dump; the directory must exist, since ofstream does not create it.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        Log::Error("Cannot write dump file " + path);
        return false;
    }
    out << DumpStateText() << '\n';
    return static_cast<bool>(out);
}

}  // namespace engine
