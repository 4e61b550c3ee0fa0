// The tutorial's controller answering the fight's ground and clinch reports in a tutorial fight.
#include <gtest/gtest.h>

#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/scenes/fight_scene.h"
#include "fight/setup/spawn_script.h"
#include "modes/tutorial_script.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "tests/fight/fight_test_support.h"

namespace mma::test {
namespace {

// The hint objects that exist in the test scene. Some tests rely on others being absent, so adding
// a name here can turn an expected "no freeze" into a freeze.
constexpr const char* kHints[] = {"TakeDownHints_GO", "NextEvent_ClinchGO_Hint", "Free_Ground_Bottom_Clinch_Hints_GO",
                                  "Start_Specials_GO", "GroundHints_GO"};

// The fight in tutorial mode (or not) with the tutorial object and its hints, all set before it wakes.
void BuildTutorialFight(World& w, bool tutorial) {
    scenes::BuildFightScene(w);
    // Passing true makes the search include inactive objects, which is needed because parts of the
    // fight scene may be hidden at this point.
    w.FindObjectOfType<SpawnScript>(true)->TutorialBool = tutorial;
    GameObject* go = w.CreateGameObject("Tutorial");
    go->AddComponent<TutorialScript>();
    // The hints start hidden, so a hint found active later was shown by the code under test.
    for (const char* name : kHints) w.CreateGameObject(name)->SetActive(false);
    auto* game = w.FindObjectOfType<CornerMiniGame>(true);
    game->TutorialBool = tutorial;
    game->TutorialGO = go;
    // Each Tackle holds its own flag and its own link to the tutorial object, so all of them are
    // set, not just the player's.
    for (Tackle* t : w.FindObjectsOfType<Tackle>(true)) {
        t->TutorialBool = tutorial;
        t->TutorialGO = go;
    }
}

class TutorialFightTest : public FightSceneTest {
protected:
    void LoadTutorialFight(bool tutorial) {
        // The flag is captured by value because the builder runs later, when the pending load is
        // applied.
        world().RegisterScene("TutorialFight", [tutorial](World& w) { BuildTutorialFight(w, tutorial); });
        world().LoadScene("TutorialFight");
        ASSERT_TRUE(world().ApplyPendingLoad());
        // One step lets the new scene's components start before they are looked up and used.
        Steps(1);
        player2 = world().Find("Player2");
        script = world().FindObjectOfType<TutorialScript>();
        game = world().FindObjectOfType<CornerMiniGame>(true);
        ai = player2->GetComponent<AICombat>();
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(script && game && ai);
    }
    // Searches by walking all transforms, inactive ones included, because the hints are hidden for
    // much of a test. Returns null if no object has the name.
    GameObject* FindInactive(const std::string& name) {
        for (Transform* t : world().FindObjectsOfType<Transform>(true))
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    bool BarButtonInteractable() {
        return FindInactive("MiniGameBtn")->GetComponent<Button>()->interactable;
    }
    float TimeScale() { return world().time().timeScale; }

    TutorialScript* script = nullptr;
    CornerMiniGame* game = nullptr;
    AICombat* ai = nullptr;
};

TEST_F(TutorialFightTest, TakedownAndClinchFreezeOnTheirHintsAndSetTheOpponent) {
    LoadTutorialFight(true);
    ai->enabled = false;
    // Both opponent fields are set to the reverse of what is expected, so the later checks prove
    // that the takedown changed them.
    ai->GroundBool2 = false;
    game->StartMiniGameTackleDown();
    world().RunFor(0.5f);
    EXPECT_EQ(TimeScale(), 1) << "the hint waits 0.6 s";
    // In total 0.7 s has now passed, just over the 0.6 s wait.
    world().RunFor(0.2f);
    EXPECT_TRUE(ai->GroundBool2);
    EXPECT_TRUE(ai->enabled);
    EXPECT_TRUE(FindInactive("TakeDownHints_GO")->activeSelf());
    EXPECT_FALSE(BarButtonInteractable());
    EXPECT_EQ(TimeScale(), 0);

    // The hint's continue button resumes time; a clinch then shows its own hint.
    world().time().timeScale = 1;
    // The bar is reset between phases so that the clinch starts from a clean state and not from
    // the takedown's.
    game->ResetMiniBarAll();
    game->StartStay_Clinch_Attacker(1);
    // The clinch is counted at once, while its hint appears only after the wait.
    EXPECT_EQ(script->EndOF_CLinch_COutner, 1);
    world().RunFor(0.7f);
    EXPECT_TRUE(FindInactive("NextEvent_ClinchGO_Hint")->activeSelf());
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_EQ(TimeScale(), 0);

    // The second clinch's hint (knee clinch) is not in this scene: no freeze with nothing to answer.
    world().time().timeScale = 1;
    game->ResetMiniBarAll();
    game->StartStay_Clinch_Attacker(1);
    world().RunFor(0.7f);
    // The count goes up even though no hint object is found, so the lesson still advances while
    // time keeps running.
    EXPECT_EQ(script->EndOF_CLinch_COutner, 2);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(TutorialFightTest, EscapingTheBottomEndsTheGroundLessonThroughTheOpponentLogic) {
    LoadTutorialFight(true);
    ai->enabled = true;
    // Starts false so that the true found after the escape must come from the escape itself.
    ai->NoAttacksAIBool2 = false;
    game->StartContinueMiniGame_Player_On_Ground();
    world().RunFor(0.7f);
    EXPECT_TRUE(FindInactive("Free_Ground_Bottom_Clinch_Hints_GO")->activeSelf());
    EXPECT_FALSE(BarButtonInteractable());
    ASSERT_EQ(TimeScale(), 0);

    // The freeze has to be lifted by hand here, as pressing the hint's button would do.
    world().time().timeScale = 1;
    game->Interval = 0.1f;
    // With the interval shortened to 0.1, twelve pushes and 0.3 s are enough to get the player off
    // the ground.
    for (int i = 0; i < 12; ++i) game->ButtonPushEnergy();
    world().RunFor(0.3f);
    EXPECT_FALSE(game->PlayerPlayer_On_Ground) << "the player escaped";
    EXPECT_TRUE(ai->NoAttacksAIBool2);
    EXPECT_FALSE(ai->enabled);
    // The escape has already switched the opponent off, but the next lesson's hint still has to
    // wait.
    EXPECT_FALSE(FindInactive("Start_Specials_GO")->activeSelf());
    world().RunFor(1.5f);
    EXPECT_TRUE(FindInactive("Start_Specials_GO")->activeSelf()) << "the lesson resets 1.5 s later";
    EXPECT_FALSE(ai->GroundBool2);
    EXPECT_FALSE(ai->enabled);
}

TEST_F(TutorialFightTest, AGroundPhaseFreezesOnTheGroundHintOnlyTheFirstTime) {
    LoadTutorialFight(true);
    Tackle* human = world().Find("Player1")->GetComponent<Tackle>();
    human->ActivateGroundLogic();
    world().RunFor(0.7f);
    EXPECT_EQ(script->GroundCounter, 1);
    EXPECT_TRUE(FindInactive("GroundHints_GO")->activeSelf());
    EXPECT_EQ(TimeScale(), 0);

    // The second phase's hint (the bottom position) is not in this scene: counted, no freeze.
    world().time().timeScale = 1;
    // Hidden by hand, so that finding it hidden after the second phase shows that the phase did
    // not bring it back.
    FindInactive("GroundHints_GO")->SetActive(false);
    human->ActivateGroundLogic();
    world().RunFor(0.7f);
    EXPECT_EQ(script->GroundCounter, 2);
    EXPECT_FALSE(FindInactive("GroundHints_GO")->activeSelf());
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(TutorialFightTest, OutsideTheTutorialNothingReachesTheController) {
    LoadTutorialFight(false);
    ai->GroundBool2 = false;
    game->StartMiniGameTackleDown();
    world().RunFor(0.7f);
    // The same takedown and clinch calls as in the tutorial case, with the same waits, so the flag
    // is the one difference between the two runs.
    game->ResetMiniBarAll();
    game->StartStay_Clinch_Attacker(1);
    world().RunFor(0.7f);
    EXPECT_FALSE(ai->GroundBool2);
    world().Find("Player1")->GetComponent<Tackle>()->ActivateGroundLogic();
    world().RunFor(0.7f);
    // Both counters at zero show that no report arrived at all, which is stronger than seeing no
    // hint.
    EXPECT_EQ(script->EndOF_CLinch_COutner, 0);
    EXPECT_EQ(script->GroundCounter, 0);
    EXPECT_EQ(TimeScale(), 1);
    for (const char* name : kHints) EXPECT_FALSE(FindInactive(name)->activeSelf()) << name;
}

}  // namespace
}  // namespace mma::test
