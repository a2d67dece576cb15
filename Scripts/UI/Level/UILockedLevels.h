#pragma once
// UILockedLevels (on the level select panel): locked chapters and levels are not just
// dimmed or missing. Each locked chapter button carries a lock badge, each level of the
// shown chapter that is not yet open shows as a locked card after the open ones, and
// tapping either says what opens it ("完成 0 - I 后解锁") for a few seconds.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class Prefab;
class Text;
class Transform;
}  // namespace engine

namespace UI {

class UILevelSelect;

class UILockedLevels : public engine::Component {
public:
    engine::Ref<UILevelSelect> select;
    /// The row of level buttons (a layout group); locked cards go after the open levels.
    engine::Ref<engine::Transform> levelRow;
    std::shared_ptr<engine::Prefab> lockCard;   // one locked level; its "Label" names it
    std::shared_ptr<engine::Prefab> lockBadge;  // covers a locked chapter button
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::Text> messageText;
    /// Real seconds the message stays.
    float messageSeconds = 2.5f;

    // State, public for the state dump.
    std::string lockMessage;  // the message shown last
    int lockedCards = 0;      // locked level cards shown

    /// What opens level `level` of `chapter`: finishing the level before it.
    static std::string LevelLockText(int chapter, int level);
    /// What opens `chapter`: finishing the last level of the chapter before it.
    static std::string ChapterLockText(int chapter);
    void ShowLockMessage(const std::string& text);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();
    engine::GameObject* CardAt(size_t index);

    std::vector<engine::Ref<engine::GameObject>> cards_;
    std::vector<int> cardLevels_;  // the level each card stands for
    std::vector<engine::Ref<engine::GameObject>> badges_;
    int shownChapter_ = -1, shownOpen_ = -1, shownLockedChapters_ = -1;
    double messageUntil_ = 0;
};

}  // namespace UI
