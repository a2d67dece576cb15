#include "Scripts/UI/Level/UILevelButton.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/Level/RomanNum.h"
#include "Scripts/UI/SpriteLoading.h"

namespace UI {

std::string UILevelButton::IdLabel(const Data::LevelDefine& row) {
    std::string chapter = row.ChapterID == 0 ? "0" : RomanNumName(row.ChapterID);
    return chapter + " - " + RomanNumName(row.LevelID);
}

void UILevelButton::SetItemInfo(const Data::LevelDefine& row) {
    define = row;
    if (engine::Text* id = LevelID.Get()) id->text = IdLabel(row);
    if (engine::Text* name = LevelName.Get()) name->text = row.Name;
    if (engine::Text* desc = LevelDesc.Get()) desc->text = row.SelectDesc;
    if (engine::Image* d = Difficulty.Get())
        d->sprite = LoadSpriteOrLog("Sprites/LevelSelect/ui_levelSelect_levelTag_energy_" +
                                    std::to_string(row.Difficulty));
    if (engine::Image* b = bg.Get()) b->sprite = LoadSpriteOrLog(row.LevelBackColor);
}

ENGINE_REFLECT(UILevelButton) {
    type.Field("btn", &UILevelButton::btn)
        .Field("LevelID", &UILevelButton::LevelID)
        .Field("LevelName", &UILevelButton::LevelName)
        .Field("LevelDesc", &UILevelButton::LevelDesc)
        .Field("Difficulty", &UILevelButton::Difficulty)
        .Field("bg", &UILevelButton::bg)
        .Method("OnClick", &UILevelButton::OnClick);
}

}  // namespace UI
