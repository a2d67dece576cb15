/*
 * Answers spatial queries against the Box2D world and forwards its global settings. A static query
 * fetches the world, syncs it so that bodies match their transforms, and then runs a
 * PhysicsWorldImpl query, whose Box2D callback passes each candidate fixture through Accepts.
 * Among the PhysicsWorldImpl methods here, only WorldBounds syncs by itself; the others read the
 * bodies as they stand, so the sync has to come first. Without a Runtime, queries find nothing,
 * getters return defaults and setters do nothing.
 */
#include "Engine/Physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace engine {
namespace {

// Rays of infinite length are clipped to this (Box2D needs an end point).
constexpr float kLongestRay = 1e6f;

// Null without a Runtime, so callers check the result before using it.
PhysicsWorldImpl* World() {
    return Runtime::Exists() ? &PhysicsWorld::Get().impl() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- queries of the world

bool PhysicsWorldImpl::Accepts(const b2Fixture* f, int layerMask) const {
    int layer = detail::LayerOf(f);
    // The range test comes before the shift, because shifting by a negative count or by 32 and
    // more is undefined. Mask 8 accepts layer 3 alone: 8 >> 3 leaves bit 0 set.
    if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u))
        return false;
    if (f->IsSensor() && !settings.queriesHitTriggers) return false;
    // A fixture whose collider can no longer be resolved is not a hit.
    return detail::ColliderOf(f) != nullptr;
}

// With several colliders over the point, the one Box2D reports first wins; neither depth nor
// distance orders them.
Collider2D* PhysicsWorldImpl::FirstAtPoint(Vector2 point, int layerMask) {
    struct Query : b2QueryCallback {
        const PhysicsWorldImpl* world;
        b2Vec2 p;
        int mask;
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // Returning true goes on with the query, false ends it. QueryAABB compares bounding
            // boxes only, so the exact test on the shape is still needed.
            if (!world->Accepts(f, mask) || !f->TestPoint(p)) return true;
            found = f;
            return false;
        }
    } q;
    q.world = this;
    q.p = ToB2(point);
    q.mask = layerMask;
    b2AABB box;
    // The tiny box only gathers candidates; TestPoint uses p itself, so the margin does not widen
    // a hit.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world->QueryAABB(&q, box);
    return q.found ? detail::ColliderOf(q.found) : nullptr;
}

Collider2D* PhysicsWorldImpl::FirstOverlapping(const b2Shape& shape, const b2Transform& xf,
                                               int layerMask) {
    struct Query : b2QueryCallback {
        const PhysicsWorldImpl* world;
        const b2Shape* shape;
        b2Transform xf;
        int mask;
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!world->Accepts(f, mask)) return true;
            // A chain shape has one child per segment, so each has to be tested. The query shape
            // is always tested as child 0, so it must be a shape with a single child, such as a
            // circle or polygon.
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
                    found = f;
                    return false;
                }
            return true;
        }
    } q;
    q.world = this;
    q.shape = &shape;
    q.xf = xf;
    q.mask = layerMask;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world->QueryAABB(&q, box);
    return q.found ? detail::ColliderOf(q.found) : nullptr;
}

RaycastHit2D PhysicsWorldImpl::Raycast(Vector2 origin, Vector2 direction, float distance,
                                       int layerMask) {
    RaycastHit2D hit;
    Vector2 dir = direction.Normalized();
    // NaN has to be caught here, since std::clamp would pass it through.
    if (dir == Vector2::zero() || std::isnan(distance)) return hit;
    // A negative distance becomes 0 and an infinite one kLongestRay.
    float length = std::clamp(distance, 0.f, kLongestRay);
    // Done before the length check, so even a ray of length 0 reports a collider around its
    // origin. Distance and fraction keep their default 0.
    if (settings.queriesStartInColliders)
        if (Collider2D* inside = FirstAtPoint(origin, layerMask)) {
            hit.collider = inside;
            hit.rigidbody = inside->attachedRigidbody();
            hit.point = origin;
            hit.normal = -dir;
            return hit;
        }
    if (length <= 0) return hit;
    struct Ray : b2RayCastCallback {
        const PhysicsWorldImpl* world;
        int mask;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            if (!world->Accepts(f, mask)) return -1;  // ignore, go on
            best = f;
            point = p;
            normal = n;
            fraction = frac;
            // Box2D reports fixtures in no order of distance. After a hit at 0.6 the ray is cut
            // there, so a later one at 0.3 replaces it while one at 0.8 is not reported.
            return frac;  // only nearer hits from now on
        }
    } ray;
    ray.world = this;
    ray.mask = layerMask;
    world->RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    if (!ray.best) return hit;
    Collider2D* c = detail::ColliderOf(ray.best);
    hit.collider = c;
    hit.rigidbody = c ? c->attachedRigidbody() : nullptr;
    hit.point = {ray.point.x, ray.point.y};
    hit.normal = {ray.normal.x, ray.normal.y};
    hit.fraction = ray.fraction;
    // The fraction refers to the clamped length: 0.25 of a ray 8 long is a distance of 2.
    hit.distance = ray.fraction * length;
    return hit;
}

bool PhysicsWorldImpl::TestPoint(const Collider2D& c, Vector2 point) {
    for (b2Fixture* f : c.handle_.fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

// Joins the boxes of every child of every fixture. Returns false and leaves out untouched when the
// collider has no fixtures.
bool PhysicsWorldImpl::Bounds(const Collider2D& c, b2AABB& out) {
    bool any = false;
    for (b2Fixture* f : c.handle_.fixtures) {
        const b2Shape* shape = f->GetShape();
        // Polygons and edges carry a thin skin; the bounds are those of the shape itself.
        float skin = shape->GetType() == b2Shape::e_circle ? 0.f : shape->m_radius;
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            // With a skin of 0.01, a side reaching from -0.51 to 0.51 shrinks to -0.5 to 0.5. A
            // circle's radius is its real size, hence the skin of 0 above.
            box.lowerBound += b2Vec2(skin, skin);
            box.upperBound -= b2Vec2(skin, skin);
            if (any) {
                out.Combine(box);
            } else {
                out = box;
                any = true;
            }
        }
    }
    return any;
}

bool PhysicsWorldImpl::WorldBounds(const Collider2D& c, Rect& out) {
    auto& h = const_cast<Collider2D&>(c).handle_;  // the kept bounds are bookkeeping
    // Kept bounds hold only for a collider whose body is its own static one or a
    // Rigidbody2D on its own object (then its transform's world pose and scale are all the
    // sync reads), with nothing waiting to join that could take the collider over. Equal
    // local values up the chain give the same world pose, bit for bit, without working it
    // out: this is asked for every sun by every piece of clothing.
    const Rigidbody2D* rb = h.attachedTo.Get();
    const bool keepable = !rb || &rb->gameObject() == &c.gameObject();
    // Each test guards one input of the kept box: the built shape, waiting changes, the body's
    // moves, the offset, the transform chain and the shape's own values. If any differs, the box
    // is worked out again.
    if (keepable && h.boundsKnown && h.built && !h.pending && pendingBodies.empty() && !reattach &&
        (!rb || rb->handle_.moves == h.boundsBodyMoves) && c.offset == h.boundsOffset &&
        h.boundsChain.Same(c.transform()) && !c.ShapeValuesChanged()) {
        out = h.bounds;
        return true;
    }
    SyncOne(c);
    b2AABB box;
    // Cleared first, so that a failed Bounds leaves no old box marked as valid.
    h.boundsKnown = false;
    if (!Bounds(c, box)) return false;
    // Corners become position and size: (1, 2) to (4, 6) gives x 1, y 2, width 3, height 4.
    out = Rect{box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
               box.upperBound.y - box.lowerBound.y};
    // Read again after SyncOne, so the decision to keep the box rests on the current attachment.
    rb = h.attachedTo.Get();
    if (!rb || &rb->gameObject() == &c.gameObject()) {
        h.boundsKnown = true;
        h.bounds = out;
        h.boundsChain.Take(c.transform());
        h.boundsOffset = c.offset;
        h.boundsBodyMoves = rb ? rb->handle_.moves : 0;
    }
    return true;
}

// ---------------------------------------------------------------- Physics2D

RaycastHit2D::operator bool() const {
    return collider.Get() != nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorldImpl* w = World();
    if (!w) return {};
    w->Sync();
    return w->Raycast(origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorldImpl* w = World();
    if (!w) return nullptr;
    w->Sync();
    return w->FirstAtPoint(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    PhysicsWorldImpl* w = World();
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!w || !(radius > 0)) return nullptr;
    w->Sync();
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    // The circle's own centre stays at the local origin; the transform alone places it.
    xf.Set(ToB2(center), 0);
    return w->FirstOverlapping(circle, xf, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    PhysicsWorldImpl* w = World();
    if (!w || !(size.x > 0 && size.y > 0)) return nullptr;
    w->Sync();
    b2PolygonShape box;
    // SetAsBox takes half sizes: a 2 by 1 box passes 1 and 0.5.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2Transform xf;
    xf.Set(ToB2(center), angle * Mathf::Deg2Rad);
    return w->FirstOverlapping(box, xf, layerMask);
}

Vector2 Physics2D::gravity() {
    PhysicsWorldImpl* w = World();
    return w ? w->settings.gravity : PhysicsSettings{}.gravity;
}

void Physics2D::SetGravity(Vector2 g) {
    if (Runtime::Exists()) PhysicsWorld::Get().SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsWorldImpl* w = World();
    return w ? w->settings.queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (Runtime::Exists()) PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

bool Physics2D::queriesStartInColliders() {
    PhysicsWorldImpl* w = World();
    return w ? w->settings.queriesStartInColliders : true;
}

void Physics2D::SetQueriesStartInColliders(bool hit) {
    if (Runtime::Exists()) PhysicsWorld::Get().SetQueriesStartInColliders(hit);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The flag is turned round, as the settings store which layers collide, not which are ignored.
    if (Runtime::Exists()) PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorldImpl* w = World();
    // Without a world no pair counts as ignored.
    return w && !w->settings.LayersCollide(a, b);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorldImpl* w = World()) w->Sync();
}

}  // namespace engine
