#include "platform/physics/collider.h"

#include <array>
#include <cstring>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace mma {

namespace {

// Where `local` lies in the world and the transform's world rotation and scale, from one walk up
// the parents, with the same order of operations as Transform's own (so the same floats).
// `chain` is a fingerprint of the parents walked.
struct Pose {
    Vector3 point;
    Quaternion rotation;
    Vector3 scale;
    std::uint64_t chain = 0;
};

Pose PoseOf(const Transform* t, Vector3 local) {
    constexpr std::size_t kDepth = 64;
    std::array<const Transform*, kDepth> up;  // filled as far as the walk goes
    std::size_t n = 0;
    Pose pose;
    std::uint64_t h = 1469598103934665603ull;
    for (const Transform* p = t; p; p = p->parent()) {
        if (n < kDepth) up[n] = p;
        ++n;
        h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 1099511628211ull;
    }
    pose.chain = h ^ n;
    if (n > kDepth) {  // deeper than any model: the transform's own reads
        pose.point = t->TransformPoint(local);
        pose.rotation = t->rotation();
        pose.scale = t->lossyScale();
        return pose;
    }
    // Most bones are neither turned nor scaled: skip the arithmetic that would give back its input.
    const Quaternion identity;
    const Vector3 one = Vector3::one();
    Vector3 p = local;
    for (std::size_t i = 0; i < n; ++i) {
        const Transform& t = *up[i];
        if (t.localScale != one) p = Vector3::Scale(t.localScale, p);
        if (t.localRotation != identity) p = t.localRotation * p;
        p = p + t.localPosition;
    }
    pose.point = p;
    pose.rotation = up[n - 1]->localRotation;
    pose.scale = up[n - 1]->localScale;
    for (std::size_t i = n - 1; i-- > 0;) {
        const Transform& t = *up[i];
        if (t.localRotation != identity) pose.rotation = pose.rotation * t.localRotation;
        if (t.localScale != one) pose.scale = Vector3::Scale(pose.scale, t.localScale);
    }
    return pose;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

WorldShape Collider::worldShape() const {
    Pose pose = PoseOf(transform(), center);
    return ShapeAt(pose.point, pose.rotation, pose.scale);
}

namespace {
bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }
}  // namespace

bool Collider::KeptShapeHolds() const {
    const Transform* t = transform();
    for (int i = 0; i < keptLevels_; ++i, t = t->parent()) {
        if (t != keptChain_[static_cast<std::size_t>(i)]) return false;
        const Place& was = keptPlaces_[static_cast<std::size_t>(i)];
        if (!SameBits(&was.position, &t->localPosition, sizeof(Vector3)) ||
            !SameBits(&was.rotation, &t->localRotation, sizeof(Quaternion)) ||
            !SameBits(&was.scale, &t->localScale, sizeof(Vector3)))
            return false;
    }
    if (t) return false;  // hung under a new parent
    const Sizes now = sizes();
    return SameBits(&keptCenter_, &center, sizeof(Vector3)) && SameBits(keptSizes_.data(), now.data(), sizeof(Sizes));
}

void Collider::KeepShape(const WorldShape& shape) {
    shapeKept_ = false;
    int n = 0;
    for (const Transform* t = transform(); t; t = t->parent(), ++n) {
        if (n == kKeptDepth) return;  // too deep to be worth keeping
        keptChain_[static_cast<std::size_t>(n)] = t;
        keptPlaces_[static_cast<std::size_t>(n)] = {t->localPosition, t->localRotation, t->localScale};
    }
    keptLevels_ = n;
    keptCenter_ = center;
    keptSizes_ = sizes();
    keptShape_ = shape;
    shapeKept_ = true;
}

WorldShape Collider::StepShape(std::uint64_t bodyEpoch, Rigidbody*& body) {
    // The same chain with no body before, and no body come or gone in the world since.
    if (shapeKept_ && !hadBody_ && bodyEpoch == cachedEpoch_ && KeptShapeHolds()) {
        body = nullptr;
        return keptShape_;
    }
    Pose pose = PoseOf(transform(), center);
    Rigidbody* cached = cachedBody_.get();
    if (pose.chain != cachedChain_ || bodyEpoch != cachedEpoch_ || (hadBody_ && !cached)) {
        cached = attachedRigidbody();
        cachedBody_ = cached;
        hadBody_ = cached != nullptr;
        cachedChain_ = pose.chain;
        cachedEpoch_ = bodyEpoch;
    }
    body = cached;
    const WorldShape shape = ShapeAt(pose.point, pose.rotation, pose.scale);
    if (cached) shapeKept_ = false;
    else KeepShape(shape);
    return shape;
}

void Collider::OnEnable() { world().Get<Physics>().Add(this); }

void Collider::OnDisable() {
    if (auto* physics = world().TryGet<Physics>()) physics->Remove(this);
}

}  // namespace mma
