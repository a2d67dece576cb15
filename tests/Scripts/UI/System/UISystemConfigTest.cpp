// The settings window in the real boot scene: live changes reach the store and the mixer in
// decibels, confirming saves, reopening shows what is stored, and the sample sounds. The
// pause menu's sound panel works on the same settings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Data/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/System/UISoundMenu.h"
#include "Scripts/UI/System/UISystemConfig.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using UI::UISystemConfig;

namespace {

class UISystemConfigTest : public testing_support::GameTest {
protected:
    UISystemConfig& Open() {
        if (!Manager::SoundManager::Instance()) {
            BootGame();
            GameSeconds(7.4);
        }
        GameObject::Find("Canvas/UIGameStart/SettingsButton")->GetComponent<Button>()->Press();
        auto* w = UI::UIManager::Instance()->OpenWindow(typeid(UISystemConfig));
        return *w->GetComponent<UISystemConfig>();
    }
    float Db(const char* param) {
        float v = 999;
        Manager::SoundManager::Instance()->audioMixer->GetFloat(param, v);
        return v;
    }
    std::string SavedFile() {
        std::ifstream in(dir / "data" / "prefs.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(UISystemConfigTest, OpensShowingTheStoredSettings) {
    StartWithPrefs(R"({"MusicVolume": 40, "SoundVolume": 100, "Sound": 2, " Ambient": 0})");
    UISystemConfig& w = Open();
    EXPECT_FLOAT_EQ(w.MusicBar->value(), 40);
    EXPECT_FLOAT_EQ(w.SoundBar->value(), 100);
    EXPECT_FLOAT_EQ(w.DialogueBar->value(), 80);
    EXPECT_TRUE(w.MusicTog->isOn());
    EXPECT_FALSE(w.SoundTog->isOn());  // stored as 2: off
    EXPECT_TRUE(w.DialougTog->isOn());
    EXPECT_FALSE(w.AmbientTog->isOn());
}

TEST_F(UISystemConfigTest, ChangesReachTheStoreAndTheMixerInDecibelsAtOnce) {
    UISystemConfig& w = Open();
    w.MusicBar->SetValue(37);  // the bar's own event, as a drag would fire it
    EXPECT_EQ(Config::MusicVolume(), 37);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -31.5f);
    w.OnMusicBarChange(37.9f);  // a fractional value is cut, not rounded
    EXPECT_EQ(Config::MusicVolume(), 37);

    w.AmbientBar->SetValue(100);
    EXPECT_FLOAT_EQ(Db("AmbientVolume"), 0.f);
    w.DialogueBar->SetValue(0);
    EXPECT_FLOAT_EQ(Db("DialogueVolume"), -50.f);

    w.MusicTog->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -50.f);
    w.MusicBar->SetValue(60);  // stored, heard once music is on again
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -50.f);
    w.MusicTog->SetIsOn(true);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -20.f);

    w.AmbientTog->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt(" Ambient", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Ambient"));
}

TEST_F(UISystemConfigTest, ConfirmSavesAndClosesWithOneClick) {
    UISystemConfig& w = Open();
    w.SoundBar->SetValue(55);
    EXPECT_EQ(SavedFile().find("SoundVolume"), std::string::npos);  // live, not saved yet
    GameSeconds(2);                                                 // the sample has rung out
    int voices = PlayingVoices();
    GameObject::Find("UIRoot/layer2/UISystemConfig/Panel/ConfirmButton")
        ->GetComponent<Button>()
        ->Press();
    EXPECT_EQ(PlayingVoices(), voices + 1);
    EXPECT_NE(SavedFile().find("\"SoundVolume\": 55"), std::string::npos);
    EXPECT_EQ(UI::UIManager::Instance()->OpenWindow(typeid(UISystemConfig)), nullptr);

    Frames(1);
    UISystemConfig& again = Open();  // shows what was stored in between
    EXPECT_FLOAT_EQ(again.SoundBar->value(), 55);
}

TEST_F(UISystemConfigTest, ClosingWithoutConfirmKeepsTheChangesInTheGame) {
    UISystemConfig& w = Open();
    w.SoundTog->SetIsOn(false);
    GameObject::Find("UIRoot/layer2/UISystemConfig/Panel/CloseButton")
        ->GetComponent<Button>()
        ->Press();
    EXPECT_FALSE(Config::SoundOn());
    EXPECT_FLOAT_EQ(Db("SoundVolume"), -50.f);
}

TEST_F(UISystemConfigTest, DraggingTheSoundBarPlaysAFewSamplesNotOnePerStep) {
    UISystemConfig& w = Open();
    GameSeconds(1);
    int voices = PlayingVoices();
    for (int v = 80; v > 50; --v) {  // thirty steps in half a second
        w.SoundBar->SetValue(static_cast<float>(v));
        if (v % 2) Frames(1);
    }
    int samples = PlayingVoices() - voices;  // Sample_Sound is 1.6 s long
    EXPECT_GE(samples, 1);
    EXPECT_LE(samples, 2);
    w.MusicBar->SetValue(20);  // the music bar plays no sample
    EXPECT_EQ(PlayingVoices() - voices, samples);
}

TEST_F(UISystemConfigTest, TogglingPlaysNoClick) {
    // The click list names no click for the switches (the sliders' previews stay).
    UISystemConfig& w = Open();
    GameSeconds(1);
    int voices = PlayingVoices();
    w.DialougTog->SetIsOn(false);
    EXPECT_EQ(PlayingVoices(), voices);
}

TEST_F(UISystemConfigTest, ThePauseMenusSoundPanelSharesTheSettingsAndSavesWhenItCloses) {
    StartWithPrefs(R"({"MusicVolume": 40, "Sound": 0})");
    BootGame();
    GameSeconds(7.4);
    ASSERT_NE(UI::UIManager::Instance()->Show<UI::UIPauseMenu>(3), nullptr);
    Frames(1);
    const std::string menu = "UIRoot/layer3/UIPauseMenu";
    auto press = [&](const std::string& path) {
        GameObject* o = GameObject::Find(menu + "/" + path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->Press();
    };
    GameSeconds(1);
    int voices = PlayingVoices();
    press("Panel/SoundButton");
    EXPECT_EQ(PlayingVoices(), voices + 1);  // one click
    GameObject* panel = GameObject::Find(menu + "/SoundPanel");
    ASSERT_NE(panel, nullptr);
    auto* sound = panel->GetComponent<UI::UISoundMenu>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->MusicBar->value(), 40);  // what is stored
    EXPECT_FLOAT_EQ(sound->SoundBar->value(), 80);
    EXPECT_TRUE(sound->MusicTog->isOn());
    EXPECT_FALSE(sound->SoundTog->isOn());

    sound->SoundTog->SetIsOn(true);
    sound->SoundBar->SetValue(35);  // as a drag fires it
    EXPECT_TRUE(Config::SoundOn());
    EXPECT_EQ(Config::SoundVolume(), 35);
    EXPECT_FLOAT_EQ(Db("SoundVolume"), -32.5f);
    EXPECT_EQ(SavedFile().find("SoundVolume"), std::string::npos);  // live, saved on close
    press("SoundPanel/Window/CloseButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(SavedFile().find("\"SoundVolume\": 35"), std::string::npos);
    EXPECT_NE(UI::UIManager::Instance()->OpenWindow(typeid(UI::UIPauseMenu)), nullptr);

    press("Panel/TipsButton");
    GameObject* tips = GameObject::Find(menu + "/TipsPanel");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->activeSelf());
    press("TipsPanel/Backdrop");  // a tap outside the picture closes it
    EXPECT_FALSE(tips->activeSelf());

    // The settings window shows what the panel set.
    UISystemConfig& w = Open();
    EXPECT_FLOAT_EQ(w.SoundBar->value(), 35);
    EXPECT_TRUE(w.SoundTog->isOn());
}
