/*
 * Places the fight camera each frame and holds a few smaller camera helpers. CameraScript's
 * LateUpdate derives midpoint, direction and distance from the two fighters, then takes one of
 * three branches, in this priority: re-adjusting, continuous shaking or plain following. The
 * knockout roll is tested before them and returns early. The flags and the registered methods
 * mostly set state that a later LateUpdate reads. The helper components work apart from
 * CameraScript and share no state with it.
 */
#include "fight/presentation/camera_script.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflect.h"

namespace mma {
namespace {

constexpr float kPlayerSideTurn = -70, kOpponentSideTurn = -110;
constexpr float kFollowSmoothing = 0.45f, kAdjustSmoothing = 0.3f, kCamPosSmoothing = 0.3f, kRollSmoothing = 5;
constexpr float kAdjustSeconds = 1.5f, kShakeEvery = 1, kSingleShakeSeconds = 0.45f;

Vector3 Turn(Vector3 v, float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up()) * v; }

}  // namespace

bool CameraScript::InsideRing(Vector3 p) {
    return p.x >= -kRingSquare && p.x <= kRingSquare && p.z >= -kRingSquare && p.z <= kRingSquare;
}

// The ground flag wins over the side flags. A side turn needs exactly one of its flags; with both
// or neither set the result is the chosen angle negated, so a CameraAngle of 90 gives -90.
float CameraScript::TurnAngle() const {
    if (GroundBool) return 0;
    if (CamRotatePlayer1 && !CamRotatePlayer2) return kPlayerSideTurn;
    if (CamRotatePlayer2 && !CamRotatePlayer1) return kOpponentSideTurn;
    return -CameraAngle;
}

void CameraScript::Start() {
    GameObject* p1 = Player1.get();
    GameObject* p2 = Player2.get();
    if (!p1 || !p2) return;
    const Vector3 a = p1->transform()->position(), b = p2->transform()->position();
    dir1 = Turn(a - b, -CameraAngle);
    distance = std::max(Vector3::Distance(a, b), kMinDistance);
    MiddlePoint = (a + b) * 0.5f;
    transform()->SetPosition(MiddlePoint + dir1.normalized() * distance + Offset);
}

void CameraScript::LateUpdate() {
    const float dt = time().deltaTime;
    Transform* self = transform();
    if (RotateCamBool) {
        const Vector3 euler = self->eulerAngles();
        // The goal is set 180 degrees from the current angle each frame, so it keeps receding and
        // the roll goes on while the flag is set. Returning here also stops the following and the
        // CamPOS object.
        self->SetEulerAngles(Vector3::SmoothDamp(euler, euler + Vector3{0, 0, -180}, rollVelocity_, kRollSmoothing, dt));
        return;
    }
    GameObject* p1 = Player1.get();
    GameObject* p2 = Player2.get();
    if (!p1 || !p2) return;
    const Vector3 a = p1->transform()->position(), b = p2->transform()->position();
    MiddlePoint = (a + b) * 0.5f;
    dir1 = p1->transform()->forward() * -1.0f;
    // Fighters 1 apart still get 2.344005, 3 apart get 3, and 10 apart get 4.
    distance = std::clamp(Vector3::Distance(a, b), kMinDistance, kMaxDistance);
    if (!GroundBool) dir1 = Turn(dir1, TurnAngle());

    // The test uses the camera's place before this frame's move. Inside, the height is 1.25 and
    // the look point lies 1.25 / 1.15, about 1.09, above the midpoint; outside they are 2.05 and
    // about 1.52.
    Inside = InsideRing(self->position());
    Offset = {0, Inside ? kInsideHeight : kOutsideHeight, 0};
    const Vector3 look = MiddlePoint + Vector3{0, Offset.y / (Inside ? 1.15f : 1.35f), 0};
    const Vector3 target = MiddlePoint + dir1.normalized() * distance + Offset;

    if (AdjustCamBool) {
        self->LookAt(MiddlePoint + Vector3{0, Offset.y / 1.15f, 0});
        self->SetPosition(Vector3::SmoothDamp(self->position(), target, velocity, kAdjustSmoothing, dt));
        CamAdjustingF += dt;
        // The adjustment switches itself off after 1.5 seconds; a shake requested meanwhile shows
        // only once this branch lets go.
        if (CamAdjustingF > kAdjustSeconds) {
            AdjustCamBool = false;
            CamAdjustingF = 0;
        }
    } else if (CamShakingBool) {
        GroundTimerF += dt;
        // RandomOffset holds between draws, so the camera eases toward one displaced goal for
        // about a second and then toward the next.
        if (GroundTimerF > kShakeEvery) {
            RandomCamMovementGround();
            GroundTimerF = 0;
        }
        self->SetPosition(Vector3::SmoothDamp(self->position(), target + RandomOffset, velocity, kFollowSmoothing, dt));
        self->LookAt(look);
    } else {
        self->LookAt(look);
        const Vector3 goal = SingleShakeBool ? target + RandomOffset : target;
        self->SetPosition(Vector3::SmoothDamp(self->position(), goal, velocity, kFollowSmoothing, dt));
    }

    // CamPOS keeps the inside height even when the camera itself is raised outside the ring. It
    // eases with velocity2, because sharing one velocity would mix the two motions.
    Offset = {0, kInsideHeight, 0};
    if (GameObject* pos = CamPOS.get()) {
        Transform* t = pos->transform();
        t->SetPosition(Vector3::SmoothDamp(t->position(), MiddlePoint + dir1.normalized() * distance + Offset, velocity2,
                                           kCamPosSmoothing, dt));
    }
}

void CameraScript::StartSingleShake() { StartCoroutine(SingleShake()); }

Sequence CameraScript::SingleShake() {
    // LateUpdate adds this offset while the flag is up, so the goal is displaced for 0.45 seconds
    // and the usual smoothing then brings the camera back.
    RandomCamMovementGround();
    SingleShakeBool = true;
    co_await Wait(kSingleShakeSeconds);
    SingleShakeBool = false;
}

// The draws are in thousandths: 150 becomes 0.15, which keeps the offset within 0.3 on each axis.
void CameraScript::RandomCamMovementGround() {
    const int a = random().Range(-300, 300);
    const int b = random().Range(-300, 300);
    const int c = random().Range(-300, 300);
    RandomOffset = {a / 1000.0f, c / 1000.0f, b / 1000.0f};
}

void CameraScript::GroundTONormal_Cam() {
    CamAdjustingF = 0;
    AdjustCamBool = true;
}

void CameraScript::CameraAngleFunc(float anglevalue) {
    // An input of 0.5 gives 90 degrees.
    CameraAngle = anglevalue * 180;
    Debug().Log("Camera angle " + std::to_string(CameraAngle));
}

// ---- CamShake ----

void CamShake::Awake() {
    if (!camTransform) camTransform = transform();
}

void CamShake::OnEnable() {
    if (Transform* t = camTransform.get()) originalPos = t->localPosition;
}

void CamShake::Update() {
    Transform* t = camTransform.get();
    if (!t) return;
    if (shakeDuration > 0) {
        t->localPosition = originalPos + random().insideUnitSphere() * shakeAmount;
        // With a decreaseFactor of 2, a duration of 1 lasts half a second.
        shakeDuration -= time().deltaTime * decreaseFactor;
    } else {
        shakeDuration = 0;
        // Idle frames write the rest position too, so a local move made by other code is undone
        // until OnEnable records a new one.
        t->localPosition = originalPos;
    }
}

// ---- CamInside ----

namespace {
void SetNearPlane(Collider& other, float nearPlane) {
    GameObject* go = other.gameObject();
    if (!go || !go->CompareTag("Cam")) return;
    if (auto* camera = go->GetComponent<Camera>()) camera->nearClipPlane = nearPlane;
}
}  // namespace

void CamInside::OnTriggerEnter(Collider& other) { SetNearPlane(other, 0.01f); }
void CamInside::OnTriggerExit(Collider& other) { SetNearPlane(other, 0.8f); }

void NextRoundCam::WinBoardShow() {
    if (GameObject* go = WinBoardGO.get()) go->SetActive(true);
}

void LookAtCam::Start() {
    // Looked up once, so a later change of main camera is not followed; with none found, the
    // object keeps its rotation.
    if (Camera* main = Camera::main(world())) mainCam_ = main->transform();
}

void LookAtCam::LateUpdate() {
    if (Transform* cam = mainCam_.get()) transform()->LookAt(cam->position(), v);
}

MMA_COMPONENT(CameraScript, "CameraScript")
    .Method("StartSingleShake", &CameraScript::StartSingleShake)
    .Method("RandomCamMovementGround", &CameraScript::RandomCamMovementGround)
    .Method("GroundTONormal_Cam", &CameraScript::GroundTONormal_Cam)
    .Method("CameraAngleFunc", &CameraScript::CameraAngleFunc);
MMA_COMPONENT(CamShake, "CamShake");
MMA_COMPONENT(CamInside, "CamInside");
MMA_COMPONENT(NextRoundCam, "NextRoundCam").Method("WinBoardShow", &NextRoundCam::WinBoardShow);
MMA_COMPONENT(LookAtCam, "LookAtCam");

}  // namespace mma
