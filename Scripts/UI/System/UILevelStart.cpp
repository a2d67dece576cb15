/*
 * Fills the window shown before play from the current level's row and starts the level from its
 * button. Start runs Init, which copies the row into labels and pictures. LevelBegin hands the
 * real work to the static BeginCurrentLevel and closes. ShowOrBegin takes that same static path
 * when there is no window to show, so a level can begin without an instance.
 */
#include "Scripts/UI/System/UILevelStart.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/GuideSystem/GuideHook.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/SpriteLoading.h"
#include "Scripts/UI/System/LevelWindows.h"
#include "Scripts/UI/UIManager.h"

namespace UI {

std::string UILevelStart::WeatherWord(Data::LevelWeather weather) {
    switch (weather) {
        case Data::LevelWeather::Sunny:
            return "晴";
        case Data::LevelWeather::Rainy:
            return "雨";
        case Data::LevelWeather::Evening:
            return "夜";
        case Data::LevelWeather::Cloudy:
            return "云";
    }
    // Reached by a value outside the four cases; Init takes the empty word as a sign to leave the
    // label alone.
    return "";
}

void UILevelStart::Start() {
    Init();
}

void UILevelStart::Init() {
    auto& levels = Manager::LevelManager::Instance();
    // Must come before GetCurLevelData, so that no row is asked for while the level number is zero
    // or below.
    if (levels.CurLevel() <= 0) return;  // no level chosen yet
    const Data::LevelDefine& row = levels.GetCurLevelData();
    if (engine::Text* id = LevelID.Get()) id->text = LevelNumberLabel(row);
    curLevel = row;
    if (std::string word = WeatherWord(row.Weather); !word.empty())
        if (engine::Text* w = Weather.Get()) w->text = word;
    if (!row.Desc.empty())
        if (engine::Text* d = Desc.Get()) d->text = row.Desc;
    if (!row.Emo.empty())
        if (engine::Image* e = emo.Get()) e->sprite = LoadSpriteOrLog(row.Emo);
    if (!row.Pic.empty())
        if (engine::Image* p = picPho.Get()) p->sprite = LoadSpriteOrLog(row.Pic);
}

void UILevelStart::LevelBegin() {
    if (hasBegun) return;
    // Set before the level begins, so a second call finds it set even while the first is still
    // running.
    hasBegun = true;
    // Begun before closing, so close listeners run when the level has already started.
    BeginCurrentLevel();
    Close(false, WindowResult::NONE);
}

void UILevelStart::BeginCurrentLevel() {
    Manager::LevelManager& levels = Manager::LevelManager::Instance();
    levels.BeginLevel();
    if (levels.GetCurLevelData().StartGuide && GuideHook::Exists())
        GuideHook::GuideTheStepOf(GuideHook::kLevelStart);
}

void UILevelStart::ShowOrBegin() {
    UIManager* ui = UIManager::Instance();
    // A missing manager and a failed Show both fall through to the direct start. If the window
    // opens, the level waits for LevelBegin.
    if (ui && ui->Show<UILevelStart>(3)) return;
    engine::Log::Error("UILevelStart: the level start window cannot be shown; the level begins");
    BeginCurrentLevel();
}

struct UILevelStartReflection {
    static void Register(engine::TypeBuilder<UILevelStart>& type) {
        type.Base<UIBase>()
            .Field("emo", &UILevelStart::emo)
            .Field("picPho", &UILevelStart::picPho)
            .Field("LevelID", &UILevelStart::LevelID)
            .Field("Weather", &UILevelStart::Weather)
            .Field("Desc", &UILevelStart::Desc)
            .State("hasBegun", &UILevelStart::hasBegun)
            .Method("Init", &UILevelStart::Init)
            .Method("LevelBegin", &UILevelStart::LevelBegin);
    }
};

ENGINE_REFLECT(UILevelStart) {
    UILevelStartReflection::Register(type);
}

}  // namespace UI
