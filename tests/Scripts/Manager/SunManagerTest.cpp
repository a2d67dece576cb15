// The sun registry: suns collected at start, queued additions and removals applied at the
// next frame, and suns that are hidden or never woke.
#include "Scripts/Manager/SunManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider2D.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Builds small levels around a sun root and compares the registry with its two queues, needToAdd
// and needToRemove. A test changes the queues, runs a frame, then looks at Suns.
class SunManagerTest : public GameplayTest {
protected:
    // Puts the given suns under the root and the other objects beside it, where they are not
    // collected. The returned reference belongs to this level, so it must not be used after
    // another Load.
    SunManager& Level(const std::vector<std::string>& suns,
                      const std::vector<std::string>& more = {}) {
        std::vector<std::string> objects = {SunRoot(suns)};
        objects.insert(objects.end(), more.begin(), more.end());
        Load(objects);
        return *SunManager::Instance();
    }
    // Unwraps the handles to plain pointers, so a test can compare content and order with one
    // vector.
    std::vector<SunBehavior*> Registered(const SunManager& m) {
        std::vector<SunBehavior*> out;
        for (auto& s : m.Suns) out.push_back(s.Get());
        return out;
    }
};

// A sun placed outside the registry, to add and remove at run time.
std::string Loose(const std::string& name, float x) {
    return Sun(name, x, 0, {1, 1});
}

}  // namespace

TEST_F(SunManagerTest, CollectsItsDirectChildrenInOrderIncludingInactiveOnes) {
    std::string hidden = Sun("C", 4, 0, {1, 1});
    // Position 1 is just behind the opening brace, so the flag becomes the object's first
    // property. The trailing comma keeps the JSON valid.
    hidden.insert(1, R"("active": false, )");
    SunManager& m =
        Level({Sun("A", 0, 0, {1, 1}), Sun("B", 2, 0, {1, 1}), hidden, R"({"name": "NotASun"})"});
    // Four children give three entries: the inactive sun counts, while the child without a sun
    // component is skipped. The check is fatal because the lines below index into the list.
    ASSERT_EQ(m.Suns.size(), 3u);
    EXPECT_EQ(m.Suns[0]->gameObject().name, "A");
    EXPECT_EQ(m.Suns[1]->gameObject().name, "B");
    EXPECT_EQ(m.Suns[2]->gameObject().name, "C");
    EXPECT_FALSE(m.global);
}

TEST_F(SunManagerTest, ALevelWithoutSunsStartsEmpty) {
    SunManager& m = Level({});
    Frames(2);
    EXPECT_TRUE(m.Suns.empty());
}

TEST_F(SunManagerTest, AddingTwiceRegistersOnceAtTheNextFrameAfterTheCollectedOnes) {
    SunManager& m = Level({Sun("A", 0, 0, {1, 1})}, {Loose("Elf", 5)});
    auto* elf = Obj("Elf").GetComponent<SunBehavior>();
    // The second call finds the sun already queued and adds nothing, so the queue holds one entry.
    m.AddSun(elf);
    m.AddSun(elf);
    EXPECT_EQ(m.Suns.size(), 1u);  // not before the next step
    EXPECT_EQ(m.needToAdd.size(), 1u);
    Frames(1);
    ASSERT_EQ(m.Suns.size(), 2u);
    EXPECT_EQ(m.Suns[1].Get(), elf);
    EXPECT_TRUE(m.needToAdd.empty());
    // Registered suns are checked as well as queued ones, so this call queues nothing.
    m.AddSun(elf);  // already registered
    EXPECT_TRUE(m.needToAdd.empty());
}

TEST_F(SunManagerTest, RemovingAnOnlyPendingSunDoesNothingSoItEndsRegistered) {
    SunManager& m = Level({}, {Loose("Elf", 5)});
    auto* elf = Obj("Elf").GetComponent<SunBehavior>();
    m.AddSun(elf);
    // Removal looks at the registered suns, not at the queue of additions. The elf is not
    // registered yet, so the call is dropped and the pending addition still takes effect at the
    // next frame.
    m.RemoveSun(elf);
    EXPECT_TRUE(m.needToRemove.empty());
    Frames(1);
    EXPECT_EQ(Registered(m), std::vector<SunBehavior*>{elf});
}

TEST_F(SunManagerTest, RemovingTwiceRemovesOnceAndUnregisteredSunsAreIgnored) {
    SunManager& m = Level({Sun("A", 0, 0, {1, 1}), Sun("B", 2, 0, {1, 1})}, {Loose("Elf", 5)});
    auto* a = Obj("Suns/A").GetComponent<SunBehavior>();
    auto* b = Obj("Suns/B").GetComponent<SunBehavior>();
    m.RemoveSun(a);
    m.RemoveSun(a);
    m.RemoveSun(Obj("Elf").GetComponent<SunBehavior>());
    // Three calls leave one entry: the repeat of A and the unregistered elf are both ignored.
    EXPECT_EQ(m.needToRemove.size(), 1u);
    Frames(1);
    EXPECT_EQ(Registered(m), std::vector<SunBehavior*>{b});
    EXPECT_TRUE(m.needToRemove.empty());
}

TEST_F(SunManagerTest, AHiddenSunStaysRegisteredButLightsNothingUntilShown) {
    // Unlike "active": false in the scene, this sun starts active and hides itself, so the test
    // covers a sun that is hidden after waking.
    SunManager& m = Level({Sun("A", 0, 0, {1, 1}, R"(, "startVisible": false)")});
    ASSERT_EQ(m.Suns.size(), 1u);
    SunBehavior* a = m.Suns[0].Get();
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The point is the sun's own centre, so only its being hidden can make this false.
    EXPECT_FALSE(a->OverlapPoint({0, 0}));
    a->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(a->OverlapPoint({0, 0}));
}

TEST_F(SunManagerTest, ASunThatNeverWokeLightsNothingAndWorksOnceActive) {
    std::string hidden = Sun("A", 0, 2, {2, 2});
    hidden.insert(1, R"("active": false, )");
    // The shirt lies at the sun's centre, so it would be lit at once if the sleeping sun counted.
    Load({InputSource(), SunRoot({hidden}), Clothes("Shirt", 0, 2, "")});
    SunManager& m = *SunManager::Instance();
    ASSERT_EQ(m.Suns.size(), 1u);
    SunBehavior* a = m.Suns[0].Get();
    EXPECT_EQ(a->col.Get(), nullptr);  // its wake-up never ran
    auto& shirt = Get<ClothesControl>("Shirt");
    // These frames run the clothes against a registered sun whose collider is still null. Code
    // that goes through Suns must allow for that.
    Frames(3);
    EXPECT_EQ(shirt.LegacyNum, 0);
    EXPECT_FLOAT_EQ(shirt.SunPercent, 0);
    a->gameObject().SetActive(true);
    Frames(2);
    EXPECT_NE(a->col.Get(), nullptr);
    EXPECT_EQ(shirt.LegacyNum, 16);
    EXPECT_GT(shirt.SunPercent, 0);
}

TEST_F(SunManagerTest, TheRegistryBelongsToItsLevel) {
    Level({Sun("A", 0, 0, {1, 1})});
    // Kept only for its address, since the next Level() replaces the scene it belongs to.
    SunManager* first = SunManager::Instance();
    Level({});
    SunManager* second = SunManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->Suns.empty());
}
