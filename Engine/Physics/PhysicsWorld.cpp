#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Convert.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace engine {
namespace {

using detail::Affine2D;
using detail::kNotListed;
using detail::Pose2D;

// Points closer than this are one point (Box2D's own welding distance).
constexpr float kWeld = 0.5f * b2_linearSlop;
// Twice the smallest polygon area Box2D takes without complaint.
constexpr float kMinArea2 = 1e-6f;

Pose2D PoseOf(const Transform& t) {
    // A root's world pose is its local one (the same values position() would compute).
    if (!t.parent()) return Pose2D{{t.localPosition.x, t.localPosition.y}, t.localRotation};
    Vector3 p = t.position();
    return Pose2D{{p.x, p.y}, t.rotation()};
}

Pose2D BodyPoseOf(const b2Body* body) {
    b2Vec2 p = body->GetPosition();
    return Pose2D{{p.x, p.y}, body->GetAngle()};
}

Affine2D LocalAffine(const Transform& t) {
    float r = t.localRotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return Affine2D{cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y,
                    cs * t.localScale.y, t.localPosition.x,   t.localPosition.y};
}

// The chain of local transforms from `from` up to (not including) `ancestor`. Built from
// local values only, so it does not change when the ancestor moves.
Affine2D RelativeAffine(const Transform& from, const Transform& ancestor) {
    Affine2D m;
    for (const Transform* t = &from; t && t != &ancestor; t = t->parent())
        m = m.Then(LocalAffine(*t));
    return m;
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

void WakeTouching(b2Body* body) {
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

// Sleeping bodies do not find contacts with static shapes that appear around them.
void WakeOverlapping(b2World& world, b2Body* body) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    body->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            world.QueryAABB(&waker, f->GetAABB(i));
}

void Teleport(b2World& world, b2Body* body, const Pose2D& pose) {
    bool dynamic = body->GetType() == b2_dynamicBody;
    if (!dynamic) WakeTouching(body);
    body->SetTransform(ToB2(pose.position), pose.rotation * Mathf::Deg2Rad);
    if (dynamic)
        body->SetAwake(true);
    else
        WakeOverlapping(world, body);
}

// Limits for values handed to Box2D (beyond them a body leaves the world in one step).
constexpr float kMaxSpin = 1e6f;  // degrees per second
constexpr float kMaxDamping = 1e6f;
constexpr float kMaxGravityScale = 1e4f;
constexpr float kMaxMaterial = 1e6f;  // friction, bounciness

float CheckedGravityScale(PhysicsWorldImpl& w, const Rigidbody2D& rb) {
    return w.Checked(rb, "gravityScale", rb.gravityScale, -kMaxGravityScale, kMaxGravityScale, 1);
}
float CheckedDrag(PhysicsWorldImpl& w, const Rigidbody2D& rb) {
    return w.Checked(rb, "drag", rb.drag, 0, kMaxDamping, 0);
}
float CheckedAngularDrag(PhysicsWorldImpl& w, const Rigidbody2D& rb) {
    return w.Checked(rb, "angularDrag", rb.angularDrag, 0, kMaxDamping, 0.05f);
}

std::string Describe(const Collider2D& c, const std::string& problem) {
    return c.TypeName() + " of '" + c.gameObject().Path() + "': " + problem;
}

}  // namespace

// ---------------------------------------------------------------- TransformChain

namespace {

uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);  // the browser's library has no std::bit_cast
    return bits;
}

}  // namespace

void detail::TransformChain::Take(const Transform& t) {
    depth = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (depth == kMaxDepth) {
            depth = 0;
            return;
        }
        const Vector3 &pos = p->localPosition, &scale = p->localScale;
        levels[depth++] = {p->GetId(),
                           {Bits(pos.x), Bits(pos.y), Bits(pos.z), Bits(p->localRotation),
                            Bits(scale.x), Bits(scale.y), Bits(scale.z)}};
    }
}

bool detail::TransformChain::Holds(const Transform& t, bool sameTransforms) const {
    // Compared bit for bit: the same bits give the same pose (a -0 or a NaN read again is
    // just work done again, as an == that fails would make it). One test for all seven
    // values: this runs for every collider and body at every sync. (A transform's id sits
    // apart from its values, in memory another cache line.)
    const Transform* p = &t;
    for (int i = 0; i < depth; ++i, p = p->parent()) {
        if (!p) return false;
        const Level& level = levels[i];
        const Vector3 &pos = p->localPosition, &scale = p->localScale;
        const LocalBits& was = level.local;
        const uint32_t differs = (Bits(pos.x) ^ was[0]) | (Bits(pos.y) ^ was[1]) |
                                 (Bits(pos.z) ^ was[2]) | (Bits(p->localRotation) ^ was[3]) |
                                 (Bits(scale.x) ^ was[4]) | (Bits(scale.y) ^ was[5]) |
                                 (Bits(scale.z) ^ was[6]);
        if (differs != 0 || (sameTransforms && !(p->GetId() == level.transform))) return false;
    }
    return depth > 0 && !p;
}

// ---------------------------------------------------------------- PhysicsWorldImpl

PhysicsWorldImpl::PhysicsWorldImpl() : world(std::make_unique<b2World>(ToB2(settings.gravity))) {
    world->SetContactListener(&contacts);
    world->SetContactFilter(&contacts);
    b2BodyDef def;
    anchor = world->CreateBody(&def);
}

void PhysicsWorldImpl::WarnOnce(const Component& c, const std::string& field,
                                const std::string& problem) {
    const ObjectId id = c.GetId();
    const uint64_t key = (static_cast<uint64_t>(id.generation) << 32) | id.index;
    if (!warned.emplace(key, field).second) return;
    Log::Warning(c.TypeName() + " of '" + c.gameObject().Path() + "': field '" + field +
                 "': " + problem);
}

float PhysicsWorldImpl::Checked(const Component& c, const char* field, float value, float lo,
                                float hi, float safe) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
    char used[32];
    std::snprintf(used, sizeof used, "%g", static_cast<double>(safe));
    WarnOnce(c, field,
             std::string(shown) + " is out of range (" + RangeText(lo, hi) + "); using " + used);
    return safe;
}

Vector2 PhysicsWorldImpl::Checked(const Component& c, const char* field, Vector2 value,
                                  Vector2 safe) {
    auto ok = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; };
    if (ok(value.x) && ok(value.y)) return value;
    WarnOnce(c, field,
             "not a finite vector within 1e6; using (" + std::to_string(safe.x) + ", " +
                 std::to_string(safe.y) + ")");
    return safe;
}

Pose2D PhysicsWorldImpl::SafePose(const Component& c) {
    Pose2D pose = PoseOf(c.transform());
    auto clamp = [&](float v, const char* field) {
        if (std::isfinite(v) && std::fabs(v) <= kMaxCoordinate) return v;
        const float safe = std::isfinite(v) ? std::copysign(kMaxCoordinate, v) : 0.f;
        WarnOnce(c, field,
                 "the position is not finite or beyond 1e6; the body is held at " +
                     std::to_string(safe));
        return safe;
    };
    pose.position.x = clamp(pose.position.x, "position.x");
    pose.position.y = clamp(pose.position.y, "position.y");
    if (!std::isfinite(pose.rotation)) {
        WarnOnce(c, "rotation", "the rotation is not finite; using 0");
        pose.rotation = 0;
    }
    return pose;
}

void PhysicsWorldImpl::FindNewPairsNextStep() {
    // Box2D looks for new pairs at the start of a step only after a fixture was created or
    // a body was placed; placing the empty anchor body asks for that without side effects.
    anchor->SetTransform(b2Vec2_zero, 0);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Whatever is still listed forgets its Box2D objects, which go with the world.
    for (auto& r : colliders)
        if (Collider2D* c = r.Get()) c->handle_ = detail::ColliderHandle{};
    for (auto& r : bodies)
        if (Rigidbody2D* rb = r.Get()) {
            Vector2 v = rb->velocity();
            rb->handle_ = detail::BodyHandle{};
            rb->handle_.velocity = v;
        }
    contacts.SetEndMode(EndMode::Silent);
    world.reset();
}

void PhysicsWorldImpl::ApplySettings(const PhysicsSettings& s) {
    settings = s;
    // Names set elsewhere (built-in ones, or by code before the world existed) stay.
    for (auto& [index, name] : settings.layers) Layers::SetName(index, name);
    world->SetGravity(ToB2(settings.gravity));
    RefilterAll();
}

void PhysicsWorldImpl::RefilterAll() {
    // Sleeping bodies would not notice pairs that may touch again.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        b->SetAwake(true);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    FindNewPairsNextStep();
}

// ---------------------------------------------------------------- membership

template <class T>
void PhysicsWorldImpl::Unlist(std::vector<Ref<T>>& list, size_t& slot) {
    size_t i = slot;
    slot = kNotListed;
    if (i >= list.size()) return;
    if (i + 1 != list.size()) {
        list[i] = list.back();
        if (T* moved = list[i].Get()) moved->handle_.listIndex = i;
    }
    list.pop_back();
}

void PhysicsWorldImpl::AddBody(Rigidbody2D& rb) {
    auto& h = rb.handle_;
    if (h.listIndex != kNotListed) return;
    h.listIndex = bodies.size();
    bodies.emplace_back(&rb);
    h.pending = true;
    pendingBodies.emplace_back(&rb);
    if (h.moveTo || h.rotateTo) movesAsked = true;  // asked for while out of the world
}

void PhysicsWorldImpl::RemoveBody(Rigidbody2D& rb, EndMode mode) {
    auto& h = rb.handle_;
    if (h.listIndex == kNotListed) return;
    Unlist(bodies, h.listIndex);
    h.pending = false;
    h.moveTo = h.rotateTo = false;
    if (!h.body) return;
    h.velocity = {h.body->GetLinearVelocity().x, h.body->GetLinearVelocity().y};
    h.angularVelocity = h.body->GetAngularVelocity() * Mathf::Rad2Deg;
    // Only the body goes (its component was disabled or destroyed, the object stays): its
    // colliders move over to another body or a static one, without exit and enter.
    bool objectStays = mode != EndMode::Silent && rb.gameObject().activeInHierarchy();
    std::vector<Collider2D*> attached;
    for (b2Fixture* f = h.body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = detail::ColliderOf(f);
            c && std::find(attached.begin(), attached.end(), c) == attached.end())
            attached.push_back(c);
    for (Collider2D* c : attached) {
        Detach(*c, objectStays ? EndMode::Quiet : mode);
        if (objectStays && c->handle_.listIndex != kNotListed) {
            c->handle_.pending = true;
            pendingColliders.emplace_back(c);
        }
    }
    WakeTouching(h.body);
    world->DestroyBody(h.body);
    h.body = nullptr;
    ++h.moves;
    if (mode == EndMode::Notify) contacts.DispatchPending();
}

void PhysicsWorldImpl::AddCollider(Collider2D& c) {
    auto& h = c.handle_;
    if (h.listIndex != kNotListed) return;
    h.listIndex = colliders.size();
    colliders.emplace_back(&c);
    h.pending = true;
    pendingColliders.emplace_back(&c);
}

void PhysicsWorldImpl::RemoveCollider(Collider2D& c, EndMode mode) {
    auto& h = c.handle_;
    if (h.listIndex != kNotListed) Unlist(colliders, h.listIndex);
    h.pending = false;
    if (h.built) Detach(c, mode);
    // Contacts waiting to see whether a rebuilt shape touches again end now too.
    contacts.EndQuietPairsOf(c.GetId(), mode);
    if (mode == EndMode::Notify) contacts.DispatchPending();
}

// ---------------------------------------------------------------- building

void PhysicsWorldImpl::CreateBody(Rigidbody2D& rb) {
    auto& h = rb.handle_;
    Pose2D pose = SafePose(rb);
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * Mathf::Deg2Rad;
    h.velocity = Checked(rb, "velocity", h.velocity, {});
    h.angularVelocity = Checked(rb, "angularVelocity", h.angularVelocity, -kMaxSpin, kMaxSpin, 0);
    def.linearVelocity = ToB2(h.velocity);
    def.angularVelocity = h.angularVelocity * Mathf::Deg2Rad;
    const float gravityScale = CheckedGravityScale(*this, rb);
    const float drag = CheckedDrag(*this, rb);
    const float angularDrag = CheckedAngularDrag(*this, rb);
    def.gravityScale = gravityScale;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.fixedRotation = rb.freezeRotation;
    def.userData.pointer = detail::PackId(rb.GetId());
    h.body = world->CreateBody(&def);
    ++h.moves;
    h.pending = false;
    h.pose = pose;
    h.chain.Take(rb.transform());
    h.bodyPose = BodyPoseOf(h.body);
    h.appliedType = static_cast<int>(rb.bodyType);
    h.appliedGravityScale = gravityScale;
    h.appliedDrag = drag;
    h.appliedAngularDrag = angularDrag;
    h.appliedFreezeRotation = rb.freezeRotation;
    h.appliedMass = rb.mass;
    h.massDirty = true;
}

Rigidbody2D* PhysicsWorldImpl::FindBodyFor(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                rb && rb->handle_.listIndex != kNotListed && rb->handle_.body)
                return rb;
    return nullptr;
}

void PhysicsWorldImpl::Attach(Collider2D& c) {
    auto& h = c.handle_;
    Rigidbody2D* rb = FindBodyFor(c);
    b2Body* body = nullptr;
    if (rb) {
        body = rb->handle_.body;
        h.attachedTo = rb;
        rb->handle_.massDirty = true;
    } else {
        Pose2D pose = SafePose(c);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.rotation * Mathf::Deg2Rad;
        h.ownBody = world->CreateBody(&def);
        h.ownPose = pose;
        body = h.ownBody;
    }
    BuildFixtures(c, body, rb ? rb->transform() : c.transform());
    h.built = true;
    h.pending = false;
    contacts.ReceiversChanged();  // its body's object, if any, hears its contacts now
    WakeOverlapping(*world, body);
}

void PhysicsWorldImpl::Detach(Collider2D& c, EndMode mode) {
    auto& h = c.handle_;
    EndMode old = contacts.SetEndMode(mode);
    Rigidbody2D* rb = h.attachedTo.Get();
    b2Body* body = h.ownBody ? h.ownBody : (rb ? rb->handle_.body : nullptr);
    if (body) {
        WakeTouching(body);
        for (b2Fixture* f : h.fixtures) body->DestroyFixture(f);
    }
    h.fixtures.clear();
    if (h.ownBody) world->DestroyBody(h.ownBody);
    h.ownBody = nullptr;
    if (rb) rb->handle_.massDirty = true;
    h.attachedTo.Reset();
    contacts.ReceiversChanged();
    h.built = false;
    h.boundsKnown = false;
    h.chain.Forget();
    contacts.SetEndMode(old);
}

void PhysicsWorldImpl::BuildFixtures(Collider2D& c, b2Body* body, const Transform& bodyTransform) {
    auto& h = c.handle_;
    h.boundsKnown = false;
    h.chain.Forget();
    h.bodyScale = bodyTransform.lossyScale();
    h.relative = RelativeAffine(c.transform(), bodyTransform);
    h.trigger = c.isTrigger;
    h.friction = c.friction;
    h.bounciness = c.bounciness;
    h.layer = c.gameObject().layer;
    h.offset = c.offset;
    c.RememberShapeValues();

    // The scratch buffers keep their capacity: rebuilding a shape (an elf turning round
    // flips its scale) allocates nothing once they have grown.
    LocalShape& shape = scratch.shape;
    shape.kind = LocalShape::Kind::None;
    shape.points.clear();
    shape.center = {};
    shape.radius = 0;
    std::string problem;
    if (!c.DescribeShape(shape, problem)) {
        Log::Error(Describe(c, problem + "; the collider has no shape"));
        return;
    }
    // Into the body's frame: the chain up to the body's object, then that object's scale.
    Affine2D toBody = h.relative.Then(Affine2D{h.bodyScale.x, 0, 0, h.bodyScale.y, 0, 0});

    b2FixtureDef def;
    def.friction = Checked(c, "friction", c.friction, 0, kMaxMaterial, 0.4f);
    def.restitution = Checked(c, "bounciness", c.bounciness, 0, kMaxMaterial, 0);
    def.density = c.isTrigger ? 0.f : 1.f;  // triggers do not move the centre of mass
    def.isSensor = c.isTrigger;
    def.filter.groupIndex = static_cast<int16>(h.layer);
    def.userData.pointer = detail::PackId(c.GetId());
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        h.fixtures.push_back(body->CreateFixture(&def));
    };
    std::vector<Vector2>& pts = scratch.points;
    pts.clear();
    for (const Vector2& p : shape.points) pts.push_back(toBody.Apply(p));
    // Infinite sizes, offsets or scales make shapes Box2D cannot hold.
    auto usable = [](Vector2 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
               std::fabs(p.y) <= kMaxCoordinate;
    };
    bool finite = std::all_of(pts.begin(), pts.end(), usable) &&
                  usable(toBody.Apply(shape.center)) && std::isfinite(shape.radius) &&
                  usable({toBody.a, toBody.b}) && usable({toBody.c, toBody.d});
    if (!finite) {
        WarnOnce(c, "shape",
                 "the shape is not finite or beyond 1e6 units (size, offset, points or the "
                 "object's scale); the collider has no shape");
        return;
    }

    switch (shape.kind) {
        case LocalShape::Kind::None:
            return;
        case LocalShape::Kind::Circle: {
            float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
            float r = shape.radius * std::max(sx, sy);
            if (r <= kWeld) {
                WarnOnce(c, "shape", "the object's scale makes the shape empty; no shape");
                return;
            }
            b2CircleShape s;
            s.m_p = ToB2(toBody.Apply(shape.center));
            s.m_radius = r;
            add(s);
            return;
        }
        case LocalShape::Kind::Polygon: {
            std::vector<Vector2>& outline = scratch.outline;
            geometry::RemoveDuplicates(pts, kWeld, outline);
            if (outline.size() < 3 || std::fabs(geometry::SignedArea2(outline)) < kMinArea2) {
                WarnOnce(c, "shape", "the object's scale makes the shape empty; no shape");
                return;
            }
            std::vector<Vector2>& hull = scratch.hull;
            auto addPiece = [&](const std::vector<Vector2>& piece) {
                geometry::ConvexHull(piece, kWeld, hull, scratch.work);
                if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices) ||
                    geometry::SignedArea2(hull) < kMinArea2)
                    return;
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
                b2PolygonShape s;
                s.Set(v, static_cast<int32>(hull.size()));
                add(s);
            };
            // Boxes and other convex outlines are their own single piece (as ConvexPieces
            // would make them, without its copies).
            if (geometry::SignedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
            if (geometry::IsConvex(outline) &&
                outline.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
                addPiece(outline);
                return;
            }
            std::vector<std::vector<Vector2>> pieces;
            if (!geometry::ConvexPieces(outline, b2_maxPolygonVertices, pieces)) {
                Log::Error(Describe(
                    c, "field 'points': the outline crosses itself; using its convex hull"));
                pieces.clear();
                geometry::ConvexPieces(geometry::ConvexHull(outline, kWeld), b2_maxPolygonVertices,
                                       pieces);
            }
            for (const auto& piece : pieces) addPiece(piece);
            return;
        }
        case LocalShape::Kind::Edges: {
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                if ((pts[i + 1] - pts[i]).SqrMagnitude() <= b2_linearSlop * b2_linearSlop) continue;
                b2EdgeShape s;
                s.SetTwoSided(ToB2(pts[i]), ToB2(pts[i + 1]));
                add(s);
            }
            return;
        }
    }
}

void PhysicsWorldImpl::ApplyMass(Rigidbody2D& rb) {
    auto& h = rb.handle_;
    h.massDirty = false;
    h.appliedMass = rb.mass;
    h.body->ResetMassData();
    if (h.body->GetType() != b2_dynamicBody) return;
    // The designer sets the mass; the shapes only give its centre and spread.
    b2MassData md;
    h.body->GetMassData(&md);
    float mass = std::max(Checked(rb, "mass", rb.mass, 1e-4f, 1e9f, 1.f), 1e-4f);
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    h.body->SetMassData(&md);
}

// ---------------------------------------------------------------- sync

void PhysicsWorldImpl::BuildPending() {
    std::vector<Ref<Rigidbody2D>> newBodies;
    newBodies.swap(pendingBodies);
    for (auto& r : newBodies) {
        Rigidbody2D* rb = r.Get();
        if (!rb || rb->handle_.listIndex == kNotListed || rb->handle_.body ||
            !rb->isActiveAndEnabled())
            continue;
        CreateBody(*rb);
        reattach = true;
    }
    if (reattach) {
        // A new body takes over the colliders on its object and below.
        reattach = false;
        for (size_t i = 0; i < colliders.size(); ++i) {
            Collider2D* c = colliders[i].Get();
            if (!c || !c->handle_.built || FindBodyFor(*c) == c->handle_.attachedTo.Get()) continue;
            Detach(*c, EndMode::Quiet);
            c->handle_.pending = true;
            pendingColliders.emplace_back(c);
        }
    }
    std::vector<Ref<Collider2D>> newColliders;
    newColliders.swap(pendingColliders);
    for (auto& r : newColliders) {
        Collider2D* c = r.Get();
        if (!c || c->handle_.listIndex == kNotListed || c->handle_.built ||
            !c->isActiveAndEnabled())
            continue;
        Attach(*c);
    }
}

namespace {

// Whether a collider's transform and its parents are as the last sync found them. A
// collider on its own static body needs only their values (its pose and scale); one on a
// Rigidbody2D needs the same transforms too, as moving it under another parent may move it
// to another body.
bool InLine(const detail::ColliderHandle& h, const Transform& own) {
    return h.ownBody ? h.chain.SameValues(own) : h.chain.Same(own);
}

// The body's settings as they were last applied: the checks of ApplyBodySettings give the
// same answers for the same values (a bad one warned once).
bool SettingsHeld(const Rigidbody2D& rb, const detail::BodyHandle& h) {
    return h.read && !h.massDirty && static_cast<int>(rb.bodyType) == h.appliedType &&
           rb.gravityScale == h.readGravityScale && rb.drag == h.readDrag &&
           rb.angularDrag == h.readAngularDrag && rb.freezeRotation == h.appliedFreezeRotation &&
           rb.mass == h.appliedMass;
}

}  // namespace

void PhysicsWorldImpl::ApplyBodySettings(Rigidbody2D& rb) {
    auto& h = rb.handle_;
    if (SettingsHeld(rb, h)) return;
    h.read = true;
    h.readGravityScale = rb.gravityScale;
    h.readDrag = rb.drag;
    h.readAngularDrag = rb.angularDrag;
    b2Body* body = h.body;
    bool changed = false;
    if (static_cast<int>(rb.bodyType) != h.appliedType) {
        EndMode old = contacts.SetEndMode(EndMode::Quiet);
        body->SetType(ToB2(rb.bodyType));
        contacts.SetEndMode(old);
        h.appliedType = static_cast<int>(rb.bodyType);
        h.massDirty = changed = true;
    }
    if (const float v = CheckedGravityScale(*this, rb); v != h.appliedGravityScale) {
        body->SetGravityScale(v);
        h.appliedGravityScale = v;
        changed = true;
    }
    if (const float v = CheckedDrag(*this, rb); v != h.appliedDrag) {
        body->SetLinearDamping(v);
        h.appliedDrag = v;
        changed = true;
    }
    if (const float v = CheckedAngularDrag(*this, rb); v != h.appliedAngularDrag) {
        body->SetAngularDamping(v);
        h.appliedAngularDrag = v;
        changed = true;
    }
    if (rb.freezeRotation != h.appliedFreezeRotation) {
        body->SetFixedRotation(rb.freezeRotation);
        h.appliedFreezeRotation = rb.freezeRotation;
        h.massDirty = changed = true;
    }
    if (rb.mass != h.appliedMass) h.massDirty = changed = true;
    if (h.massDirty) ApplyMass(rb);
    if (changed) body->SetAwake(true);
}

void PhysicsWorldImpl::SyncBody(Rigidbody2D& rb) {
    auto& h = rb.handle_;
    if (!h.body) return;
    ApplyBodySettings(rb);
    // The same transforms with the same local values: the pose is the one last read.
    // (only the values make the pose: which transforms hold them does not matter here)
    if (!h.chain.SameValues(rb.gameObject().transform())) {
        Pose2D now = SafePose(rb);
        if (!(now == h.pose)) {
            Teleport(*world, h.body, now);
            ++h.moves;
            h.pose = now;
        }
        h.chain.Take(rb.transform());
    }
    h.bodyPose = BodyPoseOf(h.body);
}

void PhysicsWorldImpl::SyncCollider(Collider2D& c) {
    auto& h = c.handle_;
    if (!h.built) return;
    Rigidbody2D* rb = h.attachedTo.Get();
    b2Body* body = rb ? rb->handle_.body : h.ownBody;
    if (!body) return;
    // (gameObject().transform() is inline: this runs for every collider every step)
    const Transform& own = c.gameObject().transform();
    const Transform& bodyTransform = rb ? rb->gameObject().transform() : own;
    // The same transforms with the same local values as at the last sync: its pose, its
    // place under the body and the scale are as they were (most colliders never move).
    const bool inLine = InLine(h, own);
    if (h.ownBody && !inLine) {
        Pose2D now = SafePose(c);
        if (!(now == h.ownPose)) {
            Teleport(*world, h.ownBody, now);
            h.ownPose = now;
            h.boundsKnown = false;
        }
    }
    bool moved = false;
    if (rb && !inLine) {
        // Moved under another parent: attach again (to whatever body is above it now).
        if (!c.transform().IsChildOf(bodyTransform)) {
            Detach(c, EndMode::Quiet);
            h.pending = true;
            pendingColliders.emplace_back(&c);
            return;
        }
        moved = !(RelativeAffine(c.transform(), bodyTransform) == h.relative);
    }
    bool rebuild = moved || c.ShapeValuesChanged() || c.offset != h.offset ||
                   c.isTrigger != h.trigger ||
                   (!inLine && bodyTransform.lossyScale() != h.bodyScale);
    if (rebuild) {
        EndMode old = contacts.SetEndMode(EndMode::Quiet);
        WakeTouching(body);
        for (b2Fixture* f : h.fixtures) body->DestroyFixture(f);
        h.fixtures.clear();
        contacts.SetEndMode(old);
        BuildFixtures(c, body, bodyTransform);
        h.chain.Take(c.transform());
        if (rb) rb->handle_.massDirty = true;
        WakeOverlapping(*world, body);
        return;
    }
    if (!inLine) h.chain.Take(c.transform());
    if (c.friction != h.friction || c.bounciness != h.bounciness) {
        h.friction = c.friction;
        h.bounciness = c.bounciness;
        for (b2Fixture* f : h.fixtures) {
            f->SetFriction(c.friction);
            f->SetRestitution(c.bounciness);
        }
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            ce->contact->ResetFriction();
            ce->contact->ResetRestitution();
        }
    }
    if (int layer = c.gameObject().layer; layer != h.layer) {
        h.layer = layer;
        for (b2Fixture* f : h.fixtures) {
            b2Filter filter = f->GetFilterData();
            filter.groupIndex = static_cast<int16>(layer);
            f->SetFilterData(filter);
        }
        FindNewPairsNextStep();
    }
}

inline bool PhysicsWorldImpl::ColliderHeld(const Collider2D& c) {
    // Everything SyncCollider would act on, as it was: then it would do nothing.
    const auto& h = c.handle_;
    if (!h.built) return true;
    const GameObject& object = c.gameObject();
    return InLine(h, object.transform()) && !c.ShapeValuesChanged() && c.offset == h.offset &&
           c.isTrigger == h.trigger && c.friction == h.friction && c.bounciness == h.bounciness &&
           object.layer == h.layer;
}

inline bool PhysicsWorldImpl::BodyHeld(const Rigidbody2D& rb) {
    // Its settings and transforms as they were: the body is where the transform says (only
    // syncs and steps move Box2D bodies, and both note where they left them).
    const auto& h = rb.handle_;
    return !h.body || (SettingsHeld(rb, h) && h.chain.SameValues(rb.gameObject().transform()));
}

void PhysicsWorldImpl::Sync() {
    FlushPending();
    // Colliders first: a rebuilt shape changes its body's mass, applied with the body. Most
    // colliders and bodies never move or change: they are passed over after one check each.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (Collider2D* c = colliders[i].Get(); c && !ColliderHeld(*c)) SyncCollider(*c);
    FlushPending();  // colliders that moved to another parent
    for (size_t i = 0; i < bodies.size(); ++i)
        if (Rigidbody2D* rb = bodies[i].Get(); rb && !BodyHeld(*rb)) SyncBody(*rb);
}

void PhysicsWorldImpl::SyncOne(const Collider2D& constCollider) {
    // Bringing the world up to date is bookkeeping, not a change of the collider.
    auto& c = const_cast<Collider2D&>(constCollider);
    FlushPending();
    if (!ColliderHeld(c)) SyncCollider(c);
    FlushPending();
    if (Rigidbody2D* rb = c.handle_.attachedTo.Get(); rb && !BodyHeld(*rb)) SyncBody(*rb);
}

// ---------------------------------------------------------------- step

void PhysicsWorldImpl::Step(float seconds) {
    const bool timed = stepTimes.measuring;
    const uint64_t began = timed ? detail::StepTicks() : 0;
    contacts.MeasureHooks(timed ? &stepTimes : nullptr);
    Sync();
    // MovePosition / MoveRotation: the velocity that gets there in this step, for this step.
    std::vector<MovedBody>& moved = movedScratch;
    moved.clear();
    for (size_t i = 0; movesAsked && i < bodies.size(); ++i) {
        Rigidbody2D* rb = bodies[i].Get();
        if (!rb || !(rb->handle_.moveTo || rb->handle_.rotateTo)) continue;
        auto& h = rb->handle_;
        if (h.body && h.body->GetType() != b2_staticBody) {
            b2Body* body = h.body;
            moved.push_back({rb, body->GetLinearVelocity(), body->GetAngularVelocity()});
            Vector2 shift = h.moveTo ? h.moveTarget - BodyPoseOf(body).position : Vector2{};
            float turn = h.rotateTo ? h.rotateTarget * Mathf::Deg2Rad - body->GetAngle() : 0.f;
            // Box2D moves a body at most so far in one step; farther moves are a jump.
            if (shift.Magnitude() > 0.99f * b2_maxTranslation ||
                std::fabs(turn) > 0.99f * b2_maxRotation) {
                body->SetTransform(body->GetPosition() + ToB2(shift), body->GetAngle() + turn);
                ++h.moves;
                shift = {};
                turn = 0;
            }
            body->SetLinearVelocity(ToB2(shift / seconds));
            body->SetAngularVelocity(turn / seconds);
            body->SetAwake(true);
        }
        h.moveTo = h.rotateTo = false;
    }
    movesAsked = false;

    contacts.BeginStep(++steps);
    const uint64_t box2dBegan = timed ? detail::StepTicks() : 0;
    world->Step(seconds, settings.velocityIterations, settings.positionIterations);
    if (timed) stepTimes.box2dTicks += detail::StepTicks() - box2dBegan;

    for (MovedBody& s : moved)
        if (Rigidbody2D* rb = s.rb.Get(); rb && rb->handle_.body) {
            rb->handle_.body->SetLinearVelocity(s.velocity);
            rb->handle_.body->SetAngularVelocity(s.angular);
        }
    WriteBack();
    contacts.DispatchAfterStep();
    volumes.Step();
    if (timed) {
        stepTimes.wholeTicks += detail::StepTicks() - began;
        ++stepTimes.steps;
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody2D* rb = bodies[i].Get();
        if (!rb || !rb->handle_.body) continue;
        auto& h = rb->handle_;
        if (h.body->GetType() == b2_staticBody) continue;
        Pose2D now = BodyPoseOf(h.body);
        if (now == h.bodyPose) continue;
        Transform& t = rb->transform();
        float z = t.position().z;
        t.SetPosition({now.position.x, now.position.y, z});
        if (now.rotation != h.bodyPose.rotation) t.SetRotation(now.rotation * Mathf::Rad2Deg);
        h.pose = SafePose(*rb);
        h.chain.Take(t);
        h.bodyPose = now;
        ++h.moves;
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {
    impl_->ApplySettings(PhysicsSettings::Load());
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep() {
    Step(Runtime::Get().time().fixedDeltaTime);
}

void PhysicsWorld::Step(float seconds) {
    if (seconds > 0) impl_->Step(seconds);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    impl_->ApplySettings(settings);
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    impl_->settings.gravity = gravity;
    impl_->world->SetGravity(ToB2(gravity));
    for (b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->settings.queriesHitTriggers = hit;
}

void PhysicsWorld::SetQueriesStartInColliders(bool hit) {
    impl_->settings.queriesStartInColliders = hit;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    impl_->settings.SetLayersCollide(a, b, collide);
    impl_->RefilterAll();
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

long PhysicsWorld::StepCount() const {
    return impl_->steps;
}

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Get().GetService<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    return Runtime::Exists() ? Runtime::Get().FindService<PhysicsWorld>() : nullptr;
}

}  // namespace engine
