#pragma once
// Physics2D: queries against the 2D physics world (ray casts, point and area tests) and the
// world's global settings. Queries see every transform as it is at the moment of the call.

#include <limits>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/LayerMask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;  // none when nothing was hit
    Ref<Rigidbody2D> rigidbody;
    Vector2 point;
    /// Surface normal at the hit; the reverse of the ray's direction when it started inside.
    Vector2 normal;
    float distance = 0;
    /// Distance as a fraction of the ray's length.
    float fraction = 0;

    /// True when something was hit (and is still there).
    explicit operator bool() const;
    /// The hit collider's transform; null when nothing was hit.
    Transform* transform() const;
};

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    /// The closest collider on `layerMask` along the ray, or a hit that reads false. An
    /// infinite distance is clipped to a very long ray. Triggers count while
    /// queriesHitTriggers is on; a collider containing the origin is hit at distance 0 while
    /// queriesStartInColliders is on.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);
    /// A collider on `layerMask` that contains the point, or null. Do not keep the pointer.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    /// A collider on `layerMask` that overlaps the circle, or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius,
                                     int layerMask = DefaultRaycastLayers);
    /// A collider on `layerMask` that overlaps the box (`angle` in degrees), or null.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers);

    /// The world's settings for this run (read from the project settings at start).
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool hit);
    /// Whether layers a and b stop colliding (and stop reporting trigger contacts).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Moves every body to its transform now (steps and queries do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
