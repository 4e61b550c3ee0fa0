// The animation state machine of one object.
//
// Game code writes parameters, sets layer weights, plays states by name and asks a layer which state
// it is in; the clips call back into the object's components through their events. The world's
// animators phase advances every enabled animator on an active object, in creation order, by the
// frame's scaled time x `speed` (a frame at time scale 0 holds it). Per layer and frame:
//   1. unless a transition runs: the any-state transitions, then the current state's, in their
//      listed order; the first whose conditions hold (and whose exit time has come) is taken and
//      consumes the triggers it tests. An any-state transition is not taken into the state the
//      layer is already in, so an integer that stays set does not restart its clip;
//   2. the current state's time (and, during a transition, the destination's) moves on; every
//      event whose time the clip passed fires, across loops and long frames, in time order.
// While a transition runs, the layer's current state is its source state.
// Events call the named method on every component of this object that has it (disabled ones
// included); an event nobody receives logs a line. Events on layers of weight 0 fire as well.
// A component an event destroys hears no later event of the frame.
//
// Poses: while the process-wide switch SetPoseSampling is on (a window that draws the bodies turns
// it on; it is off by default and in every headless run), the animators phase ends by blending each
// animator's clips' pose key frames, at the same clip times that fire the events, into the bones
// under its object (pose_sampler.h). The next frame puts those bones back to rest before anything
// else runs, so physics, Update, sequences and events always see the rest pose and the game plays
// the same with the switch on or off; what is drawn after a frame shows the pose. A controller whose
// poses lie in a file of their own reads them when it loads, so a front end turns the switch on
// before its first world loads content.
//
// Parameters are found by name or, cheaper, by an id a caller keeps:
//   static const int kAttack = Animator::StringToHash("Attack");  ...  animator->SetInteger(kAttack, 1);
#pragma once

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose_sampler.h"
#include "platform/core/component.h"

namespace mma {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;      // "" when the layer has no such state (no controller, no transition)
    std::string fullPath;  // "Layer.State"
    float normalizedTime = 0;  // goes past 1 on a clip that does not loop; counts loops on one that does
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return !name.empty() && (n == name || n == fullPath); }
};

class Animator : public Component {
public:
    // Play's default: a state already current keeps playing, any other starts from its beginning.
    static constexpr float kFromCurrent = -std::numeric_limits<float>::infinity();

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // The clips' motion moves the object (scaled by the layer's weight); off, clips never move it.
    bool applyRootMotion = false;

    // ---- controller ----
    // Loads a "controller" resource; a missing one keeps the current controller and logs a line.
    bool SetController(const std::string& resourcePath);
    // A new controller starts over: default states, default parameters, default layer weights.
    void SetController(AnimatorController* controller);
    void SetController(std::shared_ptr<const AnimatorControllerData> data);
    AnimatorController* runtimeAnimatorController() const { return controllerAsset_.get(); }
    const AnimatorControllerData* controller() const { return data_.get(); }

    // ---- parameters ---- (an unknown name or a type mismatch logs once per name and does nothing)
    // The id of a parameter name, the same for every controller.
    static int StringToHash(std::string_view name) { return ParameterHash(name); }
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // also reads a trigger
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // ---- layers and states ----
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(const std::string& layerName) const;  // -1 when unknown
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // Takes effect at once. `layer` -1 finds the first layer that has the state.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kFromCurrent);
    // "Is the current state of layer n named S"; during a transition that is the source state.
    bool IsInState(int layer, const std::string& stateName) const;
    std::string GetCurrentStateName(int layer) const;
    float GetNormalizedTime(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty unless in transition
    bool IsInTransition(int layer) const;

    // Every layer back to its default state, every parameter back to its default (triggers
    // cleared). Layer weights and `speed` are kept.
    void Rebind();

    // The animators phase calls this with the frame's time; a tool may step an animator by hand
    // (while poses are sampled, it then poses the bones as well).
    void Advance(float deltaTime);

    // ---- poses ----
    static void SetPoseSampling(bool on);
    static bool PoseSampling();
    // Blends the current states' poses and writes them to the bones now; the bones are found under
    // this object the first time after a controller is set (or when one of them is gone).
    void SamplePose();
    // The bones this animator posed back to their rest.
    void RestPose();
    const PoseSampler& poseSampler() const { return pose_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;             // seconds into the state, unwrapped across loops
        bool fresh = true;           // nothing played yet: events at the start time still fire
        double lastCheck = -1e300;   // normalized time at the last exit-time check
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool inTransition = false;
        double elapsed = 0;
        double duration = 0;
        float weight = 1;
        // The parameters changed since this layer last looked at its transitions, and whether none
        // held then in `quietState`: while both stay so, the conditions need not be read again.
        std::uint64_t changed = ~0ull;
        bool quiet = false;
        int quietState = -1;
    };
    struct PendingEvent {
        const AnimationEvent* event;  // in data_, which the dispatch holds on to
        const AnimationClip* clip;
    };

    // The index of a parameter that fits the access, or -1 (and a line in the log).
    int Param(const std::string& name, AnimatorControllerParameterType type, bool write) const;
    int Param(int id, AnimatorControllerParameterType type, bool write) const;
    int Checked(int index, AnimatorControllerParameterType type, bool write, const std::string& label) const;
    void Warn(const std::string& key, const std::string& text) const;
    bool LayerOk(int layer, const char* what) const;
    void ResetParameters();
    template <class V>
    void Store(int index, V Value::*field, V value);
    void Enter(Playing& p, int state, float normalizedTime, int layer);
    float StateSpeed(int layer, int state) const;
    double Normalized(int layer, const Playing& p) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(int layer, const Playing& p, const AnimatorStateTransition& t) const;
    void Evaluate(int layer);
    void Take(int layer, const AnimatorStateTransition& t);
    void Move(int layer, Playing& p, double delta, std::vector<PendingEvent>& out);
    bool Dispatch(const std::vector<PendingEvent>& events);  // false once this animator is gone
    bool Step(double deltaTime);  // Advance without the pose; false once this animator is gone
    friend class AnimatorDriver;
    AnimatorStateInfo Info(int layer, const Playing& p) const;

    Ref<AnimatorController> controllerAsset_;
    std::shared_ptr<const AnimatorControllerData> data_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    mutable std::set<std::string> warned_;
    // Kept between frames so that a frame allocates nothing; taken out while in use, so an event
    // that steps this animator again finds them empty rather than changed under it.
    std::vector<PendingEvent> events_;
    Vector3 rootMotion_;  // the clips' motion of this step, applied once all layers moved
    std::vector<Ref<Component>> receivers_;
    PoseSampler pose_;
};

}  // namespace mma
