// What the page may ask the running game in the browser: where a UI element is on the
// page, where a world object is, a component's field, the game's clock, and whether the log
// holds a line. The browser
// test finds its touch targets through these (every input it sends is a real touch); nothing here
// changes the game.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Data/StateDump.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UIHarness.h"

namespace {

std::string g_answer;  // the last answer, alive until the next question

// The box in CSS pixels with the origin top-left, as the page measures touches.
const char* Answer(engine::GameObject* target) {
    g_answer.clear();
    engine::ScreenBox box;
    std::string error;
    if (!target || !target->activeInHierarchy() || !engine::UIScreenBox(*target, box, error))
        return g_answer.c_str();
    const float k = 1.f / std::max(0.01f, engine::Screen::pixelsPerPoint());
    const float h = static_cast<float>(engine::Screen::height());
    char text[160];
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", box.min.x * k,
                  (h - box.max.y) * k, (box.max.x - box.min.x) * k, (box.max.y - box.min.y) * k);
    g_answer = text;
    return g_answer.c_str();
}

}  // namespace

extern "C" {

/// The page box of the active UI element at `path`, as JSON; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* elves_ui_box(const char* path) {
    if (!engine::Runtime::Exists()) return "";
    return Answer(engine::GameObject::Find(path));
}

/// The page box of the first active on-screen joystick; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* elves_joystick_box() {
    if (!engine::Runtime::Exists()) return "";
    for (engine::Scene* s : engine::Runtime::Get().LoadedScenes())
        for (auto& root : s->Roots())
            for (engine::Joystick* j : root->GetComponentsInChildren<engine::Joystick>())
                if (j->isActiveAndEnabled()) return Answer(&j->gameObject());
    return "";
}

/// The world x of the active object at `path` as text; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* elves_world_x(const char* path) {
    g_answer.clear();
    engine::GameObject* g = engine::Runtime::Exists() ? engine::GameObject::Find(path) : nullptr;
    if (g && g->activeInHierarchy()) g_answer = std::to_string(g->transform().position().x);
    return g_answer.c_str();
}

/// The field `field` of the first `type` component of the active object at `path`, as JSON
/// text (as the state dump writes it); empty when there is no such object, component or field.
EMSCRIPTEN_KEEPALIVE const char* elves_field(const char* path, const char* type,
                                             const char* field) {
    g_answer.clear();
    engine::GameObject* g = engine::Runtime::Exists() ? engine::GameObject::Find(path) : nullptr;
    if (!g || !g->activeInHierarchy()) return g_answer.c_str();
    for (auto& c : g->Components()) {
        const engine::TypeInfo* t = c->TypeName() == type ? c->GetTypeInfo() : nullptr;
        for (const engine::FieldInfo* f :
             t ? t->AllFields() : std::vector<const engine::FieldInfo*>{})
            if (f->name == field) {
                nlohmann::json out;
                try {
                    f->write(*c, out);
                    g_answer = out[f->name].dump();
                } catch (const std::exception&) {
                    g_answer.clear();
                }
                return g_answer.c_str();
            }
    }
    return g_answer.c_str();
}

/// Seconds of game time so far, unscaled (it runs slower than the clock when frames are slow).
EMSCRIPTEN_KEEPALIVE double elves_game_seconds() {
    return engine::Runtime::Exists() ? engine::Time::unscaledTime() : 0.0;
}

/// Seconds of scaled game time so far: they stand still while the game is paused.
EMSCRIPTEN_KEEPALIVE double elves_scaled_seconds() {
    return engine::Runtime::Exists() ? engine::Time::timeAsDouble() : 0.0;
}

/// Writes the state dump (as --dump does) to `file` in the page's memory file system.
EMSCRIPTEN_KEEPALIVE int elves_dump(const char* file) {
    return engine::Runtime::Exists() && engine::WriteStateDump(file) ? 1 : 0;
}

/// 1 when a log line so far contains `text`.
EMSCRIPTEN_KEEPALIVE int elves_log_contains(const char* text) {
    return engine::Log::Contains(text) ? 1 : 0;
}
}

#endif
