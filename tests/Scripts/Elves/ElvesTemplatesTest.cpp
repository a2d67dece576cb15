// The game's elf data: the three templates under Elves/ and their skeletons. Every state
// animation must exist with a length that suits it; the portrait looks need "Idle" and
// "Start"; each template carries what its controller finds on waking.
#include <gtest/gtest.h>

#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Anim/SkeletonData.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Elves/ElvesAnim.h"
#include "Scripts/Elves/JumpElvesControl.h"
#include "Scripts/Elves/SunElvesControl.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Support/ElvesSceneSupport.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

struct Length {
    const char* animation;
    float min, max;  // seconds
};

// Looping states are whole cycles; the one-shot steps of a move are short so play stays
// responsive (entering and leaving clothing wait for theirs).
const Length kStateLengths[] = {
    {"Idle", 1, 3},
    {"Run", 0.3f, 0.8f},
    {"Jump_Start", 0.05f, 0.3f},
    {"Jump_Air", 0.2f, 0.8f},
    {"Skill", 0.5f, 2},
    {"Jump_Drop_1", 0.1f, 0.6f},
    {"Jump_Drop_2", 0.1f, 0.8f},
    {"Possess", 0.3f, 1},
    {"UnPossess", 0.3f, 1},
    {"Jump_Land", 0.1f, 0.5f},
    {"Sleep", 1.5f, 4},
};

class ElvesTemplatesTest : public GameplayTest {};

}  // namespace

TEST_F(ElvesTemplatesTest, EverySkeletonHasEveryStateAnimationAtASensibleLength) {
    for (const char* kind : {"Fei", "Feng", "Cheng"}) {
        SCOPED_TRACE(kind);
        auto data = Resources::Load<SkeletonData>(std::string("Skeletons/") + kind + "/" + kind);
        ASSERT_NE(data, nullptr);
        for (const Length& l : kStateLengths) {
            const Animation* a = data->FindAnimation(l.animation);
            ASSERT_NE(a, nullptr) << l.animation;
            EXPECT_GE(a->duration, l.min) << l.animation;
            EXPECT_LE(a->duration, l.max) << l.animation;
        }
        for (const char* look : {"_Portrait", "_Portrait_2"}) {
            auto portrait =
                Resources::Load<SkeletonData>(std::string("Skeletons/") + kind + "/" + kind + look);
            ASSERT_NE(portrait, nullptr) << look;
            EXPECT_NE(portrait->FindAnimation("Idle"), nullptr) << look;
            EXPECT_NE(portrait->FindAnimation("Start"), nullptr) << look;
        }
    }
    EXPECT_FALSE(Log::Contains("Skeleton data"));
}

TEST_F(ElvesTemplatesTest, EachTemplateIsACompleteElfOfItsKind) {
    struct Case {
        const char* kind;
        ElvesType type;
        const char* skillSprite;
    };
    for (Case c : {Case{"Fei", ElvesType::Fei, "Sprites/Skills/skill_none"},
                   Case{"Feng", ElvesType::Feng, "Sprites/Skills/skill_jump"},
                   Case{"Cheng", ElvesType::Cheng, "Sprites/Skills/skill_sun"}}) {
        SCOPED_TRACE(c.kind);
        Load({Ground("Ground", -5, 5), R"({"name": "ELVES"})"});
        ElvesControl& elf = PlaceElf(c.kind, {0, 0});
        EXPECT_EQ(elf.elfType, c.type);
        EXPECT_EQ(elf.SkillSpritePath, c.skillSprite);
        EXPECT_NE(elf.rb.Get(), nullptr);
        EXPECT_NE(elf.audioSource.Get(), nullptr);
        EXPECT_FALSE(elf.audioSource->playOnAwake);
        EXPECT_NE(elf.GetComponent<Collider2D>(), nullptr);
        EXPECT_TRUE(elf.groundLayer.Contains(8)) << "the level's ground layer";
        auto* anim = elf.GetComponent<ElvesAnim>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->sAnim.Get(), elf.GetComponent<SkeletonAnimation>());
        EXPECT_EQ(elf.State(), ElvesState::Idle);
        EXPECT_EQ(dynamic_cast<JumpElvesControl*>(&elf) != nullptr, c.type == ElvesType::Feng);
        auto* sunElf = dynamic_cast<SunElvesControl*>(&elf);
        EXPECT_EQ(sunElf != nullptr, c.type == ElvesType::Cheng);
        if (sunElf) {
            ASSERT_NE(sunElf->elfSun.Get(), nullptr);
            EXPECT_TRUE(sunElf->elfSun->transform().IsChildOf(elf.transform()));
            EXPECT_FALSE(sunElf->elfSun->gameObject().activeSelf()) << "off until the skill";
            EXPECT_NE(sunElf->SunPrefab, nullptr);
            // Its light area has its own body, so its contacts never reach the elf.
            EXPECT_NE(sunElf->elfSun->GetComponent<Rigidbody2D>(), nullptr);
        }
        Frames(30);  // stands on the ground, quietly
        EXPECT_TRUE(elf.grounded());
        EXPECT_NEAR(elf.transform().position().y, 0.5f, 0.02f);
        EXPECT_EQ(elf.State(), ElvesState::Idle);
    }
    EXPECT_FALSE(Log::Contains("missing resource"));
}
