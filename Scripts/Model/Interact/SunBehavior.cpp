/*
 * Answers which points a sun lights, using the 2D collider on its own object as the lit area.
 * Awake turns the object, looks up the renderer and collider, and then applies the starting
 * visibility. The three light queries all go through that collider and report no light when it is
 * missing.
 */
#include "Scripts/Model/Interact/SunBehavior.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"

void SunBehavior::Awake() {
    // Only the turn about z exists in the 2D world; x and y tilt nothing.
    transform().SetRotation(Rotation.z);
    objectRenderer = GetComponent<engine::SpriteRenderer>();
    col = GetComponent<engine::Collider2D>();
    // Not fatal: the error is logged and waking goes on, since each query checks for a null
    // collider itself.
    if (!col)
        engine::Log::Error("SunBehavior '" + gameObject().Path() +
                           "': no 2D collider on the object; the sun lights nothing");
    // Comes last, once the references are stored, because it may deactivate the whole object.
    SetVisibility(startVisible);
}

bool SunBehavior::OverlapPoint(engine::Vector2 point) const {
    const engine::Collider2D* area = col.Get();
    return area && area->OverlapPoint(point);  // false while the sun's object is inactive
}

bool SunBehavior::LightBounds(engine::Rect& out) const {
    const engine::Collider2D* area = col.Get();
    // On false `out` is left untouched, so a caller must check the result before reading it.
    if (!area || !area->IsInWorld()) return false;
    out = area->bounds();
    return true;
}

int SunBehavior::CountLit(std::span<const engine::Vector2> points,
                          const engine::Rect& within) const {
    const engine::Collider2D* area = col.Get();
    return area ? area->CountOverlapping(points, within) : 0;
}

void SunBehavior::SetVisibility(bool isVisible) {
    // Switches the object rather than just its renderer, so a hidden sun also stops lighting
    // points.
    gameObject().SetActive(isVisible);
}

ENGINE_REFLECT(SunBehavior) {
    using S = SunBehavior;
    type.Field("Rotation", &S::Rotation)
        .Field("startVisible", &S::startVisible)
        .State("objectRenderer", &S::objectRenderer)
        .State("col", &S::col)
        .Field("StartPosition", &S::StartPosition)
        .Field("targetPosition", &S::targetPosition)
        .Field("fadeDuration", &S::fadeDuration)
        .Field("SunMove", &S::SunMove)
        .Field("Roundtime", &S::Roundtime)
        .Field("Pausetime", &S::Pausetime)
        .Field("LeftPausetime", &S::LeftPausetime)
        .Field("alphaValue", &S::alphaValue)
        .Field("lit", &S::lit);
}
