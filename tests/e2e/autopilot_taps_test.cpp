// The autopilot's touches reach a screen's buttons once each, whether the screen brings its own
// event system (the fight) or relies on the autopilot's (the menus).
#include "app/autopilot.h"
#include "foundation/game_mode_record.h"
#include "foundation/quick_fight_start.h"
#include "platform/input/input.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class AutopilotTapsTest : public test::WorldTest {
protected:
    // A tap in the middle of `button`, as the autopilot gives it; the clicks it gave.
    int ClicksOfATap(Button* button) {
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        const Rect r = button->GetComponent<RectTransform>()->screenRect();
        world().Get<Input>().Tap(9, {r.x + r.width / 2, r.y + r.height / 2});
        Frames(3);
        return clicks;
    }
    Button* ButtonNamed(const std::string& name) {
        for (Button* b : world().FindObjectsOfType<Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
};

TEST_F(AutopilotTapsTest, ATapClicksOnceInTheFightAndInTheMenu) {
    world().CreateGameObject("Autopilot")->AddComponent<Autopilot>()->FightsToPlay = 1;
    WriteGameMode(world(), "QuickFight");
    world().Get<PrefsStore>().SetString("Player1", "Pallo");
    world().Get<PrefsStore>().SetString("Player2", "Joaquin");
    LoadSceneNow(kFightSceneName);
    Frames(1);  // the autopilot looks at the new scene
    Button* settings = ButtonNamed("SettingsBtn");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ClicksOfATap(settings), 1);

    LoadSceneNow("MainMenu");
    Frames(1);
    Button* quick = ButtonNamed("QUICK FIGHT");
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(ClicksOfATap(quick), 1) << "the autopilot's own event system serves a screen without one";
}

}  // namespace
}  // namespace mma
