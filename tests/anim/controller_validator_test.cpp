/*
 * Checks that faults in an animator controller are reported in words, and that its two readers,
 * FromJson and FromText, agree. Controllers come from the content folder beside the test or from
 * short JSON texts; they are read into AnimatorControllerData, and the problem lists of
 * ValidateController and ValidateAnimator are joined into one text and searched. The table of
 * broken controllers serves twice: once for the expected messages, and once as input for comparing
 * the readers, where each reading is written out as text. A change to a message or to a field of
 * the data therefore touches several tests.
 */
#include "platform/anim/controller_validator.h"

#include <fstream>
#include <sstream>

#include "platform/anim/animator.h"
#include "tests/anim/test_striker.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class ControllerValidatorTest : public test::WorldTest {
protected:
    // The setting is for the next world, so Reopen must follow it; each test then starts with a
    // world that reads the small test content.
    ControllerValidatorTest() {
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }
};

// Puts one problem on each line. A sound controller gives the empty string, so comparing with ""
// prints the whole list when it fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

TEST_F(ControllerValidatorTest, TheTestControllerIsSoundForTheObjectsThatCarryIt) {
    auto* c = world().Get<Resources>().Load<AnimatorController>("Animators/TestFighter");
    ASSERT_NE(c, nullptr);
    // The controller alone is checked against the receivers it names itself; the Animator checks
    // below depend on the components its object really carries.
    EXPECT_EQ(Joined(ValidateController(*c->data())), "");

    GameObject* fighter = world().CreateGameObject("Fighter");
    auto* anim = fighter->AddComponent<Animator>();
    fighter->AddComponent<test::TestStriker>();
    anim->SetController(c);
    EXPECT_EQ(Joined(ValidateAnimator(*anim)), "");

    // The same controller on an object without the strike component: its events reach nobody.
    auto* bare = world().CreateGameObject("Bare")->AddComponent<Animator>();
    bare->SetController(c);
    std::string problems = Joined(ValidateAnimator(*bare));
    for (const char* m : {"'AttackFunction'", "'EndOfAttack'", "'EndOfPassiv'"})
        EXPECT_NE(problems.find(m), std::string::npos) << m;
}

// A controller text with a fault, and a piece of the message that fault must produce. Only a part
// is matched, so the words around it may change freely.
struct BrokenCase {
    const char* json;
    const char* expected;
};

// Each text must be valid JSON, since Json::parse throws otherwise; the fault lies in what it
// says. In the first, the condition tests 'Atack' while the parameter is 'Attack'. The last is an
// array, which still has to give data carrying a problem, not null, because the test dereferences
// the result.
const BrokenCase kBroken[] = {
    {R"({"parameters": [{"name": "Attack", "type": "int"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Atack", "mode": "equals", "value": 1}]}]}]})",
     "tests the unknown parameter 'Atack'"},
    {R"({"parameters": [{"name": "BlockUp", "type": "bool"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "BlockUp", "mode": "equals", "value": 1}]}]}]})",
     "tests 'BlockUp' with 'equals', which does not suit its type"},
    {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 0.5, "method": "Missing"}]}}]}]})",
     "no receiving component has a method 'Missing'"},
    {R"({"receivers": ["NoSuchType"], "layers": [{"states": [{"name": "A"}]}]})",
     "the receiver 'NoSuchType' is no registered component type"},
    {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "Any State", "to": "B"}]}]})",
     "has neither an exit time nor a condition"},
    {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}]}]})",
     "leads to an unknown state"},
    {R"({"parameters": [{"name": "Speed", "type": "int"}], "layers": [{"states": [{"name": "A", "speedParameter": "Speed"}]}]})",
     "takes its speed from 'Speed', which is no float parameter"},
    {R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]}]})",
     "unknown mode 'If'"},
    {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "the state 'A' of layer 0 is listed twice"},
    {R"({"layers": [{"states": [{"name": "A", "clip": {"name": "Zero", "length": 0}}]}]})",
     "the clip 'Zero' has no positive length"},
    {R"({"layers": [{"default": "Idle", "states": [{"name": "A"}]}]})", "unknown default state 'Idle'"},
    {R"({"parameters": [{"name": "P", "type": "string"}], "layers": [{"states": [{"name": "A"}]}]})",
     "unknown type 'string'"},
    {R"({"layers": []})", "has no layers"},
    // A number that does not fit names where it was read.
    {R"({"parameters": [{"name": "P", "type": "int", "default": 1e12}], "layers": [{"states": [{"name": "A"}]}]})",
     "of the parameter 'P' does not fit an int"},
    {R"({"layers": [{"weight": 1e39, "states": [{"name": "A"}]}]})", "of layer 0 does not fit a float"},
    {R"({"layers": [{"states": [{"name": "A", "speed": 1e39}]}]})", "of the state 'A' of layer 0 does not fit"},
    {R"({"layers": [{"states": [{"name": "A", "clip": {"name": "C", "length": 1e39}}]}]})",
     "'length' 1e+39 of the clip 'C' does not fit"},
    {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "duration": 1e39}]}]})",
     "of the transition A -> B of layer 0 does not fit"},
    {R"([1, 2])", "not a JSON object"},
};

TEST(ControllerValidator, EachFaultOfAControllerIsReported) {
    for (const BrokenCase& c : kBroken) {
        auto data = AnimatorControllerData::FromJson(Json::parse(c.json), "Broken");
        // A controller that names its receivers is checked against those, the others against the strike's.
        auto receivers = data->receivers.empty() ? std::vector<std::string>{"TestStriker"} : std::vector<std::string>{};
        // The clip event 'Missing' comes without receivers, so it is looked up in TestStriker,
        // which must not have such a method. The case naming 'NoSuchType' passes an empty list,
        // leaving its own receiver to be looked up.
        std::string problems = Joined(ValidateController(*data, receivers));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.expected << "\n got: " << problems;
    }
}

TEST(ControllerValidator, ADamagedTransitionIsLeftOutRatherThanMadeEasier) {
    // A condition of unknown mode drops the whole transition, so it can never fire unguarded.
    auto data = AnimatorControllerData::FromJson(
        Json::parse(R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "true"},
                                                                     {"parameter": "Go", "mode": "sometimes"}]}]}]})"),
        "Damaged");
    // Stops the test before layers[0] is indexed if the layer was lost in reading.
    ASSERT_EQ(data->layers.size(), 1u);
    // The first condition is valid. Were only the second one dropped, Go being true would be
    // enough to go from A to B.
    EXPECT_TRUE(data->layers[0].states[0].transitions.empty());
}

// Everything a controller is read into, as text, to compare two readings.
std::string Described(const AnimatorControllerData& d) {
    // Enums are written as integers and floats with the stream's default six significant digits,
    // so two readings that differ only beyond those digits count as equal. A new field of the data
    // has to be added here, or the comparison will not see it.
    std::ostringstream o;
    for (const auto& r : d.receivers) o << "receiver " << r << "\n";
    for (const auto& p : d.parameters)
        o << "parameter " << p.name << " " << static_cast<int>(p.type) << " " << p.defaultFloat << " "
          << p.defaultInt << " " << p.defaultBool << "\n";
    // A state without a clip adds no line, so a clip found by only one reader shows up as a
    // difference.
    auto clip = [&](const AnimationClip* c) {
        if (!c) return;
        o << " clip " << c->name << " " << c->length << " " << c->loop << " " << c->motion.x << "," << c->motion.y
          << "," << c->motion.z << "\n";
        for (const auto& e : c->events)
            o << "  event " << e.time << " " << e.functionName << " " << e.intParameter << " " << e.floatParameter
              << " " << e.stringParameter << "\n";
    };
    auto transition = [&](const AnimatorStateTransition& t) {
        o << " transition " << t.destination << " " << t.hasExitTime << " " << t.exitTime << " " << t.duration << " "
          << t.offset << " " << t.canTransitionToSelf << "\n";
        // The parameter's index is written beside its name, so both readers must also resolve
        // names to the same positions.
        for (const auto& c : t.conditions)
            o << "  condition " << static_cast<int>(c.mode) << " " << c.parameter << " " << c.threshold << " "
              << c.parameterIndex << "\n";
    };
    for (const auto& l : d.layers) {
        o << "layer " << l.name << " " << l.defaultWeight << " " << l.defaultState << "\n";
        for (const auto& s : l.states) {
            o << "state " << s.name << " " << s.speed << " " << s.speedParameter << " " << s.speedParameterIndex << "\n";
            clip(s.clip.get());
            for (const auto& t : s.transitions) transition(t);
        }
        for (const auto& t : l.anyStateTransitions) transition(t);
    }
    // Problems are compared word for word and in order: both readers must find the same faults in
    // the same sequence.
    for (const auto& p : d.problems) o << "problem " << p << "\n";
    return o.str();
}

// The controllers' one-pass reading gives what the reading of nlohmann's values gives, for every
// controller of the game and for damaged ones.
TEST(ControllerText, ReadsAsTheJsonDoes) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const BrokenCase& c : kBroken) texts.emplace_back(c.expected, c.json);
    // These reach corners the broken cases do not. In "misfits", 1e20 and 123456789012 exceed an
    // int and 1e300 a float, the events are listed out of time order with one at 3 in a clip of
    // length 2, and state B names the clip that state A defines inline. For repeated keys nlohmann
    // keeps the last value, so the reading must contain the layer with state Z and not the one
    // with A.
    const std::pair<const char*, const char*> more[] = {
        {"misfits", R"({"parameters": [{"name": "I", "type": "int", "default": 1e20}, {"name": "F", "type": "float",
            "default": 1e300}, {"name": "B", "type": "bool", "default": 2}, {"name": "T", "type": "trigger"}],
            "layers": [{"weight": true, "states": [{"name": "A", "speed": -2.5, "clip": {"name": "C", "length": 2,
            "loop": 1, "motion": [0, 0.5, 1], "events": [{"time": 3, "method": "M", "int": 123456789012,
            "float": 0.25, "text": "x\ty"}, {"time": 0.5, "method": "N", "int": -7}]}}, {"name": "B", "clip": "C"}],
            "transitions": [{"from": "A", "to": "B", "exitTime": -1, "duration": 0.1, "offset": 2,
            "conditions": [{"parameter": "I", "mode": "greater", "value": 3}]}, {"from": "Any State", "to": "A",
            "canTransitionToSelf": true, "conditions": [{"parameter": "T", "mode": "trigger"}]}]}]})"},
        {"repeated keys", R"({"layers": [{"name": "x", "name": "y", "states": [{"name": "A"}]}], "layers": [{"states": [{"name": "Z"}]}]})"},
        {"wrong kinds", R"({"receivers": "R", "parameters": {}, "clips": [1, {"name": 2}], "layers": [3, {"states": "s"}]})"},
        {"not plain (left to nlohmann)", R"({"layers": [{"name": "caf\u00e9", "states": [{"name": "A"}]}]})"},
    };
    for (const auto& [name, text] : more) texts.emplace_back(name, text);
    // A file that cannot be opened gives an empty string. For a controller the assertion below
    // catches that; for an index, Json::parse throws on it.
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Only the content folder is taken from these settings, so the empty argument does not matter
    // here.
    const auto content = test::TestSettings("").contentFolder;
    std::size_t controllers = 0;
    for (const char* folder : {"", "Animators"}) {
        for (const Json& entry : Json::parse(read(content / folder / "index.json"))) {
            if (!entry.is_object() || entry.value("kind", "") != "controller") continue;
            // An entry without "file" is read from its name with ".json" added, in the folder of
            // its index.
            const std::string file = entry.value("file", entry["name"].get<std::string>() + ".json");
            texts.emplace_back(file, read(content / folder / file));
            ASSERT_FALSE(texts.back().second.empty()) << file;
            ++controllers;
        }
    }
    // Guards against an empty comparison: if the indexes listed hardly any controllers, the
    // hand-written texts alone would still pass.
    EXPECT_GE(controllers, 10u);
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        // Both readers get the same name "C", so a message that includes it cannot differ for that
        // reason.
        auto fromText = AnimatorControllerData::FromText(text, "C");
        auto fromJson = AnimatorControllerData::FromJson(Json::parse(text), "C");
        ASSERT_TRUE(fromText);
        EXPECT_EQ(Described(*fromText), Described(*fromJson));
    }
    // Text cut off in the middle gives null, unlike the valid but unsuitable [1, 2], which gives
    // data with a problem.
    EXPECT_EQ(AnimatorControllerData::FromText("{\"layers\": [", "C"), nullptr) << "not JSON";
}

}  // namespace
}  // namespace mma
