#pragma once
// The level start window: the level's number, weather, description and pictures before
// play; its start button begins the level.

#include <string>

#include "Engine/Core/Ref.h"
#include "Scripts/Data/LevelDefine.h"
#include "Scripts/UI/UIBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI {

class UILevelStart : public UIBase {
public:
    engine::Ref<engine::Image> emo;     // the row's Emo sprite
    engine::Ref<engine::Image> picPho;  // the row's Pic sprite
    engine::Ref<engine::Text> LevelID;  // "0 - 3"
    engine::Ref<engine::Text> Weather;  // one-character weather word
    engine::Ref<engine::Text> Desc;     // the row's Desc
    /// The row shown, taken from level progression when the window starts.
    Data::LevelDefine curLevel;

    /// Fills the window from the current row; absent texts and paths keep the template's.
    void Init();
    /// Begins the level and closes the window without a click.
    void LevelBegin();

    /// "晴", "雨", "夜", "云"; empty for a value outside the four.
    static std::string WeatherWord(Data::LevelWeather weather);
    /// Opens the window on layer 3. When it cannot be shown (its template is missing or
    /// broken) the level begins at once with one log line, so the player is never left
    /// without a way on.
    static void ShowOrBegin();
    /// What the start button does besides closing the window: the level begins and, for a
    /// row marked StartGuide, the guide advances.
    static void BeginCurrentLevel();

protected:
    void Start() override;

private:
    friend struct UILevelStartReflection;
    /// The start button was pressed (taps in one frame count once).
    bool hasBegun = false;
};

}  // namespace UI
