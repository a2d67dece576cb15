/*
 * Turns the speed of the controlled elf and of the cloth itself into eased changes of one material
 * value. The trigger callbacks handle the elf, comparing its speed with a threshold at each
 * contact, while FixedUpdate measures the cloth's own travel. Both start the EaseIn and EaseOut
 * routines, which share the Ease ramp and the two running flags. Start has to find the material
 * and the settings first; until the settings are known, the callbacks and FixedUpdate return
 * without doing anything.
 */
#include "Scripts/Model/ClothShaderInfluenceTrigger.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothShaderCon.h"

ClothShaderInfluenceTrigger::ClothShaderInfluenceTrigger()
    : _moveDirectionInfluenceRate(engine::Material::PropertyToID("_WindDirection")) {}

void ClothShaderInfluenceTrigger::Start() {
    // The callback holds a Ref instead of a bare this, so it can find out that the component is
    // gone and do nothing.
    engine::Ref<ClothShaderInfluenceTrigger> self(this);
    elvesToken_ = GameMainData::Instance().OnChangeElvesControl.Add([self] {
        if (ClothShaderInfluenceTrigger* t = self.Get()) t->ChangeElves();
    });
    coll2D = GetComponent<engine::Collider2D>();
    clothShaderCon = GetComponent<ClothShaderCon>();
    if (engine::SpriteRenderer* picture = GetComponent<engine::SpriteRenderer>())
        mat = picture->material();
    // Must follow the material lookup: without a material Wind() returns 0, and that would become
    // the rest value.
    startRate = Wind();
}

void ClothShaderInfluenceTrigger::OnDestroy() {
    // The shared game state outlives the level.
    GameMainData::Instance().OnChangeElvesControl.Remove(elvesToken_);
}

void ClothShaderInfluenceTrigger::ChangeElves() {
    // With no controlled elf both references become empty, so IsElf turns every collider away.
    ElvesControl* controlled = GameMainData::Instance().curControlElves();
    elf = controlled ? &controlled->gameObject() : nullptr;
    elfCon = controlled;
}

bool ClothShaderInfluenceTrigger::IsElf(const engine::Collider2D& other) const {
    const engine::GameObject* e = elf.Get();
    // The collider has to sit on the elf's own object; one on a child object does not match.
    return e && &other.gameObject() == e;
}

float ClothShaderInfluenceTrigger::ElfVelocity() const {
    const ElvesControl* con = elfCon.Get();
    return con ? con->velocityX : 0.f;
}

void ClothShaderInfluenceTrigger::SetWind(float value) {
    if (mat) mat->SetFloat(_moveDirectionInfluenceRate, value);
}

float ClothShaderInfluenceTrigger::Wind() const {
    return mat ? mat->GetFloat(_moveDirectionInfluenceRate) : 0.f;
}

// ---------------------------------------------------------------- the walking elf

void ClothShaderInfluenceTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    ClothShaderCon* con = clothShaderCon.Get();
    if (!con || !IsElf(other)) return;
    float v = ElfVelocity();
    // The sign of the speed carries into the sway. With a threshold of 1 and a MoveDirection of
    // 0.5, a speed of -3 eases towards -1.5, while a speed of exactly 1 starts nothing.
    if (!easeInRoutineRunning && std::fabs(v) > std::fabs(con->VelocityThreshold))
        StartRoutine(EaseIn(v * con->MoveDirection));
}

void ClothShaderInfluenceTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    ClothShaderCon* con = clothShaderCon.Get();
    if (!con || !IsElf(other)) return;
    float thr = std::fabs(con->VelocityThreshold);
    float v = ElfVelocity();
    float last = std::fabs(lastRate);
    // The speed at the previous contact shows when the elf crosses the threshold. With a threshold
    // of 1, going from 3 to 0.5 eases out and going from 0 to 2 eases in.
    if (last > thr && std::fabs(v) < thr) {
        StartRoutine(EaseOut());
    } else if (last < thr && std::fabs(v) > thr) {
        StartRoutine(EaseIn(v * con->MoveDirection));
    } else if (!easeInRoutineRunning && !easeOutRoutineRunning && std::fabs(v) > thr) {
        // Between eases the value follows the elf's current speed directly.
        if (mat) con->InfluenceCloth(v * con->MoveDirection, *mat);
    }
    // Stored last, because the comparisons above need the speed of the previous contact.
    lastRate = v;
}

void ClothShaderInfluenceTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (!clothShaderCon || !IsElf(other)) return;
    StartRoutine(EaseOut());
}

// ---------------------------------------------------------------- the cloth's own movement

void ClothShaderInfluenceTrigger::FixedUpdate() {
    ClothShaderCon* con = clothShaderCon.Get();
    if (!con) return;
    const engine::GameObject* cloth = objCloth.Get();
    curpos = cloth ? cloth->transform().position() : transform().position();
    engine::Vector3 d = curpos - lastpos;
    // Movement with no x part, such as straight up, counts as positive.
    float sign = d.x >= 0 ? 1.f : -1.f;
    float step = engine::Time::fixedDeltaTime();
    // The full distance sets the size and x only the sign: a move of (-0.03, 0.04) in a 0.02
    // second step gives -2.5. A step of 0 would divide by zero, so it gives speed 0.
    _speed = step > 0 ? sign * d.Magnitude() / step : 0.f;
    lastpos = curpos;
    float w = std::fabs(con->VelocityThreshold / con->VelocityMovingByWind);
    // The target does not depend on how fast the cloth moves: above the limit, travel towards +x
    // eases to -3 and towards -x to 3.
    if (!easeInRoutineRunning && !inWind && std::fabs(_speed) > w) {
        // Sway against the direction of travel.
        StartRoutine(EaseIn(sign * -3.f));
        inWind = true;
        return;
    }
    // inWind ensures that this ends only a sway that the cloth's own movement began.
    if (!easeOutRoutineRunning && inWind && std::fabs(_speed) < w) {
        StartRoutine(EaseOut());
        inWind = false;
    }
}

// ---------------------------------------------------------------- easing

engine::Routine ClothShaderInfluenceTrigger::EaseIn(float rate) {
    // Set before the first wait, so that contacts and physics steps during the ease already see
    // it.
    easeInRoutineRunning = true;
    ClothShaderCon* con = clothShaderCon.Get();
    co_await Ease(startRate, rate, con ? con->EaseInTime : 0.f);
    easeOutRoutineRunning = false;  // crossed: see the header
}

engine::Routine ClothShaderInfluenceTrigger::EaseOut() {
    easeOutRoutineRunning = true;
    ClothShaderCon* con = clothShaderCon.Get();
    // Starts from whatever the material holds now, so an ease-in cut short returns without a jump.
    // EaseIn starts from the rest value instead.
    co_await Ease(Wind(), startRate, con ? con->EaseOutTime : 0.f);
    easeInRoutineRunning = false;  // crossed: see the header
}

engine::Routine ClothShaderInfluenceTrigger::Ease(float from, float to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        // Time is added before the write, so the first frame already moves the value. From 0 to
        // 1.5 over 0.15 seconds with 0.1 second frames it writes 1.0, then 1.5, as the clamp stops
        // the second step from overshooting.
        elapsed += engine::Time::deltaTime();
        float c = std::clamp(elapsed / duration, 0.f, 1.f);
        SetWind(from + c * (to - from));
        co_await engine::NextFrame{};
    }
}

ENGINE_REFLECT(ClothShaderInfluenceTrigger) {
    using T = ClothShaderInfluenceTrigger;
    // The material, its property id and the callback token are not listed; the constructor and
    // Start set them.
    type.Field("objCloth", &T::objCloth)
        .State("clothShaderCon", &T::clothShaderCon)
        .State("elf", &T::elf)
        .State("coll2D", &T::coll2D)
        .State("elfCon", &T::elfCon)
        .State("easeInRoutineRunning", &T::easeInRoutineRunning)
        .State("easeOutRoutineRunning", &T::easeOutRoutineRunning)
        .State("startRate", &T::startRate)
        .State("lastRate", &T::lastRate)
        .State("_speed", &T::_speed)
        .State("inWind", &T::inWind)
        .State("curpos", &T::curpos)
        .State("lastpos", &T::lastpos);
}
