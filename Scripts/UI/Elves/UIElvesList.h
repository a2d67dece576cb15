#pragma once
// UIElvesList: the in-level row of elf portraits through which the player picks the elf
// to control. It fills its slots when the roster is ready; the chosen portrait grows with
// an overshoot and the others make room for it (those before it move right, those after
// it left, by half the width it gains); the previous choice shrinks back.

#include <utility>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class RectTransform;
}

class ElvesManager;
class UIElvesItem;

class UIElvesList : public engine::Component {
public:
    /// The list's rectangle (its own, taken when it wakes); laid out again after a choice.
    engine::Ref<engine::RectTransform> rectTransform;
    /// Scale of the chosen portrait.
    float expandScale = 2;
    /// Seconds of every scale and position animation.
    float animationDuration = 0.3f;
    /// The portrait slots in order: slot i shows the roster's elf i. Warning: there must be
    /// at least as many slots as the level has elves.
    std::vector<engine::Ref<UIElvesItem>> Items;
    /// The chosen portrait, or none before the first choice.
    engine::Ref<UIElvesItem> curSelectedItem;

    /// Shows one slot per roster elf with that elf's details.
    void InitItems();
    /// The choice of `item` (see the class comment); choosing the chosen one again only
    /// replays the layout animation.
    void ChangeCurElves(UIElvesItem* item);
    /// Shrinks `item` back, gives it its normal look and sends every slot home.
    void ResetItem(UIElvesItem* item);
    /// Grows `item` to expandScale.
    void ExpandItem(UIElvesItem* item);
    /// Moves the other slots aside for the chosen one.
    void AdjustOtherItemsPosition(UIElvesItem* selectedItem);

    /// A slot's home position (its anchored position as laid out when the list woke).
    engine::Vector2 HomeOf(const UIElvesItem* item) const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend struct UIElvesListReflection;
    void MoveTo(UIElvesItem* item, engine::Vector2 anchored);

    std::vector<std::pair<engine::Ref<UIElvesItem>, engine::Vector2>> originalPositions;
    engine::Ref<ElvesManager> roster_;
    engine::Action::Token rosterToken_ = 0;
};
