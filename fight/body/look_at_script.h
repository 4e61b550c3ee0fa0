// Turns a fighter towards the other one and measures the distance between the two. Both run on
// every third physics step; everything in the fight that gates on the distance reads `Distance`.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class LookAtScript : public Component {
public:
    Ref<GameObject> OtherOpponent;
    // Share of the remaining turn done per update: 0 freezes the facing, 1 or more snaps.
    float TimerFloat = 2;
    Quaternion newRotation;
    float Distance = 0;
    Ref<Animator> PlayerAnimator;
    Ref<Animator> MeshAnimator;  // the face; may be missing
    bool FacingSmmoth = false;
    float T = 0;
    int noteachFrame = 0;

    void InstantRotation();
    void ResetSmooth();
    void Z_Angry();
    void Z_Pain();

    // The yaw that faces `to` from `from`, height ignored; atan2 keeps it defined along the z axis.
    static Quaternion FacingYaw(Vector3 from, Vector3 to);

protected:
    void FixedUpdate() override;
};

}  // namespace mma
