// The smaller helpers of a fighter's body and the scenery: an animator that starts late, the
// developer aid for placing the seated submission, and an empty distance check.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

// Objects that share a clip start out of step: the animator is switched on `StartTime` s late.
class DifferentStartAnimator : public Component {
public:
    float StartTime = 0;

protected:
    void Start() override;

private:
    Sequence EnableLater();
};

// Developer aid: "p" starts the seated submission from its mark; the clip's freeze events record
// where the attacker ends so the mark can be moved to line the pair up.
class SubmissionAnimTScript : public Component {
public:
    Ref<GameObject> Player1GO, Player2GO;
    Ref<Transform> START_SubmissionPOS, EndSubmissionTransformPOS;
    Vector3 StartPos, EndPos, DifPos;
    bool Once = false, Once2 = false;

    void TimeFreeze1();
    void TimeFreeze2();

protected:
    void Update() override;
};

class DistanceCheck : public Component {
public:
    Ref<GameObject> Player1Pos, Player2Pos;
    Ref<Animator> Player1AnimC, Player2AnimC;
};

}  // namespace mma
