#include "Scripts/UI/Level/UILevelButton.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/Level/RomanNum.h"
#include "Scripts/UI/SpriteLoading.h"

namespace UI {

namespace {

// The middle of `picture` in the shape of `image`'s rectangle, so a level's wide picture
// fills a card of any shape without being squeezed.
std::shared_ptr<engine::Sprite> CroppedTo(const std::shared_ptr<engine::Sprite>& picture,
                                          const engine::Image& image) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&image.transform());
    if (!picture || !rect || rect->rect().width <= 0 || rect->rect().height <= 0) return picture;
    float want = rect->rect().width / rect->rect().height;
    engine::Rect r = picture->rect;
    if (r.width <= 0 || r.height <= 0) return picture;
    if (r.width / r.height > want) {
        float w = r.height * want;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        float h = r.width / want;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return engine::Sprite::Create(picture->texture, r, picture->pivot, picture->pixelsPerUnit);
}

}  // namespace

std::string UILevelButton::IdLabel(const Data::LevelDefine& row) {
    std::string chapter = row.ChapterID == 0 ? "0" : RomanNumName(row.ChapterID);
    return chapter + " - " + RomanNumName(row.LevelID);
}

void UILevelButton::SetItemInfo(const Data::LevelDefine& row) {
    define = row;
    if (engine::Text* id = LevelID.Get()) id->text = IdLabel(row);
    if (engine::Text* name = LevelName.Get()) name->text = row.Name;
    if (engine::Text* desc = LevelDesc.Get()) desc->text = row.SelectDesc;
    const std::vector<std::string> pictures = PicturePaths(row);
    if (engine::Image* d = Difficulty.Get()) d->sprite = LoadSpriteOrLog(pictures[0]);
    if (engine::Image* b = bg.Get()) {
        b->sprite = LoadSpriteOrLog(pictures[1]);
        uncropped_ = row.Pic.empty() ? nullptr : b->sprite;
    }
}

std::vector<std::string> UILevelButton::PicturePaths(const Data::LevelDefine& row) {
    // The card shows its own level (the row's picture, drawn from the level scene at build
    // time); the chapter's background only when the row names no picture.
    return {"Sprites/LevelSelect/ui_levelSelect_levelTag_energy_" + std::to_string(row.Difficulty),
            row.Pic.empty() ? row.LevelBackColor : row.Pic};
}

void UILevelButton::LateUpdate() {
    // Cropped once the card is laid out (its size is not known when it is filled).
    engine::Image* b = bg.Get();
    if (!b || !uncropped_ || b->sprite != uncropped_) return;
    auto cropped = CroppedTo(uncropped_, *b);
    if (cropped == uncropped_) return;
    b->sprite = cropped;
    uncropped_ = nullptr;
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
