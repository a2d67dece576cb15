#pragma once
// GuideDialogueManager: the tutorial's dialogue box. It plays one dialogue script (see
// DialogueScript.h): each shown line sets the speaker, the text and the speaking character's
// animation, and tells the guide which of its operations to run next; option rows become
// answer buttons; the end row closes the guide. A faulty row is one log line naming the
// script, the row and the fault; the box stays as it was and the game goes on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Prefab;
class RectTransform;
class SkeletonGraphic;
class Text;
class TextAsset;
class Transform;
}  // namespace engine

class GuideDialogueManager : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> dialogueText;
    engine::Ref<engine::GameObject> namePanel;
    engine::Ref<engine::GameObject> dialoguePanel;
    /// The two characters: 0 is "Feng", 1 is "Cheng".
    std::vector<engine::Ref<engine::SkeletonGraphic>> sAnim;
    /// The id the script is at.
    int dialogueIndex = 0;
    std::vector<std::string> dialogueRows;
    /// The box's background; its x scale opens to 1.
    engine::Ref<engine::RectTransform> backRectMask;
    /// The box's text layer; its alpha opens to 1.
    engine::Ref<engine::CanvasGroup> text;
    /// One answer option: a button with a text label on itself or a child.
    std::shared_ptr<engine::Prefab> YouButton;
    /// Where the options are made.
    engine::Ref<engine::Transform> YoubuttonGroup;
    /// Optional: a mark shown while a tap continues the script (the guide shows it).
    engine::Ref<engine::GameObject> continueMark;

    void Awake() override;
    void Update() override;

    void ReadText(const engine::TextAsset* textAsset);
    /// Shows the row with the current id (handling matching option and end rows before it).
    void ShowDialogueRow();
    void DialogueStart(const engine::TextAsset* dialogueDataFile);
    void OnClickNext() { ShowDialogueRow(); }
    /// Hides the name and line panels when `set`, shows them otherwise.
    void HideCharacterPanels(bool set);
    /// Makes the answer buttons of the option group that starts at row `_index`, named after
    /// the template with their place among the shown options: "GuideOption1", "GuideOption2".
    /// The number key of its place picks an answer (its "KeyShortcut" taps it, as a finger
    /// would), and its "KeyHint" badge names that key.
    void GenerateYourOption(int _index);
    /// Answers past this place have no key.
    static constexpr int kAnswerKeys = 9;
    /// Shows or hides the key badges of the answers shown now.
    void ShowAnswerKeys(bool shown);
    /// The options in `group` that are not on their way out.
    static int LiveOptions(const engine::Transform& group);
    void OnOptionClick(int _id);
    void UpdateText(const std::string& _name, const std::string& _text);
    /// Animates character `_position`; `_swift` holds the row's animation names.
    void UpdateImage(const std::string& _name, const std::string& _position,
                     const std::string& _swift);
    /// The speaking character's entrance, then the box opens.
    engine::Routine TutorialCharacterStart(std::string chPos);

    /// Sizes the box to what it shows: the line's text whole, and the answer buttons in a
    /// row below it, clear of the text. The box never shrinks below its template's size.
    void FitToContent();

    /// The script's resource path, for log lines.
    const std::string& scriptName() const { return scriptName_; }

private:
    friend struct GuideDialogueManagerReflection;
    std::map<std::string, engine::Ref<engine::SkeletonGraphic>> animDic;
    float winkRate = 4;
    float winkTimer = 0;
    bool imageShowed = false;
    std::string scriptName_;

    void ShowRows();
    /// Sets the key of the answer at `place` on its shortcut and badge.
    static void GiveKey(engine::GameObject& option, int place);
    void Report(size_t row, const std::string& fault) const;
    /// The character of `key`, shown; a fault for any key but "Feng" and "Cheng".
    engine::SkeletonGraphic& Character(const std::string& key, size_t row);
    size_t currentRow_ = 0;  // the row being handled, for faults found below it
    // The template's box: its size and the line panel's insets from the box's edges.
    bool measured_ = false;
    engine::Vector2 baseSize_;
    float topInset_ = 0, bottomInset_ = 0, sideInsets_ = 0;
};
