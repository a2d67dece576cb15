#pragma once
// UIPlayerHints (on the HUD): what a new player needs to see without being told.
// - While the HUD takes input and no elf is controlled, `chooseHint` (a note pointing at the
//   portraits) shows and pulses: nothing else moves until an elf is chosen. Not while a
//   tutorial step is up: its box tells the same and would cover the note.
// - While the controlled elf stands where the possess button would enter a piece of
//   clothing, `targetMark` floats over that piece.
// - After a key press on a keyboard every "KeyHint" badge under the HUD, and on the answers
//   of the guide's questions, shows the key of its button; a touch or click hides them
//   again. A phone's back button (it pauses, as Escape does) shows none.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

class ClothesControl;
class ElvesControl;

namespace UI {

class UIPlayerHints : public engine::Component {
public:
    engine::Ref<engine::GameObject> chooseHint;
    engine::Ref<engine::RectTransform> targetMark;
    /// World units above the piece's position where the mark floats (over its drying bar).
    float markHeight = 1.75f;

    // State, public for the state dump.
    bool showingChooseHint = false;
    engine::Ref<ClothesControl> markedClothes;
    bool showingKeys = false;

    /// The piece the possess button would enter for `elf` now, or null.
    static ClothesControl* PossessTarget(const ElvesControl& elf);

    void Start() override;
    void LateUpdate() override;

private:
    void UpdateChooseHint(bool accepting, const ElvesControl* elf);
    void UpdateTargetMark(bool accepting, const ElvesControl* elf);
    // The lowest height in the world for the mark's centre that keeps it clear above the
    // drying bar of `piece` (minus infinity when the piece shows no bar).
    static float AboveBarOf(const ClothesControl& piece, const engine::RectTransform& mark,
                            const engine::Camera& camera);
    void UpdateKeyHints();

    engine::Ref<engine::CanvasGroup> group_;
    std::vector<engine::Ref<engine::GameObject>> keyHints_;
    std::vector<std::string> keys_;  // every key of the HUD's and the guide's, walking keys
    bool keysLookedUp_ = false;
};

}  // namespace UI
