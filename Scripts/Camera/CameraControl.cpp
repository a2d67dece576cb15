/*
 * Moves the camera between its starting view and a close view of the controlled elf, fitting the
 * level into the clear part of the screen. Each Update picks a goal, recovers the plain view by
 * undoing the framing applied last time, eases position and size towards the goal, and then
 * applies framing afresh. The applied framing is therefore shared state that must always match
 * what the camera currently shows. Game events change the target and focus, which take effect in
 * the next Update.
 */
#include "Scripts/Camera/CameraControl.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/Level/PlayArea.h"

namespace {
// a + (b - a) * t, landing exactly on b once t reaches 1.
float Glide(float a, float b, float t) {
    return t >= 1.f ? b : a + (b - a) * t;
}
}  // namespace

void CameraControl::Awake() {
    global = false;
    MonoSingleton<CameraControl>::Awake();
}

// The position at start becomes the resting view. The callbacks hold a Ref and test it, and their
// tokens are kept so that OnDestroy can unsubscribe.
void CameraControl::OnStart() {
    const engine::Vector3 p = transform().position();
    _initialPos = {p.x, p.y};
    SetTargetSize(defaultSize);
    engine::Ref<CameraControl> self(this);
    elvesToken_ = GameMainData::Instance().OnChangeElvesControl.Add([self] {
        if (CameraControl* cam = self.Get()) cam->ChangeElves();
    });
    if (Manager::SceneManager* scenes = Manager::SceneManager::Instance()) {
        sceneManager_ = scenes;
        sceneToken_ = scenes->OnChangeScene.Add([self] {
            if (CameraControl* cam = self.Get()) cam->OnChangeScene();
        });
    }
}

void CameraControl::OnDestroy() {
    // The shared game state and the scene manager outlive the level.
    GameMainData::Instance().OnChangeElvesControl.Remove(elvesToken_);
    if (Manager::SceneManager* scenes = sceneManager_.Get())
        scenes->OnChangeScene.Remove(sceneToken_);
}

// Plays a cue only on a real change, so repeated requests stay silent. The comparison needs the
// old size, which is why targetSize is assigned last: going from 5 to 3 picks IconSmall.
void CameraControl::SetTargetSize(float value) {
    if (value == targetSize) return;
    if (Manager::SoundManager* sound = Manager::SoundManager::Instance()) {
        SoundPath* clips = SoundPath::Instance();
        ClipRef cue = clips ? (value > targetSize ? clips->IconBig : clips->IconSmall) : nullptr;
        sound->PlaySound(cue);
    }
    targetSize = value;
}

// Focusing without a target falls back to the default view.
void CameraControl::SetFocused(bool focus) {
    if (target && focus) {
        isFocused = true;
        SetTargetSize(focusedSize);
    } else {
        isFocused = false;
        SetTargetSize(defaultSize);
    }
}

// Toggles the focus; without a target it can only switch it off.
void CameraControl::SetFocused() {
    if (!target || isFocused) {
        isFocused = false;
        SetTargetSize(defaultSize);
    } else {
        isFocused = true;
        SetTargetSize(focusedSize);
    }
}

// Focus is left alone, so a focused camera glides from the old elf to the new one.
void CameraControl::ChangeElves() {
    target = GameMainData::Instance().curControlElves();
}

void CameraControl::OnChangeScene() {
    if (!isFocused) return;
    // Cleared first so the camera cannot keep following an elf from the scene being left.
    target = nullptr;
    SetFocused(false);
}

void CameraControl::Update() {
    const float dt = engine::Time::deltaTime();
    if (ElvesControl* elf = target.Get(); isFocused && elf) {
        // A hidden elf rides inside its clothing, so this follows the clothing.
        const engine::Vector3 at = elf->transform().position();
        // verticalFollow blends between the starting height and the elf's: from 0 towards 4 with a
        // factor of 0.25, the goal is 1. From 1 upwards it follows fully.
        const float follow = at.y + focusOffset.y;
        const float y = verticalFollow >= 1
                            ? follow
                            : _initialPos.y + (follow - _initialPos.y) * verticalFollow;
        _targetPos = {at.x + focusOffset.x, y};
    } else {
        _targetPos = _initialPos;
    }
    ReadView();
    // The share of the remaining distance covered this frame: 0.02 s at speed 5 moves 10%.
    // Clamping stops a long frame from overshooting.
    const float t = engine::Mathf::Clamp01(dt * lerpSpeed);
    viewPos_ = {Glide(viewPos_.x, _targetPos.x, t), Glide(viewPos_.y, _targetPos.y, t)};
    const float s = engine::Mathf::Clamp01(dt * sizeLerpSpeed);
    viewSize_ = Glide(viewSize_, targetSize, s);
    ApplyFraming();
}

void CameraControl::ReadView() {
    const engine::Vector3 p = transform().position();
    viewPos_ = {p.x - applied_.shift.x, p.y - applied_.shift.y};
    if (engine::Camera* cam = engine::Camera::main())
        viewSize_ = cam->orthographicSize / applied_.scale;
}

CameraControl::Framing CameraControl::FramingFor(float viewSize) const {
    Framing f;
    const UI::PlayArea* area = playArea.Get();
    const bool framed = area && area->isActiveAndEnabled();
    // Framing needs an active play area or a viewAspect; with only the latter, the whole screen
    // counts as clear.
    if ((!framed && viewAspect <= 0) || viewSize <= 0) return f;
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    const engine::Rect clear = framed ? area->ClearRect(viewAspect) : engine::Rect{0, 0, sw, sh};
    if (clear.width < 1 || clear.height < 1) return f;
    f.framed = true;
    // Enlarges the view so the level's height fills just the clear rectangle. On a 2000 by 1000
    // screen with a clear area 1600 by 800 at (200, 0), the scale is 1.25; a viewAspect of 2.4
    // raises it to 1.5 so the width fits too.
    f.scale = sh / clear.height;
    if (viewAspect > 0) f.scale = std::max(f.scale, sh * viewAspect / clear.width);
    // Converts the offset between the two centres to world units. In that example with scale 1.25
    // and viewSize 5, a pixel is 0.0125 units, so the camera shifts by (0, 1.25).
    const float unitsPerPixel = 2 * viewSize * f.scale / sh;
    f.shift = {(sw / 2 - (clear.x + clear.width / 2)) * unitsPerPixel,
               (sh / 2 - (clear.y + clear.height / 2)) * unitsPerPixel};
    return f;
}

void CameraControl::ApplyFraming() {
    // Covers a call before any Update has read the size. It must come before applied_ is replaced,
    // because ReadView undoes the old framing.
    if (viewSize_ <= 0) ReadView();
    applied_ = FramingFor(viewSize_);
    const engine::Vector3 p = transform().position();
    engine::Camera* cam = engine::Camera::main();
    if (applied_.framed) {
        // Framed: the level's box stays inside the limits; the margins around it may not.
        viewPos_ = KeepInside(viewPos_, viewSize_, viewSize_ * viewAspect);
    }
    engine::Vector2 next{viewPos_.x + applied_.shift.x, viewPos_.y + applied_.shift.y};
    if (cam) {
        // Unframed, the limits apply to the full camera view, so the size is set first and its
        // half extents are used for clamping.
        cam->orthographicSize = viewSize_ * applied_.scale;
        if (!applied_.framed)
            next = KeepInside(next, cam->orthographicSize, cam->orthographicSize * cam->aspect());
    }
    transform().SetPosition({next.x, next.y, p.z});
}

engine::Vector2 CameraControl::KeepInside(engine::Vector2 p, float halfHeight,
                                          float halfWidth) const {
    // Limits count only when both axes have a positive extent; otherwise the position is
    // unrestricted. With limits 0 to 20, a half size of 5 moves 18 back to 15, while a half size
    // of 12 gives the middle, 10. That centring also keeps std::clamp from receiving reversed
    // bounds.
    if (!(limitMax.x > limitMin.x && limitMax.y > limitMin.y)) return p;
    auto keep = [](float v, float half, float lo, float hi) {
        // A view wider than the box is centred on it.
        return hi - lo <= 2 * half ? (lo + hi) / 2 : std::clamp(v, lo + half, hi - half);
    };
    return {keep(p.x, halfWidth, limitMin.x, limitMax.x),
            keep(p.y, halfHeight, limitMin.y, limitMax.y)};
}

// SetFocused is registered twice under one name; the casts select the overload, since its address
// alone would be ambiguous.
struct CameraControlReflection {
    static void Register(engine::TypeBuilder<CameraControl>& type) {
        using C = CameraControl;
        type.Base<MonoSingletonBase>()
            .State("_initialPos", &C::_initialPos)
            .Field("isFocused", &C::isFocused)
            .Field("target", &C::target)
            .Field("lerpSpeed", &C::lerpSpeed)
            .Field("sizeLerpSpeed", &C::sizeLerpSpeed)
            .Field("focusedSize", &C::focusedSize)
            .Field("defaultSize", &C::defaultSize)
            .Field("focusOffset", &C::focusOffset)
            .Field("verticalFollow", &C::verticalFollow)
            .Field("limitMin", &C::limitMin)
            .Field("limitMax", &C::limitMax)
            .Field("playArea", &C::playArea)
            .Field("viewAspect", &C::viewAspect)
            .State("targetSize", &C::targetSize)
            .State("_targetPos", &C::_targetPos)
            .State("viewSize", &C::viewSize_)
            .Method("SetFocused", static_cast<void (C::*)(bool)>(&C::SetFocused))
            .Method("SetFocused", static_cast<void (C::*)()>(&C::SetFocused))
            .Method("ChangeElves", &C::ChangeElves)
            .Method("OnChangeScene", &C::OnChangeScene)
            .Method("ApplyFraming", &C::ApplyFraming);
    }
};

ENGINE_REFLECT(CameraControl) {
    CameraControlReflection::Register(type);
}
