// In the browser a scene loads without threads, its work spread over frames: the skeletons
// its components name are read one per piece before the scene is built, so that building
// it finds them (and their part pictures) in the resource cache.

#ifdef __EMSCRIPTEN__

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"

namespace engine {
namespace {

void Collect(const nlohmann::json& j, std::unordered_set<std::string>& out) {
    if (j.is_object()) {
        auto it = j.find("skeletonDataAsset");
        if (it != j.end() && it->is_string() && Resources::IsSafeRelativePath(*it))
            out.insert(it->get<std::string>());
    }
    if (j.is_structured())
        for (const auto& child : j) Collect(child, out);
}

std::vector<SceneLoading::Piece> SkeletonPieces(const nlohmann::json& doc) {
    std::unordered_set<std::string> names;
    Collect(doc, names);
    std::vector<SceneLoading::Piece> pieces;
    for (const std::string& name : names)
        if (Resources::FindFile(name, {".json"}))
            pieces.push_back([name] { Resources::Load<SkeletonData>(name); });
    return pieces;
}

[[maybe_unused]] const bool g_skeletonPieces =
    (SceneLoading::AddPiecePreparer(SkeletonPieces), true);

}  // namespace
}  // namespace engine

#endif
