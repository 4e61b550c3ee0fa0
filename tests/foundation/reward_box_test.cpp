// The reward boxes: the random draws, the career tables, the reveal, the payment and its claim.
#include "foundation/currency_counter.h"
#include "foundation/reward_box_screen.h"
#include "foundation/unboxing.h"
#include "platform/anim/animator.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// A screen that offers a box and records its claim, as the career ladder and the daily reward do.
class TestBoxScreen : public RewardBoxScreen {
public:
    // Receives the box after the payment is made through CollectItems. The division drops the
    // remainder, so stages 25 to 29 all store 5.
    void RewardBoxPaid(Unboxing& box) override {
        ++claims;
        world().Get<SaveStore>().SaveInt("TestCareerRewards.txt?tag=CareerBoxStage", CurrentStageCounter / 5);
        // Copies the amount while the box is at hand, so a test can compare it with the gold that
        // was paid.
        lastGold = box.Gold_Int;
    }
    int claims = 0;
    int lastGold = 0;
};

// Counts the hint checks the box asks for.
class TestHints : public Component {
public:
    void CheckHints() { ++checks; }
    int checks = 0;
};
// The class is private to these tests and derives straight from Component, so the box cannot call
// CheckHints through a type it knows. Registering the method under its name is what makes it
// reachable.
MMA_COMPONENT(TestHints, "TestHints").Method("CheckHints", &TestHints::CheckHints);

// Builds a complete box by hand and keeps pointers to its screen, box and hint counter. Each
// MakeBox call overwrites the three pointers, so they refer to the latest box.
class RewardBoxTest : public test::WorldTest {
protected:
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    GameObject* Item(const std::string& name, bool text) {
        GameObject* go = world().CreateGameObject(name);
        if (text) go->AddComponent<Text>();
        else go->AddComponent<Animator>();
        // Starts hidden, so that a later active state can only come from the reveal.
        go->SetActive(false);
        return go;
    }
    // A box made hidden, as the scenes make it; it prepares itself when first shown.
    Unboxing* MakeBox(bool random, int stage) {
        // A fresh screen for each box starts its claims at zero, which lets a loop expect exactly
        // one claim per pass.
        screen = world().CreateGameObject("Screen")->AddComponent<TestBoxScreen>();
        screen->CurrentStageCounter = stage;
        GameObject* go = world().CreateGameObject("Box");
        // Must come before the component is added: an active object could prepare the box while
        // its fields are still unset.
        go->SetActive(false);
        go->AddComponent<AudioSource>();
        box = go->AddComponent<Unboxing>();
        // The flag and the screen field go together: a random box gets RewardSystem_Script, a
        // career box gets Career_Script, and the other field stays unset.
        box->UnboxingRewardSystemBool = random;
        (random ? box->RewardSystem_Script : box->Career_Script) = screen;
        box->LightningBoltSound = world().Get<Resources>().Load<AudioClip>("Audio/LightningBolt");
        // The label order differs from the draw order: Text_1 shows ability points, Text_2 gold
        // and Text_3 boosts.
        box->Text_1 = Item("Text1", true);
        box->Text_2 = Item("Text2", true);
        box->Text_3 = Item("Text3", true);
        box->Show_Object1 = Item("Item1", false);
        box->Show_Object2 = Item("Item2", false);
        box->Show_Object3 = Item("Item3", false);
        GameObject* canvas = world().CreateGameObject("BoxCanvas");
        canvas->AddComponent<Canvas>();
        // The box writes to this canvas's worldCamera: Main_CamGO's camera while it is shown, null
        // once the items are collected.
        box->Canvas_GO = canvas;
        GameObject* cam = world().CreateGameObject("MainCam");
        cam->AddComponent<Camera>();
        box->Main_CamGO = cam;
        box->MY_Career_Fighter_Portrait = world().CreateGameObject("Portrait");
        box->ShowFighter = world().CreateGameObject("ShowFighter");
        auto counter = [&](const char* name) {
            GameObject* label = world().CreateGameObject(name);
            label->AddComponent<Text>();
            return label;
        };
        box->GlobalGold = counter("Gold");
        box->GlobalGold->AddComponent<GlobalGoldScript>();
        box->GlobalAbillityPoints = counter("AbillityPoints");
        box->GlobalAbillityPoints->AddComponent<GlobalAbillityPoints>();
        hints = world().CreateGameObject("Hints")->AddComponent<TestHints>();
        box->hintsScript = hints;
        return box;
    }
    std::string TextOf(const Ref<GameObject>& g) { return g->GetComponent<Text>()->text; }

    TestBoxScreen* screen = nullptr;
    Unboxing* box = nullptr;
    TestHints* hints = nullptr;
};

TEST_F(RewardBoxTest, ARandomBoxDrawsGoldThenAbilityPointsThenBoostsInStepsOfFive) {
    Unboxing* b = MakeBox(true, 0);
    // The values are returned in call order and multiplied by five: 40 gives 200 gold, 39 gives
    // 195 ability points and 4 gives 20 boosts.
    world().random().Script({40, 39, 4});
    b->BlizzardFunc();
    EXPECT_EQ(b->Gold_Int, 200);
    EXPECT_EQ(b->AbillityesInt, 195);
    EXPECT_EQ(b->Boost_Int, 20);
    const auto& draws = world().random().Draws();
    // The indexes below count back from an unsigned size, so fewer than three draws would wrap
    // around. Counting from the end also ignores draws made earlier.
    ASSERT_GE(draws.size(), 3u);
    const auto n = draws.size();
    // The second bound is exclusive: gold draws run from 40 to 79, which is 200 to 395 after the
    // multiplication.
    EXPECT_EQ(draws[n - 3].a, 40);
    EXPECT_EQ(draws[n - 3].b, 80);
    EXPECT_EQ(draws[n - 2].a, 20);
    EXPECT_EQ(draws[n - 2].b, 40);
    EXPECT_EQ(draws[n - 1].a, 2);
    EXPECT_EQ(draws[n - 1].b, 5);
    EXPECT_EQ(TextOf(b->Text_1), "195");
    EXPECT_EQ(TextOf(b->Text_2), "200");
    EXPECT_EQ(TextOf(b->Text_3), "20");
    EXPECT_TRUE(b->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(RewardBoxTest, RandomAmountsStayInTheirRangesAndSteps) {
    for (int i = 0; i < 200; ++i) {
        // A new box is needed for each sample, because a box that is shown again keeps its first
        // amounts.
        Unboxing* b = MakeBox(true, 0);
        b->BlizzardFunc();
        EXPECT_TRUE(b->Gold_Int >= 200 && b->Gold_Int <= 395 && b->Gold_Int % 5 == 0) << b->Gold_Int;
        EXPECT_TRUE(b->AbillityesInt >= 100 && b->AbillityesInt <= 195 && b->AbillityesInt % 5 == 0);
        EXPECT_TRUE(b->Boost_Int == 10 || b->Boost_Int == 15 || b->Boost_Int == 20) << b->Boost_Int;
    }
}

TEST_F(RewardBoxTest, TheCareerTablesPayByEveryFiveStages) {
    Unboxing* b = MakeBox(false, 0);
    b->BuildCareerTables(130);
    // Stage 130 divided by five is 26, so the entries run from 0 to 26. Stopping here on another
    // size keeps the indexing below in bounds.
    ASSERT_EQ(b->Gold.size(), 27u);
    // Entries 0 to 19 grow by 25 from 100, so entry 19 is 100 + 19 * 25 = 575. Entry 20 jumps to
    // 2000, 21 and 25 hold 1000, and the last holds 3000.
    const std::pair<int, int> gold[] = {{0, 100}, {1, 125}, {19, 575}, {20, 2000}, {21, 1000},
                                        {25, 1000}, {26, 3000}};
    for (auto [i, g] : gold) EXPECT_EQ(b->Gold[static_cast<std::size_t>(i)], g) << i;
    for (std::size_t i = 0; i < 27; ++i) {
        EXPECT_EQ(b->AbillityPoints[i], 100);
        EXPECT_EQ(b->Boost[i], 5);
    }
}

TEST_F(RewardBoxTest, ACareerBoxPaysTheRewardItShowsAndReportsItsClaim) {
    // Stages whose box entry differs from the next box's: each shows and pays the entry c / 5.
    const std::pair<int, int> cases[] = {{25, 225}, {27, 225}, {100, 2000}, {104, 2000}, {130, 3000}, {400, 3000}};
    // Stages 25 and 27 share entry 5, and 100 and 104 share entry 20. Stage 400 would be entry 80,
    // yet it still pays the 3000 of entry 26.
    for (auto [stage, gold] : cases) {
        // Reset in each pass because collecting adds to the stored totals. The non-zero starts
        // tell an addition from an overwrite.
        prefs().SetInt("Gold", 10);
        prefs().SetInt("Boosts", 1);
        prefs().SetInt("AbillityPoints", 2);
        Unboxing* b = MakeBox(false, stage);
        b->BlizzardFunc();
        EXPECT_EQ(TextOf(b->Text_2), std::to_string(gold)) << stage;
        EXPECT_FALSE(b->MY_Career_Fighter_Portrait->activeSelf());
        EXPECT_EQ(b->Canvas_GO->GetComponent<Canvas>()->worldCamera.get(), b->Main_CamGO->GetComponent<Camera>());
        b->CollectItems();
        EXPECT_EQ(prefs().GetInt("Gold"), 10 + gold) << stage;
        EXPECT_EQ(prefs().GetInt("Boosts"), 6);
        EXPECT_EQ(prefs().GetInt("AbillityPoints"), 102);
        EXPECT_EQ(screen->claims, 1);
        // Totals of up to three digits appear as plain numbers, such as 235, while longer ones,
        // such as 2010, go through CurrencyText.
        EXPECT_EQ(TextOf(b->GlobalGold), std::to_string(10 + gold).size() > 3 ? CurrencyText(10 + gold)
                                                                                : std::to_string(10 + gold));
        EXPECT_EQ(b->Canvas_GO->GetComponent<Canvas>()->worldCamera.get(), nullptr);
        EXPECT_FALSE(b->ShowFighter->activeSelf());
        EXPECT_TRUE(b->MY_Career_Fighter_Portrait->activeSelf());
        EXPECT_EQ(hints->checks, 1);
        EXPECT_FALSE(b->gameObject()->activeSelf());
    }
}

TEST_F(RewardBoxTest, ThePaymentAndTheClaimAreStoredTogether) {
    prefs().SetInt("Gold", 10);
    Unboxing* b = MakeBox(true, 0);
    b->BlizzardFunc();
    b->CollectItems();
    EXPECT_EQ(screen->claims, 1);
    EXPECT_EQ(screen->lastGold, b->Gold_Int);
    EXPECT_EQ(world().Get<SaveStore>().LoadInt("TestCareerRewards.txt?tag=CareerBoxStage"), 0);
    // At stage 0 the stored entry is 0 / 5 = 0, so the key itself is checked to show that the
    // claim was written.
    EXPECT_TRUE(world().Get<SaveStore>().Exists("TestCareerRewards.txt?tag=CareerBoxStage"));
    EXPECT_EQ(prefs().GetInt("Gold"), 10 + b->Gold_Int);
    EXPECT_EQ(hints->checks, 0) << "only a career box asks for the hint";
}

TEST_F(RewardBoxTest, TheItemsAppearAtTheThirdEighteenthAndThirtyThirdStep) {
    Unboxing* b = MakeBox(true, 0);
    b->BlizzardFunc();
    // One world step of this length moves the reveal on by one count, so the loop numbers below
    // are reveal steps.
    auto frame = [&] { world().Step(0.06f); };
    for (int i = 1; i <= 2; ++i) frame();
    // Each item is checked one step before it is due as well as on it, which pins the exact step.
    // The items come 15 steps apart.
    EXPECT_FALSE(b->Show_Object1->activeSelf());
    frame();  // 3
    EXPECT_TRUE(b->Show_Object1->activeSelf());
    EXPECT_TRUE(b->Text_1->activeSelf());
    for (int i = 4; i <= 17; ++i) frame();
    EXPECT_FALSE(b->Show_Object2->activeSelf());
    frame();  // 18
    EXPECT_TRUE(b->Show_Object2->activeSelf());
    for (int i = 19; i <= 32; ++i) frame();
    EXPECT_FALSE(b->Show_Object3->activeSelf());
    frame();  // 33
    EXPECT_TRUE(b->Show_Object3->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    frame();  // 34
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "the box hides after its last step";
}

TEST_F(RewardBoxTest, ALoopingOrKeptBoxStaysAfterItsLastStep) {
    for (bool loop : {true, false}) {
        Unboxing* b = MakeBox(true, 0);
        b->LoopBool = loop;
        // Exactly one of the two flags is set in each pass, so each is shown to keep the box
        // visible by itself.
        b->Do_Not_Disable_It = !loop;
        b->BlizzardFunc();
        for (int i = 0; i < 34; ++i) world().Step(0.06f);
        EXPECT_TRUE(b->gameObject()->activeSelf());
        // After 34 steps a looping box has wrapped its counter to 0, while a kept box rests at 33.
        EXPECT_EQ(b->CounterInt, loop ? 0 : 33);
        b->CollectItems();
        EXPECT_FALSE(b->gameObject()->activeSelf()) << "collecting hides it in any case";
    }
}

TEST_F(RewardBoxTest, ACareerBoxPaysWhatItShowsEvenWhenTheStageMovedOn) {
    prefs().SetInt("Gold", 0);
    Unboxing* b = MakeBox(false, 99);
    b->BlizzardFunc();
    ASSERT_EQ(TextOf(b->Text_2), "575");
    // Stage 99 uses entry 19, worth 575, and stage 100 uses entry 20, worth 2000. Paying 575 shows
    // that the amount is fixed when the box is shown, not when it is collected.
    screen->CurrentStageCounter = 100;
    b->CollectItems();
    EXPECT_EQ(prefs().GetInt("Gold"), 575);
}

TEST_F(RewardBoxTest, ABoxShownAgainKeepsItsAmounts) {
    Unboxing* b = MakeBox(true, 0);
    b->BlizzardFunc();
    const int gold = b->Gold_Int;
    b->gameObject()->SetActive(false);
    // The second showing must reuse the amounts already drawn, so hiding and reopening a box
    // cannot reroll its reward.
    b->BlizzardFunc();
    EXPECT_EQ(b->Gold_Int, gold);
    EXPECT_EQ(b->CounterInt, 0);
}

}  // namespace
}  // namespace mma
