#pragma once
// ClothesControl: a piece of clothing. It hangs by its hanging point on a path and slides
// along it by the parameter `t`; at a path's end it moves over to another path it touches
// or falls under physics until it touches a path again. The possessed piece of the
// controlled elf moves under the horizontal input. Each frame it first dries (check points
// in the light of the registered suns raise SunPercent; at 100 it is dry, "晒干了！"),
// then moves. Touching a defeat area raises OnDefeat.

#include <memory>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class FixedJoystick;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class PathProvider;

class ClothesControl : public engine::Component {
public:
    // --- designer settings and state, in the order the piece's data lists them ---
    /// The piece's picture; its bounds place the check points.
    engine::Ref<engine::SpriteRenderer> clothes;
    /// The hanging point (a child of the piece): the point that lies on the path.
    engine::Ref<engine::Transform> dragPoint;
    /// The piece's body: gravity scale 0 while on a path, 1 while falling.
    engine::Ref<engine::Rigidbody2D> rb;
    /// The piece's own sound source, added when the piece wakes.
    engine::Ref<engine::AudioSource> audioSource;
    /// Check points in world space; the grid is appended when the piece wakes.
    std::vector<engine::Vector2> checkPoints;
    /// Check points across the picture's width.
    int checkPointsRow = 4;
    /// Check points up the picture's height.
    int checkPointsColumn = 4;
    /// Lit points needed for the piece to dry at all.
    int checkPointsThreshold = 6;
    /// Dryness gained per second per lit point.
    float checkPointSunGain = 0.5f;
    /// The path the piece hangs on now; none while falling or resting off any path.
    engine::Ref<PathProvider> path;
    /// The path most recently touched, taken over at the end of the current one.
    engine::Ref<PathProvider> newPath;
    /// The path left last, kept while the piece still touches it.
    engine::Ref<PathProvider> oldPath;
    /// World units per second at full input.
    float speed = 5;
    /// This frame's count of lit (point, sun) pairs.
    int LegacyNum = 0;
    /// The piece's position at the end of the previous frame's drying step.
    engine::Vector2 LastFramePos;
    /// Dryness in percent; 100 or more is dry (not capped).
    float SunPercent = 0;
    /// The piece is dry; the drying side no longer runs.
    bool isComplete = false;
    /// Raised once, when the piece becomes dry.
    engine::Action OnComplete;
    /// Raised each time the piece touches a defeat area.
    engine::Action OnDefeat;
    /// An elf is inside the piece.
    bool isPossessed = false;
    /// The piece has left its path and is under gravity.
    bool isFalling = false;
    /// The parameter on `path`, kept in [0, 1] by the per-frame step.
    float t = 0;
    /// Vertical distance from the piece's position up to its hanging point.
    float height = 2;
    /// Sign applied to the input along the path (1: right increases t).
    int direction = 1;
    /// The sun-gain loop plays; movement sounds are held back meanwhile.
    bool isPlayingSunGain = false;
    /// The movement-sound routine runs.
    bool isPlayingMove = false;
    /// The begin-move clip was played since the last stop.
    bool hasPlayMoveBegin = false;
    /// The end-move clip was played since the last start.
    bool hasPlayMoveEnd = false;
    /// The running movement-sound routine, or none.
    engine::RoutineHandle moveSoundRoutine;

    // Kept for the level data; no behaviour reads them.
    engine::Vector3 offset;
    float zCoord = 0;
    engine::Ref<engine::FixedJoystick> joystick;
    float gravity = 9.81f;
    engine::Vector3 verticalVelocity;

    /// Leaves the path (moving over to another touched path, else falling) and takes the
    /// upward speed `jumpForce`. Ignored while not on a path.
    void Jump(float jumpForce);
    void OnPossess() { isPossessed = true; }
    void OnUnPossess() { isPossessed = false; }
    /// Stops the movement sounds.
    void StopMoveSound();
    /// Fallen and lying still on something solid (the ground, say): no longer falling in
    /// any sense a player can see.
    bool IsResting() const;

    // --- engine hooks ---
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    /// The line a jump left while the piece is in the air from it, else none.
    engine::Ref<PathProvider> jumpedFrom;
    /// The line the piece last fell off.
    engine::Ref<PathProvider> fellFrom;
    /// Frames in a row the fallen piece has stood still.
    int restFrames = 0;
    /// Step 4 of the frame: an idle piece takes the parameter of its hanging point `h`, or
    /// runs off the line when `h` lies beyond its ends.
    void FollowHangingPoint(const PathProvider& p, engine::Vector3 h);
    /// The parameter a piece hanging at `h` takes on `p`.
    float ParameterOf(const PathProvider& p, engine::Vector3 h) const;
    // Hanging and falling.
    void AttachToStick();
    void StartFall();
    // Sounds, all on the piece's own source.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    void StopSound();
    engine::Routine PlayMoveSound(float firstWait);
    void UpdateMoveSound(float a);
    // Drying.
    void GetCheckPoints();
    void UpdateCheckPoints();
    void CheckLeagacyPoints();
    void GainSunPercent();
    void Complete();
    bool IsMovedByControlledElf() const;
    /// The body moves up (a jump in the air).
    bool Rising() const;
};

/// On a part of the piece with a solid collider: stops an idle piece when a bump ends.
class ClothesCollider : public engine::Component {
public:
    /// The piece's controller.
    engine::Ref<ClothesControl> con;

    void OnCollisionExit2D(engine::Collision2D& collision) override;
};
