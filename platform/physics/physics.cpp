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

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Physics::Physics(World& world) : world_(world) {
    world.AddPhaseHook(Phase::FixedStep, [this] { Simulate(world_.time().fixedDeltaTime); });
}

// ---- sign-on ----

void Physics::Add(Collider* c) {
    for (auto& e : colliders_)
        if (e.collider == c) return;
    colliders_.push_back({Ref<Collider>(c), nextId_++});
}

void Physics::Remove(Collider* c) {
    std::erase_if(colliders_, [c](const Entry& e) { return !e.collider || e.collider == c; });
}

void Physics::Add(Rigidbody* b) {
    for (auto& r : bodies_)
        if (r == b) return;
    bodies_.emplace_back(b);
}

void Physics::Remove(Rigidbody* b) {
    std::erase_if(bodies_, [b](const Ref<Rigidbody>& r) { return !r || r == b; });
}

bool Physics::StillOn(const Ref<Collider>& c, std::uint64_t id) const {
    if (!c) return false;
    for (auto& e : colliders_)
        if (e.id == id) return e.collider == c.get();
    return false;
}

// ---- the step ----

std::vector<Physics::Live> Physics::Gather() {
    std::erase_if(colliders_, [](const Entry& e) { return !e.collider; });
    std::vector<Live> live;
    live.reserve(colliders_.size());
    for (auto& e : colliders_) {
        Collider* c = e.collider.get();
        if (!c->isActiveAndEnabled()) continue;
        live.push_back({c, e.id, c->attachedRigidbody(), c->worldShape()});
    }
    return live;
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

void Physics::Resolve(const std::vector<std::pair<std::size_t, std::size_t>>& pairs, std::vector<Live>& live) {
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool moved = false;
        for (auto [i, j] : pairs) {
            Live& A = live[i];
            Live& B = live[j];
            A.shape = A.collider->worldShape();
            B.shape = B.collider->worldShape();
            ShapeContact sc;
            if (!Touch(A.shape, B.shape, 0, sc) || sc.depth <= 1e-5f) continue;
            bool dynA = Dynamic(A.body), dynB = Dynamic(B.body);
            float shareA = dynA ? (dynB ? 0.5f : 1.0f) : 0.0f;
            float shareB = dynB ? 1.0f - shareA : 0.0f;
            if (dynA) Push(A.body, sc.normal, sc.depth * shareA);
            if (dynB) Push(B.body, -sc.normal, sc.depth * shareB);
            moved = true;
        }
        if (!moved) break;
    }
}

void Physics::Simulate(float dt) {
    if (!(dt > 0)) return;
    Integrate(dt);
    std::vector<Live> live = Gather();  // in the order of enabling
    std::map<Key, Contact> now;
    std::vector<std::pair<std::size_t, std::size_t>> resolve;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Live& A = live[i];
            const Live& B = live[j];
            if (A.collider->gameObject() == B.collider->gameObject()) continue;
            if (A.body && A.body == B.body) continue;
            bool trigger = A.collider->isTrigger || B.collider->isTrigger;
            if (!trigger && !A.body && !B.body) continue;
            ShapeContact sc;
            if (!Touch(A.shape, B.shape, trigger ? 0.0f : kContactOffset, sc)) continue;
            if (trigger && sc.depth <= 0) continue;
            Contact c;
            c.a = A.collider;
            c.b = B.collider;
            c.idA = A.id;
            c.idB = B.id;
            c.trigger = trigger;
            c.point = sc.point;
            c.normal = sc.normal;
            now[{A.id, B.id}] = c;
            if (!trigger && sc.depth > 0 && (Dynamic(A.body) || Dynamic(B.body))) resolve.emplace_back(i, j);
        }
    }
    Resolve(resolve, live);

    std::vector<std::pair<Call, Contact>> calls;
    for (auto& [key, c] : contacts_) {
        auto it = now.find(key);
        if (it == now.end() || it->second.trigger != c.trigger) calls.emplace_back(Call::Exit, c);
    }
    for (auto& [key, c] : now) {
        auto it = contacts_.find(key);
        bool continuing = it != contacts_.end() && it->second.trigger == c.trigger;
        calls.emplace_back(continuing ? Call::Stay : Call::Enter, c);
    }
    contacts_ = std::move(now);
    for (auto& [call, c] : calls) Deliver(call, c);
}

void Physics::Deliver(Call call, const Contact& contact) {
    Collider* a = contact.a.get();
    Collider* b = contact.b.get();
    if (!a || !b) return;
    if (call != Call::Exit && (!StillOn(contact.a, contact.idA) || !StillOn(contact.b, contact.idB))) {
        // An earlier callback of this step switched one of them off: this contact never began.
        if (call == Call::Enter) contacts_.erase({contact.idA, contact.idB});
        return;
    }
    Tell(call, *a, *b, contact, true);
    Tell(call, *b, *a, contact, false);
}

void Physics::Tell(Call call, Collider& self, Collider& other, const Contact& contact, bool selfIsA) {
    GameObject* objects[2] = {self.gameObject(), nullptr};
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        objects[1] = body->gameObject();
    Collision collision;
    if (!contact.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = other.gameObject();
        collision.transform = other.transform();
        collision.point = contact.point;
        collision.normal = selfIsA ? contact.normal : -contact.normal;
    }
    for (GameObject* go : objects) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        std::vector<Component*> receivers;
        for (auto& c : go->components()) receivers.push_back(c.get());
        for (Component* c : receivers) {
            if (contact.trigger) {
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
}

// ---- queries ----

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers,
                      int layerMask) {
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    bool found = false;
    for (const Live& l : Gather()) {
        int layer = l.collider->gameObject()->layer;
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) continue;
        if (l.collider->isTrigger && !hitTriggers) continue;
        float t;
        Vector3 n;
        if (!RayHit(l.shape, origin, d, found ? hit.distance : maxDistance, t, n)) continue;
        if (found && t >= hit.distance) continue;  // the first enabled wins a tie
        found = true;
        hit.collider = l.collider;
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
