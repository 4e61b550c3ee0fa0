/*
 * Finds the world's enabled cameras and projects world points to pixels. Screen size, transform
 * and camera fields are read at each call, so changes show at once.
 */
#include "platform/media/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Camera, "Camera");

Camera* Camera::main(World& world) {
    Camera* best = nullptr;
    // The lowest serial wins, whatever order the search returns.
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled && c->CompareTag("MainCamera") && (!best || c->serial() < best->serial())) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial() < b->serial();
    });
    return out;
}

float Camera::aspect() const {
    const Screen& s = world().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Screen& s = world().screen();
    // Undoing the camera's position and then its rotation leaves the point in camera space, with z
    // along the view.
    Vector3 v = transform()->rotation().inverse() * (worldPoint - transform()->position());
    float nx, ny;
    if (orthographic) {
        // orthographicSize is half the view's height, so y equal to it gives ny = 1, the top edge.
        float h = orthographicSize > 0 ? orthographicSize : 1e-5f;
        nx = v.x / (h * aspect());
        ny = v.y / h;
    } else {
        float f = 1.0f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Keeps the division away from 0; the returned z is still the real one, negative for a
        // point behind the camera.
        float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        nx = v.x * f / (aspect() * z);
        ny = v.y * f / z;
    }
    // Maps -1..1 to pixels: nx = 0 on a screen 800 wide gives 400.
    return {(nx + 1) * 0.5f * static_cast<float>(s.width), (ny + 1) * 0.5f * static_cast<float>(s.height), v.z};
}

}  // namespace mma
