// Layer masks from names and in data files.

#include "Engine/Physics/LayerMask.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Layers.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/SceneFormat.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

// Checks that layer names turn into bits, that a component's mask field reads from JSON as names
// or as a number, and that it is written back as names. Names are resolved through the shared
// layer table, so Ground is set before it is used. Lookup from code gives 0 for an unknown name,
// but loading one from data must throw.
TEST_F(PhysicsTest, MasksFromNamesAndFromData) {
    Layers::SetName(8, "Ground");
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Water"}), (1 << 8) | (1 << 4));
    EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_TRUE(LayerMask(1 << 8).Contains(8));
    // Layers run from 0 to 31, so 32 is in no mask.
    EXPECT_FALSE(LayerMask(1 << 8).Contains(32));

    // The value is raw JSON text pasted into the scene, so strings carry their own quotes.
    struct Case {
        const char* value;
        int mask;
    } cases[] = {{"[\"Ground\", \"Water\"]", (1 << 8) | (1 << 4)},
                 {"\"Ground\"", 1 << 8},
                 {"-1", -1},
                 {"4294967295", -1},  // every bit, written unsigned
                 {"0", 0},
                 {"[]", 0}};
    for (const Case& c : cases) {
        std::string doc = std::string(R"({"format": 1, "objects": [{"name": "Elf", "components": [
            {"type": "MaskHolder", "mask": )") +
                          c.value + "}]}]}";
        auto roots = ReadObjectTree(ParseDataFile(doc, "m.json"), "m.json");
        EXPECT_EQ(roots[0]->GetComponent<MaskHolder>()->mask.value, c.mask) << c.value;
    }
    // Caught by hand because the message matters too: it has to name the document, object, field
    // and layer.
    try {
        ReadObjectTree(ParseDataFile(R"({"format": 1, "objects": [{"name": "Elf", "components": [
            {"type": "MaskHolder", "mask": ["Ground", "Sky"]}]}]})",
                                     "m.json"),
                       "m.json");
        FAIL() << "an unknown layer name must not load";
    } catch (const DataError& e) {
        EXPECT_NE(
            std::string(e.what()).find("m.json: object 'Elf' field 'mask': unknown layer \"Sky\""),
            std::string::npos)
            << e.what();
    }
    // Bits beyond 32 used to wrap into some other mask.
    for (const char* wide : {"4294967296", "-2147483649", "1e20"}) {
        // Cut to 32 bits, 4294967296 would become 0, an empty mask, so it has to be refused.
        std::string doc = std::string(R"({"format": 1, "objects": [{"name": "Elf", "components": [
            {"type": "MaskHolder", "mask": )") +
                          wide + "}]}]}";
        EXPECT_THROW(ReadObjectTree(ParseDataFile(doc, "m.json"), "m.json"), DataError) << wide;
    }
    // Written back by name.
    auto roots = ReadObjectTree(ParseDataFile(R"({"format": 1, "objects": [{"name": "Elf",
        "components": [{"type": "MaskHolder", "mask": ["Water", "Ground"]}]}]})",
                                              "m.json"),
                                "m.json");
    nlohmann::json written = WriteObject(*roots[0], false);
    // JSON arrays compare in order: Water is bit 4 and Ground bit 8, lowest first.
    EXPECT_EQ(written["components"][0]["mask"], nlohmann::json::parse(R"(["Water", "Ground"])"));
}

}  // namespace
}  // namespace physics_test
