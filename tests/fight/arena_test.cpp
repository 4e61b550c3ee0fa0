// The hall by mode and stage, its colours and what it hands over; the crowd and light movers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fight/presentation/arena_lights.h"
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
#include "fight/rounds/round_points.h"
#include "fight/rounds/round_timer.h"
#include "fight/ending/win_board.h"
#include "platform/physics/rigidbody.h"
#include "fight/presentation/camera_script.h"
#include "fight/presentation/fire_and_cage.h"
#include "fight/presentation/random_rage.h"
#include "fight/strikes/touch_script.h"
#include "fight/rounds/round_points.h"
#include "fight/rounds/round_timer.h"
#include "fight/ending/win_board.h"
#include "platform/physics/rigidbody.h"
#include "fight/presentation/arena_script.h"
#include "fight/presentation/camera_script.h"
#include "fight/presentation/fire_and_cage.h"
#include "fight/presentation/random_rage.h"
#include "foundation/game_mode_record.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/mesh_renderer.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using K = ArenaKit;
using C = ArenaColour;

// Runs the pick function without a scene: first a table of stages whose hall is fixed, then one
// stage whose colour is drawn. The career tests of ArenaTest further down check what the script
// does with such a pick.
TEST(ArenaPickTest, TheCareerClimbsFromSmallToBigHalls) {
    Random random;
    // n is the stored career stage plus one, so the row for 65 is what the script meets when the
    // save holds 64.
    struct Case {
        int n;
        ArenaPick pick;
    };
    // The rows sit on both sides of each change, because the climb is not a plain threshold: 14 is
    // small, 15 medium, 16 small again; 54 medium, 55 big, 56 medium again. An empty pick, as for
    // -1, means no hall. Fields left out of a row keep the defaults of ArenaPick and are compared
    // too.
    const Case cases[] = {
        {-1, {}},
        {0, {K::Smal}},
        {10, {K::Smal}},
        {14, {K::Smal}},
        {15, {K::Medium, C::Blue}},
        {16, {K::Smal}},
        {20, {K::Medium, C::Red}},
        {25, {K::Medium, C::Blue}},
        {30, {K::Medium, C::Green}},
        {31, {K::Medium, C::Blue}},
        {35, {K::Medium, C::Red}},
        {40, {K::Medium, C::Green}},
        {41, {K::Medium, C::Red}},
        {50, {K::Medium, C::Green}},
        {54, {K::Medium, C::Green, true}},
        {55, {K::Big, C::Red}},
        {56, {K::Medium, C::Green, true}},
        {60, {K::Big, C::Blue}},
        {61, {K::Big, C::Blue}},
        {65, {K::Big, C::RedBoards}},
        {70, {K::Big, C::RedBoards}},
        {71, {K::Big, C::Red}},
        {75, {K::Big, C::Yellow}},
        {89, {K::Big, C::Red}},
        {90, {K::Big, C::Yellow}},
        {95, {K::Big, C::Yellow}},
        {100, {K::Big, C::Yellow}},
        {101, {K::Big, C::Yellow}},
    };
    // The Random is not scripted yet, so a row belongs here only if its result does not hang on a
    // draw. That is why 90 and 95 are listed but nothing between them.
    for (const Case& c : cases) {
        const ArenaPick got = Arena_Script::CareerPick(c.n, random);
        // The fields are compared one by one, so a failure tells which of them is off, and the
        // streamed n tells which row.
        EXPECT_EQ(got.kit, c.pick.kit) << c.n;
        EXPECT_EQ(got.colour, c.pick.colour) << c.n;
        EXPECT_EQ(got.mediumClipAgain, c.pick.mediumClipAgain) << c.n;
    }
    // The 90s between the fifths are a draw: 0 or 1 blue, 2 or 3 red.
    random.Script({0, 1, 2, 3});
    // Each call takes the next scripted value, so the wanted colours must stand in the order of
    // the script. A pick that drew twice per call would use up the four values after two calls and
    // fail here.
    for (C want : {C::Blue, C::Blue, C::Red, C::Red}) EXPECT_EQ(Arena_Script::CareerPick(93, random).colour, want);
}

// The pick takes the drawn number as its argument, so the test can walk through 0 to 999 and count
// the exact split instead of sampling it.
TEST(ArenaPickTest, QuickFightsSplitTheBigColoursEvenly) {
    int red = 0, blue = 0, yellow = 0;
    for (int r = 0; r < 1000; ++r) {
        const ArenaPick pick = Arena_Script::QuickFightPick(r);
        EXPECT_EQ(pick.kit, K::Big);
        // A comparison adds 1 when true and 0 when false, which makes these three lines counters.
        red += pick.colour == C::Red;
        blue += pick.colour == C::Blue;
        yellow += pick.colour == C::Yellow;
    }
    // 1000 does not divide by three, so yellow gets the odd one. The three counts add up to 1000,
    // which also proves that no number leads to another colour.
    EXPECT_EQ(red, 333);
    EXPECT_EQ(blue, 333);
    EXPECT_EQ(yellow, 334);
}

// The picks that follow a stage or event number. Numbers below the range, such as -3, still give
// the small hall in multiplayer, while a challenge stage past the last one gives the empty pick.
TEST(ArenaPickTest, MultiplayerChallengesAndTournaments) {
    EXPECT_EQ(Arena_Script::MultiplayerPick(-3), ArenaPick{K::Smal});
    EXPECT_EQ(Arena_Script::MultiplayerPick(0), ArenaPick{K::Smal});
    // The extra parentheses are needed: braces do not shield a comma from the preprocessor, so the
    // macro would otherwise see three arguments. The one-value picks above have no comma and do
    // without.
    EXPECT_EQ(Arena_Script::MultiplayerPick(2), (ArenaPick{K::Medium, C::Red}));
    EXPECT_EQ(Arena_Script::MultiplayerPick(5), (ArenaPick{K::Big, C::Blue}));
    EXPECT_EQ(Arena_Script::MultiplayerPick(9), (ArenaPick{K::Big, C::Yellow}));
    // The flag changes the colour and not the hall: stage 2 goes from red to green, stage 4 from
    // red to yellow.
    EXPECT_EQ(Arena_Script::ChallengePick(2, false), (ArenaPick{K::Medium, C::Red}));
    EXPECT_EQ(Arena_Script::ChallengePick(2, true), (ArenaPick{K::Medium, C::Green}));
    EXPECT_EQ(Arena_Script::ChallengePick(4, false), (ArenaPick{K::Big, C::Red}));
    EXPECT_EQ(Arena_Script::ChallengePick(4, true), (ArenaPick{K::Big, C::Yellow}));
    EXPECT_EQ(Arena_Script::ChallengePick(7, true), (ArenaPick{K::Big, C::Yellow}));
    EXPECT_EQ(Arena_Script::ChallengePick(8, false), ArenaPick{});
    Random random;
    // Stages 1 and 3 are asked before anything is scripted, so their picks must not depend on a
    // draw. Stage 2 does, and is pinned to 700 below.
    EXPECT_EQ(Arena_Script::TournamentPick(1, random), (ArenaPick{K::Medium, C::Blue}));
    EXPECT_EQ(Arena_Script::TournamentPick(3, random), ArenaPick{});
    random.Script({700});
    EXPECT_EQ(Arena_Script::TournamentPick(2, random), (ArenaPick{K::Big, C::Yellow}));
}

// Fixture with a hand-made hall scene instead of the real one. A test first stores the stage or
// event, then calls Build, which sets up the objects and lets the script run, and then looks at
// what is left and what was handed over.
class ArenaTest : public test::WorldTest {
protected:
    GameObject* Obj(const std::string& name, bool camera = false) {
        GameObject* go = world().CreateGameObject(name);
        // Cameras start switched off, so finding one enabled later proves that the hall script
        // turned it on.
        if (camera) go->AddComponent<Camera>()->enabled = false;
        return go;
    }
    // The fixture owns the materials and hands out plain pointers. They stay valid while the
    // vector grows, because only the unique_ptrs move, not the materials.
    Material* Mat() {
        materials.push_back(std::make_unique<Material>());
        return materials.back().get();
    }
    // Every hall and camera of the scene, and the three readers; the script starts when `mode` is set.
    void Build(const std::string& mode) {
        // The mode has to be stored before the script runs, as the hall is chosen from it. The
        // same goes for the stage and event values, which the tests write before calling Build.
        WriteGameMode(world(), mode);
        start = Obj("GameLogic")->AddComponent<StartScript>();
        start->enabled = false;
        skip = start->gameObject()->AddComponent<SkipScript>();
        ending = start->gameObject()->AddComponent<Ending>();
        ending->enabled = false;
        GameObject* host = Obj("Arena");
        // The host stays inactive while its fields are filled, so that the script does not start
        // with half of its references missing.
        host->SetActive(false);
        arena = host->AddComponent<Arena_Script>();
        // Objects that the tests look at later are also kept in a fixture handle; the others are
        // known to the script alone.
        arena->SmalArenaGO = small = Obj("Small");
        arena->MediumArenaGO = medium = Obj("Medium");
        arena->BigArenaGO = big = Obj("Big");
        arena->GYM_GO = Obj("Gym");
        arena->FogGO = fog = Obj("Fog");
        arena->Crowd3D_SmalArena = Obj("C3S");
        arena->Crowd2D_SmalArena = Obj("C2S");
        arena->Crowd3D_MediumArena = Obj("C3M");
        arena->Crowd2D_MediumArena = Obj("C2M");
        arena->Crowd3D_BigArena = crowd3Big = Obj("C3B");
        arena->Crowd2D_BigArena = Obj("C2B");
        // The fan gets a renderer without a material, so the dark crowd material found on it later
        // can only have been put there by the script.
        fan = Obj("Fan");
        fan->AddComponent<MeshRenderer>();
        arena->Crowd3DBigArena.emplace_back(fan);
        arena->CrowdDark3D = dark3 = Mat();
        arena->FlootMaterial = floor = Mat();
        arena->Medium_Arena_Material = mediumHall = Mat();
        arena->Big_Arena_Blue = bigHall = Mat();
        arena->LaserLightMaterial = laser = Mat();
        // A known starting tint lets the tests tell a laser colour that was left alone (still 0.5)
        // from one the hall has changed.
        laser->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
        arena->RedCommercial = red = Mat();
        arena->BlueCommercial = Mat();
        arena->YellowCommercial = Mat();
        board = Obj("BoardUp");
        board->AddComponent<MeshRenderer>();
        arena->CommercialUPGO = board;
        ambient = Obj("Ambient")->AddComponent<AudioSource>();
        // Without this the source could start by itself, and isPlaying would prove nothing about
        // the script.
        ambient->playOnAwake = false;
        arena->AmbientSoundGO = ambient->gameObject();
        auto& res = world().Get<Resources>();
        // Three different clips, so that the one found on the source afterwards tells which hall
        // was chosen.
        arena->Smal_Arena_Sound_Clip = res.Load<AudioClip>("Audio/Cheering");
        arena->Medium_Arena_Sound_Clip = res.Load<AudioClip>("Audio/CrowdCheer");
        arena->Big_Arena_Sound_Clip = res.Load<AudioClip>("Audio/MenuMusic");
        arena->SmalArena_CamGO = smallCam = Obj("SmallCam", true);
        arena->MediumArena_CamGO = mediumCam = Obj("MediumCam", true);
        arena->Big_Arena_CamGO = bigCam = Obj("BigCam", true);
        arena->Gym_CamGO = Obj("GymCam", true);
        arena->Cam_End_Big = endBig = Obj("EndBig", true);
        arena->Cam_End_Gym = endGym = Obj("EndGym", true);
        arena->Very_Last_Cam_Medium_ArenaGO = Obj("LastMedium", true);
        arena->Last_Cam_Big_Arena = lastBig = Obj("LastBig", true);
        arena->start_script = start;
        arena->skip_Script = skip;
        arena->ending_Script = ending;
        arena->SkipBtnGO = skipBtn = Obj("SkipBtn");
        // Now that the references are complete the script may start. The frame after it is needed
        // too: removed objects go at the end of a frame, and until then they would not count as
        // gone.
        host->SetActive(true);
        Frames(1);
    }
    // Takes the stage as stored, one less than the n of the pick table: 3 gives n = 4. The save
    // key begins with the fighter named in the preference, so the two names must match. Call it
    // before Build.
    void Career(int stored) {
        world().Get<PrefsStore>().SetString("Current_Career_Fighter", "My_LW_Fighter");
        world().Get<SaveStore>().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", stored);
        world().Get<SaveStore>().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", stored);
    }
    // Gone means destroyed or inactive, also through a parent. A handle that was never filled
    // counts as gone as well, so ask only after Build.
    static bool Gone(const Ref<GameObject>& go) { return !go || !go->activeInHierarchy(); }
    Resources& res() { return world().Get<Resources>(); }
    // A material without a texture gives an empty name, so a comparison fails with a readable
    // message instead of crashing on null.
    std::string TextureOf(Material* m) { return m->mainTexture() ? m->mainTexture()->name : ""; }

    std::vector<std::unique_ptr<Material>> materials;
    StartScript* start = nullptr;
    SkipScript* skip = nullptr;
    Ending* ending = nullptr;
    // For use inside Build: the script has removed itself by the time Build returns, so tests must
    // not follow this pointer.
    Arena_Script* arena = nullptr;
    // Handles: the script destroys the halls and shots it does not use.
    Ref<GameObject> small, medium, big, fog, crowd3Big, fan, board, smallCam, mediumCam, bigCam, endBig, endGym, lastBig,
        skipBtn;
    Material *dark3 = nullptr, *floor = nullptr, *mediumHall = nullptr, *bigHall = nullptr, *laser = nullptr,
             *red = nullptr;
    Ref<AudioSource> ambient;
};

TEST_F(ArenaTest, TheBigHallKeepsItsOwnLastShotAndCrowds) {
    Career(64);  // n = 65: the red hall and boards under the scene's own laser colour
    Build("Career");
    EXPECT_TRUE(Gone(small));
    EXPECT_TRUE(Gone(medium));
    EXPECT_FALSE(Gone(big));
    EXPECT_FALSE(Gone(fog)) << "the big hall keeps its extras";
    EXPECT_TRUE(Gone(endGym));
    EXPECT_TRUE(ending->BigArenaBool);
    // The big hall has two shots of its own, and each must land in its own field; the small hall
    // below fills both with one object.
    EXPECT_EQ(ending->EndingCamArenaView.get(), endBig);
    EXPECT_EQ(ending->VeryLastCamAngle.get(), lastBig);
    EXPECT_EQ(ending->Crowd3D.get(), crowd3Big);
    EXPECT_EQ(start->Crowd3D.get(), crowd3Big);
    EXPECT_EQ(start->FirstStartCam.get(), bigCam);
    EXPECT_EQ(skip->StartCam.get(), bigCam);
    EXPECT_TRUE(bigCam->GetComponent<Camera>()->enabled);
    EXPECT_TRUE(Gone(smallCam));
    EXPECT_TRUE(Gone(mediumCam));
    EXPECT_EQ(TextureOf(floor), "RING BIG");
    EXPECT_EQ(TextureOf(bigHall), "Arena Red");
    EXPECT_EQ(board->GetComponent<MeshRenderer>()->sharedMaterial(), red);
    EXPECT_FLOAT_EQ(laser->GetColor("_TintColor").r, 0.5f) << "the laser colour is left alone";
    EXPECT_EQ(fan->GetComponent<MeshRenderer>()->sharedMaterial(), dark3);
    EXPECT_TRUE(ambient->isPlaying());
    // Compares pointers, so it relies on Load giving the same clip object for the same path.
    EXPECT_EQ(ambient->clip.get(), res().Load<AudioClip>("Audio/MenuMusic"));
    EXPECT_EQ(world().FindObjectsOfType<Arena_Script>().size(), 0u) << "it removes itself";
}

TEST_F(ArenaTest, TheSmallHallHandsTheGymShotsOverAndDropsTheBigOnes) {
    Career(3);
    Build("Career");
    EXPECT_FALSE(Gone(small));
    EXPECT_TRUE(Gone(big));
    EXPECT_TRUE(Gone(fog));
    EXPECT_TRUE(Gone(lastBig));
    EXPECT_TRUE(ending->SmalArenaBool);
    // The small hall has no closing shots in this scene, so the gym's shot serves as both the
    // arena view and the very last angle.
    EXPECT_EQ(ending->VeryLastCamAngle.get(), endGym);
    EXPECT_EQ(ending->EndingCamArenaView.get(), endGym);
    EXPECT_EQ(start->FirstStartCam.get(), smallCam);
    EXPECT_EQ(TextureOf(floor), "RING SMAL");
}

TEST_F(ArenaTest, TheYellowHallTintsTheLasersAndMultiplayerLosesTheSkip) {
    // Event 7 lies between the tabled 5 (blue) and 9 (yellow) and already belongs to the yellow
    // hall.
    world().Get<PrefsStore>().SetInt("MultiplayerEvent", 7);
    Build("Multiplayer");
    EXPECT_FALSE(skipBtn->activeSelf());
    EXPECT_EQ(TextureOf(bigHall), "Arena Yellow");
    // Green and blue both started at 0.5, so one going up and the other down shows that the tint
    // was really written.
    const Color tint = laser->GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.g, 0.9215686f);
    EXPECT_FLOAT_EQ(tint.b, 0.01568628f);
}

TEST_F(ArenaTest, NoHallChosenLeavesEveryHallInPlace) {
    // Challenge stage 8 gives the empty pick. The script must then remove nothing and set no first
    // camera, but still remove itself.
    world().Get<PrefsStore>().SetInt("My_Slected_Opponent_Stage", 8);
    Build("LW_Challenge");
    // The list mixes objects that no single hall would keep together: the big hall drops endGym,
    // the small one drops lastBig and the fog.
    for (const Ref<GameObject>* go : {&small, &medium, &big, &fog, &smallCam, &endGym, &lastBig})
        EXPECT_FALSE(Gone(*go)) << (*go)->name;
    EXPECT_EQ(start->FirstStartCam.get(), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<Arena_Script>().size(), 0u);
}

TEST_F(ArenaTest, TheMediumHallsColourAndTheLateOnesRestartTheirClip) {
    Career(53);  // n = 54
    Build("Career");
    EXPECT_EQ(TextureOf(mediumHall), "Arena Medium Green");
    EXPECT_EQ(TextureOf(floor), "RING MEDIUM");
    EXPECT_TRUE(ending->MediumArenaBool);
    // Build keeps no handle for this shot, so it is recognised by its name.
    EXPECT_EQ(ending->VeryLastCamAngle.get()->name, "LastMedium");
    EXPECT_EQ(ambient->clip.get(), res().Load<AudioClip>("Audio/CrowdCheer"));
}

TEST_F(ArenaTest, LightsCycleAndTheSunIsGuardedAtHeightZero) {
    Material* tint = Mat();
    GameObject* go = Obj("Lights");
    go->SetActive(false);
    go->AddComponent<ColorScript>()->LightMaterial = tint;
    go->SetActive(true);
    // Three colours and then the first again, to show that the cycle wraps round.
    const Color want[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}};
    world().RunFrames(1, 0.05f);
    for (int i = 0; i < 4; ++i) {
        const Color c = tint->GetColor("_TintColor");
        EXPECT_FLOAT_EQ(c.r, want[i].r) << i;
        EXPECT_FLOAT_EQ(c.b, want[i].b) << i;
        EXPECT_FLOAT_EQ(c.g, want[i].g) << i;
        // 50 frames of 0.05 s are 2.5 s, so the colours are read at 0.05, 2.55, 5.05 and 7.55 s,
        // one step of the cycle apart.
        world().RunFrames(50, 0.05f);
    }

    GameObject* sun = Obj("Sun");
    sun->SetActive(false);
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.8f;
    sun->AddComponent<SunScript>();
    sun->SetActive(true);
    world().RunFrames(3, 0.05f);
    EXPECT_TRUE(std::isfinite(light->intensity));
    // At height 0 the light has to keep exactly the intensity it was given, even after several
    // frames.
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);

    GameObject* high = Obj("HighSun");
    high->transform()->SetPosition({0, 2, 0});
    high->transform()->SetEulerAngles({0, 30, 0});
    high->SetActive(false);
    auto* light2 = high->AddComponent<Light>();
    light2->intensity = 0.8f;
    high->AddComponent<SunScript>();
    high->SetActive(true);
    world().RunFrames(1, 0.05f);
    // Worked from the starting 0.8, the turn of 30 degrees and the height of 2: 0.35 + 0.63 * 0.28
    // = 0.5264. A single frame is run before the check.
    EXPECT_NEAR(light2->intensity, 0.8f - 0.45f + (1.43f - 0.8f) * (30 - 2) / 100, 1e-4f);
}

}  // namespace
}  // namespace mma

#include "tests/fight/fight_test_support.h"

namespace mma {
namespace {

using FightPresentationTest = test::FightSceneTest;

// The same choice in the loaded fight scene, where the objects are wired by the scene and not by
// the test. Mode and stage are stored before loading; n = 15 is the first medium hall of the
// career table.
TEST_F(FightPresentationTest, EveryFightHasItsHallCameraRageAndCage) {
    world().Get<PrefsStore>().SetString("Current_Career_Fighter", "My_LW_Fighter");
    world().Get<SaveStore>().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", 14);  // n = 15
    WriteGameMode(world(), "Career");
    LoadFight();
    Steps(1);  // removals land at the end of the frame
    EXPECT_EQ(world().Find("SmalArena"), nullptr);
    EXPECT_EQ(world().Find("BigArena"), nullptr);
    ASSERT_NE(world().Find("MediumArena"), nullptr);
    EXPECT_EQ(world().FindObjectsOfType<Arena_Script>().size(), 0u);
    auto* start = world().Find("GameLogic")->GetComponent<StartScript>();
    EXPECT_EQ(start->FirstStartCam->name, "MediumArena_Cam");
    EXPECT_EQ(start->Crowd3D->name, "Crowd3D_MediumArena");

    GameObject* cam = world().Find("MainCamera");
    auto* script = cam->GetComponent<CameraScript>();
    ASSERT_NE(script, nullptr);
    // The fighter's health script must hold this very camera script, not merely some camera.
    EXPECT_EQ(player1->GetComponent<HealthScript>()->camScript.get(), script);
    EXPECT_EQ(world().FindObjectsOfType<RandomRage>().size(), 2u);
    EXPECT_NE(world().Find("CageWall1")->GetComponent<CageHitSound>(), nullptr);
    Steps(30);
    EXPECT_GE(script->distance, CameraScript::kMinDistance);
    EXPECT_LE(script->distance, CameraScript::kMaxDistance);
}

TEST_F(FightPresentationTest, TheGroundGameFramesTheCamera) {
    LoadFight();
    Steps(1);
    auto* cam = world().Find("MainCamera")->GetComponent<CameraScript>();
    Tackle* tackle = player1->GetComponent<Tackle>();
    ASSERT_EQ(tackle->CamScript.get(), cam);
    // Enters the ground game directly, so the test need not play a takedown first.
    tackle->ContinueGround();
    // 95 steps must fall short of the two seconds and the 10 below must pass them, which fits a
    // step of about 0.02 s.
    Steps(95);
    EXPECT_FALSE(cam->GroundBool) << "the ground framing comes two seconds after the takedown";
    Steps(10);
    EXPECT_TRUE(cam->GroundBool);
    ASSERT_NE(tackle->CornerMiniGame.get(), nullptr);
    auto* corner = tackle->CornerMiniGame->GetComponent<CornerMiniGame>();
    ASSERT_NE(corner, nullptr);
    // Raises the shaking flag first; otherwise finding it false after the ground game ends would
    // prove nothing.
    corner->StartStay_Clinch_Attacker(1);
    EXPECT_TRUE(cam->CamShakingBool);
    // Leaving the ground has to clear both the framing and the shaking, which were raised by
    // different calls, and ask the camera to adjust itself again.
    tackle->DeactivateGround();
    EXPECT_FALSE(cam->GroundBool);
    EXPECT_FALSE(cam->CamShakingBool);
    EXPECT_TRUE(cam->AdjustCamBool);
}

}  // namespace
}  // namespace mma
