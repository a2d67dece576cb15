/*
 * Binds one portrait to one elf and keeps its two counters and its skeleton in step with it.
 * SetItemInfo fills the labels, subscribes to the elf's two events and loads both looks; the
 * events then refresh the labels. A click swaps in the second look and hands the choice to the
 * parent list, which later calls OnReset on this item when another is chosen. The subscription
 * lasts until the next elf is set or the item is destroyed.
 */
#include "Scripts/UI/Elves/UIElvesItem.h"

#include <string>

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Manager/SkeletonDataManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/Elves/UIElvesList.h"

void UIElvesItem::Awake() {
    if (!rectTransform) rectTransform = engine::RectTransform::Of(&transform());
    if (engine::SkeletonGraphic* icon = Icon.Get())
        IconRect = engine::RectTransform::Of(&icon->transform());
    else
        engine::Log::Error("UIElvesItem '" + gameObject().Path() +
                           "': field 'Icon' names no skeleton graphic; the portrait stays empty");
}

void UIElvesItem::OnDestroy() {
    Unsubscribe();  // the elf may outlive the list
}

// Clearing subscribedTo_ at the end makes a second call do nothing, so it can run both before a
// new subscription and on destruction.
void UIElvesItem::Unsubscribe() {
    if (ElvesControl* old = subscribedTo_.Get()) {
        old->OnUsePossess.Remove(possessToken_);
        old->OnUseSkill.Remove(skillToken_);
    }
    subscribedTo_ = nullptr;
}

void UIElvesItem::SetItemInfo(ElvesControl* el) {
    elves = el;
    if (!el) return;
    if (engine::Text* label = restPossessNum.Get()) label->text = std::to_string(el->MaxPossessNum);
    if (engine::Text* label = restSklillNum.Get()) label->text = std::to_string(el->MaxSkillNum);
    // The old callbacks must go before the tokens below are overwritten, because the tokens are
    // the only way to remove them. It also lets the list fill the same slot again without handling
    // each change twice.
    Unsubscribe();
    // The callbacks hold a Ref instead of `this`, so an event that fires after the item is gone
    // finds nothing to update.
    engine::Ref<UIElvesItem> self(this);
    possessToken_ = el->OnUsePossess.Add([self] {
        if (UIElvesItem* item = self.Get()) item->OnUsePossess();
    });
    skillToken_ = el->OnUseSkill.Add([self] {
        if (UIElvesItem* item = self.Get()) item->OnUseSkill();
    });
    subscribedTo_ = el;
    SetSkeletonData(static_cast<int>(el->elfType));
    // The asset is assigned before IconInit, which rebuilds the skeleton and starts "Idle" on it.
    if (engine::SkeletonGraphic* icon = Icon.Get()) icon->skeletonDataAsset = ElvesData;
    IconInit();
}

void UIElvesItem::SetSkeletonData(int v) {
    SkeletonDataManager* table = SkeletonDataManager::Instance();
    if (!table) {
        engine::Log::Error("UIElvesItem '" + gameObject().Path() +
                           "': no SkeletonDataManager in the level; the portrait has no look");
        ElvesData = HumanData = nullptr;
        return;
    }
    ElvesData = table->GetSkeletonData(v);
    // One table holds both looks, three entries apart: v = 1 takes entry 1 as the normal look and
    // entry 4 as the second.
    HumanData = table->GetSkeletonData(v + 3);
}

void UIElvesItem::IconInit() {
    engine::SkeletonGraphic* icon = Icon.Get();
    if (!icon) return;
    icon->Initialize(true);
    if (icon->IsValid()) icon->AnimationState().SetAnimation(0, "Idle", true);
}

void UIElvesItem::ChangeCurElves() {
    if (Manager::SoundManager* sound = Manager::SoundManager::Instance()) sound->PlayClick();
    // Without a second look the portrait keeps its present look and size, but the choice below
    // still goes through.
    if (engine::SkeletonGraphic* icon = Icon.Get(); icon && HumanData) {
        icon->skeletonDataAsset = HumanData;
        icon->Initialize(true);
        engine::AnimationState& state = icon->AnimationState();
        state.SetAnimation(0, "Start", false);
        state.SetAnimation(0, "Idle", true);  // replaces "Start" on track 0 at once
        // Track 1 lies above track 0, so the entrance plays once over the "Idle" loop already
        // running beneath it.
        state.SetAnimation(1, "Start", false);
        AdjustSkeletonSize();
    }
    if (UIElvesList* list = parent.Get())
        list->ChangeCurElves(this);
    else
        engine::Log::Error("UIElvesItem '" + gameObject().Path() +
                           "': field 'parent' names no elf list; the choice is lost");
}

void UIElvesItem::OnReset() {
    if (engine::SkeletonGraphic* icon = Icon.Get()) icon->skeletonDataAsset = ElvesData;
    IconInit();
    if (engine::RectTransform* rect = IconRect.Get()) rect->localScale = {1, 1, 1};
}

// This scales the icon's rectangle, while the list animates the slot's. For an icon inside its
// slot, the default expandScale of 2 gives 2 × 0.3 = 0.6 overall.
void UIElvesItem::AdjustSkeletonSize() {
    if (engine::RectTransform* rect = IconRect.Get()) rect->localScale = {0.3f, 0.3f, 1};
}

// The event carries no number, so the label reads the elf's current count; the elf must change the
// count before it fires the event.
void UIElvesItem::OnUsePossess() {
    ElvesControl* el = elves.Get();
    if (engine::Text* label = restPossessNum.Get(); label && el)
        label->text = std::to_string(el->CurPossessNum);
}

void UIElvesItem::OnUseSkill() {
    ElvesControl* el = elves.Get();
    if (engine::Text* label = restSklillNum.Get(); label && el)
        label->text = std::to_string(el->CurSkillNum);
}

// The class names this struct as a friend, which lets it register private members such as
// ElvesData and IconRect.
struct UIElvesItemReflection {
    static void Register(engine::TypeBuilder<UIElvesItem>& type) {
        using U = UIElvesItem;
        type.Field("parent", &U::parent)
            .Field("restSklillNum", &U::restSklillNum)
            .Field("restPossessNum", &U::restPossessNum)
            .Field("Icon", &U::Icon)
            .Field("rectTransform", &U::rectTransform)
            .State("elves", &U::elves)
            .State("ElvesData", &U::ElvesData)
            .State("HumanData", &U::HumanData)
            .State("IconRect", &U::IconRect)
            .Method("ChangeCurElves", &U::ChangeCurElves)
            .Method("IconInit", &U::IconInit)
            .Method("OnReset", &U::OnReset)
            .Method("AdjustSkeletonSize", &U::AdjustSkeletonSize);
    }
};

ENGINE_REFLECT(UIElvesItem) {
    UIElvesItemReflection::Register(type);
}
