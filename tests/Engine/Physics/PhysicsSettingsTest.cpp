// The project's physics settings file: what it sets, and how a bad or missing file is told.

#include "Engine/Physics/PhysicsSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Support/TestPaths.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

TEST(PhysicsSettings, ParsesEveryKey) {
    std::string error;
    // Layers named in "layers" can be used by name in "ignoreCollisions" of the same text, and a
    // pair may also be given by index. The "comment" key is accepted and sets nothing that is
    // checked here.
    auto s = PhysicsSettings::Parse(R"({
        "gravity": [0, -20], "velocityIterations": 10, "positionIterations": 4,
        "queriesHitTriggers": false, "queriesStartInColliders": false,
        "layers": {"Ground": 8, "Elves": 9},
        "ignoreCollisions": [["Elves", "Elves"], ["Elves", "Water"], [9, 0]],
        "comment": "levels use Ground and Elves"})",
                                    "P.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->gravity, Vector2(0, -20));
    EXPECT_EQ(s->velocityIterations, 10);
    EXPECT_EQ(s->positionIterations, 4);
    // Both switches are true by default, so false shows that the keys were read.
    EXPECT_FALSE(s->queriesHitTriggers);
    EXPECT_FALSE(s->queriesStartInColliders);
    ASSERT_EQ(s->layers.size(), 2u);
    // A layer ignores itself only when the pair is listed, as Elves with Elves is here; Ground
    // with Ground is not listed and still collides.
    EXPECT_FALSE(s->LayersCollide(9, 9));
    EXPECT_FALSE(s->LayersCollide(4, 9));  // "Water" is a built-in layer
    // The file lists this pair as [9, 0] and it is asked for as (0, 9), so the order within a pair
    // does not matter.
    EXPECT_FALSE(s->LayersCollide(0, 9));
    EXPECT_TRUE(s->LayersCollide(8, 9));
    EXPECT_TRUE(s->LayersCollide(8, 8));
}

TEST(PhysicsSettings, BadInputNamesTheFileAndTheField) {
    // The large numbers are chosen to look valid if cut down: in 32 bits 4294967297 would wrap to
    // 1, 4294967304 to 8 and 4294967296 to 0. 1e39 fits a double but not a float, while 1e400 fits
    // neither and already fails as JSON. -1e5 is an ordinary float, so the limit on gravity is
    // tighter than the type's range.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{", "P.json: not valid JSON"},
        {"[]", "P.json: expected a JSON object"},
        {R"({"gravity": [0]})", "P.json: field 'gravity': expected [x, y]"},
        {R"({"gravity": "down"})", "P.json: field 'gravity'"},
        {R"({"velocityIterations": 0})", "field 'velocityIterations': expected a whole number"},
        {R"({"queriesHitTriggers": 1})", "field 'queriesHitTriggers': expected true or false"},
        {R"({"layers": {"Ground": 40}})", "field 'layers.Ground': layer index out of 0..31"},
        {R"({"layers": {"A": 8, "B": 8}})", "layer 8 is already \"A\""},
        {R"({"layers": ["Ground"]})", "field 'layers'"},
        {R"({"ignoreCollisions": [["Ground", "Default"]]})",
         "field 'ignoreCollisions[0]': unknown layer \"Ground\""},
        {R"({"ignoreCollisions": [["Default"]]})",
         "field 'ignoreCollisions[0]': expected [layer, layer]"},
        {R"({"gravitation": [0, 1]})", "field 'gravitation': unknown key"},
        // Numbers out of range: errors, never an abort, a wrapped value or infinite gravity.
        {R"({"gravity": [0, 1e400]})", "P.json: not valid JSON"},
        {R"({"gravity": [0, 1e39]})", "field 'gravity[1]': 1e+39 is out of range"},
        {R"({"gravity": [-1e5, 0]})", "field 'gravity[0]'"},
        {R"({"velocityIterations": 4294967297})", "field 'velocityIterations'"},
        {R"({"layers": {"Ground": 4294967304}})", "field 'layers.Ground': layer index out of"},
        {R"({"ignoreCollisions": [[4294967296, 0]]})", "layer index out of 0..31"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PhysicsSettings::Parse(c.text, "P.json", error)) << c.text;
        // The message is matched as a part of the error, so a row may leave out the file name or
        // the wording that follows.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
        // The error has to fit on one log line, even when it comes from malformed JSON.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// The Restart declared here hides the base one, which is why it calls that by its qualified name.
class SettingsFileTest : public PhysicsTest {
protected:
    // A fresh runtime whose world reads `text` as the project's settings.
    void Restart(const std::string& text) {
        std::filesystem::create_directories(root + "/ProjectSettings");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the restarted world reads it.
        std::ofstream(root + "/ProjectSettings/Physics2D.json") << text;
        PhysicsTest::Restart();
    }
};

TEST_F(SettingsFileTest, TheWorldTakesGravityLayersAndTheMatrixFromTheFile) {
    Restart(R"({"gravity": [0, 0], "layers": {"Ground": 8, "Elves": 9},
                "ignoreCollisions": [["Elves", "Ground"]]})");
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    EXPECT_EQ(Layers::NameToLayer("Elves"), 9);
    // The file lists the pair as Elves, Ground, which is 9, 8; the query asks the other way round.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, 0));
    // Scenes may now name the layers.
    Load(R"({"format": 1, "objects": [
      {"name": "Ground", "layer": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [4, 1]}, {"type": "ContactRecorder"}]},
      {"name": "Elf", "layer": "Elves", "components": [
        {"type": "Rigidbody2D", "velocity": [0, -1]}, {"type": "BoxCollider2D"}]}
    ]})");
    // Both boxes start at the origin and overlap, so a contact would be recorded at once if the
    // layers collided. At 1 unit per second, 60 steps take the elf to y=-1 without any push from
    // the ground.
    Step(60);
    EXPECT_TRUE(Journal().empty());  // no gravity, and the elf passes through the ground
    EXPECT_NEAR(Find("Elf").transform().position().y, -1, 1e-4);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsFileTest, ABadFileIsOneErrorLineAndTheDefaults) {
    Restart(R"({"gravity": [0, -1], "layers": {"Ground": "eight"}})");
    // Asserted rather than expected, since the lines below index the first entry.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_NE(Log::Lines()[0].text.find("ProjectSettings/Physics2D.json: field 'layers.Ground'"),
              std::string::npos);
    EXPECT_NE(Log::Lines()[0].text.find("using the defaults"), std::string::npos);
    // The gravity in the file was valid, yet it is dropped too: one bad field rejects the whole
    // file, and nothing is applied in part.
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    // -1 is the answer for a name that no layer has.
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
}

// This runs on the plain fixture, so no settings file is written by the test.
TEST_F(PhysicsTest, NoSettingsFileMeansTheDefaultsQuietly) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    EXPECT_TRUE(Physics2D::queriesHitTriggers());
    EXPECT_TRUE(Physics2D::queriesStartInColliders());
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 31));
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(PhysicsSettings, TheProjectFileIsValid) {
    std::string text;
    std::ifstream in(std::string(ELVES_TEST_DIR) + "/../Assets/ProjectSettings/Physics2D.json");
    // Without this check an unopened file would give an empty text and be reported as bad JSON
    // instead of as missing.
    ASSERT_TRUE(in) << "Assets/ProjectSettings/Physics2D.json";
    // The empty braces make the end-of-stream iterator, so the whole file is read.
    text.assign(std::istreambuf_iterator<char>(in), {});
    std::string error;
    EXPECT_TRUE(PhysicsSettings::Parse(text, "Physics2D.json", error)) << error;
}

}  // namespace
}  // namespace physics_test
