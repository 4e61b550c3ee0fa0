// The physics of one world: `world.Get<Physics>()`.
//
// Each fixed step (after FixedUpdate, see world.h) it moves the dynamic rigid bodies, finds which
// colliders touch, pushes dynamic bodies out of solid colliders, and then calls the trigger and
// collision callbacks (collider.h says who hears what): first every contact that ended, then the
// new and continuing ones, in the order the colliders were enabled. Callbacks may enable, disable,
// move or destroy colliders; what they change counts from the next step.
//
// A step reads each collider's place from its parents at most once (a collider whose chain of
// places reads as on the last step keeps its shape; collider.h) and keeps the rigid body it found
// until the parents or the world's bodies change; colliders and bodies keep the components that hear
// their contacts until an object or a component is made or destroyed. A sort and sweep along x finds the pairs whose bounds
// overlap, so a step costs about the colliders plus the pairs near each other that can report (two
// static solids never do), not their square. Once its lists have grown, a step allocates nothing.
#pragma once

#include <cstdint>
#include <limits>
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
    // A body was made or destroyed: the colliders look for theirs again.
    void BodiesChanged() { ++bodyEpoch_; }

private:
    struct Entry {
        Ref<Collider> collider;
        std::uint64_t id;  // new on every enable, so a collider switched off and on starts afresh
        std::uint32_t rank;  // its place in the last step's sweep order, to start this one from
        // The box around the collider's shape as it was at `boundsSerial` (see Collider::shapeSerial_).
        std::uint64_t boundsSerial = 0;
        float min[3] = {}, max[3] = {};
    };
    struct Live {
        Collider* collider;
        const GameObject* object;  // the collider's
        std::uint64_t id;
        Rigidbody* body;
        WorldShape shape;
        float min[3], max[3];  // the box along the world axes around the shape, and the contact offset
        bool reports;          // a trigger or on a body: two colliders of which neither is never report
        std::size_t entry;
    };
    struct Contact {
        Ref<Collider> a, b;  // a was enabled first
        Ref<Rigidbody> bodyA, bodyB;
        std::uint64_t idA = 0, idB = 0;
        bool trigger = false;
        Vector3 point;
        Vector3 normal;  // from b towards a
        bool dropped = false;  // an Enter that never began: switched off by an earlier callback
        bool operator<(const Contact& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    enum class Call { Enter, Stay, Exit };
    struct PendingCall {
        Call call;
        bool ended;  // of ended_ rather than contacts_
        std::uint32_t index;
    };

    void Gather();
    void Order();
    void SortOrder(std::size_t fresh);  // order_ by min x: an insertion sort unless many are new
    void Sweep();
    void Pair(std::size_t i, std::size_t j);
    void Integrate(float dt);
    void Resolve();
    bool StillOn(const Ref<Collider>& c, std::uint64_t id) const;
    void GatherReceivers();
    bool Calm() const;
    void Deliver(Call call, const Contact& contact);
    static std::uint8_t Reaches(Call call, bool trigger);  // the override a call reaches
    static bool Heard(const Collider& c, const Rigidbody* body, std::uint8_t reaches);
    // `reaches`: Reaches(call, contact.trigger), found once a contact.
    void Tell(Call call, std::uint8_t reaches, Collider& self, const Ref<Rigidbody>& selfBody, Collider& other,
              Rigidbody* otherBody, const Contact& contact, bool selfIsA);
    template <class Owner>
    void Hear(Call call, std::uint8_t reaches, GameObject& go, const Ref<Owner>& owner, const ContactHearers& hearers,
              Collider& other, const Ref<Collider>& otherRef, const Collision& collision, bool trigger);

    World& world_;
    std::vector<Entry> colliders_;  // in the order of enabling, so by id
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Contact> contacts_;  // sorted by (idA, idB)
    std::uint64_t nextId_ = 1;
    std::uint64_t bodyEpoch_ = 1;
    bool stepping_ = false;
    std::uint64_t signOns_ = 0;  // collider sign-ons and sign-offs, to see a callback's
    std::uint64_t signOnsAtDelivery_ = 0;
    std::uint64_t objectsAtDelivery_ = 0;  // the world's objectsVersion() when the callbacks began
    std::uint32_t lastCount_ = 0;  // how many the last step ordered
    // The step's working lists, kept between steps so that they stop allocating.
    std::vector<Live> live_;
    std::vector<std::uint32_t> order_;  // live_ by min x
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint64_t> lastLive_;  // the ids of the last step's live colliders, in order
    bool sameLive_ = false;                // this step's are those: last step's order_ is nearly right
    std::vector<Contact> now_;
    std::vector<Contact> ended_;
    struct Overlap {
        std::uint32_t i, j;  // in live_, i enabled first
        ShapeContact contact;  // as the pair was found
        bool operator<(const Overlap& o) const { return i != o.i ? i < o.i : j < o.j; }
    };
    std::vector<Overlap> resolve_;
    std::vector<PendingCall> calls_;
    // What each pair's shape test answered, with the shapes' serials (Collider::shapeSerial_): a
    // pair whose two shapes were not made afresh since gets the same answer without the test.
    struct PairTest {
        std::uint64_t idA, idB;
        std::uint64_t shapeA, shapeB;
        bool trigger, touching;
        ShapeContact contact;
    };
    const PairTest* TestedBefore(std::uint64_t idA, std::uint64_t idB);
    std::vector<PairTest> tested_;        // this step's, as the sweep meets them
    std::vector<PairTest> testedBefore_;  // the last step's
    std::size_t testedCursor_ = 0;        // in testedBefore_, past the last one found
};

}  // namespace mma
