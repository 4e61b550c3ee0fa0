/*
 * Turns clip samples into local rotations and positions of the bones under one animator. Resolve
 * must have run first; then each pose starts with Begin, mixes layers from bottom to top into
 * per-bone offsets from rest, and ends with Write, the step that moves the transforms. The
 * per-bone arrays run parallel to the controller's poseBones, so a track's bone number indexes
 * them directly. Stamps record which bones the current layer has sampled or applied, which avoids
 * clearing the mark arrays for each layer.
 */
#include "platform/anim/pose_sampler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace mma {

namespace {

// Depth first, parent before children: if several descendants share a name, the first one met in
// that order wins.
Transform* FindBone(Transform& under, const std::string& name) {
    for (Transform* child : under.children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* deeper = FindBone(*child, name)) return deeper;
    }
    return nullptr;
}

// Slerp, without its trigonometry at either end: most of a frame's mixes are whole or nothing.
Quaternion Mix(Quaternion a, Quaternion b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return Quaternion::Slerp(a, b, t);
}

Vector3 Mix(Vector3 a, Vector3 b, float t) {
    // Returning an end itself also avoids rounding: a + (b - a) need not give exactly b in floats.
    if (t <= 0) return a;
    if (t >= 1) return b;
    return a + (b - a) * t;
}

}  // namespace

void PoseSampler::Reset() {
    // Has to come before the clear, because the rest values to put back are stored in the bones.
    Restore();
    bones_.clear();
    resolved_ = false;
}

void PoseSampler::Resolve(Transform& root, const AnimatorControllerData& data, std::vector<std::string>* missing) {
    if (resolved_) {
        bool lost = false;
        // Only a bone that was found and has since gone triggers a new search. A name that was
        // never found does not, so a missing bone costs no search on each call.
        for (const Bone& b : bones_) lost = lost || (b.found && !b.transform);
        if (!lost) return;
    }
    // Bones that are still there go back to rest before their rest is read again.
    Restore();
    const std::size_t n = data.poseBones.size();
    bones_.assign(n, Bone{});
    rotation_.assign(n, Quaternion{});
    position_.assign(n, Vector3{});
    a_.assign(n, PoseSample{});
    b_.assign(n, PoseSample{});
    markA_.assign(n, 0);
    markB_.assign(n, 0);
    // Marks and stamp both restart at 0; the first layer then uses 2, so no bone looks sampled
    // yet.
    stamp_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PoseBone& pb = data.poseBones[i];
        Transform* t = FindBone(root, pb.name);
        if (!t) {
            if (missing) missing->push_back(pb.name);
            // The entry stays in place with no transform, keeping the later indices aligned; Write
            // and Restore skip it.
            continue;
        }
        Bone& b = bones_[i];
        b.transform = t;
        b.found = true;
        b.restRotation = t->localRotation;
        b.restPosition = t->localPosition;
        b.placed = pb.placed ? pb.position : t->localPosition;
    }
    resolved_ = true;
}

void PoseSampler::Begin() {
    for (auto& q : rotation_) q = Quaternion{};
    for (auto& p : position_) p = Vector3{};
}

void PoseSampler::Sample(const AnimationClip& clip, double time, std::vector<PoseSample>& out,
                         std::vector<std::uint32_t>& mark) {
    for (const PoseTrack& track : clip.pose) {
        const auto i = static_cast<std::size_t>(track.bone);
        // A negative bone number becomes a huge unsigned value and is skipped here too.
        if (i >= out.size()) continue;
        out[i] = SampleTrack(track, time, clip.length, clip.loop);
        // A track without places leaves the bone where the layers under it put it.
        if (!track.moves) out[i].position = position_[i];
        mark[i] = stamp_;
    }
}

void PoseSampler::Layer(float weight, const AnimationClip* a, double timeA, const AnimationClip* b, double timeB,
                        float blend) {
    // Written as a negation so that a NaN weight is turned away as well.
    if (!(weight > 0) || bones_.empty()) return;
    weight = std::min(weight, 1.0f);
    // A blend that is not finite counts as a finished transition, fully on `b`.
    blend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 1.0f;
    if (a && a->pose.empty()) a = nullptr;
    if (b && b->pose.empty()) b = nullptr;
    if (!a && !b) return;
    // Marks: `sampled` when this layer's clip keys the bone, `sampled + 1` once it is applied.
    if (stamp_ > 0xFFFFFFF0u) {
        // Near the top of the 32-bit range the stamps start over, and old marks must go or they
        // could match a reused stamp.
        for (auto& m : markA_) m = 0;
        for (auto& m : markB_) m = 0;
        stamp_ = 0;
    }
    // Each layer takes two values: with 2 for sampled and 3 for applied, the next layer starts at
    // 4.
    stamp_ += 2;
    const std::uint32_t sampled = stamp_;
    // Both clips are sampled before anything is applied, since sampling reads position_ as the
    // lower layers left it.
    if (a) Sample(*a, timeA, a_, markA_);
    if (b) Sample(*b, timeB, b_, markB_);
    auto apply = [&](std::size_t i, Quaternion q, Vector3 p) {
        rotation_[i] = Mix(rotation_[i], q, weight);
        position_[i] = Mix(position_[i], p, weight);
    };
    // A bone only one side keys mixes with what the layers under this one gave.
    if (a)
        for (const PoseTrack& track : a->pose) {
            const auto i = static_cast<std::size_t>(track.bone);
            if (i >= a_.size() || markA_[i] != sampled) continue;
            markA_[i] = sampled + 1;  // a bone keyed twice in one clip counts once
            const bool both = markB_[i] == sampled;
            // Example: `a` alone keys a bone at offset 4, the layers below gave 0, blend is 0.25
            // and weight 0.5. The inner mix gives 3, and the weight brings the result to 1.5.
            const Quaternion q2 = both ? b_[i].rotation : rotation_[i];
            const Vector3 p2 = both ? b_[i].position : position_[i];
            apply(i, Mix(a_[i].rotation, q2, blend), Mix(a_[i].position, p2, blend));
        }
    if (b)
        for (const PoseTrack& track : b->pose) {
            const auto i = static_cast<std::size_t>(track.bone);
            if (i >= b_.size() || markB_[i] != sampled) continue;
            markB_[i] = sampled + 1;
            if (markA_[i] == sampled + 1) continue;  // mixed above
            apply(i, Mix(rotation_[i], b_[i].rotation, blend), Mix(position_[i], b_[i].position, blend));
        }
}

// Writes every bone that still exists, keyed or not, so one that no layer touched goes to its rest
// rotation and its `placed` position.
void PoseSampler::Write() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* t = bones_[i].transform.get();
        if (!t) continue;
        t->localRotation = bones_[i].restRotation * rotation_[i];
        t->localPosition = bones_[i].placed + position_[i];
    }
    posed_ = true;
}

void PoseSampler::Restore() {
    // Until a pose has been written the transforms are left alone, so changes made to them by
    // others survive.
    if (!posed_) return;
    for (Bone& b : bones_)
        if (Transform* t = b.transform.get()) {
            t->localRotation = b.restRotation;
            t->localPosition = b.restPosition;
        }
    posed_ = false;
}

}  // namespace mma
