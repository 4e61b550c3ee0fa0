/*
 * Compares what a controller names (parameters, event methods, bones) with what its parameter
 * list, the reflection registry and the object hierarchy offer, and returns the mismatches as
 * text. Both entry points first build a list of component types, one from receiver names and the
 * other from the components attached to the animator's object. They hand it to one shared walk
 * over layers, transitions, states and clip events. That walk reads the controller only; its
 * findings gather in a vector passed along by value. Bones are checked for a live animator alone,
 * since a controller by itself has no hierarchy.
 */
#include "platform/anim/controller_validator.h"

#include <set>
#include <typeindex>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

// Searches the type, then its bases depth first. A base the registry doesn't know arrives here as
// null and counts as having no methods. The depth limit ends the recursion even if the registered
// bases form a cycle.
bool HasMethod(const TypeInfo* info, const std::string& method, int depth = 0) {
    if (!info || depth > 16) return false;
    if (info->methods.count(method)) return true;
    for (auto base : info->bases)
        if (HasMethod(Reflect::Find(base), method, depth + 1)) return true;
    return false;
}

// Looks at descendants only: the object passed in is not itself a candidate, which matches how
// PoseSampler finds bones.
bool HasBone(const Transform& under, const std::string& name) {
    for (const Transform* child : under.children())
        if (child->gameObject()->name == name || HasBone(*child, name)) return true;
    return false;
}

// Equality is accepted for ints alone, so a float parameter tested with "equals" is reported. A
// trigger may be tested with "true" as well as "trigger", but not with "false".
bool Fits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case M::Equals:
        case M::NotEquals: return type == T::Int;
        case M::Greater:
        case M::Less: return type == T::Int || type == T::Float;
        case M::True: return type == T::Bool || type == T::Trigger;
        case M::False: return type == T::Bool;
        case M::Trigger: return type == T::Trigger;
    }
    return false;
}

const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::Equals: return "equals";
        case AnimatorConditionMode::NotEquals: return "notEquals";
        case AnimatorConditionMode::Greater: return "greater";
        case AnimatorConditionMode::Less: return "less";
        case AnimatorConditionMode::True: return "true";
        case AnimatorConditionMode::False: return "false";
        case AnimatorConditionMode::Trigger: return "trigger";
    }
    return "?";
}

// The findings already in `out` stay in front, followed by the loading problems, the layers in
// order and finally the event methods.
std::vector<std::string> Validate(const AnimatorControllerData& c, const std::vector<const TypeInfo*>& types,
                                  std::vector<std::string> out) {
    const std::string where = "controller '" + c.name + "': ";
    for (const auto& p : c.problems) out.push_back(where + p);

    auto checkTransition = [&](const AnimatorControllerLayer& L, const std::string& from,
                               const AnimatorStateTransition& t) {
        // The destination is used as an index straight away, so every transition must lead to an
        // existing state of its own layer.
        const std::string what = where + "the transition " + from + " -> " +
                                 L.states[static_cast<std::size_t>(t.destination)].name + " of layer '" + L.name +
                                 "' ";
        if (!t.hasExitTime && t.conditions.empty())
            out.push_back(what + "has neither an exit time nor a condition");
        for (const auto& cond : t.conditions) {
            int i = c.FindParameter(cond.parameter);
            if (i < 0) {
                out.push_back(what + "tests the unknown parameter '" + cond.parameter + "'");
                // Without a parameter there is no type to compare, and -1 must not reach the index
                // below.
                continue;
            }
            if (!Fits(cond.mode, c.parameters[static_cast<std::size_t>(i)].type))
                out.push_back(what + "tests '" + cond.parameter + "' with '" + ModeName(cond.mode) +
                              "', which does not suit its type");
        }
    };

    // A set, so a method called by many events or clips is reported once, and the lines come out
    // in name order.
    std::set<std::string> methods;
    for (const auto& L : c.layers) {
        for (const auto& t : L.anyStateTransitions) checkTransition(L, "Any State", t);
        for (const auto& s : L.states) {
            for (const auto& t : s.transitions) checkTransition(L, s.name, t);
            if (!s.speedParameter.empty()) {
                int i = c.FindParameter(s.speedParameter);
                // The test for -1 comes first and keeps the index from being used when the name is
                // unknown.
                if (i < 0 || c.parameters[static_cast<std::size_t>(i)].type != AnimatorControllerParameterType::Float)
                    out.push_back(where + "the state '" + s.name + "' of layer '" + L.name +
                                  "' takes its speed from '" + s.speedParameter + "', which is no float parameter");
            }
            if (s.clip)
                for (const auto& e : s.clip->events) methods.insert(e.functionName);
        }
    }
    for (const auto& m : methods) {
        bool found = false;
        // One type with the method is enough. With an empty type list, each event method is
        // reported.
        for (const TypeInfo* t : types) found = found || HasMethod(t, m);
        if (!found) out.push_back(where + "no receiving component has a method '" + m + "'");
    }
    return out;
}

}  // namespace

std::vector<std::string> ValidateController(const AnimatorControllerData& controller,
                                            const std::vector<std::string>& receivers) {
    // Binds to one of the two existing lists without copying.
    const auto& names = receivers.empty() ? controller.receivers : receivers;
    std::vector<std::string> out;
    std::vector<const TypeInfo*> types;
    for (const auto& n : names) {
        const TypeInfo* t = Reflect::Find(n);
        // An unknown receiver gets its own line and adds no type, so methods that only it would
        // have had are reported as missing too.
        if (t) types.push_back(t);
        else out.push_back("controller '" + controller.name + "': the receiver '" + n + "' is no registered component type");
    }
    return Validate(controller, types, std::move(out));
}

std::vector<std::string> ValidateAnimator(const Animator& animator) {
    const AnimatorControllerData* c = animator.controller();
    if (!c) return {"the animator on '" + animator.name() + "' has no controller"};
    std::vector<const TypeInfo*> types;
    // Looks up each component's dynamic type. Unlike an unknown receiver name, a component whose
    // type isn't registered is passed over without a line.
    for (const auto& comp : animator.gameObject()->components())
        if (const TypeInfo* t = Reflect::Find(std::type_index(typeid(*comp)))) types.push_back(t);
    std::vector<std::string> out = Validate(*c, types, {});
    for (const PoseBone& bone : c->poseBones)
        if (!HasBone(*animator.transform(), bone.name))
            out.push_back("controller '" + c->name + "': the poses name the bone '" + bone.name +
                          "', which is not under '" + animator.name() + "'");
    return out;
}

}  // namespace mma
