/*
 * Derives world values by recursing through the parents, and turns world values given by a caller
 * back into local ones. The parent pointer and the parent's child list describe the same link, so
 * the code that changes one changes the other. Reparenting also tells the world, which moves the
 * object between scenes and runs the activation callbacks.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/world.h"

namespace mma {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion q) {
    localRotation = parent_ ? parent_->rotation().inverse() * q : q;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

// Scale, then rotation, then offset, and then the same in the parent. Unrotated, with scale 2 and
// offset 3, a local x of 1 becomes 5.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first: x 5 less offset 3, divided by scale 2,
// gives 1. An axis with scale 0 cannot be undone and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation.inverse() * (p - localPosition);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 dir = target - position();
    // A target at the object's own position has no direction, so the rotation stays.
    if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Hanging a transform under itself or a descendant would close a loop, and the walks up the
    // parents would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Pose and active state are read before the link changes, since both depend on the old
    // parents. Local scale is kept, so the world size may change.
    Vector3 pos = position();
    Quaternion rot = rotation();
    bool wasActive = gameObject()->activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    gameObject()->world().HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
    }
    gameObject()->world().OnReparented(gameObject(), wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Transform* child : children_) {
        // Siblings may share a name: for "Arm/Hand", an "Arm" without a "Hand" is passed over and
        // the next "Arm" is tried.
        if (child->gameObject()->name != first) continue;
        if (slash == std::string::npos) return child;
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace mma
