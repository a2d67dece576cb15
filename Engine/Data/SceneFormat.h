#pragma once
// Reading and writing scene and template files (see docs/ARCHITECTURE.md, "Data formats").
// Reading builds a detached object tree; nothing wakes until the caller attaches it.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Asset.h"

namespace engine {

class GameObject;
class PendingAssets;
class Scene;
class Transform;

/// The data format version this build reads and writes.
constexpr int kSceneFormatVersion = 1;

/// Builds the objects of a scene or template document. Throws DataError naming the file,
/// object path and field; on error nothing is left behind. With `pendingAssets`, asset
/// fields are left empty and queued there (a missing asset never fails a read, so the
/// tree is as good as complete); the caller fills them before the objects wake.
std::vector<std::unique_ptr<GameObject>> ReadObjectTree(const nlohmann::json& doc,
                                                        const std::string& file,
                                                        PendingAssets* pendingAssets = nullptr);
/// Builds a whole scene (not yet loaded: pass it to Runtime::AddScene/ReplaceActiveScene).
std::unique_ptr<Scene> ReadScene(const std::string& name, const nlohmann::json& doc,
                                 const std::string& file, PendingAssets* pendingAssets = nullptr);
/// Parses JSON text; throws DataError naming the file on a syntax error.
nlohmann::json ParseDataFile(const std::string& text, const std::string& file);

/// Writes one object (and its children) in the file format.
nlohmann::json WriteObject(const GameObject& object, bool includeState);
/// A whole file with the given roots.
nlohmann::json WriteDocument(const std::vector<const GameObject*>& roots, bool includeState);

/// An object template ("UI/UICheckOut", "FX/fx_touch"): a parsed file to instantiate.
class Prefab : public Asset {
public:
    std::string file;
    std::shared_ptr<const nlohmann::json> doc;
};

/// Creates a copy of a template under `parent` (null: a root of the active scene). Its
/// Awake/OnEnable run at once, Start before its first frame. Null (and one log line)
/// when the template is broken.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);
/// Copies a live object (through the file format) under `parent`.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

/// Registers the Prefab loader (".json" under Resources/). Called by the engine at start.
void RegisterPrefabLoader();

}  // namespace engine
