#include "Scripts/GuideSystem/GuideHook.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace {

constexpr const char* kGuideType = "GuideManager";

engine::Component* FindIn(engine::GameObject& g) {
    if (!g.activeInHierarchy() || g.IsDestroyRequested()) return nullptr;
    if (engine::Component* c = g.GetComponentByTypeName(kGuideType);
        c && c->enabled() && !c->IsDestroyRequested())
        return c;
    engine::Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::Component* c = FindIn(t.GetChild(i).gameObject())) return c;
    return nullptr;
}

engine::Component* FindGuide() {
    if (!engine::Runtime::Exists()) return nullptr;
    for (engine::Scene* s : engine::Runtime::Get().LoadedScenes())
        for (auto& root : s->Roots())
            if (engine::Component* c = FindIn(*root)) return c;
    return nullptr;
}

}  // namespace

namespace GuideHook {

bool Exists() {
    return FindGuide() != nullptr;
}

bool GuideTheNextButton() {
    engine::Component* guide = FindGuide();
    return guide && guide->CallMethod("GuideTheNextButton");
}

}  // namespace GuideHook
