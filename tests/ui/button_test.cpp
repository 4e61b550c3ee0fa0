/*
 * Presses a Button and reads back which bound methods and code listeners ran. The fixture puts two
 * recording components on one object and the button on another, so a binding that names the first
 * object and a method can be checked against what both components recorded. From there the tests
 * vary the button's state, the fit between binding and target, the moment a binding is added, and
 * the object tree the button was copied from.
 */
#include "platform/ui/button.h"

#include "platform/reflect/reflect.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Two components of one object that both have the bound methods.
class MenuScript : public Component {
public:
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Buy(int n) { calls.push_back("Buy " + std::to_string(n)); }
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    void Load(const std::string& scene) { calls.push_back("Load " + scene); }
};
// Has no body of its own but is a separate type with its own calls list, so what it received can
// be told apart from what script received.
class MenuEcho : public MenuScript {};
MMA_COMPONENT(MenuScript, "MenuScript")
    .Method("Open", &MenuScript::Open)
    .Method("Buy", &MenuScript::Buy)
    .Method("Volume", &MenuScript::Volume)
    .Method("Load", &MenuScript::Load);
// No methods are registered here directly. Inherits is what lets a binding by name reach this
// component, and echo->calls in the first test depends on it.
MMA_COMPONENT(MenuEcho, "MenuEcho").Inherits<MenuScript>();

class ButtonTest : public test::WorldTest {
protected:
    ButtonTest() {
        target = world().CreateGameObject("Menu");
        script = target->AddComponent<MenuScript>();
        echo = target->AddComponent<MenuEcho>();
        button = world().CreateGameObject("BuyButton")->AddComponent<Button>();
    }
    GameObject* target;
    MenuScript* script;
    MenuEcho* echo;
    Button* button;
};

TEST_F(ButtonTest, APressFromCodeRunsEachBindingOnceOnEveryComponentThatHasTheMethod) {
    button->onClick.AddBinding(target, "Open");
    button->onClick.AddBinding(target, "Buy", 3);
    button->onClick.AddBinding(target, "Volume", 0.5f);
    button->onClick.AddBinding(target, "Load", std::string("MainMenu"));
    int codeCalls = 0;
    button->onClick.AddListener([&] { ++codeCalls; });

    button->Press();

    // std::to_string writes a float with six decimals, hence 0.5f arrives as "Volume 0.500000".
    const std::vector<std::string> expected = {"Open", "Buy 3", "Volume 0.500000", "Load MainMenu"};
    EXPECT_EQ(script->calls, expected);
    EXPECT_EQ(echo->calls, expected);
    EXPECT_EQ(codeCalls, 1);
    button->Press();
    // The lists are not cleared between presses: 4 calls from the first and 4 from the second make
    // 8.
    EXPECT_EQ(script->calls.size(), 8u);
    EXPECT_EQ(codeCalls, 2);
}

TEST_F(ButtonTest, APressNeedsAnInteractableActiveButtonButInvokeDoesNot) {
    int calls = 0;
    button->onClick.AddListener([&] { ++calls; });
    // One condition is switched off at a time and restored before the next, so zero calls shows
    // that each of the three blocks a press by itself. The object stays inactive at the end, which
    // is the state Invoke then runs in.
    button->interactable = false;
    button->Press();
    button->interactable = true;
    button->enabled = false;
    button->Press();
    button->enabled = true;
    button->gameObject()->SetActive(false);
    button->Press();
    EXPECT_EQ(calls, 0);
    button->onClick.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, BindingsThatReachNothingAreLoggedAndAGoneTargetIsSkipped) {
    button->onClick.AddBinding(target, "Close");
    // Here the method exists but takes an int, so the failure is in the argument and not in the
    // lookup, and it has its own message.
    button->onClick.AddBinding(target, "Buy", std::string("three"));
    button->Press();
    EXPECT_TRUE(world().Debug().Contains("no component of Menu has the method Close"));
    EXPECT_TRUE(world().Debug().Contains("Buy on Menu does not take the bound argument"));
    EXPECT_TRUE(script->calls.empty());

    world().Destroy(target);
    world().Step(1.0f / 60);
    // Cleared after the step and before the press, because the two messages checked above would
    // otherwise still be in the log.
    world().Debug().Clear();
    button->Press();
    EXPECT_TRUE(world().Debug().Lines().empty());
}

TEST_F(ButtonTest, AHandlerThatAddsBindingsAffectsOnlyTheNextPress) {
    // The listener runs on both presses and adds a binding each time. The second press runs the
    // one added by the first, while its own addition waits again, so the count is 1 and not 2.
    button->onClick.AddListener([&] { button->onClick.AddBinding(target, "Open"); });
    button->Press();
    EXPECT_TRUE(script->calls.empty());
    button->Press();
    EXPECT_EQ(script->calls.size(), 1u);
}

TEST_F(ButtonTest, AnInstantiatedButtonKeepsItsBindingsPointedIntoTheCopyAndDropsCodeListeners) {
    GameObject* panel = world().CreateGameObject("Panel");
    GameObject* inner = world().CreateGameObject("Inner", panel->transform());
    auto* innerScript = inner->AddComponent<MenuScript>();
    auto* b = world().CreateGameObject("B", panel->transform())->AddComponent<Button>();
    // One target lies under the panel and one outside it. Instantiating redirects the first to the
    // copy's own Inner and leaves the second on the shared Menu object.
    b->onClick.AddBinding(inner, "Open");
    b->onClick.AddBinding(target, "Open");
    b->onClick.AddListener([] { FAIL() << "a listener of the original must not run for the copy"; });

    GameObject* copy = world().Instantiate(panel);
    copy->transform()->Find("B")->gameObject()->GetComponent<Button>()->Press();
    EXPECT_TRUE(innerScript->calls.empty());
    EXPECT_EQ(copy->transform()->Find("Inner")->gameObject()->GetComponent<MenuScript>()->calls.size(), 1u);
    EXPECT_EQ(script->calls.size(), 1u) << "a target outside the copy stays the same";
}

}  // namespace
}  // namespace mma
