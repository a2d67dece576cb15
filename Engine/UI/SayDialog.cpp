/*
 * Plays one story line at a time. SayLine stores the text and starts the wait, Update turns
 * elapsed time into a character count, and ShowCharacters puts that much of the line into the
 * story label. Continue either completes the line or ends the wait, which can be watched through
 * IsWaitingForPlayer. Lengths are counted in code points and turned into bytes only when the
 * string is cut.
 */
#include "Engine/UI/SayDialog.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace engine {

namespace {
// Byte length of the first `count` UTF-8 code points of `s`.
size_t Utf8Prefix(const std::string& s, size_t count) {
    // Steps over one lead byte and then its continuation bytes (10xxxxxx), so the cut does not
    // split a character: for "小飞", six bytes, a count of 1 returns 3.
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void SayDialog::SayLine(const std::string& character, const std::string& text) {
    if (Text* name = nameText.Get()) {
        name->text = character;
        name->gameObject().SetActive(!character.empty());
    }
    if (Image* face = portrait.Get()) {
        std::shared_ptr<Sprite> sprite;
        // The loop runs to the end, so with two entries for one speaker the later one wins.
        for (const SayPortrait& p : portraits)
            if (p.character == character) sprite = p.sprite;
        if (sprite) face->sprite = sprite;
        face->gameObject().SetActive(sprite != nullptr);
    }
    line_ = text;
    total_ = Utf8Length(text);
    revealed_ = 0;
    waiting_ = true;
    // Comes after the fields above, because ShowCharacters reads total_ and waiting_. An empty
    // line has a total of 0, so its mark appears at once and it still waits for a tap.
    ShowCharacters(charactersPerSecond > 0 ? 0 : total_);
}

void SayDialog::ShowCharacters(size_t count) {
    shown_ = std::min(count, total_);
    if (Text* story = storyText.Get()) story->text = line_.substr(0, Utf8Prefix(line_, shown_));
    if (GameObject* mark = continueMark.Get()) mark->SetActive(waiting_ && shown_ >= total_);
}

void SayDialog::Continue() {
    if (!waiting_) return;
    if (shown_ < total_) {
        ShowCharacters(total_);
        return;
    }
    waiting_ = false;
    if (GameObject* mark = continueMark.Get()) mark->SetActive(false);
}

void SayDialog::OnPointerClick(PointerEventData&) {
    Continue();
}

void SayDialog::Update() {
    if (!waiting_ || shown_ >= total_) return;
    revealed_ += Time::unscaledDeltaTime() * charactersPerSecond;
    // The fraction stays in revealed_: at 30 characters per second, frames of 0.05 s give 1.5 and
    // then 3.0, so 1 and then 3 characters are shown.
    size_t count = static_cast<size_t>(std::floor(revealed_));
    if (count != shown_) ShowCharacters(count);
}

template <>
struct FieldTraits<SayPortrait> {
    static void Read(const json& j, SayPortrait& p, ReadContext& ctx) {
        if (!j.is_object() || !j.contains("character") || !j.contains("sprite"))
            ctx.Fail("a portrait is {\"character\": ..., \"sprite\": ...}");
        FieldTraits<std::string>::Read(j["character"], p.character, ctx);
        FieldTraits<std::shared_ptr<Sprite>>::Read(j["sprite"], p.sprite, ctx);
    }
    static json Write(const SayPortrait& p) {
        return {{"character", p.character},
                {"sprite", FieldTraits<std::shared_ptr<Sprite>>::Write(p.sprite)}};
    }
};

// A friend of SayDialog, which lets it register the private waiting_.
struct SayDialogReflection {
    static void Register(TypeBuilder<SayDialog>& type) {
        type.Base<Component>()
            .Field("nameText", &SayDialog::nameText)
            .Field("storyText", &SayDialog::storyText)
            .Field("portrait", &SayDialog::portrait)
            .Field("portraits", &SayDialog::portraits)
            .Field("continueMark", &SayDialog::continueMark)
            .Field("charactersPerSecond", &SayDialog::charactersPerSecond)
            .State("waiting", &SayDialog::waiting_)
            .Method("Continue", &SayDialog::Continue);
    }
};

ENGINE_REFLECT(SayDialog) {
    SayDialogReflection::Register(type);
}

}  // namespace engine
