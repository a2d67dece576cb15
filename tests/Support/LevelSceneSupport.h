#pragma once
// A small level for the HUD, outcome and bar tests, loaded through the real boot managers
// (window manager, scene loading, sound): a HUD with its canvas group, a clothes roster with
// pieces, a drying bar manager and a pause manager. Pieces are bare (no physics); tests
// raise their announcements or set their dryness directly.

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Support/GameFixture.h"

namespace testing_support {

/// One piece of clothing (JSON of one object) at x, placed at `parent` ("Clothes": a direct
/// child of the roster).
std::string BarePiece(const std::string& name, float x, const std::string& parent = "Clothes");

struct LevelParts {
    LevelParts(std::vector<std::string> pieces, bool bars = true, std::string extra = "")
        : pieces(std::move(pieces)), bars(bars), extra(std::move(extra)) {}
    std::vector<std::string> pieces;  // objects under "Clothes"
    bool bars;                        // a "WorldBars" manager before the roster
    std::string extra;                // more root objects, comma-separated
};

/// The box in the world of everything a drying bar draws (its pictures and text as drawn).
engine::Rect DrawnBox(const engine::GameObject& bar);

/// The level scene text.
std::string LevelScene(const LevelParts& parts);

class LevelSceneTest : public GameTest {
protected:
    /// Boots the managers scene with the real level table and the frontier at (0, 1).
    void SetUp() override;
    /// Writes Level_0_1 from `parts` and plays it (through the loading screen).
    void PlayLevel(const LevelParts& parts);
    /// Runs frames until the loading screen has closed.
    void FinishLoads();
    /// The live window of class T, or null.
    template <class T>
    T* Window();
};

}  // namespace testing_support

#include "Scripts/UI/UIManager.h"

template <class T>
T* testing_support::LevelSceneTest::Window() {
    engine::GameObject* g = UI::UIManager::Instance()->OpenWindow(typeid(T));
    return g ? g->GetComponent<T>() : nullptr;
}
