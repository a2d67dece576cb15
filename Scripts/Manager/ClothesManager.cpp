/*
 * Gathers the clothes pieces under this object, subscribes to both of their announcements and
 * turns the stream of calls into a single result. OnStart fills the roster and the winning count;
 * from then on the callbacks drive everything, with hasOutcome as the latch shared by the win and
 * the defeat path. OnDestroy undoes the subscriptions through the stored tokens.
 */
#include "Scripts/Manager/ClothesManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/Level/UILevelMain.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/UIManager.h"
#include "Scripts/UI/UIWorldElementManager.h"

namespace Manager {

void ClothesManager::Awake() {
    global = false;
    MonoSingleton<ClothesManager>::Awake();
}

void ClothesManager::OnStart() {
    global = false;
    GetLevelClothes();
}

void ClothesManager::OnDestroy() {
    // Pieces die with the level too, but one moved out of the level must not call back.
    for (Subscription& s : subscriptions)
        if (ClothesControl* piece = s.piece.Get()) {
            piece->OnComplete.Remove(s.complete);
            piece->OnDefeat.Remove(s.defeat);
        }
    subscriptions.clear();
}

void ClothesManager::GetLevelClothes() {
    // The callbacks hold a Ref instead of a bare pointer and test it on each call, so an
    // announcement that comes after the manager is gone does nothing.
    engine::Ref<ClothesManager> self(this);
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        ClothesControl* piece = root.GetChild(i).gameObject().GetComponent<ClothesControl>();
        // A child without a ClothesControl is skipped and does not count towards the win.
        if (!piece) continue;
        Subscription s;
        s.piece = piece;
        s.complete = piece->OnComplete.Add([self] {
            if (ClothesManager* m = self.Get()) m->OnClothesComplete();
        });
        s.defeat = piece->OnDefeat.Add([self] {
            if (ClothesManager* m = self.Get()) m->OnDefeat();
        });
        subscriptions.push_back(s);
        Clothes.emplace_back(piece);
    }
    // Taken after the loop, so it equals the number of subscribed pieces. With no pieces no
    // completion arrives, and the level is not won here.
    ClothesNum = static_cast<int>(Clothes.size());
    if (UI::UIWorldElementManager* bars = UI::UIWorldElementManager::Instance();
        bars && !hasAddBar) {
        bars->AddClothesBar();
        hasAddBar = true;
    }
}

namespace {
// Shows the result window's panel, then ends the level (the game pauses).
void ShowResult(bool win) {
    // The window and the HUD are looked up separately, so a missing one does not stop the other.
    if (UI::UIManager* windows = UI::UIManager::Instance())
        if (UI::UICheckOut* result = windows->Show<UI::UICheckOut>(3)) result->SetResult(win);
    if (UI::UILevelMain* hud = UI::UILevelMain::Instance()) hud->EndLevel();
}

void PlayOutcome(const ClipRef& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clip);
}
}  // namespace

void ClothesManager::OnClothesComplete() {
    ++curCompleteNum;
    // With three pieces, the first two calls stop here at 1 and 2 and the third goes on.
    // Completions after a defeat are still counted but change nothing else.
    if (curCompleteNum != ClothesNum || hasOutcome) return;
    hasOutcome = true;
    engine::Log::Info("任务完成！");
    // Any move of the unlock frontier is made before the result window opens.
    LevelManager::Instance().WinCheck();
    SoundPath* clips = SoundPath::Instance();
    PlayOutcome(clips ? clips->LevelWin : nullptr);
    ShowResult(true);
}

void ClothesManager::OnDefeat() {
    if (hasOutcome) return;
    hasOutcome = true;
    engine::Log::Info("任务失败！");
    ClipRef clip;
    // The size is tested before the pick, so a list with fewer than four clips leaves clip empty.
    if (SoundPath* clips = SoundPath::Instance(); clips && clips->LevelDefeat.size() >= 4)
        clip = clips->LevelDefeat[engine::Random::Range(0, 4)];
    PlayOutcome(clip);
    ShowResult(false);
}

struct ClothesManagerReflection {
    static void Register(engine::TypeBuilder<ClothesManager>& type) {
        using C = ClothesManager;
        type.Base<MonoSingletonBase>()
            .State("Clothes", &C::Clothes)
            .State("ClothesNum", &C::ClothesNum)
            .State("curCompleteNum", &C::curCompleteNum)
            .State("hasAddBar", &C::hasAddBar)
            .State("hasOutcome", &C::hasOutcome);
    }
};

ENGINE_REFLECT(ClothesManager) {
    ClothesManagerReflection::Register(type);
}

}  // namespace Manager
