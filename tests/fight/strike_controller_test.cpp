// The strike controller: alternating hands, the downward swipe's draw, takedowns and clinches,
// the dodge window, the ground and strike button gates and the special buttons.
#include "tests/fight/strikes_test_support.h"

#include "fight/animation/fighter_animation.h"
#include "fight/body/look_at_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/rounds/mid_position.h"
#include "fight/strikes/input_script.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace mma {
namespace {

using test::StrikesTest;

TEST_F(StrikesTest, TheHandsAlternateAndALeftStillPlayingForcesTheRight) {
    LoadFightWithControls();
    Animator* a = PlayerAnim();
    // The same tap gives 1 for the left hand and 4 for the right. The memory of the last hand is
    // shared with the swipes: after the right jab the swipe is a left again and gives 2.
    controller->TapJabHead();
    EXPECT_EQ(a->GetInteger("Attack"), 1);
    controller->TapJabHead();
    EXPECT_EQ(a->GetInteger("Attack"), 4);
    controller->SwipeR();
    EXPECT_EQ(a->GetInteger("Attack"), 2);

    // The flag says left, but the left jab is still on the strike layer.
    a->Play("LeftJab", fight::kStrikeLayer);
    // By this flag alone the next punch would be a left, giving 1. The state on the strike layer
    // overrules it and the tap gives 4.
    controller->LastPunchLeftBool = false;
    controller->TapJabHead();
    EXPECT_EQ(a->GetInteger("Attack"), 4);
    a->Play("RightUppercutBody", fight::kStrikeLayer);
    controller->SwipeRLow();
    EXPECT_EQ(a->GetInteger("Attack"), 11);

    // Cleared first, so a number written by any of the six blocked inputs below would stand out.
    a->SetInteger("Attack", 0);
    controller->NoPunchesKnockedOn = true;
    controller->TapJabHead();
    controller->SwipeR();
    controller->SwipeUP();
    controller->TapJabBody();
    controller->SwipeRLow();
    controller->SwipeDown2();
    EXPECT_EQ(a->GetInteger("Attack"), 0) << "nothing while stunned";
}

TEST_F(StrikesTest, TheDownwardSwipeDrawsItsBodyShot) {
    LoadFightWithControls();
    struct Case {
        int draw;
        int attack;
    };
    // The cases sit on the edges of the draw. The values tested between 1 and 999 give 9, 1500
    // gives 8, and 2001 and 2999 give 7, while 0, 1000 and 2000 throw nothing.
    const Case cases[] = {{0, 0}, {1, 9}, {500, 9}, {999, 9}, {1000, 0}, {1500, 8}, {2000, 0}, {2001, 7}, {2999, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // Zero means that no strike was thrown, so the previous case's number has to be gone
        // before each draw.
        PlayerAnim()->SetInteger("Attack", 0);
        controller->LastPunchLeftBool = false;
        // Fixes the value the next random draw returns, so the outcome follows from the case and
        // not from the seed.
        world().random().Script({static_cast<double>(c.draw)});
        controller->SwipeDown2();
        EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), c.attack);
        ASSERT_FALSE(world().random().Draws().empty());
        // Checks the range that was asked for as well: with another upper bound the scripted
        // values would still pass, but the odds in a real fight would change.
        EXPECT_EQ(world().random().Draws().back().b, 3000);
    }
}

TEST_F(StrikesTest, ATakedownListCyclesInOrder) {
    LoadFightWithControls();
    // Entry 1 is the slam and entry 3 the trip. Four calls on two entries show the list wrapping
    // round to its start.
    controller->TakeDownList = {1, 3};
    const char* expected[][2] = {{"SlamAttacker", "SlamDefender"},
                                 {"TripTakeDownAttacker", "TripTakeDownDefender"},
                                 {"SlamAttacker", "SlamDefender"},
                                 {"TripTakeDownAttacker", "TripTakeDownDefender"}};
    for (const auto& pair : expected) {
        controller->GroundTakeDowns();
        EXPECT_TRUE(PlayerAnim()->GetBool(pair[0])) << pair[0];
        EXPECT_TRUE(OpponentAnim()->GetBool(pair[1])) << pair[1];
    }
    EXPECT_FALSE(PlayerAnim()->GetBool("SlamAttacker")) << "the rebind of the last entry cleared the slam";
}

TEST_F(StrikesTest, ATakedownHoldsBothFightersAndPlacesThePlayer) {
    LoadFightWithControls();
    PlaceOpponent(1, 1);
    // Both fighters are caught in the middle of a strike and the player's hand is armed, so the
    // checks below prove that the takedown clears this state.
    PlayerAnim()->SetInteger("Attack", 3);
    OpponentAnim()->SetInteger("Attack", 13);
    Input(player1)->MyLeftHand->HitCheckBool = true;
    controller->GroundFunction_ThrowDown();

    const Vector3 apart = player1->transform()->position() - player2->transform()->position();
    // The distance is measured between the two positions. The player is the one moved, whatever
    // the gap was before.
    EXPECT_NEAR(apart.magnitude(), 1.35f, 1e-4f);
    EXPECT_NEAR(player2->transform()->position().x, 1, 1e-6f) << "the opponent stays";
    for (GameObject* f : {player1, player2}) {
        // As triggers with kinematic bodies the two no longer push each other apart, which would
        // disturb the paired animation.
        EXPECT_TRUE(f->GetComponent<CapsuleCollider>()->isTrigger);
        EXPECT_TRUE(f->GetComponent<Rigidbody>()->isKinematic);
        EXPECT_EQ(Anim(f)->GetInteger("Attack"), 0);
    }
    EXPECT_TRUE(PlayerAnim()->GetBool("ThrowDownAttacker"));
    EXPECT_TRUE(OpponentAnim()->GetBool("ThrowDownDefender"));
    EXPECT_FALSE(Input(player1)->MyLeftHand->HitCheckBool);
    EXPECT_FALSE(Input(player1)->MyLeftHand->gameObject()->activeSelf());
    EXPECT_FALSE(touch->enabled);
    // Both sides are held: the player through its input and the touch script, the opponent through
    // the two flags on its combat logic.
    EXPECT_TRUE(Input(player1)->NoEventBool);
    auto* logic = player2->GetComponent<AICombat>();
    EXPECT_TRUE(logic->NoEventBool);
    EXPECT_TRUE(logic->NoAttacksAIBool2);
    EXPECT_FALSE(world().Find("Movement")) << "the joystick is hidden";
}

TEST_F(StrikesTest, AClinchPutsThePlayerCloseAndPullsItToItsPlace) {
    LoadFightWithControls();
    StandClose();
    controller->Clinch_Knee_Kick();
    // The pair shares one move but not one number: the player gets 202 and the opponent 203.
    EXPECT_EQ(PlayerAnim()->GetInteger("SubmissionInt"), 202);
    EXPECT_EQ(OpponentAnim()->GetInteger("SubmissionInt"), 203);
    const Vector3 apart = player1->transform()->position() - player2->transform()->position();
    // A clinch is held at 0.8, closer than the 1.35 of a takedown.
    EXPECT_NEAR(apart.magnitude(), 0.8f, 1e-4f);
    EXPECT_TRUE(controller->ClinchPosFixBool);
    world().RunFor(1.6f);
    EXPECT_FALSE(controller->ClinchPosFixBool) << "the pull lasts 1.5 s";
    // The smoothing value has to return to zero with the flag, so the next clinch starts its pull
    // from the beginning.
    EXPECT_EQ(controller->SmoothF, 0);
}

TEST_F(StrikesTest, TheDodgeWindowLastsSixTenthsOfScaledTime) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    // At half speed the window of 0.6 scaled seconds lasts 1.2 real ones. After 1.1 it is still
    // open at 0.55 scaled, and after 1.3 it has closed at 0.65.
    world().time().timeScale = 0.5f;
    controller->DodgeActiv();
    EXPECT_EQ(player->DodgeChance, 100);
    world().RunFor(1.1f);
    EXPECT_EQ(player->DodgeChance, 100);
    world().RunFor(0.2f);
    EXPECT_EQ(player->DodgeChance, 0);
}

TEST_F(StrikesTest, GroundButtonsNeedRangeTheRingMiddleForTakedownsAndTime) {
    LoadFightWithControls();
    auto& res = world().Get<Resources>();
    Sprite* clinch = res.Load<Sprite>("MoveSprites/Clinch");
    Sprite* slam = res.Load<Sprite>("GroundSprites/Slam Takedown");
    ASSERT_NE(clinch, nullptr);
    ASSERT_NE(slam, nullptr);
    // The clinch button shows this same sprite and the takedown button another one, which sets the
    // two apart for the gate.
    Health(player1)->ClinchImage = clinch;
    GameObject* clinchBtn = Input(player1)->SuperPunchBtn1.get();
    GameObject* takedownBtn = Input(player1)->SuperPunchBtn2.get();
    clinchBtn->GetComponent<Image>()->sprite = clinch;
    takedownBtn->GetComponent<Image>()->sprite = slam;
    // The controller and the input script each keep their own reference to the ground buttons, so
    // both have to be set to the same objects.
    controller->GroundBtnGO1 = Input(player1)->GroundBtnGO1 = clinchBtn;
    controller->GroundBtnGO2 = Input(player1)->GroundBtnGO2 = takedownBtn;

    PlaceOpponent(0, -0.2f);  // 1.0 apart
    Steps(3);
    // The zone recounts itself once a second, so a number written by hand holds only briefly. It
    // is set directly before the frame that reads it.
    world().Find("RingMiddle")->GetComponent<MidPosition>()->PlayersInTheRing = 1;  // one at the cage
    Frames(1);
    EXPECT_TRUE(clinchBtn->GetComponent<Button>()->interactable) << "a clinch works at the cage";
    EXPECT_FALSE(takedownBtn->GetComponent<Button>()->interactable);
    EXPECT_EQ(clinchBtn->GetComponent<Image>()->color, Color::white());
    EXPECT_NE(takedownBtn->GetComponent<Image>()->color, Color::white());

    world().Find("RingMiddle")->GetComponent<MidPosition>()->PlayersInTheRing = 2;
    Frames(1);
    EXPECT_TRUE(takedownBtn->GetComponent<Button>()->interactable);
    // The flag works against its name: true locks both buttons.
    controller->NotCloseToTheEndOfTheRound = true;
    Frames(1);
    EXPECT_FALSE(clinchBtn->GetComponent<Button>()->interactable) << "the round's last seconds";
    EXPECT_FALSE(takedownBtn->GetComponent<Button>()->interactable);
    // Unlocked again, so the ground state set next is the only reason left for the button to be
    // off.
    controller->NotCloseToTheEndOfTheRound = false;
    OpponentAnim()->Play("IdleDefender", fight::kGroundLayer);
    Frames(1);
    EXPECT_FALSE(clinchBtn->GetComponent<Button>()->interactable) << "the opponent is in a ground state";
}

TEST_F(StrikesTest, SpecialButtonsThrowTheirMoveAndGreyOutUnderTheGuard) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    player->SuperPunchesF = {100, 103};
    player->SuperKicksF = {22};
    // The index picks from the list, so entry 1 of {100, 103} throws 103.
    player->Punch_ID1 = 1;
    player->Kick_ID2 = 0;
    // The number is the button's mode: 1 throws from the punch list, 2 from the kick list and 3
    // starts a takedown. After use it falls back to 0.
    player->SuperBtn1Int = 1;
    player->SuperBtn2Int = 2;
    player->SuperBtn3Int = 1;
    player->Punch_ID3 = 5;  // outside the list
    for (GameObject* b : {player->SuperPunchBtn1.get(), player->SuperPunchBtn2.get(), player->SuperPunchBtn3.get()})
        b->SetActive(true);
    // A button is active in the hierarchy only if its parent is too, so the panel has to be shown
    // as well.
    player->SuperPunchBtn1->transform()->parent()->gameObject()->SetActive(true);  // the strike panel
    Steps(1);
    EXPECT_TRUE(player->SuperPunchBtn1->GetComponent<Button>()->interactable);

    // The first button is pressed through the UI, which tests its connection to the move; the
    // other two are called directly.
    player->SuperPunchBtn1->GetComponent<Button>()->Press();
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 103);
    EXPECT_EQ(player->SuperBtn1Int, 0);
    EXPECT_FALSE(player->SuperPunchBtn1->activeSelf());
    player->SuperBtn2();
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 22);
    PlayerAnim()->SetInteger("Attack", 0);
    player->SuperBtn3();
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 0) << "an index outside the list throws nothing";
    // The button is used up even though its index threw nothing.
    EXPECT_FALSE(player->SuperPunchBtn3->activeSelf());

    // The guard greys the buttons.
    player->SuperPunchBtn1->SetActive(true);
    PlayerAnim()->SetBool("BlockUp", true);
    Steps(1);
    EXPECT_FALSE(player->SuperPunchBtn1->GetComponent<Button>()->interactable);
}

TEST_F(StrikesTest, ATakedownButtonWithoutTakedownsStaysAsItIs) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    player->SuperBtn1Int = 3;
    player->SuperPunchBtn1->SetActive(true);
    controller->TakeDownList.clear();
    player->SuperBtn1();
    // With an empty list the button is not spent: its mode and its visibility remain, so it can be
    // used once there is a takedown.
    EXPECT_EQ(player->SuperBtn1Int, 3);
    EXPECT_TRUE(player->SuperPunchBtn1->activeSelf());
    EXPECT_TRUE(touch->enabled) << "no takedown started";

    // Entry 2 is the throw-down. This second half shows the same button working as soon as the
    // list is filled.
    controller->TakeDownList = {2};
    controller->GroundBtnGO1 = player->GroundBtnGO1 = player->SuperPunchBtn1;
    player->SuperBtn1();
    EXPECT_TRUE(PlayerAnim()->GetBool("ThrowDownAttacker"));
    EXPECT_EQ(player->SuperBtn1Int, 0);
    // A used takedown button is dropped from both holders, so neither keeps steering a button that
    // is gone.
    EXPECT_FALSE(controller->GroundBtnGO1);
    EXPECT_FALSE(player->GroundBtnGO1);
}

TEST_F(StrikesTest, ATakedownFromAButtonWorksBeforeTheControllerEverRan) {
    // Loaded without the controls helper, so the introduction is still running and the controller
    // is off.
    LoadFight();
    Frames(1);
    auto* logicController = world().Find("GameLogic")->GetComponent<Controller>();
    // The precondition of the test: if the controller were already enabled, the case would prove
    // nothing.
    ASSERT_FALSE(logicController->enabled);
    InputScript* player = Input(player1);
    logicController->TakeDownList = {1};
    player->SuperBtn2Int = 3;
    player->SuperBtn2();
    EXPECT_TRUE(PlayerAnim()->GetBool("SlamAttacker"));
    EXPECT_TRUE(player->NoEventBool);
    EXPECT_TRUE(player2->GetComponent<AICombat>()->NoEventBool);
    // The distance matches a takedown in normal play, so placing the fighters does not rely on the
    // controller having been enabled first.
    EXPECT_NEAR((player1->transform()->position() - player2->transform()->position()).magnitude(), 1.35f, 1e-4f);
}

TEST_F(StrikesTest, KeysWalkAndTooCloseStopsTheForwardStep) {
    LoadFightWithControls();
    // Each key change needs a frame before the animator's flag follows it.
    input().PressKey(KeyCode::S);
    Frames(1);
    EXPECT_TRUE(PlayerAnim()->GetBool("StepRight"));
    input().ReleaseKey(KeyCode::S);
    Frames(1);
    EXPECT_FALSE(PlayerAnim()->GetBool("StepRight"));

    // Whatever the stick does.
    input().SetJoystick("Movement", {0.5f, 0}, true);
    world().RunFor(0.3f);
    EXPECT_TRUE(PlayerAnim()->GetBool("StepForward"));
    // A gap of 0.7 lies just under the 0.75 limit checked below.
    player2->transform()->SetPosition(player1->transform()->position() + Vector3{0, 0, 0.7f});
    world().RunFor(0.1f);
    EXPECT_LT(Look(player1)->Distance, 0.75f);
    EXPECT_FALSE(PlayerAnim()->GetBool("StepForward"));
}

}  // namespace
}  // namespace mma
