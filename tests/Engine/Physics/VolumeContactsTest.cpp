// 3D box overlaps for press plates: begin and end, who takes part, leaving the world.

#include "Engine/Physics/VolumeContacts.h"

#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

const char* kPlate = R"({"format": 1, "objects": [
  {"name": "Plate", "components": [
    {"type": "BoxCollider", "size": [2, 0.2, 2]}, {"type": "ContactRecorder"}]},
  {"name": "Player", "tag": "Player", "transform": {"localPosition": [5, 0.5]}, "components": [
    {"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]},
  {"name": "Rock", "transform": {"localPosition": [0.5, 0]}, "components": [
    {"type": "BoxCollider"}, {"type": "ContactRecorder"}]},
  {"name": "Ghost", "transform": {"localPosition": [5, 0.5]}, "components": [
    {"type": "Rigidbody"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "ContactRecorder"}]}
]})";

TEST_F(PhysicsTest, BoxesReportEnterAndExitOncePerOverlap) {
    Load(kPlate);
    Step(3);
    // The rock lies on the plate, but neither has a body: nothing.
    EXPECT_TRUE(Journal().empty());
    GameObject& player = Find("Player");
    player.transform().SetPosition({0, 0.5f, 0});  // steps on the plate (and the rock)
    Step(3);
    EXPECT_EQ(JournalWith("Plate:Collision3DEnter:Player").size(), 1u);
    EXPECT_EQ(JournalWith("Player:Collision3DEnter:Plate").size(), 1u);
    EXPECT_EQ(JournalWith("Rock:Collision3DEnter:Player").size(), 1u);
    EXPECT_TRUE(JournalWith("Ghost").empty());  // trigger boxes take no part
    player.transform().SetPosition({0, 3, 0});
    Step();
    EXPECT_EQ(JournalWith("Plate:Collision3DExit:Player").size(), 1u);
    EXPECT_EQ(JournalWith("Collision3DExit").size(), 4u);

    // Depth counts: a box in front of the plate does not press it.
    player.transform().SetPosition({0, 0.5f, 5});
    Step();
    EXPECT_EQ(JournalWith("Plate:Collision3DEnter").size(), 1u);
}

TEST_F(PhysicsTest, APlayerLeavingTheWorldOnThePlateEndsThePress) {
    Load(kPlate);
    GameObject& player = Find("Player");
    Get<ContactRecorder>("Plate").action = [&](const std::string& hook, GameObject& other) {
        EXPECT_TRUE(other.CompareTag("Player"));
        if (hook == "Collision3DEnter") other.SetActive(false);  // from inside the hook
    };
    player.transform().SetPosition({0, 0.5f, 0});
    Step(2);
    EXPECT_EQ(JournalWith("Plate:Collision3DEnter:Player").size(), 1u);
    EXPECT_EQ(JournalWith("Plate:Collision3DExit:Player").size(), 1u);
    // The player may have heard its enter first (the order of the two sides is not
    // fixed); once inactive it hears no exit.
    EXPECT_LE(JournalWith("Player:Collision3DEnter").size(), 1u);
    EXPECT_TRUE(JournalWith("Player:Collision3DExit").empty());
    Get<ContactRecorder>("Plate").action = nullptr;
    player.SetActive(true);
    Step();
    EXPECT_EQ(JournalWith("Plate:Collision3DEnter:Player").size(), 2u);
}

}  // namespace
}  // namespace physics_test
