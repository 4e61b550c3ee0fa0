// The settings panel in the fight: sixty frames a second, the pause, and the end-round button.
#include "foundation/ai_options.h"
#include "platform/ui/button.h"
#include "tests/fight/rounds_test_support.h"

namespace mma {
namespace {

class FightSettingsTest : public test::RoundsTest {
protected:
    void SetUp() override { LoadFight(); }
    void Press(const std::string& name) { world().Find(name)->GetComponent<Button>()->Press(); }
};

TEST_F(FightSettingsTest, TheEndRoundButtonEndsTheRoundWithinSecondsAtAnyFrameRate) {
    for (float dt : {1.0f / 60, 1.0f / 25, 1.0f / 10}) {
        LoadFight();
        FirstFrame(dt);
        EXPECT_EQ(world().time().targetFrameRate, 60);
        ASSERT_TRUE(RunUntil([&]() -> bool { return clock->enabled; }, 20, dt));
        Press("SettingsBtn");
        EXPECT_EQ(world().time().timeScale, 0);
        Press("EndRoundBtn");
        EXPECT_EQ(clock->SpeedTime, 300);
        Press("CloseSettings");
        EXPECT_EQ(world().time().timeScale, 1);
        // From five minutes on the clock to the last ten seconds at once, then those in real time.
        const auto ended = RunUntil([&] { return Between(); }, 15, dt);
        ASSERT_TRUE(ended.has_value()) << "the hurried round ends, frame " << dt;
        EXPECT_EQ(clock->RoundsInt1, 2);
    }
}

}  // namespace
}  // namespace mma
