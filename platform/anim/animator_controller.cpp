/*
 * Turns a controller's JSON into a finished AnimatorControllerData and registers the loader that
 * hands it to a world as an asset. Text without poses goes through a one-pass tree where that tree
 * can take it, otherwise through nlohmann's values; one Parser template serves both by way of
 * small overloaded accessors. It reads parameters, then clips, then layers, since states point at
 * clips and transitions at states. Faulty content seldom stops a load: it is replaced or left out,
 * and the loader logs what was noted in `problems`. ResolveParameters has to follow the parser, as
 * it turns names into indices and builds the id table the parameter lookups search.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <type_traits>

#include "platform/core/json_fields.h"
#include "platform/core/json_reader.h"
#include "platform/core/world.h"

namespace mma {

namespace {

constexpr const char* kAnyState = "Any State";

// The parser reads either nlohmann's values or a JsonTree (the one-pass reading of a big file);
// these give both one face.
const Json* Find(const Json& j, std::string_view key) {
    // Anything but an object has no fields, so a caller may ask for one without checking the kind
    // first.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
const JsonTree::Node* Find(const JsonTree::Node& j, std::string_view key) { return j.Find(key); }
std::string TextOf(const Json& j) { return j.get<std::string>(); }
std::string TextOf(const JsonTree::Node& j) { return std::string(j.text()); }
// get_ref throws when the value is not a text, so callers test is_string first. The view points
// into the value and lasts no longer than it does.
std::string_view TextView(const Json& j) { return j.get_ref<const std::string&>(); }
std::string_view TextView(const JsonTree::Node& j) { return j.text(); }
bool BoolOf(const Json& j) { return j.get<bool>(); }
bool BoolOf(const JsonTree::Node& j) { return j.boolean(); }
double NumberOf(const Json& j) { return j.get<double>(); }
double NumberOf(const JsonTree::Node& j) { return j.number(); }
std::string Dump(const Json& j) { return j.dump(); }
std::string Dump(const JsonTree::Node& j) { return j.scalar().dump(); }

// A missing field and one that is not a text both come back as "", so callers need only one test
// for having no usable name.
template <class J>
std::string Text(const J& j, std::string_view key) {
    const J* it = Find(j, key);
    return it && it->is_string() ? TextOf(*it) : std::string();
}
// The same, read in place: valid while the JSON is.
template <class J>
std::string_view TextIn(const J& j, std::string_view key) {
    const J* it = Find(j, key);
    return it && it->is_string() ? TextView(*it) : std::string_view();
}

// Numbers count as well: 1 gives true and 0 gives false. Any other kind, such as the text "true",
// gives the fallback and notes no problem.
template <class J>
bool Flag(const J& j, std::string_view key, bool fallback) {
    const J* it = Find(j, key);
    if (!it) return fallback;
    if (it->is_boolean()) return BoolOf(*it);
    if (it->is_number()) return NumberOf(*it) != 0;
    return fallback;
}

// The items of a list, none when the field is missing or not a list.
template <class J>
struct Items {
    // Null stands for an empty list: begin() and end() are then both null, so a range-for runs
    // zero times. operator[] does not check this, so stay below size().
    const J* list = nullptr;
    const J* begin() const;
    const J* end() const;
    std::size_t size() const { return list ? list->size() : 0; }
    const J& operator[](std::size_t i) const { return (*list)[i]; }
};
template <class J>
Items<J> List(const J& j, std::string_view key) {
    const J* it = Find(j, key);
    return {it && it->is_array() ? it : nullptr};
}

// nlohmann's arrays are vectors of values, so a pointer walks them as the tree's do.
template <>
const Json* Items<Json>::begin() const { return list ? list->get_ref<const Json::array_t&>().data() : nullptr; }
template <>
const Json* Items<Json>::end() const { return list ? begin() + list->size() : nullptr; }
template <>
const JsonTree::Node* Items<JsonTree::Node>::begin() const { return list ? list->begin() : nullptr; }
template <>
const JsonTree::Node* Items<JsonTree::Node>::end() const { return list ? list->end() : nullptr; }

// Matches the whole word, case included. On false `mode` is left as it was, so the caller must not
// go on with it; an empty text matches nothing, which makes a missing mode an unknown one.
bool ParseMode(std::string_view text, AnimatorConditionMode& mode) {
    static constexpr std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
        {"equals", AnimatorConditionMode::Equals}, {"notEquals", AnimatorConditionMode::NotEquals},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"true", AnimatorConditionMode::True},     {"false", AnimatorConditionMode::False},
        {"trigger", AnimatorConditionMode::Trigger}};
    for (const auto& [name, value] : kModes)
        if (name == text) {
            mode = value;
            return true;
        }
    return false;
}

template <class J>
class Parser {
public:
    // Meant for a single Run into `out`, which it holds by reference: the clips and pose names
    // gathered on the way stay in the parser.
    explicit Parser(AnimatorControllerData& out) : out_(out) {}

    void Run(const J& json) {
        if (!json.is_object()) {
            Problem("the controller is not a JSON object");
            return;
        }
        for (const J& r : List(json, "receivers"))
            if (r.is_string()) out_.receivers.push_back(TextOf(r));
        for (const J& p : List(json, "parameters")) Parameter(p);
        if constexpr (std::is_same_v<J, Json>) {  // the tree is never asked to read poses
            // A skeleton may stand at the root or inside "poses"; both go into the same bone list.
            // This has to come before the clips, because ParsePose is handed that list.
            if (auto s = json.find("skeleton"); s != json.end()) ParseSkeleton(*s, out_.poseBones, out_.problems);
            if (auto p = json.find("poses"); p != json.end()) {
                if (!p->is_object()) Problem("the poses are not an object; the clips have none");
                else {
                    if (auto s = p->find("skeleton"); s != p->end()) ParseSkeleton(*s, out_.poseBones, out_.problems);
                    // Keeps a pointer into `json`, so the document must stay alive and unchanged
                    // until Run returns.
                    if (auto c = p->find("clips"); c != p->end() && c->is_object()) clipPoses_ = &*c;
                    else if (c != p->end()) Problem("the poses' clips are not an object; the clips have none");
                }
            }
        }
        for (const J& c : List(json, "clips")) {
            // No fallback name here: a clip in the shared list is found by its name alone, so one
            // without a name is of no use. A clip written inside a state borrows the state's name
            // instead.
            auto clip = Clip(c, "");
            if (!clip) continue;
            if (!clips_.try_emplace(clip->name, clip).second)
                Problem("the clip '" + clip->name + "' is listed twice; the first is kept");
        }
        const Items<J> layers = List(json, "layers");
        // Layer adds one layer for each entry, even for a broken one, so a layer's place in the
        // content is also its index at run time.
        for (std::size_t i = 0; i < layers.size(); ++i) Layer(layers[i], static_cast<int>(i));
        if (out_.layers.empty()) Problem("the controller has no layers");
        // Asked only after the layers, because a clip written inside a state can claim a pose by
        // name too.
        if (clipPoses_)
            for (auto it = clipPoses_->begin(); it != clipPoses_->end(); ++it)
                if (!posed_.count(it.key()))
                    Problem("the poses name the clip '" + it.key() + "', which the controller lacks");
    }

private:
    void Problem(std::string text) { out_.problems.push_back(std::move(text)); }

    // What is being read, for the problems: put into words only when there is one, as most
    // controllers have none. It points at the names of the reading under way.
    struct Where {
        enum class Kind { None, Parameter, Clip, Layer, State, Transition } kind = Kind::None;
        // What they hold goes with the kind: a state puts its name in a and its layer in b; a
        // transition puts source, destination and layer in a, b and c.
        std::string_view a{}, b{}, c{};  // names, alive while that reading lasts
    };
    static std::string Words(const Where& w) {
        switch (w.kind) {
            case Where::Kind::Parameter: return "the parameter '" + std::string(w.a) + "'";
            case Where::Kind::Clip: return "the clip '" + std::string(w.a) + "'";
            case Where::Kind::Layer: return std::string(w.a);
            case Where::Kind::State: return "the state '" + std::string(w.a) + "' of " + std::string(w.b);
            case Where::Kind::Transition:
                return "the transition " + std::string(w.a) + " -> " + std::string(w.b) + " of " + std::string(w.c);
            case Where::Kind::None: break;
        }
        return "";
    }
    // Sets what is being read until the end of the scope, when the reading around it resumes.
    class Reading {
    public:
        // Readings nest. For a clip written inside a state the slot goes from the state to the
        // clip and back, so a number that does not fit is put down to the innermost thing being
        // read. The strings behind the views must be declared before the Reading.
        Reading(Where& slot, Where now) : slot_(slot), was_(slot) { slot_ = now; }
        ~Reading() { slot_ = was_; }
        // A copy would put the old value back a second time, at the end of some other scope.
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        Where& slot_;
        Where was_;
    };

    // A number, or `fallback` (a bool counts as 0 or 1, as the designers' tools write them); one
    // that is not finite or does not fit the field is reported.
    float Number(const J& j, std::string_view key, float fallback) {
        const J* it = Find(j, key);
        if (!it) return fallback;
        if (it->is_boolean()) return BoolOf(*it) ? 1.0f : 0.0f;
        // A value of the wrong kind, such as a text, gives the fallback silently; only a number
        // that does not fit gets a problem line.
        if (!it->is_number()) return fallback;
        if (auto v = FittingFloat(NumberOf(*it))) return *v;
        Misfit(key, *it, "a float", std::to_string(fallback));
        return fallback;
    }
    // Follows the same steps as Number, with FittingInt deciding what fits: true gives 1, a text
    // gives the fallback without a word.
    int Integer(const J& j, std::string_view key, int fallback) {
        const J* it = Find(j, key);
        if (!it) return fallback;
        if (it->is_boolean()) return BoolOf(*it) ? 1 : 0;
        if (!it->is_number()) return fallback;
        if (auto v = FittingInt(NumberOf(*it))) return *v;
        Misfit(key, *it, "an int", std::to_string(fallback));
        return fallback;
    }
    // Joins the field, its value and the current Where into one line. A state's speed of 1e300
    // gives: 'speed' 1e+300 of the state 'Run' of layer 0 does not fit a float; 1.000000 is used.
    void Misfit(std::string_view key, const J& value, const char* what, const std::string& fallback) {
        const std::string where = Words(where_);
        Problem("'" + std::string(key) + "' " + Dump(value) + (where.empty() ? "" : " of " + where) +
                " does not fit " + what + "; " + fallback + " is used");
    }

    // Adds the parameter only after its name and type have passed, so a rejected one leaves no
    // gap: a parameter's index is its place among those kept, not its place in the JSON.
    void Parameter(const J& p) {
        std::string name = p.is_object() ? Text(p, "name") : std::string();
        if (name.empty()) {
            Problem("a parameter without a name was left out");
            return;
        }
        // ResolveParameters has not run yet, so this walks the parameters read so far instead of
        // the id table.
        if (out_.FindParameter(name) >= 0) {
            Problem("the parameter '" + name + "' is listed twice; the first is kept");
            return;
        }
        AnimatorControllerParameter param;
        param.name = name;
        std::string type = Text(p, "type");
        if (type == "int") param.type = AnimatorControllerParameterType::Int;
        else if (type == "float") param.type = AnimatorControllerParameterType::Float;
        else if (type == "bool") param.type = AnimatorControllerParameterType::Bool;
        else if (type == "trigger") param.type = AnimatorControllerParameterType::Trigger;
        else {
            Problem("the parameter '" + name + "' has an unknown type '" + type + "'; it was left out");
            return;
        }
        const Reading reading(where_, {Where::Kind::Parameter, name});
        if (param.type == AnimatorControllerParameterType::Int) {
            param.defaultInt = Integer(p, "default", 0);
            // An int keeps its default in both forms: 3 gives defaultInt 3 and defaultFloat 3.0.
            param.defaultFloat = static_cast<float>(param.defaultInt);
        } else if (param.type == AnimatorControllerParameterType::Float) {
            param.defaultFloat = Number(p, "default", 0);
        }
        // Only a bool parameter reads a true or false default. A "default" written on a trigger is
        // ignored, so a trigger starts out cleared.
        param.defaultBool = param.type == AnimatorControllerParameterType::Bool && Flag(p, "default", false);
        out_.parameters.push_back(param);
    }

    // Returns null for a clip that cannot be used: Run then skips it, and a state keeps no clip.
    // The clip is not entered in clips_ here; Run does that for the shared list, so a clip written
    // inside a state cannot be named by another state.
    std::shared_ptr<const AnimationClip> Clip(const J& c, const std::string& fallbackName) {
        if (!c.is_object()) {
            Problem("a clip that is not an object was left out");
            return nullptr;
        }
        auto clip = std::make_shared<AnimationClip>();
        clip->name = Text(c, "name");
        if (clip->name.empty()) clip->name = fallbackName;
        if (clip->name.empty()) {
            Problem("a clip without a name was left out");
            return nullptr;
        }
        const Reading reading(where_, {Where::Kind::Clip, clip->name});
        clip->length = Number(c, "length", 1);
        // Settled before the events and the pose, since the event times are clamped to this length
        // and ParsePose is given it. The negated test turns down zero, negative values and NaN
        // alike.
        if (!(clip->length > 0)) {
            Problem("the clip '" + clip->name + "' has no positive length; 1 s is used");
            clip->length = 1;
        }
        clip->loop = Flag(c, "loop", false);
        if (const J* motion = Find(c, "motion")) {
            const J& m = *motion;
            // The motion is taken whole or not at all: [0, 0, 1] is used, while [0, 0] or a list
            // with a text in it leaves the clip's motion at its default.
            bool ok = m.is_array() && m.size() == 3;
            for (std::size_t i = 0; ok && i < 3; ++i) ok = m[i].is_number() && std::isfinite(NumberOf(m[i]));
            if (ok)
                clip->motion = {static_cast<float>(NumberOf(m[0])), static_cast<float>(NumberOf(m[1])),
                                static_cast<float>(NumberOf(m[2]))};
            else
                Problem("the motion of the clip '" + clip->name + "' is not three numbers; the clip stays in place");
        }
        const Items<J> events = List(c, "events");
        clip->events.reserve(events.size());
        for (const J& e : events) {
            AnimationEvent ev;
            ev.functionName = e.is_object() ? Text(e, "method") : std::string();
            if (ev.functionName.empty()) {
                Problem("an event of the clip '" + clip->name + "' names no method; it was left out");
                continue;
            }
            ev.time = Number(e, "time", 0);
            // With a length of 1.5, an event at 2 moves to 1.5 and one at -0.2 moves to 0. It is
            // kept rather than dropped, so the method it names can still be called.
            if (ev.time < 0 || ev.time > clip->length) {
                Problem("the event '" + ev.functionName + "' of the clip '" + clip->name +
                        "' lies outside the clip; it was moved to the nearest end");
                ev.time = std::clamp(ev.time, 0.0f, clip->length);
            }
            ev.intParameter = Integer(e, "int", 0);
            ev.floatParameter = Number(e, "float", 0);
            ev.stringParameter = Text(e, "text");
            clip->events.push_back(std::move(ev));
        }
        // Compares times only, so events at the same time keep their listed order: A at 0.5, B at
        // 0.2 and C at 0.5 become B, A, C.
        auto earlier = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
        // Content lists them in order; the sort's buffer is for the rest.
        if (!std::is_sorted(clip->events.begin(), clip->events.end(), earlier))
            std::stable_sort(clip->events.begin(), clip->events.end(), earlier);
        if constexpr (std::is_same_v<J, Json>) {
            // A pose written in the clip wins over the one listed for its name under "poses".
            // Either way the name goes into posed_, so the entry that lost is not reported as
            // belonging to no clip.
            const Json* pose = nullptr;
            if (auto p = c.find("pose"); p != c.end()) pose = &*p;
            else if (clipPoses_)
                if (auto p = clipPoses_->find(clip->name); p != clipPoses_->end()) pose = &*p;
            if (pose) {
                clip->pose = ParsePose(*pose, clip->length, clip->name, out_.poseBones, out_.problems);
                posed_.insert(clip->name);
            }
        }
        return clip;
    }

    // States are read before the default state and the transitions, because both are looked up by
    // name among the states already in the layer.
    void Layer(const J& l, int index) {
        AnimatorControllerLayer layer;
        const std::string where = "layer " + std::to_string(index);
        if (!l.is_object()) {
            Problem(where + " is not an object; it is left empty");
            // One state without a clip, at speed 1, so that even a broken layer has a state to be
            // in.
            layer.states.push_back(AnimatorState{"New State", nullptr, 1, "", {}});
            out_.layers.push_back(std::move(layer));
            return;
        }
        layer.name = Text(l, "name");
        if (layer.name.empty()) layer.name = where;
        const Reading reading(where_, {Where::Kind::Layer, where});
        layer.defaultWeight = Number(l, "weight", 1);
        const Items<J> states = List(l, "states");
        layer.states.reserve(states.size());
        for (const J& s : states) State(layer, s, where);
        if (layer.states.empty()) {
            Problem(where + " has no states; an empty 'New State' was added");
            layer.states.push_back(AnimatorState{"New State", nullptr, 1, "", {}});
        }
        std::string def = Text(l, "default");
        // Leaving out "default" is fine and means the first state; only a name that is not found
        // is reported. By now the layer has at least one state, so index 0 is valid.
        layer.defaultState = def.empty() ? 0 : layer.FindState(def);
        if (layer.defaultState < 0) {
            Problem(where + " names an unknown default state '" + def + "'; its first state is used");
            layer.defaultState = 0;
        }
        for (const J& t : List(l, "transitions")) Transition(layer, t, where);
        out_.layers.push_back(std::move(layer));
    }

    void State(AnimatorControllerLayer& layer, const J& s, const std::string& where) {
        std::string name = s.is_object() ? Text(s, "name") : std::string();
        // "Any State" is reserved: as the source of a transition it means every state of the
        // layer, so a real state of that name could never be told apart from it.
        if (name.empty() || name == kAnyState) {
            Problem("a state of " + where + " has no usable name; it was left out");
            return;
        }
        if (layer.FindState(name) >= 0) {
            Problem("the state '" + name + "' of " + where + " is listed twice; the first is kept");
            return;
        }
        AnimatorState state;
        state.name = name;
        const Reading reading(where_, {Where::Kind::State, name, where});
        state.speed = Number(s, "speed", 1);
        state.speedParameter = Text(s, "speedParameter");
        // A text names a clip of the shared list; anything else is read as a clip of the state's
        // own. If either fails the state is still kept, without a clip, so transitions that name
        // it go on resolving.
        if (const J* it = Find(s, "clip")) {
            if (it->is_string()) {
                // clips_ compares with std::less<>, so the view is looked up without building a
                // string.
                auto found = clips_.find(TextView(*it));
                if (found == clips_.end())
                    Problem("the state '" + name + "' of " + where + " names an unknown clip '" + TextOf(*it) + "'");
                else state.clip = found->second;
            } else {
                state.clip = Clip(*it, name);
            }
        }
        layer.states.push_back(std::move(state));
    }

    void Transition(AnimatorControllerLayer& layer, const J& t, const std::string& where) {
        if (!t.is_object()) {
            Problem("a transition of " + where + " is not an object; it was left out");
            return;
        }
        // These views point into the JSON, which outlives this call. A missing field gives "",
        // which no state can be called, so it is reported as an unknown state below.
        const std::string_view from = TextIn(t, "from");
        const std::string_view to = TextIn(t, "to");
        const Where here{Where::Kind::Transition, from, to, where};
        const Reading reading(where_, here);
        AnimatorStateTransition tr;
        tr.destination = layer.FindState(to);
        if (tr.destination < 0) {
            Problem(Words(here) + " leads to an unknown state; it was left out");
            return;
        }
        // Stays -1 only for the any-state source, as an unknown name returns early. The last lines
        // rely on this to choose the list the transition goes into.
        int source = -1;
        if (from != kAnyState) {
            source = layer.FindState(from);
            if (source < 0) {
                Problem(Words(here) + " starts from an unknown state; it was left out");
                return;
            }
        }
        // The field's presence alone turns the exit time on: 0.9 is kept, -0.5 becomes 0, and a
        // text gives 1, the end of the first pass. Without the field the transition waits for its
        // conditions only.
        if (Find(t, "exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = std::max(0.0f, Number(t, "exitTime", 1));
        }
        tr.duration = std::max(0.0f, Number(t, "duration", 0));
        // Held to the range 0 to 1, so 1.3 becomes 1. A negative duration, likewise, becomes 0
        // above.
        tr.offset = std::clamp(Number(t, "offset", 0), 0.0f, 1.0f);
        tr.canTransitionToSelf = Flag(t, "canTransitionToSelf", false);
        const Items<J> conditions = List(t, "conditions");
        tr.conditions.reserve(conditions.size());
        for (const J& c : conditions) {
            AnimatorCondition cond;
            const std::string_view mode = c.is_object() ? TextIn(c, "mode") : std::string_view();
            if (!ParseMode(mode, cond.mode)) {
                // Leaving out a condition would make the transition fire too easily: leave it all out.
                Problem(Words(here) + " has a condition of unknown mode '" + std::string(mode) +
                        "'; the transition was left out");
                return;
            }
            // The parameter's name is not checked here. ResolveParameters looks it up later, and a
            // name it cannot find keeps the condition from ever holding. Like any number, a
            // threshold of true reads as 1.
            cond.parameter = Text(c, "parameter");
            cond.threshold = Number(c, "value", 0);
            tr.conditions.push_back(std::move(cond));
        }
        if (source < 0) layer.anyStateTransitions.push_back(std::move(tr));
        else layer.states[static_cast<std::size_t>(source)].transitions.push_back(std::move(tr));
    }

    AnimatorControllerData& out_;
    // Holds the clips of the shared list only. States that name the same clip share one object,
    // which is why it is const.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    Where where_;  // what is being read, for the problems
    const Json* clipPoses_ = nullptr;  // "poses"."clips", by clip name
    std::set<std::string> posed_;     // the clips that found their pose there or inline
};

std::unique_ptr<Asset> LoadControllerAsset(const Json& entry, const AssetSource& source) {
    // The entry must have a "name" that is a text; there is no fallback for it.
    const std::string name = entry["name"].get<std::string>();
    std::string file = TextField(entry, "file", name + ".json");  // value() would throw on a non-text field
    std::string error;
    std::shared_ptr<const AnimatorControllerData> data;
    // The poses only matter to a window that draws the bodies; headless runs never read them.
    const std::string poses = TextField(entry, "poses", "");
    // Only a separate poses file depends on the switch. Poses written in the controller's own file
    // are read on this path too, by way of FromText.
    if (poses.empty() || !PoseSampling()) {
        // Parsed once a process: every world's asset shares the one immutable description.
        data = source.ProductFromText<AnimatorControllerData>(
            file, "controller " + name,
            [&](std::string_view text, std::string& why) {
                auto made = AnimatorControllerData::FromText(text, name);
                if (!made) why = "not valid JSON";
                return made;
            },
            error);
    } else {
        // Made of two files, so made in each world (from the files as the process keeps them parsed).
        Json json;
        // If the controller's file cannot be read, `data` stays null and the error is logged
        // below; if only the poses file fails, the controller loads without them.
        if (source.ReadJson(file, json, error)) {
            // is_object comes first because setting a field on a list or a number throws in
            // nlohmann's library. Such a document still goes to FromJson, which notes the problem
            // and returns an empty description, not null.
            if (Json extra; json.is_object() && source.ReadJson(poses, extra, error)) {
                json["poses"] = std::move(extra);
            } else if (json.is_object()) {
                source.world.Debug().LogWarning("Animator controller " + source.folder + "/" + name + ": its poses '" +
                                                poses + "' are unreadable (" + error + "); it has none");
            }
            data = AnimatorControllerData::FromJson(json, name);
        }
    }
    if (!data) {
        source.world.Debug().LogError("Animator controller " + source.folder + "/" + name + " is unreadable (" +
                                      error + ")");
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>(std::move(data));
    controller->name = name;
    controller->kind = "controller";
    // `data` was moved into the asset, so the problems are read back through it. They stay with
    // the description, so each load of a shared one logs them again.
    for (const std::string& p : controller->data()->problems)
        source.world.Debug().LogWarning("Animator controller " + source.folder + "/" + name + ": " + p);
    return controller;
}

}  // namespace

MMA_ASSET_KIND("controller", AssetFileFactory(LoadControllerAsset));

// An exact match, case included, over a short list; -1 when there is none. The parser refuses a
// second state of the same name, so the first match is the only one.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorControllerData::FindParameter(const std::string& parameterName) const {
    if (resolved) {
        // The table knows ids, not names, and an unknown name can hash to the id of a real
        // parameter. Comparing the names keeps that from returning the wrong one.
        if (const ParameterSlot* slot = FindParameterSlot(ParameterHash(parameterName));
            slot && parameters[static_cast<std::size_t>(slot->index)].name == parameterName)
            return slot->index;
        // When no two names share an id, the table covers every parameter, so a miss is final and
        // the map need not be asked.
        if (!sharedIds_) return -1;
        auto it = byName_.find(parameterName);  // the second of two names of one id
        return it != byName_.end() ? it->second : -1;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Before resolving it hashes each name in turn, afterwards it asks the table. Both give the first
// parameter when two share an id, so the answer does not depend on when it is asked.
int AnimatorControllerData::FindParameterById(int id) const {
    if (!resolved) {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (ParameterHash(parameters[i].name) == id) return static_cast<int>(i);
        return -1;
    }
    const ParameterSlot* slot = FindParameterSlot(id);
    return slot ? slot->index : -1;
}

const AnimatorControllerData::ParameterSlot* AnimatorControllerData::FindParameterSlot(int id) const {
    if (byId_.empty()) return nullptr;
    // The size is a power of two, so the mask takes the place of a remainder. With 8 slots, id 13
    // starts at 13 & 7 = 5 and goes on to 6, 7, 0. The cast to unsigned lets negative ids work
    // too: -1 starts at 7.
    const std::size_t mask = byId_.size() - 1;
    for (std::size_t k = static_cast<std::uint32_t>(id) & mask;; k = (k + 1) & mask) {
        const ParameterSlot& slot = byId_[k];
        // Slots are filled in this same walking order and never emptied one by one, so a free slot
        // proves the id is absent. It is also what ends the loop for an unknown id.
        if (slot.index < 0) return nullptr;
        if (slot.id == id) return &slot;
    }
}

// Call it once parameters and layers are complete. Adding a parameter, transition or condition
// afterwards leaves the table, the indices and the masks out of date.
void AnimatorControllerData::ResolveParameters() {
    byName_.clear();
    sharedIds_ = false;
    // At least twice as many slots as parameters: none gives 4, four give 8, and five give 16,
    // since 8 is still less than 10.
    std::size_t size = 4;
    while (size < parameters.size() * 2) size *= 2;  // never full: a search always ends at a free slot
    byId_.assign(size, ParameterSlot{});
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        byName_.emplace(parameters[i].name, static_cast<int>(i));
        const int id = ParameterHash(parameters[i].name);
        // Must step exactly as FindParameterSlot does, or an entry placed here would not be found
        // there.
        for (std::size_t k = static_cast<std::uint32_t>(id) & (size - 1);; k = (k + 1) & (size - 1)) {
            auto& slot = byId_[k];
            if (slot.index < 0) {
                slot = {id, static_cast<int>(i), parameters[i].type};
                break;
            }
            if (slot.id == id) {
                // Two names of one id: the first keeps it, the other is reached by its name only.
                sharedIds_ = true;
                problems.push_back("the parameters '" + parameters[static_cast<std::size_t>(slot.index)].name +
                                   "' and '" + parameters[i].name + "' have one id; the second is found by its name only");
                break;
            }
        }
    }
    // Set before the layers are handled, so that the FindParameter calls below use the finished
    // table instead of walking the list.
    resolved = true;
    for (auto& layer : layers) {
        // A condition on a parameter the controller lacks never holds, whatever changes.
        auto resolve = [this](std::vector<AnimatorStateTransition>& list, bool withExitTime) {
            // Gathers a bit for each parameter these transitions test, so a change to a parameter
            // outside the mask cannot make one of them start to hold.
            std::uint64_t read = 0;
            for (auto& t : list)
                for (auto& c : t.conditions) {
                    c.parameterIndex = FindParameter(c.parameter);
                    if (c.parameterIndex < 0) continue;
                    c.parameterType = parameters[static_cast<std::size_t>(c.parameterIndex)].type;
                    // A state's mask leaves out transitions with an exit time, because passing
                    // time alone can make one due; exitTimeTransitions marks such a state instead.
                    // With one transition on parameter 0 and another on parameter 2 with an exit
                    // time, the mask holds only parameter 0's bit and the flag is true. The
                    // any-state mask takes in both kinds.
                    if (withExitTime || !t.hasExitTime) read |= ParameterBit(c.parameterIndex);
                }
            return read;
        };
        layer.anyStateParameters = resolve(layer.anyStateTransitions, true);
        for (auto& s : layer.states) {
            s.conditionParameters = resolve(s.transitions, false);
            s.exitTimeTransitions = std::any_of(s.transitions.begin(), s.transitions.end(),
                                                [](const AnimatorStateTransition& t) { return t.hasExitTime; });
            // Only a float parameter can drive the speed. An unknown name or another type gives -1
            // and no problem line.
            int i = s.speedParameter.empty() ? -1 : FindParameter(s.speedParameter);
            s.speedParameterIndex =
                i >= 0 && parameters[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Float ? i : -1;
        }
    }
}

// Does not return null: a document that is not an object gives a description without layers, with
// the reason in `problems`.
std::shared_ptr<const AnimatorControllerData> AnimatorControllerData::FromJson(const Json& json,
                                                                               const std::string& name) {
    auto data = std::make_shared<AnimatorControllerData>();
    data->name = name;
    Parser<Json>(*data).Run(json);
    data->ResolveParameters();
    return data;
}

std::shared_ptr<const AnimatorControllerData> AnimatorControllerData::FromText(std::string_view text,
                                                                               const std::string& name) {
    // The fighters' controller is the biggest content file: read in one pass into a tree, its
    // parse costs a small part of nlohmann's values. Poses, and any text the tree leaves to
    // nlohmann's reader, go the usual way.
    JsonTree tree;
    // A tree that cannot be built does not mean the text is bad. It only sends the text on to
    // ParseJson, whose verdict decides whether null is returned. The && keeps root() from being
    // asked after a failed parse.
    bool plain = tree.Parse(text) && !tree.root().Find("skeleton") && !tree.root().Find("poses");
    if (plain)
        if (const JsonTree::Node* clips = tree.root().Find("clips"); clips && clips->is_array())
            for (const JsonTree::Node& c : *clips) plain = plain && !c.Find("pose");
    if (plain) {
        auto data = std::make_shared<AnimatorControllerData>();
        data->name = name;
        // The description takes its own copies of the texts, so the tree can go when this returns.
        Parser<JsonTree::Node>(*data).Run(tree.root());
        data->ResolveParameters();
        return data;
    }
    Json json = ParseJson(text);
    if (json.is_discarded()) return nullptr;
    return FromJson(json, name);
}

// Builds an asset straight from JSON, without a world. Nothing is logged here, so a caller who
// wants the problems reads them from the asset's data.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& name) {
    auto c = std::make_unique<AnimatorController>(AnimatorControllerData::FromJson(json, name));
    c->name = name;
    c->kind = "controller";
    return c;
}

}  // namespace mma
