// The level's roster of elves: collected from the roster object's direct children at the
// end of the level's first frame, announced once.
#include "Scripts/Manager/ElvesManager.h"

#include <gtest/gtest.h>

#include "Engine/Data/Reflect.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Notes the roster's size at each of its frame hooks during the first frame.
class RosterWatcher : public Component {
public:
    std::vector<std::string> seen;
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    // Stops after three entries, one for each hook of the first frame, so later frames add nothing
    // and the test can compare the whole list.
    void Note(const char* hook) {
        if (seen.size() < 3)
            seen.push_back(std::string(hook) + ":" +
                           std::to_string(ElvesManager::Instance()->Elves.size()));
    }
};
ENGINE_REFLECT(RosterWatcher) {
    (void)type;
}

// The fields text is pasted right after the component's type, so a non-empty value must begin with
// a comma.
std::string Roster(const std::vector<std::string>& children, const std::string& fields = "") {
    std::string out = R"({"name": "ELVES", "components": [{"type": "ElvesManager")" + fields +
                      R"(}], "children": [)";
    for (size_t i = 0; i < children.size(); ++i) out += (i ? ", " : "") + children[i];
    return out + "]}";
}

class ElvesManagerTest : public GameplayTest {};

}  // namespace

TEST_F(ElvesManagerTest, DirectChildElvesInChildOrderAtTheEndOfTheFirstFrameAnnouncedOnce) {
    Load({InputSource(), Ground("Ground", -9, 9),
          Roster({Elf("A", -2, 0), R"({"name": "Prop"})", Elf("B", 0, 0),
                  R"({"name": "Group", "children": [)" + Elf("Deep", 4, 0) + "]}", Elf("C", 2, 0)}),
          R"({"name": "Watcher", "components": [{"type": "RosterWatcher"}]})"});
    ElvesManager& roster = *ElvesManager::Instance();
    int announced = 0;
    size_t sizeWhenAnnounced = 0;
    // The listener is added after the load but before the first frame, or it would miss the single
    // announcement. Taking the size inside the callback proves the list is already filled when
    // listeners hear of it.
    roster.OnFindElves.Add([&] {
        ++announced;
        sizeWhenAnnounced = roster.Elves.size();
    });
    EXPECT_TRUE(roster.Elves.empty());

    Frames(1);
    EXPECT_EQ(Get<RosterWatcher>("Watcher").seen,
              (std::vector<std::string>{"Start:0", "Update:0", "LateUpdate:0"}));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(sizeWhenAnnounced, 3u);
    ASSERT_EQ(roster.Elves.size(), 3u);
    // Prop and Group are skipped and Deep is not searched for, so B and C move up to indexes 1 and
    // 2.
    EXPECT_EQ(roster.Elves[0].Get(), &Get<ElvesControl>("ELVES/A"));
    EXPECT_EQ(roster.Elves[1].Get(), &Get<ElvesControl>("ELVES/B"));
    EXPECT_EQ(roster.Elves[2].Get(), &Get<ElvesControl>("ELVES/C"));

    // A repeated collection would show here as a second announcement or as duplicate entries.
    Frames(30);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(roster.Elves.size(), 3u);
}

// Guest is not a child of the roster object, so it can come only from the Elves field, which names
// it by scene path. Collecting then appends A behind it instead of rebuilding the list.
TEST_F(ElvesManagerTest, EntriesGivenInTheDataStayInFront) {
    Load({InputSource(), Ground("Ground", -9, 9),
          Roster({Elf("A", 0, 0)}, R"(, "Elves": ["Elsewhere/Guest"])"),
          R"({"name": "Elsewhere", "children": [)" + Elf("Guest", 4, 0) + "]}"});
    Frames(1);
    auto& elves = ElvesManager::Instance()->Elves;
    ASSERT_EQ(elves.size(), 2u);
    EXPECT_EQ(elves[0].Get(), &Get<ElvesControl>("Elsewhere/Guest"));
    EXPECT_EQ(elves[1].Get(), &Get<ElvesControl>("ELVES/A"));
}
