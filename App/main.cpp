// The `elves` program: the game in a window, or a windowless run driven by a play script.

#include <cstdio>
#include <filesystem>
#include <iostream>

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

int RunHeadless(const app::Options& o, engine::Runtime& rt, app::Script* script) {
    const float dt = 1.f / static_cast<float>(o.fps);
    long maxFrames = -1;
    if (o.frames)
        maxFrames = *o.frames;
    else if (o.seconds)
        maxFrames = static_cast<long>(*o.seconds * o.fps + 0.5);
    else if (!script)
        maxFrames = 10L * o.fps;  // a bare run shows ten seconds of the game

    long frame = 0;
    bool scriptDone = script == nullptr;
    while (maxFrames < 0 || frame < maxFrames) {
        if (!scriptDone) {
            auto status = script->Step(dt);
            if (status == app::Script::Status::Failed) return Fail(script->Failure());
            if (status == app::Script::Status::Quit) return 0;
            if (status == app::Script::Status::Finished) {
                scriptDone = true;
                if (maxFrames < 0) return 0;
            }
        }
        rt.Frame(dt);
        ++frame;
        if (rt.QuitRequested()) return rt.ExitCode();
    }
    if (!scriptDone)
        return Fail("the run limit ended the script at line " +
                    std::to_string(script->CurrentLine()));
    return 0;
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
        // The runtime starts the process state afresh, so it is set up after it.
        engine::Runtime rt;
        engine::Resources::SetRoots(roots);
        if (o.seed) engine::Random::InitState(*o.seed);
        std::filesystem::path dataDir =
            o.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(o.dataDir);
        if (dataDir.empty() || !engine::PlayerPrefs::Open(dataDir))
            engine::Log::Warning("No data folder: settings and progress will not be kept");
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
            code = RunHeadless(o, rt, script.get());
        } else if (engine::HarnessBridge::Get().runWindow) {
            rt.GetService<engine::AudioSystem>().UseOutput(engine::AudioOutput::Device);
            code = engine::HarnessBridge::Get().runWindow();
        } else {
            return Fail("this build has no window yet; run: elves --headless --seconds 10", 2);
        }
        if (!o.dumpFile.empty() && !engine::WriteStateDump(o.dumpFile)) code = code ? code : 1;
    }  // the runtime saves unsaved preferences as it goes, as a normal exit should
    engine::Log::OpenFile("");
    return code;
}
