// The rage, the fire volume and the cage's rattle.
#include <gtest/gtest.h>

#include "fight/animation/fighter_animation.h"
#include "fight/damage/health_script.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/strikes/controller.h"
#include "fight/ground/corner_mini_game.h"
#include "platform/ui/image.h"
#include "fight/strikes/input_script.h"
#include "fight/body/look_at_script.h"
#include "fight/rounds/mid_position.h"
#include "platform/ui/rect_transform.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "fight/rounds/start_script.h"
#include "fight/ground/tackle.h"
#include "platform/ui/text.h"
#include "fight/strikes/touch_script.h"
#include "fight/presentation/camera_script.h"
#include "fight/presentation/fire_and_cage.h"
#include "fight/presentation/random_rage.h"
#include "foundation/play_single_audio.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Fixture for RandomRage. There is no SetUp. Each test calls Build itself, because the raging
// side, the chance and the roll interval differ from test to test, and the pointers below stay
// null until it has run.
class RageTest : public test::WorldTest {
protected:
    // Two fighters whose "Speed" starts at 0.9, their health and the opponent's combat (both
    // switched off: the rage only calls into them), the camera, the overlays.
    void Build(bool aiSide, float percentage, float interval = 2) {
        // The names matter here, since Fighter makes an AI of whichever one is called "Player2".
        p1 = Fighter("Player1");
        p2 = Fighter("Player2");
        combat = p2->AddComponent<AICombat>();
        combat->enabled = false;
        combat->MoreAgressivF = 0.3f;  // whatever the set-up gave it
        GameObject* camGo = world().CreateGameObject("MainCamera");
        cam = camGo->AddComponent<CameraScript>();
        cam->enabled = false;
        img = world().CreateGameObject("RageImg");
        img->SetActive(false);
        bg = world().CreateGameObject("RageBG");
        bg->AddComponent<Animator>()->SetController(fight::kFighterController);
        bg->SetActive(false);
        GameObject* sounds = world().CreateGameObject("Sounds");
        sounds->AddComponent<AudioSource>()->playOnAwake = false;
        GameObject* host = world().CreateGameObject("Rage");
        // The host is inactive while its component is added and filled in, so the rage begins only
        // at the SetActive(true) below, with every reference in place. Activating it earlier would
        // let it start on unset fields.
        host->SetActive(false);
        rage = host->AddComponent<RandomRage>();
        rage->AIBool = aiSide;
        rage->RandomRangePercentage = percentage;
        rage->Interval = interval;
        rage->Player1 = p1;
        rage->Player2 = p2;
        rage->MainCamGO = camGo;
        rage->RageImgPlayer = img;
        rage->RageBGImage = bg;
        rage->SoundsGO = sounds;
        rage->RageSound = world().Get<Resources>().Load<AudioClip>("Audio/Success");
        host->SetActive(true);
    }

    GameObject* Fighter(const std::string& name) {
        GameObject* go = world().CreateGameObject(name);
        go->AddComponent<Animator>()->SetController(fight::kFighterController);
        // A start speed other than 1 lets the tests tell a restored speed from one merely reset to
        // 1.
        go->GetComponent<Animator>()->SetFloat("Speed", 0.9f);
        auto* health = go->AddComponent<HealthScript>();
        health->enabled = false;
        health->AIBool = name == "Player2";
        health->StartEnergy = 5000;
        // The grants checked later, to 1380 and 1300, both stay far below the StartEnergy of 5000.
        health->energy = 1000;
        return go;
    }
    // Reads the controller's "Speed" parameter, which the rage scales. The overlay checks read the
    // animator's own playback speed instead, a separate value.
    float Speed(GameObject* go) { return go->GetComponent<Animator>()->GetFloat("Speed"); }
    HealthScript* Health(GameObject* go) { return go->GetComponent<HealthScript>(); }
    // Frames of 0.05 s.
    void Run(float seconds) { world().RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    // Filled by Build and owned by the world. A test that reopens the world must call Build again
    // before using them.
    GameObject *p1 = nullptr, *p2 = nullptr, *img = nullptr, *bg = nullptr;
    AICombat* combat = nullptr;
    CameraScript* cam = nullptr;
    RandomRage* rage = nullptr;
};

// The chance is 100 percent, so the first roll wins and the timing is predictable. The raging side
// goes from 0.9 to 1.035 (times 1.15) and the other to 0.81 (times 0.9).
TEST_F(RageTest, TheHumansRageSpeedsItUpForItsSpanAndRestoresTheStartSpeeds) {
    Build(false, 100);
    Run(1.9f);
    EXPECT_FALSE(rage->RageBool) << "the first roll comes after the interval";
    // 1.9 s and then 0.2 s bracket the 2 s interval: no rage after 38 frames, rage by frame 42.
    Run(0.2f);
    ASSERT_TRUE(rage->RageBool);
    EXPECT_NEAR(Speed(p1), 1.035f, 1e-5f);
    EXPECT_NEAR(Speed(p2), 0.81f, 1e-5f);
    EXPECT_FLOAT_EQ(Health(p1)->energy, 1380) << "GetEnergy(200) on the human";
    EXPECT_TRUE(img->activeSelf());
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_TRUE(cam->CamRotatePlayer1);
    EXPECT_NEAR(bg->GetComponent<Animator>()->speed, rage->RageTimer / 5.1f + 1, 1e-5f) << "the overlay speeds up";

    // The rage began somewhere within the previous 0.2 s, so at most 8.8 s and at least 8.6 s of
    // it have passed here. After the next 0.3 s at least 8.9 s have, which is beyond its 8.75 s
    // span wherever it began.
    Run(8.6f);
    EXPECT_TRUE(rage->RageBool) << "8.75 s of rage";
    Run(0.3f);
    EXPECT_FALSE(rage->RageBool);
    EXPECT_FLOAT_EQ(Speed(p1), 0.9f);
    EXPECT_FLOAT_EQ(Speed(p2), 0.9f);
    EXPECT_FALSE(img->activeSelf());
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_FALSE(cam->CamRotatePlayer1);
    EXPECT_FLOAT_EQ(bg->GetComponent<Animator>()->speed, 1);

    // Ten more intervals at a certain chance: if rolling went on after the first rage, another
    // would have started by now.
    Run(20);
    EXPECT_FALSE(rage->RageBool) << "one rage per fight";
    EXPECT_FLOAT_EQ(Speed(p1), 0.9f);
}

// The same rage on the AI's side, with the speed factors swapped between the fighters. Aggression
// goes from 0.3 to 0.5 during the rage and then to 0, so the value from before the rage is lost.
TEST_F(RageTest, TheOpponentsRageLeavesItWithNoExtraAggression) {
    Build(true, 100);
    Run(2.1f);
    ASSERT_TRUE(rage->RageBool);
    EXPECT_FLOAT_EQ(combat->MoreAgressivF, 0.5f);
    EXPECT_NEAR(Speed(p2), 1.035f, 1e-5f);
    EXPECT_NEAR(Speed(p1), 0.81f, 1e-5f);
    EXPECT_FLOAT_EQ(Health(p2)->energy, 1300) << "the AI's stamina grant";
    EXPECT_FALSE(bg->activeSelf()) << "the overlay is the human's";
    // The rage started at 2.1 s at the latest, so 9 s more outlasts its 8.75 s.
    Run(9);
    EXPECT_FLOAT_EQ(combat->MoreAgressivF, 0) << "not back to the set-up's 0.3";
    EXPECT_FLOAT_EQ(Speed(p1), 0.9f);
    EXPECT_FLOAT_EQ(Speed(p2), 0.9f);
}

TEST_F(RageTest, AChanceOfOnePercentNeverWins) {
    // The 0.01 s interval is shorter than a 0.05 s frame, so the frame rate limits the rolls: 60 s
    // is 1200 frames. With a true one percent chance, 1200 misses in a row would happen only about
    // six times in a million.
    Build(false, 1, 0.01f);
    Run(60);  // about a thousand rolls
    // RageBool would not do here, because a rage won early would be over again long before the 60
    // s are up.
    EXPECT_FALSE(rage->RageBoolOnce);
    EXPECT_FLOAT_EQ(Speed(p1), 0.9f);
}

TEST_F(RageTest, ARageEndingInSlowMotionLeavesTheTimeScale) {
    Build(false, 100);
    Run(2.1f);
    ASSERT_TRUE(rage->RageBool);
    world().time().timeScale = 0.5f;
    // Even if the rage's clock runs at half speed, 20 s of frames gives it 10 s, more than the
    // 8.75 s it needs to end.
    Run(20);
    EXPECT_FALSE(rage->RageBool);
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
}

// The flag is set on the opponent in the first half and on the raging human in the second, so
// either fighter's end must count.
TEST_F(RageTest, TheFightsEndWindsTheRageDownAndStopsTheRolls) {
    Build(false, 100);
    Run(2.1f);
    ASSERT_TRUE(rage->RageBool);
    Health(p2)->DontCalcITonEndBool = true;  // the opponent is knocked out
    // Two frames, far short of the rage's full span, so only the fight's end can have stopped it.
    Run(0.1f);
    EXPECT_FALSE(rage->RageBool);
    EXPECT_FLOAT_EQ(Speed(p1), 0.9f);
    EXPECT_FALSE(bg->activeSelf());

    // A rage that never came does not come over the ending either.
    Reopen();
    Build(false, 100);
    Health(p1)->DontCalcITonEndBool = true;
    // Long enough for two rolls that would both win. The untouched energy also shows that no grant
    // was made, since energy is not taken back when a rage ends.
    Run(5);
    EXPECT_FALSE(rage->RageBool);
    EXPECT_FLOAT_EQ(Health(p1)->energy, 1000);
}

// Fixture for the fire volume: a trigger box reaching 1 unit from the origin on each axis. The
// template and the flames start inactive, so finding the flames active later proves the volume
// switched them on.
class FireTest : public test::WorldTest {
protected:
    void SetUp() override {
        GameObject* volume = world().CreateGameObject("FireVolume");
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        fire = volume->AddComponent<StartFireHim>();
        GameObject* templ = world().CreateGameObject("FireTemplate");
        templ->SetActive(false);
        fire->ToFireGO = templ;
        effect = world().CreateGameObject("Flames");
        effect->AddComponent<ParticleSystem>();
        effect->SetActive(false);
        fire->FireGO.push_back(effect);
    }
    // A fighter's trigger collider with its animator, moved to `at`.
    GameObject* Fighter(const std::string& name, Vector3 at) {
        GameObject* go = world().CreateGameObject(name);
        go->tag = "PlayerTriggerCollider";
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->radius = 0.2f;
        // Kinematic, so the body stays where the test puts it instead of falling out of the
        // volume.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<Animator>()->SetController(fight::kFighterController);
        // A running attack, so the zero expected after ignition shows a real reset.
        go->GetComponent<Animator>()->SetInteger("Attack", 5);
        return go;
    }
    void Steps(int n) { world().RunFrames(n, 0.02f); }

    StartFireHim* fire = nullptr;
    GameObject* effect = nullptr;
};

TEST_F(FireTest, TheFirstFighterInsideCatchesFireOnce) {
    GameObject* first = Fighter("First", {0, 0, 0});
    Steps(2);
    ASSERT_TRUE(fire->NoMoreAction);
    EXPECT_EQ(fire->OpponentGO.get(), first);
    GameObject* flame = fire->SpawnFireGO.get();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->transform()->parent(), first->transform());
    const Vector3 local = flame->transform()->localPosition;
    EXPECT_FLOAT_EQ(local.x, -0.045f);
    EXPECT_FLOAT_EQ(local.y, 0.797f);
    EXPECT_FLOAT_EQ(local.z, 0.027f);
    Animator* a = first->GetComponent<Animator>();
    EXPECT_EQ(a->GetInteger("Attack"), 0);
    EXPECT_EQ(a->GetInteger("Passiv"), 0);
    EXPECT_EQ(a->GetInteger("KO"), 10);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(effect->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(fire->GetComponent<BoxCollider>()->enabled);

    // The volume is spent: a second fighter walking in is left alone, even with its collider back.
    fire->GetComponent<BoxCollider>()->enabled = true;
    // At z 0.5 with radius 0.2 it reaches 0.7, well inside the box, yet it does not touch the
    // first fighter's sphere, which ends at 0.2.
    GameObject* second = Fighter("Second", {0, 0, 0.5f});
    Steps(2);
    EXPECT_EQ(fire->OpponentGO.get(), first);
    EXPECT_EQ(second->GetComponent<Animator>()->GetInteger("KO"), 0);
    EXPECT_EQ(second->transform()->childCount(), 0);
}

TEST_F(FireTest, OtherCollidersDoNotLightIt) {
    GameObject* ref = Fighter("Referee", {0, 0, 0});
    // Retagged before any frame runs, so the volume never meets it under the fighter tag. Place,
    // collider and animator match the fighter that does catch fire, leaving the tag as the only
    // difference.
    ref->tag = "Untagged";
    Steps(2);
    EXPECT_FALSE(fire->NoMoreAction);
    EXPECT_EQ(fire->SpawnFireGO.get(), nullptr);
}

TEST_F(FireTest, TheCageRattlesOnlyForAFightersBody) {
    GameObject* wall = world().CreateGameObject("CageWall");
    // The wall is centred on the origin, where each body below also appears, so every case
    // overlaps it and only tag and collider kind vary.
    wall->AddComponent<BoxCollider>()->size = {0.1f, 2, 8};
    auto* source = wall->AddComponent<AudioSource>();
    source->playOnAwake = false;
    wall->AddComponent<PlaySingleAudio>()->SoundFile = world().Get<Resources>().Load<AudioClip>("Audio/ButtonClick");
    wall->AddComponent<CageHitSound>();

    struct Case {
        const char* tag;
        bool trigger;
        bool rattles;
    };
    // Both outcomes are tried with a trigger and with a solid collider, so the tag must decide and
    // not the kind of contact.
    for (const Case c : {Case{"BodyP1", true, true}, Case{"BodyP2", false, true}, Case{"Player1", true, false},
                         Case{"PlayerTriggerCollider", false, false}}) {
        // Silences a rattle left from the previous case, which would otherwise count for this one.
        source->Stop();
        GameObject* body = world().CreateGameObject("Body");
        body->tag = c.tag;
        auto* sphere = body->AddComponent<SphereCollider>();
        sphere->radius = 0.2f;
        sphere->isTrigger = c.trigger;
        body->AddComponent<Rigidbody>()->isKinematic = true;
        Steps(1);
        EXPECT_EQ(source->isPlaying(), c.rattles) << c.tag;
        world().Destroy(body);
        // Lets the destroyed body leave the world before the next one is created in the same spot.
        Steps(1);
    }
}

}  // namespace
}  // namespace mma
