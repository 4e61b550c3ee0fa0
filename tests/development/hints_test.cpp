// The ability notice and the every-ten-stages hint.
#include "development/hints_abillity_show.h"
#include "platform/store/prefs_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class Ladder : public RewardBoxScreen {
public:
    void RewardBoxPaid(Unboxing&) override {}
};

class HintsTest : public test::WorldTest {
protected:
    // Both borders start hidden, so a visible one was opened by the component. Callers set the
    // prefs first and run a frame afterwards.
    Hints_AbillityShow* Make(int stage) {
        auto* ladder = world().CreateGameObject("Ladder")->AddComponent<Ladder>();
        ladder->CurrentStageCounter = stage;
        auto* h = world().CreateGameObject("Hints")->AddComponent<Hints_AbillityShow>();
        h->Career_Script = ladder;
        h->HintBorder = world().CreateGameObject("HintBorder");
        h->HintBorder->SetActive(false);
        h->EarnedPointsBorder = world().CreateGameObject("Earned");
        h->EarnedPointsBorder->SetActive(false);
        h->EarnedPoints_Text = world().CreateGameObject("EarnedText")->AddComponent<Text>();
        return h;
    }
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
};

TEST_F(HintsTest, TheHintShowsHalfASecondAfterEveryTenthStageAtMostSixTimes) {
    struct Case {
        int stage, counter;
        bool shown;
    };
    // Stage 20 shows the hint at counter 5 but not at 6, the limit. Stage 15 is no multiple of
    // ten, and stage 0 is left out although it divides by ten.
    const Case cases[] = {{20, 5, true}, {20, 6, false}, {15, 0, false}, {0, 0, false}, {130, 0, true}};
    for (const Case& c : cases) {
        prefs().SetInt("Show_HintsCounter", c.counter);
        Hints_AbillityShow* h = Make(c.stage);
        Frames(1);
        h->CheckHints();
        // The two runs straddle the half second: still hidden at 0.45, decided by 0.55.
        world().RunFor(0.45f);
        EXPECT_FALSE(h->HintBorder->activeSelf()) << c.stage;
        world().RunFor(0.1f);
        EXPECT_EQ(h->HintBorder->activeSelf(), c.shown) << c.stage << " " << c.counter;
        // Only a hint that was shown is counted, so 5 becomes 6 while a refused case keeps its
        // number.
        EXPECT_EQ(prefs().GetInt("Show_HintsCounter"), c.counter + (c.shown ? 1 : 0));
    }
}

TEST_F(HintsTest, TheEarnedPointsShowOnceWhenTheScreenOpens) {
    prefs().SetInt("ShowAbillity", 1);
    prefs().SetInt("ShowCoins", 35);
    Hints_AbillityShow* h = Make(0);
    Frames(1);
    EXPECT_TRUE(h->EarnedPointsBorder->activeSelf());
    EXPECT_EQ(h->EarnedPoints_Text->text, "35");
    EXPECT_EQ(prefs().GetInt("ShowAbillity"), 0);
    // The first component reset ShowAbillity to 0, so a second one in the same world finds nothing
    // to announce.
    Hints_AbillityShow* again = Make(0);
    Frames(1);
    EXPECT_FALSE(again->EarnedPointsBorder->activeSelf());
}

}  // namespace
}  // namespace mma
