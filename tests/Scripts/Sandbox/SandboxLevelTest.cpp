// The sandbox level used by the scripted run loads cleanly and starts settled: every
// piece hangs on its path (2, 3 and 5 points), the suns are registered, the elves stand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/PathProvider.h"
#include "Support/GameplayFixture.h"
#include "Support/TestPaths.h"

using namespace engine;
using namespace testing_support;

TEST_F(GameplayTest, SandboxLevelStartsSettled) {
    std::ifstream file(std::string(ELVES_TEST_DIR) + "/Scripts/Sandbox/Assets/Scenes/Sandbox.json");
    ASSERT_TRUE(file) << "sandbox level missing";
    std::stringstream text;
    text << file.rdbuf();
    LoadSceneText(text.str(), "Sandbox");
    Frames(30);
    struct Piece {
        const char* name;
        size_t points;
    };
    for (Piece p :
         {Piece{"Clothes/Shirt", 2}, Piece{"Clothes/Sock", 3}, Piece{"Clothes/Towel", 5}}) {
        SCOPED_TRACE(p.name);
        auto& piece = Get<ClothesControl>(p.name);
        ASSERT_NE(piece.path.Get(), nullptr);
        EXPECT_EQ(piece.path->controlPoints.size(), p.points);
        EXPECT_FALSE(piece.isFalling);
    }
    EXPECT_EQ(SunManager::Instance()->Suns.size(), 3u);
    EXPECT_TRUE(Get<ElvesControl>("ELVES/Fei").grounded());
    EXPECT_EQ(Get<ElvesControl>("ELVES/Fei").State(), ElvesState::Idle);
    EXPECT_GT(Get<ClothesControl>("Clothes/Shirt").SunPercent, 0);  // it hangs in a sun
    EXPECT_FLOAT_EQ(Get<ClothesControl>("Clothes/Sock").SunPercent, 0);
    for (const auto& line : Log::Lines()) {
        if (line.level != LogLevel::Error) continue;
        EXPECT_NE(line.text.find("missing resource \"Sprites/"), std::string::npos) << line.text;
    }
}
