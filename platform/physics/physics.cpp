#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace mma {

namespace {

bool Dynamic(const Rigidbody* b) { return b && !b->isKinematic && b->isActiveAndEnabled(); }

// Pushes a dynamic body out along `n` and takes away the part of its velocity that runs into it.
void Push(Rigidbody* body, Vector3 n, float distance) {
    Transform* t = body->transform();
    t->SetPosition(t->position() + body->Constrain(n * distance));
    float into = Vector3::Dot(body->velocity, n);
    if (into < 0) body->velocity = body->Constrain(body->velocity - n * into);
}

constexpr int kResolvePasses = 4;
constexpr std::uint32_t kNoRank = 0xffffffffu;

// The shape's own box along the world's axes, with the contact offset: a long flat box (the
// canvas, a cage wall) would reach everything with the box around its bounding sphere. A shape
// that is not a number touches nothing: its box is parked past every other.
void Bounds(const WorldShape& s, float (&min)[3], float (&max)[3]) {
    if (s.kind == WorldShape::Kind::Box) {
        const float c[3] = {s.center.x, s.center.y, s.center.z};
        const float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
        for (int k = 0; k < 3; ++k) {
            float reach = Physics::kContactOffset;
            for (int i = 0; i < 3; ++i) {
                const Vector3& ax = s.axes[i];
                reach += std::fabs(k == 0 ? ax.x : (k == 1 ? ax.y : ax.z)) * h[i];
            }
            min[k] = c[k] - reach;
            max[k] = c[k] + reach;
        }
    } else {
        const float a[3] = {s.a.x, s.a.y, s.a.z}, b[3] = {s.b.x, s.b.y, s.b.z};
        const float reach = s.radius + Physics::kContactOffset;
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(a[k], b[k]) - reach;
            max[k] = std::max(a[k], b[k]) + reach;
        }
    }
    if (!(max[0] - min[0] >= 0) || !(max[1] - min[1] >= 0) || !(max[2] - min[2] >= 0)) {
        for (int k = 0; k < 3; ++k) {
            min[k] = std::numeric_limits<float>::infinity();
            max[k] = -std::numeric_limits<float>::infinity();
        }
    }
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Physics::Physics(World& world) : world_(world) {
    world.AddPhaseHook(Phase::FixedStep, [this] { Simulate(world_.time().fixedDeltaTime); });
}

// ---- sign-on ----

void Physics::Add(Collider* c) {
    ++signOns_;
    for (auto& e : colliders_)
        if (e.collider == c) return;
    colliders_.push_back({Ref<Collider>(c), nextId_++, kNoRank});
}

void Physics::Remove(Collider* c) {
    ++signOns_;
    std::erase_if(colliders_, [c](const Entry& e) { return !e.collider || e.collider == c; });
}

void Physics::Add(Rigidbody* b) {
    ++bodyEpoch_;
    for (auto& r : bodies_)
        if (r == b) return;
    bodies_.emplace_back(b);
}

void Physics::Remove(Rigidbody* b) {
    ++bodyEpoch_;
    std::erase_if(bodies_, [b](const Ref<Rigidbody>& r) { return !r || r == b; });
}

bool Physics::StillOn(const Ref<Collider>& c, std::uint64_t id) const {
    if (!c) return false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != colliders_.end() && it->id == id && it->collider == c.get();
}

// ---- the step ----

void Physics::Gather() {
    std::erase_if(colliders_, [](const Entry& e) { return !e.collider; });
    live_.clear();
    for (std::size_t e = 0; e < colliders_.size(); ++e) {
        Entry& entry = colliders_[e];
        Collider* c = entry.collider.get();
        if (!c->isActiveAndEnabled()) {
            entry.rank = kNoRank;
            continue;
        }
        Live l;
        l.collider = c;
        l.object = c->gameObject();
        l.id = entry.id;
        l.shape = c->StepShape(bodyEpoch_, l.body);
        l.reports = c->isTrigger || l.body;
        l.entry = e;
        if (entry.boundsSerial != c->shapeSerial_) {
            Bounds(l.shape, entry.min, entry.max);
            entry.boundsSerial = c->shapeSerial_;
        }
        for (int k = 0; k < 3; ++k) {
            l.min[k] = entry.min[k];
            l.max[k] = entry.max[k];
        }
        live_.push_back(l);
    }
    sameLive_ = live_.size() == lastLive_.size();
    for (std::size_t k = 0; sameLive_ && k < live_.size(); ++k) sameLive_ = live_[k].id == lastLive_[k];
    if (!sameLive_) {
        lastLive_.clear();
        for (const Live& l : live_) lastLive_.push_back(l.id);
    }
}

// Orders the live colliders by min x, starting from last step's order, which is nearly right.
void Physics::Order() {
    // The same colliders as the last step, most steps: its order is already nearly sorted.
    if (sameLive_ && order_.size() == live_.size()) {
        SortOrder(0);
        return;
    }
    slots_.assign(lastCount_, kNoRank);
    order_.clear();
    std::size_t fresh = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        std::uint32_t rank = colliders_[live_[i].entry].rank;
        if (rank < lastCount_ && slots_[rank] == kNoRank) slots_[rank] = static_cast<std::uint32_t>(i);
        else ++fresh;
    }
    for (std::uint32_t s : slots_)
        if (s != kNoRank) order_.push_back(s);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        std::uint32_t rank = colliders_[live_[i].entry].rank;
        if (!(rank < lastCount_ && slots_[rank] == i)) order_.push_back(static_cast<std::uint32_t>(i));
    }
    SortOrder(fresh);
}

void Physics::SortOrder(std::size_t fresh) {
    auto before = [this](std::uint32_t a, std::uint32_t b) { return live_[a].min[0] < live_[b].min[0]; };
    if (fresh > 16) {
        std::sort(order_.begin(), order_.end(), before);
    } else {
        for (std::size_t k = 1; k < order_.size(); ++k) {
            std::uint32_t v = order_[k];
            std::size_t m = k;
            for (; m > 0 && before(v, order_[m - 1]); --m) order_[m] = order_[m - 1];
            order_[m] = v;
        }
    }
    for (std::size_t k = 0; k < order_.size(); ++k) colliders_[live_[order_[k]].entry].rank = static_cast<std::uint32_t>(k);
    lastCount_ = static_cast<std::uint32_t>(order_.size());
}

// Every pair whose boxes overlap and of which at least one reports.
void Physics::Sweep() {
    auto overlapYZ = [](const Live& A, const Live& B) {
        return A.min[1] <= B.max[1] && B.min[1] <= A.max[1] && A.min[2] <= B.max[2] && B.min[2] <= A.max[2];
    };
    // Each collider looks ahead along x at those that start before it ends: a reporting one pairs
    // with all of them, one that never reports only with those that do.
    const std::size_t n = order_.size();
    tested_.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = order_[k];
        const Live& A = live_[i];
        for (std::size_t m = k + 1; m < n; ++m) {
            const Live& B = live_[order_[m]];
            if (!(B.min[0] <= A.max[0])) break;
            // Never an object's own colliders, nor two on one body.
            if ((A.reports || B.reports) && overlapYZ(A, B) && A.object != B.object && !(A.body && A.body == B.body))
                Pair(i, order_[m]);
        }
    }
    testedBefore_.swap(tested_);
    testedCursor_ = 0;
}

// The sweep meets the pairs in nearly the same order every step: look where the last one was found
// first, and through the whole list only when that misses.
const Physics::PairTest* Physics::TestedBefore(std::uint64_t idA, std::uint64_t idB) {
    const std::size_t n = testedBefore_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = (testedCursor_ + k) % n;
        const PairTest& t = testedBefore_[at];
        if (t.idA == idA && t.idB == idB) {
            testedCursor_ = at + 1;
            return &t;
        }
    }
    return nullptr;
}

void Physics::Pair(std::size_t first, std::size_t second) {
    const std::size_t i = std::min(first, second), j = std::max(first, second);  // by enabling
    const Live& A = live_[i];
    const Live& B = live_[j];
    bool trigger = A.collider->isTrigger || B.collider->isTrigger;
    if (!trigger && !A.body && !B.body) return;
    ShapeContact sc;
    const std::uint64_t shapeA = A.collider->shapeSerial_, shapeB = B.collider->shapeSerial_;
    bool touching;
    const PairTest* was = TestedBefore(A.id, B.id);
    if (was && was->shapeA == shapeA && was->shapeB == shapeB && was->trigger == trigger) {
        touching = was->touching;
        sc = was->contact;
    } else {
        touching = trigger ? ShapesOverlap(A.shape, B.shape) : ShapesTouch(A.shape, B.shape, kContactOffset, sc);
    }
    tested_.push_back({A.id, B.id, shapeA, shapeB, trigger, touching, sc});
    if (!touching) return;
    Contact& c = now_.emplace_back();
    c.a = A.collider;
    c.b = B.collider;
    c.bodyA = A.body;
    c.bodyB = B.body;
    c.idA = A.id;
    c.idB = B.id;
    c.trigger = trigger;
    c.point = sc.point;
    c.normal = sc.normal;
    if (!trigger && sc.depth > 0 && (Dynamic(A.body) || Dynamic(B.body)))
        resolve_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), sc});
}

void Physics::Integrate(float dt) {
    std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; });
    for (auto& r : bodies_) {
        Rigidbody* b = r.get();
        if (!Dynamic(b)) continue;
        if (b->useGravity) b->velocity += gravity * dt;
        b->velocity = b->Constrain(b->velocity);
        if (b->velocity.sqrMagnitude() > 0) b->transform()->SetPosition(b->transform()->position() + b->velocity * dt);
    }
}

void Physics::Resolve() {
    // Until the first push every shape is where the sweep found it, and so is each contact.
    bool pushed = false;
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool moved = false;
        for (const Overlap& overlap : resolve_) {
            Live& A = live_[overlap.i];
            Live& B = live_[overlap.j];
            ShapeContact sc = overlap.contact;
            if (pushed) {
                // A push moves a body and what hangs from it; a collider under no body stays put.
                Rigidbody* unchanged = nullptr;  // the body found in Gather
                if (A.body) A.shape = A.collider->StepShape(bodyEpoch_, unchanged);
                if (B.body) B.shape = B.collider->StepShape(bodyEpoch_, unchanged);
                if (!ShapesTouch(A.shape, B.shape, 0, sc)) continue;
            }
            if (sc.depth <= 1e-5f) continue;
            const bool dynA = Dynamic(A.body), dynB = Dynamic(B.body);
            float shareA = dynA ? (dynB ? 0.5f : 1.0f) : 0.0f;
            float shareB = dynB ? 1.0f - shareA : 0.0f;
            if (dynA) Push(A.body, sc.normal, sc.depth * shareA);
            if (dynB) Push(B.body, -sc.normal, sc.depth * shareB);
            moved = pushed = true;
        }
        if (!moved) break;
    }
}

void Physics::Simulate(float dt) {
    if (!(dt > 0) || stepping_) return;  // a callback that asks for a step gets none
    stepping_ = true;
    Integrate(dt);
    Gather();  // in the order of enabling
    Order();
    now_.clear();
    resolve_.clear();
    Sweep();
    std::sort(now_.begin(), now_.end());
    std::sort(resolve_.begin(), resolve_.end());
    Resolve();

    // Ended contacts first, then the new and continuing ones, each in the order of enabling.
    calls_.clear();
    auto same = [](const Contact& x, const Contact& y) { return x.idA == y.idA && x.idB == y.idB; };
    for (std::size_t o = 0, k = 0; o < contacts_.size(); ++o) {
        while (k < now_.size() && now_[k] < contacts_[o]) ++k;
        bool kept = k < now_.size() && same(now_[k], contacts_[o]) && now_[k].trigger == contacts_[o].trigger;
        if (!kept) calls_.push_back({Call::Exit, true, static_cast<std::uint32_t>(o)});
    }
    for (std::size_t k = 0, o = 0; k < now_.size(); ++k) {
        while (o < contacts_.size() && contacts_[o] < now_[k]) ++o;
        bool continuing = o < contacts_.size() && same(contacts_[o], now_[k]) && contacts_[o].trigger == now_[k].trigger;
        calls_.push_back({continuing ? Call::Stay : Call::Enter, false, static_cast<std::uint32_t>(k)});
    }
    ended_.swap(contacts_);  // last step's, for the Exits
    contacts_.swap(now_);
    now_.clear();
    GatherReceivers();
    signOnsAtDelivery_ = signOns_;
    objectsAtDelivery_ = world_.objectsVersion();
    for (const PendingCall& call : calls_) Deliver(call.call, call.ended ? ended_[call.index] : contacts_[call.index]);
    std::erase_if(contacts_, [](const Contact& c) { return c.dropped; });
    ended_.clear();
    stepping_ = false;
}

// The components of every object that hears this step's callbacks, taken before the first: a
// component added by a callback hears from the next step, as other changes count. Each collider
// and body keeps its object's list until an object or component is made or destroyed.
void Physics::GatherReceivers() {
    const std::uint64_t version = world_.objectsVersion();
    auto refresh = [version](ContactHearers& hearers, const GameObject& go) {
        if (hearers.version_ == version) return;
        hearers.list_.clear();
        hearers.heard_ = 0;
        // Only a component whose type overrides a contact callback has anything to hear.
        for (auto& c : go.components())
            if (const std::uint8_t heard = c->overrides() & detail::kOverridesContacts) {
                hearers.list_.emplace_back(c.get());
                hearers.heard_ |= heard;
            }
        hearers.version_ = version;
    };
    for (const PendingCall& call : calls_) {
        const Contact& c = call.ended ? ended_[call.index] : contacts_[call.index];
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        if (!a || !b) continue;
        refresh(a->hearers_, *a->gameObject());
        refresh(b->hearers_, *b->gameObject());
        if (Rigidbody* body = c.bodyA.get(); body && body->gameObject() != a->gameObject())
            refresh(body->hearers_, *body->gameObject());
        if (Rigidbody* body = c.bodyB.get(); body && body->gameObject() != b->gameObject())
            refresh(body->hearers_, *body->gameObject());
    }
}

// Nothing was made or destroyed since the callbacks began: every handle taken then still holds.
bool Physics::Calm() const { return world_.objectsVersion() == objectsAtDelivery_; }

void Physics::Deliver(Call call, const Contact& contact) {
    Collider* a = contact.a.get();
    Collider* b = contact.b.get();
    if (!a || !b) return;
    // Both were on at the start of the step; only a callback's switching makes it worth a look.
    if (call != Call::Exit && signOns_ != signOnsAtDelivery_ &&
        (!StillOn(contact.a, contact.idA) || !StillOn(contact.b, contact.idB))) {
        // An earlier callback of this step switched one of them off: this contact never began.
        if (call == Call::Enter) const_cast<Contact&>(contact).dropped = true;
        return;
    }
    const std::uint8_t reaches = Reaches(call, contact.trigger);
    if (!Heard(*a, contact.bodyA.get(), reaches) && !Heard(*b, contact.bodyB.get(), reaches)) return;
    Tell(call, reaches, *a, contact.bodyA, *b, contact.bodyB.get(), contact, true);
    // The first side's callbacks may have destroyed the other.
    if (!Calm() && (!contact.a || !contact.b)) return;
    Tell(call, reaches, *b, contact.bodyB, *a, contact.bodyA.get(), contact, false);
}

// Whether a call reaching `reaches` finds a receiver on the collider's object, or on its body's
// when that is another object: when not, the call would do nothing.
bool Physics::Heard(const Collider& c, const Rigidbody* body, std::uint8_t reaches) {
    if (c.hearers_.heard_ & reaches) return true;
    return body && (body->hearers_.heard_ & reaches) && body->gameObject() != c.gameObject();
}

// Most contacts are continuing ones, which most receivers ignore.
std::uint8_t Physics::Reaches(Call call, bool trigger) {
    if (trigger) return call == Call::Stay ? detail::kOverridesTriggerStay : detail::kOverridesTriggers;
    return call == Call::Stay ? detail::kOverridesCollisionStay : detail::kOverridesCollisions;
}

void Physics::Tell(Call call, std::uint8_t reaches, Collider& self, const Ref<Rigidbody>& selfBody, Collider& other,
                   Rigidbody* otherBody, const Contact& contact, bool selfIsA) {
    Rigidbody* body = selfBody.get();
    if (!Heard(self, body, reaches)) return;
    GameObject& own = *self.gameObject();
    GameObject* bodyObject = body && body->gameObject() != &own ? body->gameObject() : nullptr;
    Collision collision;
    if (!contact.trigger) {
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.gameObject = other.gameObject();
        collision.transform = other.transform();
        collision.point = contact.point;
        collision.normal = selfIsA ? contact.normal : -contact.normal;
    }
    const Ref<Collider>& otherRef = selfIsA ? contact.b : contact.a;
    const Ref<Collider>& selfRef = selfIsA ? contact.a : contact.b;
    if (self.hearers_.heard_ & reaches)
        Hear(call, reaches, own, selfRef, self.hearers_, other, otherRef, collision, contact.trigger);
    if (!bodyObject) return;
    // The collider's object's receivers may have destroyed the body.
    if (!Calm() && !(body = selfBody.get())) return;
    if (body->hearers_.heard_ & reaches)
        Hear(call, reaches, *bodyObject, selfBody, body->hearers_, other, otherRef, collision, contact.trigger);
}

template <class Owner>
void Physics::Hear(Call call, std::uint8_t reaches, GameObject& go, const Ref<Owner>& owner,
                   const ContactHearers& hearers, Collider& other, const Ref<Collider>& otherRef,
                   const Collision& collision, bool trigger) {
    if (go.IsDestroyed() || !go.activeInHierarchy()) return;
    // Through handles: a receiver may destroy the others, or the object, or load a scene; the
    // list goes with its owner.
    for (std::size_t k = 0; k < hearers.list_.size(); ++k) {
        const bool calm = Calm();
        if (!calm && !owner) return;
        Component* c = hearers.list_[k].get();
        if (!c || (!calm && !otherRef) || !(c->overrides() & reaches)) continue;
        if (trigger) {
            if (call == Call::Enter) c->OnTriggerEnter(other);
            else if (call == Call::Stay) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
        } else {
            if (call == Call::Enter) c->OnCollisionEnter(collision);
            else if (call == Call::Stay) c->OnCollisionStay(collision);
            else c->OnCollisionExit(collision);
        }
    }
}

// ---- queries ----

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers,
                      int layerMask) {
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    bool found = false;
    for (const Entry& e : colliders_) {
        Collider* c = e.collider.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        int layer = c->gameObject()->layer;
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) continue;
        if (c->isTrigger && !hitTriggers) continue;
        float t;
        Vector3 n;
        if (!RayHit(c->worldShape(), origin, d, found ? hit.distance : maxDistance, t, n)) continue;
        if (found && t >= hit.distance) continue;  // the first enabled wins a tie
        found = true;
        hit.collider = c;
        hit.distance = t;
        hit.point = origin + d * t;
        hit.normal = n;
    }
    return found;
}

bool Physics::Linecast(Vector3 from, Vector3 to, RaycastHit& hit, bool hitTriggers, int layerMask) {
    Vector3 d = to - from;
    float len = d.magnitude();
    if (len < 1e-6f) return false;
    return Raycast(from, d / len, hit, len, hitTriggers, layerMask);
}

bool Physics::Linecast(Vector3 from, Vector3 to, bool hitTriggers, int layerMask) {
    RaycastHit hit;
    return Linecast(from, to, hit, hitTriggers, layerMask);
}

}  // namespace mma
