#pragma once
// SayDialog: the story flowcharts' dialogue panel. It shows the speaker's name, the line
// (revealed a few characters at a time) and the speaker's portrait; a tap anywhere on the
// panel first shows the whole line, the next tap lets the flowchart go on. Taps come
// through the UI pointer path, so the panel must have a raycast target covering it (a
// full-screen image, usually see-through at the top).
//
//   {"type": "SayDialog", "nameText": "DialogueCanvas/UIDialogue/Box/Name",
//    "storyText": "DialogueCanvas/UIDialogue/Box/Line",
//    "portrait": "DialogueCanvas/UIDialogue/Portrait",
//    "portraits": [{"character": "小飞", "sprite": "Sprites/Elves/Fei/portrait"}]}

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Story/Flowchart.h"
#include "Engine/UI/PointerEvents.h"

namespace engine {

class Image;
class Sprite;
class Text;

/// The picture shown while a character speaks.
struct SayPortrait {
    std::string character;
    std::shared_ptr<Sprite> sprite;
};

class SayDialog : public SayDialogBase, public IPointerClickHandler {
public:
    /// The speaker's name (hidden when the line has no speaker).
    Ref<Text> nameText;
    /// The line.
    Ref<Text> storyText;
    /// The speaker's portrait; hidden for a speaker without an entry in `portraits`.
    Ref<Image> portrait;
    /// Portraits by speaker name.
    std::vector<SayPortrait> portraits;
    /// Shown once the whole line is out (a "tap to go on" mark); optional.
    Ref<GameObject> continueMark;
    /// Characters revealed per second of real time; 0 shows the whole line at once.
    float charactersPerSecond = 30;

    void SayLine(const std::string& character, const std::string& text) override;
    bool IsWaitingForPlayer() const override { return waiting_; }
    /// True while the line is still being revealed.
    bool IsRevealing() const { return waiting_ && shown_ < total_; }

    /// A tap: shows the rest of the line, or lets the flowchart go on.
    void Continue();
    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;

private:
    friend struct SayDialogReflection;
    void ShowCharacters(size_t count);

    std::string line_;
    size_t total_ = 0;  // characters (code points) in the line
    size_t shown_ = 0;
    float revealed_ = 0;
    bool waiting_ = false;
};

}  // namespace engine
