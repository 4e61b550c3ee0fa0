/*
 * Turns the camera towards its target again on each update, so it follows a moving fighter. Awake
 * gives a first aim at Player2Head, and Update then chooses the head by Player1WinsBool.
 */
#include "fight/ending/replay_cams.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

void ReplayCams::Awake() {
    if (GameObject* head = Player2Head.get()) transform()->LookAt(head->transform()->position() + OffsetPlayer);
}

void ReplayCams::Update() {
    GameObject* head = (Player1WinsBool ? Player1Head : Player2Head).get();
    if (head) transform()->LookAt(head->transform()->position() + OffsetPlayer);
    // The goal is always one unit ahead of the current position, so it is never reached and the
    // camera keeps creeping; velocity must persist between frames.
    if (ReplayCamBool) {
        const Vector3 ahead = transform()->position() + transform()->forward();
        transform()->SetPosition(
            Vector3::SmoothDamp(transform()->position(), ahead, velocity, SpeedOfCam, time().deltaTime));
    }
}

MMA_COMPONENT(ReplayCams, "ReplayCams");

}  // namespace mma
