#pragma once
// The ending window after the last level of the last chapter: shows `People` for 5 s and
// `Continue` for 2 s (game time), then goes back to the main menu by itself.

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Scripts/UI/UIBase.h"

namespace UI {

class UIToBeContinue : public UIBase {
public:
    engine::Ref<engine::GameObject> People;    // first panel
    engine::Ref<engine::GameObject> Continue;  // second panel

protected:
    void Start() override;

private:
    engine::Routine Ending();
};

}  // namespace UI
