/*
 * Records 2D and 3D contact hooks as text lines and gives each test its own runtime and temporary
 * asset folder. SetUp clears the log, the journal and the lock flag, makes the folder, then calls
 * Restart, which builds the runtime and fetches its physics world. A test then loads a scene,
 * steps frames and reads the journal, which the hooks fill through Note. The journal and the flag
 * are statics outside the runtime, so Restart leaves them as they are.
 */
#include "tests/Support/PhysicsTestSupport.h"

#include <stdlib.h>

#include <filesystem>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Collision3D.h"
#include "Engine/Physics/LayerMaskField.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace physics_test {

using namespace engine;

ENGINE_REFLECT(ContactRecorder) {}
ENGINE_REFLECT(MaskHolder) {
    type.Field("mask", &MaskHolder::mask);
}

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> JournalWith(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : Journal())
        if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
}

bool& ContactRecorder::SawLockedWorld() {
    static bool locked = false;
    return locked;
}

void ContactRecorder::Note(const std::string& hook, GameObject* other) {
    PhysicsWorld* w = PhysicsWorld::Find();
    // Only ever raised here, so one hook during a locked step keeps the flag true until SetUp
    // lowers it.
    if (w && w->impl().world->IsLocked()) SawLockedWorld() = true;
    std::string otherName = other ? other->name : "?";
    Journal().push_back(gameObject().name + ":" + hook + ":" + otherName + "@" +
                        std::to_string(w ? w->StepCount() : -1));
    // Runs after the line is stored, so hooks the action sets off are journaled later; skipped
    // when there is no other object.
    if (action && other) action(hook, *other);
}

void ContactRecorder::OnTriggerEnter2D(Collider2D& other) {
    Note("TriggerEnter", &other.gameObject());
}
void ContactRecorder::OnTriggerStay2D(Collider2D& other) {
    Note("TriggerStay", &other.gameObject());
}
void ContactRecorder::OnTriggerExit2D(Collider2D& other) {
    Note("TriggerExit", &other.gameObject());
}
void ContactRecorder::OnCollisionEnter2D(Collision2D& c) {
    // Normals come from the latest enter alone; an exit updates just the contact count.
    lastNormals.clear();
    for (int i = 0; i < c.contactCount; ++i) lastNormals.push_back(c.contacts[i].normal);
    lastContactCount = c.contactCount;
    lastRelativeVelocity = c.relativeVelocity;
    Note("CollisionEnter", c.gameObject());
}
void ContactRecorder::OnCollisionExit2D(Collision2D& c) {
    lastContactCount = c.contactCount;
    Note("CollisionExit", c.gameObject());
}
void ContactRecorder::OnCollisionEnter(Collision3D& c) {
    Note("Collision3DEnter", c.gameObject.Get());
}
void ContactRecorder::OnCollisionExit(Collision3D& c) {
    Note("Collision3DExit", c.gameObject.Get());
}

void PhysicsTest::SetUp() {
    Log::Clear();
    Journal().clear();
    ContactRecorder::SawLockedWorld() = false;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "elves-physics-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so root is copied from pattern only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    Restart();
}

void PhysicsTest::Restart() {
    // Destroys the old runtime before the new one is constructed, so the two never overlap.
    rt.reset();
    rt = std::make_unique<Runtime>();
    Resources::SetRoots({root});  // the project settings are the test's own, if any
    rt->time().fixedDeltaTime = 1.f / 60.f;
    world = &rt->GetService<PhysicsWorld>();
}

void PhysicsTest::TearDown() {
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

Scene& PhysicsTest::Load(const std::string& json) {
    auto scene = ReadScene("PhysicsTest", ParseDataFile(json, "test.json"), "test.json");
    return rt->AddScene(std::move(scene), true);
}

void PhysicsTest::Step(int frames) {
    // Must equal fixedDeltaTime from Restart to keep one physics step per frame.
    for (int i = 0; i < frames; ++i) rt->Frame(1.f / 60.f);
}

}  // namespace physics_test
