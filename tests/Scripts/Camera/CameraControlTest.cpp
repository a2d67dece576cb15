// The level camera: focus and its zoom cues, the glide of position and zoom, retargeting
// when the controlled elf changes, and dropping the focus when the scene is to change.
#include "Scripts/Camera/CameraControl.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/Level/PlayArea.h"
#include "Support/ElvesSceneSupport.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kBig = 0.2f;  // levels of the two cues in the mix
constexpr float kSmall = 0.05f;

std::string MainCamera(const std::string& fields = "") {
    return R"({"name": "Main Camera", "transform": {"localPosition": [1, 2, -10]},
      "components": [{"type": "Camera", "orthographicSize": 8},
                     {"type": "CameraControl")" +
           fields + "}]}";
}

// The sound manager with its effects source going straight to the output.
const char* kSoundManager = R"({"name": "Sound", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "SoundManager", "soundAudioSource": "Sound"}]})";

class CameraControlTest : public GameplayTest {
protected:
    CameraControl& Level(const std::string& cameraFields = "", const std::string& hud = "") {
        // The clip table is kept across scenes, so it is there when the camera wakes.
        SoundPath& clips = MakeClipTable();
        // Short cues, so each can be heard on its own a frame later.
        clips.IconBig = LevelClip(kBig, 0.05f);
        clips.IconSmall = LevelClip(kSmall, 0.05f);
        std::vector<std::string> objects = {InputSource(), Ground("Ground", -20, 20), kSoundManager,
                                            ElvesRoot({Elf("Fei", 4, 0), Elf("Feng", -6, 0)}),
                                            MainCamera(cameraFields)};
        if (!hud.empty()) objects.push_back(hud);
        Load(objects);
        return *CameraControl::Instance();
    }
    /// The cue heard now, then time for it to end.
    float Cue() {
        Frames(1);
        float level = MixLevel();
        Seconds(0.1f);
        return level;
    }
    ElvesControl& ElfNamed(const std::string& name) { return Get<ElvesControl>("ELVES/" + name); }
    static Vector3 At() { return Camera::main()->transform().position(); }
    static float Size() { return Camera::main()->orthographicSize; }
};

}  // namespace

TEST_F(CameraControlTest, TheFirstChoiceNarrowsWithOneSmallCueAndTheToggleWidensWithABigOne) {
    CameraControl& cam = Level();
    EXPECT_NEAR(Cue(), 0, 1e-4f) << "the goal starts at the default 10: no cue";
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));
    EXPECT_EQ(cam.target.Get(), &ElfNamed("Fei"));
    EXPECT_FALSE(cam.isFocused) << "a new elf only retargets";
    cam.SetFocused(true);
    EXPECT_TRUE(cam.isFocused);
    EXPECT_FLOAT_EQ(cam.TargetSize(), 5);
    EXPECT_NEAR(Cue(), kSmall, 0.002f);
    cam.SetFocused(true);  // the same goal: silent
    EXPECT_NEAR(Cue(), 0, 1e-4f);

    cam.SetFocused();
    EXPECT_FALSE(cam.isFocused);
    EXPECT_FLOAT_EQ(cam.TargetSize(), 10);
    EXPECT_NEAR(Cue(), kBig, 0.002f);
    cam.SetFocused();
    EXPECT_TRUE(cam.isFocused);
    EXPECT_NEAR(Cue(), kSmall, 0.002f);
}

TEST_F(CameraControlTest, WithoutATargetNothingFocusesAndNothingSounds) {
    CameraControl& cam = Level();
    cam.SetFocused();
    cam.SetFocused(true);
    EXPECT_FALSE(cam.isFocused);
    EXPECT_FLOAT_EQ(cam.TargetSize(), 10);
    EXPECT_NEAR(Cue(), 0, 1e-4f);
}

TEST_F(CameraControlTest, EachFrameCoversItsShareAndALongFrameLandsExactly) {
    CameraControl& cam = Level(R"(, "sizeLerpSpeed": 4)");
    Frames(1);
    EXPECT_FLOAT_EQ(cam._initialPos.x, 1);
    EXPECT_FLOAT_EQ(cam._initialPos.y, 2);
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));
    cam.SetFocused(true);
    const Vector3 goal = ElfNamed("Fei").transform().position();
    const Vector3 p0 = At();
    const float s0 = Size();

    runtime->Frame(1.f / 60);
    EXPECT_NEAR(At().x, p0.x + (goal.x - p0.x) * 5 / 60, 1e-4f);
    EXPECT_NEAR(At().y, p0.y + (goal.y - p0.y) * 5 / 60, 1e-4f);
    EXPECT_FLOAT_EQ(At().z, -10);
    EXPECT_NEAR(Size(), s0 + (5 - s0) * 4 / 60, 1e-4f);

    runtime->Frame(0.2f);  // 0.2 s × lerpSpeed 5: the whole way
    EXPECT_EQ(At().x, ElfNamed("Fei").transform().position().x);
    EXPECT_EQ(At().y, ElfNamed("Fei").transform().position().y);
    EXPECT_FLOAT_EQ(At().z, -10);
    EXPECT_GT(Size(), 5);
    runtime->Frame(0.25f);  // 0.25 s × sizeLerpSpeed 4: the whole way
    EXPECT_EQ(Size(), 5);
}

TEST_F(CameraControlTest, ANewElfIsFollowedWithoutChangingTheFocus) {
    CameraControl& cam = Level();
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));
    cam.SetFocused(true);
    Seconds(2);
    EXPECT_NEAR(At().x, 4, 1e-3f);
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Feng"));
    EXPECT_TRUE(cam.isFocused);
    EXPECT_NEAR(Cue(), 0, 1e-4f);
    Seconds(0.1f);
    EXPECT_LT(At().x, 4);
    EXPECT_GT(At().x, -6);
    Seconds(2);
    EXPECT_NEAR(At().x, -6, 1e-3f);
}

TEST_F(CameraControlTest, ASceneChangeWhileFocusedWidensAndGoesHomeButUnfocusedDoesNothing) {
    CameraControl& cam = Level();
    cam.OnChangeScene();
    EXPECT_NEAR(Cue(), 0, 1e-4f);

    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));
    cam.SetFocused(true);
    Seconds(2);
    cam.OnChangeScene();
    EXPECT_FALSE(cam.isFocused);
    EXPECT_EQ(cam.target.Get(), nullptr);
    EXPECT_FLOAT_EQ(cam.TargetSize(), 10);
    EXPECT_NEAR(Cue(), kBig, 0.002f);
    Seconds(2);
    EXPECT_NEAR(At().x, 1, 1e-3f);
    EXPECT_NEAR(At().y, 2, 1e-3f);
}

TEST_F(CameraControlTest, TheSceneManagersAnnouncementReachesTheCameraUntilItGoes) {
    Load(
        {R"({"name": "Scenes", "components": [{"type": "SceneManager"}]})"});  // kept across scenes
    CameraControl& cam = Level();
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));
    cam.SetFocused(true);
    Manager::SceneManager& scenes = *Manager::SceneManager::Instance();
    const int listeners = scenes.OnChangeScene.Count();
    scenes.OnChangeScene.Invoke();
    EXPECT_FALSE(cam.isFocused);
    EXPECT_EQ(cam.target.Get(), nullptr);

    Destroy(Obj("Main Camera"));
    Frames(1);
    EXPECT_EQ(scenes.OnChangeScene.Count(), listeners - 1);
    scenes.OnChangeScene.Invoke();  // nobody left to answer
}

TEST_F(CameraControlTest, ADesignedDefaultSizeSetsTheGoalWithItsCueWhenTheCameraWakes) {
    CameraControl& cam = Level(R"(, "defaultSize": 12)");
    EXPECT_FLOAT_EQ(cam.TargetSize(), 12);
    EXPECT_NEAR(MixLevel(), kBig, 0.002f);
    Seconds(3);
    EXPECT_NEAR(Size(), 12, 0.01f);
}

TEST_F(CameraControlTest, TheCameraStopsListeningWhenItsLevelGoes) {
    Level();
    const int listeners = GameMainData::Instance().OnChangeElvesControl.Count();
    Destroy(Obj("Main Camera"));
    Frames(1);
    EXPECT_EQ(GameMainData::Instance().OnChangeElvesControl.Count(), listeners - 1);
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));  // nobody left to retarget
}

namespace {

// A HUD with a 200-unit bar along the top and a 280-unit bar along the bottom: the play
// area is the band between them.
const char* kBarsHud = R"({"name": "HUD", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "PlayArea", "margin": 0}],
  "children": [
    {"name": "Top", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
       "pivot": [0.5, 1], "sizeDelta": [0, 200]}, "components": [{"type": "Image"}]},
    {"name": "Bottom", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
       "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 280]},
     "components": [{"type": "Image"}]}]})";

}  // namespace

// The view (home ± size × aspect across, ± size up and down) shows whole and centred in
// the play area, as large as it fits, at every screen shape; the focused view centres the
// elf there.
TEST_F(CameraControlTest, TheViewIsFramedIntoThePlayAreaAtEveryScreenShape) {
    CameraControl& cam =
        Level(R"(, "defaultSize": 3, "viewAspect": 2, "playArea": "HUD")", kBarsHud);
    auto& area = Get<UI::PlayArea>("HUD");
    auto screen = [](Vector2 world) {
        Vector3 p = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return Vector2{p.x, p.y};
    };
    Seconds(4);  // the zoom glides from the scene's 8 to the default 3
    struct Shape {
        int w, h;
    };
    // A new screen shape is framed at the next frame, without a glide.
    for (Shape s : {Shape{1920, 1080}, Shape{1440, 1080}, Shape{2560, 1080}, Shape{800, 600}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Screen::SetSize(s.w, s.h);
        Frames(1);
        const Rect clear = area.ClearRect(cam.viewAspect);
        const float sh = static_cast<float>(s.h);
        EXPECT_GT(clear.height, sh * 0.3f) << "the band between the bars";
        EXPECT_LT(clear.height, sh * 0.7f);
        const Vector2 home = screen({1, 2});
        EXPECT_NEAR(home.x, clear.x + clear.width / 2, 0.5f);
        EXPECT_NEAR(home.y, clear.y + clear.height / 2, 0.5f);
        const Vector2 lo = screen({1 - 6, 2 - 3}), hi = screen({1 + 6, 2 + 3});
        EXPECT_GE(lo.x, clear.x - 0.5f);
        EXPECT_GE(lo.y, clear.y - 0.5f);
        EXPECT_LE(hi.x, clear.xMax() + 0.5f);
        EXPECT_LE(hi.y, clear.yMax() + 0.5f);
        // As large as it fits: it meets the play area's sides or its top and bottom.
        const bool fillsHeight = std::abs((hi.y - lo.y) - clear.height) < 0.5f;
        const bool fillsWidth = std::abs((hi.x - lo.x) - clear.width) < 0.5f;
        EXPECT_TRUE(fillsHeight || fillsWidth);
    }

    Screen::SetSize(1920, 1080);
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Fei"));
    cam.SetFocused(true);
    Seconds(4);
    const Rect clear = area.ClearRect(cam.viewAspect);
    const Vector3 elf = ElfNamed("Fei").transform().position();
    const Vector2 at = screen({elf.x, elf.y});
    EXPECT_NEAR(at.x, clear.x + clear.width / 2, 0.5f);
    EXPECT_NEAR(at.y, clear.y + clear.height / 2, 0.5f);
    EXPECT_NEAR(cam.TargetSize(), 5, 1e-5f) << "the zoom goal keeps its meaning";
}

TEST_F(CameraControlTest, AFramedLevelKeepsItsHeightAndNeverShowsPastItsBackdrop) {
    // Home at (1, 2); the backdrop spans x -10..10 and y -4..8. Focused (size 5 → 8.89 wide
    // at 16:9), the view follows the elf across but keeps the home height, lifted by the
    // offset, and stops where its edge meets the backdrop's.
    CameraControl& cam = Level(
        R"(, "focusedSize": 5, "defaultSize": 5.4, "focusOffset": [0, 1], "verticalFollow": 0.25,
            "limitMin": [-10, -4], "limitMax": [10, 8])");
    Frames(1);
    GameMainData::Instance().SetCurControlElves(&ElfNamed("Feng"));  // at x -6, y 0.5
    cam.SetFocused(true);
    for (int i = 0; i < 10; ++i) runtime->Frame(0.5f);
    const float halfWidth = 5 * Camera::main()->aspect();
    const float elfY = ElfNamed("Feng").transform().position().y;
    EXPECT_NEAR(At().x, -10 + halfWidth, 1e-3f);
    EXPECT_NEAR(At().y, 2 + (elfY + 1 - 2) * 0.25f, 1e-3f);
    cam.SetFocused(false);  // the wide view (19.2 x 10.8) fits the backdrop (20 x 12)
    for (int i = 0; i < 10; ++i) runtime->Frame(0.5f);
    EXPECT_NEAR(At().y, 2, 1e-3f);
    EXPECT_NEAR(At().x, 10 - 5.4f * Camera::main()->aspect(), 1e-3f);  // home x 1 shows past 10
    EXPECT_GE(At().x - 5.4f * Camera::main()->aspect(), -10 - 1e-3f);
    EXPECT_LE(At().y + 5.4f, 8 + 1e-3f);
}
