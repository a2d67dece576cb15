#pragma once
// One level button of the level select, labelled from its level table row.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Data/LevelDefine.h"

namespace engine {
class Button;
class Sprite;
class Image;
class Text;
}  // namespace engine

namespace UI {

class UILevelButton : public engine::Component {
public:
    Data::LevelDefine define;  // the row shown
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> LevelID;    // "II - IV" ("0 - I" in chapter 0)
    engine::Ref<engine::Text> LevelName;  // the row's Name
    engine::Ref<engine::Text> LevelDesc;  // the row's SelectDesc
    engine::Ref<engine::Image> Difficulty;
    engine::Ref<engine::Image> bg;  // the row's Pic (its LevelBackColor when it has none)

    /// Fills the labels and pictures from `row`; a missing sprite leaves the image empty.
    void SetItemInfo(const Data::LevelDefine& row);
    /// Does nothing: the level select attaches the click action itself.
    void OnClick() {}

    /// The chapter-and-level label of a row.
    static std::string IdLabel(const Data::LevelDefine& row);
    /// The pictures a row's button shows: its difficulty tag, then its picture.
    static std::vector<std::string> PicturePaths(const Data::LevelDefine& row);

    void LateUpdate() override;

private:
    std::shared_ptr<engine::Sprite> uncropped_;  // the picture until it is cut to the card
};

}  // namespace UI
