/*
 * Passes a button's click on to a level select with the stored chapter number. Both values come
 * from Init or the reflected fields; without a live owner, a click does nothing.
 */
#include "Scripts/UI/Level/UIChapterButton.h"

#include "Engine/Data/Reflect.h"
#include "Scripts/UI/Level/UILevelSelect.h"

namespace UI {

void UIChapterButton::Init(int id, UILevelSelect* owner) {
    ID = id;
    Owner = owner;
}

void UIChapterButton::OnClick() {
    if (UILevelSelect* owner = Owner.Get()) owner->ChangeChapter(ID);
}

ENGINE_REFLECT(UIChapterButton) {
    type.Field("ID", &UIChapterButton::ID)
        .Field("Owner", &UIChapterButton::Owner)
        .Method("OnClick", &UIChapterButton::OnClick);
}

}  // namespace UI
