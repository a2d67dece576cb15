// The level's horizontal input: joystick or keyboard axis, and 0 while paused.
#include "Scripts/MoveFunction.h"

#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Model/Control00/OperatingWithJoystick.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {
class MoveFunctionTest : public GameplayTest {
protected:
    // A fatal assertion leaves only this helper, so after a failed hold the calling test still
    // runs on and reports its own mismatches too.
    void HoldKeys(float v) {
        std::string error;
        ASSERT_TRUE(runtime->GetService<InputSystem>().HoldAxis("Horizontal", v, error)) << error;
    }
};
}  // namespace

TEST_F(MoveFunctionTest, FullDeflectionGivesOneAndTheSourceBelongsToItsLevel) {
    Load({InputSource()});
    SetMove(1);
    // The deflection reaches `move` only when a frame runs, so each SetMove needs one before the
    // check.
    Frames(1);
    EXPECT_FLOAT_EQ(MoveFunction::Instance()->move, 1);
    EXPECT_FALSE(MoveFunction::Instance()->global);
    SetMove(-0.4f);
    Frames(1);
    EXPECT_FLOAT_EQ(MoveFunction::Instance()->move, -0.4f);
}

TEST_F(MoveFunctionTest, TheKeyboardAxisReplacesTheJoystickWhenAsked) {
    Load({InputSource()});
    MoveFunction& input = *MoveFunction::Instance();
    // Keys and joystick are held in opposite directions, so the sign of `move` tells which one was
    // read.
    HoldKeys(-1);
    SetMove(1);
    Frames(1);
    EXPECT_FLOAT_EQ(input.move, 1);  // the joystick is read; the keys are not
    input.isJoystickControl = false;
    Frames(1);
    EXPECT_FLOAT_EQ(input.move, -1);
}

TEST_F(MoveFunctionTest, PausingStopsTheInputAndTheElfFromTheNextFrame) {
    Load({InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)})});
    auto& elf = Get<ElvesControl>("ELVES/Fei");
    GameMainData::Instance().SetCurControlElves(&elf);
    SetMove(1);
    Frames(5);
    Manager::PauseManager::Instance()->PauseGame();
    // Lets the pause take effect before x is sampled; the five frames after it must then leave the
    // elf exactly in place.
    Frames(1);
    EXPECT_FLOAT_EQ(MoveFunction::Instance()->move, 0);
    const float x = elf.transform().position().x;
    Frames(5);
    EXPECT_FLOAT_EQ(elf.transform().position().x, x);
    Manager::PauseManager::Instance()->UnPauseGame();
    Frames(2);
    // The stick was held at 1 throughout, so pausing masks the input without clearing it, and no
    // new SetMove is needed.
    EXPECT_FLOAT_EQ(MoveFunction::Instance()->move, 1);
    EXPECT_GT(elf.transform().position().x, x);
}

TEST_F(MoveFunctionTest, JoystickMoverStepsEveryPhysicsStepAndEveryFrame) {
    Load({InputSource(), R"({"name": "Mover", "components": [
        {"type": "OperatingWithJoystick", "moveSpeed": 2, "Joystick": "Input"}]})"});
    SetMove(1);
    Frames(1);
    // Sampled after the first frame, so the distance covers exactly 60 frames: 2 * 2 * (1/60) * 60
    // = 4 units. Moving in only one of the two updates would give 2.
    const float x0 = Obj("Mover").transform().position().x;
    Frames(60);
    // One physics step and one frame per 1/60 s: twice 2 units a second.
    EXPECT_NEAR(Obj("Mover").transform().position().x - x0, 2 * 2 * Time::fixedDeltaTime() * 60,
                1e-3f);
    EXPECT_FLOAT_EQ(Obj("Mover").transform().position().y, 0);
}
