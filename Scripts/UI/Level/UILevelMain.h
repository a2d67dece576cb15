#pragma once
// UILevelMain: the in-level HUD with the player's buttons (possess, skill, pause, restart,
// camera focus, skip). It starts the story music, keeps its buttons inert (its canvas
// group) until the level begins, and freezes the game when the level ends or is paused.
// A HUD asks for at most one change of scene: a second restart or skip, or a skip after a
// restart, before the scene changes does nothing but its click.

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace UI {

class UISkillButton;

class UILevelMain : public MonoSingleton<UILevelMain> {
public:
    /// The skill button.
    engine::Ref<UISkillButton> SkillBtn;
    /// The possess button.
    engine::Ref<engine::Button> PossessBtn;

    /// Shows the skill and possess buttons and lets the skill button follow the elf.
    void ChangeElves();
    /// Makes the HUD's buttons usable (the level began, or the pause menu returned).
    void BeginLevel();
    /// Pauses the game (pause flag, then time scale 0) and makes the buttons inert.
    void EndLevel();

    // --- button actions ---
    /// The controlled elf enters or leaves clothing. No sound.
    void PossessClothes();
    /// Click; the controlled elf's skill when it has uses left and no possession step runs.
    void DoSkill();
    /// Click; ends the level (paused) and opens the pause menu on layer 3.
    void PauseGame();
    /// Click; reloads the level, once per HUD.
    void RestartGame();
    /// Toggles the camera's focus on the controlled elf. No sound.
    void FocusCamera();
    /// Counts the level as won and goes on to the next one, once per HUD. No sound.
    void Skip();

    /// True while the HUD's buttons react (for tests and tools).
    bool IsInteractable() const;

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnStart() override;

private:
    friend struct UILevelMainReflection;
    engine::Ref<engine::CanvasGroup> group;
    bool hasRestarted = false;
    bool hasSkipped = false;
    engine::Action::Token elvesToken_ = 0;
    engine::Action::Token beginToken_ = 0;
};

}  // namespace UI
