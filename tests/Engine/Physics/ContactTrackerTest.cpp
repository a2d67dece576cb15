// Contact begin / stay / end: order, timing after the step, and objects that leave the
// world from inside a contact hook.

#include "Engine/Physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

// A static trigger zone and a box that glides through it at 6 units/s (0.1 per step).
const char* kGlide = R"({"format": 1, "objects": [
  {"name": "Zone", "components": [
    {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
    {"type": "ContactRecorder"}]},
  {"name": "Mover", "transform": {"localPosition": [-3, 0]}, "components": [
    {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [6, 0]},
    {"type": "BoxCollider2D", "size": [0.5, 0.5]},
    {"type": "ContactRecorder"}]}
]})";

long StepOf(const std::string& line) {
    return std::stol(line.substr(line.rfind('@') + 1));
}

// The lines of `who` must be: Enter@s, Stay@s+1 ... Stay@e-1, Exit@e.
void ExpectEnterStaysExit(const std::vector<std::string>& lines, const std::string& who,
                          const std::string& other) {
    ASSERT_GE(lines.size(), 3u) << who;
    EXPECT_EQ(lines.front().substr(0, lines.front().rfind('@')), who + ":TriggerEnter:" + other);
    EXPECT_EQ(lines.back().substr(0, lines.back().rfind('@')), who + ":TriggerExit:" + other);
    long begin = StepOf(lines.front()), end = StepOf(lines.back());
    ASSERT_EQ(static_cast<long>(lines.size()), end - begin + 1) << "one line per step";
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i], who + ":TriggerStay:" + other + "@" + std::to_string(begin + long(i)));
    }
}

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    Load(kGlide);
    Step(70);
    ExpectEnterStaysExit(JournalWith("Zone:"), "Zone", "Mover");
    ExpectEnterStaysExit(JournalWith("Mover:"), "Mover", "Zone");
    // About 2.5 units of overlap at 0.1 per step.
    long span = StepOf(JournalWith("Zone:").back()) - StepOf(JournalWith("Zone:").front());
    EXPECT_NEAR(span, 25, 2);
    // Both sides hear each event in the same step.
    EXPECT_EQ(StepOf(JournalWith("Zone:").front()), StepOf(JournalWith("Mover:").front()));
    EXPECT_EQ(StepOf(JournalWith("Zone:").back()), StepOf(JournalWith("Mover:").back()));
}

// Dispatch stops looking at an object once all its components left a hook empty; a
// component that joins it later with that hook hears it from the next step on.
TEST_F(PhysicsTest, AComponentJoiningAQuietObjectHearsTheNextStay) {
    Load(R"({"format": 1, "objects": [
      {"name": "Zone", "components": [
        {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
      {"name": "Mover", "transform": {"localPosition": [-3, 0]}, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [6, 0]},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "ContactRecorder"}]}
    ]})");
    Step(25);  // inside for a few steps: the zone's stays went to nobody
    ASSERT_FALSE(JournalWith("Mover:TriggerStay:Zone").empty());
    Find("Zone").AddComponent<ContactRecorder>();
    Step(5);
    EXPECT_EQ(JournalWith("Zone:TriggerStay:Mover").size(), 5u);
}

// Who hears a touching pair's stay is kept between steps; every change of who may hear
// shows at the next stay: a hearer that goes, a body that takes a collider over (its
// object hears too), more hearers than the kept list holds.
TEST_F(PhysicsTest, WhoHearsAStayFollowsEveryChange) {
    struct Case {
        const char* name;
        int zoneRecorders;
        bool innerShape;    // the zone's shape is on a child "Zone/Inner"
        const char* extra;  // another component of the zone, or empty
        std::function<void()> change;
        size_t zoneStaysBefore, zoneStaysAfter;  // over 5 steps each
    };
    const Case cases[] = {
        {"a hearer goes", 2, false, "",
         [] { Destroy(*Find("Zone").GetComponents<ContactRecorder>().back()); }, 10, 5},
        {"a body joins and takes the shape over", 1, true, "",
         [] { Find("Zone").AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Static; }, 0, 5},
        {"a body is switched on and takes the shape over", 1, true,
         R"({"type": "Rigidbody2D", "bodyType": "Static", "enabled": false})",
         [] { Find("Zone").GetComponent<Rigidbody2D>()->SetEnabled(true); }, 0, 5},
        {"a body is switched off and gives the shape back", 1, true,
         R"({"type": "Rigidbody2D", "bodyType": "Static"})",
         [] { Find("Zone").GetComponent<Rigidbody2D>()->SetEnabled(false); }, 5, 0},
        {"more hearers than are kept", 7, false, "", [] {}, 35, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::string shape = R"({"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true})";
        std::string zone = R"({"name": "Zone", "components": [)";
        for (int i = 0; i < c.zoneRecorders; ++i)
            zone += std::string(i ? ", " : "") + R"({"type": "ContactRecorder"})";
        if (!c.innerShape) zone += ", " + shape;
        if (*c.extra) zone += std::string(", ") + c.extra;
        zone += "]";
        if (c.innerShape)
            zone += R"(, "children": [{"name": "Inner", "components": [)" + shape + "]}]";
        zone += "}";
        Load(R"({"format": 1, "objects": [)" + zone + R"(,
          {"name": "Mover", "transform": {"localPosition": [-0.8, 0]}, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [1, 0]},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}
        ]})");
        Step(5);  // touching from the first step on, staying from the second
        Journal().clear();
        Step(5);
        EXPECT_EQ(JournalWith("Zone:TriggerStay:Mover").size(), c.zoneStaysBefore);
        c.change();
        Step(1);  // the change settles (a destroy at the end of the frame)
        Journal().clear();
        Step(5);
        EXPECT_EQ(JournalWith("Zone:TriggerStay:Mover").size(), c.zoneStaysAfter);
    }
}

// A stay hook on one side that gives the other side's object a hearer: the other side's
// hearers are found when its turn comes, so the new one hears that same stay when the
// other side's turn is second, and from the next step when it was first. Which side of a
// pair goes first follows the world's own pair order (it changes with the ids objects get),
// so the test reads it from the journal and checks both cases.
TEST_F(PhysicsTest, AHearerAddedToTheOtherSideByAStayHookHearsThatStay) {
    Load(R"({"format": 1, "objects": [
      {"name": "Zone", "components": [
        {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
        {"type": "ContactRecorder"}]},
      {"name": "Mover", "transform": {"localPosition": [-0.8, 0]}, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [1, 0]},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "ContactRecorder"}]}
    ]})");
    Step(5);
    const auto before = JournalWith(":TriggerStay:");
    ASSERT_GE(before.size(), 2u);
    const bool zoneFirst = before[before.size() - 2].rfind("Zone:", 0) == 0;
    bool added = false;
    long addedStep = -1;
    Get<ContactRecorder>("Zone").action = [&](const std::string& hook, GameObject& other) {
        if (hook != "TriggerStay" || added) return;
        added = true;
        addedStep = StepOf(JournalWith("Zone:TriggerStay:Mover").back());
        other.AddComponent<ContactRecorder>();
    };
    Journal().clear();
    Step(3);
    ASSERT_TRUE(added);
    // The Mover's first recorder hears every step; the second joins it.
    const auto mover = JournalWith("Mover:TriggerStay:Zone");
    const size_t heardInAddedStep =
        std::count_if(mover.begin(), mover.end(),
                      [&](const std::string& line) { return StepOf(line) == addedStep; });
    EXPECT_EQ(heardInAddedStep, zoneFirst ? 2u : 1u) << (zoneFirst ? "zone first" : "mover first");
    EXPECT_EQ(mover.size(), zoneFirst ? 6u : 5u);
    for (long step = addedStep + 1; step <= addedStep + 2; ++step)
        EXPECT_EQ(std::count_if(mover.begin(), mover.end(),
                                [&](const std::string& line) { return StepOf(line) == step; }),
                  2)
            << "step " << step;
}

TEST_F(PhysicsTest, HooksRunAfterTheStepWithTransformsWrittenBack) {
    Load(kGlide);
    bool checked = false;
    Get<ContactRecorder>("Zone").action = [&](const std::string& hook, GameObject& other) {
        if (hook != "TriggerEnter") return;
        auto& rb = *other.GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(other.transform().position().x, rb.position().x);
        // Changing the world from a hook is allowed: the step is over.
        other.transform().SetPosition({-3, 0, 0});
        checked = true;
    };
    Step(30);
    ASSERT_TRUE(checked);
    EXPECT_FALSE(ContactRecorder::SawLockedWorld());
    // Sent back out of the zone by the hook: the contact ended at the next step.
    EXPECT_EQ(JournalWith("Zone:TriggerExit").size(), 1u);
    EXPECT_LT(Find("Mover").transform().position().x, 0.f);
}

TEST_F(PhysicsTest, CollisionReportsPointsNormalsAndRelativeVelocity) {
    Load(R"({"format": 1, "objects": [
      {"name": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactRecorder"}]},
      {"name": "Crate", "transform": {"localPosition": [0, 2]}, "components": [
        {"type": "Rigidbody2D", "freezeRotation": true},
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "ContactRecorder"}]}
    ]})");
    Step(60);
    ASSERT_EQ(JournalWith("CollisionEnter").size(), 2u);
    auto& crate = Get<ContactRecorder>("Crate");
    auto& ground = Get<ContactRecorder>("Ground");
    ASSERT_EQ(crate.lastContactCount, 2);  // a face on a face
    for (Vector2 n : crate.lastNormals) {
        EXPECT_NEAR(n.x, 0, 1e-4);
        EXPECT_NEAR(n.y, 1, 1e-4);  // from the ground up into the crate
    }
    for (Vector2 n : ground.lastNormals) EXPECT_NEAR(n.y, -1, 1e-4);
    // The crate fell about 1 unit: ground minus crate velocity points up, about sqrt(2g).
    EXPECT_GT(crate.lastRelativeVelocity.y, 3.5f);
    EXPECT_NEAR(ground.lastRelativeVelocity.y, -crate.lastRelativeVelocity.y, 1e-5);
    EXPECT_TRUE(JournalWith("CollisionExit").empty());

    Find("Crate").transform().SetPosition({0, 5, 0});  // lifted away by code
    Step();
    ASSERT_EQ(JournalWith("CollisionExit").size(), 2u);
    EXPECT_EQ(crate.lastContactCount, 0);
}

TEST_F(PhysicsTest, DeactivatingInsideAHookEndsTheContactAtOnce) {
    Load(kGlide);
    GameObject& mover = Find("Mover");
    ContactRecorder& moverRecorder = Get<ContactRecorder>("Mover");
    moverRecorder.action = [&](const std::string& hook, GameObject&) {
        if (hook == "TriggerEnter") mover.SetActive(false);
    };
    Step(40);
    // The zone still hears the enter of this step, then the exit right after it; the
    // deactivated mover hears nothing more.
    std::vector<std::string> zone = JournalWith("Zone:");
    ASSERT_EQ(zone.size(), 2u);
    EXPECT_EQ(zone[0].substr(0, zone[0].rfind('@')), "Zone:TriggerEnter:Mover");
    EXPECT_EQ(zone[1].substr(0, zone[1].rfind('@')), "Zone:TriggerExit:Mover");
    EXPECT_EQ(StepOf(zone[0]), StepOf(zone[1]));
    EXPECT_EQ(JournalWith("Mover:").size(), 1u);
    EXPECT_FALSE(Get<BoxCollider2D>("Zone").IsTouching(*mover.GetComponent<BoxCollider2D>()));

    // Back on: it comes back where it was, with its velocity, and enters again.
    moverRecorder.action = nullptr;
    Journal().clear();
    mover.SetActive(true);
    Step();
    EXPECT_EQ(JournalWith("TriggerEnter").size(), 2u);
    EXPECT_FLOAT_EQ(mover.GetComponent<Rigidbody2D>()->velocity().x, 6.f);
}

TEST_F(PhysicsTest, DestroyingInsideAHookIsSafeAndTheExitComesAtTheEndOfTheFrame) {
    Load(kGlide);
    Get<ContactRecorder>("Zone").action = [&](const std::string& hook, GameObject& other) {
        if (hook == "TriggerEnter") Destroy(other);
    };
    // Several steps per frame: the mover lives on until the frame ends.
    for (int i = 0; i < 20 && JournalWith("Zone:TriggerExit").empty(); ++i) rt->Frame(3.f / 60.f);
    EXPECT_EQ(GameObject::Find("Mover"), nullptr);
    std::vector<std::string> zone = JournalWith("Zone:");
    ASSERT_GE(zone.size(), 2u);
    EXPECT_EQ(zone.front().substr(0, zone.front().rfind('@')), "Zone:TriggerEnter:Mover");
    EXPECT_EQ(zone.back().substr(0, zone.back().rfind('@')), "Zone:TriggerExit:Mover");
    EXPECT_EQ(JournalWith("TriggerEnter").size(), 2u);
    EXPECT_EQ(world->ColliderCount(), 1);
    Step(5);  // nothing refers to the dead collider any more
    EXPECT_EQ(JournalWith("Zone:").size(), zone.size());
}

TEST_F(PhysicsTest, OnlyActiveEnabledComponentsHearAndBodiesHearTheirChildColliders) {
    Load(R"({"format": 1, "objects": [
      {"name": "Zone", "components": [
        {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
        {"type": "ContactRecorder", "enabled": false}]},
      {"name": "Elf", "transform": {"localPosition": [0, 0]}, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "ContactRecorder"}],
       "children": [{"name": "Feet", "components": [
        {"type": "CircleCollider2D", "radius": 0.2}, {"type": "ContactRecorder"}]}]}
    ]})");
    Step();
    std::vector<std::string> enters = JournalWith("TriggerEnter");
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[0].substr(0, enters[0].rfind('@')), "Feet:TriggerEnter:Zone");
    EXPECT_EQ(enters[1].substr(0, enters[1].rfind('@')), "Elf:TriggerEnter:Zone");
    EXPECT_TRUE(JournalWith("Zone:").empty());
    EXPECT_EQ(Get<CircleCollider2D>("Elf/Feet").attachedRigidbody(), &Get<Rigidbody2D>("Elf"));
}

class ThrowingHook : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, AnExceptionInAHookIsOneLogLineAndOthersStillHear) {
    Load(kGlide);
    Find("Zone").AddComponent<ThrowingHook>();
    Step(30);
    EXPECT_EQ(Log::Count("Exception in OnTriggerEnter2D of 'Zone'"), 1);
    EXPECT_EQ(JournalWith("TriggerEnter").size(), 2u);
}

TEST_F(PhysicsTest, RebuildingAShapeKeepsTheContactWhileItStillTouches) {
    Load(kGlide);
    Step(30);  // inside the zone
    ASSERT_EQ(JournalWith("TriggerEnter").size(), 2u);
    Find("Mover").transform().localScale = {1.5f, 1.5f, 1};
    Step(2);
    EXPECT_TRUE(JournalWith("TriggerExit").empty());
    EXPECT_EQ(JournalWith("TriggerEnter").size(), 2u);
    // Shrunk to nothing: no shape, so the contact ends after the next step.
    Find("Mover").transform().localScale = {0, 0, 1};
    Step();
    EXPECT_EQ(JournalWith("TriggerExit").size(), 2u);
}

TEST_F(PhysicsTest, AShapeRebuiltAndDestroyedInOneFrameStillEndsItsContacts) {
    Load(kGlide);
    Step(30);
    GameObject& mover = Find("Mover");
    mover.transform().localScale = {2, 2, 1};
    Physics2D::SyncTransforms();  // rebuilt now, its contact waits for the next step
    Destroy(mover);
    rt->time().timeScale = 0;  // and that step does not come before the object goes
    Step();
    EXPECT_EQ(JournalWith("Zone:TriggerExit:Mover").size(), 1u);
    rt->time().timeScale = 1;
    Step(3);
    EXPECT_EQ(JournalWith("Zone:").back().substr(0, 22), "Zone:TriggerExit:Mover");
}

TEST_F(PhysicsTest, TurningATriggerSolidEndsTheTriggerAndBeginsACollision) {
    Load(kGlide);
    Get<Rigidbody2D>("Mover").SetVelocity({0, 0});
    Find("Mover").transform().SetPosition({0, 1.2f, 0});  // resting on the zone's top edge
    Step();
    ASSERT_EQ(JournalWith("TriggerEnter").size(), 2u);
    Get<BoxCollider2D>("Zone").isTrigger = false;
    Step();
    EXPECT_EQ(JournalWith("TriggerExit").size(), 2u);
    EXPECT_EQ(JournalWith("CollisionEnter").size(), 2u);
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    Layers::SetName(8, "Elves");
    Layers::SetName(9, "Zones");
    Load(R"({"format": 1, "objects": [
      {"name": "Zone", "layer": "Zones", "components": [
        {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
        {"type": "ContactRecorder"}]},
      {"name": "Elf", "layer": "Elves", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}
    ]})");
    Step();
    ASSERT_EQ(JournalWith("TriggerEnter").size(), 1u);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Step();
    EXPECT_EQ(JournalWith("TriggerExit").size(), 1u);
    Step(3);
    EXPECT_EQ(JournalWith("Zone:").size(), 2u);  // no stay, no new enter
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(JournalWith("TriggerEnter").size(), 2u);
    // Moving an object to another layer from code applies at the next step.
    Physics2D::IgnoreLayerCollision(0, 9);
    Find("Elf").layer = 0;
    Step();
    EXPECT_EQ(JournalWith("TriggerExit").size(), 2u);
    Find("Elf").layer = 8;
    Step();
    EXPECT_EQ(JournalWith("TriggerEnter").size(), 3u);
}

}  // namespace
}  // namespace physics_test
