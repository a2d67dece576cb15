#pragma once
// A component that writes each hook it receives into a shared journal, for tests of the
// frame order and lifecycle.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace testing_support {

std::vector<std::string>& Journal();

class Probe : public engine::Component {
public:
    std::string label = "p";
    bool throwInUpdate = false;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override;
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Say(std::string s) { Note("Say:" + s); }
    void SetCount(int n) { Note("Count:" + std::to_string(n)); }

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

/// Journal entries for one label, in order, e.g. Only("a") = {"Awake", "OnEnable", ...}.
std::vector<std::string> Only(const std::string& label);

}  // namespace testing_support
