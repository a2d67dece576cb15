#pragma once
// Optional helper on a chapter button: binds the button to its chapter in the scene data.
// Warning: the level select already attaches ChangeChapter to its chapter buttons; bind
// OnClick only on buttons the level select does not list, or the chapter changes twice.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace UI {

class UILevelSelect;

class UIChapterButton : public engine::Component {
public:
    int ID = 0;  // the chapter number
    engine::Ref<UILevelSelect> Owner;

    void Init(int id, UILevelSelect* owner);
    /// Owner.ChangeChapter(ID).
    void OnClick();
};

}  // namespace UI
