#pragma once
// GuideManager: the tutorial of a level. It holds the level's tutorial steps (a dialogue
// script and a list of on-screen buttons each); game events start them one after another
// (GuideTheNextButton). A step dims the screen, opens a dialogue box that plays its script,
// and walks the player through its buttons: the script's effect cell names the guide
// operation to run after each row (OnDN: tap to continue, OnGB: highlight the next button,
// OnTR: point at it without highlighting, OnED: nothing), which the guide runs by name.
//
// Step states: Idle (mask hidden) -> Talking (screen dimmed, the guide button continues)
// <-> Highlighting (hole over a button; pressing it continues) / Choosing (answer buttons)
// -> Closing (the script's end row: mask hidden at once, box fading 0.8 s) -> Idle.
//
// Two cases are settled here: pressing the highlighted button takes the guide's action off
// that button before the script moves on (so the end row clearing the button cannot leave
// the action behind), and the child substitution of `mother` is skipped while no button
// list is running (after the end row, or when a list is shorter than the index). A
// dialogue-only step whose trigger comes while another step's box is up replaces that box
// (and drops its buttons) instead of leaving it on screen for good.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Prefab;
class RectTransform;
class TextAsset;
}  // namespace engine

class GuideController;
class GuideDialogueManager;

/// One step's buttons, in the order they are highlighted. `mother` holds one value per
/// button: 0 = the entry is the button, n > 0 = the entry's child n - 1 is the button.
/// `trigger` names the game event that opens the step ("LevelStart", "Possess", "SunGain",
/// "Cheng"); a step without one opens at whatever event comes next.
struct ButtonGuides {
    std::vector<engine::Ref<engine::GameObject>> buttonGuide;
    std::vector<int> mother;
    std::string trigger;
};

class GuideManager : public engine::Component {
public:
    /// The guide of the loaded level (the last one created); none once its scene is gone.
    static inline engine::Ref<GuideManager> S;

    /// Target of the closed hole: moved to the origin at scale 0 on creation.
    engine::Ref<engine::RectTransform> defaultRect;
    /// The running step's script.
    std::shared_ptr<engine::TextAsset> dialogueDataFile;
    /// The running step's buttons; empty once its script has ended.
    std::vector<engine::Ref<engine::GameObject>> buttonRects;
    std::vector<int> isMother;
    int buttonIndex = 0;
    /// The button guided to now, and the entry after it.
    engine::Ref<engine::GameObject> buttonRect;
    engine::Ref<engine::GameObject> buttonRectNext;
    /// The guide operation the current script row asks for (written by the dialogue box).
    std::string dialogueEffect;
    /// The dialogue box template.
    std::shared_ptr<engine::Prefab> guideTextPrefab;
    /// One script per step.
    std::vector<std::shared_ptr<engine::TextAsset>> dialogueDataFiles;
    /// One button list per step; its length is the number of steps.
    std::vector<ButtonGuides> buttonGuides;
    /// The next step to run.
    int guideIndex = 0;

    void Awake() override;
    void Start() override;
    /// Keeps the running step's box and hole beside its button when the screen changes, and
    /// lets a walking key press a highlighted stick.
    void Update() override;

    /// True when a dialogue script's effect cell may name `operation`: the guide runs it by
    /// name, so it must be one of its operations that take no argument.
    static bool IsScriptEffect(const std::string& operation);

    /// Starts the next step; nothing once every step has run.
    void GuideTheNextButton();
    /// Starts the first step still to run that `trigger` opens (or that names no trigger),
    /// passing over steps that wait for other events. A level played again in the same run
    /// replays its level-start step while the one-shot gameplay events have fired already;
    /// without this the next event would open the step of one that will not come again.
    void GuideTheStepOf(const std::string& trigger);
    /// Closes the running step (the script's end row).
    void FadeGuidePanel();
    /// One moment of game time later, runs the effect of the row just shown.
    void NextGuideButtonRelease();

    // --- effects named by the scripts ---
    void OnDN();
    void OnGB();
    void OnTR();
    void OnED() {}

    // --- button actions ---
    /// Tap to continue (the guide button).
    void NextGuideDialogueButton();
    /// The highlighted button was pressed.
    void NextGuideButton();
    void NextGuideDialogueButtonYours() { NextGuideButtonRelease(); }

    // --- steps of the above, reachable by name too ---
    void RevealGuidePanel(std::shared_ptr<engine::TextAsset> file, engine::Vector2 pos);
    void StartButtonGuide();
    void GuideButton();
    /// Puts the dialogue box `ui` beside `pos` (a world position) towards the canvas middle.
    void UISetPos(engine::Vector2 pos, engine::RectTransform& ui);
    /// Dims the whole screen: a hole of size 0.
    void ReturnFade();
    /// Hides the mask.
    void AfterFade();
    void DefaultRect();

    /// Enables or disables the guide button (tap to continue).
    void SetGuideButton(bool enabled);
    bool GuideButtonEnabled() const;
    /// The running step's dialogue box, or null.
    GuideDialogueManager* Dialogue() const;
    /// Whether a step dims the screen now (talking, highlighting or choosing).
    bool DimsTheScreen() const { return state_ != "Idle" && state_ != "Closing"; }
    /// Whether the running step holds the player's steering: while the screen is dimmed
    /// the player answers the guide, and a finger or key held from before would walk the
    /// elf away from what the guide points at. Not while it points at `stick` itself.
    bool HoldsSteering(const engine::GameObject* stick) const;
    /// The step state's name (Idle, Talking, Highlighting, Choosing, Closing), for the dump.
    std::string StateName() const { return state_; }

private:
    friend struct GuideManagerReflection;
    engine::Ref<GuideController> guideController;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> guideText;
    bool introduced = false;
    bool highlighting_ = false;           // a hole is over buttonRect and waits for its press
    engine::Ref<engine::Button> hooked_;  // the button carrying our NextGuideButton action
    std::string state_ = "Idle";
    engine::Ref<engine::GameObject> boxBeside_;  // the box's button; none: the screen's middle
    int placedWidth_ = 0, placedHeight_ = 0;     // the screen the box was placed on

    engine::Routine Release();
    engine::Routine DestroyLater(engine::Ref<engine::GameObject> box, float seconds);
    void Unhook();
    void UpdateState();
    void PressTheStickByKeys();
    std::string Where() const;
};
