/*
 * Runs a level's tutorial steps by handing control back and forth between the guide and its
 * dialogue box. The box shows a script row and leaves an operation name in dialogueEffect;
 * GuideButton runs that operation, which arms the guide's own button or a highlighted one. The
 * press shows the next row, and Release runs that row's effect a moment later. The mask's colour
 * doubles as the record of whether the screen is dimmed, and UpdateState derives the step state
 * from it, the box and the hooked button, so it has to run after those change.
 */
#include "Scripts/GuideSystem/GuideManager.h"

#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/KeyShortcut.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UITweens.h"
#include "Scripts/GuideSystem/GuideController.h"
#include "Scripts/GuideSystem/GuideDialogueManager.h"
#include "Scripts/MoveFunction.h"

namespace {
constexpr engine::Color kHidden{0, 0, 0, 0};
constexpr engine::Color kShown{1, 1, 1, 0.5f};
constexpr float kFadeSeconds = 0.8f;

// The test is exact: a mask with even a trace of colour or alpha counts as shown, so hiding it has
// to write kHidden itself.
bool IsHidden(engine::Color c) {
    return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}
engine::Vector2 WorldPos(const engine::GameObject* g) {
    engine::Vector3 p = g ? g->transform().position() : engine::Vector3{};
    return {p.x, p.y};
}
// Whole-number division drops the half pixel: a width of 1281 gives 640.
engine::Vector2 ScreenMiddle() {
    return {static_cast<float>(engine::Screen::width() / 2),
            static_cast<float>(engine::Screen::height() / 2)};
}
}  // namespace

std::string GuideManager::Where() const {
    return "GuideManager '" + gameObject().Path() + "'";
}

void GuideManager::Awake() {
    // A later guide's Awake replaces this one, so S follows the guide created last.
    S = this;
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    DefaultRect();
}

void GuideManager::Start() {
    guideController = gameObject().GetComponent<GuideController>();
    // StartButtonGuide opens a box only while the mask is hidden, so the mask has to begin at
    // kHidden whatever colour the scene gave it.
    if (GuideController* c = guideController.Get())
        if (engine::Image* mask = c->mask.Get()) mask->color = kHidden;
}

void GuideManager::DefaultRect() {
    engine::RectTransform* r = defaultRect.Get();
    if (!r) return;
    r->SetPosition({0, 0, 0});
    r->localRotation = 0;
    // Scale 0 gives this rect no extent, which is what lets ReturnFade use it as the target of a
    // closed hole.
    r->localScale = {0, 0, 0};
}

// ---------------------------------------------------------------- steps

void GuideManager::GuideTheNextButton() {
    // An index outside the step list, such as the one left after the last step, makes the call do
    // nothing.
    if (guideIndex < 0 || guideIndex >= static_cast<int>(buttonGuides.size())) return;
    const ButtonGuides& step = buttonGuides[guideIndex];
    std::shared_ptr<engine::TextAsset> file =
        guideIndex < static_cast<int>(dialogueDataFiles.size()) ? dialogueDataFiles[guideIndex]
                                                                : nullptr;
    // A missing script is logged but does not stop the step: the null file is passed on to
    // ReadText.
    if (!file)
        engine::Log::Error(Where() + " field 'dialogueDataFiles': step " +
                           std::to_string(guideIndex) + " has no dialogue script");
    dialogueDataFile = file;
    // A step lacking either list is dialogue only. GuideButton is not called on this path, so the
    // tap is enabled here directly.
    if (step.buttonGuide.empty() || step.mother.empty()) {
        ++guideIndex;
        boxBeside_ = nullptr;
        RevealGuidePanel(dialogueDataFile, ScreenMiddle());
        SetGuideButton(true);
        return;
    }
    buttonRects = step.buttonGuide;
    // isMother takes the length of `mother`, with zeros past the last button. One button with
    // mother {0, 2} gives {0, 0}; three buttons with mother {2} give {2}, and GuideButton's size
    // check then leaves the last two entries unsubstituted.
    isMother.assign(step.mother.size(), 0);
    for (size_t i = 0; i < step.buttonGuide.size() && i < step.mother.size(); ++i)
        isMother[i] = step.mother[i];
    ++guideIndex;
    StartButtonGuide();
}

// Finds the first step from guideIndex on that fits and makes it current. With guideIndex 1 and
// triggers "LevelStart", "Possess", "SunGain", the event "SunGain" passes over step 1, runs step 2
// and leaves guideIndex at 3. When no step fits, guideIndex stays where it was.
void GuideManager::GuideTheStepOf(const std::string& trigger) {
    for (int i = std::max(guideIndex, 0); i < static_cast<int>(buttonGuides.size()); ++i) {
        const std::string& opens = buttonGuides[i].trigger;
        if (!opens.empty() && opens != trigger) continue;
        guideIndex = i;
        GuideTheNextButton();
        return;
    }
}

void GuideManager::StartButtonGuide() {
    // The list is rewound to entry 0 only once per step; FadeGuidePanel clears `introduced` so
    // that the next step starts at its own first button.
    if (!introduced) {
        buttonIndex = 0;
        buttonRect = buttonRects.empty() ? nullptr : buttonRects[0];
        introduced = true;
    }
    GuideController* c = guideController.Get();
    engine::Image* mask = c ? c->mask.Get() : nullptr;
    // The box must open before GuideButton below, because showing the first row is what sets the
    // effect that GuideButton runs.
    if (mask && IsHidden(mask->color)) {
        boxBeside_ = buttonRect;
        RevealGuidePanel(dialogueDataFile, WorldPos(buttonRect.Get()));
    }
    GuideButton();
}

void GuideManager::RevealGuidePanel(std::shared_ptr<engine::TextAsset> file, engine::Vector2 pos) {
    // A step that opens while another one's box is still up (a dialogue-only step whose
    // trigger came mid-step) takes over: the old box would otherwise stay on screen for good,
    // and its highlighted button would move the new script on.
    engine::RectTransform* old =
        state_ != "Idle" && state_ != "Closing" ? guideText.Get() : nullptr;
    if (old && !old->gameObject().IsDestroyRequested()) {
        engine::Destroy(old->gameObject());
        // Unhooking comes before the button fields are cleared, so the old step's button no longer
        // carries an action that would move the new script.
        Unhook();
        buttonRects.clear();
        buttonIndex = 0;
        buttonRect = nullptr;
        buttonRectNext = nullptr;
        introduced = false;
    }
    if (GuideController* c = guideController.Get())
        if (engine::Image* mask = c->mask.Get()) {
            // The dimmed mask takes the touches meant for what lies under it; FadeGuidePanel turns
            // this off again.
            mask->raycastTarget = true;
            mask->color = kShown;
        }
    // The hole is closed first, so a new step starts fully dimmed and not with the last highlight
    // still open.
    ReturnFade();
    engine::Canvas* where = canvas.Get();
    engine::GameObject* box = guideTextPrefab && where
                                  ? engine::Instantiate(*guideTextPrefab, &where->transform())
                                  : nullptr;
    if (!box) {
        engine::Log::Error(Where() + " field 'guideTextPrefab': no dialogue box to show");
        return;
    }
    guideText = engine::RectTransform::Of(&box->transform());
    if (GuideDialogueManager* dialogue = Dialogue()) {
        // The script has to be loaded before a row can be shown from it.
        dialogue->ReadText(file.get());
        dialogue->ShowDialogueRow();
    }
    // Placement comes after the first row because UISetPos works from the box's size.
    if (engine::RectTransform* ui = guideText.Get()) UISetPos(pos, *ui);
    UpdateState();
}

// Settles which object the current entry stands for, then runs the row's effect. A mother value of
// 2 makes the entry's GetChild(1) the button; 0 keeps the entry itself. If the entry is gone or
// has too few children, the fault is logged, buttonRect stays as it was and the effect still runs.
void GuideManager::GuideButton() {
    // The child substitution needs a running list; after the end row there is none.
    if (buttonIndex >= 0 && buttonIndex < static_cast<int>(buttonRects.size()) &&
        buttonIndex < static_cast<int>(isMother.size()) && isMother[buttonIndex] != 0) {
        engine::GameObject* entry = buttonRects[buttonIndex].Get();
        int child = isMother[buttonIndex] - 1;
        if (entry && child < entry->transform().childCount())
            buttonRect = &entry->transform().GetChild(child).gameObject();
        else
            engine::Log::Error(Where() + " field 'buttonGuides': mother value " +
                               std::to_string(isMother[buttonIndex]) + " but '" +
                               (entry ? entry->Path() : std::string("(none)")) +
                               "' has fewer children");
    }
    if (!dialogueEffect.empty()) {
        Invoke(dialogueEffect, 0);
    } else {
        // A row without an effect gives the player no tap to continue.
        SetGuideButton(false);
    }
    UpdateState();
}

void GuideManager::NextGuideButtonRelease() {
    StartRoutine(Release());
}

// The short wait lets the calling button action finish first, so buttonRect already points at the
// next entry and the effect has the last word on whether the guide button is enabled.
engine::Routine GuideManager::Release() {
    co_await engine::WaitForSeconds{0.001f};
    GuideButton();
}

// ---------------------------------------------------------------- effects

void GuideManager::OnDN() {
    SetGuideButton(true);
}

// Highlights buttonRect and already lines up the entry after it. With two buttons, the first call
// moves buttonIndex from 0 to 1, stores entry 1 in buttonRectNext and still highlights entry 0;
// the press then makes entry 1 current. On the last entry the index stays put, so it never runs
// past the list.
void GuideManager::OnGB() {
    if (buttonIndex < static_cast<int>(buttonRects.size()) - 1) {
        ++buttonIndex;
        buttonRectNext = buttonRects[buttonIndex];
    }
    // The tap to continue is off here, leaving the press of the highlighted button to move the
    // script on.
    SetGuideButton(false);
    engine::GameObject* target = buttonRect.Get();
    if (!target) {
        engine::Log::Error(Where() + ": OnGB with no button to highlight");
        return;
    }
    boxBeside_ = target;
    if (engine::RectTransform* ui = guideText.Get()) UISetPos(WorldPos(target), *ui);
    engine::Button* button = target->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(Where() + " field 'buttonGuides': '" + target->Path() +
                           "' is highlighted but has no Button");
    } else {
        // Dropping the earlier hook first keeps the guide's action on one button at a time, which
        // is all that hooked_ can remember.
        Unhook();
        // The listener holds a Ref and looks it up when pressed, since the button may outlive the
        // guide. The instance id tags the listener so that Unhook can find it again.
        engine::Ref<GuideManager> self(this);
        button->onClick.AddListener(
            [self] {
                if (GuideManager* guide = self.Get()) guide->NextGuideButton();
            },
            GetInstanceID());
        hooked_ = button;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(&target->transform());
    GuideController* c = guideController.Get();
    if (rect && c && canvas) c->Guide(*canvas, *rect, GuideType::Rect, 3, 0.8f);
    UpdateState();
}

// Steps through the list just as OnGB does, but hooks nothing and opens no hole: the tap stays on,
// and NextGuideDialogueButton then moves buttonRect to the next entry.
void GuideManager::OnTR() {
    if (buttonIndex < static_cast<int>(buttonRects.size()) - 1) {
        ++buttonIndex;
        buttonRectNext = buttonRects[buttonIndex];
    }
    boxBeside_ = buttonRect;
    if (engine::RectTransform* ui = guideText.Get()) UISetPos(WorldPos(buttonRect.Get()), *ui);
    SetGuideButton(true);
}

// ---------------------------------------------------------------- button actions

void GuideManager::Unhook() {
    // Removal goes by this guide's id, so it is aimed at the guide's own listeners and not at the
    // button's normal action.
    if (engine::Button* b = hooked_.Get()) b->onClick.RemoveListenersOf(GetInstanceID());
    hooked_ = nullptr;
}

void GuideManager::NextGuideButton() {
    // Off the pressed button first: the row shown next may end the step and clear it.
    Unhook();
    SetGuideButton(true);
    if (GuideDialogueManager* dialogue = Dialogue()) dialogue->ShowDialogueRow();
    // The hole over the pressed button closes now; if the next row highlights again, OnGB opens a
    // new one.
    ReturnFade();
    buttonRect = buttonRectNext;
    NextGuideButtonRelease();
    // OnGB and OnTR keep the index below the list's length, so this holds when the row just shown
    // has ended the step: the list is empty and 0 >= 0. The buttonRect assigned above is then
    // stale and is dropped.
    if (buttonIndex >= static_cast<int>(buttonRects.size())) {
        buttonRect = nullptr;
        buttonRects.clear();
        buttonIndex = 0;
    }
    UpdateState();
}

void GuideManager::NextGuideDialogueButton() {
    if (GuideDialogueManager* dialogue = Dialogue()) dialogue->ShowDialogueRow();
    // The tap stays off until the next row's effect runs; OnDN and OnTR turn it back on.
    SetGuideButton(false);
    // With no next entry recorded, the guide stays on the current button instead of losing it.
    if (buttonRectNext) buttonRect = buttonRectNext;
    NextGuideButtonRelease();
}

void GuideManager::FadeGuidePanel() {
    introduced = false;
    buttonRect = nullptr;  // the guide never adds FadeGuidePanel to a button's actions
    if (GuideManager* s = S.Get()) s->SetGuideButton(false);
    GuideController* c = guideController.Get();
    // Touches reach the game again at once, while the box is still fading.
    if (engine::Image* mask = c ? c->mask.Get() : nullptr) mask->raycastTarget = false;
    if (engine::RectTransform* box = guideText.Get()) {
        if (auto* group = box->gameObject().GetComponent<engine::CanvasGroup>())
            engine::UITweens::Fade(*group, 0, kFadeSeconds);
        // The box is destroyed only after the same 0.8 seconds the fade takes, so it does not
        // vanish halfway.
        StartRoutine(DestroyLater(&box->gameObject(), kFadeSeconds));
    }
    buttonRects.clear();
    buttonIndex = 0;
    // The mask must be hidden before UpdateState, which then reads a hidden mask with a box still
    // present as Closing.
    AfterFade();
    UpdateState();
}

// The box comes in as its own Ref instead of being read from guideText later: a step opened within
// the fade puts a new box there, and that one must survive. The last UpdateState turns Closing
// into Idle once the box is gone.
engine::Routine GuideManager::DestroyLater(engine::Ref<engine::GameObject> box, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (engine::GameObject* g = box.Get()) engine::Destroy(*g);
    co_await engine::NextFrame{};
    UpdateState();
}

void GuideManager::ReturnFade() {
    GuideController* c = guideController.Get();
    engine::RectTransform* closed = defaultRect.Get();
    if (c && closed && canvas) c->Guide(*canvas, *closed, GuideType::Rect);
}

void GuideManager::AfterFade() {
    GuideController* c = guideController.Get();
    if (engine::Image* mask = c ? c->mask.Get() : nullptr) mask->color = kHidden;
}

// ---------------------------------------------------------------- placement

void GuideManager::UISetPos(engine::Vector2 pos, engine::RectTransform& ui) {
    engine::Canvas* where = canvas.Get();
    engine::RectTransform* area = where ? where->rootCanvas().rectTransform() : nullptr;
    if (!area) return;
    // Measured in canvas units from the canvas's bottom-left corner, so the box sits the
    // same way beside a button at every window size.
    float k = where->rootCanvas().scaleFactor();
    if (k <= 0) k = 1;
    engine::Vector3 corners[4];
    area->GetWorldCorners(corners);
    engine::Vector2 origin{corners[0].x, corners[0].y};
    engine::Vector2 p = (pos - origin) * (1 / k);
    engine::Rect r = area->rect();
    engine::Vector2 size = ui.sizeDelta();
    float w = size.x, h = size.y;
    engine::Vector2 d{r.width * 0.5f - p.x, r.height * 0.5f - p.y};
    // A point at the middle itself has no direction; the zero vector leaves the box there and
    // avoids dividing by a zero length.
    d = d.Magnitude() > 0.00001f ? d.Normalized() : engine::Vector2{0, 0};
    engine::Vector2 at = origin + (p + d * h) * k;
    ui.SetPosition({at.x, at.y, 0});
    // The box normally extends right and down from its position, pivot (0, 1). In a 960 wide
    // canvas, p.x 800 with width 300 reaches 1100, so the pivot's x becomes 1 and the box extends
    // left; p.y 60 with height 100 falls below 0, so its y becomes 0 and the box extends up.
    engine::Vector2 pivot{p.x + w > r.width ? 1.f : 0.f, p.y - h < 0 ? 0.f : 1.f};
    engine::UITweens::Pivot(ui, pivot, 0.5f);
    placedWidth_ = engine::Screen::width();
    placedHeight_ = engine::Screen::height();
}

void GuideManager::PressTheStickByKeys() {
    // A stick has no key of its own, and a keyboard player steers with the walking keys:
    // while the guide points at the stick, one of them presses it as a finger's tap would.
    if (!hooked_ || !engine::Input::AnyKeyDown()) return;
    engine::GameObject* target = buttonRect.Get();
    engine::Joystick* stick = target ? target->GetComponent<engine::Joystick>() : nullptr;
    if (!stick) return;
    for (const char* key : MoveFunction::kWalkingKeys)
        if (engine::Input::GetKeyDown(key)) {
            // The tap goes through the event system, so it takes the same route as a finger's.
            // When the stick has no reachable centre, the key does nothing.
            if (std::optional<engine::Vector2> at = engine::KeyShortcut::ReachableCentre(*stick))
                engine::Runtime::Get().GetService<engine::EventSystem>().QueueTap(
                    engine::KeyShortcut::kPointerId, *at);
            // Returning after the first match gives one tap even when two walking keys go down in
            // the same frame.
            return;
        }
}

void GuideManager::Update() {
    PressTheStickByKeys();
    if (engine::Screen::width() == placedWidth_ && engine::Screen::height() == placedHeight_)
        return;
    // The screen changed shape (a window resized, a phone turned) while a step is up: the
    // box and the hole sit where the old shape put them, the box maybe off the new screen.
    placedWidth_ = engine::Screen::width();
    // The new size is stored before the checks below, so a change with no step up is handled once
    // and not retried each frame.
    placedHeight_ = engine::Screen::height();
    engine::RectTransform* ui = guideText.Get();
    if (!ui || !DimsTheScreen()) return;
    // The box's anchor is kept apart from buttonRect, because after a press buttonRect already
    // names the next entry while the box still sits beside the old one.
    const engine::GameObject* beside = boxBeside_.Get();
    UISetPos(beside ? WorldPos(beside) : ScreenMiddle(), *ui);
    engine::GameObject* target = buttonRect.Get();
    engine::RectTransform* rect =
        target ? engine::RectTransform::Of(&target->transform()) : nullptr;
    GuideController* c = guideController.Get();
    // The hole is redrawn only while a button is hooked; otherwise it is closed and has no place
    // to follow.
    if (hooked_ && rect && c && canvas) c->Guide(*canvas, *rect, GuideType::Rect);
}

// ---------------------------------------------------------------- helpers

void GuideManager::SetGuideButton(bool enabled) {
    if (engine::Button* b = gameObject().GetComponent<engine::Button>()) b->SetEnabled(enabled);
    // The continue mark depends on this button, so the state is refreshed with it.
    UpdateState();
}

bool GuideManager::GuideButtonEnabled() const {
    engine::Button* b = gameObject().GetComponent<engine::Button>();
    return b && b->enabled();
}

GuideDialogueManager* GuideManager::Dialogue() const {
    engine::RectTransform* box = guideText.Get();
    // A box already marked for destruction counts as gone, so no more rows are sent to it.
    if (!box || box->gameObject().IsDestroyRequested()) return nullptr;
    return box->gameObject().GetComponentInChildren<GuideDialogueManager>(true);
}

bool GuideManager::HoldsSteering(const engine::GameObject* stick) const {
    if (!DimsTheScreen()) return false;
    // The comparison is with buttonRect after any child substitution, so `stick` must be that
    // child and not the listed entry. A null `stick` is held throughout the step.
    return !(state_ == "Highlighting" && stick && buttonRect.Get() == stick);
}

// Works the state out afresh from what is on screen. Answers outrank a hooked button, and a hooked
// button outranks plain talk, so a row with options reads as Choosing even while a hook remains.
void GuideManager::UpdateState() {
    GuideController* c = guideController.Get();
    engine::Image* mask = c ? c->mask.Get() : nullptr;
    GuideDialogueManager* dialogue = Dialogue();
    bool shown = mask && !IsHidden(mask->color);
    if (!shown) {
        state_ = dialogue ? "Closing" : "Idle";
        return;
    }
    engine::Transform* group = dialogue ? dialogue->YoubuttonGroup.Get() : nullptr;
    const bool options = group && GuideDialogueManager::LiveOptions(*group) > 0;
    state_ = options ? "Choosing" : hooked_ ? "Highlighting" : "Talking";
    // The box shows that a tap goes on only while one does.
    if (engine::GameObject* mark = dialogue ? dialogue->continueMark.Get() : nullptr)
        mark->SetActive(state_ == "Talking" && GuideButtonEnabled());
}

// ---------------------------------------------------------------- data

namespace engine {
template <>
struct FieldTraits<ButtonGuides> {
    static void Read(const json& j, ButtonGuides& step, ReadContext& ctx) {
        if (!j.is_object())
            ctx.Fail("a step is {\"buttonGuide\": [object paths], \"mother\": [numbers]}");
        // A misspelt key such as "triger" is reported; otherwise the step would load without a
        // trigger and open at any event.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "buttonGuide" && it.key() != "mother" && it.key() != "trigger")
                ctx.Fail("unknown key '" + it.key() + "' in a step");
        if (j.contains("buttonGuide"))
            FieldTraits<std::vector<Ref<GameObject>>>::Read(j["buttonGuide"], step.buttonGuide,
                                                            ctx);
        if (j.contains("mother"))
            FieldTraits<std::vector<int>>::Read(j["mother"], step.mother, ctx);
        if (j.contains("trigger")) {
            if (!j["trigger"].is_string()) ctx.Fail("a step's 'trigger' is the name of an event");
            step.trigger = j["trigger"].get<std::string>();
        }
    }
    static json Write(const ButtonGuides& step) {
        json out = {
            {"buttonGuide", FieldTraits<std::vector<Ref<GameObject>>>::Write(step.buttonGuide)},
            {"mother", FieldTraits<std::vector<int>>::Write(step.mother)}};
        // The key is left out when empty, so a step that opens at any event reads back the same
        // way.
        if (!step.trigger.empty()) out["trigger"] = step.trigger;
        return out;
    }
};
}  // namespace engine

// The header names this struct a friend, which is how it reaches private members such as state_
// and introduced. The method names are what IsScriptEffect looks up, so renaming one here breaks
// the scripts that use it.
struct GuideManagerReflection {
    static void Register(engine::TypeBuilder<GuideManager>& type) {
        using C = GuideManager;
        type.Base<engine::Component>()
            .Field("defaultRect", &C::defaultRect)
            .Field("guideTextPrefab", &C::guideTextPrefab)
            .Field("dialogueDataFiles", &C::dialogueDataFiles)
            .Field("buttonGuides", &C::buttonGuides)
            .Field("guideIndex", &C::guideIndex)
            .State("state", &C::state_)
            .State("dialogueDataFile", &C::dialogueDataFile)
            .State("buttonRects", &C::buttonRects)
            .State("isMother", &C::isMother)
            .State("buttonIndex", &C::buttonIndex)
            .State("buttonRect", &C::buttonRect)
            .State("buttonRectNext", &C::buttonRectNext)
            .State("introduced", &C::introduced)
            .State("dialogueEffect", &C::dialogueEffect)
            .Method("GuideTheNextButton", &C::GuideTheNextButton)
            .Method("GuideTheStepOf", &C::GuideTheStepOf)
            .Method("FadeGuidePanel", &C::FadeGuidePanel)
            .Method("NextGuideButtonRelease", &C::NextGuideButtonRelease)
            .Method("OnDN", &C::OnDN)
            .Method("OnGB", &C::OnGB)
            .Method("OnTR", &C::OnTR)
            .Method("OnED", &C::OnED)
            .Method("NextGuideDialogueButton", &C::NextGuideDialogueButton)
            .Method("NextGuideButton", &C::NextGuideButton)
            .Method("NextGuideDialogueButtonYours", &C::NextGuideDialogueButtonYours)
            .Method("StartButtonGuide", &C::StartButtonGuide)
            .Method("GuideButton", &C::GuideButton)
            .Method("ReturnFade", &C::ReturnFade)
            .Method("AfterFade", &C::AfterFade)
            .Method("DefaultRect", &C::DefaultRect);
    }
};

ENGINE_REFLECT(GuideManager) {
    GuideManagerReflection::Register(type);
}

// Looks the name up among the methods registered above. GuideTheStepOf is refused because it takes
// a string, and an unknown name or an unregistered type gives false too.
bool GuideManager::IsScriptEffect(const std::string& operation) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(GuideManager));
    const engine::MethodInfo* m =
        type ? type->FindMethod(operation, engine::ValueKind::None) : nullptr;
    return m && m->argument == engine::ValueKind::None;
}
