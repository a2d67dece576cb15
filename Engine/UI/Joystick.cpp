/*
 * Combines a held value, pointer drags and key axes into one deflection, and moves the handle to
 * show it. A hold outranks a drag, and a drag outranks the keys. The sources store their result in
 * input_ and call PlaceHandle, while per-axis dead zone and snapping are applied only when
 * Horizontal or Vertical is read. Update follows the JoystickHold service, so sticks created
 * during a hold take it up too.
 */
#include "Engine/UI/Joystick.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/FixedJoystick.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

ENGINE_ENUM_NAMES(engine::Joystick::AxisOptions, "Both", "Horizontal", "Vertical");

namespace engine {

namespace {
Vector2 ClampUnit(Vector2 v) {
    return {Mathf::Clamp(v.x, -1.f, 1.f), Mathf::Clamp(v.y, -1.f, 1.f)};
}
}  // namespace

float Joystick::Shape(float v, bool snap) const {
    // The test for 0 matters when deadZone is 0: a resting stick with snapping on would otherwise
    // read -1.
    if (std::fabs(v) < deadZone || v == 0) return 0;
    if (!snap) return v;
    return v > 0 ? 1.f : -1.f;
}

float Joystick::Horizontal() const {
    // A held value skips axisOptions, the dead zone and snapping, and Vertical reads 0 meanwhile.
    if (held_) return Mathf::Clamp(*held_, -1.f, 1.f);
    if (axisOptions == AxisOptions::Vertical) return 0;
    return Shape(input_.x, snapX);
}

float Joystick::Vertical() const {
    if (held_) return 0;
    if (axisOptions == AxisOptions::Horizontal) return 0;
    return Shape(input_.y, snapY);
}

void Joystick::SetInput(Vector2 value) {
    // Each axis is limited on its own, so (1, 1) is kept, whereas OnDrag limits the length of the
    // vector to 1.
    input_ = ClampUnit(value);
    if (axisOptions == AxisOptions::Horizontal) input_.y = 0;
    if (axisOptions == AxisOptions::Vertical) input_.x = 0;
    PlaceHandle();
}

void Joystick::Hold(std::optional<float> value) {
    held_ = value;
    if (value)
        input_ = {Mathf::Clamp(*value, -1.f, 1.f), 0};
    else
        input_ = {};
    PlaceHandle();
}

void Joystick::ShowAtRest(bool atRest) {
    if (atRest == atRest_) return;
    atRest_ = atRest;
    PlaceHandle();
}

void Joystick::Awake() {
    if (!background) background = RectTransform::Of(&transform());
    if (!handle)
        if (Transform* t = transform().Find("Handle")) handle = RectTransform::Of(t);
}

// PlaceHandle sets offsets from the anchor, so the handle's anchors and pivot are put in the
// middle here; its size is passed back unchanged.
void Joystick::Start() {
    if (auto* hold = Runtime::Get().FindService<JoystickHold>()) Hold(hold->value);
    // The handle moves around the middle of the background.
    if (RectTransform* h = handle.Get())
        h->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, h->sizeDelta());
}

void Joystick::PlaceHandle() {
    RectTransform* h = handle.Get();
    RectTransform* bg = background.Get();
    if (!h || !bg) return;
    Rect r = bg->rect();
    Vector2 radius{r.width * 0.5f, r.height * 0.5f};
    // Resting display comes first, then a hold, then the live input. Only the picture is affected:
    // on a background 200 wide, 0.5 moves the handle 50 at handleRange 1.
    Vector2 d = atRest_ ? Vector2{} : held_ ? Vector2{*held_, 0} : input_;
    h->SetAnchoredPosition({d.x * radius.x * handleRange, d.y * radius.y * handleRange});
}

void Joystick::Update() {
    // Acts only on a change, since Hold with no value resets input_ and would wipe out a drag or
    // the keys every frame. While the service exists, its value replaces one set by calling Hold
    // directly.
    if (auto* hold = Runtime::Get().FindService<JoystickHold>(); hold && hold->value != held_)
        Hold(hold->value);
    if (held_ || dragging_) return;
    // Keys drive the stick while no finger is on it.
    Vector2 keys{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    if (keys.x != 0 || keys.y != 0) {
        SetInput(keys);
        // Remembered so that releasing the keys centres the stick once, without clearing a
        // deflection that SetInput received from elsewhere.
        fromKeys_ = true;
    } else if (fromKeys_) {
        SetInput({});
        fromKeys_ = false;
    }
}

// Ends the drag so that a stick disabled under a finger does not come back deflected. A hold is
// kept.
void Joystick::OnDisable() {
    dragging_ = false;
    input_ = {};
    PlaceHandle();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    dragging_ = true;
    fromKeys_ = false;
    // The latest press owns the stick; OnDrag and OnPointerUp ignore events from other pointers.
    pointerId_ = eventData.pointerId;
    // The deflection depends on the pointer's position and not its movement, so a press alone
    // already moves the stick.
    OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (held_ || !dragging_ || eventData.pointerId != pointerId_) return;
    RectTransform* bg = background.Get();
    if (!bg) return;
    Canvas* c = Canvas::Of(gameObject());
    const Camera* cam = c ? c->worldCamera() : nullptr;
    // Measure in screen pixels: the radius is the background's on-screen half size.
    Vector3 corners[4];
    bg->GetWorldCorners(corners);
    Vector2 lo = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    Vector2 hi = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    Vector2 centre = (lo + hi) * 0.5f;
    Vector2 radius{std::fabs(hi.x - lo.x) * 0.5f, std::fabs(hi.y - lo.y) * 0.5f};
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 d = eventData.position - centre;
    // Reads 1 at the background's edge: 50 pixels right of centre with a radius of 100 gives 0.5.
    Vector2 in{d.x / radius.x, d.y / radius.y};
    if (axisOptions == AxisOptions::Horizontal) in.y = 0;
    if (axisOptions == AxisOptions::Vertical) in.x = 0;
    // Measured after the unused axis is dropped, so that axis counts neither towards the dead zone
    // nor the limit. Longer vectors keep their direction: (3, 4) becomes (0.6, 0.8).
    float m = in.Magnitude();
    if (m < deadZone)
        in = {};
    else if (m > 1)
        in = in / m;
    input_ = in;
    PlaceHandle();
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    dragging_ = false;
    input_ = {};
    PlaceHandle();
}

ENGINE_REFLECT(Joystick) {
    type.Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle);
}

ENGINE_REFLECT(FixedJoystick) {
    type.Base<Joystick>();
}

}  // namespace engine
