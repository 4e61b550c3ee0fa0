/*
 * Circles a camera round a target, with x as the yaw and y as the pitch in degrees. Each
 * LateUpdate first brings the angles and the distance up to date from the input, then places the
 * camera behind the target, and last tests the line from the target to the camera and moves the
 * camera if something is in the way.
 */
#include "tools/test_cam_c.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(TestCamC, "TestCamC");

namespace {

// The engine's angle interpolation: along the shorter arc, t clamped to 0..1.
float LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference of -340 becomes 20, so the result runs from 350 to 370 and is
    // not wrapped back to 0.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Mathf::Clamp01(t);
}

}  // namespace

void TestCamC::Start() {
    x = 10;
    y = 8;
    // Adds to the constraints already set; physics must not turn a body whose rotation is set
    // here.
    if (auto* body = GetComponent<Rigidbody>()) body->constraints = body->constraints | RigidbodyConstraints::FreezeRotation;
}

void TestCamC::LateUpdate() {
    if (!target) return;
    auto& input = world().Get<Input>();
    const float dt = time().deltaTime;
    if (input.GetMouseButton(1)) {
        x += input.GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= input.GetAxis("Mouse Y") * ySpeed * 0.02f;
    } else if (input.GetAxis("Vertical") > 0 || input.GetAxis("Horizontal") != 0) {
        // Without a mouse drag, moving lets the yaw drift round behind the target.
        x = LerpAngle(transform()->eulerAngles().y, target->eulerAngles().y, rotationDampening * dt);
    }
    // The step grows with the distance: the same wheel turn moves twice as far at 10 as at 5.
    distance -= input.GetAxis("Mouse ScrollWheel") * dt * zoomRate * std::fabs(distance);
    distance = Mathf::Clamp(distance, minDistance, maxDistance);
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = Mathf::Clamp(y, yMinLimit, yMaxLimit);

    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    const Vector3 lift{0, targetHeight, 0};
    const Vector3 back = rotation * Vector3::forward();
    transform()->SetRotation(rotation);
    transform()->SetPosition(target->position() - back * distance + lift);

    // The line starts at the raised point the camera looks at, not at the target's own position.
    const Vector3 eye = target->position() + lift;
    if (!world().Get<Physics>().Linecast(eye, transform()->position(), hit)) return;
    GameObject* other = hit.gameObject();
    if (!other) return;
    // Anything without these two tags moves the camera at once; a tagged object does so only when
    // its centre is near enough to the camera.
    if (!other->CompareTag("Enemy") && !other->CompareTag("Friend")) {
        float d = Vector3::Distance(eye, {hit.point.x, hit.point.y - 5.5f, hit.point.z});
        transform()->SetPosition(target->position() - back * (d - 1) + lift);
    } else {
        float d = Vector3::Distance(eye, hit.point);
        if (Vector3::Distance(transform()->position(), other->transform()->position()) < d + 0.1f)
            transform()->SetPosition(target->position() - back * (d > 3 ? d - 1 : d + 3.5f) + lift);
    }
}

}  // namespace mma
