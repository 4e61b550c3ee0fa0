#include "platform/anim/controller_validator.h"

#include "platform/anim/animator.h"
#include "tests/anim/test_striker.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class ControllerValidatorTest : public test::WorldTest {
protected:
    ControllerValidatorTest() {
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

TEST_F(ControllerValidatorTest, TheTestControllerIsSoundForTheObjectsThatCarryIt) {
    auto* c = world().Get<Resources>().Load<AnimatorController>("Animators/TestFighter");
    ASSERT_NE(c, nullptr);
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

struct BrokenCase {
    const char* json;
    const char* expected;
};

TEST(ControllerValidator, EachFaultOfAControllerIsReported) {
    const BrokenCase cases[] = {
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
        {R"([1, 2])", "not a JSON object"},
    };
    for (const BrokenCase& c : cases) {
        auto data = AnimatorControllerData::FromJson(Json::parse(c.json), "Broken");
        // A controller that names its receivers is checked against those, the others against the strike's.
        auto receivers = data->receivers.empty() ? std::vector<std::string>{"TestStriker"} : std::vector<std::string>{};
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
    ASSERT_EQ(data->layers.size(), 1u);
    EXPECT_TRUE(data->layers[0].states[0].transitions.empty());
}

}  // namespace
}  // namespace mma
