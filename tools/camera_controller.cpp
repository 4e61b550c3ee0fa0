/*
 * Takes the gap to the ball once in Start and applies it again in each LateUpdate, after the ball
 * has moved; without a ball the camera stays put.
 */
#include "tools/camera_controller.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(CameraController, "CameraController");

void CameraController::Start() {
    if (Ball) offset = transform()->position() - Ball->transform()->position();
}

void CameraController::LateUpdate() {
    if (Ball) transform()->SetPosition(Ball->transform()->position() + offset);
}

}  // namespace mma
