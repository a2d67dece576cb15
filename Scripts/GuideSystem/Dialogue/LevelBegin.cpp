/*
 * Polls one flowchart variable and, once it is true, passes from the opening dialogue to the
 * level's start window and music. Awake finds the variable's index; without a flowchart or that
 * variable, Update returns early each time and nothing is started.
 */
#include "Scripts/GuideSystem/Dialogue/LevelBegin.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Story/Flowchart.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/System/UILevelStart.h"
#include "Scripts/UI/UIManager.h"

void LevelBegin::Awake() {
    FC = gameObject().GetComponent<engine::Flowchart>();
    endDialogue = -1;
    if (engine::Flowchart* fc = FC.Get())
        for (size_t i = 0; i < fc->variables.size(); ++i)
            if (fc->variables[i].name == "EndDialogue") {
                // The first variable of that name is used.
                endDialogue = static_cast<int>(i);
                break;
            }
}

void LevelBegin::Update() {
    engine::Flowchart* fc = FC.Get();
    // Variables are only ever appended, so the index found at wake stays valid.
    if (!fc || endDialogue < 0 || endDialogue >= static_cast<int>(fc->variables.size())) return;
    if (!fc->variables[endDialogue].value) return;
    UI::UILevelStart::ShowOrBegin();
    // The start window does not depend on sound: without a sound manager only the clip and the
    // music are skipped.
    if (Manager::SoundManager* sound = Manager::SoundManager::Instance()) {
        SoundPath* clips = SoundPath::Instance();
        sound->PlaySound(clips ? clips->LevelBegin : nullptr);
        sound->PlayMusic("Level_Bgm", true);
    }
    // This makes the start happen once; otherwise every frame would repeat it while the variable
    // stays true.
    SetEnabled(false);
}

ENGINE_REFLECT(LevelBegin) {
    type.Base<engine::Component>()
        .Field("FC", &LevelBegin::FC)
        .State("endDialogue", &LevelBegin::endDialogue);
}
