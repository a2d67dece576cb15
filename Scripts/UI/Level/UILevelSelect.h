#pragma once
// The level select panel: one button per chapter and a row of level buttons. It opens on
// the chapter of the unlock frontier, lets the player switch to any unlocked chapter,
// shows the unlocked levels of the shown chapter and starts a level through progression.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
}

namespace UI {

class UILevelButton;

class UILevelSelect : public engine::Component {
public:
    /// Chapter buttons; position n is chapter n.
    std::vector<engine::Ref<engine::Button>> Chapters;
    /// Level buttons; position n is level n + 1.
    std::vector<engine::Ref<UILevelButton>> Levels;

    // State, public for the state dump.
    int curChapterLevel = 0;     // level buttons shown after ChangeChapter
    int curChapter = 0;          // chapter shown, from 0
    int curChapterMaxLevel = 0;  // levels of the shown chapter

    /// Refreshes chapters and levels from the current progress (each time it is shown).
    void Init();
    /// Click, then shows chapter `chapter` (all its levels, or up to the frontier).
    void ChangeChapter(int chapter);
    /// Shows the first curChapterLevel level buttons, filled from the shown chapter.
    void UpdateLevelButtons();
    /// Click, then asks progression for (curChapter, level); a locked pair is ignored.
    void LoadLevel(int level);
    /// Loads the scene `name` through scene loading.
    void LoadLevel(const std::string& name);
    /// Starts the main menu music again.
    void BackToMenu();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// The shown chapter's row for `level`, if the table has it.
    void FillLevelButton(UILevelButton& button, int level) const;
    bool actionsAttached_ = false;
};

}  // namespace UI
