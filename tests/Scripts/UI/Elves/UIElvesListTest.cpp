// The elf list in a running level: slots filled when the roster is ready, the choice with
// its scale, position and look animations, the counters, and the skeleton-data table.
#include "Scripts/UI/Elves/UIElvesList.h"

#include <gtest/gtest.h>

#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Camera/CameraControl.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/SkeletonDataManager.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/Elves/UIElvesItem.h"
#include "Support/ElvesSceneSupport.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kClick = 0.1f;  // level of every click sound in the mix

/// A portrait slot `width` wide at x in the list.
std::string Slot(const std::string& name, float x, float width, bool active = true) {
    // The button target and the item's references are scene paths, so they must match the place
    // where Level() nests the slot: Slot("A", ...) points its icon at "Canvas/List/A/Icon".
    const std::string path = "Canvas/List/" + name;
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "transform": {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) +
           R"(, 10], "sizeDelta": [)" + std::to_string(width) +
           R"(, 120]}, "components": [
        {"type": "Button", "onClick": [{"target": ")" +
           path + R"(", "method": "UIElvesItem.ChangeCurElves"}]},
        {"type": "UIElvesItem", "parent": "Canvas/List", "Icon": ")" +
           path + R"(/Icon",
         "restPossessNum": ")" +
           path + R"(/Possess", "restSklillNum": ")" + path + R"(/Skill"}],
      "children": [
        {"name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "SkeletonGraphic"}]},
        {"name": "Possess", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "-"}]},
        {"name": "Skill", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "-"}]}]})";
}

/// The skeleton-data table with the game's looks; `entries` of the six.
std::string LookTable(int entries = 6) {
    // The order is the table's index: entries 0 to 2 are the normal looks of Fei, Feng and Cheng,
    // and entries 3 to 5 their second looks in the same order. A kind's second look sits three
    // after its first, as with Feng at 1 and 4.
    const char* looks[] = {"Fei/Fei_Portrait",   "Feng/Feng_Portrait",   "Cheng/Cheng_Portrait",
                           "Fei/Fei_Portrait_2", "Feng/Feng_Portrait_2", "Cheng/Cheng_Portrait_2"};
    std::string list;
    // Entries are taken from the front and may not exceed the six in the array. LookTable(5)
    // leaves out only index 5, Cheng's second look.
    for (int i = 0; i < entries; ++i)
        list += std::string(i ? ", " : "") + "\"Skeletons/" + looks[i] + "\"";
    return R"({"name": "Looks", "components": [{"type": "SkeletonDataManager", "Datas": [)" + list +
           "]}]}";
}

// Builds a level with an elf roster, a look table and a three-slot list, then reads the slots
// through their components. Tests that use the slots run a frame after Level(), because loading
// alone leaves them unfilled.
class UIElvesListTest : public GameplayTest {
protected:
    // An `elves` value above 3 adds exactly one elf, and any other value gives the usual three:
    // both 4 and 10 make a roster of four.
    void Level(int lookEntries = 6, int elves = 3) {
        SoundPath& clips = MakeClipTable();
        // The clips share one level, so the expected mix is the same whichever of them a click
        // plays.
        for (int i = 0; i < 7; ++i) clips.IconNormal.push_back(LevelClip(kClick, 0.05f));
        // Feng and Cheng each override one limit, so a label filled from the wrong elf shows a
        // different number. Fei overrides nothing and shows the defaults.
        std::vector<std::string> roster = {
            Elf("Fei", -4, 0), Elf("Feng", 0, 0, R"(, "elfType": "Feng", "MaxPossessNum": 4)"),
            Elf("Cheng", 4, 0, R"(, "elfType": "Cheng", "MaxSkillNum": 7)")};
        if (elves > 3) roster.push_back(Elf("Extra", 6, 0));
        std::string elvesRoot =
            R"({"name": "ELVES", "components": [{"type": "ElvesManager"}], "children": [)";
        for (size_t i = 0; i < roster.size(); ++i) elvesRoot += (i ? ", " : "") + roster[i];
        elvesRoot += "]}";
        // C is 140 wide and its neighbours 120, which lets the tests see that the shift follows
        // the chosen slot's width. Spare has the same parent but is not named in Items, so the
        // list has three slots.
        Load(
            {InputSource(), Ground("Ground", -9, 9), elvesRoot, LookTable(lookEntries),
             R"({"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false},
                  {"type": "SoundManager", "soundAudioSource": "Sound"}]})",
             R"({"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraControl"}]})",
             R"({"name": "Canvas", "transform": {"type": "RectTransform"},
                 "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
                 "children": [{"name": "List", "transform": {"type": "RectTransform", "sizeDelta": [800, 200]},
                   "components": [{"type": "UIElvesList", "Items": ["Canvas/List/A", "Canvas/List/B", "Canvas/List/C"]}],
                   "children": [)" +
                 Slot("A", -200, 120) + ", " + Slot("B", 0, 120) + ", " + Slot("C", 200, 140) +
                 ", " + Slot("Spare", 400, 120, false) + "]}]}"});
    }
    UIElvesList& List() { return Get<UIElvesList>("Canvas/List"); }
    UIElvesItem& Item(const std::string& name) { return Get<UIElvesItem>("Canvas/List/" + name); }
    static RectTransform& Rect(UIElvesItem& item) { return *item.rectTransform; }
    static SkeletonGraphic& Icon(UIElvesItem& item) { return *item.Icon; }
    // Both labels start as "-" in the scene, so a slot that was never filled can be told from one
    // that shows a count.
    static std::string Label(UIElvesItem& item, bool possess) {
        return (possess ? item.restPossessNum : item.restSklillNum)->text;
    }
    // A track with nothing on it gives an empty string instead of a null dereference. The tests
    // look for "Idle" on track 0 and for "Start", played on a choice, on track 1.
    static std::string Playing(UIElvesItem& item, int track) {
        TrackEntryPtr e = Icon(item).AnimationState().GetCurrent(track);
        return e ? e->animationName() : "";
    }
    // Goes through the Button, so the tap reaches the item by the onClick entry that Slot() wrote
    // and not by a direct call.
    void Tap(const std::string& name) {
        Obj("Canvas/List/" + name).GetComponent<Button>()->Press();
    }
    /// Lets every list animation finish.
    void Settle() { Seconds(0.4f); }
    // Shared pointers compare by address, so the checks against this result need Load to hand back
    // the same object for the same path.
    static std::shared_ptr<SkeletonData> Look(const char* path) {
        return Resources::Load<SkeletonData>(std::string("Skeletons/") + path);
    }
};

}  // namespace

TEST_F(UIElvesListTest, SlotsFillWhenTheRosterIsReadyAtTheEndOfTheFirstFrame) {
    Level();
    // This is still the text from Slot(): the slots are not filled during the load.
    EXPECT_EQ(Label(Item("A"), true), "-");
    Frames(1);
    // Slots are bound in roster order, the first to Fei and the third to Cheng.
    EXPECT_EQ(Item("A").elves.Get(), &Get<ElvesControl>("ELVES/Fei"));
    EXPECT_EQ(Item("C").elves.Get(), &Get<ElvesControl>("ELVES/Cheng"));
    EXPECT_EQ(Label(Item("A"), true), "5");
    EXPECT_EQ(Label(Item("A"), false), "3");
    EXPECT_EQ(Label(Item("B"), true), "4");
    EXPECT_EQ(Label(Item("C"), false), "7");
    // The slot draws the normal look, while the second look is already held by the item for the
    // moment it is chosen.
    EXPECT_EQ(Icon(Item("B")).skeletonDataAsset, Look("Feng/Feng_Portrait"));
    EXPECT_EQ(Item("B").HumanLook(), Look("Feng/Feng_Portrait_2"));
    EXPECT_EQ(Playing(Item("C"), 0), "Idle");
    EXPECT_EQ(GameMainData::Instance().curControlElves(), nullptr) << "nobody chosen yet";
    EXPECT_FALSE(GameObject::Find("Canvas/List/Spare"));  // beyond the roster: as the scene has it
}

TEST_F(UIElvesListTest, ChoosingAPortraitGrowsItAndMovesTheOthersAside) {
    Level();
    Frames(1);
    Tap("B");
    // The choice, the camera focus and the change of look are all done within the press, since no
    // frame has run yet. Only the slot's scale and position need time.
    EXPECT_EQ(GameMainData::Instance().curControlElves(), &Get<ElvesControl>("ELVES/Feng"));
    EXPECT_EQ(List().curSelectedItem.Get(), &Item("B"));
    EXPECT_TRUE(CameraControl::Instance()->isFocused);
    EXPECT_EQ(Icon(Item("B")).skeletonDataAsset, Look("Feng/Feng_Portrait_2"));
    // The second look is drawn at 0.3 of its size on the Icon child. This is separate from the
    // slot's own scale, which grows to 2.
    EXPECT_FLOAT_EQ(Item("B").Icon->transform().localScale.x, 0.3f);
    Frames(1);
    // The tolerance is far smaller than one click's level, so a missing click would fail here.
    EXPECT_NEAR(MixLevel(), kClick, 0.005f);
    EXPECT_EQ(Playing(Item("B"), 0), "Idle");
    EXPECT_EQ(Playing(Item("B"), 1), "Start");
    Settle();
    // Half of the width B gains: 120 * (2 - 1) * 0.5 = 60. A goes from -200 to -140 and C from 200
    // to 140, while B stays at 0.
    const float a = 120 * (2 - 1) * 0.5f;
    EXPECT_FLOAT_EQ(Rect(Item("B")).localScale.x, 2);
    EXPECT_NEAR(Rect(Item("A")).anchoredPosition().x, -200 + a, 1e-3f);
    EXPECT_NEAR(Rect(Item("B")).anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(Rect(Item("C")).anchoredPosition().x, 200 - a, 1e-3f);
    // The slots move only sideways; y keeps the 10 given in Slot().
    EXPECT_NEAR(Rect(Item("C")).anchoredPosition().y, 10, 1e-3f);

    Tap("C");  // C is 140 wide
    Settle();
    // Now 70, from C's own width. Shifts count from the slots' original places and not from where
    // the last choice left them: A ends at -200 + 70 = -130, not at -140 + 70 = -70.
    const float a2 = 140 * (2 - 1) * 0.5f;
    // Losing the choice undoes everything it changed on B: the slot's scale, the look and the
    // icon's scale.
    EXPECT_FLOAT_EQ(Rect(Item("B")).localScale.x, 1);
    EXPECT_EQ(Icon(Item("B")).skeletonDataAsset, Look("Feng/Feng_Portrait"));
    EXPECT_FLOAT_EQ(Item("B").Icon->transform().localScale.x, 1);
    EXPECT_EQ(Playing(Item("B"), 0), "Idle");
    EXPECT_FLOAT_EQ(Rect(Item("C")).localScale.x, 2);
    EXPECT_NEAR(Rect(Item("A")).anchoredPosition().x, -200 + a2, 1e-3f);
    EXPECT_NEAR(Rect(Item("B")).anchoredPosition().x, 0 + a2, 1e-3f);
    EXPECT_NEAR(Rect(Item("C")).anchoredPosition().x, 200, 1e-3f);
    EXPECT_EQ(GameMainData::Instance().curControlElves(), &Get<ElvesControl>("ELVES/Cheng"));
}

TEST_F(UIElvesListTest, TappingTheChosenPortraitAgainOnlyReplaysItsAnimations) {
    Level();
    Frames(1);
    Tap("A");
    Settle();
    CameraControl& cam = *CameraControl::Instance();
    // SetFocused() flips the state here: the first tap focused the camera, and this call releases
    // it.
    cam.SetFocused();  // unfocus by hand: a second tap must not focus again
    ASSERT_FALSE(cam.isFocused);
    int changes = 0;
    // Added after the first tap, so it counts only what the second one raises.
    GameMainData::Instance().OnChangeElvesControl.Add([&] { ++changes; });
    // Taken by value before the second tap. Being past 0.3 now makes the 0 read after the tap
    // proof that the entry was restarted.
    const float startPlayed = Icon(Item("A")).AnimationState().GetCurrent(1)->trackTime;
    ASSERT_GT(startPlayed, 0.3f);

    Tap("A");
    EXPECT_FALSE(cam.isFocused);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(Icon(Item("A")).AnimationState().GetCurrent(1)->trackTime, 0);
    Frames(1);
    EXPECT_NEAR(MixLevel(), kClick, 0.005f);
    Settle();
    EXPECT_FLOAT_EQ(Rect(Item("A")).localScale.x, 2);
    // B stays 60 from its original 0, so the second tap does not add another 60 to the shift.
    EXPECT_NEAR(Rect(Item("B")).anchoredPosition().x, -60, 1e-3f);
}

TEST_F(UIElvesListTest, AKindWithoutASecondLookKeepsItsNormalLookButIsStillChosen) {
    Level(5);  // Cheng's second look (entry 5) is missing
    Frames(1);
    EXPECT_EQ(Item("C").HumanLook(), nullptr);
    Tap("C");
    Settle();
    // The 0.3 icon scale belongs to the second look, so without that look the icon stays at 1,
    // while the slot still grows to 2.
    EXPECT_EQ(Icon(Item("C")).skeletonDataAsset, Look("Cheng/Cheng_Portrait"));
    EXPECT_FLOAT_EQ(Item("C").Icon->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(Rect(Item("C")).localScale.x, 2);
    EXPECT_EQ(GameMainData::Instance().curControlElves(), &Get<ElvesControl>("ELVES/Cheng"));
}

TEST_F(UIElvesListTest, TheFirstChoiceFocusesTheCamera) {
    Level();
    Frames(1);
    Tap("B");
    // The target is set by the tap itself; the camera's real size only gets there over the
    // following frames.
    EXPECT_FLOAT_EQ(CameraControl::Instance()->TargetSize(), 5);
    Seconds(4);
    EXPECT_NEAR(Camera::main()->orthographicSize, 5, 0.01f);
}

TEST_F(UIElvesListTest, CountersChangeOnlyWhenTheElfRaisesItsEvents) {
    Level();
    Frames(1);
    auto& feng = Get<ElvesControl>("ELVES/Feng");
    // Plain writes to the fields leave the label as it was, because it is refreshed by the events
    // alone.
    feng.CurPossessNum = 2;
    feng.CurSkillNum = 1;
    EXPECT_EQ(Label(Item("B"), true), "4");
    // Each event refreshes its own label only: CurSkillNum is already 1, yet the skill label still
    // reads 3.
    feng.OnUsePossess.Invoke();
    EXPECT_EQ(Label(Item("B"), true), "2");
    EXPECT_EQ(Label(Item("B"), false), "3");
    feng.RunSkill();  // the base skill raises OnUseSkill
    EXPECT_EQ(Label(Item("B"), false), "1");
}

TEST_F(UIElvesListTest, MoreElvesThanSlotsIsOneLogLineAndTheSlotsStillWork) {
    Level(6, 4);
    Frames(1);
    // One line for the whole roster, however many slots work. The elf left over is the last, so
    // the third slot still belongs to Cheng.
    EXPECT_EQ(Log::Count("4 elves but only 3 slots"), 1);
    Tap("C");
    EXPECT_EQ(GameMainData::Instance().curControlElves(), &Get<ElvesControl>("ELVES/Cheng"));
}

TEST_F(UIElvesListTest, TheLookTableGivesNoneBeyondItsEntries) {
    Level();
    SkeletonDataManager& table = *SkeletonDataManager::Instance();
    // Index 5 is the last entry and 6 the first one past it. An index outside the table, negative
    // ones included, gives null.
    EXPECT_EQ(table.GetSkeletonData(5), Look("Cheng/Cheng_Portrait_2"));
    EXPECT_EQ(table.GetSkeletonData(6), nullptr);
    EXPECT_EQ(table.GetSkeletonData(-1), nullptr);
}
