#pragma once
// UIElvesItem: one portrait of the elf list. It shows its elf's skeleton and the elf's
// possessions and skill uses left; tapping it (its button's click action ChangeCurElves)
// switches to the elf's second look and makes the elf the controlled one.

#include <memory>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class RectTransform;
class SkeletonData;
class SkeletonGraphic;
class Text;
}  // namespace engine

class ElvesControl;
class UIElvesList;

class UIElvesItem : public engine::Component {
public:
    /// The list, set in the data.
    engine::Ref<UIElvesList> parent;
    /// Skill uses left.
    engine::Ref<engine::Text> restSklillNum;
    /// Possessions left.
    engine::Ref<engine::Text> restPossessNum;
    /// The portrait's skeleton.
    engine::Ref<engine::SkeletonGraphic> Icon;
    /// The portrait's rectangle; its own when not set.
    engine::Ref<engine::RectTransform> rectTransform;
    /// The elf shown, set by SetItemInfo.
    engine::Ref<ElvesControl> elves;

    /// Shows `el`: its maximum counts, its normal look; follows its count changes.
    void SetItemInfo(ElvesControl* el);
    /// Takes the normal look (entry v) and second look (entry v + 3) from the level's
    /// skeleton-data table.
    void SetSkeletonData(int v);
    /// Re-initialises the portrait's skeleton and plays "Idle" looped on track 0.
    void IconInit();
    /// The portrait's click: a click sound, the second look's entrance, then the choice.
    void ChangeCurElves();
    /// Back to the normal look at its normal size.
    void OnReset();
    /// Shrinks the skeleton for the (larger drawn) second look.
    void AdjustSkeletonSize();
    /// The counters follow the elf.
    void OnUsePossess();
    void OnUseSkill();

    /// The normal and second looks (the second may be none).
    const std::shared_ptr<engine::SkeletonData>& ElvesLook() const { return ElvesData; }
    const std::shared_ptr<engine::SkeletonData>& HumanLook() const { return HumanData; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend struct UIElvesItemReflection;
    void Unsubscribe();

    std::shared_ptr<engine::SkeletonData> ElvesData;
    std::shared_ptr<engine::SkeletonData> HumanData;
    engine::Ref<engine::RectTransform> IconRect;
    engine::Action::Token possessToken_ = 0;
    engine::Action::Token skillToken_ = 0;
    engine::Ref<ElvesControl> subscribedTo_;
};
