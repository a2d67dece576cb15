/*
 * Lets code use a body whether or not its b2Body exists yet. Enabling hands the component to the
 * world, and disabling or destroying it takes it out. Velocity is kept in handle_ and passed on to
 * the b2Body when there is one, forces go only to the b2Body, and move requests wait in handle_
 * for the world to carry out. Angles are degrees here and radians in Box2D.
 */
#include "Engine/Physics/Rigidbody2D.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

ENGINE_ENUM_NAMES(engine::RigidbodyType2D, "Dynamic", "Kinematic", "Static");

namespace engine {

ENGINE_REFLECT(Rigidbody2D) {
    type.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity,
                  &Rigidbody2D::SetAngularVelocity);
}

Rigidbody2D::~Rigidbody2D() {
    // With no list slot and no body there is nothing to remove. Find, unlike Get, creates no world
    // during teardown.
    if (handle_.listIndex == detail::kNotListed && !handle_.body) return;
    if (PhysicsWorld* w = PhysicsWorld::Find())
        w->impl().RemoveBody(*this, PhysicsWorldImpl::EndMode::Silent);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().impl().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find())
        w->impl().RemoveBody(*this, PhysicsWorldImpl::EndMode::Notify);
}

bool Rigidbody2D::IsInWorld() const {
    // Tests the list slot, not the b2Body, which the other methods check for themselves.
    return handle_.listIndex != detail::kNotListed;
}

namespace {
// Values from code or data that would reach Box2D's assertions are dropped with one warning.
bool Finite(Rigidbody2D& rb, const char* field, Vector2 v) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    PhysicsWorld::Get().impl().WarnOnce(rb, field, "not a finite value; ignored");
    return false;
}
bool Finite(Rigidbody2D& rb, const char* field, float v) {
    // The padding zero is finite, so v alone decides the result.
    return Finite(rb, field, Vector2{v, 0});
}
}  // namespace

Vector2 Rigidbody2D::velocity() const {
    if (!handle_.body) return handle_.velocity;
    b2Vec2 v = handle_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(*this, "velocity", v)) return;
    // Stored even when a body exists, but the getter reads this copy only while there is none.
    handle_.velocity = v;
    if (handle_.body) {
        handle_.body->SetLinearVelocity({v.x, v.y});
        // Setting zero leaves a sleeping body asleep.
        if (v.x != 0 || v.y != 0) handle_.body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!handle_.body) return handle_.angularVelocity;
    return handle_.body->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(*this, "angularVelocity", degreesPerSecond)) return;
    handle_.angularVelocity = degreesPerSecond;
    if (handle_.body) {
        handle_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) handle_.body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (!handle_.body) return transform().position();
    b2Vec2 p = handle_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!handle_.body) return transform().rotation();
    // Box2D does not wrap its angle, so two full turns read as 720, not 0.
    return handle_.body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (!Finite(*this, "MovePosition", target)) return;
    // Nothing moves yet, and a second call before the request is taken replaces the target. The
    // movesAsked flag tells the world that some body may have a request waiting.
    handle_.moveTo = true;
    handle_.moveTarget = target;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().movesAsked = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!Finite(*this, "MoveRotation", degrees)) return;
    handle_.rotateTo = true;
    handle_.rotateTarget = degrees;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().movesAsked = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not saved for later as a velocity would be.
    if (!handle_.body || !Finite(*this, "AddForce", force)) return;
    // An impulse changes velocity at once: (4, 0) on a dynamic body of mass 2 adds 2 to x. A force
    // acts over the next step. Passing true wakes the body.
    if (mode == ForceMode2D::Impulse)
        handle_.body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        handle_.body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!handle_.body || !Finite(*this, "AddTorque", torque)) return;
    if (mode == ForceMode2D::Impulse)
        handle_.body->ApplyAngularImpulse(torque, true);
    else
        handle_.body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    // A component without a body counts as not awake.
    return handle_.body && handle_.body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (handle_.body) handle_.body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (handle_.body) handle_.body->SetAwake(false);
}

}  // namespace engine
