// Every level of the level table, loaded as the game loads it: no data errors, a HUD, a
// roster whose pieces hang on paths and have drying bars, an elf for every portrait slot,
// and an opening story of two to five lines spoken by the elves that ends the dialogue; a
// level with a tutorial has a guide whose steps have sound scripts and reachable buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Story/Flowchart.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/SayDialog.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/FX/Air_Con.h"
#include "Scripts/FX/EffectControl.h"
#include "Scripts/FX/FXManager.h"
#include "Scripts/FX/ParticleEmit.h"
#include "Scripts/FX/SpriteEffectAnimation.h"
#include "Scripts/Fundamental/ParallaxCtrl.h"
#include "Scripts/Fundamental/ParallaxCtrl2.h"
#include "Scripts/GameMainData.h"
#include "Scripts/GuideSystem/Dialogue/FlowchartMonitor.h"
#include "Scripts/GuideSystem/Dialogue/LevelBegin.h"
#include "Scripts/GuideSystem/DialogueScript.h"
#include "Scripts/GuideSystem/GuideManager.h"
#include "Scripts/Manager/ClothesManager.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/ElvesManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/TouchManager.h"
#include "Scripts/Model/ClothShaderCon.h"
#include "Scripts/Model/ClothShaderInfluenceTrigger.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/PathProvider.h"
#include "Scripts/UI/Elves/UIElvesList.h"
#include "Scripts/UI/Level/UILevelMain.h"
#include "Scripts/UI/Level/UIPlayerHints.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/UIManager.h"
#include "Scripts/UI/UIWorldElementManager.h"
#include "Scripts/UI/WorldElement/UIClothesBar.h"
#include "Support/GameFixture.h"
#include "Support/LevelSceneSupport.h"

using namespace engine;

namespace {

/// The level's tutorial steps: a script each, buttons that exist and take presses.
void CheckGuide(const GuideManager& guide) {
    EXPECT_TRUE(guide.guideTextPrefab) << "the dialogue box template";
    // The loop below uses one index for both lists, so each step needs its own script; surplus
    // scripts pass. A failed ASSERT leaves only this helper, and the calling test goes on with the
    // next level.
    ASSERT_GE(guide.dialogueDataFiles.size(), guide.buttonGuides.size());
    for (size_t i = 0; i < guide.buttonGuides.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_TRUE(guide.dialogueDataFiles[i]) << "a dialogue script";
        const ButtonGuides& step = guide.buttonGuides[i];
        // `mother` and `buttonGuide` are parallel lists: entry b of one describes button b of the
        // other.
        ASSERT_GE(step.mother.size(), step.buttonGuide.size());
        for (size_t b = 0; b < step.buttonGuide.size(); ++b) {
            GameObject* entry = step.buttonGuide[b].Get();
            ASSERT_NE(entry, nullptr) << "button " << b;
            // A `mother` value of 0 means the entry itself, and n means its n-th child counted
            // from 1, so 2 leads to GetChild(1). This bound keeps that index within the children.
            ASSERT_LE(step.mother[b], entry->transform().childCount()) << entry->Path();
            GameObject& target = step.mother[b] == 0
                                     ? *entry
                                     : entry->transform().GetChild(step.mother[b] - 1).gameObject();
            // Only highlighted entries need a press; a pointed-at one (OnTR) may be a label.
            if (step.mother[b] == 0) {
                EXPECT_NE(target.GetComponentByTypeName("Button"), nullptr) << target.Path();
            }
        }
    }
}

// Brings the managers up once per test; Play then puts one level after another under them, so a
// test can walk through the whole level table without a restart.
class LevelScenesTest : public testing_support::GameTest {
protected:
    // The order matters. The scene file and the saved progress must exist before anything reads
    // them, the scene must be loaded before UIManager's instance is used, and LevelManager's Init
    // comes last, when the saved progress and the level table are both in place.
    void SetUp() override {
        GameTest::SetUp();
        WriteAsset("Scenes/GameStart.json", testing_support::kManagersScene);
        StartWithPrefs(R"({"UnLockedChapter": 9, "UnLockedLevel": 9})");
        ASSERT_TRUE(SceneLoading::LoadScene("GameStart"));
        Frames(1);
        ASSERT_TRUE(Manager::DataManager::Instance().Load());
        UI::UIManager::Instance()->Init();
        Manager::LevelManager::Instance().Init();
    }
    // Loads a level the way the game does and returns once it has settled. The log is emptied
    // first, so what a test finds there afterwards belongs to this level alone.
    void Play(int chapter, int level) {
        Log::Clear();
        Manager::LevelManager::Instance().LoadLevel(chapter, level);
        // The load runs behind the transition window, so frames are run until that window is no
        // longer open. The limit of 300 keeps a transition that stays open from hanging the test.
        for (int i = 0;
             i < 300 && UI::UIManager::Instance()->OpenWindow(typeid(UI::UILoadTransition)); ++i)
            Frames(1);
        Frames(2);
    }
};

}  // namespace

TEST_F(LevelScenesTest, EveryLevelIsCompleteAndTellsItsStory) {
    const std::set<std::string> speakers = {"小飞", "小风", "小橙"};
    auto& levels = Manager::LevelManager::Instance();
    // With an empty table the loops below would check nothing and the test would pass.
    ASSERT_FALSE(levels.ChapterMaxLevels.empty());
    // Chapters count from 0 and levels from 1, and each entry is the chapter's highest level
    // number. Entries {1, 3} would give 0-1, 1-1, 1-2 and 1-3.
    for (int c = 0; c < static_cast<int>(levels.ChapterMaxLevels.size()); ++c)
        for (int l = 1; l <= levels.ChapterMaxLevels[c]; ++l) {
            SCOPED_TRACE("level " + std::to_string(c) + "-" + std::to_string(l));
            Play(c, l);
            // Fatal, because the lookups below search the loaded objects: if the level had not
            // become active, they would judge some other scene.
            ASSERT_EQ(SceneLoading::ActiveSceneName(), Manager::LevelManager::LevelSceneName(c, l));
            // Lines of other log levels do not fail the test; an Error does, and its text is
            // shown.
            for (const LogLine& line : Log::Lines())
                EXPECT_NE(line.level, LogLevel::Error) << line.text;

            ASSERT_NE(UI::UILevelMain::Instance(), nullptr);
            auto* roster = Manager::ClothesManager::Instance();
            ASSERT_NE(roster, nullptr);
            EXPECT_GE(roster->ClothesNum, 1);
            for (auto& piece : roster->Clothes) {
                EXPECT_TRUE(piece->path) << piece->gameObject().Path() << " hangs on no path";
                EXPECT_FALSE(piece->isFalling) << piece->gameObject().Path();
            }
            ASSERT_NE(UI::UIWorldElementManager::Instance(), nullptr);
            // ClothesBars pairs a piece with its bar, so equal sizes mean that no piece is without
            // one and that no bar is left over.
            EXPECT_EQ(UI::UIWorldElementManager::Instance()->ClothesBars.size(),
                      roster->Clothes.size());
            auto* elves = ElvesManager::Instance();
            ASSERT_NE(elves, nullptr);
            auto* list = FindObjectOfType<UIElvesList>();
            ASSERT_NE(list, nullptr);
            // There must be a slot for each elf; spare slots pass.
            EXPECT_GE(list->Items.size(), elves->Elves.size());
            EXPECT_GE(elves->Elves.size(), 1u);

            // The story: Say lines by the elves, then EndDialogue and the finish message.
            auto* begin = FindObjectOfType<LevelBegin>();
            ASSERT_NE(begin, nullptr);
            Flowchart* story = begin->FC.Get();
            ASSERT_NE(story, nullptr);
            EXPECT_NE(dynamic_cast<SayDialog*>(story->sayDialog.Get()), nullptr);
            EXPECT_EQ(story->sayDialog->gameObject().name, "UIDialogue");
            int says = 0;
            bool ends = false, finishes = false;
            // The commands are counted over all blocks, in whatever order they would play. The
            // limits of two to five lines below therefore apply to the whole flowchart, not to one
            // block.
            for (const StoryBlock& b : story->blocks)
                for (const StoryCommand& cmd : b.commands) {
                    if (cmd.kind == StoryCommand::Kind::Say) {
                        ++says;
                        // The name must match one of the speakers exactly; a Say without a
                        // character fails here as well.
                        EXPECT_TRUE(speakers.count(cmd.character)) << cmd.character;
                    }
                    // Setting EndDialogue to false does not count, as only a true value ends the
                    // dialogue.
                    if (cmd.kind == StoryCommand::Kind::SetBool && cmd.variable == "EndDialogue" &&
                        cmd.value)
                        ends = true;
                    if (cmd.kind == StoryCommand::Kind::SendMessage &&
                        cmd.message == "FlowchartFinished") {
                        // The target is looked up in the loaded level, so a path that leads
                        // nowhere fails just like an object without a FlowchartMonitor. If the
                        // story sends this message more than once, the last one decides.
                        GameObject* target = GameObject::Find(cmd.target);
                        finishes = target && target->GetComponent<FlowchartMonitor>();
                    }
                }
            EXPECT_GE(says, 2);
            EXPECT_LE(says, 5);
            EXPECT_TRUE(ends);
            EXPECT_TRUE(finishes);

            // The level start (StartGuide) and the triggers of 0-1 and 2-1 call the guide.
            bool teaches =
                levels.GetCurLevelData().StartGuide || (c == 0 && l == 1) || (c == 2 && l == 1);
            GuideManager* guide = FindObjectOfType<GuideManager>();
            // This works in both directions: a level that teaches must have a guide, and a level
            // that does not must have none.
            EXPECT_EQ(guide != nullptr, teaches);
            if (guide) CheckGuide(*guide);
        }
}

// Works on the table rows alone, without loading a level. The pictures of Pic and Emo may repeat
// between rows; those of Tips may not.
TEST_F(LevelScenesTest, EveryRowsPicturesLoadAndEachLevelHasItsOwnTips) {
    std::set<std::string> tips;
    int rows = 0;
    for (const auto& [chapter, levels] : Manager::DataManager::Instance().Levels)
        for (const auto& [level, row] : levels) {
            SCOPED_TRACE("level " + std::to_string(chapter) + "-" + std::to_string(level));
            ++rows;
            for (const std::string* path : {&row.Tips, &row.Pic, &row.Emo}) {
                // Fatal, so an empty path ends the test at its row instead of being passed on to
                // Load.
                ASSERT_FALSE(path->empty());
                EXPECT_NE(Resources::Load<Sprite>(*path), nullptr) << *path << " does not load";
            }
            tips.insert(row.Tips);
        }
    // The set keeps equal paths once, so three rows of which two share a picture would leave 2
    // against 3.
    EXPECT_EQ(static_cast<int>(tips.size()), rows) << "two levels share a tips picture";
}

// Checks that the moving parts of a level are there and connected: parallax layers, swaying and
// dripping clothes, sprite animations. No movement is measured.
TEST_F(LevelScenesTest, EveryLevelMoves) {
    auto& levels = Manager::LevelManager::Instance();
    int airCons = 0;
    for (int c = 0; c < static_cast<int>(levels.ChapterMaxLevels.size()); ++c)
        for (int l = 1; l <= levels.ChapterMaxLevels[c]; ++l) {
            SCOPED_TRACE("level " + std::to_string(c) + "-" + std::to_string(l));
            Play(c, l);
            auto layers = FindObjectsOfType<ParallaxLayer>();
            EXPECT_GE(layers.size(), 2u);
            // Two to four layers are allowed, and exactly one of the objects must be a
            // ParallaxCtrl2.
            EXPECT_LE(layers.size(), 4u);
            EXPECT_EQ(FindObjectsOfType<ParallaxCtrl2>().size(), 1u) << "one image layer";
            for (ParallaxLayer* layer : layers)
                EXPECT_TRUE(layer->Cam) << layer->gameObject().Path() << " found no camera";
            for (auto& piece : Manager::ClothesManager::Instance()->Clothes) {
                GameObject& g = piece->gameObject();
                EXPECT_TRUE(g.GetComponent<ClothShaderCon>()) << g.Path();
                EXPECT_TRUE(g.GetComponent<ClothShaderInfluenceTrigger>()) << g.Path();
                auto* picture = g.GetComponent<SpriteRenderer>();
                // Fatal, since the next check reads the shader through both pointers.
                ASSERT_TRUE(picture && picture->sharedMaterial) << g.Path();
                EXPECT_EQ(picture->sharedMaterial->shader(), "ClothSway") << g.Path();
                EXPECT_TRUE(g.GetComponent<ParticleEmit>()) << g.Path() << " drips";
            }
            EXPECT_TRUE(FXManager::Instance());
            EXPECT_TRUE(Manager::TouchManager::Instance());
            EXPECT_FALSE(FindObjectsOfType<SpriteEffectAnimation>().empty());
            // Summed over the whole table, because a single level may well have no air
            // conditioner; the check after the loops asks for at least one in total.
            airCons += static_cast<int>(FindObjectsOfType<Air_Con>().size());
        }
    EXPECT_GE(airCons, 1) << "a roof level has its air conditioner";
}

// Level 1-2 began with the shirt's drying bar over the sock's: at the start of every level,
// on a wide and a small screen, no bar covers another and each one on the screen is whole.
// A screen canvas with a scaler of its own grows apart from the others off 16:9: the
// tutorial's box, scaled for 1920x1080 by width and height, hung past the right edge of a
// portrait screen beside the HUD button it points at.
TEST_F(LevelScenesTest, EveryScreenCanvasOfALevelScalesLikeTheHud) {
    auto& levels = Manager::LevelManager::Instance();
    for (int c = 0; c < static_cast<int>(levels.ChapterMaxLevels.size()); ++c)
        for (int l = 1; l <= levels.ChapterMaxLevels[c]; ++l) {
            SCOPED_TRACE("level " + std::to_string(c) + "-" + std::to_string(l));
            Play(c, l);
            int screenCanvases = 0;
            // Three kinds of canvas are skipped: those nested in another canvas, those in world
            // space, and those that belong to a scene other than the active one.
            for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
                // The level's own (the boot scene's window root stands in here).
                if (!canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace ||
                    canvas->gameObject().scene() != &Runtime::Get().ActiveScene())
                    continue;
                ++screenCanvases;
                const std::string path = canvas->gameObject().Path();
                auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
                ASSERT_NE(scaler, nullptr) << path;
                // The settings are compared rather than drawn sizes. Canvases that agree in scale
                // mode, match mode and reference resolution scale alike at any window size, so the
                // two of a level cannot drift apart.
                EXPECT_EQ(scaler->uiScaleMode, ScaleMode::ScaleWithScreenSize) << path;
                EXPECT_EQ(scaler->screenMatchMode, ScreenMatchMode::Expand) << path;
                EXPECT_EQ(scaler->referenceResolution, (Vector2{1440, 1080})) << path;
            }
            // Also guards the loop above: if the filter skipped everything, no scaler would have
            // been looked at.
            EXPECT_GE(screenCanvases, 2);  // the HUD, the story's dialogue
        }
}

TEST_F(LevelScenesTest, EveryLevelsDryingBarsStartApartAndOnTheScreen) {
    auto& levels = Manager::LevelManager::Instance();
    // The comparisons are strict, so boxes that only touch do not count as covering: with one from
    // 0 to 10 and the next from 10 to 20, 10 < 10 is false.
    auto covers = [](Rect a, Rect b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 480}}) {
        // Set before Play, so that the level starts at this size and is not resized afterwards.
        Screen::SetSize(w, h);
        for (int c = 0; c < static_cast<int>(levels.ChapterMaxLevels.size()); ++c)
            for (int l = 1; l <= levels.ChapterMaxLevels[c]; ++l) {
                SCOPED_TRACE("level " + std::to_string(c) + "-" + std::to_string(l) + " at " +
                             std::to_string(w) + "x" + std::to_string(h));
                Play(c, l);
                const Camera* cam = Camera::main();
                ASSERT_NE(cam, nullptr);
                // The viewport's corners (0, 0) and (1, 1) turned into world points bound what the
                // camera shows, in the same units as the bars' boxes.
                const Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0});
                const Vector3 hi = cam->ViewportToWorldPoint({1, 1, 0});
                std::vector<Rect> boxes;
                for (const auto& [piece, bar] :
                     UI::UIWorldElementManager::Instance()->ClothesBars) {
                    const Rect box = testing_support::DrawnBox(bar->gameObject());
                    const Vector3 p = piece->transform().position();
                    const std::string name = piece->gameObject().Path();
                    // The test is on the piece's own position: a piece that starts outside the
                    // view may have its bar there too. For the others the whole bar must be
                    // visible, with 1e-3 allowed for rounding.
                    if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) {
                        EXPECT_GE(box.x, lo.x - 1e-3f) << name;
                        EXPECT_LE(box.xMax(), hi.x + 1e-3f) << name;
                        EXPECT_GE(box.y, lo.y - 1e-3f) << name;
                        EXPECT_LE(box.yMax(), hi.y + 1e-3f) << name;
                    }
                    // Each box is compared with those before it and then added, so each pair is
                    // tested once: three bars make 0 + 1 + 2 = 3 comparisons. Bars outside the
                    // view take part as well.
                    for (const Rect& other : boxes) EXPECT_FALSE(covers(box, other)) << name;
                    boxes.push_back(box);
                }
            }
    }
}

// In level 1-2 the arrow over the shirt Feng stands under hid the shirt's percentage: the
// bar had moved up out of the sock bar's way, the arrow had not. With an elf under each
// piece of every level, on a wide and a small screen, the arrow stays clear of its bar.
TEST_F(LevelScenesTest, TheArrowOverAPieceLeavesItsDryingBarInSight) {
    auto& levels = Manager::LevelManager::Instance();
    auto covers = [](Rect a, Rect b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    // Counts the pieces that really got an arrow, over both window sizes. Pieces out of reach are
    // skipped below, so without this count the test could pass having compared nothing.
    int marked = 0;
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 480}}) {
        Screen::SetSize(w, h);
        for (int c = 0; c < static_cast<int>(levels.ChapterMaxLevels.size()); ++c)
            for (int l = 1; l <= levels.ChapterMaxLevels[c]; ++l) {
                Play(c, l);
                // The other tests stop where Play leaves the level; this one needs it begun, with
                // an elf under control, before the arrow can mark a piece.
                UI::UILevelMain::Instance()->BeginLevel();
                auto* hints = FindObjectOfType<UI::UIPlayerHints>();
                ASSERT_NE(hints, nullptr);
                RectTransform* mark = hints->targetMark.Get();
                ASSERT_NE(mark, nullptr);
                ElvesControl* elf = ElvesManager::Instance()->Elves.front().Get();
                ASSERT_NE(elf, nullptr);
                GameMainData::Instance().SetCurControlElves(elf);
                for (const Ref<ClothesControl>& ref :
                     Manager::ClothesManager::Instance()->Clothes) {
                    ClothesControl* piece = ref.Get();
                    ASSERT_NE(piece, nullptr);
                    const std::string name = piece->gameObject().Path();
                    SCOPED_TRACE("level " + std::to_string(c) + "-" + std::to_string(l) + " at " +
                                 std::to_string(w) + "x" + std::to_string(h) + ", " + name);
                    const Vector3 at = elf->transform().position();
                    // Only x changes. The elf keeps its own height and depth and so stands below
                    // the piece, as it would after walking there.
                    elf->transform().SetPosition({piece->transform().position().x, at.y, at.z});
                    // The hint has to pick the piece, and arrow and bar have to take their places,
                    // before they are measured; all of that happens in frames.
                    Frames(20);
                    if (hints->markedClothes.Get() != piece) continue;  // out of the elf's reach
                    ++marked;
                    const UI::UIClothesBar* bar =
                        UI::UIWorldElementManager::Instance()->BarOf(*piece);
                    ASSERT_NE(bar, nullptr);
                    // The bar's box is in world units while the arrow's corners are on the screen,
                    // so the bar is converted by two opposite corners before the two are compared.
                    const Rect world = testing_support::DrawnBox(bar->gameObject());
                    const Camera* cam = Camera::main();
                    const Vector3 lo = cam->WorldToScreenPoint({world.x, world.y, 0});
                    const Vector3 hi = cam->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
                    Vector3 corners[4];
                    // Corners 0 and 2 are diagonal opposites whichever way the arrow is turned, so
                    // their minimum and maximum give its box. Corners at (60, 90) and (20, 50)
                    // make a box at (20, 50), 40 wide and 40 high.
                    mark->GetWorldCorners(corners);
                    // The arrow is drawn turned: its corners come round in another order.
                    const float x0 = std::min(corners[0].x, corners[2].x);
                    const float y0 = std::min(corners[0].y, corners[2].y);
                    const Rect arrow{x0, y0, std::max(corners[0].x, corners[2].x) - x0,
                                     std::max(corners[0].y, corners[2].y) - y0};
                    EXPECT_FALSE(covers(arrow, Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}))
                        << "the arrow covers the bar";
                }
            }
    }
    EXPECT_GE(marked, 20) << "pieces an elf under them could enter";
}

// Two separate checks: each effect prefab loads, can be instantiated and has at least three
// frames, none of them missing; and the boot scene contains the two managers that deal with
// effects and touches.
TEST_F(LevelScenesTest, TheEffectsTheGameSpawnsExistAndTheBootSceneShowsTouches) {
    for (const char* name : {"fx_touch", "fx_land", "fx_dry"}) {
        auto prefab = Resources::Load<Prefab>(std::string("FX/") + name);
        ASSERT_TRUE(prefab) << name;
        GameObject* fx = Instantiate(*prefab);
        ASSERT_TRUE(fx) << name;
        auto* control = fx->GetComponent<EffectControl>();
        ASSERT_TRUE(control) << name;
        EXPECT_GE(control->frames.size(), 3u) << name;
        for (auto& frame : control->frames) EXPECT_TRUE(frame) << name << ": a missing frame";
    }
    // This reads the project's own boot scene from disk, not the managers scene that SetUp wrote
    // under the same name. If the file cannot be read, parse throws and the test fails.
    std::ifstream file(std::string(ELVES_TEST_DIR) + "/../Assets/Scenes/GameStart.json");
    nlohmann::json boot = nlohmann::json::parse(file);
    std::set<std::string> types;
    // Only top-level objects are walked, not their children, so both managers must sit on objects
    // at the root of the scene.
    for (auto& o : boot["objects"])
        for (auto& c : o["components"]) types.insert(c["type"].get<std::string>());
    EXPECT_TRUE(types.count("FXManager"));
    EXPECT_TRUE(types.count("TouchManager"));
}

// Every shipped dialogue script can be played to its end: the faults the player would meet,
// rows leading to ids no row has, and effects naming no guide operation all fail here.
TEST(DialogueScripts, EveryShippedScriptIsSound) {
    namespace fs = std::filesystem;
    int scripts = 0;
    // Looks at the folder itself without its subfolders, and throws if the folder does not exist.
    for (const auto& e : fs::directory_iterator(fs::path(ELVES_ASSET_DIR) / "Resources/Guide")) {
        if (e.path().extension() != ".txt") continue;
        ++scripts;
        // Opened as binary so that Check gets the bytes as shipped, with line endings untouched.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Check returns a list of faults, and each becomes a failure of its own with the file
        // name, so one run shows the faults of all scripts. IsScriptEffect is handed in to decide
        // which effect names the guide knows.
        for (const std::string& fault :
             DialogueScript::Check(text.str(), GuideManager::IsScriptEffect))
            ADD_FAILURE() << e.path().filename().string() << " " << fault;
    }
    // An empty folder or a changed file extension would otherwise let the test pass without
    // reading a script.
    EXPECT_GE(scripts, 4);
}
