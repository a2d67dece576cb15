#include <set>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Render/Effects/Effect.h"

namespace engine {

const Effect* FindEffect(std::string_view shader) {
    static const std::vector<Effect> effects = {};
    if (shader.empty() || shader == "Default" || shader == "Sprites/Default") return nullptr;
    for (const Effect& e : effects)
        if (e.shader == shader) return &e;
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(shader)).second)
        Log::Warning("Unknown shader \"" + std::string(shader) + "\"; drawing it plainly");
    return nullptr;
}

}  // namespace engine
