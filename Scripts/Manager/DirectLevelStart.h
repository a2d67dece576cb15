#pragma once
// DirectLevelStart: on a level scene's managers. A level scene opened by its name without
// the boot (`--scene Level_1_3`, a designer's quick start) has no window manager, scene
// loading or sound manager, so it could show no level start window and its HUD would stay
// locked. This component notices that when the level wakes, remembers the level with level
// progression and goes through the boot scene, which sets its managers up and plays the
// level as the level select would. Within a normal run it does nothing.

#include "Engine/Core/Component.h"

class DirectLevelStart : public engine::Component {
public:
    void Awake() override;
};
