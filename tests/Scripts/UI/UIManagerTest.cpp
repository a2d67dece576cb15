// The window manager and window base: layers, opening by class, closing, results and the
// click that closing plays.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/Level/UILevelButton.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/System/UISystemConfig.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using UI::UIBase;
using UI::UIManager;

namespace {

// Runs the window manager on the managers scene alone, without booting the whole game. Each test
// gets its manager from Windows(), opens windows by class and layer number, and checks the result
// through the transform tree, the open-window lookup, the number of playing voices or a tap.
class UIManagerTest : public testing_support::GameTest {
protected:
    // The order matters: the scene brings the manager, a frame lets it start, and Init makes the
    // layers that Show needs as parents.
    UIManager& Windows() {
        LoadSceneText(testing_support::kManagersScene, "GameStart");
        Frames(1);
        UIManager::Instance()->Init();
        return *UIManager::Instance();
    }
    // Relies on a window being a direct child of its layer, so the parent's name tells the layer.
    static std::string LayerOf(const Component& window) {
        return window.transform().parent()->gameObject().name;
    }
};

}  // namespace

TEST_F(UIManagerTest, InitMakesFourLayersTheSizeOfTheManagersRectangle) {
    UIManager& ui = Windows();
    ASSERT_EQ(ui.LayerCount(), 4);
    auto& root = static_cast<RectTransform&>(ui.transform());
    for (int n = 0; n < 4; ++n) {
        auto* layer = static_cast<RectTransform*>(ui.Layer(n));
        EXPECT_EQ(layer->gameObject().name, "layer" + std::to_string(n));
        EXPECT_EQ(layer->parent(), &ui.transform());
        EXPECT_EQ(layer->rect().width, root.rect().width);
        EXPECT_EQ(layer->rect().height, root.rect().height);
    }
    ui.Init();  // every boot adds four more; windows only use the first four
    EXPECT_EQ(ui.LayerCount(), 8);
    EXPECT_EQ(LayerOf(*ui.Show<UI::UICheckOut>(3)), "layer3");
}

// A window opened before the screen changes shape (a turned phone, a resized window) still
// covers the whole screen afterwards: the layers kept their first size before.
TEST_F(UIManagerTest, LayersFollowTheScreenWhenItChangesShape) {
    UIManager& ui = Windows();
    UI::UICheckOut* checkout = ui.Show<UI::UICheckOut>(3);
    ASSERT_TRUE(checkout);
    auto& root = static_cast<RectTransform&>(ui.transform());
    // The window stays open through both sizes, first a narrower shape and then a very wide one,
    // so the layers have to shrink and grow again. The frame after SetSize gives them the chance
    // to follow.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        Frames(1);
        for (int n = 0; n < 4; ++n) {
            auto* layer = static_cast<RectTransform*>(ui.Layer(n));
            EXPECT_FLOAT_EQ(layer->rect().width, root.rect().width);
            EXPECT_FLOAT_EQ(layer->rect().height, root.rect().height);
        }
        auto& window = static_cast<RectTransform&>(checkout->transform());
        EXPECT_FLOAT_EQ(window.rect().width, root.rect().width);
    }
}

TEST_F(UIManagerTest, OpeningTwiceGivesTheSameWindowAndAfterACloseAFreshOne) {
    UIManager& ui = Windows();
    UI::UICheckOut* first = ui.Show<UI::UICheckOut>(3);
    ASSERT_NE(first, nullptr);
    // The second Show returns the same pointer, and the child count of 1 shows that no hidden
    // duplicate was made under the layer.
    EXPECT_EQ(ui.Show<UI::UICheckOut>(3), first);
    EXPECT_EQ(ui.Layer(3)->childCount(), 1);

    auto* loading = ui.Show<UI::UILoadTransition>(3);
    // Marks this instance: if the closed window were kept and shown again, 0.7 would still be
    // there instead of the template's 0.
    loading->progress = 0.7f;
    ui.Close<UI::UILoadTransition>();
    // The lookup forgets the window at once, before the next frame has run.
    EXPECT_EQ(ui.OpenWindow(typeid(UI::UILoadTransition)), nullptr);
    Frames(1);
    auto* again = ui.Show<UI::UILoadTransition>(3);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->progress, 0.f);  // template values again
    EXPECT_FALSE(again->canPrompt);
}

TEST_F(UIManagerTest, UnregisteredClassesOpenNothing) {
    UIManager& ui = Windows();
    // Show returns null for a class the manager has no entry for, so a caller has to check the
    // pointer before using it.
    EXPECT_EQ(ui.Show<UI::UILevelButton>(3), nullptr);
    ui.Close<UI::UILevelButton>();  // nothing to close, nothing happens
    ui.Close<UI::UICheckOut>();     // registered but not open
    EXPECT_EQ(ui.OpenWindow(typeid(UI::UICheckOut)), nullptr);
}

TEST_F(UIManagerTest, AHigherLayerDrawsOverALowerOneWhateverTheOpeningOrder) {
    UIManager& ui = Windows();
    // The window on the higher layer is opened first on purpose. If opening order decided, the
    // settings window would be on top and take the tap.
    auto* pause = ui.Show<UI::UIPauseMenu>(3);
    auto* settings = ui.Show<UI::UISystemConfig>(2);
    EXPECT_EQ(LayerOf(*pause), "layer3");
    EXPECT_EQ(LayerOf(*settings), "layer2");
    Frames(1);
    // Hit order is draw order: the pause menu's full-screen dim takes the tap.
    GameObject* top = runtime->GetService<EventSystem>().RaycastTop({5, 5});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, "UIPauseMenu");
}

TEST_F(UIManagerTest, YesTellsEveryListenerInOrderAfterTheCloseAndThenForgetsThem) {
    UIManager& ui = Windows();
    auto* window = ui.Show<UI::UICheckOut>(3);
    std::vector<int> told;  // 10 + result for the first listener, 20 + result for the second
    // Listeners run when the manager has already dropped the window, so the lookup gives null, but
    // the sender is still a usable object. A listener may therefore read from it or open the same
    // class afresh.
    window->AddCloseListener([&](UIBase& sender, UIBase::WindowResult r) {
        told.push_back(10 + static_cast<int>(r));
        EXPECT_EQ(&sender, window);
        EXPECT_EQ(UIManager::Instance()->OpenWindow(typeid(UI::UICheckOut)), nullptr);
    });
    window->AddCloseListener(
        [&](UIBase&, UIBase::WindowResult r) { told.push_back(20 + static_cast<int>(r)); });
    int voices = PlayingVoices();
    window->OnYesClick();
    // Yes has the value 1, so the listeners push 10 + 1 and 20 + 1, in the order they were added.
    EXPECT_EQ(told, (std::vector<int>{11, 21}));
    EXPECT_EQ(PlayingVoices(), voices + 1);  // one click
    Frames(1);
    // Had the old listeners been carried over to the new window, this close would have added two
    // more entries.
    ui.Show<UI::UICheckOut>(3)->OnNoClick();
    EXPECT_EQ(told.size(), 2u);  // the fresh window has no listeners
}

TEST_F(UIManagerTest, ClosingWithoutSoundPlaysNoClick) {
    UIManager& ui = Windows();
    auto* window = ui.Show<UI::UICheckOut>(3);
    // Starts as a value the close below does not pass, so finding NONE afterwards proves that the
    // listener ran even though the close was silent.
    UIBase::WindowResult got = UIBase::WindowResult::Yes;
    window->AddCloseListener([&](UIBase&, UIBase::WindowResult r) { got = r; });
    int voices = PlayingVoices();
    window->Close(false, UIBase::WindowResult::NONE);
    EXPECT_EQ(PlayingVoices(), voices);
    EXPECT_EQ(got, UIBase::WindowResult::NONE);
}

TEST_F(UIManagerTest, PressingOnAWindowLogsItsName) {
    UIManager& ui = Windows();
    ui.Show<UI::UICheckOut>(3);
    Frames(1);
    // The tap is only queued here; the frames after it deliver it to the window, which then writes
    // the log line.
    runtime->GetService<EventSystem>().QueueTap(0, {5, 5});
    Frames(3);
    EXPECT_TRUE(Log::Contains("UICheckOut Clicked"));
}
