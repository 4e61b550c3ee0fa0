/*
 * Settles a knocked-out fighter into a fixed lying pose and handles the torn shirt.
 * Rotation_TO_Fix looks the clip's name up in kPoses and writes the angles, and for some poses the
 * height, straight to the transform, after stopping LookAtScript from turning the body.
 * RipOffShirt works on its own and leaves the removal to a sequence.
 */
#include "fight/body/fix_rotation_on_key_frame.h"

#include "fight/body/look_at_script.h"
#include "foundation/play_single_audio.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/sequence/sequence.h"

namespace mma {

namespace {

// When setHeight is false the height is ignored and the body stays at the level it has.
struct KnockoutPose {
    const char* name;
    float x, z;
    bool setHeight;
    float height;
};

// Pitch and roll of each lying pose; the yaw stays where the fall left it.
constexpr KnockoutPose kPoses[] = {
    {"KOStomach 1", 0.063975f, -0.0185f, false, 0},
    {"KOFront", 3.61f, -0.122f, true, 0.993f},
    {"LeftHitKO", 4.193f, -0.2218f, true, 0.994f},
    {"RightHitKO", 4.376f, -1.037f, true, 0.994f},
    {"AnyKO", 4.376f, -1.037f, true, 0.994f},
    {"FrontKickKO", 4.376f, -1.037f, true, 0.994f},
};

}  // namespace

// The face goes to "KO" for whatever name comes in; a name not in kPoses changes nothing else.
void FixRotationOnKeyFrame::Rotation_TO_Fix(const std::string& AnimationString) {
    LookAtScript* look = GetComponent<LookAtScript>();
    if (look)
        if (Animator* face = look->MeshAnimator.get()) face->Play("KO", -1, 0);
    for (const KnockoutPose& pose : kPoses) {
        if (AnimationString != pose.name) continue;
        // Left on, its FixedUpdate would blend the body back to a pure yaw and lose the pitch and
        // roll set here. This class does not switch it on again.
        if (look) look->enabled = false;
        Transform* t = transform();
        // "LeftHitKO" at a yaw of 90 ends as (4.193, 90, -0.2218), then at height 0.994.
        t->SetEulerAngles({pose.x, t->eulerAngles().y, pose.z});
        if (pose.setHeight) {
            Vector3 p = t->position();
            p.y = pose.height;
            t->SetPosition(p);
        }
        return;
    }
}

void FixRotationOnKeyFrame::RipOffShirt() {
    T_Shirt = TransformDeepChildExtension::FindDeepChild(transform(), "RippedShirt");
    if (Transform* shirt = T_Shirt.get()) {
        if (auto* animator = shirt->gameObject()->GetComponent<Animator>()) animator->enabled = true;
        StartCoroutine(DestroyShirt(shirt->gameObject()), "DestroyShirt");
    }
    if (GameObject* scream = ScreamSoundGO.get())
        if (auto* audio = scream->GetComponent<PlaySingleAudio>()) audio->SucessSound();
}

Sequence FixRotationOnKeyFrame::DestroyShirt(Ref<GameObject> shirt) {
    co_await Wait(0.6f);
    // Held as a Ref and checked again, because the shirt may have gone during the wait.
    if (GameObject* g = shirt.get()) world().Destroy(g);
}

MMA_COMPONENT(FixRotationOnKeyFrame, "FixRotationOnKeyFrame")
    .Method("Rotation_TO_Fix", &FixRotationOnKeyFrame::Rotation_TO_Fix)
    .Method("RipOffShirt", &FixRotationOnKeyFrame::RipOffShirt);

}  // namespace mma
