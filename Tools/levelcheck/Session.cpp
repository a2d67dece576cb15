#include "Tools/levelcheck/Session.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Scripts/GameMainData.h"
#include "Scripts/UI/UIManager.h"

namespace levelcheck {
namespace {
std::vector<std::string>& AssetRoots() {
    static std::vector<std::string> roots = engine::Resources::DefaultRoots();
    return roots;
}
}  // namespace

void Session::UseAssetRoots(std::vector<std::string> roots) {
    AssetRoots() = std::move(roots);
}

Session::Session(const std::string& scene) {
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Resources::SetRoots(AssetRoots());
    runtime_->GetService<engine::PhysicsWorld>();
    engine::SceneLoading::SetRepeatable(true);
    // The boot's window manager: its presence tells the level it was started by the game.
    engine::GameObject& ui = engine::GameObject::Create("UIRoot");
    ui.AddComponent<UI::UIManager>();
    engine::DontDestroyOnLoad(ui);
    const bool loaded = engine::SceneLoading::LoadScene(scene);
    // The loader's own line names the file, the object and the field at fault.
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) {
            error_ = line.text;
            return;
        }
    if (!loaded) {
        error_ = "the scene cannot be loaded";
        return;
    }
    ok_ = true;
    Frames(10);  // the elves stand, the pieces hang, the roster and HUD are made
}

Session::~Session() {
    GameMainData::Instance().SetCurControlElves(nullptr);
    runtime_.reset();
}

void Session::Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(kFrame);
}

}  // namespace levelcheck
