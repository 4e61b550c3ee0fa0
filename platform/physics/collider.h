// The base of the sphere, box and capsule colliders, and what a collision callback is told.
//
// A collider takes part in the physics step while it is enabled and its object is active. Two
// colliders touch when their world shapes overlap (the transforms' scale included: a sphere by its
// largest axis, a capsule's radius by the larger of its two cross axes). Colliders of one object,
// or of one rigid body, never touch each other. When at least one of two touching colliders is a
// trigger, both objects hear OnTriggerEnter, then OnTriggerStay on each later fixed step, then
// OnTriggerExit once they part or one is disabled or hidden; two solid colliders of which at least
// one has a rigid body report OnCollisionEnter/Stay/Exit the same way. A collider that is switched
// off and on again, or whose object is hidden and shown, starts its contacts afresh: a new Enter on
// the next fixed step even where it never stopped overlapping. The callbacks go to every component
// (disabled ones too) of the collider's object and, when different, of its rigid body's object,
// provided that object is active; the components are those the object had when the step's
// callbacks began (one added by a callback hears from the next step). A destroyed collider's
// contacts end without an Exit.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/geometry.h"
#include "platform/physics/rigidbody.h"

namespace mma {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // in the object's local space

    // The rigid body on this object or the nearest parent; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    WorldShape worldShape() const;

protected:
    // The shape, given where `center` lies in the world and the transform's rotation and scale.
    virtual WorldShape ShapeAt(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const = 0;
    // The collider's own sizes, all that ShapeAt reads besides its arguments.
    using Sizes = std::array<float, 3>;
    virtual Sizes sizes() const = 0;
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    // The physics step reads the parents once per step for the shape and keeps the body it found
    // while neither the chain of parents nor the world's set of bodies has changed.
    WorldShape StepShape(std::uint64_t bodyEpoch, Rigidbody*& body);
    // Between steps most colliders keep their place, or only the object at the top of their
    // chain (a fighter) moves. The shape is kept with every local place up the parents, the centre
    // and the sizes it was made from; when they read bit for bit the same it is used again, and
    // when only the top's position moved the sum is finished from where it stood before that last
    // addition. Either way the floats are those a full walk would give.
    struct Place {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    enum class Kept { None, Same, TopMoved };
    static constexpr int kKeptDepth = 12;
    Kept CompareKept() const;
    void Keep(const Vector3& beforeTop, const Quaternion& rotation, const Vector3& scale, const WorldShape& shape);
    int keptLevels_ = 0;  // 0: nothing kept
    std::array<const Transform*, kKeptDepth> keptChain_{};
    std::array<Place, kKeptDepth> keptPlaces_{};
    Vector3 keptCenter_;
    Sizes keptSizes_{};
    Vector3 keptBeforeTop_;
    Quaternion keptRotation_;
    Vector3 keptScale_;
    WorldShape keptShape_;
    std::uint64_t shapeSerial_ = 0;  // moves whenever a step's shape is made afresh
    Ref<Rigidbody> cachedBody_;
    std::uint64_t cachedChain_ = 0;
    std::uint64_t cachedEpoch_ = 0;  // the world's bodies count from 1
    bool hadBody_ = false;
    ContactHearers hearers_;  // of this collider's object
};

// What OnCollisionEnter/Stay/Exit is told; the pointers are valid during the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;   // where they touch, roughly
    Vector3 normal;  // from the other collider towards this one
};

}  // namespace mma
