#pragma once
// The loading screen shown while a scene changes: a background that dissolves in and out
// (its material's "_Dissolve": -1 covered, 1 uncovered), a fill bar and a percentage, and
// an animated "加载中" prompt. Scene loading opens it on layer 3 and drives `progress`.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace UI {

class UILoadTransition : public engine::Component {
public:
    engine::Ref<engine::Image> TransitionImage;  // fill bar: fill amount = progress
    engine::Ref<engine::Image> bgcolor;          // background with the dissolve material
    engine::Ref<engine::Text> progressNum;       // "NN%"
    engine::Ref<engine::Text> propmt;            // "加载中" + dots
    /// Optional: the bar and labels, faded in and out with the background's coverage so
    /// they never float over the scene being left or entered.
    engine::Ref<engine::CanvasGroup> promptGroup;
    /// Load progress in [0, 1], written by the loading routine.
    float progress = 0;
    /// While true the prompt animates and the progress shows.
    bool canPrompt = false;

    // State, public only for the state dump: seconds since the prompt changed, dots
    // behind the prompt (1..3), whether LoadEnd was played.
    float timer = 0;
    int round = 1;
    bool hasPlaySound = false;

    /// Covers the screen: "_Dissolve" to -1 over 0.5 s, the LoadIn clip, then the prompt.
    void ShowBG();
    /// Uncovers the screen: "_Dissolve" to 1 over 0.5 s, LoadEnd once per window.
    void FadeBG();
    void HajimePrompt() { canPrompt = true; }
    void OwariPrompt() { canPrompt = false; }

    /// The percentage text for a progress: progress x 100 rounded, halves to even.
    static std::string PercentText(float progress);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void TweenDissolve(float end, bool promptWhenDone);
};

}  // namespace UI
