#pragma once
// Helpers for physics tests: a component that writes every contact hook it hears into a
// shared journal, and a fixture that runs a fresh runtime with default physics settings.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/LayerMask.h"
#include "Support/SceneLookup.h"

namespace engine {
class GameObject;
class Scene;
class PhysicsWorld;
}  // namespace engine

namespace physics_test {

/// Lines like "Ball:CollisionEnter:Ground@3" (receiver, hook, other object, physics step).
std::vector<std::string>& Journal();
/// Journal lines containing `text`, in order.
std::vector<std::string> JournalWith(const std::string& text);

class ContactRecorder : public engine::Component {
public:
    /// Runs inside each hook after it is written down (hook name, other object).
    std::function<void(const std::string& hook, engine::GameObject& other)> action;
    /// Set on every hook: whether Box2D was in the middle of a step when the hook ran.
    static bool& SawLockedWorld();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(engine::Collision2D& c) override;
    void OnCollisionExit2D(engine::Collision2D& c) override;
    void OnCollisionEnter(engine::Collision3D& c) override;
    void OnCollisionExit(engine::Collision3D& c) override;

    /// The last Collision2D this recorder received.
    std::vector<engine::Vector2> lastNormals;
    engine::Vector2 lastRelativeVelocity;
    int lastContactCount = -1;

private:
    void Note(const std::string& hook, engine::GameObject* other);
};

/// A component with a layer mask field, to read masks from data.
class MaskHolder : public engine::Component {
public:
    engine::LayerMask mask;
};

class PhysicsTest : public ::testing::Test, public testing_support::SceneLookup {
protected:
    void SetUp() override;
    void TearDown() override;
    /// A fresh runtime on the test's asset root, with its physics world made.
    void Restart();

    /// Reads a scene document ({"format": 1, "objects": [...]}) and loads it.
    engine::Scene& Load(const std::string& json);
    /// One frame of 1/60 s, which is one physics step here.
    void Step(int frames = 1);
    static engine::GameObject& Find(const std::string& path) { return Obj(path); }

    std::unique_ptr<engine::Runtime> rt;
    engine::PhysicsWorld* world = nullptr;
    std::string root;  // empty asset root of this test
};

}  // namespace physics_test
