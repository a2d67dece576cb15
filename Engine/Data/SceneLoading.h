#pragma once
// Asynchronous scene loading: the file is read and parsed off the main thread, progress
// rises to 0.9 and holds there until activation is allowed; activation (at the end of a
// frame) replaces the active scene, keeping the objects marked to survive.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    /// 0..0.9 while loading, 0.9 while waiting for activation, 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// False when the scene could not be loaded (missing or broken file); isDone is true.
    bool succeeded() const { return succeeded_; }
    /// While false, a loaded scene waits at 0.9 for activation.
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }
    /// The one-line reason a finished load failed (empty when it succeeded).
    const std::string& error() const { return error_; }

private:
    friend class SceneLoadingService;
    friend class SceneLoading;
    std::string name_;
    std::string error_;
    float progress_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
};

class SceneLoading {
public:
    /// Starts loading scene `name` (Assets/Scenes/<name>.json of some root).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Loads and activates a scene now. Returns false (one log line) when it fails;
    /// the current scene then stays.
    static bool LoadScene(const std::string& name);
    /// Name of the active scene.
    static std::string ActiveSceneName();
    /// When set (headless runs), a load always finishes parsing by the end of the frame
    /// it was asked in, so that every run takes the same frames.
    static void SetRepeatable(bool repeatable);
    static bool Repeatable();

    /// Something to do with a parsed scene file when it is activated, after the old scene is
    /// unloaded and its unused assets released, before the new scene's asset fields are
    /// filled and its objects wake: modules warm the resource cache with it, e.g. decoding
    /// the pictures the scene names in parallel. Runs on the main thread; it must not touch
    /// scene objects. An exception it throws is one log line.
    using Preparer = std::function<void(const nlohmann::json& doc)>;
    /// Adds a preparer; modules call this once at start, before the first scene loads.
    static void AddPreparer(Preparer preparer);

    /// The same in pieces, for work that is many small loads (the pictures of a scene): the
    /// preparer lists the pieces, and where loading has no thread (the browser) they run
    /// between frames, a few milliseconds' worth in each, so the game never stalls for a
    /// whole scene. Elsewhere they run on the loading thread right after the parse (before
    /// activation, unlike the preparers). Pieces run on the main thread only in the browser.
    using Piece = std::function<void()>;
    using PiecePreparer = std::function<std::vector<Piece>(const nlohmann::json& doc)>;
    static void AddPiecePreparer(PiecePreparer preparer);
};

}  // namespace engine
