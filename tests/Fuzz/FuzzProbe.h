#pragma once
// A component with every kind of field the scene reader knows, so the scene target reaches
// every conversion even in the small fuzz build (which holds no game components).

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace fuzz {

enum class Mood { Calm, Happy, Sleepy };

class FuzzProbe : public engine::Component {
public:
    bool flag = false;
    int count = 1;
    unsigned short small = 2;
    long long big = 3;
    float speed = 2.5f;
    double precise = 0.5;
    std::string text = "x";
    Mood mood = Mood::Calm;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Color tint;
    engine::Rect area;
    std::vector<int> numbers;
    std::vector<engine::Vector2> points;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> place;
    engine::Event<> onTap;
    engine::Event<float> onValue;
    void Tap() {}
    void Set(int) {}
};

}  // namespace fuzz
