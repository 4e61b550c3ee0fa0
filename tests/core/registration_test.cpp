// A component name or a scene name registered twice is reported when the program starts, and the
// first registration is kept rather than silently replaced.
#include "platform/reflect/reflect.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

struct FirstOfTheName : Component {};
struct SecondOfTheName : Component {};
// Registrations in one source file run from top to bottom, so FirstOfTheName gets the name.
MMA_COMPONENT(FirstOfTheName, "TakenTwice");
MMA_COMPONENT(SecondOfTheName, "TakenTwice");

// Tells which of the two builders ran.
int builtBy = 0;
void BuildFirst(World& w) {
    builtBy = 1;
    w.CreateGameObject("first");
}
void BuildSecond(World& w) {
    builtBy = 2;
    w.CreateGameObject("second");
}
MMA_SCENE("SceneTakenTwice", BuildFirst);
MMA_SCENE("SceneTakenTwice", BuildSecond);

class RegistrationTest : public test::WorldTest {};

TEST_F(RegistrationTest, ANameTakenTwiceIsReportedAtStartAndTheFirstIsKept) {
    // The quotes are part of the search, so 'TakenTwice' does not also match inside
    // 'SceneTakenTwice'.
    EXPECT_EQ(world().Debug().Count("'TakenTwice'"), 1u);
    EXPECT_EQ(world().Debug().Count("'SceneTakenTwice'"), 1u);
    for (const LogLine& line : world().Debug().Lines())
        if (line.text.find("Twice") != std::string::npos) {
            EXPECT_EQ(line.level, LogLevel::Error) << line.text;
        }

    const TypeInfo* info = Reflect::Find("TakenTwice");
    ASSERT_NE(info, nullptr);
    // Compares the type itself, since the name alone would fit either registration.
    EXPECT_EQ(info->type, std::type_index(typeid(FirstOfTheName)));
    GameObject* go = world().CreateGameObject("go");
    EXPECT_NE(dynamic_cast<FirstOfTheName*>(Reflect::AddComponent(*go, "TakenTwice")), nullptr);

    LoadSceneNow("SceneTakenTwice");
    EXPECT_EQ(builtBy, 1);
    EXPECT_NE(world().Find("first"), nullptr);
}

TEST_F(RegistrationTest, EveryWorldReportsWhatStartUpFound) {
    // The registrations ran once for the whole process, yet a newly opened world reports them
    // again: one line for the component and one for the scene.
    World& again = Reopen();
    EXPECT_EQ(again.Debug().Count("registered twice"), 2u);
}

}  // namespace
}  // namespace mma
