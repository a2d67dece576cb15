// levelshots: a picture of every level as its scene really looks, for the level select's
// cards and the level start window. Each scene is loaded and run for a moment off-screen,
// its HUD, dialogue and drying bars hidden, and drawn by the same renderer as the game. So a
// changed level shows its new look at the next build, with nothing to draw by hand.
//   levelshots --out DIR [--size WxH] SCENE...   writes DIR/Resources/LevelShots/SCENE.png

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Renderer.h"

namespace {

// Screen-space parts of a level that are not part of its picture.
const char* const kHidden[] = {"HUD", "DialogueCanvas", "WorldBars"};
// The boot's loading panel and the loading screen between scenes.
const char* const kLoadingScreens[] = {"UILoading", "UILoadTransition"};

bool Shoot(const std::string& scene, int w, int h, const std::filesystem::path& file) {
    engine::Runtime rt;
    rt.GetService<engine::PhysicsWorld>();
    engine::Renderer::Configure({w, h, "", 1});
    engine::Screen::SetSize(w, h);
    engine::SceneLoading::SetRepeatable(true);
    if (!engine::SceneLoading::LoadScene(scene)) return false;
    // A level opened on its own first boots the game (its managers) and comes back through
    // the loading screen, which then dissolves away: the picture is taken once the level
    // has been showing, with no loading screen, for half a second (twenty seconds at most).
    auto showing = [&] {
        if (engine::SceneLoading::ActiveSceneName() != scene) return false;
        for (const char* name : kLoadingScreens)
            if (engine::GameObject::Find(name)) return false;
        return true;
    };
    int shown = 0;
    for (int i = 0; i < 1200 && shown < 30; ++i) {
        rt.Frame(1.f / 60.f);
        shown = showing() ? shown + 1 : 0;
    }
    if (shown < 30) {
        std::cerr << "levelshots: " << scene << ": the level never showed (active scene "
                  << engine::SceneLoading::ActiveSceneName() << ")\n";
        return false;
    }
    for (int i = 0; i < 3; ++i) rt.Frame(1.f / 60.f);  // settled: the clothes hang still
    for (const char* name : kHidden)
        if (engine::GameObject* g = engine::GameObject::Find(name)) g->SetActive(false);
    rt.Frame(1.f / 60.f);
    auto picture = engine::Renderer::Get().RenderToTexture(w, h);
    std::string error;
    if (!picture || !engine::SaveTexturePng(*picture, file.string(), error)) {
        std::cerr << "levelshots: " << scene << ": " << error << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc), scenes;
    std::filesystem::path out;
    int w = 640, h = 360;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--size" && i + 1 < args.size()) {
            if (std::sscanf(args[++i].c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16) {
                std::cerr << "levelshots: bad --size\n";
                return 2;
            }
        } else {
            scenes.push_back(args[i]);
        }
    }
    if (out.empty() || scenes.empty()) {
        std::cerr << "usage: levelshots --out DIR [--size WxH] SCENE...\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    std::filesystem::path dir = out / "Resources" / "LevelShots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failed = 0;
    for (const std::string& scene : scenes) {
        engine::Log::Clear();
        if (!Shoot(scene, w, h, dir / (scene + ".png"))) {
            ++failed;
            for (const auto& line : engine::Log::Lines())
                std::cerr << "levelshots: " << scene << ": " << line.text << '\n';
        }
    }
    return failed ? 1 : 0;
}
