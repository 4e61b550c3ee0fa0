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
    Vector3 beforeTop;  // the point before the top object's position is added, its last step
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
        if (i == n - 1) pose.beforeTop = p;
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

Collider::Kept Collider::CompareKept() const {
    if (keptLevels_ == 0) return Kept::None;
    const Sizes now = sizes();
    if (!SameBits(&keptCenter_, &center, sizeof(Vector3)) || !SameBits(keptSizes_.data(), now.data(), sizeof(Sizes)))
        return Kept::None;
    const Transform* t = transform();
    const int top = keptLevels_ - 1;
    for (int i = 0; i <= top; ++i, t = t->parent()) {
        if (t != keptChain_[static_cast<std::size_t>(i)]) return Kept::None;
        const Place& was = keptPlaces_[static_cast<std::size_t>(i)];
        if (!SameBits(&was.rotation, &t->localRotation, sizeof(Quaternion)) ||
            !SameBits(&was.scale, &t->localScale, sizeof(Vector3)))
            return Kept::None;
        if (!SameBits(&was.position, &t->localPosition, sizeof(Vector3)))
            if (i != top || t->parent()) return Kept::None;
    }
    if (t) return Kept::None;  // hung under a new parent
    const Transform* topObject = keptChain_[static_cast<std::size_t>(top)];
    const bool moved = !SameBits(&keptPlaces_[static_cast<std::size_t>(top)].position, &topObject->localPosition,
                                 sizeof(Vector3));
    return moved ? Kept::TopMoved : Kept::Same;
}

void Collider::Keep(const Vector3& beforeTop, const Quaternion& rotation, const Vector3& scale, const WorldShape& shape) {
    ++shapeSerial_;
    keptLevels_ = 0;
    int n = 0;
    for (const Transform* t = transform(); t; t = t->parent(), ++n) {
        if (n == kKeptDepth) return;  // too deep to be worth keeping
        keptChain_[static_cast<std::size_t>(n)] = t;
        keptPlaces_[static_cast<std::size_t>(n)] = {t->localPosition, t->localRotation, t->localScale};
    }
    keptLevels_ = n;
    keptCenter_ = center;
    keptSizes_ = sizes();
    keptBeforeTop_ = beforeTop;
    keptRotation_ = rotation;
    keptScale_ = scale;
    keptShape_ = shape;
}

WorldShape Collider::StepShape(std::uint64_t bodyEpoch, Rigidbody*& body) {
    // The same chain (so the same body, while the world's bodies stay as they were) whose places
    // read as before, or of which only the top object moved: most of a step's colliders.
    if (bodyEpoch == cachedEpoch_ && !(hadBody_ && !cachedBody_.get())) {
        const Kept kept = CompareKept();
        if (kept != Kept::None) {
            body = cachedBody_.get();
            if (kept == Kept::TopMoved) {
                ++shapeSerial_;
                const Transform* top = keptChain_[static_cast<std::size_t>(keptLevels_ - 1)];
                keptPlaces_[static_cast<std::size_t>(keptLevels_ - 1)].position = top->localPosition;
                keptShape_ = ShapeAt(keptBeforeTop_ + top->localPosition, keptRotation_, keptScale_);
            }
            return keptShape_;
        }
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
    Keep(pose.beforeTop, pose.rotation, pose.scale, shape);
    return shape;
}

void Collider::OnEnable() { world().Get<Physics>().Add(this); }

void Collider::OnDisable() {
    if (auto* physics = world().TryGet<Physics>()) physics->Remove(this);
}

}  // namespace mma
