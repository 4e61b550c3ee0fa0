/*
 * Calls component methods by name and makes components by type name, checking how arguments are
 * matched and what a missing name gives. The registrations run at namespace scope, before any
 * test, and tie each name to a member function whose parameter decides which argument it accepts.
 * The test components record their calls so that the outcome can be read back.
 */
#include "platform/reflect/reflect.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class Receiver : public Component {
public:
    std::vector<std::string> calls;
    void Plain() { calls.push_back("Plain"); }
    void WithInt(int v) { calls.push_back("WithInt " + std::to_string(v)); }
    void WithFloat(float v) { calls.push_back("WithFloat " + std::to_string(v)); }
    void WithText(const std::string& v) { calls.push_back("WithText " + v); }
};
// A method can be called by name only if it is listed here. The four cover no argument, an int, a
// float and a text.
MMA_COMPONENT(Receiver, "Receiver")
    .Method("Plain", &Receiver::Plain)
    .Method("WithInt", &Receiver::WithInt)
    .Method("WithFloat", &Receiver::WithFloat)
    .Method("WithText", &Receiver::WithText);

class OtherReceiver : public Component {
public:
    int plain = 0;
    void Plain() { ++plain; }
};
MMA_COMPONENT(OtherReceiver, "OtherReceiver").Method("Plain", &OtherReceiver::Plain);

class ReflectTest : public test::WorldTest {};

TEST_F(ReflectTest, MethodsAreCalledByNameWithEachArgumentKind) {
    GameObject* go = world().CreateGameObject("go");
    auto* r = go->AddComponent<Receiver>();
    go->SendMessage("Plain");
    go->SendMessage("WithInt", 3);
    go->SendMessage("WithFloat", 2.5f);
    go->SendMessage("WithText", std::string("jab"));
    go->SendMessage("WithFloat", 4);  // an int widens to a float
    // std::to_string writes six decimals for a float, hence "2.500000", and "4.000000" for the
    // widened int.
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Plain", "WithInt 3", "WithFloat 2.500000", "WithText jab",
                                                  "WithFloat 4.000000"}));
}

TEST_F(ReflectTest, EveryComponentWithTheMethodIsCalledAndAnUnknownNameOnlyLogs) {
    GameObject* go = world().CreateGameObject("go");
    auto* r = go->AddComponent<Receiver>();
    auto* o = go->AddComponent<OtherReceiver>();
    go->SendMessage("Plain");
    EXPECT_EQ(r->calls.size(), 1u);
    EXPECT_EQ(o->plain, 1);
    // No component has this method, so nothing is called and the name ends up in the log.
    go->SendMessage("NoSuchMethod");
    EXPECT_EQ(r->calls.size(), 1u);
    EXPECT_TRUE(world().Debug().Contains("NoSuchMethod"));
}

TEST_F(ReflectTest, AnimationEventsPickTheArgumentOfTheMethodsKind) {
    GameObject* go = world().CreateGameObject("go");
    auto* r = go->AddComponent<Receiver>();
    // An event carries an int, a float and a text together. WithInt takes the 5 and WithText the
    // "x"; the rest is ignored.
    EXPECT_EQ(Reflect::InvokeEvent(*r, "WithInt", 5, 1.5f, "x"), CallResult::Called);
    EXPECT_EQ(Reflect::InvokeEvent(*r, "WithText", 5, 1.5f, "x"), CallResult::Called);
    EXPECT_EQ(Reflect::InvokeEvent(*r, "Missing", 5, 1.5f, "x"), CallResult::NoSuchMethod);
    // Unlike an int for a float, a text is not converted to an int: the call is refused and adds
    // nothing to calls.
    EXPECT_EQ(Reflect::Invoke(*r, "WithInt", std::string("text")), CallResult::WrongArgument);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"WithInt 5", "WithText x"}));
}

TEST_F(ReflectTest, ComponentsAreMadeByTypeName) {
    GameObject* go = world().CreateGameObject("go");
    EXPECT_NE(dynamic_cast<Receiver*>(Reflect::AddComponent(*go, "Receiver")), nullptr);
    EXPECT_EQ(Reflect::AddComponent(*go, "NoSuchType"), nullptr);
}

}  // namespace
}  // namespace mma
