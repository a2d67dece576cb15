// Hooks, their order within a frame, deferred destroy, activation and Ref semantics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/SceneFormat.h"
#include "Support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Only;
using testing_support::Probe;
using V = std::vector<std::string>;

namespace {
// The label is set before the probe joins the object, because on an active object AddComponent
// runs Awake and OnEnable at once. Labelled afterwards, those two hooks would be journaled under
// the default label "p". The cast back holds because the component handed over is the Probe made
// here.
Probe& AddProbe(GameObject& g, const std::string& label) {
    auto p = std::make_unique<Probe>();
    p->label = label;
    return static_cast<Probe&>(g.AddComponent(std::move(p)));
}

// The hooks of one probe without its fixed steps (their count depends on frame timing).
V Hooks(const std::string& label) {
    V out;
    for (auto& e : Only(label))
        if (e != "FixedUpdate") out.push_back(e);
    return out;
}
}  // namespace

TEST_F(EngineTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject& g = GameObject::Create("g");
    Probe& p = g.AddComponent<Probe>();
    p.label = "a";  // configured after Awake but before Start, as callers of Instantiate do
    // These two hooks ran inside AddComponent, when the label was still the default "p", so the
    // journal keeps them under that name.
    EXPECT_EQ(Only("p"), (V{"Awake", "OnEnable"}));
    Frames(1);
    EXPECT_EQ(Only("a"), (V{"Start", "Update", "LateUpdate"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    AddProbe(GameObject::Create("g"), "a");
    Frames(6);  // 0.1 s at 60 fps -> 5 fixed steps of 0.02 s
    int fixed = 0;
    for (auto& e : Only("a")) fixed += e == "FixedUpdate";
    EXPECT_EQ(fixed, 5);

    Journal().clear();
    // At scale 0 the scaled clock stands still, so 30 frames bring no fixed step, while the
    // unscaled delta goes on counting real frame time.
    Time::SetTimeScale(0);
    Frames(30);
    for (auto& e : Only("a")) EXPECT_NE(e, "FixedUpdate");
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
}

TEST_F(EngineTest, FirstFixedStepComesAfterStart) {
    AddProbe(GameObject::Create("g"), "a");
    // One frame at 60 fps is about 0.017 s, shorter than a 0.02 s step. Two frames make about
    // 0.033 s, so a fixed step is due by then.
    Frames(2);
    V seen = Only("a");
    auto start = std::find(seen.begin(), seen.end(), "Start");
    auto fixed = std::find(seen.begin(), seen.end(), "FixedUpdate");
    ASSERT_NE(fixed, seen.end());
    // A missing Start would leave its iterator at the end, behind the fixed step found above, so
    // this comparison covers that case too.
    EXPECT_LT(start, fixed);
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject& g = GameObject::Create("g");
    AddProbe(g, "a");
    Frames(1);
    // After the frame that destroys the object, g is a dangling reference. The Ref can still be
    // asked and then reads as false.
    Ref<GameObject> ref = &g;
    Journal().clear();
    Destroy(g);
    EXPECT_TRUE(ref);  // still there during this frame
    Frames(1);
    EXPECT_FALSE(ref);
    // Destroy was called between frames, so the next frame still runs Update and LateUpdate in
    // full before OnDisable and OnDestroy.
    EXPECT_EQ(Hooks("a"), (V{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    Journal().clear();
    Frames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(EngineTest, DestroyedChildrenAndComponentsReadAsNone) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    Probe& p = AddProbe(child, "c");
    Ref<Probe> pr = &p;
    Ref<GameObject> cr = &child;
    // Only the parent is destroyed by name; the child and its probe go with it. The probe had not
    // started yet, but it still gets Start and one whole frame before it is torn down.
    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_EQ(Hooks("c"),
              (V{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& g = GameObject::Create("g");
    Probe& p = AddProbe(g, "a");
    // Given a component rather than an object, Destroy takes just that component. It too is gone
    // after one frame, and GetComponent then returns null.
    Destroy(p);
    Frames(1);
    EXPECT_EQ(g.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(&g));
}

// Components without frame hooks (most of a scene) drop out of the frame's hook lists; the
// rest keep their wake order when the lists close up, and one going after that goes cleanly.
TEST_F(EngineTest, FrameHooksKeepWakeOrderWhenHooklessComponentsDropOut) {
    struct Hookless : Component {};
    std::vector<Probe*> probes;
    for (const char* label : {"a", "b", "c", "d"}) {
        GameObject& g = GameObject::Create(label);
        // Eighty hookless components in all lie between the four probes, so closing up the lists
        // has to move the probes past many gaps without changing their order.
        for (int k = 0; k < 20; ++k) g.AddComponent<Hookless>();
        probes.push_back(&AddProbe(g, label));
    }
    Frames(2);
    // Two frames have passed, so b is removed from lists that had the chance to close up. That
    // leaves a, c, d, and e goes to the end because it wakes last.
    Destroy(*probes[1]);
    Frames(1);
    Journal().clear();
    AddProbe(GameObject::Create("late"), "e");
    Frames(1);
    V calls;
    // The dot in the suffix keeps the two apart: "a.LateUpdate" does not end with ".Update", and
    // neither does "a.FixedUpdate". The expected list also shows that LateUpdate begins only after
    // the last Update.
    for (const std::string& e : Journal())
        if (e.ends_with(".Update") || e.ends_with(".LateUpdate")) calls.push_back(e);
    EXPECT_EQ(calls, (V{"a.Update", "c.Update", "d.Update", "e.Update", "a.LateUpdate",
                        "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"}));
}

TEST_F(EngineTest, DeactivationStopsFrameCallsAndRunsEnableHooks) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    AddProbe(child, "c");
    Frames(1);
    Journal().clear();
    // The child's own flag stays true; it is inactive only because an ancestor is.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Frames(3);
    // Only is used here instead of Hooks so that a fixed step during the three inactive frames
    // would fail the test as well.
    EXPECT_EQ(Only("c"), (V{"OnDisable"}));
    Journal().clear();
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(Hooks("c"), (V{"OnEnable", "Update", "LateUpdate"}));  // Awake and Start only once
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
    GameObject& g = GameObject::Create("g");
    // The object is switched off before the probe is added, so adding it runs no hook. The first
    // activation then brings the whole sequence from Awake onwards.
    g.SetActive(false);
    AddProbe(g, "a");
    Frames(2);
    EXPECT_TRUE(Only("a").empty());
    g.SetActive(true);
    Frames(1);
    EXPECT_EQ(Hooks("a"), (V{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(EngineTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
    GameObject& g = GameObject::Create("thrower");
    Probe& bad = AddProbe(g, "bad");
    bad.throwInUpdate = true;
    Probe& good = AddProbe(GameObject::Create("other"), "good");
    // The throw costs one hook call and nothing more: the other object's probe is updated in both
    // frames, and the throwing probe is called again in the second, which gives two log lines.
    Frames(2);
    EXPECT_EQ(good.updates, 2);
    EXPECT_EQ(Log::Count("Exception in Update of 'thrower' (Probe): boom"), 2);
}

TEST_F(EngineTest, CallByNameNowAndAfterDelay) {
    GameObject& g = GameObject::Create("g");
    Probe& p = AddProbe(g, "a");
    Frames(1);
    Journal().clear();
    EXPECT_TRUE(p.CallMethod("Ping"));
    EXPECT_TRUE(p.CallMethod("Say", std::string("hi")));
    EXPECT_TRUE(p.CallMethod("SetCount", 3));
    EXPECT_FALSE(p.CallMethod("Nope"));
    EXPECT_TRUE(Log::Contains("No operation 'Nope' on Probe of 'g'"));
    p.Invoke("Ping", 0.5f);
    // The delay of 0.5 s is 30 frames at 60 fps. After 29 frames only the direct Ping is in the
    // journal; two more frames pass the due time with one to spare for rounding.
    Frames(29);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Ping"), 1);
    Frames(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Ping"), 2);
    // The three direct calls ran before any further frame, so they hold the first places: Ping at
    // 0, Say:hi at 1 and Count:3 at 2.
    EXPECT_EQ(Only("a")[1], "Say:hi");
    EXPECT_EQ(Only("a")[2], "Count:3");
}

TEST_F(EngineTest, FindByNameAndPathSeesActiveObjectsOnly) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas.transform());
    GameObject& button = GameObject::Create("Button", &panel.transform());
    EXPECT_EQ(GameObject::Find("Button"), &button);
    EXPECT_EQ(GameObject::Find("Panel/Button"), &button);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel/Button"), &button);
    // A leading slash ties the path to a root object. Panel lies under Canvas, so this finds
    // nothing, while "Panel/Button" without the slash matches further down.
    EXPECT_EQ(GameObject::Find("/Panel/Button"), nullptr);
    panel.SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(canvas.GetComponentInChildren<Transform>(), &canvas.transform());
    // Unlike GameObject::Find, the search from a transform still reaches the button under the
    // inactive panel.
    EXPECT_EQ(canvas.transform().Find("Panel/Button"), &button.transform());
}

TEST_F(EngineTest, KeptObjectsSurviveSceneReplacement) {
    GameObject& kept = GameObject::Create("Manager");
    AddProbe(kept, "k");
    GameObject& dropped = GameObject::Create("Level");
    AddProbe(dropped, "d");
    DontDestroyOnLoad(kept);
    Ref<GameObject> k = &kept, d = &dropped;
    // No frame is run in this test, so the dropped object must be gone as soon as this call
    // returns. The kept probe has therefore seen only Awake and OnEnable, each once, and no Start.
    runtime->ReplaceActiveScene(std::make_unique<Scene>("Next"));
    EXPECT_TRUE(k);
    EXPECT_FALSE(d);
    EXPECT_EQ(runtime->ActiveScene().name(), "Next");
    EXPECT_EQ(GameObject::Find("Manager"), k.Get());
    EXPECT_EQ(Only("k"), (V{"Awake", "OnEnable"}));
}

TEST_F(EngineTest, InstantiatedTemplateCanBeConfiguredBeforeStart) {
    auto doc = ParseDataFile(R"({"format": 1, "objects": [
        {"name": "Item", "components": [{"type": "Probe", "label": "t"}],
         "children": [{"name": "Icon"}]}]})",
                             "item.json");
    Prefab prefab;
    prefab.file = "item.json";
    prefab.doc = std::make_shared<nlohmann::json>(doc);
    GameObject& parent = GameObject::Create("List");
    GameObject* item = Instantiate(prefab, &parent.transform());
    ASSERT_NE(item, nullptr);
    // The label from the JSON is applied before Awake, or these hooks would not appear under "t".
    EXPECT_EQ(Only("t"), (V{"Awake", "OnEnable"}));
    // Start waits for the next frame, so it already sees this new label and is journaled under
    // "u".
    item->GetComponent<Probe>()->label = "u";
    Frames(1);
    EXPECT_EQ(Only("u").front(), "Start");
    EXPECT_EQ(item->transform().parent(), &parent.transform());
    EXPECT_NE(item->transform().Find("Icon"), nullptr);
}
