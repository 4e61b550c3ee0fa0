/*
 * Takes the location service through its states, from Start to a fix, a failure or an endless
 * wait. The outcome and the start-up delay come either from calls on the service or from settings
 * that apply once the world is reopened. Both must be in place before Start; the tests then let
 * time run and read the status.
 */
#include "platform/input/input.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class LocationTest : public test::WorldTest {
protected:
    LocationService& location() { return world().Get<Input>().location(); }
};

TEST_F(LocationTest, AServiceTheUserHasNotEnabledFailsAtOnce) {
    EXPECT_FALSE(location().isEnabledByUser());
    location().Start();
    EXPECT_EQ(location().status(), LocationServiceStatus::Failed);
}

TEST_F(LocationTest, StartingTakesRealSecondsThenGivesTheFix) {
    location().SetEnabledByUser(true);
    location().SetOutcome(LocationServiceStatus::Running, 2);
    location().SetFix(48.2f, 16.4f);
    world().time().timeScale = 0;  // a device's start-up does not follow the game's clock
    location().Start();
    EXPECT_EQ(location().status(), LocationServiceStatus::Initializing);
    // 1.9 seconds is just short of the delay of 2; the further 0.2 below passes it.
    world().RunFor(1.9f);
    EXPECT_EQ(location().status(), LocationServiceStatus::Initializing);
    EXPECT_EQ(location().lastData().latitude, 0.0f) << "no fix before it runs";
    world().RunFor(0.2f);
    EXPECT_EQ(location().status(), LocationServiceStatus::Running);
    EXPECT_EQ(location().lastData().latitude, 48.2f);
    EXPECT_EQ(location().lastData().longitude, 16.4f);
    location().Stop();
    EXPECT_EQ(location().status(), LocationServiceStatus::Stopped);
}

TEST_F(LocationTest, TheSettingsGiveTheDefaults) {
    nextSettings().values = {{"location.enabled", "1"}, {"location.outcome", "timeout"},
                             {"location.startSeconds", "0"}};
    // The settings are filled in before this call because they belong to the next world. The
    // location() helper looks the service up anew each time, so no reference to the old one is
    // kept.
    Reopen();
    location().Start();
    world().RunFor(30);
    EXPECT_EQ(location().status(), LocationServiceStatus::Initializing) << "a timeout never finishes";

    nextSettings().values = {{"location.enabled", "1"}, {"location.outcome", "failed"}};
    Reopen();
    location().Start();
    world().RunFor(1.5f);
    EXPECT_EQ(location().status(), LocationServiceStatus::Failed);
}

}  // namespace
}  // namespace mma
