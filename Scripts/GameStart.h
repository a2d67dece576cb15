#pragma once
// The boot scene's director: sets up the managers in a fixed order, plays the three
// splash panels with the logo sound and then shows the main menu with its music. Runs
// each time the boot scene starts (program start and every return to the main menu).
// Where pictures are warmed ahead (the browser), the splash's quiet frames decode the level
// select's pictures and those of the windows a level opens, a few milliseconds a frame.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/PictureWarmer.h"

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
    /// Loads queued pictures a little each frame while `splashShowing_`.
    engine::Routine WarmWhileTheSplashShows();
    void QueueWarmPictures();
    bool splashShowing_ = false;
    /// The level select's pictures, for the unlocked chapters (the shown one first).
    engine::PictureWarmer levelSelectPictures_;
    /// Shows the reason the game cannot start in a window, over the loading panel.
    void ShowBootError(const std::string& reason);
};
