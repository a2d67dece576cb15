/*
 * Parses JSON text into a scene and makes it active; the scene's name plus ".json" serves as file
 * name, since the text has none.
 */
#include "Support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include "Engine/Data/DataError.h"
#include "Engine/Data/SceneFormat.h"

namespace testing_support {

engine::Scene& EngineTest::LoadSceneText(const std::string& text, const std::string& name) {
    auto doc = engine::ParseDataFile(text, name + ".json");
    runtime->ReplaceActiveScene(engine::ReadScene(name, doc, name + ".json"));
    return runtime->ActiveScene();
}

}  // namespace testing_support
