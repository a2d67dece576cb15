// The `elves` program: the game in a window, or a windowless run driven by a play script.

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "App/FrameDriver.h"
#include "App/Options.h"
#include "App/Script.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Data/StateDump.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Renderer.h"

namespace {

int Fail(const std::string& line, int code = 1) {
    std::cerr << "elves: " << line << '\n';
    return code;
}

// Headless: fixed frame time, as fast as the machine allows.
int RunHeadless(const app::Options& o, engine::Runtime& rt, app::FrameDriver& driver) {
    const float dt = 1.f / static_cast<float>(o.fps);
    while (true) {
        if (auto code = driver.BeforeFrame(dt)) return *code;
        rt.Frame(dt);
        if (auto code = driver.AfterFrame(dt, rt.QuitRequested(), rt.ExitCode())) return *code;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = app::ParseOptions(args, error);
    if (!parsed) {
        std::cerr << "elves: " << error << '\n' << app::UsageText();
        return 2;
    }
    const app::Options& o = *parsed;
    if (o.help) {
        std::cout << app::UsageText();
        return 0;
    }

    engine::Log::SetEcho(true);
    if (!o.logFile.empty() && !engine::Log::OpenFile(o.logFile))
        return Fail("cannot write log file " + o.logFile, 2);

    std::vector<std::string> roots;
    for (const std::string& r : o.assetRoots) {
        std::error_code ec;
        if (!std::filesystem::is_directory(r, ec)) return Fail("no asset folder " + r, 2);
        roots.push_back(r);
    }
    for (const std::string& r : engine::Resources::DefaultRoots()) roots.push_back(r);
    engine::Resources::SetRoots(roots);
    if (o.seed) engine::Random::InitState(*o.seed);
    std::filesystem::path dataDir =
        o.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(o.dataDir);
    if (dataDir.empty() || !engine::PlayerPrefs::Open(dataDir))
        engine::Log::Warning("No data folder: settings and progress will not be kept");

    std::unique_ptr<app::Script> script;
    if (!o.script.empty()) {
        script = std::make_unique<app::Script>();
        if (!script->Load(o.script, error)) return Fail(error, 2);
    }
    if (!o.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.shotsDir, ec);
        if (!std::filesystem::is_directory(o.shotsDir, ec))
            return Fail("--shots: cannot make the folder " + o.shotsDir, 2);
    }

    int code = 0;
    {
        engine::Runtime rt;
        // The physics world reads the project settings, which name the layers scenes use.
        rt.GetService<engine::PhysicsWorld>();
        // The screen size belongs to the runtime; the renderer exists from the first frame
        // so that --shots sees every frame even before anything draws.
        engine::Renderer::Configure({o.width, o.height, o.shotsDir, o.shotEvery});
        engine::Renderer::Get();
        engine::SceneLoading::SetRepeatable(o.headless);
        if (!engine::SceneLoading::LoadScene(o.scene))
            return Fail("cannot start scene '" + o.scene + "'");
        if (o.headless) {
            // Headless limits count frames of the fixed frame time, so runs repeat exactly.
            std::optional<long> frames = o.frames;
            if (!frames && o.seconds) frames = static_cast<long>(*o.seconds * o.fps + 0.5);
            if (!frames && !script) frames = 10L * o.fps;  // a bare run shows ten seconds
            app::FrameDriver driver(script.get(), frames, std::nullopt);
            code = RunHeadless(o, rt, driver);
        } else if (engine::HarnessBridge::Get().runWindow) {
            // A window counts real seconds; --frames counts drawn frames.
            app::FrameDriver driver(script.get(), o.frames, o.seconds);
            engine::FrameHooks hooks;
            hooks.beforeFrame = [&](float dt) { return driver.BeforeFrame(dt); };
            hooks.afterFrame = [&](float dt) {
                return driver.AfterFrame(dt, rt.QuitRequested(), rt.ExitCode());
            };
            rt.GetService<engine::AudioSystem>().UseOutput(engine::AudioOutput::Device);
            code = engine::HarnessBridge::Get().runWindow(hooks);
        } else {
            return Fail("this build has no window yet; run: elves --headless --seconds 10", 2);
        }
        if (!o.dumpFile.empty() && !engine::WriteStateDump(o.dumpFile)) code = code ? code : 1;
    }
    engine::PlayerPrefs::Close();  // saves what is unsaved, as a normal exit should
    engine::Log::OpenFile("");
    return code;
}
