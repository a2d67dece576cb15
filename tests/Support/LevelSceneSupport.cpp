/*
 * Writes a small level as JSON and plays it through the managers that the game itself uses. SetUp
 * boots the managers scene with known preferences, then PlayLevel writes the level file, asks
 * LevelManager for it and steps frames until the loading window is gone. BarePiece makes the
 * entries for LevelParts, and DrawnBox measures what a bar draws. Window lookups go through
 * UIManager, so they need the boot scene loaded first.
 */
#include "Support/LevelSceneSupport.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/System/UILoadTransition.h"

namespace testing_support {

std::string BarePiece(const std::string& name, float x, const std::string& parent) {
    // The parent goes only into the references. The caller must place the text under that same
    // object, or "Clothes/<name>/Hang" leads nowhere.
    const std::string path = parent + "/" + name;
    return R"({"name": ")" + name + R"(", "transform": {"localPosition": [)" + std::to_string(x) +
           R"(, 0, 0]}, "components": [
        {"type": "SpriteRenderer"},
        {"type": "ClothesControl", "clothes": ")" +
           path + R"(", "dragPoint": ")" + path + R"(/Hang"}],
      "children": [{"name": "Hang", "transform": {"localPosition": [0, 0.7, 0]}}]})";
}

engine::Rect DrawnBox(const engine::GameObject& bar) {
    // The box starts inside out so that the first corner sets all four limits. With no graphics it
    // stays that way, and the size comes back negative.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Graphic* g : bar.GetComponentsInChildren<engine::Graphic>()) {
        engine::Vector3 c[4];
        // World corners take in each picture's own position, scale and turn, so a turned picture
        // counts with the upright box around it.
        g->rectTransform()->GetWorldCorners(c);
        for (const engine::Vector3& p : c)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
            y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string LevelScene(const LevelParts& parts) {
    std::string pieces;
    for (size_t i = 0; i < parts.pieces.size(); ++i) pieces += (i ? ", " : "") + parts.pieces[i];
    // Buttons and image fields name their objects by path from the root, such as "HUD/Skill/Face",
    // so renaming an object here means changing those paths too. The text ends with the objects
    // list still open.
    std::string s = R"({"format": 1, "objects": [
      {"name": "Managers", "components": [{"type": "PauseManager", "global": false}]},
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [
         {"type": "Canvas", "sortingOrder": 1}, {"type": "CanvasScaler"}, {"type": "CanvasGroup"},
         {"type": "UILevelMain", "global": false, "SkillBtn": "HUD/Skill", "PossessBtn": "HUD/Possess"}],
       "children": [
         {"name": "Possess", "active": false, "transform": {"type": "RectTransform",
            "anchoredPosition": [600, -300], "sizeDelta": [200, 200]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "HUD", "method": "UILevelMain.PossessClothes"}]}]},
         {"name": "Skill", "transform": {"type": "RectTransform",
            "anchoredPosition": [300, -300], "sizeDelta": [180, 180]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "HUD", "method": "UILevelMain.DoSkill"}]},
            {"type": "UISkillButton", "SkillBtnImage": "HUD/Skill/Face", "SkillEnergy": "HUD/Skill/Gauge"}],
          "children": [
            {"name": "Gauge", "transform": {"type": "RectTransform"},
             "components": [{"type": "Image", "material": "Materials/SkillGauge"}]},
            {"name": "Face", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
         {"name": "Pause", "transform": {"type": "RectTransform",
            "anchoredPosition": [800, 450], "sizeDelta": [120, 120]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "HUD", "method": "UILevelMain.PauseGame"}]}, {"type": "KeyShortcut", "key": "Escape"}]},
         {"name": "Restart", "transform": {"type": "RectTransform",
            "anchoredPosition": [650, 450], "sizeDelta": [120, 120]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "HUD", "method": "UILevelMain.RestartGame"}]}, {"type": "KeyShortcut", "key": "R"}]},
         {"name": "Skip", "transform": {"type": "RectTransform",
            "anchoredPosition": [500, 450], "sizeDelta": [120, 120]},
          "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "HUD", "method": "UILevelMain.Skip"}]}]}]})";
    // Each further root object starts with its own comma, so leaving out the bars leaves no gap in
    // the list.
    if (parts.bars)
        s += R"(,
      {"name": "WorldBars", "components": [{"type": "UIWorldElementManager", "global": false,
         "ClotherBarPrefab": "UI/UIClothesBar"}]})";
    s += R"(,
      {"name": "Clothes", "components": [{"type": "ClothesManager", "global": false}],
       "children": [)" +
         pieces + "]}";
    // The comma is added only with extra text, since JSON allows none before the closing bracket.
    if (!parts.extra.empty()) s += ",\n" + parts.extra;
    return s + "]}";
}

void LevelSceneTest::SetUp() {
    GameTest::SetUp();
    // The test folder is the first asset root, so this scene is found in place of the game's own
    // GameStart.
    WriteAsset("Scenes/GameStart.json", kManagersScene);
    // Written before the boot scene loads, so that the managers find chapter 0, level 1 from their
    // first frame on.
    StartWithPrefs(R"({"UnLockedChapter": 0, "UnLockedLevel": 1})");
    ASSERT_TRUE(engine::SceneLoading::LoadScene("GameStart"));
    Frames(1);
    ASSERT_TRUE(Manager::DataManager::Instance().Load());
    UI::UIManager::Instance()->Init();
    Manager::LevelManager::Instance().Init();
}

void LevelSceneTest::PlayLevel(const LevelParts& parts) {
    // Must be on disk before LoadLevel asks for it; a second call in the same test overwrites the
    // earlier level.
    WriteAsset("Scenes/Level_0_1.json", LevelScene(parts));
    Manager::LevelManager::Instance().LoadLevel(0, 1);
    FinishLoads();
    std::string log;
    // The lines logged so far go into the failure message, because a scene that did not load shows
    // here only as a wrong name.
    for (const engine::LogLine& l : engine::Log::Lines()) log += l.text + "\n";
    ASSERT_EQ(engine::SceneLoading::ActiveSceneName(), "Level_0_1") << log;
}

void LevelSceneTest::FinishLoads() {
    // Stops after 300 frames (5 s) even if the window is still open, so a stuck load cannot hang
    // the test. It reports nothing itself, which is why PlayLevel checks the scene name. If no
    // loading window is open on entry, no frame runs.
    for (int i = 0; i < 300 && Window<UI::UILoadTransition>(); ++i) Frames(1);
}

}  // namespace testing_support
