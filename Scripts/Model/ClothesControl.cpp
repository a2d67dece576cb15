#include "Scripts/Model/ClothesControl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/FixedJoystick.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/GuideSystem/GuideHook.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Scripts/Model/PathProvider.h"
#include "Scripts/MoveFunction.h"
#include "Scripts/SoundPath.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Per-frame displacement along x above which the piece counts as moving (and below which
// it counts as standing); exactly this much is neither.
constexpr float kMoveSoundThreshold = 0.01f;
// Clips of the movement loop are picked from the first four of the table's list.
constexpr int kMoveClipChoices = 4;
// A hanging point this close to its line's point at the piece's parameter is on the line.
constexpr float kOnLine = 0.01f;
// A fallen piece slower than this for a few frames in a row lies at rest (at the top of a
// jump the speed passes through 0 within one frame).
constexpr float kRestSpeed = 0.05f;
constexpr int kRestFrames = 3;

// A path the piece can hang on: two control points at least and a chord to divide by.
bool Usable(const PathProvider* p) {
    return p && p->controlPoints.size() >= 2 && p->controlPoints[0] && p->controlPoints[1] &&
           p->length > 0;
}

Vector3 ControlPoint(const PathProvider& p, size_t i) {
    const engine::Transform* t = p.controlPoints[i].Get();
    return t ? t->position() : Vector3{};
}

SoundPath* Clips() {
    return SoundPath::Instance();
}
}  // namespace

// ---------------------------------------------------------------- hooks

void ClothesControl::Awake() {
    GetCheckPoints();
    const Vector3 pos = transform().position();
    LastFramePos = {pos.x, pos.y};
    if (engine::Transform* hang = dragPoint.Get())
        height = hang->position().y - pos.y;
    else
        engine::Log::Error("ClothesControl '" + gameObject().Path() +
                           "': field 'dragPoint' is not set; the piece cannot hang on a path");
    rb = GetComponent<engine::Rigidbody2D>();
    audioSource = &gameObject().AddComponent<engine::AudioSource>();
}

void ClothesControl::Update() {
    // 1. Drying, before the piece moves this frame.
    if (!isComplete) {
        UpdateCheckPoints();
        CheckLeagacyPoints();
        GainSunPercent();
        const Vector3 pos = transform().position();
        LastFramePos = {pos.x, pos.y};
    }

    // 2. Input, only for the piece the controlled elf is inside.
    float a = 0;
    if (isPossessed && IsMovedByControlledElf()) {
        MoveFunction* input = MoveFunction::Instance();
        a = (input ? input->move : 0.f) * speed * engine::Time::deltaTime();
    }

    // 3. Off any path: slide along x (steering a falling or resting piece).
    PathProvider* p = path.Get();
    const engine::Rigidbody2D* body = rb.Get();
    const bool still = body && body->velocity().SqrMagnitude() < kRestSpeed * kRestSpeed;
    restFrames = isFalling && !p && still ? restFrames + 1 : 0;
    if (p && !Usable(p)) {
        engine::Log::Error("ClothesControl '" + gameObject().Path() + "': path '" +
                           p->gameObject().Path() +
                           "' needs two control points apart; the piece leaves it");
        path = nullptr;
        p = nullptr;
    }
    if (!p) {
        if (a != 0) transform().Translate({a, 0, 0});  // at rest, leave the body to physics
        return;
    }

    // 4. An idle piece follows its hanging point (pushed by physics, say).
    engine::Transform* hang = dragPoint.Get();
    if (!isPossessed && hang) FollowHangingPoint(*p, hang->position());

    // 5. Falling: physics moves it.
    if (isFalling) return;
    p = path.Get();
    if (!p) return;

    // 6. Along the path, before clamping (a step past an end draws once beyond it).
    t += a * static_cast<float>(direction) / p->length;
    const Vector3 point = p->GetPathPosition(t);

    // 7. Movement sounds.
    UpdateMoveSound(a);

    // 8. Place the piece under the point.
    transform().SetPosition({point.x, point.y - height, point.z});

    // 9. Past an end: over to another path, or fall.
    if (t < 0) {
        t = 0;
        StartFall();
    } else if (t > 1) {
        t = 1;
        StartFall();
    }
}

void ClothesControl::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag("Stick")) {
        PathProvider* stick = o.GetComponent<PathProvider>();
        if (!Usable(stick)) {
            engine::Log::Warning("ClothesControl '" + gameObject().Path() + "': '" + o.Path() +
                                 "' is tagged \"Stick\" but has no usable path; contact ignored");
            return;
        }
        if (stick == jumpedFrom.Get() && Rising()) return;  // left by a jump: see Stay
        newPath = stick;
        if (!path) path = newPath;
        AttachToStick();
    } else if (o.CompareTag("DefeatArea")) {
        OnDefeat.Invoke();
    }
}

void ClothesControl::OnTriggerStay2D(engine::Collider2D& other) {
    // A falling piece catches a line it already touches once its hanging point comes down
    // to it: the line it jumped from when the jump falls short (so a jump loses nothing),
    // or a lower line it started falling beside (a begin contact would never come).
    if (path || Rising() || !other.gameObject().CompareTag("Stick")) return;
    PathProvider* line = other.gameObject().GetComponent<PathProvider>();
    engine::Transform* hang = dragPoint.Get();
    if (!Usable(line) || !hang) return;
    // The line it fell off is left behind, unless it jumped from there.
    if (line == fellFrom.Get() && line != jumpedFrom.Get()) return;
    const Vector3 h = hang->position();
    const float x0 = ControlPoint(*line, 0).x,
                x1 = ControlPoint(*line, line->controlPoints.size() - 1).x;
    if (h.x < x0 || h.x > x1) return;
    if (h.y > line->GetPathPosition(ParameterOf(*line, h)).y) return;
    newPath = line;
    path = line;
    AttachToStick();
}

void ClothesControl::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("Stick")) return;
    PathProvider* stick = o.GetComponent<PathProvider>();
    if (stick && oldPath.Get() == stick) oldPath = nullptr;
}

void ClothesControl::FollowHangingPoint(const PathProvider& p, Vector3 h) {
    const size_t n = p.controlPoints.size();
    if (n == 2) {
        const float x0 = ControlPoint(p, 0).x, x1 = ControlPoint(p, 1).x;
        if (x0 <= h.x && h.x <= x1) {
            t = Vector3::Distance(h, ControlPoint(p, 0)) / p.length;
        } else {
            t = h.x < x0 ? 0.f : 1.f;
            StartFall();
        }
        return;
    }
    // A curved line spans from its first to its last control point; the chord of the first
    // two would drop a resting piece off the middle of the curve. A piece still where its
    // parameter puts it keeps that parameter; one pushed aside takes the closest point.
    const float x0 = ControlPoint(p, 0).x, x1 = ControlPoint(p, n - 1).x;
    if (x0 <= h.x && h.x <= x1) {
        if (Vector3::Distance(h, p.GetPathPosition(t)) > kOnLine) t = p.ClosestT(h);
    } else {
        t = h.x < x0 ? 0.f : 1.f;
        StartFall();
    }
}

float ClothesControl::ParameterOf(const PathProvider& p, Vector3 h) const {
    // Two-point lines measure along their chord (not clamped: a value above 1 puts the
    // piece at the end); curved ones take the closest point of the curve.
    if (p.controlPoints.size() == 2) return Vector3::Distance(h, ControlPoint(p, 0)) / p.length;
    return p.ClosestT(h);
}

bool ClothesControl::IsResting() const {
    return isFalling && !path && restFrames >= kRestFrames;
}

bool ClothesControl::Rising() const {
    const engine::Rigidbody2D* body = rb.Get();
    return body && body->velocity().y > 0;
}

bool ClothesControl::IsMovedByControlledElf() const {
    ElvesControl* elf = GameMainData::Instance().curControlElves();
    return elf && elf->curClothes.Get() == this;
}

// ---------------------------------------------------------------- hanging and falling

void ClothesControl::StartFall() {
    PathProvider* next = newPath.Get();
    if (next && next != path.Get()) {
        oldPath = path;
        path = newPath;
        newPath = nullptr;
        AttachToStick();
    } else if (oldPath) {
        std::swap(path, oldPath);
        AttachToStick();
    } else {
        if (engine::Rigidbody2D* body = rb.Get()) body->gravityScale = 1;
        fellFrom = path;
        path = nullptr;
        isFalling = true;
    }
}

void ClothesControl::AttachToStick() {
    PathProvider* p = path.Get();
    if (!Usable(p)) return;
    isFalling = false;
    engine::Transform* hang = dragPoint.Get();
    const Vector3 h = hang ? hang->position() : transform().position() + Vector3{0, height, 0};
    t = ParameterOf(*p, h);
    jumpedFrom = nullptr;
    const Vector3 point = p->GetPathPosition(t);
    transform().SetPosition({point.x, point.y - height, point.z});
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->gravityScale = 0;
        body->SetVelocity({0, 0});
    }
}

void ClothesControl::Jump(float jumpForce) {
    if (!path) return;
    PathProvider* from = path.Get();
    StartFall();
    // The line jumped from must not take the piece back while it rises: its solid body
    // rises into that line's trigger at once. It catches it again on the way down, so a
    // jump that falls short of a higher line loses nothing.
    if (!path && jumpForce > 0) jumpedFrom = from;
    if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({body->velocity().x, jumpForce});
}

// ---------------------------------------------------------------- sounds

void ClothesControl::UpdateMoveSound(float a) {
    const float m = std::fabs(a);
    if (isPlayingSunGain) return;
    // The clip table is looked up only when a clip is about to play: most frames play none.
    if (m > kMoveSoundThreshold) {
        float beginLength = 0;
        if (!hasPlayMoveBegin) {
            SoundPath* clips = Clips();
            ClipRef begin = clips ? clips->ClothesBeginMove : nullptr;
            PlaySound(begin, false);
            beginLength = begin ? begin->length() : 0.f;
            hasPlayMoveBegin = true;
            hasPlayMoveEnd = false;
        }
        if (!isPlayingMove) {
            // Set before starting: the routine's first step runs at once and loops while
            // this is true.
            isPlayingMove = true;
            moveSoundRoutine = StartRoutine(PlayMoveSound(beginLength));
        }
    } else if (m < kMoveSoundThreshold) {
        // Stop the loop first so that the end clip is heard rather than cut off at once.
        if (isPlayingMove) StopMoveSound();
        if (!hasPlayMoveEnd) {
            SoundPath* clips = Clips();
            PlaySound(clips ? clips->ClothesEndMove : nullptr, false);
            hasPlayMoveBegin = false;
            hasPlayMoveEnd = true;
        }
    }
}

engine::Routine ClothesControl::PlayMoveSound(float firstWait) {
    // Let a begin clip started in the same frame finish before the loop replaces it.
    if (firstWait > 0) co_await engine::WaitForSeconds{firstWait};
    while (isPlayingMove) {
        SoundPath* clips = Clips();
        const int index = engine::Random::Range(0, kMoveClipChoices);
        ClipRef clip = clips && index < static_cast<int>(clips->ClothesMove.size())
                           ? clips->ClothesMove[static_cast<size_t>(index)]
                           : nullptr;
        PlaySound(clip, false);
        co_await engine::WaitForSeconds{clip ? clip->length() : 0.f};
    }
}

void ClothesControl::StopMoveSound() {
    isPlayingMove = false;
    if (!moveSoundRoutine.IsNone()) StopRoutine(moveSoundRoutine);
    moveSoundRoutine = {};
    StopSound();
}

void ClothesControl::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !clip) return;
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

void ClothesControl::StopSound() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->Stop();
    source->loop = false;
}

// ---------------------------------------------------------------- drying

void ClothesControl::GetCheckPoints() {
    engine::SpriteRenderer* picture = clothes.Get();
    if (!picture) {
        engine::Log::Error("ClothesControl '" + gameObject().Path() +
                           "': field 'clothes' is not set; the piece has no check points");
        return;
    }
    const engine::Bounds b = picture->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    if (checkPointsRow <= 0 || checkPointsColumn <= 0) return;
    checkPoints.reserve(checkPoints.size() + static_cast<size_t>(checkPointsRow) *
                                                 static_cast<size_t>(checkPointsColumn));
    const float stepX = (hi.x - lo.x) / static_cast<float>(checkPointsRow + 1);
    const float stepY = (hi.y - lo.y) / static_cast<float>(checkPointsColumn + 1);
    for (int i = 1; i <= checkPointsRow; ++i)
        for (int j = 1; j <= checkPointsColumn; ++j)
            checkPoints.emplace_back(lo.x + stepX * static_cast<float>(i),
                                     lo.y + stepY * static_cast<float>(j));
}

void ClothesControl::UpdateCheckPoints() {
    const Vector3 pos = transform().position();
    const Vector2 d{pos.x - LastFramePos.x, pos.y - LastFramePos.y};
    for (Vector2& p : checkPoints) p += d;
}

void ClothesControl::CheckLeagacyPoints() {
    SunManager* suns = SunManager::Instance();
    if (!suns || suns->Suns.empty()) {
        LegacyNum = 0;
        return;
    }
    LegacyNum = 0;
    if (checkPoints.empty()) return;
    // Every (point, sun) pair with the point inside the sun counts: a point inside two suns
    // counts twice. The sums are the same in any order, so each sun is taken in turn and
    // skipped at once when its light box misses the box around the points.
    engine::Rect around{checkPoints[0].x, checkPoints[0].y, 0, 0};
    for (const Vector2& p : checkPoints) {
        const float x1 = std::max(around.xMax(), p.x), y1 = std::max(around.yMax(), p.y);
        around.x = std::min(around.x, p.x);
        around.y = std::min(around.y, p.y);
        around.width = x1 - around.x;
        around.height = y1 - around.y;
    }
    for (const auto& ref : suns->Suns) {
        const SunBehavior* sun = ref.Get();
        engine::Rect light;
        if (!sun || !sun->LightBounds(light)) continue;
        if (light.x > around.xMax() || light.xMax() < around.x || light.y > around.yMax() ||
            light.yMax() < around.y)
            continue;
        LegacyNum += sun->CountLit(checkPoints, light);
    }
    if (gameObject().name == "Clothes2")
        engine::Log::Info(gameObject().name + " LegacyNum: " + std::to_string(LegacyNum));
}

void ClothesControl::GainSunPercent() {
    if (LegacyNum >= checkPointsThreshold) {
        GameMainData& shared = GameMainData::Instance();
        if (shared.GuideSunGain() && GuideHook::Exists()) {
            shared.SetGuideSunGain(false);
            GuideHook::GuideTheStepOf(GuideHook::kSunGain);
        }
        // A new player reading the tutorial's box would otherwise miss the piece drying
        // and the level ending underneath it.
        if (GuideHook::HoldsPlay()) return;
        SunPercent +=
            engine::Time::deltaTime() * (checkPointSunGain * static_cast<float>(LegacyNum));
        if (!isPlayingSunGain) {
            SoundPath* clips = Clips();
            PlaySound(clips ? clips->ClothesSunGain : nullptr, true);
            isPlayingSunGain = true;
        }
        if (gameObject().name == "Clothes2")
            engine::Log::Info(gameObject().name + " is Gaining Sun");
        if (SunPercent >= 100) Complete();
    } else if (isPlayingSunGain) {
        StopSound();
        isPlayingSunGain = false;
    }
}

void ClothesControl::Complete() {
    engine::Log::Info("晒干了！");
    isComplete = true;
    StopSound();
    SoundPath* clips = Clips();
    PlaySound(clips ? clips->ClothesComplete : nullptr, false);
    OnComplete.Invoke();
}

// ---------------------------------------------------------------- ClothesCollider

void ClothesCollider::OnCollisionExit2D(engine::Collision2D& /*collision*/) {
    ClothesControl* c = con.Get();
    if (!c || c->isFalling || c->isPossessed) return;
    if (engine::Rigidbody2D* body = c->rb.Get()) body->SetVelocity({0, 0});
}

// ---------------------------------------------------------------- reflection

ENGINE_REFLECT(ClothesControl) {
    using C = ClothesControl;
    type.Field("clothes", &C::clothes)
        .Field("dragPoint", &C::dragPoint)
        .State("rb", &C::rb)
        .State("audioSource", &C::audioSource)
        .Field("checkPoints", &C::checkPoints)
        .Field("checkPointsRow", &C::checkPointsRow)
        .Field("checkPointsColumn", &C::checkPointsColumn)
        .Field("checkPointsThreshold", &C::checkPointsThreshold)
        .Field("checkPointSunGain", &C::checkPointSunGain)
        .Field("path", &C::path)
        .State("newPath", &C::newPath)
        .State("oldPath", &C::oldPath)
        .Field("speed", &C::speed)
        .State("LegacyNum", &C::LegacyNum)
        .State("LastFramePos", &C::LastFramePos)
        .Field("SunPercent", &C::SunPercent)
        .State("isComplete", &C::isComplete)
        .State("isPossessed", &C::isPossessed)
        .State("isFalling", &C::isFalling)
        .State("t", &C::t)
        .State("height", &C::height)
        .Field("direction", &C::direction)
        .State("isPlayingSunGain", &C::isPlayingSunGain)
        .State("isPlayingMove", &C::isPlayingMove)
        .State("hasPlayMoveBegin", &C::hasPlayMoveBegin)
        .State("hasPlayMoveEnd", &C::hasPlayMoveEnd)
        .Field("offset", &C::offset)
        .Field("zCoord", &C::zCoord)
        .Field("joystick", &C::joystick)
        .Field("gravity", &C::gravity)
        .Field("verticalVelocity", &C::verticalVelocity)
        .Method("Jump", &C::Jump)
        .Method("OnPossess", &C::OnPossess)
        .Method("OnUnPossess", &C::OnUnPossess)
        .Method("StopMoveSound", &C::StopMoveSound);
}

ENGINE_REFLECT(ClothesCollider) {
    type.Field("con", &ClothesCollider::con);
}
