#pragma once
// The boot scene's director: sets up the managers in a fixed order, plays the three
// splash panels with the logo sound and then shows the main menu with its music. Runs
// each time the boot scene starts (program start and every return to the main menu).

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

class GameStart : public engine::Component {
public:
    engine::Ref<engine::GameObject> Logo;           // first splash
    engine::Ref<engine::GameObject> Teen;           // second splash
    engine::Ref<engine::GameObject> ThirdSplash;    // third splash
    engine::Ref<engine::GameObject> UILoading;      // shown until the main menu
    engine::Ref<engine::GameObject> UIGameStart;    // the main menu
    engine::Ref<engine::GameObject> UILevelSelect;  // the level select panel

    /// Start button: click, then the "LevelSelect" music. The button's own bindings swap
    /// the panels.
    void BeginGame();
    /// Settings button: click, then the settings window on layer 2.
    void OpenUISystemConfig();
    /// Quit button: click, then quits the game.
    void OnQuitButtonClick();

protected:
    void Start() override;

private:
    engine::Routine Boot();
    /// Shows the reason the game cannot start in a window, over the loading panel.
    void ShowBootError(const std::string& reason);
};
