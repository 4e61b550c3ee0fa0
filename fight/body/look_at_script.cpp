/*
 * Keeps a fighter turned to the opponent by blending its rotation towards a yaw worked out from
 * the two positions. FixedUpdate does this with a share taken from TimerFloat, which ResetSmooth
 * sends through a slow ramp and which ends at a full snap. InstantRotation skips the blend, and
 * the Z_ methods only play faces.
 */
#include "fight/body/look_at_script.h"

#include <cmath>

#include "fight/animation/fighter_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

// Normalised linear blend along the shorter arc, clamped to 0..1.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (dot < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len < 1e-12f) return b;
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

Quaternion LookAtScript::FacingYaw(Vector3 from, Vector3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // On the same spot there is no direction, so the result is yaw 0, not the current heading.
    if (dx == 0 && dz == 0) return Quaternion::identity();
    // x goes first, so yaw 0 looks along +z and a target straight along +x gives 90.
    return Quaternion::Euler(0, std::atan2(dx, dz) * Mathf::Rad2Deg, 0);
}

void LookAtScript::FixedUpdate() {
    if (++noteachFrame % 3 != 0) return;
    noteachFrame = 0;
    GameObject* other = OtherOpponent.get();
    if (!other) return;
    const Vector3 own = transform()->position();
    const Vector3 target = other->transform()->position();
    Distance = Vector3::Distance(target, own);

    if (FacingSmmoth) {
        // Added on every third step only, so T reaches 2 after about 6 s of physics time.
        T += time().fixedDeltaTime;
        TimerFloat = T / 1.5f;
        if (T >= 2) {
            FacingSmmoth = false;
            T = 0;
            TimerFloat = 2;
        }
    }
    newRotation = FacingYaw(own, target);
    Animator* animator = PlayerAnimator.get();
    const bool resting = animator && animator->IsInState(fight::kOverlayLayer, fight::kNoAttack);
    // At T = 0.75 TimerFloat is 0.5 and the divided share 0.33; at the resting value of 2 it is
    // 1.33, which Nlerp clamps to a full turn.
    const float factor = resting ? TimerFloat : TimerFloat / 1.5f;
    transform()->SetRotation(Nlerp(transform()->rotation(), newRotation, factor));
}

void LookAtScript::InstantRotation() {
    if (GameObject* other = OtherOpponent.get())
        transform()->SetRotation(FacingYaw(transform()->position(), other->transform()->position()));
}

// T is not reset here, so a call during a ramp lets it run on from where it stands.
void LookAtScript::ResetSmooth() {
    TimerFloat = 0.25f;
    FacingSmmoth = true;
}

void LookAtScript::Z_Angry() {
    if (Animator* face = MeshAnimator.get()) face->Play("Angry", -1, 0);
}

void LookAtScript::Z_Pain() {
    if (Animator* face = MeshAnimator.get()) face->Play("Pain", -1, 0);
}

MMA_COMPONENT(LookAtScript, "LookAtScript")
    .Method("InstantRotation", &LookAtScript::InstantRotation)
    .Method("ResetSmooth", &LookAtScript::ResetSmooth)
    .Method("Z_Angry", &LookAtScript::Z_Angry)
    .Method("Z_Pain", &LookAtScript::Z_Pain);

}  // namespace mma
