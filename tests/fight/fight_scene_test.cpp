// The fight scene by name: every object the fight looks up, the fighters' components and wiring,
// and a strike that lands on the other fighter's body and plays its reaction.
#include "fight/animation/fighter_animation.h"
#include "fight/body/fix_rotation_on_key_frame.h"
#include "fight/body/idle_generator.h"
#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/rounds/start_script.h"
#include "fight/setup/spawn_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/hit_script.h"
#include "fight/strikes/touch_script.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "tests/fight/fight_test_support.h"

namespace mma {
namespace {

using test::FightSceneTest;

// Looks a name up anywhere in the loaded scenes, hidden objects included.
GameObject* FindAnywhere(World& world, const std::string& name) {
    // Scenes and their roots are taken in order, and the first match wins when a name occurs
    // twice. A root's own name is compared before its descendants are searched, and nullptr means
    // that no scene holds the name.
    for (const auto& scene : world.scenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name == name) return root;
            if (Transform* t = TransformDeepChildExtension::FindDeepChild(root->transform(), name)) return t->gameObject();
        }
    return nullptr;
}

TEST_F(FightSceneTest, EveryObjectTheFightLooksUpIsInPlace) {
    LoadFight();
    // The strings have to match exactly, and the two fighters' objects are spelled differently:
    // "LeftArmPlayer1" has no underscore, "LeftArm_Player2" has one. Renaming an object in the
    // scene means changing its entry here too.
    const char* names[] = {
        "GameLogic", "Player1", "Player2", "Player1_Dummy_Rig", "Player2_Dummy_Rig",
        // limbs, colliders and effects (the set-up moves them onto the body's bones)
        "LowerLegLegPlayer1_Left", "LowerLegPassivPlayer1_Left", "LowerLegLegPlayer1_Right",
        "LowerLegPassivPlayer1_Right", "LeftArmPlayer1", "RightArmPlayer1", "HeadPlayer1", "BodyColliderPlayer1",
        "WaterDropsPlayer1", "BloodDropsPlayer1", "GlasGO", "LowerLegLeg_Player2_Left", "LowerLegPassiv_Player2_Left",
        "LowerLegLeg_Player2_Right", "LowerLegPassiv_Player2_Right", "LeftArm_Player2", "RightArm_Player2",
        "Head_Player2", "BodyCollider_Player2", "WaterDrops_Player2", "BloodDrops_Player2",
        // ring and marks
        "Ring", "Ring_Mesh", "RingMiddle", "Cage", "TackleFinalPos", "EndGroundPosIdleGround", "GroundArmbarPos",
        "KneeBar_Start_Pos", "GuitineStartPos", "ClinchStayPos", "Player1SittingPos", "Player2SittingPos",
        "PosWinner", "PosLooser", "WinnerPlaceEndGO", "LooserPlaceEndGO", "BigCelebrationPosition",
        "BetweenRoundAll", "Zorvat_Coach1", "Zorvat_Coach2", "Zorvat_Coach3", "Zorvat_Coach4",
        // cameras
        "MainCamera", "CamPOS", "FirstStartCam", "RedCornerStart", "BlueCornerStart", "RedCornerCam",
        "BlueCornerCam", "NextRoundCam", "EndingCam1", "EndingCamArenaView", "LastCam", "VeryLastCam", "ReplayCams",
        "ReplayCam1", "ReplayCam2", "ReplayCam3", "ReplayCam1_SubCam", "ReplayCam2_SubCam", "ReplayCam3_SubCam",
        // sounds
        "Sounds", "SoundGo", "Announcer", "KnockDownSound", "CheeringSound", "CriticalSound", "ScreamSound",
        "AmbientSound",
        // the screen
        "Canvas", "Player1Name", "Player2Name", "LifeBarPlayer1", "LifeBarPlayer2", "HealthBGBorderPlayer1",
        "HealthBGBorderPlayer2", "EnergyBarPlayer1", "EnergyBarPlayer2", "LifeTextPlayer1", "EnergyTextPlayer2",
        "BodyImagePlayer1", "BodyImagePlayer2", "Timer", "RoundTimerText", "RoundsText", "Round2Image", "Round3Image",
        "Score", "BigPlayerBorder", "SkipBtn", "LogoTransition", "BlueImage", "EndingFlashingUI", "Movement",
        "AttackBtns", "SuperPunchBtn1", "SuperPunchBtn2", "SuperPunchBtn3", "ComboBar", "KickBarOtherPlayer",
        "GroundBtns1", "GroundBtns2", "SuperBunchBtn1", "SuperBunchBtn2", "SuperBunchBtn3", "SuperPassivBtn1",
        "SuperPassivBtn2", "SuperPassivBtn3", "GroundPunchBtn", "GroundBar", "GroundBarImage", "MiniGameBorder",
        "ProgressBar", "RageImg", "RageBG", "PauseBtn", "PausePanel", "ResumeBtn", "ExitBtn", "ExitLoader", "WinBoard",
        "Winboard_FlagPlayer1", "Winboard_FlagPlayer2", "QuitBtn", "RematchBtn"};
    // A non-fatal check lets one run report every absent name instead of stopping at the first.
    for (const char* name : names) EXPECT_NE(FindAnywhere(world(), name), nullptr) << name;
    EXPECT_EQ(world().activeScene().name(), "Zorvat_GameScene");
    // The tag, the name and Camera::main must all lead to the same object. A second object tagged
    // "MainCamera" could make these lookups disagree.
    EXPECT_EQ(world().FindWithTag("MainCamera"), world().Find("MainCamera"));
    EXPECT_EQ(Camera::main(world()), world().Find("MainCamera")->GetComponent<Camera>());
}

TEST_F(FightSceneTest, TheFightersCarryTheirComponentsAndKnowEachOther) {
    LoadFight();
    for (GameObject* f : {player1, player2}) {
        SCOPED_TRACE(f->name);
        // Tag and name are equal for both fighters, so a lookup by either one finds the same
        // object.
        EXPECT_EQ(f->tag, f->name);
        EXPECT_NE(f->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(f->GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(f->GetComponent<HealthScript>(), nullptr);
        EXPECT_NE(f->GetComponent<FixRotationOnKeyFrame>(), nullptr);
        EXPECT_NE(f->GetComponent<Idle_Generator>(), nullptr);
        ASSERT_NE(f->GetComponent<Tackle>(), nullptr);
        EXPECT_NE(Look(f)->MeshAnimator.get(), nullptr);
    }
    // The opponent logic sits on the second fighter alone; the AI flags checked below must agree
    // with that.
    EXPECT_EQ(player1->GetComponent<AICombat>(), nullptr);
    EXPECT_NE(player2->GetComponent<AICombat>(), nullptr);
    EXPECT_NE(player2->GetComponent<AIMovement>(), nullptr);
    // The references cross over: each fighter's LookAtScript points at the other fighter, not at
    // itself.
    EXPECT_EQ(Look(player1)->OtherOpponent.get(), player2);
    EXPECT_EQ(Look(player2)->OtherOpponent.get(), player1);
    EXPECT_FALSE(Input(player1)->AI_Bool);
    EXPECT_TRUE(Input(player2)->AI_Bool);
    EXPECT_EQ(Input(player1)->OtherPlayerAnimC.get(), Anim(player2));
    EXPECT_TRUE(player2->GetComponent<HealthScript>()->AIBool);

    // The limbs: hidden, disarmed triggers of their own fighter that hurt the other one.
    for (GameObject* f : {player1, player2}) {
        InputScript* in = Input(f);
        // The rival is worked out per fighter, so the same checks cover both directions of the
        // wiring.
        GameObject* other = f == player1 ? player2 : player1;
        for (HitScript* limb : {in->MyLeftHand.get(), in->MyRightHand.get(), in->MyLeftLegLow.get(), in->MyRightLegLow.get()}) {
            // This check is fatal because the lines below dereference the limb.
            ASSERT_NE(limb, nullptr);
            // A limb rests both inactive and with HitCheckBool off. Either one left on at the
            // start would mean a limb that is ready before any strike has begun.
            EXPECT_FALSE(limb->gameObject()->activeSelf());
            EXPECT_FALSE(limb->HitCheckBool);
            EXPECT_EQ(limb->InputScript.get(), in);
            EXPECT_EQ(limb->AI_Bool, in->AI_Bool);
            // The limb holds the rival's health, while its InputScript is its owner's. Swapping
            // the two would make a strike count against the striker.
            EXPECT_EQ(limb->otherHealthScript.get(), other->GetComponent<HealthScript>());
            EXPECT_TRUE(limb->GetComponent<CapsuleCollider>()->isTrigger);
            EXPECT_TRUE(limb->transform()->IsChildOf(f->transform()));
        }
    }
    // The body colliders carry tags of their own, distinct from the fighters' "Player1" and
    // "Player2", so a hit on the body can be told from a touch of the whole fighter.
    EXPECT_EQ(world().Find("BodyColliderPlayer1")->tag, "BodyP1");
    EXPECT_EQ(world().Find("BodyCollider_Player2")->tag, "BodyP2");

    GameObject* logic = world().Find("GameLogic");
    auto* spawn = logic->GetComponent<SpawnScript>();
    // The spawn script is dereferenced further down, so its absence ends the test here.
    ASSERT_NE(spawn, nullptr);
    EXPECT_NE(logic->GetComponent<StartScript>(), nullptr);
    EXPECT_NE(logic->GetComponent<Controller>(), nullptr);
    EXPECT_NE(logic->GetComponent<TouchScript>(), nullptr);
    EXPECT_EQ(spawn->Player1.get(), player1);
    EXPECT_EQ(spawn->BodyCollider_Player2.get(), world().Find("BodyCollider_Player2"));
    EXPECT_EQ(logic->GetComponent<Controller>()->Player1Collider.size(), 4u);
}

TEST_F(FightSceneTest, TheFightersTurnToFaceEachOther) {
    LoadFight();
    // Moving the opponent off the z axis forces both fighters to turn; left on the axis they would
    // already face each other and the test would prove nothing.
    player2->transform()->SetPosition({2, 1.01f, 1});
    world().RunFor(0.5f, 0.02f);
    const Vector3 d = player2->transform()->position() - player1->transform()->position();
    const Vector3 facing = player1->transform()->forward();
    // Dividing the flat dot product by the length of d gives the cosine of the angle between the
    // facing and the line to the other fighter. Above 0.999 means within about 2.5 degrees.
    EXPECT_GT((facing.x * d.x + facing.z * d.z) / d.magnitude(), 0.999f);
    const Vector3 back = player2->transform()->forward();
    // The same vector d is used for the opponent, which looks the opposite way along it, so its
    // cosine has to be close to -1.
    EXPECT_LT((back.x * d.x + back.z * d.z) / d.magnitude(), -0.999f);
}

TEST_F(FightSceneTest, AJabAtCloseRangeLandsOnTheOtherFighterAndPlaysItsReaction) {
    for (bool playerStrikes : {true, false}) {
        SCOPED_TRACE(playerStrikes ? "the player's jab" : "the opponent's jab");
        // Loading again for the second pass gives the opponent's jab a fresh fight, free of the
        // reactions and counters the player's jab left behind.
        LoadFight();
        GameObject* striker = playerStrikes ? player1 : player2;
        GameObject* victim = playerStrikes ? player2 : player1;
        player2->transform()->SetPosition({0, 1.01f, -0.25f});  // 0.95 apart
        // LookAtScript refreshes its distance on every third physics step, so three steps make
        // sure it has seen the new gap before the strike begins.
        Steps(3);
        Anim(striker)->SetInteger("Attack", 1);
        bool reacted = false;
        // The loop allows 20 steps, or 0.4 s, and stops at the first one that shows the reaction
        // code. The code has to be caught while it is set, because the end of the reaction writes
        // 0 again.
        for (int i = 0; i < 20 && !reacted; ++i) {
            Steps(1);
            reacted = Anim(victim)->GetInteger("Passiv") == 1;
        }
        EXPECT_TRUE(reacted) << "the jab's reaction code reached the other fighter";
        EXPECT_FALSE(Input(striker)->MyLeftHand->HitCheckBool) << "one arming lands once";
        // KOInt is read right after the hit; together with the disarmed limb it shows that the jab
        // was counted a single time.
        EXPECT_EQ(victim->GetComponent<HealthScript>()->KOInt, 1);
        // The code is written before the animator has finished changing state, so a few more steps
        // let the transition into "HitJab" complete.
        Steps(3);
        EXPECT_TRUE(Anim(victim)->IsInState(fight::kReactionLayer, "HitJab"));
        EXPECT_EQ(Anim(striker)->GetInteger("Passiv"), 0) << "the striker is not hit by its own limb";
        // One second leaves room for the reaction clip to play out and for its end event to bring
        // the layer back to rest.
        world().RunFor(1.0f, 0.02f);
        EXPECT_EQ(Anim(victim)->GetInteger("Passiv"), 0) << "EndOfPassiv";
        EXPECT_TRUE(Anim(victim)->IsInState(fight::kReactionLayer, "NoPassiv"));
    }
}

TEST_F(FightSceneTest, AJabOutOfReachLandsNothing) {
    LoadFight();  // 2.4 apart
    Anim(player1)->SetInteger("Attack", 1);
    world().RunFor(0.6f, 0.02f);
    // The punch count proves that the jab really reached its active phase, so the zero on the next
    // line is due to the distance and not to a strike that never started.
    EXPECT_EQ(Input(player1)->TotalPunchesStarted, 1);
    EXPECT_EQ(Anim(player2)->GetInteger("Passiv"), 0);
}

TEST_F(FightSceneTest, TheMiddleZoneCountsBothFightersAndTheFightStartsOutsideARoundBreak) {
    // The round state belongs to the world and outlives a scene. It is set before the load so that
    // the check below shows the load clearing it.
    world().Get<FightRoundState>().BetweenTheRoundBool = true;  // left over from an abandoned fight
    LoadFight();
    EXPECT_FALSE(world().Get<FightRoundState>().BetweenTheRoundBool);
    // The zone is given two physics steps to notice who stands in it, here and again after the
    // opponent has moved.
    Steps(2);
    auto* mid = world().Find("RingMiddle")->GetComponent<MidPosition>();
    EXPECT_EQ(mid->PlayersInTheRing, 2);
    // Only the opponent is moved, out towards the edge at z = 3.9, so the count has to fall from 2
    // to 1 and not to 0.
    player2->transform()->SetPosition({0, 1.01f, 3.9f});
    Steps(2);
    EXPECT_EQ(mid->PlayersInTheRing, 1);
}

TEST_F(FightSceneTest, PauseStopsTheFightUntilResumed) {
    LoadFight();
    // FindAnywhere also sees hidden objects, so the panel can be fetched before the pause button
    // shows it.
    GameObject* panel = FindAnywhere(world(), "PausePanel");
    world().Find("PauseBtn")->GetComponent<Button>()->Press();
    EXPECT_TRUE(panel->activeSelf());
    // A time scale of 0 halts scaled time. The resume button is pressed directly, without running
    // a frame, so it works while the fight stands still.
    EXPECT_EQ(world().time().timeScale, 0);
    world().Find("ResumeBtn")->GetComponent<Button>()->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(world().time().timeScale, 1);
}

}  // namespace
}  // namespace mma
