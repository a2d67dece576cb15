/*
 * Checks a material's named properties: setting and reading them by name or id, the version
 * counter that grows when a value changes, independent copies, and loading from JSON. Materials
 * are built directly, without an engine fixture. The loading test also looks for messages in the
 * shared Log, so it clears that before it starts.
 */
#include "Engine/Render/Material.h"

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"

using namespace engine;

namespace {

TEST(Material, PropertiesByNameAndIdAreTheSame) {
    int id = Material::PropertyToID("_WindDirection");
    EXPECT_EQ(id, Material::PropertyToID("_WindDirection"));
    EXPECT_NE(id, Material::PropertyToID("_Dissolve"));
    EXPECT_EQ(Material::IDToName(id), "_WindDirection");

    Material m("ClothSway");
    // An unset property reads as a default, here zero for the float and white for _FillColor,
    // while HasProperty still says it is absent.
    EXPECT_FALSE(m.HasProperty(id));
    EXPECT_EQ(m.GetFloat(id), 0.f);
    EXPECT_EQ(m.GetColor("_FillColor"), Color::white());
    uint64_t v = m.version();
    m.SetFloat(id, 1.5f);
    EXPECT_EQ(m.GetFloat("_WindDirection"), 1.5f);
    EXPECT_GT(m.version(), v);
    v = m.version();
    m.SetFloat("_WindDirection", 1.5f);  // same value: nothing to redraw
    EXPECT_EQ(m.version(), v);
    m.SetVector("_Center", {200, -300, 0, 0});
    EXPECT_EQ(m.GetVector("_Center"), (Vector4{200, -300, 0, 0}));
    m.SetColor("_FillColor", {0.5f, 0.25f, 1, 1});
    EXPECT_EQ(m.GetColor("_FillColor"), (Color{0.5f, 0.25f, 1, 1}));
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, 0.5f}));
}

TEST(Material, CloneIsIndependent) {
    Material shared("Dissolve");
    shared.SetFloat("_Dissolve", 1);
    auto copy = shared.Clone();
    copy->SetFloat("_Dissolve", -1);
    EXPECT_EQ(shared.GetFloat("_Dissolve"), 1.f);
    EXPECT_EQ(copy->GetFloat("_Dissolve"), -1.f);
    EXPECT_EQ(copy->shader(), "Dissolve");
}

TEST(Material, ReadsJsonAndReportsBadFields) {
    Log::Clear();
    Log::SetEcho(false);
    auto m = Material::FromJson(R"({"shader": "RectHole", "blend": "additive",
        "textureOffset": [0.5, 0],
        "properties": {"_SliderX": 50, "_FillColor": "#FF000080", "_Center": [1, 2],
                       "_Bad": {"x": 1}},
        "colour": 3})",
                                "Materials/Test.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), "RectHole");
    EXPECT_EQ(m->blend, BlendMode::Additive);
    EXPECT_EQ(m->GetFloat("_SliderX"), 50.f);
    // The last two hex digits are alpha: 80 is 128, so about 0.502.
    EXPECT_NEAR(m->GetColor("_FillColor").a, 128 / 255.f, 1e-4);
    EXPECT_EQ(m->GetVector("_Center"), (Vector4{1, 2, 0, 0}));
    EXPECT_EQ(m->mainTextureOffset(), (Vector2{0.5f, 0}));
    // An object is no property value, so only this field is dropped; the log names the file and
    // the path to the field.
    EXPECT_FALSE(m->HasProperty("_Bad"));
    EXPECT_TRUE(Log::Contains("Materials/Test.json"));
    EXPECT_TRUE(Log::Contains("properties._Bad"));
    EXPECT_TRUE(Log::Contains("colour"));
    // A top level that is a list, or text that does not parse, gives no material at all.
    EXPECT_FALSE(Material::FromJson("[1, 2]", "Materials/List.json"));
    EXPECT_FALSE(Material::FromJson("{not json", "Materials/Broken.json"));
    EXPECT_TRUE(Log::Contains("Materials/Broken.json"));
    // A float beyond float's range is one line naming the property, never a cast.
    Log::Clear();
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so one property is
    // lost. 1e400 is beyond double too, and the whole text is refused.
    auto huge = Material::FromJson(R"({"properties": {"_Slider": 1e39}})", "Materials/Huge.json");
    ASSERT_TRUE(huge);
    EXPECT_FALSE(huge->HasProperty("_Slider"));
    EXPECT_TRUE(Log::Contains("properties._Slider': 1e+39 is out of range"));
    EXPECT_FALSE(
        Material::FromJson(R"({"properties": {"_Slider": 1e400}})", "Materials/Over.json"));
    EXPECT_TRUE(Log::Contains("Materials/Over.json: not valid JSON"));
}

}  // namespace
