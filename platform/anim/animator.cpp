#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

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

// Advances the world's animators once per frame, in the order they were created.
class AnimatorDriver {
public:
    explicit AnimatorDriver(World& world) : world_(world) {
        world.AddPhaseHook(Phase::Animators, [this] { Run(); });
    }

    void Add(Animator* a) {
        for (auto& r : list_)
            if (r == a) return;
        auto at = std::find_if(list_.begin(), list_.end(), [a](const Ref<Animator>& r) {
            return r && r->serial() > a->serial();
        });
        list_.insert(at, Ref<Animator>(a));
    }
    void Remove(Animator* a) {
        std::erase_if(list_, [a](const Ref<Animator>& r) { return !r || r == a; });
    }

private:
    void Run() {
        // Events may enable, disable or create animators: walk a copy.
        std::vector<Ref<Animator>> snapshot = list_;
        const Time& t = world_.time();
        for (auto& r : snapshot) {
            Animator* a = r.get();
            if (!a || !a->isActiveAndEnabled()) continue;
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
        }
        std::erase_if(list_, [](const Ref<Animator>& r) { return !r; });
    }

    World& world_;
    std::vector<Ref<Animator>> list_;
};

}  // namespace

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

void Animator::SetController(AnimatorController* c) {
    SetController(c ? c->data() : nullptr);
    controllerAsset_ = c;
}

void Animator::SetController(std::shared_ptr<const AnimatorControllerData> data) {
    controllerAsset_ = nullptr;  // a controller made in code has no asset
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
    if (!warned_.insert(key).second) return;
    world().Debug().LogWarning("Animator on " + name() + ": " + text);
}

const AnimatorControllerParameter* Animator::Param(const std::string& pname, AnimatorControllerParameterType type,
                                                   bool write, int* index) const {
    int i = data_ ? data_->FindParameter(pname) : -1;
    if (i < 0) {
        Warn("p:" + pname, data_ ? "no parameter '" + pname + "'" : "no controller for the parameter '" + pname + "'");
        return nullptr;
    }
    const auto& p = data_->parameters[static_cast<std::size_t>(i)];
    bool fits = p.type == type || (!write && type == AnimatorControllerParameterType::Bool &&
                                   p.type == AnimatorControllerParameterType::Trigger);
    if (!fits) {
        Warn("t:" + pname, "the parameter '" + pname + "' is a " + TypeName(p.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    *index = i;
    return &p;
}

void Animator::SetInteger(const std::string& n, int value) {
    int i;
    if (Param(n, AnimatorControllerParameterType::Int, true, &i)) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(const std::string& n) const {
    int i;
    return Param(n, AnimatorControllerParameterType::Int, false, &i) ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetFloat(const std::string& n, float value) {
    int i;
    if (Param(n, AnimatorControllerParameterType::Float, true, &i)) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(const std::string& n) const {
    int i;
    return Param(n, AnimatorControllerParameterType::Float, false, &i) ? values_[static_cast<std::size_t>(i)].f : 0;
}
void Animator::SetBool(const std::string& n, bool value) {
    int i;
    if (Param(n, AnimatorControllerParameterType::Bool, true, &i)) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(const std::string& n) const {
    int i;
    return Param(n, AnimatorControllerParameterType::Bool, false, &i) && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(const std::string& n) {
    int i;
    if (Param(n, AnimatorControllerParameterType::Trigger, true, &i)) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    int i;
    if (Param(n, AnimatorControllerParameterType::Trigger, true, &i)) values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::HasParameter(const std::string& n) const { return data_ && data_->FindParameter(n) >= 0; }

void Animator::ResetParameters() {
    values_.assign(data_->parameters.size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = data_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

// ---- layers and states ----

bool Animator::LayerOk(int layer, const char* what) const {
    if (layer >= 0 && layer < layerCount()) return true;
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
    return layer >= 0 && layer < layerCount() ? data_->layers[static_cast<std::size_t>(layer)].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    return LayerOk(layer, "GetLayerWeight") ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerOk(layer, "SetLayerWeight")) layers_[static_cast<std::size_t>(layer)].weight = weight;
}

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
    auto find = [&](int l) {
        const auto& L = data_->layers[static_cast<std::size_t>(l)];
        int s = L.FindState(stateName);
        if (s < 0 && stateName.size() > L.name.size() + 1 && stateName.compare(0, L.name.size(), L.name) == 0 &&
            stateName[L.name.size()] == '.')
            s = L.FindState(stateName.substr(L.name.size() + 1));
        return s;
    };
    int state = -1;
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
    if (normalizedTime == kFromCurrent) {
        if (!run.inTransition && run.current.state == state) return;
        if (run.inTransition && run.next.state == state) {
            run.current = run.next;
            run.inTransition = false;
            return;
        }
        normalizedTime = 0;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    run.inTransition = false;
    Enter(run.current, state, normalizedTime, layer);
}

double Animator::Normalized(int layer, const Playing& p) const {
    const auto& s = data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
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
    return run.inTransition ? Info(layer, run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return LayerOk(layer, "IsInTransition") && layers_[static_cast<std::size_t>(layer)].inTransition;
}

bool Animator::IsInState(int layer, const std::string& stateName) const {
    return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

std::string Animator::GetCurrentStateName(int layer) const { return GetCurrentAnimatorStateInfo(layer).name; }

float Animator::GetNormalizedTime(int layer) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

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
    if (!s.speedParameter.empty()) {
        int i = data_->FindParameter(s.speedParameter);
        if (i >= 0 && data_->parameters[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Float)
            v *= values_[static_cast<std::size_t>(i)].f;
    }
    return std::isfinite(v) ? v : 0.0f;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        int i = data_->FindParameter(c.parameter);
        if (i < 0) return false;
        const Value& v = values_[static_cast<std::size_t>(i)];
        float x;
        switch (data_->parameters[static_cast<std::size_t>(i)].type) {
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
    if (!s.loop() || t.exitTime >= 1) return n >= t.exitTime;
    // On a loop an exit time below 1 comes round once per cycle: was it passed since the last check?
    double since = std::max(p.lastCheck, -1e-9);
    double k = std::floor(since - t.exitTime) + 1;
    return k + t.exitTime <= n + 1e-9;
}

void Animator::Evaluate(int layer) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const auto& L = data_->layers[static_cast<std::size_t>(layer)];
    const AnimatorStateTransition* chosen = nullptr;
    for (const auto& t : L.anyStateTransitions) {
        if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (const auto& t : L.states[static_cast<std::size_t>(run.current.state)].transitions) {
            if (ExitTimeReached(layer, run.current, t) && ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    run.current.lastCheck = Normalized(layer, run.current);
    if (chosen) Take(layer, *chosen);
}

void Animator::Take(int layer, const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions) {
        int i = data_->FindParameter(c.parameter);
        if (i >= 0 && data_->parameters[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Trigger)
            values_[static_cast<std::size_t>(i)].b = false;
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
    if (delta == 0) return;
    const auto& s = data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    const double t0 = p.time;
    double t1 = t0 + delta;
    if (!s.loop() && t1 < 0) t1 = 0;
    const bool fresh = p.fresh;
    p.time = t1;
    p.fresh = false;
    if (!s.clip || s.clip->events.empty()) return;
    const auto& events = s.clip->events;
    const double len = s.clip->length;
    auto push = [&](const AnimationEvent& e) { out.push_back({e, s.clip->name}); };
    if (!s.loop()) {
        if (delta > 0) {
            for (const auto& e : events)
                if ((e.time > t0 || (fresh && e.time >= t0)) && e.time <= t1) push(e);
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if ((it->time < t0 || (fresh && it->time <= t0)) && it->time >= t1) push(*it);
        }
        return;
    }
    long first = static_cast<long>(std::floor(t0 / len));
    long last = static_cast<long>(std::floor(t1 / len));
    if (std::labs(last - first) > kMaxLoopsPerFrame) {
        Warn("loops:" + s.name, "the clip '" + s.clip->name + "' looped more than " +
                                    std::to_string(kMaxLoopsPerFrame) + " times in one frame; the rest were cut");
        last = delta > 0 ? first + kMaxLoopsPerFrame : first - kMaxLoopsPerFrame;
    }
    if (delta > 0) {
        for (long k = first; k <= last; ++k)
            for (const auto& e : events) {
                double at = static_cast<double>(k) * len + e.time;
                if ((at > t0 || (fresh && at >= t0)) && at <= t1) push(e);
            }
    } else {
        for (long k = first; k >= last; --k)
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                double at = static_cast<double>(k) * len + it->time;
                if ((at < t0 || (fresh && at <= t0)) && at >= t1) push(*it);
            }
    }
}

void Animator::Advance(float deltaTime) {
    if (!data_ || deltaTime == 0 || !std::isfinite(deltaTime)) return;
    const double dt = static_cast<double>(deltaTime) * (std::isfinite(speed) ? speed : 0.0f);
    std::vector<PendingEvent> events;
    for (int l = 0; l < layerCount(); ++l) {
        LayerRun& run = layers_[static_cast<std::size_t>(l)];
        if (!run.inTransition) Evaluate(l);
        Move(l, run.current, dt * StateSpeed(l, run.current.state), events);
        if (run.inTransition) {
            Move(l, run.next, dt * StateSpeed(l, run.next.state), events);
            run.elapsed += std::fabs(dt);
            if (run.elapsed >= run.duration - 1e-9) {
                run.current = run.next;
                run.inTransition = false;
            }
        }
    }
    Dispatch(events);
}

void Animator::Dispatch(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& pe : events) {
        // An event may switch this animator off or hide its object; the rest of the frame's are dropped.
        if (IsDestroyed() || !isActiveAndEnabled()) return;
        std::vector<Component*> receivers;
        for (auto& c : gameObject()->components()) receivers.push_back(c.get());
        int called = 0;
        const AnimationEvent& e = pe.event;
        for (Component* c : receivers)
            if (Reflect::InvokeEvent(*c, e.functionName, e.intParameter, e.floatParameter, e.stringParameter) ==
                CallResult::Called)
                ++called;
        if (called == 0)
            Debug().LogWarning("Animator on " + name() + ": the event '" + e.functionName + "' of the clip '" +
                               pe.clip + "' has no receiver");
    }
}

// ---- lifecycle ----

void Animator::OnEnable() { world().Get<AnimatorDriver>().Add(this); }

void Animator::OnDisable() {
    if (auto* driver = world().TryGet<AnimatorDriver>()) driver->Remove(this);
}

}  // namespace mma
