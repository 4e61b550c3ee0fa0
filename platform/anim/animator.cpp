/*
 * Plays animation state machines: layer by layer it picks transitions, moves the clocks of the
 * playing states, gathers root motion and clip events, and finally poses bones. The driver steps
 * the active animators at one phase of the frame and samples their poses in a second pass. Within
 * Step a layer goes through Evaluate, Take and Move; root motion is applied after the last layer,
 * and Dispatch calls the event receivers last. The controller data is shared and read-only, while
 * parameter values and layer progress belong to the animator. SetController comes before anything
 * else useful, since it sizes both.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A clip shorter than a frame looping under a huge speed could ask for millions of events in one
// frame; past this many loops per frame the rest are dropped with a line in the log.
constexpr long kMaxLoopsPerFrame = 1000;

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// Advances the world's animators once per frame, in the order they were created; poses them once
// all have moved and put their bones back to rest at the start of the next frame.
class AnimatorDriver {
public:
    // The hooks capture this, so the driver has to live as long as the world may run them. Rest
    // and Run work as a pair: bones posed in one frame go back to rest at the start of the next.
    explicit AnimatorDriver(World& world) : world_(world) {
        world.AddPhaseHook(Phase::Animators, [this] { Run(); });
        world.AddPhaseHook(Phase::FrameStart, [this] { Rest(); });
    }

    // Adding an animator twice does nothing. The insert goes before the first live entry with a
    // higher serial, which keeps list_ in creation order even when an animator is switched off and
    // on again: with serials 3 and 7 in the list, 5 lands between them.
    void Add(Animator* a) {
        for (auto& r : list_)
            if (r == a) return;
        auto at = std::find_if(list_.begin(), list_.end(), [a](const Ref<Animator>& r) {
            return r && r->serial() > a->serial();
        });
        list_.insert(at, Ref<Animator>(a));
    }
    // Sweeps out references to destroyed animators along with the one asked for.
    void Remove(Animator* a) {
        std::erase_if(list_, [a](const Ref<Animator>& r) { return !r || r == a; });
    }

private:
    void Run() {
        // Events may enable, disable or create animators: walk a copy (kept, so it stops allocating).
        std::vector<Ref<Animator>> snapshot;
        // The buffer is swapped out of the member, so the walk owns it while events run. Clearing
        // it before it is swapped back drops the references but keeps the capacity.
        snapshot.swap(snapshot_);
        snapshot.assign(list_.begin(), list_.end());
        const Time& t = world_.time();
        for (auto& r : snapshot) {
            Animator* a = r.get();
            // Checked per animator just before its step, because an event of an earlier one may
            // have disabled or destroyed it since the copy was made. One enabled during the walk
            // is not in the copy and first steps at the next Run.
            if (!a || !a->isActiveAndEnabled()) continue;
            a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
        }
        // Events of this frame fired against the rest pose; only now are the bones moved.
        if (Animator::PoseSampling())
            for (auto& r : snapshot)
                if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->SamplePose();
        snapshot.clear();
        snapshot.swap(snapshot_);
        std::erase_if(list_, [](const Ref<Animator>& r) { return !r; });
    }

    void Rest() {
        for (auto& r : list_)
            if (Animator* a = r.get()) a->RestPose();
    }

    World& world_;
    std::vector<Ref<Animator>> list_;
    std::vector<Ref<Animator>> snapshot_;
};

MMA_COMPONENT(Animator, "Animator");

// ---- controller ----

bool Animator::SetController(const std::string& resourcePath) {
    auto* c = world().Get<Resources>().Load<AnimatorController>(resourcePath);
    if (!c) {
        Debug().LogWarning("Animator on " + name() + ": no controller at '" + resourcePath +
                           "'; the current one is kept");
        return false;
    }
    SetController(c);
    return true;
}

// The call below clears controllerAsset_, so the asset has to be stored after it. A null
// controller leaves the animator with no data.
void Animator::SetController(AnimatorController* c) {
    SetController(c ? c->data() : nullptr);
    controllerAsset_ = c;
}

// Replaces everything tied to the old controller: pose bindings, warnings already given, layer
// weights and progress, and parameter values. Null data stops after the clearing, which leaves no
// layers and no parameters.
void Animator::SetController(std::shared_ptr<const AnimatorControllerData> data) {
    controllerAsset_ = nullptr;  // a controller made in code has no asset
    // The data is const and may be shared with other holders, so parameter indexes are resolved in
    // a private copy. Data already resolved is shared as it is.
    if (data && !data->resolved) {
        auto copy = std::make_shared<AnimatorControllerData>(*data);
        copy->ResolveParameters();
        data = std::move(copy);
    }
    pose_.Reset();  // the new controller's poses may name other bones
    data_ = std::move(data);
    warned_.clear();
    layers_.clear();
    values_.clear();
    if (!data_) return;
    layers_.resize(data_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = data_->layers[i].defaultWeight;
    Rebind();
}

// ---- parameters ----

void Animator::Warn(const std::string& key, const std::string& text) const {
    // Logs once per key until SetController clears the set, so a bad call made each frame does not
    // flood the log. The key prefixes ("p:", "id:", "t:" and so on) keep different complaints
    // about one name apart.
    if (!warned_.insert(key).second) return;
    world().Debug().LogWarning("Animator on " + name() + ": " + text);
}

int Animator::Param(const std::string& pname, AnimatorControllerParameterType type, bool write) const {
    int i = data_ ? data_->FindParameter(pname) : -1;
    if (i < 0) {
        Warn("p:" + pname, data_ ? "no parameter '" + pname + "'" : "no controller for the parameter '" + pname + "'");
        return -1;
    }
    return Checked(i, type, write, pname);
}

int Animator::Param(int id, AnimatorControllerParameterType type, bool write) const {
    // An id unknown to the controller gives no slot and ends in a warning and -1. A known id of
    // another type goes on to Checked, which still lets a trigger be read as a bool.
    const auto* slot = data_ ? data_->FindParameterSlot(id) : nullptr;
    if (slot && slot->type == type) return slot->index;  // the usual case, without a look at the names
    int i = slot ? slot->index : -1;
    if (i < 0) {
        std::string key = std::to_string(id);
        Warn("id:" + key, data_ ? "no parameter of id " + key : "no controller for the parameter of id " + key);
        return -1;
    }
    return Checked(i, type, write, data_->parameters[static_cast<std::size_t>(i)].name);
}

// Expects a valid index. Types must match, with one exception: GetBool may read a trigger, while
// SetBool on a trigger warns and changes nothing. Returns the index, or -1 for a mismatch.
int Animator::Checked(int i, AnimatorControllerParameterType type, bool write, const std::string& pname) const {
    const auto& p = data_->parameters[static_cast<std::size_t>(i)];
    bool fits = p.type == type || (!write && type == AnimatorControllerParameterType::Bool &&
                                   p.type == AnimatorControllerParameterType::Trigger);
    if (!fits) {
        Warn("t:" + pname, "the parameter '" + pname + "' is a " + TypeName(p.type) + ", not a " + TypeName(type));
        return -1;
    }
    return i;
}

template <class V>
void Animator::Store(int index, V Value::*field, V value) {
    // An equal value returns early, so setting the same speed each frame does not wake the
    // transition checks. A real change sets the parameter's bit in all layers, because each layer
    // clears its own bits when it evaluates.
    V& slot = values_[At(index)].*field;
    if (slot == value) return;
    slot = value;
    for (LayerRun& run : layers_) run.changed |= ParameterBit(index);
}

// By name and by id alike: find the index once, then read or write the value.
#define MMA_ANIMATOR_PARAMETER_ACCESS(Key)                                                         \
    void Animator::SetInteger(Key k, int value) {                                                  \
        if (int i = Param(k, AnimatorControllerParameterType::Int, true); i >= 0) Store(i, &Value::i, value); \
    }                                                                                              \
    int Animator::GetInteger(Key k) const {                                                        \
        int i = Param(k, AnimatorControllerParameterType::Int, false);                             \
        return i >= 0 ? values_[At(i)].i : 0;                                                      \
    }                                                                                              \
    void Animator::SetFloat(Key k, float value) {                                                  \
        if (int i = Param(k, AnimatorControllerParameterType::Float, true); i >= 0) Store(i, &Value::f, value); \
    }                                                                                              \
    float Animator::GetFloat(Key k) const {                                                        \
        int i = Param(k, AnimatorControllerParameterType::Float, false);                           \
        return i >= 0 ? values_[At(i)].f : 0.0f;                                                   \
    }                                                                                              \
    void Animator::SetBool(Key k, bool value) {                                                    \
        if (int i = Param(k, AnimatorControllerParameterType::Bool, true); i >= 0) Store(i, &Value::b, value); \
    }                                                                                              \
    bool Animator::GetBool(Key k) const {                                                          \
        int i = Param(k, AnimatorControllerParameterType::Bool, false);                            \
        return i >= 0 && values_[At(i)].b;                                                         \
    }                                                                                              \
    void Animator::SetTrigger(Key k) {                                                             \
        if (int i = Param(k, AnimatorControllerParameterType::Trigger, true); i >= 0) Store(i, &Value::b, true); \
    }                                                                                              \
    void Animator::ResetTrigger(Key k) {                                                           \
        if (int i = Param(k, AnimatorControllerParameterType::Trigger, true); i >= 0) Store(i, &Value::b, false); \
    }
// The two expansions give the string and the int overloads. A failed lookup makes a setter do
// nothing and a getter return 0 or false. A trigger is kept in the bool field and stays set until
// a transition that names it is taken, ResetTrigger clears it or the parameters are reset.
MMA_ANIMATOR_PARAMETER_ACCESS(const std::string&)
MMA_ANIMATOR_PARAMETER_ACCESS(int)
#undef MMA_ANIMATOR_PARAMETER_ACCESS

bool Animator::HasParameter(const std::string& n) const { return data_ && data_->FindParameter(n) >= 0; }

// Needs data_; Rebind checks that before calling. The values are written in bulk, past Store, so
// all change bits are raised and quiet is cleared by hand: otherwise Evaluate could skip
// conditions that now hold.
void Animator::ResetParameters() {
    values_.assign(data_->parameters.size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = data_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    for (LayerRun& run : layers_) {
        run.changed = ~0ull;
        run.quiet = false;
    }
}

// ---- layers and states ----

bool Animator::LayerOk(int layer, const char* what) const {
    if (layer >= 0 && layer < layerCount()) return true;
    // The key holds both the method's name and the layer number, so each such pair is reported
    // once.
    Warn(std::string("l:") + what + std::to_string(layer),
         std::string(what) + " asked for layer " + std::to_string(layer) + ", which the controller lacks");
    return false;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    if (!data_) return -1;
    for (std::size_t i = 0; i < data_->layers.size(); ++i)
        if (data_->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    // Unlike the calls that go through LayerOk, this returns an empty name for a bad layer without
    // a warning.
    return layer >= 0 && layer < layerCount() ? data_->layers[static_cast<std::size_t>(layer)].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    return LayerOk(layer, "GetLayerWeight") ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerOk(layer, "SetLayerWeight")) layers_[static_cast<std::size_t>(layer)].weight = weight;
}

// Starts a state from scratch, dropping all progress held in p. The clock runs in seconds, so the
// normalized start is scaled by the state's length: 0.25 into a 2 second state gives 0.5. The
// state must be a valid index in this layer.
void Animator::Enter(Playing& p, int state, float normalizedTime, int layer) {
    p = Playing{};
    p.state = state;
    p.time = static_cast<double>(normalizedTime) *
             data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].length();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!data_) {
        Warn("play:" + stateName, "Play('" + stateName + "') without a controller");
        return;
    }
    // Tries the plain name first and then "Layer.State". For "Base.Run" on a layer named "Base",
    // the size 8 exceeds 4 + 1 and character 4 is the dot, so "Run" is looked up. A bare "Base."
    // is too short to qualify.
    auto find = [&](int l) {
        const auto& L = data_->layers[static_cast<std::size_t>(l)];
        int s = L.FindState(stateName);
        if (s < 0 && stateName.size() > L.name.size() + 1 && stateName.compare(0, L.name.size(), L.name) == 0 &&
            stateName[L.name.size()] == '.')
            s = L.FindState(stateName.substr(L.name.size() + 1));
        return s;
    };
    int state = -1;
    // A negative layer means the first layer that has the state, and layer is set to it for the
    // code below. A layer past the end leaves state at -1 and ends in the warning.
    if (layer < 0) {
        for (int l = 0; l < layerCount() && state < 0; ++l)
            if ((state = find(l)) >= 0) layer = l;
    } else if (layer < layerCount()) {
        state = find(layer);
    }
    if (state < 0) {
        Warn("play:" + stateName + "@" + std::to_string(layer),
             "Play found no state '" + stateName + "'" + (layer >= 0 ? " on layer " + std::to_string(layer) : ""));
        return;
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // With kFromCurrent a state already playing is left alone. One being blended in becomes
    // current at once and keeps its clock, so the blend is cut short but the clip does not
    // restart. In the other cases, also when the state is the one being faded out, it starts from
    // 0.
    if (normalizedTime == kFromCurrent) {
        if (!run.inTransition && run.current.state == state) return;
        if (run.inTransition && run.next.state == state) {
            run.current = run.next;
            run.inTransition = false;
            return;
        }
        normalizedTime = 0;
    }
    // A NaN or infinite start would end up in the state's clock and spoil each time computed from
    // it.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    run.inTransition = false;
    Enter(run.current, state, normalizedTime, layer);
}

double Animator::Normalized(int layer, const Playing& p) const {
    const auto& s = data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    // The clock is not wrapped at the end of a loop, so the whole part counts loops: 5 seconds
    // into a 2 second state is 2.5. States that do not loop can pass 1 as well.
    return p.time / s.length();
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const auto& L = data_->layers[static_cast<std::size_t>(layer)];
    const auto& s = L.states[static_cast<std::size_t>(p.state)];
    info.name = s.name;
    info.fullPath = L.name + "." + s.name;
    info.normalizedTime = static_cast<float>(Normalized(layer, p));
    info.length = s.length();
    info.speed = s.speed;
    info.loop = s.loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!LayerOk(layer, "GetCurrentAnimatorStateInfo")) return {};
    return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!LayerOk(layer, "GetNextAnimatorStateInfo")) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // After a transition run.next still holds its old contents, so it is read only while
    // inTransition is set.
    return run.inTransition ? Info(layer, run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return LayerOk(layer, "IsInTransition") && layers_[static_cast<std::size_t>(layer)].inTransition;
}

// The fight asks these many times a frame, so they read the state in place rather than build an
// info, whose strings would allocate.
bool Animator::IsInState(int layer, const std::string& stateName) const {
    // IsInState, GetCurrentStateName and GetNormalizedTime warn under the same method name, so a
    // bad layer is logged once for all of them.
    if (!LayerOk(layer, "GetCurrentAnimatorStateInfo")) return false;
    const Playing& p = layers_[static_cast<std::size_t>(layer)].current;
    if (p.state < 0) return false;
    const auto& L = data_->layers[static_cast<std::size_t>(layer)];
    const std::string& name = L.states[static_cast<std::size_t>(p.state)].name;
    if (name.empty()) return false;
    if (stateName == name) return true;
    // Or its full path, "Layer.State".
    const std::size_t dot = L.name.size();
    // Compares the pieces in place instead of joining them. The size test comes first and
    // guarantees that the dot's position lies inside stateName: "Base.Run" has 8 characters, which
    // is 4 + 1 + 3.
    return stateName.size() == dot + 1 + name.size() && stateName.compare(0, dot, L.name) == 0 &&
           stateName[dot] == '.' && stateName.compare(dot + 1, std::string::npos, name) == 0;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (!LayerOk(layer, "GetCurrentAnimatorStateInfo")) return {};
    const Playing& p = layers_[static_cast<std::size_t>(layer)].current;
    if (p.state < 0) return {};
    return data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)].name;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!LayerOk(layer, "GetCurrentAnimatorStateInfo")) return 0;
    const Playing& p = layers_[static_cast<std::size_t>(layer)].current;
    return p.state < 0 ? 0 : static_cast<float>(Normalized(layer, p));
}

// Returns parameters to their defaults and each layer to the start of its default state, ending
// any transition. Layer weights are not touched, so a weight set with SetLayerWeight survives.
void Animator::Rebind() {
    if (!data_) return;
    ResetParameters();
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        layers_[l].inTransition = false;
        Enter(layers_[l].current, data_->layers[l].defaultState, 0, static_cast<int>(l));
    }
}

// ---- the state machine ----

float Animator::StateSpeed(int layer, int state) const {
    const auto& s = data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    float v = s.speed;
    if (s.speedParameterIndex >= 0) v *= values_[At(s.speedParameterIndex)].f;
    // A speed that is not finite counts as 0: the state stands still instead of putting NaN into
    // its clock.
    return std::isfinite(v) ? v : 0.0f;
}

// All conditions must hold, so an empty list passes; a condition whose parameter was not found
// fails the transition. Values are compared as floats, bools and triggers as 1 or 0. Triggers are
// only read here and are reset in Take, once the transition is really chosen.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        int i = c.parameterIndex;
        if (i < 0) return false;
        const Value& v = values_[At(i)];
        float x;
        switch (c.parameterType) {
            case AnimatorControllerParameterType::Int: x = static_cast<float>(v.i); break;
            case AnimatorControllerParameterType::Float: x = v.f; break;
            default: x = v.b ? 1.0f : 0.0f; break;
        }
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
            case AnimatorConditionMode::NotEquals: ok = x != c.threshold; break;
            case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
            case AnimatorConditionMode::Less: ok = x < c.threshold; break;
            case AnimatorConditionMode::True:
            case AnimatorConditionMode::Trigger: ok = x != 0; break;
            case AnimatorConditionMode::False: ok = x == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(int layer, const Playing& p, const AnimatorStateTransition& t) const {
    if (!t.hasExitTime) return true;
    const auto& s = data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    double n = Normalized(layer, p);
    // Without a loop, or with an exit time of 1 or more, the test is a plain threshold and stays
    // true once passed.
    if (!s.loop() || t.exitTime >= 1) return n >= t.exitTime;
    // On a loop an exit time below 1 comes round once per cycle: was it passed since the last check?
    double since = std::max(p.lastCheck, -1e-9);
    // k is the first loop whose exit point lies after the last check. With exit time 0.75, a last
    // check at 1.5 gives k = 1, and 1.75 is reached at n = 1.8; a last check at 1.8 gives k = 2,
    // and 2.75 is not. Evaluate moves lastCheck on even when the conditions fail, so a missed exit
    // waits for the next loop. The -1e-9 floor lets an exit time of 0 count right at the start.
    double k = std::floor(since - t.exitTime) + 1;
    return k + t.exitTime <= n + 1e-9;
}

// Picks at most one transition: any-state ones first, then the current state's own, each list in
// order with the first match winning. Step calls it only outside a transition, so change bits
// raised during a blend pile up until the next check.
void Animator::Evaluate(int layer) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const auto& L = data_->layers[static_cast<std::size_t>(layer)];
    const AnimatorStateTransition* chosen = nullptr;
    // Conditions are pure in the parameters: ones that failed in this state and read nothing
    // that changed since fail again. Exit times are checked every frame.
    const bool same = run.quiet && run.quietState == run.current.state;
    const std::uint64_t changed = run.changed;
    // Cleared before Take runs, because Take resets triggers through Store and those fresh bits
    // must still be there for the next check.
    run.changed = 0;
    if (!same || (changed & L.anyStateParameters)) {
        for (const auto& t : L.anyStateTransitions) {
            // Without this, an any-state transition whose condition stays true would restart its
            // own destination again and again.
            if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    const AnimatorState& S = L.states[At(run.current.state)];
    if (!chosen) {
        const bool skipPure = same && !(changed & S.conditionParameters);
        // With nothing read changed, only exit times can fire: a state without any has nothing to check.
        if (!skipPure || S.exitTimeTransitions) {
            for (const auto& t : S.transitions) {
                if (skipPure && !t.hasExitTime) continue;
                if (ExitTimeReached(layer, run.current, t) && ConditionsHold(t)) {
                    chosen = &t;
                    break;
                }
            }
        }
    }
    // Only an exit time reads when it was last checked; Enter starts every state afresh.
    if (S.exitTimeTransitions) run.current.lastCheck = Normalized(layer, run.current);
    // Quiet means that nothing fired in this state, with skipped transitions counted as failed. It
    // holds for quietState alone, so entering another state forces a full check.
    run.quiet = chosen == nullptr;
    run.quietState = run.current.state;
    if (chosen) Take(layer, *chosen);
}

// Triggers are used up before the state changes. As Step handles layers in order, a trigger taken
// on layer 0 is already false when layer 1 evaluates in the same step. A duration of 0 or less
// jumps straight to the destination; otherwise it runs as next beside the current state until Step
// ends the blend.
void Animator::Take(int layer, const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions) {
        if (c.parameterIndex >= 0 && c.parameterType == AnimatorControllerParameterType::Trigger)
            Store(c.parameterIndex, &Value::b, false);
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (t.duration <= 0) {
        Enter(run.current, t.destination, t.offset, layer);
        return;
    }
    Enter(run.next, t.destination, t.offset, layer);
    run.inTransition = true;
    run.elapsed = 0;
    run.duration = t.duration;
}

void Animator::Move(int layer, Playing& p, double delta, std::vector<PendingEvent>& out) {
    // Returning before fresh is cleared means a state entered while time stands still can fire its
    // start event at the first real move.
    if (delta == 0) return;
    const auto& s = data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    const double t0 = p.time;
    double t1 = t0 + delta;
    // Playing backwards stops at 0. Forwards there is no stop at the clip's end, because exit
    // times of 1 and more need the clock to run on.
    if (!s.loop() && t1 < 0) t1 = 0;
    const bool fresh = p.fresh;
    p.time = t1;
    p.fresh = false;
    if (applyRootMotion && s.clip && s.clip->motion != Vector3{}) {
        const double len = s.clip->length;
        // A clip that does not loop carries its object only while it plays.
        const double a = s.loop() ? t0 : std::clamp(t0, 0.0, len), b = s.loop() ? t1 : std::clamp(t1, 0.0, len);
        const float w = layers_[static_cast<std::size_t>(layer)].weight;
        // Adds the share of the clip's motion covered by this move, scaled by the layer's weight:
        // 0.1 seconds of a 1 second clip that moves 2 units, at weight 0.5, adds 0.1. The sum is
        // in the object's own axes, and Step turns it by the rotation.
        rootMotion_ = rootMotion_ + s.clip->motion * static_cast<float>((b - a) / len) * w;
    }
    if (!s.clip || s.clip->events.empty()) return;
    const auto& events = s.clip->events;
    const double len = s.clip->length;
    // The pointers lead into the controller's data, which has to stay alive until Dispatch is done
    // with them.
    auto push = [&](const AnimationEvent& e) { out.push_back({&e, s.clip.get()}); };
    if (!s.loop()) {
        if (delta > 0) {
            // An event fires when t0 < time <= t1, so one lying exactly on a frame boundary fires
            // once, in the move that reaches it. The first move after Enter also includes t0;
            // otherwise an event at time 0 would never fire.
            for (const auto& e : events)
                if ((e.time > t0 || (fresh && e.time >= t0)) && e.time <= t1) push(e);
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if ((it->time < t0 || (fresh && it->time <= t0)) && it->time >= t1) push(*it);
        }
        return;
    }
    const double loopsFirst = std::floor(t0 / len), loopsLast = std::floor(t1 / len);
    // Written as a negated test so that NaN, for which both comparisons are false, is dropped too
    // before the casts to long.
    if (!(std::fabs(loopsFirst) < 1e15 && std::fabs(loopsLast) < 1e15)) {
        // So many loops in that a loop's events can no longer be told apart: they are dropped.
        Warn("far:" + s.name, "the clip '" + s.clip->name + "' has run too many loops for its events to fire");
        return;
    }
    long first = static_cast<long>(loopsFirst);
    long last = static_cast<long>(loopsLast);
    if (std::labs(last - first) > kMaxLoopsPerFrame) {
        Warn("loops:" + s.name, "the clip '" + s.clip->name + "' looped more than " +
                                    std::to_string(kMaxLoopsPerFrame) + " times in one frame; the rest were cut");
        // Only events are cut. p.time has already moved the whole way, so the next frame carries
        // on from the true position.
        last = delta > 0 ? first + kMaxLoopsPerFrame : first - kMaxLoopsPerFrame;
    }
    if (delta > 0) {
        // Each loop k shifts the events by k lengths and applies the same window as above. With
        // length 1, a move from 0.9 to 2.1 visits loops 0 to 2, and an event at 0.5 fires once, at
        // 1.5.
        for (long k = first; k <= last; ++k)
            for (const auto& e : events) {
                double at = static_cast<double>(k) * len + e.time;
                if ((at > t0 || (fresh && at >= t0)) && at <= t1) push(e);
            }
    } else {
        // Backwards, both the loops and the events within them are walked in reverse, so events
        // fire in the order the playback meets them.
        for (long k = first; k >= last; --k)
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                double at = static_cast<double>(k) * len + it->time;
                if ((at < t0 || (fresh && at <= t0)) && at >= t1) push(*it);
            }
    }
}

// Steps by hand, outside the driver's phase, so it also samples the pose itself. An event may
// destroy the animator during Step, hence the checks before the pose is touched.
void Animator::Advance(float deltaTime) {
    Ref<Animator> self(this);
    if (Step(deltaTime) && self && PoseSampling()) SamplePose();
}

// Returns false only when an event destroyed this animator, and the caller must then leave it
// alone. A delta of 0 skips transitions as well, so parameters set meanwhile take effect at the
// next real step. An animator speed of 0 still evaluates transitions but moves no clock.
bool Animator::Step(double deltaTime) {
    if (!data_ || deltaTime == 0 || !std::isfinite(deltaTime)) return true;
    const double dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
    std::vector<PendingEvent> events;
    // The member buffer is taken into a local one, so an event that calls Advance on this animator
    // cannot overwrite the list being dispatched. At the end the larger of the two buffers is
    // kept.
    events.swap(events_);
    events.clear();
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& run = layers_[static_cast<std::size_t>(l)];
        if (!run.inTransition) Evaluate(l);
        Move(l, run.current, dt * StateSpeed(l, run.current.state), events);
        // Evaluate may have set this a moment ago, so a new transition's destination starts moving
        // in the same step.
        if (run.inTransition) {
            Move(l, run.next, dt * StateSpeed(l, run.next.state), events);
            // The absolute value lets a blend finish under a negative speed too. The small
            // tolerance below absorbs rounding, such as ten steps of 0.1 summing to just under 1.
            run.elapsed += std::fabs(dt);
            if (run.elapsed >= run.duration - 1e-9) {
                run.current = run.next;
                run.inTransition = false;
            }
        }
    }
    // Applied before the events are dispatched, so receivers find the object at its new place, and
    // cleared so that it is not added again next step.
    if (rootMotion_ != Vector3{}) {
        Transform* t = transform();
        t->SetPosition(t->position() + t->rotation() * rootMotion_);
        rootMotion_ = {};
    }
    if (!events.empty() && !Dispatch(events)) return false;  // an event destroyed this animator
    events.clear();
    if (events_.capacity() < events.capacity()) events.swap(events_);
    return true;
}

// ---- poses ----

void Animator::SetPoseSampling(bool on) { mma::SetPoseSampling(on); }

// The mma:: prefix selects the free function; a bare name would find this member and call itself
// for ever.
bool Animator::PoseSampling() { return mma::PoseSampling(); }

void Animator::SamplePose() {
    if (!data_ || data_->poseBones.empty() || IsDestroyed()) return;
    std::vector<std::string> missing;  // filled only when a search runs, so a steady frame allocates nothing
    pose_.Resolve(*transform(), *data_, &missing);
    for (const std::string& bone : missing)
        Warn("bone:" + bone, "the poses name the bone '" + bone + "', which is not under this object");
    pose_.Begin();
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const LayerRun& run = layers_[l];
        const auto& states = data_->layers[l].states;
        auto clip = [&](const Playing& p) {
            return p.state >= 0 ? states[static_cast<std::size_t>(p.state)].clip.get() : nullptr;
        };
        // Null outside a transition, as run.next may still describe an earlier one. During one,
        // the blend is the share of the duration elapsed: 0.1 of 0.25 seconds gives 0.4.
        const AnimationClip* next = run.inTransition ? clip(run.next) : nullptr;
        const float blend = run.inTransition && run.duration > 0 ? static_cast<float>(run.elapsed / run.duration) : 1;
        // Into an empty state the pose fades to what lies under the layer.
        pose_.Layer(run.weight, clip(run.current), run.current.time, next, run.next.time, run.inTransition ? blend : 0);
    }
    pose_.Write();
}

void Animator::RestPose() { pose_.Restore(); }

bool Animator::Dispatch(const std::vector<PendingEvent>& events) {
    // The events live in the controller: hold it, in case an event gives this animator another.
    std::shared_ptr<const AnimatorControllerData> hold = data_;
    // Receivers can destroy the animator, so self is tested after each call before any member is
    // used again.
    Ref<Animator> self(this);
    std::vector<Ref<Component>> receivers;
    receivers.swap(receivers_);
    for (const PendingEvent& pe : events) {
        // An event may switch this animator off, hide or destroy its object; the rest of the frame's
        // are dropped.
        if (!self || IsDestroyed() || !isActiveAndEnabled()) break;
        receivers.clear();
        // The components are copied into references first, because a receiver may add or remove
        // components and upset a direct walk over the list.
        for (auto& c : gameObject()->components()) receivers.emplace_back(c.get());
        int called = 0;
        const AnimationEvent& e = *pe.event;
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!c) continue;  // destroyed by an earlier receiver
            // Each component that has the function gets the call, not just the first. The count
            // serves only to warn when none did.
            if (Reflect::InvokeEvent(*c, e.functionName, e.intParameter, e.floatParameter, e.stringParameter) ==
                CallResult::Called)
                ++called;
            if (!self) break;
        }
        if (!self) break;
        if (called == 0)
            Debug().LogWarning("Animator on " + name() + ": the event '" + e.functionName + "' of the clip '" +
                               pe.clip->name + "' has no receiver");
    }
    // Leaves without handing the buffer back, since receivers_ went away with the animator.
    if (!self) return false;
    receivers.clear();
    if (receivers_.capacity() < receivers.capacity()) receivers.swap(receivers_);
    return true;
}

// ---- lifecycle ----

void Animator::OnEnable() { world().Get<AnimatorDriver>().Add(this); }

void Animator::OnDisable() {
    // The bones must be put back here: the driver's Rest visits only animators in its list, and
    // this one is about to leave it.
    RestPose();
    if (auto* driver = world().TryGet<AnimatorDriver>()) driver->Remove(this);
}

}  // namespace mma
