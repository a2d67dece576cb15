// The scene/template file format: good files build the tree, bad ones fail cleanly with a
// message naming the file, the object path and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Only;
using testing_support::Probe;

namespace {

enum class Mood { Calm, Happy, Sleepy };

// A component using every kind of field the reader knows.
class Everything : public Component {
public:
    // The defaults differ from the values in kGood, so a field the reader skipped would show: flag
    // starts false and becomes true, count goes from 1 to 7, mood from Calm to Sleepy.
    bool flag = false;
    int count = 1;
    float speed = 2.5f;
    std::string text = "x";
    Mood mood = Mood::Calm;
    Vector2 v2;
    Vector3 v3;
    Color tint;
    std::vector<int> numbers;
    // In the file each reference is an object path; the field's type decides what it binds to.
    // "Root/Child" gives the object itself for other and its Probe component for probe.
    Ref<GameObject> other;
    Ref<Probe> probe;
    std::vector<Ref<Transform>> points;
    Event<> onTap;
};

}  // namespace

// The names stand in the order of the enumerators, so the two lists must change together.
ENGINE_ENUM_NAMES(Mood, "Calm", "Happy", "Sleepy");

namespace {
ENGINE_REFLECT(Everything) {
    // The quoted names are the keys a file uses. A member needs its line here to be readable from
    // a file, and a key that matches no line is an error, as the unknownField case shows for
    // Probe.
    type.Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("text", &Everything::text)
        .Field("mood", &Everything::mood)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("tint", &Everything::tint)
        .Field("numbers", &Everything::numbers)
        .Field("other", &Everything::other)
        .Field("probe", &Everything::probe)
        .Field("points", &Everything::points)
        .Field("onTap", &Everything::onTap);
}

// Root's fields name Root/Child before Child appears in the text, so references can only be bound
// once the objects they name are built. The two onTap calls are ordered: Say has to come before
// SetActive(false).
const char* kGood = R"({"format": 1, "objects": [
  {"name": "Root", "tag": "Player", "layer": "UI",
   "transform": {"localPosition": [1, 2, 3], "localRotation": 45},
   "components": [{"type": "Everything", "flag": true, "count": 7, "speed": 0.5,
                   "text": "晒干了！", "mood": "Sleepy", "v2": [1, 2], "v3": [1, 2, 3],
                   "tint": "#FF800080", "numbers": [1, 2, 3], "other": "Root/Child",
                   "probe": "Root/Child", "points": ["Root", "Root/Child"],
                   "onTap": [{"target": "Root/Child", "method": "Probe.Say", "argument": "hi"},
                             {"target": "Root/Child", "method": "GameObject.SetActive",
                              "argument": false}]}],
   "children": [{"name": "Child", "active": true,
                 "components": [{"type": "Probe", "label": "c"}]}]}
]})";
}  // namespace

TEST_F(EngineTest, GoodFileBuildsObjectsFieldsReferencesAndBoundCalls) {
    LoadSceneText(kGood);
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag, "Player");
    // "UI" in the file becomes layer number 5.
    EXPECT_EQ(root->layer, 5);
    EXPECT_FLOAT_EQ(root->transform().localRotation, 45);
    auto* e = root->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_EQ(e->text, "晒干了！");
    EXPECT_EQ(e->mood, Mood::Sleepy);
    EXPECT_EQ(e->v3, (Vector3{1, 2, 3}));
    // Green is the second pair of #FF800080: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(e->tint.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(e->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e->other.Get(), GameObject::Find("Root/Child"));
    EXPECT_EQ(e->probe->label, "c");
    ASSERT_EQ(e->points.size(), 2u);
    EXPECT_EQ(e->points[0].Get(), &root->transform());

    // Invoke runs the calls in file order. Say is journalled first, then SetActive(false) disables
    // the child, which adds OnDisable as the last entry.
    e->onTap.Invoke();
    auto c = Only("c");
    // Checked with ASSERT because c.size() - 2 is unsigned and would wrap to a huge index for a
    // shorter list.
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[c.size() - 2], "Say:hi");
    EXPECT_EQ(c.back(), "OnDisable");
    // Find passes over inactive objects, so the switched-off child is no longer found.
    EXPECT_FALSE(GameObject::Find("Root/Child"));
}

TEST_F(EngineTest, WrittenFileReadsBackToTheSameText) {
    LoadSceneText(kGood);
    GameObject* root = GameObject::Find("Root");
    // Two written documents are compared, not one with kGood, since the writer need not lay a file
    // out as a person did. Whatever is lost between the first write and the second shows as a
    // difference.
    nlohmann::json first = WriteDocument({root}, false);
    auto roots = ReadObjectTree(first, "copy.json");
    nlohmann::json second = WriteDocument({roots[0].get()}, false);
    EXPECT_EQ(first.dump(2), second.dump(2));
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    const char* message;  // the error must contain this
};

class BadSceneFiles : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFiles, FailWithFileObjectAndFieldAndLeaveNothingBehind) {
    const BadCase& c = GetParam();
    std::string error;
    // Either call may throw, so both stand in the try. If neither does, error stays empty and the
    // first check below fails.
    try {
        auto doc = ParseDataFile(c.text, "bad.json");
        auto roots = ReadObjectTree(doc, "bad.json");
    } catch (const DataError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // rfind from position 0 can match only at the start, so this means the message begins with the
    // file name.
    EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
    EXPECT_TRUE(testing_support::Journal().empty());  // nothing woke
    // Cases that name a root object call it A; it must not be findable after the failure.
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// Some out-of-range numbers are picked so that a silent conversion would look valid: 4294967297 is
// 2^32 + 1 and would wrap to 1, and 4294967301 is 2^32 + 5 and would wrap to 5, the UI layer. 1e39
// fits a double but not a float, which ends near 3.4e38. In the messages an object's path joins
// names with slashes, and a nameless entry is given by its index from 0, so 'A/[1]' is the second
// child of A.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFiles,
    ::testing::Values(
        BadCase{"syntax", R"({"format": 1, "objects": [)", "not valid JSON"},
        BadCase{"noVersion", R"({"objects": []})", "missing format version"},
        BadCase{"newVersion", R"({"format": 99, "objects": []})", "unsupported format version"},
        BadCase{"unknownType",
                R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "object 'A': unknown component type \"Nope\""},
        BadCase{"unknownField",
                R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B",
                   "components": [{"type": "Probe", "lable": "x"}]}]}]})",
                "object 'A/B' field 'lable': unknown field for Probe"},
        BadCase{"wrongKind",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "count": "seven"}]}]})",
                "field 'count': expected a whole number"},
        BadCase{"badEnum",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "mood": "Grumpy"}]}]})",
                "field 'mood': unknown value \"Grumpy\""},
        BadCase{"missingRef",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "other": "A/Missing"}]}]})",
                "field 'other': no object at path \"A/Missing\""},
        BadCase{"badCallTarget",
                R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Everything",
                   "onTap": [{"target": "Nowhere", "method": "Probe.Ping"}]}]}]})",
                "field 'onTap[0]': no object at path \"Nowhere\""},
        // An entry without a name is named by its place, not by the object read before it.
        BadCase{"namelessChild",
                R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B"},
                   {"tag": "Untagged"}]}]})",
                "object 'A/[1]': object without a \"name\""},
        BadCase{"nullRoot", R"({"format": 1, "objects": [{"name": "A"}, null]})",
                "object '[1]': an object entry must be a JSON object"},
        BadCase{"unknownObjectKey", R"({"format": 1, "objects": [{"name": "A", "colour": 1}]})",
                "object 'A' field 'colour': unknown object key"},
        BadCase{"badLayer", R"({"format": 1, "objects": [{"name": "A", "layer": "Sky"}]})",
                "field 'layer': unknown layer"},
        // Numbers out of range are errors, never aborts or wrapped values.
        BadCase{"numberBeyondDoubleAborted",
                R"({"format": 1, "objects": [{"name": "A",
                   "transform": {"localPosition": [1e400, 0, 0]}}]})",
                "not valid JSON"},
        BadCase{"formatWrappedToOne", R"({"format": 4294967297, "objects": []})",
                "unsupported format version 4294967297"},
        BadCase{"intFieldWrapped",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "count": 4294967297}]}]})",
                "field 'count': 4294967297 is out of range"},
        BadCase{"intFieldTookAFraction",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "count": 2.5}]}]})",
                "field 'count': expected a whole number"},
        BadCase{"enumNumberPastItsNames",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Rigidbody2D", "bodyType": 99}]}]})",
                "field 'bodyType': unknown value 99"},
        BadCase{"enumNumberNegative",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Rigidbody2D", "bodyType": -5}]}]})",
                "field 'bodyType': unknown value -5"},
        BadCase{"floatFieldBeyondFloat",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "speed": 1e39}]}]})",
                "field 'speed': 1e+39 is out of range"},
        BadCase{"vectorBeyondFloat",
                R"({"format": 1, "objects": [{"name": "A",
                   "components": [{"type": "Everything", "v2": [0, -1e39]}]}]})",
                "field 'v2': -1e+39 is out of range"},
        BadCase{"layerWrapped", R"({"format": 1, "objects": [{"name": "A", "layer": 4294967301}]})",
                "field 'layer': unknown layer"}),
    [](const auto& info) { return std::string(info.param.name); });

// Objects nested 2000 deep overflowed the reader's stack. Files nest at most kMaxJsonDepth
// levels of JSON (about 100 objects); deeper ones are refused with one line.
TEST_F(EngineTest, DeepNestingIsRefusedNotAStackOverflow) {
    // Builds depth objects, each the only child of the one before. An object adds two levels of
    // JSON, its own and its children array, and the document adds two more: 2000 objects make 4002
    // levels, 90 make 182, below the limit of 200.
    auto nested = [](int depth) {
        std::string text = R"({"format": 1, "objects": [)";
        for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    std::string error;
    try {
        ReadObjectTree(ParseDataFile(nested(2000), "deep.json"), "deep.json");
    } catch (const DataError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "deep.json: not valid JSON (nested deeper than 200 levels)");

    // Well within the limit reads as usual.
    auto roots = ReadObjectTree(ParseDataFile(nested(90), "ok.json"), "ok.json");
    ASSERT_EQ(roots.size(), 1u);
    int depth = 1;
    // Counts from 1 for the root and follows the single child down to the object with none, one
    // step per level, without recursion.
    for (Transform* t = &roots[0]->transform(); t->childCount() > 0; t = &t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 90);
}
