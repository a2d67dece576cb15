#pragma once
// The project's 2D physics settings: gravity, solver iterations, query behaviour, the named
// layers and which layer pairs collide. They live in "ProjectSettings/Physics2D.json"
// under an asset root:
//
//   {
//     "gravity": [0, -9.81],
//     "velocityIterations": 8, "positionIterations": 3,
//     "queriesHitTriggers": true, "queriesStartInColliders": true,
//     "layers": {"Ground": 8, "Elves": 9},
//     "ignoreCollisions": [["Elves", "Elves"]]
//   }
//
// Every key is optional. Layer pairs not listed under "ignoreCollisions" collide.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Math.h"

namespace engine {

struct PhysicsSettings {
    Vector2 gravity{0.f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Ray casts and overlap tests report trigger colliders too.
    bool queriesHitTriggers = true;
    /// A ray cast that starts inside a collider reports it at distance 0.
    bool queriesStartInColliders = true;
    /// Named layers beyond the built-in ones (index -> name).
    std::vector<std::pair<int, std::string>> layers;
    /// Bit b of collides[a] is set when layers a and b collide (kept symmetric).
    std::array<uint32_t, 32> collides;

    PhysicsSettings() { collides.fill(0xFFFFFFFFu); }

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    /// The resource name of the settings file, under the asset roots.
    static constexpr const char* kFile = "ProjectSettings/Physics2D.json";

    /// Parses a settings document. On bad input returns nullopt and sets `error` to one line
    /// naming the file and the field.
    static std::optional<PhysicsSettings> Parse(const std::string& text, const std::string& file,
                                                std::string& error);
    /// The settings of the first asset root that has the file; defaults when none has it.
    /// A bad file is one error line in the log and gives the defaults.
    static PhysicsSettings Load();
};

}  // namespace engine
