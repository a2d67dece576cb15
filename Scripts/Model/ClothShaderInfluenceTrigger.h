#pragma once
// ClothShaderInfluenceTrigger: makes a cloth picture sway. Two things push the material's
// "_WindDirection": the controlled elf walking through the cloth's trigger area, and the
// cloth's own movement (a piece carried along its line). Changes ease in and out over the
// times of the ClothShaderCon on the same object.
//
// The guard flags are crossed on purpose: an ease-in clears the ease-out flag when it ends
// and an ease-out clears the ease-in flag. So after an ease-in has started, neither a new
// contact nor the cloth's own movement starts another until an ease-out has ended; after
// an ease-out has started, own movement starts no second one and the walking elf sets no
// value directly until an ease-in has ended.

#include <memory>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class Material;
}  // namespace engine

class ClothShaderCon;
class ElvesControl;

class ClothShaderInfluenceTrigger : public engine::Component {
public:
    ClothShaderInfluenceTrigger();

    /// The settings, found when the trigger first becomes active.
    engine::Ref<ClothShaderCon> clothShaderCon;
    /// The controlled elf's object, known from the first change of the controlled elf on.
    engine::Ref<engine::GameObject> elf;
    /// The object whose own movement sways the cloth (set in the scene).
    engine::Ref<engine::GameObject> objCloth;
    /// The sprite renderer's own material instance, whose "_WindDirection" is driven.
    std::shared_ptr<engine::Material> mat;
    /// The trigger area.
    engine::Ref<engine::Collider2D> coll2D;
    /// The controlled elf's controller (its velocityX is the walking speed).
    engine::Ref<ElvesControl> elfCon;
    bool easeInRoutineRunning = false;
    bool easeOutRoutineRunning = false;
    int _moveDirectionInfluenceRate;
    /// The rest value: "_WindDirection" of `mat` when the trigger first became active.
    float startRate = 0;
    /// The elf's velocityX at the previous trigger-stay contact.
    float lastRate = 0;
    /// Measured speed of objCloth, negative towards -x.
    float _speed = 0;
    /// The cloth's own movement has eased the sway in and not yet out.
    bool inWind = false;
    /// objCloth's position at this and the previous physics step (the origin at first).
    engine::Vector3 curpos;
    engine::Vector3 lastpos;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void ChangeElves();
    bool IsElf(const engine::Collider2D& other) const;
    float ElfVelocity() const;
    void SetWind(float value);
    float Wind() const;
    engine::Routine EaseIn(float rate);
    engine::Routine EaseOut();
    /// Writes from + c * (to - from) each frame, c = elapsed / duration (clamped), until
    /// `duration` has passed; a duration of 0 writes nothing.
    engine::Routine Ease(float from, float to, float duration);

    engine::Action::Token elvesToken_ = 0;
};
