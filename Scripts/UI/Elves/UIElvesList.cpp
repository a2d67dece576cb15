/*
 * Connects the roster of elves to the row of portraits and animates the row when one is chosen.
 * Awake subscribes to the roster's event, whose callback fills the slots through InitItems, and
 * records each slot's home position. A portrait's click arrives in ChangeCurElves, which resets
 * the old choice, grows the new one, passes its elf to GameMainData, focuses the camera and shifts
 * the other slots. Those shifts start from the recorded homes, so repeated choices do not add up.
 */
#include "Scripts/UI/Elves/UIElvesList.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UITweens.h"
#include "Scripts/Camera/CameraControl.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/ElvesManager.h"
#include "Scripts/UI/Elves/UIElvesItem.h"

void UIElvesList::Awake() {
    rectTransform = engine::RectTransform::Of(&transform());
    if (ElvesManager* roster = ElvesManager::Instance()) {
        roster_ = roster;
        engine::Ref<UIElvesList> self(this);
        rosterToken_ = roster->OnFindElves.Add([self] {
            if (UIElvesList* list = self.Get()) list->InitItems();
        });
    } else {
        engine::Log::Error("UIElvesList '" + gameObject().Path() +
                           "': no ElvesManager in the level; the portraits stay empty");
    }
    for (const auto& ref : Items) {
        UIElvesItem* item = ref.Get();
        if (!item) continue;
        // A slot hidden in the scene may not have run its own Awake yet, so the same default is
        // applied here; otherwise its home would be recorded as zero.
        if (!item->rectTransform)
            item->rectTransform = engine::RectTransform::Of(&item->transform());
        engine::RectTransform* rect = item->rectTransform.Get();
        originalPositions.emplace_back(item, rect ? rect->anchoredPosition() : engine::Vector2{});
    }
}

void UIElvesList::OnDestroy() {
    // The roster may be destroyed before the list, so the Ref is checked before the callback is
    // removed.
    if (ElvesManager* roster = roster_.Get()) roster->OnFindElves.Remove(rosterToken_);
}

void UIElvesList::InitItems() {
    ElvesManager* roster = roster_.Get();
    if (!roster) return;
    for (size_t i = 0; i < roster->Elves.size(); ++i) {
        // Slots already filled stay filled: with 4 elves and 3 slots, the first three are shown,
        // one error is logged and the loop ends.
        if (i >= Items.size()) {
            engine::Log::Error("UIElvesList '" + gameObject().Path() +
                               "': " + std::to_string(roster->Elves.size()) + " elves but only " +
                               std::to_string(Items.size()) +
                               " slots in 'Items'; the other elves cannot be chosen");
            return;
        }
        UIElvesItem* item = Items[i].Get();
        if (!item) continue;
        item->gameObject().SetActive(true);  // wakes a slot hidden in the scene first
        item->SetItemInfo(roster->Elves[i].Get());
    }
}

void UIElvesList::ChangeCurElves(UIElvesItem* item) {
    if (!item) return;
    UIElvesItem* current = curSelectedItem.Get();
    // The reset comes first because it sends every slot home, the new choice included.
    // AdjustOtherItemsPosition then moves only the other slots away again.
    if (current && current != item) ResetItem(current);
    // Control and camera focus change only for a new choice; tapping the chosen portrait again
    // skips to the layout steps below.
    if (item != current) {
        ExpandItem(item);
        curSelectedItem = item;
        GameMainData::Instance().SetCurControlElves(item->elves.Get());
        if (CameraControl* cam = CameraControl::Instance()) cam->SetFocused(true);
    }
    AdjustOtherItemsPosition(item);
    if (engine::RectTransform* rect = rectTransform.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIElvesList::ExpandItem(UIElvesItem* item) {
    if (engine::RectTransform* rect = item ? item->rectTransform.Get() : nullptr)
        engine::Tweens::Scale(*rect, expandScale, animationDuration).SetEase(engine::Ease::OutBack);
}

void UIElvesList::ResetItem(UIElvesItem* item) {
    if (!item) return;
    if (engine::RectTransform* rect = item->rectTransform.Get())
        engine::Tweens::Scale(*rect, 1.f, animationDuration).SetEase(engine::Ease::OutBack);
    // The normal look returns at once, while the slot's scale is still shrinking to 1 over
    // animationDuration.
    item->OnReset();
    for (const auto& [slot, home] : originalPositions) MoveTo(slot.Get(), home);
}

void UIElvesList::AdjustOtherItemsPosition(UIElvesItem* selectedItem) {
    engine::RectTransform* selected = selectedItem ? selectedItem->rectTransform.Get() : nullptr;
    if (!selected) return;
    // Half the width the chosen portrait gains: the ones before it make room to the right,
    // the ones after it to the left.
    const float a = selected->rect().width * (expandScale - 1) * 0.5f;
    // For a width of 100 and expandScale 2, `a` is 50: slots earlier in Items go to home.x + 50,
    // and once the chosen slot is passed the rest go to home.x - 50. Order in Items decides the
    // side, so it must match the order on screen.
    float offset = a;
    for (const auto& ref : Items) {
        UIElvesItem* item = ref.Get();
        if (!item) continue;
        if (item == selectedItem) {
            offset = -a;
            continue;
        }
        const engine::Vector2 home = HomeOf(item);
        MoveTo(item, {home.x + offset, home.y});
    }
}

engine::Vector2 UIElvesList::HomeOf(const UIElvesItem* item) const {
    for (const auto& [slot, home] : originalPositions)
        if (slot.Get() == item) return home;
    // A portrait that was not in Items when the list woke has no recorded home, so its current
    // position serves instead, or zero without a rectangle.
    engine::RectTransform* rect = item ? item->rectTransform.Get() : nullptr;
    return rect ? rect->anchoredPosition() : engine::Vector2{};
}

void UIElvesList::MoveTo(UIElvesItem* item, engine::Vector2 anchored) {
    engine::RectTransform* rect = item ? item->rectTransform.Get() : nullptr;
    if (!rect) return;
    engine::UITweens::AnchorPos(*rect, anchored, animationDuration).SetEase(engine::Ease::OutBack);
}

// As a friend of the class, this struct could also register its private members; at present it
// names public ones only.
struct UIElvesListReflection {
    static void Register(engine::TypeBuilder<UIElvesList>& type) {
        using L = UIElvesList;
        type.State("rectTransform", &L::rectTransform)
            .Field("expandScale", &L::expandScale)
            .Field("animationDuration", &L::animationDuration)
            .Field("Items", &L::Items)
            .Field("curSelectedItem", &L::curSelectedItem)
            .Method("InitItems", &L::InitItems);
    }
};

ENGINE_REFLECT(UIElvesList) {
    UIElvesListReflection::Register(type);
}
