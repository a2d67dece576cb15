#pragma once
// Folders fixed when the program is built: the source Assets/ folder, the assets of the
// shared generator tree and those this build draws itself. They live in one generated source file
// of the build tree (BuildPaths.cpp.in), not in compiler definitions, so that the other objects are
// the same in every build folder and the compiler cache can share them.

namespace engine::build {

extern const char* const kAssetDir;
extern const char* const kGeneratedAssetDir;
extern const char* const kBuildAssetDir;

}  // namespace engine::build

// The names code used when these were compiler definitions.
#define ELVES_ASSET_DIR (::engine::build::kAssetDir)
#define ELVES_GENERATED_ASSET_DIR (::engine::build::kGeneratedAssetDir)
