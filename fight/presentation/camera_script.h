// The fight camera: behind the player's fighter, looking at the fighters' midpoint, turned aside
// by a set angle, at a distance that follows their separation. Other parts of the fight switch it
// into side views, ground framing, shaking, a re-adjustment and a knockout roll through its flags.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequence/sequence.h"

namespace mma {

class CameraScript : public Component {
public:
    static constexpr float kMinDistance = 2.344005f;
    static constexpr float kMaxDistance = 4;
    static constexpr float kRingSquare = 4.151f;
    static constexpr float kInsideHeight = 1.25f, kOutsideHeight = 2.05f;

    Ref<GameObject> Player1, Player2, CamPOS;
    float CameraAngle = 0;  // degrees

    Vector3 MiddlePoint, dir1;
    float distance = kMinDistance;
    Vector3 Offset{0, kInsideHeight, 0};
    bool Inside = true;
    Vector3 velocity, velocity2;
    Vector3 RandomOffset;
    float GroundTimerF = 0, CamAdjustingF = 0;

    bool GroundBool = false, CamRotatePlayer1 = false, CamRotatePlayer2 = false, CamShakingBool = false,
         SingleShakeBool = false, AdjustCamBool = false, RotateCamBool = false;

    void StartSingleShake();
    void RandomCamMovementGround();
    void GroundTONormal_Cam();
    void CameraAngleFunc(float anglevalue);

    // The side turn for the current flags, in degrees about the vertical axis (0 on the ground).
    float TurnAngle() const;
    static bool InsideRing(Vector3 position);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Sequence SingleShake();
    Vector3 rollVelocity_;  // the roll keeps its own smoothing state
};

// A timed shake of a transform's local position.
class CamShake : public Component {
public:
    Ref<Transform> camTransform;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    Vector3 originalPos;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

// Inside its volume the camera tagged "Cam" clips close to itself.
class CamInside : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// The between-round camera's animation shows the board through this event.
class NextRoundCam : public Component {
public:
    Ref<GameObject> WinBoardGO;
    void WinBoardShow();
};

// Keeps its object facing the main camera.
class LookAtCam : public Component {
public:
    Vector3 v{0, 1, 0};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Ref<Transform> mainCam_;
};

}  // namespace mma
