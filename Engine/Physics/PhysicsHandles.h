#pragma once
// What a body or collider component keeps about its part of the physics world. Only the
// physics world reads and writes these; Box2D types are named but not included here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Transform;

namespace detail {

constexpr size_t kNotListed = std::numeric_limits<size_t>::max();

/// A transform pose (world x, y and z-rotation in degrees) as the world last saw or wrote it.
struct Pose2D {
    Vector2 position;
    float rotation = 0;
    bool operator==(const Pose2D&) const = default;
};

/// A 2D affine map x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Affine2D&) const = default;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The map that applies this one first, then `outer`.
    Affine2D Then(const Affine2D& outer) const {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
};

/// The transforms from one up to its root with their local values, up to a few levels:
/// while the same transforms hold the same values, its world pose and scale are the same
/// bit for bit, without working them out (a deeper chain is never the same).
struct TransformChain {
    static constexpr int kMaxDepth = 6;
    /// One transform's local position, rotation and scale as their bits (x, y, z, rotation,
    /// x, y, z): compared bit for bit, the same bits give the same pose.
    using LocalBits = std::array<uint32_t, 7>;
    struct Level {
        ObjectId transform;
        LocalBits local{};
    };
    // (the depth and the first levels first: most checks read one or two levels)
    int depth = 0;  // 0: not taken (or too deep)
    std::array<Level, kMaxDepth> levels;

    void Take(const Transform& t);
    /// The same transforms up to the root, with the same values.
    bool Same(const Transform& t) const { return Holds(t, true); }
    /// As many transforms up to the root, with the same values (which is all a world pose
    /// and scale are made of): the same answer without reading the transforms' ids.
    bool SameValues(const Transform& t) const { return Holds(t, false); }
    void Forget() { depth = 0; }

private:
    bool Holds(const Transform& t, bool sameTransforms) const;
};

// (What every sync reads comes first, so that a body or collider that has not changed
// is passed over after reading few cache lines.)
struct BodyHandle {
    b2Body* body = nullptr;
    // Settings as applied to the body, to notice changes made from code.
    int appliedType = -1;
    float appliedGravityScale = 0, appliedMass = 0, appliedDrag = 0, appliedAngularDrag = 0;
    bool appliedFreezeRotation = false;
    // The component's own values as last read (before checking): unchanged, nothing to do.
    bool read = false;
    float readGravityScale = 0, readDrag = 0, readAngularDrag = 0;
    bool massDirty = false;
    TransformChain chain;           // the transform as `pose` was read from it
    size_t listIndex = kNotListed;  // slot in the world's body list while wanted
    bool pending = false;           // wanted but not yet created
    Pose2D pose;                    // transform pose at the last sync or write-back
    Pose2D bodyPose;                // Box2D pose after the last sync (radians in rotation)
    unsigned moves = 0;             // counts the times Box2D placed or moved the body
    // Velocity kept while the body is out of the world (and given to it when it comes back).
    Vector2 velocity;
    float angularVelocity = 0;  // degrees per second
    // MovePosition / MoveRotation targets for the next step.
    bool moveTo = false, rotateTo = false;
    Vector2 moveTarget;
    float rotateTarget = 0;
};

struct ColliderHandle {
    bool built = false;  // fixtures were made (possibly none for a bad shape)
    // Values the fixtures were built from.
    bool trigger = false;
    int layer = 0;
    float friction = 0, bounciness = 0;
    Vector2 offset;
    TransformChain chain;  // the transform as the last sync found it in line
    Vector3 bodyScale;     // world scale of the body's transform
    Affine2D relative;     // local chain from this collider's transform to the body's
    std::vector<b2Fixture*> fixtures;
    b2Body* ownBody = nullptr;      // static body of a collider without a Rigidbody2D
    Ref<Rigidbody2D> attachedTo;    // the Rigidbody2D whose body holds the fixtures, if any
    size_t listIndex = kNotListed;  // slot in the world's collider list while wanted
    bool pending = false;           // wanted but not yet built
    Pose2D ownPose;                 // pose of the own static body's transform
    // World bounds as last computed, and what they were computed from: they hold while
    // the shape, its body's place in Box2D and the local values of the transform and its
    // parents (which make its world pose and scale) stay as they were.
    bool boundsKnown = false;
    TransformChain boundsChain;
    Vector2 boundsOffset;
    unsigned boundsBodyMoves = 0;
    Rect bounds;
};

}  // namespace detail
}  // namespace engine
