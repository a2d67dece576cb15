/*
 * Plays a tutorial script in a dialogue box. DialogueStart splits the text into rows, and each
 * ShowDialogueRow call scans them from the top for the id in dialogueIndex. A line row fills the
 * box and moves dialogueIndex to its next id, so the following call shows the next line; an option
 * row builds answer buttons, and picking one sets dialogueIndex to its target and shows again.
 * FitToContent resizes the box after either. Bad rows throw Fault, which is logged at the two
 * entry points: ShowDialogueRow and the answer's click handler.
 */
#include "Scripts/GuideSystem/GuideDialogueManager.h"

#include <algorithm>

#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/KeyShortcut.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UITweens.h"
#include "Scripts/GuideSystem/DialogueScript.h"
#include "Scripts/GuideSystem/GuideManager.h"

using DialogueScript::Fault;

void GuideDialogueManager::Awake() {
    // The order in sAnim decides who is who. A missing entry leaves its key out of the map, and a
    // row naming that character then faults in Character.
    if (!sAnim.empty()) animDic["Feng"] = sAnim[0];
    if (sAnim.size() > 1) animDic["Cheng"] = sAnim[1];
}

void GuideDialogueManager::Update() {
    if (winkTimer < winkRate) {
        winkTimer += engine::Time::deltaTime();
        return;
    }
    // Track 2 is kept for the wink, so it replaces neither Idle on track 1 nor the expressions on
    // track 3.
    winkTimer = 0;
    if (auto it = animDic.find("Feng"); it != animDic.end())
        if (engine::SkeletonGraphic* feng = it->second.Get())
            feng->AnimationState().SetAnimation(2, "Wink", false);
}

void GuideDialogueManager::ReadText(const engine::TextAsset* textAsset) {
    // Without an asset the row list is empty, so showing a row does nothing; the name is kept for
    // Report.
    scriptName_ = textAsset ? textAsset->resourcePath : "(none)";
    dialogueRows =
        textAsset ? DialogueScript::SplitRows(textAsset->text) : std::vector<std::string>{};
}

void GuideDialogueManager::DialogueStart(const engine::TextAsset* dialogueDataFile) {
    // dialogueIndex is not reset here, so the new script is entered at whatever id it holds.
    ReadText(dialogueDataFile);
    ShowDialogueRow();
}

void GuideDialogueManager::Report(size_t row, const std::string& fault) const {
    engine::Log::Error("Dialogue script " + scriptName_ + " row " + std::to_string(row) + ": " +
                       fault);
}

void GuideDialogueManager::ShowDialogueRow() {
    try {
        // A fault ends the scan, but what was already done stays: if the next id is unreadable,
        // the new text is on screen and dialogueIndex still names the same row.
        ShowRows();
    } catch (const Fault& f) {
        Report(f.row, f.what());
    }
}

void GuideDialogueManager::ShowRows() {
    GuideManager* guide = GuideManager::S.Get();
    for (size_t i = 0; i < dialogueRows.size(); ++i) {
        const size_t row = i + 1;
        currentRow_ = row;
        std::vector<std::string> cells = DialogueScript::SplitCells(dialogueRows[i]);
        if (!DialogueScript::IsMarker(cells[0])) continue;
        // The id is parsed on every marker row the scan passes, so an unreadable id stops it even
        // on a row that was not wanted. The cell count is checked on the matching row alone.
        if (DialogueScript::ParseInt(cells, 1, row, "id") != dialogueIndex) continue;
        DialogueScript::RequireCells(cells, row);
        if (cells[0] == DialogueScript::kLine) {
            // The text must be set before FitToContent, which measures it.
            UpdateText(cells[2], cells[4]);
            FitToContent();
            UpdateImage(cells[2], cells[3], cells[8]);
            // Advanced after UpdateImage, so a faulty character key leaves the index on this row.
            dialogueIndex = DialogueScript::ParseInt(cells, 5, row, "next id");
            if (guide) guide->dialogueEffect = cells[6];
            return;  // one line per call
        }
        // Option and END rows do not end the scan, and later rows with the same id are taken too.
        // The first option already builds its whole group, so the others need different ids: with
        // ids 5 and 6, index 5 builds both answers once and row 6 is passed over.
        if (guide) guide->dialogueEffect = cells[6];
        if (cells[0] == DialogueScript::kOption) {
            GenerateYourOption(static_cast<int>(i));
            FitToContent();
            if (guide) guide->SetGuideButton(false);  // the player must pick an option
        } else if (guide) {
            guide->FadeGuidePanel();
        }
    }
}

void GuideDialogueManager::HideCharacterPanels(bool set) {
    // The flag is inverted: true hides the panels, false shows them.
    if (engine::GameObject* p = namePanel.Get()) p->SetActive(!set);
    if (engine::GameObject* p = dialoguePanel.Get()) p->SetActive(!set);
}

void GuideDialogueManager::GenerateYourOption(int _index) {
    for (size_t i = static_cast<size_t>(std::max(_index, 0));; ++i) {
        // Running out of rows leaves i equal to the row count, which is the last row's number
        // counted from 1. Answers built before the throw remain.
        if (i >= dialogueRows.size())
            throw Fault(i, "the option group ends the script; a row must follow it");
        std::vector<std::string> cells = DialogueScript::SplitCells(dialogueRows[i]);
        // Any other row ends the group, even an empty one, so a line feed after the last option is
        // enough to satisfy the check above.
        if (cells[0] != DialogueScript::kOption) return;
        const size_t row = i + 1;
        DialogueScript::RequireCells(cells, row);
        engine::Transform* group = YoubuttonGroup.Get();
        engine::GameObject* option =
            YouButton && group ? engine::Instantiate(*YouButton, group) : nullptr;
        // A setup problem rather than a script fault, so it is logged here and the group is
        // abandoned without throwing.
        if (!option) {
            engine::Log::Error("GuideDialogueManager '" + gameObject().Path() +
                               "': no YouButton template or YoubuttonGroup for the options");
            return;
        }
        // Numbered by place among the options shown ("GuideOption1", "GuideOption2"...), so
        // a path names one answer; options on their way out do not count.
        const int place = LiveOptions(*group);
        option->name += std::to_string(place);
        GiveKey(*option, place);
        if (engine::Text* label = option->GetComponentInChildren<engine::Text>())
            label->text = cells[4];
        if (engine::Button* button = option->GetComponentInChildren<engine::Button>()) {
            engine::Ref<GuideDialogueManager> self(this);
            // The handler runs long after this call, so it holds its own copies of cells and row,
            // and reaches the box through a Ref that it tests first.
            button->onClick.AddListener([self, cells, row] {
                GuideDialogueManager* box = self.Get();
                if (!box) return;
                try {  // the target is read when the option is picked
                    box->OnOptionClick(DialogueScript::ParseInt(cells, 5, row, "option target id"));
                } catch (const Fault& f) {
                    box->Report(f.row, f.what());
                }
            });
        }
    }
}

void GuideDialogueManager::OnOptionClick(int _id) {
    // The answers go before the row they lead to shows: it may be a new option group.
    if (engine::Transform* group = YoubuttonGroup.Get())
        for (int i = 0; i < group->childCount(); ++i)
            engine::Destroy(group->GetChild(i).gameObject());
    dialogueIndex = _id;
    ShowDialogueRow();
    // Also reached when the target row is faulty, because ShowDialogueRow catches the fault
    // itself.
    if (GuideManager* guide = GuideManager::S.Get()) guide->NextGuideButtonRelease();
}

void GuideDialogueManager::GiveKey(engine::GameObject& option, int place) {
    // Places start at 1. An answer past kAnswerKeys gets an empty key and loses its badge, but can
    // still be clicked.
    const bool keyed = place >= 1 && place <= kAnswerKeys;
    if (auto* shortcut = option.GetComponent<engine::KeyShortcut>())
        shortcut->key = keyed ? std::to_string(place) : std::string();
    engine::Transform* badge = option.transform().Find("KeyHint");
    if (!badge) return;
    if (!keyed) {
        engine::Destroy(badge->gameObject());  // no key to name
        return;
    }
    if (auto* label = badge->gameObject().GetComponentInChildren<engine::Text>(true))
        label->text = std::to_string(place);
}

void GuideDialogueManager::ShowAnswerKeys(bool shown) {
    engine::Transform* group = YoubuttonGroup.Get();
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i) {
        engine::Transform* badge = group->GetChild(i).Find("KeyHint");
        // Compared first, so repeated calls with the same value change nothing.
        if (badge && badge->gameObject().activeSelf() != shown)
            badge->gameObject().SetActive(shown);
    }
}

int GuideDialogueManager::LiveOptions(const engine::Transform& group) {
    int n = 0;
    for (int i = 0; i < group.childCount(); ++i)
        n += !group.GetChild(i).gameObject().IsDestroyRequested();
    return n;
}

namespace {
constexpr float kTextAboveAnswers = 10;  // canvas units between the text and the answers
constexpr float kLabelPadding = 40;      // on each answer, around its label
}  // namespace

void GuideDialogueManager::FitToContent() {
    engine::RectTransform* box = engine::RectTransform::Of(&transform());
    engine::GameObject* panelObject = dialoguePanel.Get();
    engine::RectTransform* panel =
        panelObject ? engine::RectTransform::Of(&panelObject->transform()) : nullptr;
    engine::Text* line = dialogueText.Get();
    if (!box || !panel || !line) return;
    // The panel stretches over the box (anchors 0..1): its offsets are its insets.
    const engine::Vector2 pos = panel->anchoredPosition(), size = panel->sizeDelta();
    // Taken once, before the first resize, because later sizes are results of this method and
    // would build on themselves.
    if (!measured_) {
        baseSize_ = box->sizeDelta();
        // With the panel at y 10 and a size delta of -60, the top inset is -(10 - 30) = 20 and the
        // bottom inset 10 + 30 = 40.
        topInset_ = -(pos.y + size.y / 2);
        bottomInset_ = pos.y - size.y / 2;
        sideInsets_ = -size.x;
        measured_ = true;
    }
    // The answers: each as wide as its label needs, in one row whose top the text keeps
    // above; the box widens when the row is wider than the template's.
    float bottom = bottomInset_, width = baseSize_.x;
    engine::Transform* group = YoubuttonGroup.Get();
    engine::RectTransform* row = group ? engine::RectTransform::Of(group) : nullptr;
    if (row && LiveOptions(*group) > 0) {
        float rowWidth = 0;
        int answers = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            engine::GameObject& answer = group->GetChild(i).gameObject();
            if (answer.IsDestroyRequested()) continue;
            auto* element = answer.GetComponent<engine::LayoutElement>();
            const engine::Text* label = answer.GetComponentInChildren<engine::Text>();
            // The template's width is the minimum: a label 200 wide asks for 280, and a shorter
            // one never narrows the answer.
            if (element && label)
                element->preferredWidthValue = std::max(
                    element->preferredWidthValue, label->preferredWidth() + 2 * kLabelPadding);
            rowWidth += element ? element->preferredWidthValue : 0;
            ++answers;
        }
        // Gaps lie between answers only: three answers have two.
        if (auto* layout = group->gameObject().GetComponent<engine::HorizontalLayoutGroup>())
            rowWidth += layout->spacing * static_cast<float>(answers - 1);
        const engine::Vector2 rowSize = row->sizeDelta();
        const float spare = baseSize_.x - rowSize.x;  // the box around the template's row
        if (rowWidth > rowSize.x) row->SetSizeDelta({rowWidth, rowSize.y});
        width = std::max(baseSize_.x, std::max(rowWidth, rowSize.x) + spare);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
        // The pivot is the fraction of the height below the anchored position: at y 20, height 60
        // and pivot 0.5, the top is at 50, so the text must start at 60 or higher.
        const float rowTop = row->anchoredPosition().y + row->sizeDelta().y * (1 - row->pivot().y);
        bottom = std::max(bottom, rowTop + kTextAboveAnswers);
    }
    // Widened first, so the text wraps at the width it will have.
    box->SetSizeDelta({width, box->sizeDelta().y});
    // The inset formulas turned round: insets of 20 above and 60 below give a size delta of -80
    // and a y of 20.
    panel->SetSizeDelta({size.x, -(topInset_ + bottom)});
    panel->SetAnchoredPosition({pos.x, (bottom - topInset_) / 2});
    // Measured untruncated: a line that does not fit yet is what this makes room for.
    const engine::Text::VerticalWrapMode wrap = line->verticalOverflow;
    line->verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    const float textHeight = line->preferredHeight();
    line->verticalOverflow = wrap;
    // Worked out from the template's height and not the current one, so the box shrinks again
    // after a long line. With a base of 200, insets of 80 in total and text 150 high, it becomes
    // 230.
    const float height = std::max(baseSize_.y, topInset_ + bottom + textHeight);
    box->SetSizeDelta({width, height});
}

void GuideDialogueManager::UpdateText(const std::string& _name, const std::string& _text) {
    if (engine::Text* t = nameText.Get()) t->text = _name;
    if (engine::Text* t = dialogueText.Get()) t->text = _text;
}

engine::SkeletonGraphic& GuideDialogueManager::Character(const std::string& key, size_t row) {
    auto it = animDic.find(key);
    engine::SkeletonGraphic* g = it != animDic.end() ? it->second.Get() : nullptr;
    if (!g) {
        // Tells a valid key whose character was not set up on the box from a key the format does
        // not know.
        if (DialogueScript::IsCharacter(key))
            throw Fault(row, "the box has no character \"" + key + "\"");
        throw Fault(row, "character key '" + key + "' is neither \"Feng\" nor \"Cheng\"");
    }
    // A character stands on the box once it has spoken.
    if (!g->gameObject().activeSelf()) {
        g->gameObject().SetActive(true);
        // Skipped for the very first speaker, whose Idle is queued behind "Start" by
        // TutorialCharacterStart.
        if (imageShowed) g->AnimationState().SetAnimation(1, "Idle", true);
    }
    return *g;
}

void GuideDialogueManager::UpdateImage(const std::string&, const std::string& _position,
                                       const std::string& _swift) {
    // Must come before imageShowed is set: it rejects a bad key before the opening is marked as
    // done, and Character relies on the flag still being false for the first speaker.
    engine::SkeletonGraphic& character = Character(_position, currentRow_);
    if (!imageShowed) {
        imageShowed = true;
        StartRoutine(TutorialCharacterStart(_position));
        return;  // the first row's animation cell is not played
    }
    // An empty animation cell means "Smile", not no animation.
    if (_swift.empty()) {
        character.AnimationState().SetAnimation(3, "Smile", false);
        return;
    }
    // Each name replaces the one before on the track: the last one plays.
    size_t start = 0;
    for (;;) {
        size_t slash = _swift.find('/', start);
        // With no slash left, npos is passed as the length and substr takes the rest. Empty names
        // are skipped, so "A/B/" ends on B.
        std::string name = _swift.substr(start, slash == std::string::npos ? slash : slash - start);
        if (!name.empty()) character.AnimationState().SetAnimation(3, name, false);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

// The key is taken by value because the routine goes on after the caller's string may be gone.
engine::Routine GuideDialogueManager::TutorialCharacterStart(std::string chPos) {
    if (engine::SkeletonGraphic* g = animDic[chPos].Get()) {
        g->AnimationState().SetAnimation(0, "Start", false);
        g->AnimationState().AddAnimation(1, "Idle", true, 0);
    }
    // The waits add up: the back mask starts to open 0.5 seconds in and the text layer to fade in
    // at 1 second. Both references are read after their wait, so an object lost meanwhile is
    // skipped.
    co_await engine::WaitForSeconds{0.5f};
    if (engine::RectTransform* back = backRectMask.Get()) engine::Tweens::ScaleX(*back, 1, 0.6f);
    co_await engine::WaitForSeconds{0.5f};
    if (engine::CanvasGroup* layer = text.Get()) engine::UITweens::Fade(*layer, 1, 0.6f);
}

struct GuideDialogueManagerReflection {
    static void Register(engine::TypeBuilder<GuideDialogueManager>& type) {
        using C = GuideDialogueManager;
        // The strings are the registered names and are independent of the C++ ones, as scriptName
        // for scriptName_ shows; renaming a member leaves its registered name unchanged.
        type.Base<engine::Component>()
            .Field("nameText", &C::nameText)
            .Field("dialogueText", &C::dialogueText)
            .Field("namePanel", &C::namePanel)
            .Field("dialoguePanel", &C::dialoguePanel)
            .Field("sAnim", &C::sAnim)
            .Field("backRectMask", &C::backRectMask)
            .Field("text", &C::text)
            .Field("YouButton", &C::YouButton)
            .Field("YoubuttonGroup", &C::YoubuttonGroup)
            .Field("continueMark", &C::continueMark)
            .State("dialogueIndex", &C::dialogueIndex)
            .State("imageShowed", &C::imageShowed)
            .State("winkTimer", &C::winkTimer)
            .State("scriptName", &C::scriptName_)
            .Method("ShowDialogueRow", &C::ShowDialogueRow)
            .Method("OnClickNext", &C::OnClickNext)
            .Method("HideCharacterPanels", &C::HideCharacterPanels)
            .Method("GenerateYourOption", &C::GenerateYourOption)
            .Method("OnOptionClick", &C::OnOptionClick);
    }
};

ENGINE_REFLECT(GuideDialogueManager) {
    GuideDialogueManagerReflection::Register(type);
}
