// One animator's body pose: the bones its controller's poses name, found once under the animator's
// object, and the blend of every layer's clips into their local rotations and places.
//
// Per bone the layers are taken in order over the rest pose: a layer's current clip (and, while a
// transition runs, its destination's, mixed by the transition's progress) replaces what the layers
// under it gave for the bones its clips key, in the measure of the layer's weight. A bone no layer
// keys is at rest. A bone is written as its rest rotation times the pose's rotation, at its rest
// place (the controller's skeleton, else where it was found) plus the pose's offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/transform.h"

namespace mma {

class PoseSampler {
public:
    // The controller changed: the bones are put back and found again when next posed.
    void Reset();
    // Finds the bones under `root` when they are not found yet or one of them is gone; the names
    // not found go to `missing` (only when a search ran).
    void Resolve(Transform& root, const AnimatorControllerData& data, std::vector<std::string>* missing);

    // One pose: Begin, a Layer per layer bottom up, then Write.
    void Begin();
    // `blend` is the share of `b` (a transition's progress); a null `b` keys nothing, so `a` fades
    // by `blend` into what the layers below gave.
    void Layer(float weight, const AnimationClip* a, double timeA, const AnimationClip* b, double timeB, float blend);
    void Write();
    // Every bone back to its rest, as found.
    void Restore();

    bool posed() const { return posed_; }
    bool resolved() const { return resolved_; }

private:
    struct Bone {
        Ref<Transform> transform;
        Quaternion restRotation;
        Vector3 restPosition;  // as found: what Restore puts back
        Vector3 placed;        // the rest place while posed
        bool found = false;
    };
    void Sample(const AnimationClip& clip, double time, std::vector<PoseSample>& out, std::vector<std::uint32_t>& mark);

    std::vector<Bone> bones_;
    std::vector<Quaternion> rotation_;
    std::vector<Vector3> position_;
    std::vector<PoseSample> a_, b_;
    std::vector<std::uint32_t> markA_, markB_;
    std::uint32_t stamp_ = 0;
    bool resolved_ = false;
    bool posed_ = false;
};

}  // namespace mma
