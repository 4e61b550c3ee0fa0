// The physics of one world: `world.Get<Physics>()`.
//
// Each fixed step (after FixedUpdate, see world.h) it moves the dynamic rigid bodies, finds which
// colliders touch, pushes dynamic bodies out of solid colliders, and then calls the trigger and
// collision callbacks (collider.h says who hears what): first every contact that ended, then the
// new and continuing ones, in the order the colliders were enabled. Callbacks may enable, disable,
// move or destroy colliders; what they change counts from the next step.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace mma {

class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr int kAllLayers = ~0;
    // Solid colliders this close count as touching, so a body resting on another keeps its contact.
    static constexpr float kContactOffset = 0.01f;

    explicit Physics(World& world);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vector3 gravity{0, -9.81f, 0};

    // The nearest collider on the line from `from` to `to`, of the layers in `layerMask`
    // (bit n for GameObject::layer n). A collider the line starts inside is not hit.
    bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, bool hitTriggers = true, int layerMask = kAllLayers);
    bool Linecast(Vector3 from, Vector3 to, bool hitTriggers = true, int layerMask = kAllLayers);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = true,
                 int layerMask = kAllLayers);

    // One fixed step; the world runs it in its FixedStep phase.
    void Simulate(float dt);

    // Colliders and bodies sign on while enabled on an active object.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);

private:
    struct Entry {
        Ref<Collider> collider;
        std::uint64_t id;  // new on every enable, so a collider switched off and on starts afresh
    };
    struct Live {
        Collider* collider;
        std::uint64_t id;
        Rigidbody* body;
        WorldShape shape;
    };
    struct Contact {
        Ref<Collider> a, b;  // a was enabled first
        std::uint64_t idA = 0, idB = 0;
        bool trigger = false;
        Vector3 point;
        Vector3 normal;  // from b towards a
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    enum class Call { Enter, Stay, Exit };

    std::vector<Live> Gather();
    void Integrate(float dt);
    void Resolve(const std::vector<std::pair<std::size_t, std::size_t>>& pairs, std::vector<Live>& live);
    bool StillOn(const Ref<Collider>& c, std::uint64_t id) const;
    void Deliver(Call call, const Contact& contact);
    void Tell(Call call, Collider& self, Collider& other, const Contact& contact, bool selfIsA);

    World& world_;
    std::vector<Entry> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::map<Key, Contact> contacts_;
    std::uint64_t nextId_ = 1;
};

}  // namespace mma
