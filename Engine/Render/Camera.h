#pragma once
// Camera: an orthographic 2D camera looking along +z. The main camera (Camera::main()) is the
// first active camera on an object tagged "MainCamera" or named "Main Camera", else the first
// active camera; it decides what part of the world the frame shows.
//
// Screen points are pixels from the bottom-left corner; viewport points are 0..1. The z of a
// screen or viewport point is the distance in front of the camera.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

struct RenderView;

class Camera : public Component {
public:
    /// Half the view height in world units.
    float orthographicSize = 5;
    /// The colour behind everything.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    /// With several cameras, the lowest depth is preferred as the main one.
    float depth = 0;

    /// The main camera, or null when no camera is active.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the target.
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    /// The view this camera gives on a target of width x height pixels.
    RenderView MakeView(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
