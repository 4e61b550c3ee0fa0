// A body the physics step moves. A kinematic body moves only when code moves it; a dynamic one
// falls under gravity, carries its velocity and is pushed out of the solid colliders it runs into
// (position constraints hold it on the frozen world axes). Rotation is never simulated, so the
// rotation constraints are only recorded for the code that reads them back.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/contact_hearers.h"

namespace mma {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;
    Vector3 angularVelocity;  // recorded only: rotation is not simulated
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body at once (the step does not interpolate headless).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // A continuous force over one fixed step (the engine's default force mode): the velocity
    // changes by force / mass x the fixed step, and the next physics step carries it. Kinematic
    // bodies ignore it.
    void AddForce(Vector3 force);
    // What the position constraints leave of a movement.
    Vector3 Constrain(Vector3 movement) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    ContactHearers hearers_;  // of this body's object
};

}  // namespace mma
