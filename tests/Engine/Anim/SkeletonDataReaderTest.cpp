/*
 * Checks how skeleton JSON becomes SkeletonData, and how broken input is reported. Good input is
 * read through the test helper and through Resources, which finds a file by its path without
 * extension and shares the loaded object. Broken input takes two routes: ReadSkeletonData throws a
 * DataError to a direct caller, while Resources::Load returns null and leaves one error line
 * naming the file and, where there is one, the field. The table of broken documents is put
 * together from small JSON pieces, each case with a single mistake, and runs through the second
 * route.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/Resources.h"
#include "tests/Engine/Anim/AnimTestData.h"

namespace engine {
namespace {

// Parents, bones and slots refer to each other by index into these lists, so the list order is
// part of what is checked.
TEST(SkeletonDataReader, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = animtest::Read(animtest::kFeiJson, "Skeletons/Fei");
    ASSERT_EQ(data->bones.size(), 3u);
    // -1 marks a bone without a parent.
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].y, 2);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 1);  // default

    ASSERT_EQ(data->slots.size(), 2u);  // draw order as listed
    EXPECT_EQ(data->slots[0].name, "body");
    EXPECT_EQ(data->slots[1].bone, 2);
    // Colour channels come from bytes, so half-transparent is 128/255, about 0.502, and not
    // exactly 0.5.
    EXPECT_FLOAT_EQ(data->slots[1].color.a, 128 / 255.f);

    int human = data->FindSkin("Human");
    // Index 0 is the default skin, so a named skin must come after it.
    ASSERT_GT(human, 0);
    EXPECT_EQ(data->FindAttachment(human, 1, "head")->sprite, "Sprites/Test/head_human");
    // Attachments the skin lacks come from the default skin.
    EXPECT_EQ(data->FindAttachment(human, 1, "head_blink")->sprite, "Sprites/Test/head_blink");
    // The arguments are skin, slot and attachment name; a name that neither the skin nor the
    // default has gives null.
    EXPECT_EQ(data->FindAttachment(0, 1, "nope"), nullptr);

    ASSERT_NE(data->FindAnimation("Start"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("Start")->duration, 0.5f);  // from its last key
    EXPECT_FLOAT_EQ(data->FindAnimation("Wink")->duration, 0.25f);  // given
    EXPECT_EQ(data->FindAnimation("Run"), nullptr);
}

// Covers the three outcomes of a load by path: a first read, a repeat that returns the same
// pointer, and a missing file that returns null without logging.
TEST(SkeletonDataReader, LoadsThroughResourcesByPath) {
    animtest::TempAssets assets;
    assets.Write("Resources/Skeletons/Fei/Fei.json", animtest::kFeiJson);
    Log::Clear();
    auto data = Resources::Load<SkeletonData>("Skeletons/Fei/Fei");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->resourcePath, "Skeletons/Fei/Fei");
    EXPECT_EQ(Resources::Load<SkeletonData>("Skeletons/Fei/Fei"), data);  // cached, shared
    EXPECT_EQ(Resources::Load<SkeletonData>("Skeletons/Missing"), nullptr);
    EXPECT_TRUE(Log::Lines().empty());  // a missing file is for the caller to report
}

// One broken document and what its log line must say. An empty `field` means the text couldn't be
// parsed at all, so there is no field to name.
struct BrokenCase {
    const char* what;
    std::string json;
    const char* field;    // the field the log line must name
    const char* problem;  // and part of what is wrong with it
};

// A valid minimal document with one piece replaced.
std::string With(const std::string& bones, const std::string& rest = "") {
    // `rest` is pasted straight after the bones array, so it must be empty or start with a comma.
    return R"({"bones": )" + bones + rest + "}";
}
// Two bones, so cases can hang slots and keys on "arm" and use "leg" as the unknown one.
const std::string kBones = R"([{"name": "root"}, {"name": "arm", "parent": "root"}])";
// Starts with a comma to fit With's second argument, and further sections can be appended to it.
// It defines slot "s" with attachment "a", which makes "t" and "b" the unknown names in the cases
// below.
const std::string kSlot =
    R"(, "slots": [{"name": "s", "bone": "arm", "attachment": "a",
        "attachments": {"a": {"sprite": "Sprites/a"}}}])";

TEST(SkeletonDataReader, BrokenFileIsOneLogLineNamingFileAndField) {
    // Field names are full paths: list items by index, object members by key. In "keys out of
    // order" the second key's 0.25 comes after 0.5, so the blame falls on rotate[1].time. For the
    // number cases, 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; 1e39 fits a
    // double but exceeds the largest float, about 3.4e38; 1e400 exceeds even a double, so parsing
    // fails before any field is known.
    const BrokenCase cases[] = {
        {"not JSON", "{\"bones\": [", "", "Broken.json"},
        {"no bones", "{}", "bones", "missing"},
        {"unknown parent", With(R"([{"name": "arm", "parent": "root"}])"), "bones[0].parent",
         "unknown bone \"root\""},
        {"bone twice", With(R"([{"name": "a"}, {"name": "a"}])"), "bones[1].name", "twice"},
        {"misspelt field", With(R"([{"name": "a", "rotaton": 3}])"), "bones[0].rotaton",
         "unknown field"},
        {"text for a number", With(R"([{"name": "a", "x": "3"}])"), "bones[0].x",
         "expected a number"},
        {"slot on unknown bone", With(kBones, R"(, "slots": [{"name": "s", "bone": "leg"}])"),
         "slots[0].bone", "unknown bone \"leg\""},
        {"setup attachment missing",
         With(kBones, R"(, "slots": [{"name": "s", "bone": "arm", "attachment": "x"}])"),
         "slots[0].attachment", "no attachment \"x\""},
        {"sprite leaving the roots", With(kBones, R"(, "slots": [{"name": "s", "bone": "arm",
              "attachments": {"a": {"sprite": "../../etc/passwd"}}}])"),
         "slots[0].attachments.a.sprite", "not a resource path"},
        {"skin for unknown slot", With(kBones, kSlot + R"(, "skins": {"B": {"t": {}}})"),
         "skins.B.t", "unknown slot"},
        {"animation on unknown bone",
         With(kBones, R"(, "animations": {"Idle": {"bones": {"leg": {}}}})"),
         "animations.Idle.bones.leg", "unknown bone"},
        {"keys out of order",
         With(kBones, R"(, "animations": {"Idle": {"bones": {"arm": {"rotate": [
              {"time": 0.5, "angle": 1}, {"time": 0.25, "angle": 2}]}}}})"),
         "animations.Idle.bones.arm.rotate[1].time", "time order"},
        {"unknown curve", With(kBones, R"(, "animations": {"Idle": {"bones": {"arm": {"translate": [
              {"time": 0, "x": 1, "curve": "bezier"}]}}}})"),
         "animations.Idle.bones.arm.translate[0].curve", "\"bezier\""},
        {"negative key time", With(kBones, R"(, "animations": {"Idle": {"bones": {"arm": {"scale": [
              {"time": -1}]}}}})"),
         "animations.Idle.bones.arm.scale[0].time", "negative"},
        {"attachment key for unknown attachment",
         With(kBones, kSlot + R"(, "animations": {"Wink": {"slots": {"s": {"attachment": [
              {"time": 0, "name": "b"}]}}}})"),
         "animations.Wink.slots.s.attachment[0].name", "no attachment \"b\""},
        {"bad colour key",
         With(kBones, kSlot + R"(, "animations": {"Wink": {"slots": {"s": {"color": [
              {"time": 0, "color": "red"}]}}}})"),
         "animations.Wink.slots.s.color[0].color", "colour"},
        {"negative duration", With(kBones, R"(, "animations": {"Idle": {"duration": -1}})"),
         "animations.Idle.duration", "negative"},
        {"newer format", R"({"version": 2, "bones": [{"name": "root"}]})", "version", "version 1"},
        // Numbers out of range: errors, never an abort or a wrapped value.
        {"version wrapped to 1", R"({"version": 4294967297, "bones": [{"name": "root"}]})",
         "version", "version 1"},
        {"bone x beyond float", With(R"([{"name": "a", "x": 1e39}])"), "bones[0].x",
         "out of range"},
        {"key time beyond float", With(kBones, R"(, "animations": {"Idle": {"bones": {"arm": {
              "rotate": [{"time": 0, "angle": -1e39}]}}}})"),
         "animations.Idle.bones.arm.rotate[0].angle", "out of range"},
        {"number beyond double aborted", With(R"([{"name": "a", "y": 1e400}])"), "",
         "not valid JSON"},
    };
    // Every case loads the same resource path, so each load must read its own file and not an
    // earlier result.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        animtest::TempAssets assets;
        assets.Write("Resources/Skeletons/Broken.json", c.json);
        Log::Clear();
        EXPECT_EQ(Resources::Load<SkeletonData>("Skeletons/Broken"), nullptr);
        // Exactly one line per broken file, with no follow-up errors. A wrong count ends the whole
        // test here, since the next line indexes the log.
        ASSERT_EQ(Log::Lines().size(), 1u);
        const LogLine& line = Log::Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        // rfind with position 0 can only match at the very start, so this is a "starts with"
        // check.
        EXPECT_EQ(line.text.rfind("Skeleton data ", 0), 0u) << line.text;
        EXPECT_NE(line.text.find("Skeletons/Broken.json"), std::string::npos) << line.text;
        if (*c.field) {
            // The closing quote makes the path match in full: 'bones[0]' wouldn't pass for
            // 'bones[0].x'.
            EXPECT_NE(line.text.find(std::string("field '") + c.field + "'"), std::string::npos)
                << line.text;
        }
        EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;
    }
}

// Without Resources in between, the error reaches the caller as an exception. "[]" is valid JSON
// but not an object, so it is refused; a single named bone is already a complete document.
TEST(SkeletonDataReader, DirectReadThrowsDataError) {
    EXPECT_THROW(ReadSkeletonData("[]", "x.json"), DataError);
    EXPECT_NO_THROW(ReadSkeletonData(R"({"bones": [{"name": "root"}]})", "x.json"));
}

}  // namespace
}  // namespace engine
