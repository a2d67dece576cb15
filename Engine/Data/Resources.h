#pragma once
// The resource store: loads assets by path without extension from the asset roots
// (roots given with --assets first, then the built-in and generated ones). A path that
// would leave the roots ("..", absolute paths, links pointing outside) is refused.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Core/Asset.h"

namespace engine {

class Resources {
public:
    /// Sets the asset roots, searched in order. Each root holds Resources/ and Scenes/.
    static void SetRoots(std::vector<std::string> roots);
    /// Adds a root searched before the current ones.
    static void AddRootFirst(const std::string& root);
    static const std::vector<std::string>& Roots();
    /// The built-in roots: the source Assets/ folder, the generated art and sound (shared by
    /// the builds of a checkout) and the build's own generated assets (level pictures).
    static std::vector<std::string> DefaultRoots();

    /// File of `resourcePath` + one of `extensions` under <root>/<folder>/, first root first.
    /// Refused (with one log line) when the path leaves the roots.
    static std::optional<std::string> FindFile(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions,
                                               const std::string& folder = "Resources");
    /// Scene file "<root>/Scenes/<name>.json".
    static std::optional<std::string> FindScene(const std::string& name);
    /// True when the path is a plain relative path that cannot leave a root.
    static bool IsSafeRelativePath(const std::string& path);

    /// Loads (or returns the cached) asset of type T; null when missing, with no log line
    /// (callers decide how to report a missing resource).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& resourcePath) {
        return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), resourcePath));
    }
    /// The cached asset of type T, or null when the cache does not hold it (nothing loads).
    template <class T>
    static std::shared_ptr<T> Cached(const std::string& resourcePath) {
        return std::static_pointer_cast<T>(FindCached(std::type_index(typeid(T)), resourcePath));
    }
    /// Text assets: .txt, .json, .csv, .md files.
    static std::shared_ptr<TextAsset> LoadText(const std::string& resourcePath) {
        return Load<TextAsset>(resourcePath);
    }

    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file)>;
    /// Registers how to load assets of type T from files with these extensions.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(extensions), std::move(loader));
    }
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader);
    /// Forgets cached assets (tests; a renderer that was recreated).
    static void ClearCache();
    /// Drops every cached asset that nothing but the cache holds (scene activation calls
    /// this once the old scene is gone and the new one is built). A released asset that is
    /// asked for again is loaded again. Returns how many were released.
    static std::size_t ReleaseUnused();
    /// Asks for a ReleaseUnused at the end of this frame, where scenes are activated (the
    /// scene loader does it): for a moment when something big has just been let go, like
    /// the cover of a scene change once it is gone.
    static void RequestRelease();
    /// True once after RequestRelease (the scene loader asks at each frame end).
    static bool TakeReleaseRequest();
    /// Assets in the cache now.
    static std::size_t CachedCount();
    /// Reads a whole file; nullopt when unreadable.
    static std::optional<std::string> ReadFile(const std::string& path);

private:
    static std::shared_ptr<Asset> LoadAny(std::type_index type, const std::string& resourcePath);
    static std::shared_ptr<Asset> FindCached(std::type_index type, const std::string& resourcePath);
};

}  // namespace engine
