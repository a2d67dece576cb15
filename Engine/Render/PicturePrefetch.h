#pragma once
// Decodes the pictures a scene file names before the scene is built, several at a time, so
// that building it finds them in the resource cache. Without threads (the browser) they are
// loaded one by one between frames instead (ScenePicturePieces).

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Engine/Data/SceneLoading.h"

namespace engine {

/// Every string in `doc` that could name a picture resource (a plain relative path),
/// once each, in the order met.
std::vector<std::string> PictureCandidates(const nlohmann::json& doc);

/// Loads the sprites among `paths` that exist into the resource cache, on up to
/// `threads` threads. Missing paths are skipped without a log line.
void PrefetchSprites(const std::vector<std::string>& paths, unsigned threads);

/// The scene preparer: prefetches the pictures of a parsed scene on the machine's cores.
void PrefetchScenePictures(const nlohmann::json& doc);

/// The scene piece preparer where there are no threads: one piece per name in a parsed scene
/// that could be a picture, each loading it into the resource cache if it is one.
std::vector<SceneLoading::Piece> ScenePicturePieces(const nlohmann::json& doc);

}  // namespace engine
