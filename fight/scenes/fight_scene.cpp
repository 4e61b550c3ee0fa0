// "Zorvat_GameScene": the fight. Later fight components find their objects here by these names
// (each name is also the field that references the object, where one does):
//
//   "GameLogic"        SpawnScript (runs first), StartScript, Controller, TouchScript, Load_Moves, Ending,
//                      SkipScript, RoundTimer (off until fighting starts), RoundPoints, WinningByPoints,
//                      ComboBarsScript (its bar is "AttackBtns"), JoyStickShow (shows "Movement");
//                      the Controller and TouchScript are off until the start sequence switches them on
//   "Player1"          tag "Player1": the player; "Player2", tag "Player2": the opponent. Each has an
//                      Animator (Animators/FighterController), Rigidbody, CapsuleCollider, AudioSource,
//                      InputScript, HealthScript, Tackle (off until the set-up), LookAtScript,
//                      FixRotationOnKeyFrame, Idle_Generator; Player2 also AICombat and AIMovement.
//     "Player1_Dummy_Rig" / "Player2_Dummy_Rig"   the placeholder body ("PrefabMeshes/Base") that the
//                      set-up replaces; its "Mesh" ("Player1_Dummy_Mesh") carries the face animator.
//       on its bones:  "LeftArmPlayer1", "RightArmPlayer1", "LowerLegLegPlayer1_Left",
//                      "LowerLegLegPlayer1_Right" (HitScript limbs, hidden until armed),
//                      "LowerLegPassivPlayer1_Left"/"_Right" and "BodyColliderPlayer1" (tag "BodyP1"),
//                      "HeadPlayer1", "WaterDropsPlayer1", "BloodDropsPlayer1", "GlasGO" (right hand);
//                      the opponent's: "LeftArm_Player2", "RightArm_Player2", "LowerLegLeg_Player2_Left",
//                      "LowerLegLeg_Player2_Right", "LowerLegPassiv_Player2_Left"/"_Right",
//                      "BodyCollider_Player2" (tag "BodyP2"), "Head_Player2", "WaterDrops_Player2",
//                      "BloodDrops_Player2".
//   "Ring"             "Ring_Mesh", "Floor", "RingMiddle" (MidPosition trigger), "Cage" (four solid walls),
//                      marks "TackleFinalPos", "EndGroundPosIdleGround", "GroundArmbarPos", "KneeBar_Start_Pos",
//                      "GuitineStartPos", "ClinchStayPos", "Player1SittingPos", "Player2SittingPos",
//                      "PosWinner", "PosLooser", "WinnerPlaceEndGO", "LooserPlaceEndGO",
//                      "BigCelebrationPosition"; "BetweenRoundAll" (hidden) with "Zorvat_Coach1".."4"
//   cameras            "MainCamera" (tag "MainCamera"), "CamPOS", "FirstStartCam", "RedCornerStart",
//                      "BlueCornerStart", "RedCornerCam", "BlueCornerCam", "NextRoundCam", "EndingCam1",
//                      "EndingCamArenaView", "LastCam", "VeryLastCam", "ReplayCams" with "ReplayCam1".."3"
//                      (each with "ReplayCamN_SubCam")
//   "Sounds" and "SoundGo" (each with a Sounds set), "Announcer" (Announcer), "KnockDownSound", "CheeringSound", "CriticalSound",
//   "ScreamSound", "AmbientSound", "ParticleSound" (a new special button)   objects with audio sources
//   "Canvas"           see BuildInterface below
//   "Arenas"           the halls "SmalArena", "MediumArena", "BigArena" (each with its crowds, "Fan1", "Fan2";
//                      the small one "HallSun", the medium "MediumHall", the big "BigHall", "LaserLights",
//                      "StageLights", "CommercialUP", "CommercialDown"), "GYM", the big hall's "Fog", "Fog2",
//                      "Fog3" and "BigCelebration" (hidden); on the ring also "FireVolume" with its hidden
//                      "FireJet"s and "CamInsideVolume"
#include "fight/scenes/fight_scene.h"

#include <array>
#include <string>

#include "fight/animation/fighter_animation.h"
#include "fight/animation/fighter_controller.h"
#include "fight/body/fix_rotation_on_key_frame.h"
#include "fight/body/idle_generator.h"
#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/rounds/mid_position.h"
#include "fight/rounds/round_points.h"
#include "fight/rounds/round_timer.h"
#include "fight/rounds/skip_script.h"
#include "fight/ending/winning_by_points.h"
#include "fight/presentation/announcer.h"
#include "fight/rounds/start_script.h"
#include "fight/ending/ending.h"
#include "fight/ending/replay_cams.h"
#include "fight/ending/win_board.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/presentation/sounds.h"
#include "fight/presentation/arena_script.h"
#include "fight/presentation/camera_script.h"
#include "fight/presentation/fire_and_cage.h"
#include "fight/presentation/random_rage.h"
#include "fight/presentation/arena_lights.h"
#include "fight/setup/load_moves.h"
#include "fight/setup/spawn_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/hit_script.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "foundation/exit_game.h"
#include "foundation/fighter_model.h"
#include "foundation/ingame_exit.h"
#include "foundation/load_level.h"
#include "foundation/pause_game.h"
#include "foundation/fighter_stats.h"
#include "foundation/play_single_audio.h"
#include "foundation/scenes/scene_kit.h"
#include "foundation/show_game_object.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/media/camera.h"
#include "platform/media/color_correction_effect.h"
#include "platform/media/light.h"
#include "platform/media/particle_system.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace mma::scenes {
namespace {

// A fighter's origin is its pelvis: 1.01 above the canvas standing, 0.973 lying in ground play
// (the heights the ground game sets). Fighters start in their corners' line, facing along z.
constexpr float kStandingHeight = 1.01f;
constexpr float kGroundHeight = 0.973f;
// The tap bar's full height in pixels: ten taps of 20 fill it.
constexpr float kMiniGameBarHeight = 200;
constexpr Vector3 kPlayer1Start{0, kStandingHeight, -1.2f};
constexpr Vector3 kPlayer2Start{0, kStandingHeight, 1.2f};
constexpr float kRingHalf = 4.15f;

GameObject* MakeObject(World& world, const std::string& name, Transform* parent, Vector3 localPosition = {}) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->localPosition = localPosition;
    return go;
}

GameObject* MakeSoundObject(World& world, const std::string& name, Transform* parent = nullptr) {
    GameObject* go = MakeObject(world, name, parent);
    go->AddComponent<AudioSource>()->playOnAwake = false;
    return go;
}

Animator* Animate(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    return animator;
}

GameObject* MakeCamera(World& world, const std::string& name, Vector3 position, Vector3 lookAt, bool enabled = false,
                       Transform* parent = nullptr) {
    GameObject* go = MakeObject(world, name, parent, position);
    go->transform()->SetPosition(position);
    go->transform()->LookAt(lookAt);
    auto* camera = go->AddComponent<Camera>();
    camera->enabled = enabled;
    return go;
}

// The names of one fighter's limb, collider and effect objects.
struct LimbNames {
    const char* legLeft;
    const char* passivLeft;
    const char* legRight;
    const char* passivRight;
    const char* leftArm;
    const char* rightArm;
    const char* head;
    const char* body;
    const char* water;
    const char* blood;
};

constexpr LimbNames kPlayer1Limbs{"LowerLegLegPlayer1_Left", "LowerLegPassivPlayer1_Left", "LowerLegLegPlayer1_Right",
                                  "LowerLegPassivPlayer1_Right", "LeftArmPlayer1", "RightArmPlayer1", "HeadPlayer1",
                                  "BodyColliderPlayer1", "WaterDropsPlayer1", "BloodDropsPlayer1"};
constexpr LimbNames kPlayer2Limbs{"LowerLegLeg_Player2_Left", "LowerLegPassiv_Player2_Left",
                                  "LowerLegLeg_Player2_Right", "LowerLegPassiv_Player2_Right", "LeftArm_Player2",
                                  "RightArm_Player2", "Head_Player2", "BodyCollider_Player2", "WaterDrops_Player2",
                                  "BloodDrops_Player2"};

struct Fighter {
    GameObject* root = nullptr;
    GameObject* rig = nullptr;
    GameObject* mesh = nullptr;
    Animator* animator = nullptr;
    InputScript* input = nullptr;
    HealthScript* health = nullptr;
    Tackle* tackle = nullptr;
    LookAtScript* look = nullptr;
    std::array<HitScript*, 4> limbs{};  // left hand, right hand, left leg, right leg
    GameObject* objects[10]{};          // in LimbNames order
};

Transform* Bone(GameObject* rig, const char* name) {
    Transform* bone = TransformDeepChildExtension::FindDeepChild(rig->transform(), name);
    return bone ? bone : rig->transform();
}

// A limb that strikes: a trigger capsule with a HitScript, hidden until its strike arms it. The
// model's bones rest at the root, so the limb's place is its reach from the fighter's origin.
HitScript* MakeLimb(World& world, Transform* bone, const std::string& name, Vector3 reach, float radius,
                    float length) {
    GameObject* go = MakeObject(world, name, bone, reach);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = radius;
    capsule->height = length;
    capsule->direction = 2;
    capsule->enabled = false;
    auto* hit = go->AddComponent<HitScript>();
    go->SetActive(false);
    return hit;
}

GameObject* MakeBodyPart(World& world, Transform* bone, const std::string& name, const std::string& tag,
                         Vector3 centre, float radius, float height) {
    GameObject* go = MakeObject(world, name, bone, centre);
    go->tag = tag;
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = radius;
    capsule->height = height;
    return go;
}

Fighter MakeFighter(World& world, const std::string& name, Vector3 start, float yaw, const LimbNames& names,
                    const std::string& bodyTag, bool player) {
    Fighter f;
    f.root = world.CreateGameObject(name);
    f.root->tag = name;
    f.root->transform()->SetPosition(start);
    f.root->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* body = f.root->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    auto* capsule = f.root->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f - kStandingHeight, 0};  // its bottom on the canvas
    f.root->AddComponent<AudioSource>()->playOnAwake = false;
    f.animator = f.root->AddComponent<Animator>();
    f.animator->applyRootMotion = true;  // the footwork clips carry the fighter
    fight::UseFighterController(*f.animator);
    f.input = f.root->AddComponent<InputScript>();
    f.health = f.root->AddComponent<HealthScript>();
    f.tackle = f.root->AddComponent<Tackle>();
    f.tackle->enabled = false;  // the set-up switches it on
    f.look = f.root->AddComponent<LookAtScript>();
    f.root->AddComponent<FixRotationOnKeyFrame>();
    f.root->AddComponent<Idle_Generator>();

    // The placeholder body until the set-up gives the fighter its own.
    const std::string prefix = player ? "Player1" : "Player2";
    if (auto* model = world.Get<Resources>().Load<GameObject>("PrefabMeshes/Base")) {
        f.rig = world.Instantiate(model, f.root->transform());
        f.rig->name = prefix + "_Dummy_Rig";
    } else {
        f.rig = MakeObject(world, prefix + "_Dummy_Rig", f.root->transform());
    }
    if (Transform* mesh = TransformDeepChildExtension::FindDeepChild(f.rig->transform(), kBodyMeshObject))
        f.mesh = mesh->gameObject();
    else
        f.mesh = MakeObject(world, std::string(kBodyMeshObject), f.rig->transform());
    if (auto* skinned = f.mesh->GetComponent<SkinnedMeshRenderer>()) f.health->PlayerMeshM = skinned;
    if (Animator* face = f.mesh->GetComponent<Animator>()) f.look->MeshAnimator = face;

    // Limbs reach forward (+z) from the shoulders and hips; the body and legs take the hits.
    // Punches land up to about 1.05 apart, kicks a little further.
    f.limbs[0] = MakeLimb(world, Bone(f.rig, "Bip001 L Forearm"), names.leftArm, {-0.12f, 0.44f, 0.65f}, 0.1f, 0.5f);
    f.limbs[1] = MakeLimb(world, Bone(f.rig, "Bip001 R Forearm"), names.rightArm, {0.12f, 0.44f, 0.65f}, 0.1f, 0.5f);
    f.limbs[2] = MakeLimb(world, Bone(f.rig, "Bip001 L Calf"), names.legLeft, {-0.12f, 0, 0.65f}, 0.12f, 0.5f);
    f.limbs[3] = MakeLimb(world, Bone(f.rig, "Bip001 R Calf"), names.legRight, {0.12f, 0, 0.65f}, 0.12f, 0.5f);
    f.objects[0] = f.limbs[2]->gameObject();
    f.objects[1] = MakeBodyPart(world, Bone(f.rig, "Bip001 L Calf"), names.passivLeft, bodyTag, {-0.12f, -0.56f, 0},
                                0.1f, 0.5f);
    f.objects[2] = f.limbs[3]->gameObject();
    f.objects[3] = MakeBodyPart(world, Bone(f.rig, "Bip001 R Calf"), names.passivRight, bodyTag, {0.12f, -0.56f, 0},
                                0.1f, 0.5f);
    f.objects[4] = f.limbs[0]->gameObject();
    f.objects[5] = f.limbs[1]->gameObject();
    Transform* head = Bone(f.rig, "Bip001 Head");
    f.objects[6] = MakeObject(world, names.head, head, {0, 0.64f, 0});
    f.objects[7] = MakeBodyPart(world, Bone(f.rig, "Bip001 Spine1"), names.body, bodyTag, {0, 0.19f, 0}, 0.25f, 1.0f);
    f.objects[8] = MakeObject(world, names.water, head, {0, 0.64f, 0});
    f.objects[9] = MakeObject(world, names.blood, head, {0, 0.64f, 0});
    for (int i : {8, 9}) Animate(f.objects[i], "Animators/Drops");
    return f;
}


// ---- the interface ----
//   "Canvas"
//     "Player1Name", "Player2Name"                 names (SpawnScript Player1Text / Player2Text)
//     "LifeBarPlayer1"/"2" with "HealthBGBorderPlayer1"/"2" behind, "LifeTextPlayer1"/"2",
//     "EnergyBarPlayer1"/"2", "EnergyTextPlayer1"/"2", "BodyImagePlayer1"/"2" (with animators)
//     "Timer" with "RoundTimerText" ("5:00") and "RoundsText"; "Round2Image", "Round3Image"
//     "Score" (scoreboard, hidden) with "RoundsTextPlayer1_1".."3" and "RoundsTextPlayer2_1".."3"
//     "BigPlayerBorder", "SkipBtn", "LogoTransition" (animator), "BlueImage", "EndingFlashingUI"
//     "Movement" (the joystick; hidden until the fight starts) with "ForwardBtn", "BackwardBtn",
//     "UpBtn", "DownBtn"
//     "AttackBtns" (the stand-up panel) with "SuperPunchBtn1".."3", "ComboBar", "KickBarOtherPlayer"
//     "GroundBtns1" (top: "SuperBunchBtn1" elbow, "SuperBunchBtn2" hammer, "SuperBunchBtn3"
//     submission, "GroundPunchBtn"), "GroundBtns2" (bottom: "SuperPassivBtn1".."3",
//     "GroundPunchBtnPassiv"), "GroundBar" with "GroundBarImage", all hidden
//     "MiniGameBorder" (CornerMiniGame) with "ProgressBar" (hidden); "RageImg", "RageBG" (hidden)
//     "PauseBtn", "PausePanel" (hidden) with "ResumeBtn"; "ExitBtn" (the exit, on "ExitLoader")
//     "SettingsBtn", "SettingsPanel" (hidden, AI_Options on "AI_Options") with "EndRoundBtn"
//     "WinBoard" (the results board WinBoard, hidden until the end sequence's last step) with
//     "Winboard_FlagPlayer1"/"2", "OldImage1"/"2", "VictoryLooseText", the statistics rows
//     ("TotalPunchesPlayer1" ... "TotalStrikesPercentagePlayer2"), "TotalPointsText", "TotalGoldText",
//     "GoldIcon", "ChallengeBorder" ("GoldText"), "MissionBorder" (its three reward texts), "QuitBtn" (with
//     its LoadLevel), "RematchBtn"
struct Interface {
    std::array<Text*, 2> names{};
    std::array<Image*, 2> lifeBars{}, energyBars{}, bodyImages{};
    std::array<Text*, 2> lifeTexts{}, energyTexts{};
    std::array<RectTransform*, 2> lifeBorders{};
    GameObject* joystick = nullptr;
    GameObject* attackBtns = nullptr;
    GameObject* groundTop = nullptr;
    GameObject* groundBottom = nullptr;
    GameObject* groundBar = nullptr;
    Image* groundBarImage = nullptr;
    Image* kickBar = nullptr;
    std::array<GameObject*, 3> superPunch{}, superTop{}, superBottom{};
    Button* groundPunch = nullptr;
    Button* groundPunchPassiv = nullptr;
    GameObject* miniGame = nullptr;
    Image* progressBar = nullptr;
    GameObject* skip = nullptr;
    GameObject* score = nullptr;
    GameObject* bigBorder = nullptr;
    GameObject* logo = nullptr;
    GameObject* timer = nullptr;
    Text* roundTimerText = nullptr;
    Text* roundsText = nullptr;
    GameObject* round2Image = nullptr;
    GameObject* round3Image = nullptr;
    std::array<std::array<Text*, 3>, 2> roundScores{};
    GameObject* blueImage = nullptr;
    std::array<Image*, 2> flags{};
    GameObject* board = nullptr;
    WinBoard* winBoard = nullptr;
    GameObject* flashing = nullptr;
};

Image* MakeBar(World& world, Transform* parent, const std::string& name, Rect at, Color color) {
    auto* image = MakeElement(world, parent, name, at)->AddComponent<Image>();
    image->color = color;
    return image;
}

// A bar whose width is its value: anchored at one end with its width in pixels, so that the health
// component can shorten it from the other end.
Image* MakeGauge(World& world, Transform* parent, const std::string& name, Rect at, Color color, bool fromRight) {
    Image* image = MakeBar(world, parent, name, at, color);
    auto* rect = image->GetComponent<RectTransform>();
    const Vector2 screen{static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
    const float edge = fromRight ? at.x + at.width : at.x;
    rect->anchorMin = {edge, at.y};
    rect->anchorMax = {edge, at.y + at.height};
    rect->pivot = {fromRight ? 1.0f : 0.0f, 0.5f};
    rect->sizeDelta = {at.width * screen.x, 0};
    return image;
}

// The special bars fill by their width in pixels from the left edge of their place.
constexpr float kSpecialBarWidth = 768;
constexpr int kSuperPunchIntervall = 5;

void GrowsFromLeft(Image* bar, float width) {
    auto* rect = bar->GetComponent<RectTransform>();
    rect->anchorMax.x = rect->anchorMin.x;
    rect->pivot.x = 0;
    rect->sizeDelta.x = width;
}

GameObject* MakeHidden(World& world, Transform* parent, const std::string& name, Rect at) {
    GameObject* go = MakeElement(world, parent, name, at);
    go->SetActive(false);
    return go;
}

Interface BuildInterface(World& world, GameObject* logic) {
    Interface ui;
    GameObject* canvas = MakeCanvas(world);
    Transform* root = canvas->transform();
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = i == 0 ? 0.02f : 0.58f;
        ui.names[i] = MakeLabel(world, root, "Player" + n + "Name", "", {x, 0.93f, 0.4f, 0.05f}, 28);
        const bool right = i == 1;  // the opponent's bars empty towards the middle too
        ui.lifeBorders[i] = MakeGauge(world, root, "HealthBGBorderPlayer" + n, {x, 0.88f, 0.4f, 0.04f},
                                      {1, 1, 1, 0.5f}, right)->GetComponent<RectTransform>();
        ui.lifeBars[i] = MakeGauge(world, root, "LifeBarPlayer" + n, {x, 0.88f, 0.4f, 0.04f}, Color::red(), right);
        ui.lifeTexts[i] = MakeLabel(world, root, "LifeTextPlayer" + n, "", {x, 0.88f, 0.1f, 0.04f}, 20);
        ui.energyBars[i] = MakeGauge(world, root, "EnergyBarPlayer" + n, {x, 0.85f, 0.4f, 0.02f}, Color::yellow(),
                                     right);
        ui.energyTexts[i] = MakeLabel(world, root, "EnergyTextPlayer" + n, "", {x, 0.85f, 0.1f, 0.02f}, 16);
        ui.bodyImages[i] = MakeElement(world, root, "BodyImagePlayer" + n, {i == 0 ? 0.0f : 0.98f, 0.85f, 0.02f, 0.07f})
                               ->AddComponent<Image>();
        Animate(ui.bodyImages[i]->gameObject(), "Animators/BodyIcon")->enabled = false;
    }
    ui.timer = MakeElement(world, root, "Timer", {0.44f, 0.88f, 0.12f, 0.1f});
    ui.roundTimerText = MakeLabel(world, ui.timer->transform(), "RoundTimerText", "5:00", {0, 0.4f, 1, 0.6f}, 40);
    ui.roundsText = MakeLabel(world, ui.timer->transform(), "RoundsText", "Round: 1", {0, 0, 1, 0.4f}, 20);
    ui.round2Image = MakeHidden(world, root, "Round2Image", {0.35f, 0.4f, 0.3f, 0.2f});
    ui.round2Image->AddComponent<Image>();
    ui.round3Image = MakeHidden(world, root, "Round3Image", {0.35f, 0.4f, 0.3f, 0.2f});
    ui.round3Image->AddComponent<Image>();
    ui.score = MakeHidden(world, root, "Score", {0.3f, 0.3f, 0.4f, 0.4f});
    for (int p = 1; p <= 2; ++p)
        for (int r = 1; r <= 3; ++r)
            ui.roundScores[p - 1][r - 1] =
                MakeLabel(world, ui.score->transform(), "RoundsTextPlayer" + std::to_string(p) + "_" + std::to_string(r), "",
                      {p == 1 ? 0.1f : 0.6f, 1.0f - 0.3f * static_cast<float>(r), 0.3f, 0.25f}, 24);
    ui.bigBorder = MakeElement(world, root, "BigPlayerBorder", {0, 0.8f, 1, 0.2f});
    ui.skip = MakeButton(world, root, "SkipBtn", "SKIP", {0.86f, 0.02f, 0.12f, 0.08f}, logic, "SkipIntro")->gameObject();
    ui.logo = MakeHidden(world, root, "LogoTransition", {0, 0, 1, 1});
    ui.logo->AddComponent<Image>();
    Animate(ui.logo, "Animators/LogoTransition");
    ui.blueImage = MakeHidden(world, root, "BlueImage", {0, 0, 1, 1});
    ui.blueImage->AddComponent<Image>()->color = {0, 0, 1, 0.25f};
    GameObject* flashing = MakeHidden(world, root, "EndingFlashingUI", {0, 0, 1, 1});
    flashing->AddComponent<Image>();
    Animate(flashing, "Animators/Flashing");

    // Controls: the joystick and its arrows on the left, the strike area and buttons on the right.
    ui.joystick = MakeHidden(world, root, "Movement", {0.02f, 0.05f, 0.25f, 0.35f});
    ui.joystick->AddComponent<Image>();
    for (const char* arrow : {"ForwardBtn", "BackwardBtn", "UpBtn", "DownBtn"})
        MakeButton(world, ui.joystick->transform(), arrow, "", {0.35f, 0.35f, 0.3f, 0.3f}, nullptr, "");
    ui.attackBtns = MakeHidden(world, root, "AttackBtns", {0.5f, 0, 0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) {
        ui.superPunch[i] = MakeButton(world, ui.attackBtns->transform(), "SuperPunchBtn" + std::to_string(i + 1), "",
                                      {0.1f + 0.3f * static_cast<float>(i), 0.7f, 0.2f, 0.25f}, nullptr, "")
                               ->gameObject();
        ui.superPunch[i]->SetActive(false);
    }
    MakeBar(world, ui.attackBtns->transform(), "ComboBar", {0.1f, 0.62f, 0.8f, 0.05f}, Color::white());
    ui.kickBar = MakeBar(world, ui.attackBtns->transform(), "KickBarOtherPlayer", {0.1f, 0.62f, 0.8f, 0.05f},
                         Color::yellow());
    GrowsFromLeft(ui.kickBar, kSpecialBarWidth);
    ui.groundTop = MakeHidden(world, root, "GroundBtns1", {0.5f, 0, 0.5f, 0.4f});
    ui.groundBottom = MakeHidden(world, root, "GroundBtns2", {0.5f, 0, 0.5f, 0.4f});
    for (int i = 0; i < 3; ++i) {
        const Rect at{0.05f + 0.3f * static_cast<float>(i), 0.55f, 0.25f, 0.4f};
        ui.superTop[i] = MakeButton(world, ui.groundTop->transform(), "SuperBunchBtn" + std::to_string(i + 1), "", at,
                                    nullptr, "")->gameObject();
        ui.superBottom[i] = MakeButton(world, ui.groundBottom->transform(), "SuperPassivBtn" + std::to_string(i + 1),
                                       "", at, nullptr, "")->gameObject();
        ui.superTop[i]->SetActive(false);
        ui.superBottom[i]->SetActive(false);
    }
    ui.groundPunch = MakeButton(world, ui.groundTop->transform(), "GroundPunchBtn", "", {0.3f, 0.05f, 0.4f, 0.4f},
                                nullptr, "");
    ui.groundPunchPassiv = MakeButton(world, ui.groundBottom->transform(), "GroundPunchBtnPassiv", "",
                                      {0.3f, 0.05f, 0.4f, 0.4f}, nullptr, "");
    ui.groundBar = MakeHidden(world, root, "GroundBar", {0.3f, 0.45f, 0.4f, 0.04f});
    ui.groundBarImage = MakeBar(world, ui.groundBar->transform(), "GroundBarImage", {0, 0, 1, 1}, Color::green());
    GrowsFromLeft(ui.groundBarImage, kSpecialBarWidth);
    ui.miniGame = MakeHidden(world, root, "MiniGameBorder", {0.45f, 0.2f, 0.1f, 0.6f});
    // The bar grows upwards from a fixed foot; its full height is the one it has when the game wakes.
    ui.progressBar = MakeBar(world, ui.miniGame->transform(), "ProgressBar", {0, 0, 1, 1}, Color::green());
    if (auto* rect = ui.progressBar->GetComponent<RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0.35f};
        rect->pivot = {0.5f, 0};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {40, kMiniGameBarHeight};
    }
    MakeButton(world, ui.miniGame->transform(), "MiniGameBtn", "TAP", {0, 0, 1, 0.3f}, ui.miniGame, "ButtonPushEnergy");
    MakeHidden(world, root, "RageImg", {0.45f, 0.75f, 0.1f, 0.1f})->AddComponent<Image>();
    GameObject* rageBg = MakeHidden(world, root, "RageBG", {0, 0, 1, 1});
    rageBg->AddComponent<Image>();
    Animate(rageBg, "Animators/Flashing");

    // Pause and exit: the exit leaves by game mode, as the results board's quit does.
    GameObject* pausePanel = MakeHidden(world, root, "PausePanel", {0.3f, 0.3f, 0.4f, 0.4f});
    pausePanel->AddComponent<Image>()->color = {0, 0, 0, 0.85f};
    auto* pause = logic->AddComponent<pauseGame>();
    Button* pauseBtn = MakeButton(world, root, "PauseBtn", "II", {0.47f, 0.8f, 0.06f, 0.07f}, pause->gameObject(),
                                  "PauseGame");
    auto* showPause = pauseBtn->gameObject()->AddComponent<ShowGameObject>();
    showPause->ShowGameObjectGO.emplace_back(pausePanel);
    pauseBtn->onClick.AddBinding(pauseBtn->gameObject(), "Show");
    Button* resume = MakeButton(world, pausePanel->transform(), "ResumeBtn", "RESUME", {0.1f, 0.55f, 0.8f, 0.3f},
                                pause->gameObject(), "ReturnGame");
    auto* hidePause = resume->gameObject()->AddComponent<ShowGameObject>();
    hidePause->HideGameObjectsGO.emplace_back(pausePanel);
    resume->onClick.AddBinding(resume->gameObject(), "Show");
    LoadLevel* exit = MakeLoader(world, root, "ExitLoader");
    // The exit stays on screen: the back key clicks it (IngameExit) whenever the fight runs.
    Button* exitBtn = MakeButton(world, root, "ExitBtn", "EXIT", {0.02f, 0.8f, 0.08f, 0.06f}, exit->gameObject(),
                                 "Exit_InGame");
    exitBtn->gameObject()->AddComponent<IngameExit>();

    // The results board: its texts, flags, prize and mission notices, quit and rematch.
    GameObject* board = MakeHidden(world, root, "WinBoard", {0.1f, 0.1f, 0.8f, 0.8f});
    board->AddComponent<Image>()->color = {0, 0, 0, 0.9f};
    board->AddComponent<AudioSource>()->playOnAwake = false;
    auto* winBoard = board->AddComponent<WinBoard>();
    ui.winBoard = winBoard;
    Transform* b = board->transform();
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = i == 0 ? 0.05f : 0.8f;
        ui.flags[i] = MakeElement(world, b, "Winboard_FlagPlayer" + n, {x, 0.8f, 0.15f, 0.1f})->AddComponent<Image>();
        GameObject* old = MakeElement(world, b, "OldImage" + n, {x, 0.8f, 0.15f, 0.1f});
        old->AddComponent<Image>();
        (i == 0 ? winBoard->OldImage1 : winBoard->OldImage2) = old;
    }
    winBoard->Player1Flag = ui.flags[0];
    winBoard->Player2Flag = ui.flags[1];
    winBoard->VictoryLooseText = MakeLabel(world, b, "VictoryLooseText", "", {0.3f, 0.82f, 0.4f, 0.1f}, 48);
    // Rows of statistics: the player's column on the left, the opponent's on the right.
    struct Row {
        const char* name;
        Ref<Text> WinBoard::*p1;
        Ref<Text> WinBoard::*p2;
    };
    const Row rows[] = {
        {"TotalPunches", &WinBoard::TotalPunchesPlayer1, &WinBoard::TotalPunchesPlayer2},
        {"TotalPunchesStarted", &WinBoard::TotalPunchesStartedPlayer1, &WinBoard::TotalPunchesStartedPlayer2},
        {"PunchPercentage", &WinBoard::PunchPercentagePlayer1, &WinBoard::PunchPercentagePlayer2},
        {"TotalKicks", &WinBoard::TotalKicksPlayer1, &WinBoard::TotalKicksPlayer2},
        {"TotalKicksStarted", &WinBoard::TotalKicksStartedPlayer1, &WinBoard::TotalKicksStartedPlayer2},
        {"KicksPercentage", &WinBoard::KicksPercentagePlayer1, &WinBoard::KicksPercentagePlayer2},
        {"TotalStrikes", &WinBoard::TotalStrikesPlayer1, &WinBoard::TotalStrikesPlayer2},
        {"TotalStrikesStarted", &WinBoard::TotalStrikesStartedPlayer1, &WinBoard::TotalStrikesStartedPlayer2},
        {"TotalStrikesPercentage", &WinBoard::TotalStrikesPercentagePlayer1, &WinBoard::TotalStrikesPercentagePlayer2},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const float y = 0.7f - 0.055f * static_cast<float>(r);
        winBoard->*rows[r].p1 = MakeLabel(world, b, std::string(rows[r].name) + "Player1", "0", {0.1f, y, 0.2f, 0.05f}, 22);
        winBoard->*rows[r].p2 = MakeLabel(world, b, std::string(rows[r].name) + "Player2", "0", {0.7f, y, 0.2f, 0.05f}, 22);
    }
    winBoard->TotalPointsText = MakeLabel(world, b, "TotalPointsText", "0", {0.4f, 0.2f, 0.2f, 0.06f}, 32);
    winBoard->TotalGoldText = MakeLabel(world, b, "TotalGoldText", "0", {0.4f, 0.2f, 0.2f, 0.06f}, 32);
    winBoard->TotalGoldText->gameObject()->SetActive(false);
    winBoard->GoldIcon = MakeHidden(world, b, "GoldIcon", {0.35f, 0.2f, 0.05f, 0.06f});
    winBoard->GoldIcon->AddComponent<Image>();
    winBoard->ChallengeBorderGO = MakeHidden(world, b, "ChallengeBorder", {0.3f, 0.28f, 0.4f, 0.1f});
    winBoard->GoldText = MakeLabel(world, winBoard->ChallengeBorderGO->transform(), "GoldText", "0", {0, 0, 1, 1}, 28);
    GameObject* missionBorder = MakeHidden(world, b, "MissionBorder", {0.25f, 0.4f, 0.5f, 0.2f});
    missionBorder->AddComponent<Image>();
    winBoard->MissionBorderGO = missionBorder;
    Transform* mb = missionBorder->transform();
    winBoard->GoldMIssionText = MakeLabel(world, mb, "GoldMIssionText", "0", {0.05f, 0.2f, 0.3f, 0.6f}, 24);
    winBoard->BoostMissionText = MakeLabel(world, mb, "BoostMissionText", "0", {0.35f, 0.2f, 0.3f, 0.6f}, 24);
    winBoard->AbilityText = MakeLabel(world, mb, "AbilityText", "0", {0.65f, 0.2f, 0.3f, 0.6f}, 24);
    winBoard->CashSound = world.Get<Resources>().Load<AudioClip>("Audio/CashSound");
    // The quit button leaves by game mode through its own loader; the rematch loads the fight again.
    Button* quitBtn = MakeButton(world, b, "QuitBtn", "QUIT", {0.1f, 0.05f, 0.35f, 0.12f}, nullptr, "");
    quitBtn->gameObject()->AddComponent<AudioSource>()->playOnAwake = false;
    LoadLevel* quit = quitBtn->gameObject()->AddComponent<LoadLevel>();
    quit->LoadingScreen = MakeLoadingScreen(world, root);
    quitBtn->onClick.AddBinding(quitBtn->gameObject(), "Exit_InGame");
    winBoard->QuitGO = quitBtn->gameObject();
    auto* restart = board->AddComponent<EXITgame>();
    winBoard->RematchGO = MakeButton(world, b, "RematchBtn", "REMATCH", {0.55f, 0.05f, 0.35f, 0.12f},
                                     restart->gameObject(), "RestartLevel")
                              ->gameObject();
    ui.board = board;
    ui.flashing = flashing;
    return ui;
}

void Connect(Fighter& own, Fighter& other, bool ai) {
    own.input->PlayerAnimator = own.animator;
    own.input->OtherPlayerAnimC = other.animator;
    own.input->AI_Bool = ai;
    own.input->MyLeftHand = own.limbs[0];
    own.input->MyRightHand = own.limbs[1];
    own.input->MyLeftLegLow = own.limbs[2];
    own.input->MyRightLegLow = own.limbs[3];
    own.input->LookAtScript = own.look;
    for (HitScript* limb : own.limbs) {
        limb->InputScript = own.input;
        limb->otherHealthScript = other.health;
        limb->AI_Bool = ai;
    }
    own.health->AIBool = ai;
    own.health->PlayerAnimator = own.animator;
    own.health->OtherPlayerAnimC = other.animator;
    own.health->this_InpustScript = own.input;
    own.health->Other_Inputscript = other.input;
    own.health->WaterDropsAnimC = own.objects[8]->GetComponent<Animator>();
    own.health->BloodDropsAnimC = own.objects[9]->GetComponent<Animator>();
    own.look->OtherOpponent = other.root;
    own.look->PlayerAnimator = own.animator;
    own.tackle->AiBool = ai;
    own.tackle->Player1AnimC = own.animator;
    own.tackle->Player2AnimC = other.animator;
    own.tackle->Player1AudioSource = own.root->GetComponent<AudioSource>();
    own.tackle->Player2AudioSource = other.root->GetComponent<AudioSource>();
}


// ---- the halls' lights, fans and effects, and the smaller camera pieces ----

struct Presentation {
    GameObject* ring;
    GameObject* mainCam;
    GameObject* nextRound;
    GameObject* score;
    GameObject* halls;
    Arena_Script* arena;
    Ending* ending;
    HealthScript* health1;
    HealthScript* health2;
    std::array<GameObject*, 3> replayCams, replaySubs;
};

// A renderer with the material at `path`; the material returned is this renderer's own copy, so
// what a fight changes in it (a tint, a texture) starts from the content's values in the next one.
Material* Render(World& world, GameObject* go, const std::string& path, bool ownCopy) {
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(LoadMaterial(world, path));
    if (!renderer->sharedMaterial()) return nullptr;
    return ownCopy ? renderer->material() : renderer->sharedMaterial();
}

// An effect made from its template in "Arena/"; an empty object of that name when the template is missing.
GameObject* MakeEffect(World& world, const std::string& model, const std::string& name, Transform* parent, Vector3 at) {
    GameObject* effect = nullptr;
    if (auto* prefab = world.Get<Resources>().Load<GameObject>("Arena/" + model)) {
        effect = world.Instantiate(prefab, parent);
        effect->name = name;
        effect->transform()->localPosition = at;
    } else {
        effect = MakeObject(world, name, parent, at);
    }
    return effect;
}

void PlaceHallsAndCameraWork(World& world, const Presentation& p) {
    Resources& resources = world.Get<Resources>();
    Arena_Script* arena = p.arena;
    auto hallOf = [&](const Ref<GameObject>& hall) { return hall ? hall->transform() : p.halls->transform(); };
    Transform* small = hallOf(arena->SmalArenaGO);
    Transform* medium = hallOf(arena->MediumArenaGO);
    Transform* big = hallOf(arena->BigArenaGO);

    // The halls' surfaces, lights and boards; the kits recolour them.
    arena->Medium_Arena_Material = Render(world, MakeObject(world, "MediumHall", medium), "Arena/Medium Arena Material", true);
    arena->Big_Arena_Blue = Render(world, MakeObject(world, "BigHall", big), "Arena/Big Arena Blue", true);
    arena->LaserLightMaterial = Render(world, MakeObject(world, "LaserLights", big, {0, 8, 0}), "Arena/Laser Light Material", true);
    arena->RedCommercial = LoadMaterial(world, "Arena/Red Commercial");
    arena->BlueCommercial = LoadMaterial(world, "Arena/Blue Commercial");
    arena->YellowCommercial = LoadMaterial(world, "Arena/Yellow Commercial");
    GameObject* boardUp = MakeObject(world, "CommercialUP", big, {0, 3, 6});
    GameObject* boardDown = MakeObject(world, "CommercialDown", big, {0, 0.5f, 5.5f});
    for (GameObject* board : {boardUp, boardDown}) Render(world, board, "Arena/Blue Commercial", false);
    arena->CommercialUPGO = boardUp;
    arena->CommercialDownGO = boardDown;
    arena->CrowdDark3D = LoadMaterial(world, "Arena/Crowd Dark 3D");
    arena->CrowdDark2D = LoadMaterial(world, "Arena/Crowd Dark 2D");
    for (const Ref<GameObject>* crowd : {&arena->Crowd3D_SmalArena, &arena->Crowd3D_MediumArena, &arena->Crowd3D_BigArena})
        if (GameObject* go = crowd->get())
            if (auto* renderer = go->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(LoadMaterial(world, "Arena/Crowd 3D"));
    // The flat crowds are cut-outs that keep facing the fight camera.
    for (const Ref<GameObject>* crowd : {&arena->Crowd2D_SmalArena, &arena->Crowd2D_MediumArena, &arena->Crowd2D_BigArena})
        if (GameObject* go = crowd->get()) {
            if (auto* renderer = go->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(LoadMaterial(world, "Arena/Crowd 2D"));
            go->AddComponent<LookAtCam>();
        }

    // Cheering figures by the cage in every hall.
    for (Transform* hall : {small, medium, big})
        for (int i = 0; i < 2; ++i) {
            GameObject* fan = MakeObject(world, "Fan" + std::to_string(i + 1), hall, {i == 0 ? -5.5f : 5.5f, 0, -5.5f});
            Animate(fan, "Animators/Fan");
            fan->AddComponent<FansRandomAnim>()->IntervallTime = i == 0 ? 3.0f : 4.5f;
        }
    // The small hall's daylight follows its turn; the big hall's stage lights cycle their colour.
    GameObject* sun = MakeObject(world, "HallSun", small, {0, 6, -6});
    sun->transform()->SetEulerAngles({50, 20, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;
    sun->AddComponent<SunScript>();
    GameObject* stage = MakeObject(world, "StageLights", big, {0, 7, 0});
    stage->AddComponent<ColorScript>()->LightMaterial = Render(world, stage, "Arena/Stage Light Material", true);

    // The big hall's extras: its fog and the big celebration's shower (shown by the celebration).
    Ref<GameObject>* fogs[] = {&arena->FogGO, &arena->Fog2GO, &arena->Fog3GO};
    const char* fogNames[] = {"Fog", "Fog2", "Fog3"};
    for (int i = 0; i < 3; ++i)
        *fogs[i] = MakeEffect(world, "Fog", fogNames[i], p.halls->transform(), {-4.0f + 4.0f * static_cast<float>(i), 0.3f, 6});
    GameObject* celebration = MakeEffect(world, "BigCelebration", "BigCelebration", p.halls->transform(), {0, 6, 0});
    celebration->SetActive(false);
    arena->BigCelebrationGO = celebration;
    p.ending->BigCelebrationShow.emplace_back(celebration);

    // The fire: armed in every ring, in a neutral corner with a jet on each of its posts; it answers only
    // a collider tagged "PlayerTriggerCollider". A corner, not the whole canvas: a volume under the
    // fighters would test every one of their colliders against it on every physics step.
    GameObject* fire = MakeObject(world, "FireVolume", p.ring->transform(), {kRingHalf - 0.4f, 0.1f, -(kRingHalf - 0.4f)});
    auto* fireZone = fire->AddComponent<BoxCollider>();
    fireZone->isTrigger = true;
    fireZone->size = {0.7f, 0.2f, 0.7f};
    auto* startFire = fire->AddComponent<StartFireHim>();
    startFire->ToFireGO = resources.Load<GameObject>("Arena/Fire");
    for (Vector3 post : {Vector3{kRingHalf, 2, -kRingHalf + 1.0f}, Vector3{kRingHalf - 1.0f, 2, -kRingHalf}}) {
        GameObject* jet = MakeEffect(world, "Fire", "FireJet", p.ring->transform(), post);
        if (auto* particles = jet->GetComponent<ParticleSystem>()) particles->playOnAwake = false;
        jet->SetActive(false);
        startFire->FireGO.emplace_back(jet);
    }

    // The between-round camera dollies in over the cage and out again; where it passes the cage it
    // clips close. The volume stands on that stretch alone, above the fighters' reach: wider, it would
    // meet their colliders on every physics step.
    p.nextRound->tag = "Cam";
    if (auto* camera = p.nextRound->GetComponent<Camera>()) camera->nearClipPlane = 0.8f;  // its outside value
    auto* lens = p.nextRound->AddComponent<SphereCollider>();
    lens->isTrigger = true;
    lens->radius = 0.05f;
    if (auto* animator = p.nextRound->GetComponent<Animator>()) {
        animator->SetController("Animators/NextRoundCamera");
        animator->applyRootMotion = true;
    }
    p.nextRound->AddComponent<NextRoundCam>()->WinBoardGO = p.score;
    GameObject* inside = MakeObject(world, "CamInsideVolume", p.ring->transform(), {0, 2.9f, -kRingHalf + 0.5f});
    auto* insideZone = inside->AddComponent<BoxCollider>();
    insideZone->isTrigger = true;
    insideZone->size = {2, 1.4f, 1};
    inside->AddComponent<CamInside>();

    // The settings' slider turns the fight camera aside: its value times 180 degrees.
    if (GameObject* canvas = world.Find("Canvas"))
        if (Transform* panel = TransformDeepChildExtension::FindDeepChild(canvas->transform(), "SettingsPanel")) {
            MakeLabel(world, panel, "CameraAngleLabel", "CAMERA", {0.1f, 0.01f, 0.3f, 0.08f});
            auto* slider = MakeElement(world, panel, "CameraAngleSlider", {0.45f, 0.01f, 0.45f, 0.08f})
                               ->AddComponent<Slider>();
            if (auto* cam = p.mainCam->GetComponent<CameraScript>()) slider->SetValueWithoutNotify(cam->CameraAngle / 180);
            slider->onValueChanged.AddDynamicBinding(p.mainCam, "CameraAngleFunc");
        }

    // The ending's arena views shake as they come up.
    for (const Ref<GameObject>* view : {&arena->Cam_End_Big, &arena->Cam_End_Gym})
        if (GameObject* go = view->get()) go->AddComponent<CamShake>()->shakeDuration = 1;

    // The stun's and the knockout's drained look.
    auto drain = [](GameObject* cam) {
        if (!cam) return static_cast<ColorCorrectionEffect*>(nullptr);
        auto* effect = cam->AddComponent<ColorCorrectionEffect>();
        effect->enabled = false;
        return effect;
    };
    ColorCorrectionEffect* mainEffect = drain(p.mainCam);
    for (HealthScript* h : {p.health1, p.health2}) h->colorcurves = mainEffect;
    for (int i = 0; i < 3; ++i) {
        drain(p.replayCams[static_cast<std::size_t>(i)]);
        drain(p.replaySubs[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

void BuildFightScene(World& world) {
    AddSoundObjects(world, false);
    GameObject* logic = world.CreateGameObject("GameLogic");
    // Taps on the screen's buttons: the tap bar, the ground buttons, the special buttons.
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    auto* spawn = logic->AddComponent<SpawnScript>();
    auto* start = logic->AddComponent<StartScript>();
    auto* controller = logic->AddComponent<Controller>();
    auto* touch = logic->AddComponent<TouchScript>();
    // The controls wait for the bell: the start sequence switches them on.
    controller->enabled = false;
    touch->enabled = false;
    auto* moves = logic->AddComponent<Load_Moves>();
    auto* ending = logic->AddComponent<Ending>();
    auto* skip = logic->AddComponent<SkipScript>();
    auto* clock = logic->AddComponent<RoundTimer>();
    clock->enabled = false;  // the start of fighting switches it on
    auto* roundPoints = logic->AddComponent<RoundPoints>();
    logic->AddComponent<WinningByPoints>();

    Fighter p1 = MakeFighter(world, "Player1", kPlayer1Start, 0, kPlayer1Limbs, "BodyP1", true);
    Fighter p2 = MakeFighter(world, "Player2", kPlayer2Start, 180, kPlayer2Limbs, "BodyP2", false);
    Connect(p1, p2, false);
    Connect(p2, p1, true);
    auto* aiCombat = p2.root->AddComponent<AICombat>();
    auto* aiMovement = p2.root->AddComponent<AIMovement>();
    aiCombat->enabled = false;  // the start of fighting switches both on
    aiMovement->enabled = false;

    // Ring.
    GameObject* ring = world.CreateGameObject("Ring");
    GameObject* ringMesh = MakeObject(world, "Ring_Mesh", ring->transform());
    ringMesh->AddComponent<MeshRenderer>()->SetSharedMaterial(LoadMaterial(world, "Models/Ring Material"));
    auto* floor = MakeObject(world, "Floor", ring->transform(), {0, -0.1f, 0})->AddComponent<BoxCollider>();
    floor->size = {2 * kRingHalf, 0.2f, 2 * kRingHalf};
    // The middle zone lies flat on the canvas: it meets the fighters' own capsules, which reach the
    // canvas, and none of their limb or body triggers, which would only cost contacts.
    GameObject* middle = MakeObject(world, "RingMiddle", ring->transform(), {0, 0.1f, 0});
    auto* zone = middle->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = {5, 0.2f, 5};
    auto* mid = middle->AddComponent<MidPosition>();
    GameObject* cage = MakeObject(world, "Cage", ring->transform());
    const Vector3 wallPlaces[] = {{kRingHalf, 1, 0}, {-kRingHalf, 1, 0}, {0, 1, kRingHalf}, {0, 1, -kRingHalf}};
    for (int i = 0; i < 4; ++i) {
        auto* wall = MakeObject(world, "CageWall" + std::to_string(i + 1), cage->transform(), wallPlaces[i])
                         ->AddComponent<BoxCollider>();
        wall->size = i < 2 ? Vector3{0.1f, 2, 2 * kRingHalf} : Vector3{2 * kRingHalf, 2, 0.1f};
    }
    auto mark = [&](const char* name, Vector3 at) { return MakeObject(world, name, ring->transform(), at); };
    GameObject* tackleFinal = mark("TackleFinalPos", {0, kGroundHeight, 0.4f});
    GameObject* endGroundIdle = mark("EndGroundPosIdleGround", {0, kGroundHeight, -0.4f});
    GameObject* armbar = mark("GroundArmbarPos", {0, kGroundHeight, 0});
    GameObject* kneebar = mark("KneeBar_Start_Pos", {0, kGroundHeight, 0});
    GameObject* guitine = mark("GuitineStartPos", {0, kGroundHeight, 0});
    GameObject* clinchStay = mark("ClinchStayPos", {0, kStandingHeight, 0});
    GameObject* sit1 = mark("Player1SittingPos", {-3.3f, 0.75f, -3.3f});
    GameObject* sit2 = mark("Player2SittingPos", {3.3f, 0.75f, 3.3f});
    // Where the end sequence places the fighters: the victory pose, the end and the celebration.
    mark("PosWinner", {0, kStandingHeight, 0.6f})->transform()->SetEulerAngles({0, 180, 0});
    mark("PosLooser", {0.8f, kStandingHeight, -0.6f});
    mark("WinnerPlaceEndGO", {0, kStandingHeight, 0.4f})->transform()->SetEulerAngles({0, 180, 0});
    mark("LooserPlaceEndGO", {1.5f, kStandingHeight, -1.0f});
    mark("BigCelebrationPosition", {0, kStandingHeight, 0})->transform()->SetEulerAngles({0, 180, 0});

    // The corner scene between rounds: the coaches and the stools.
    GameObject* betweenRounds = MakeObject(world, "BetweenRoundAll", ring->transform());
    std::array<GameObject*, 4> coaches{};
    const Vector3 coachPlaces[] = {{-3.6f, 0, -3.0f}, {-3.0f, 0, -3.6f}, {3.6f, 0, 3.0f}, {3.0f, 0, 3.6f}};
    for (int i = 0; i < 4; ++i) {
        coaches[i] = MakeObject(world, "Zorvat_Coach" + std::to_string(i + 1), betweenRounds->transform(),
                                coachPlaces[i]);
        Animate(coaches[i], "Animators/Coach");
    }
    betweenRounds->SetActive(false);

    // Cameras.
    const Vector3 centre{0, 1.2f, 0};
    GameObject* mainCam = MakeCamera(world, "MainCamera", {0, 1.9f, -4}, centre, true);
    mainCam->tag = "MainCamera";
    Animate(mainCam, "Animators/CameraEffects");
    MakeObject(world, "CamPOS", nullptr, {0, 1.9f, -4});
    GameObject* firstStart = MakeCamera(world, "FirstStartCam", {6, 4, -6}, centre, true);
    GameObject* redStart = MakeCamera(world, "RedCornerStart", {-1.5f, 1.7f, -0.5f}, kPlayer1Start + Vector3{0, 0.5f, 0});
    GameObject* blueStart = MakeCamera(world, "BlueCornerStart", {1.5f, 1.7f, 0.5f}, kPlayer2Start + Vector3{0, 0.5f, 0});
    GameObject* redCorner = MakeCamera(world, "RedCornerCam", {-2, 1.6f, -2}, sit1->transform()->position());
    GameObject* blueCorner = MakeCamera(world, "BlueCornerCam", {2, 1.6f, 2}, sit2->transform()->position());
    for (GameObject* cam : {redCorner, blueCorner}) Animate(cam, "Animators/CameraEffects");
    GameObject* nextRound = MakeCamera(world, "NextRoundCam", {0, 3, -5}, centre, true);
    Animate(nextRound, "Animators/CameraEffects");
    // The introduction's and the break's shots are switched on by the start sequence when due.
    for (GameObject* shot : {firstStart, redStart, blueStart, redCorner, blueCorner, nextRound}) shot->SetActive(false);
    // The end sequence's shots, switched on when due.
    GameObject* endingCam1 = MakeCamera(world, "EndingCam1", {0, 1.6f, -2.5f}, centre);
    GameObject* arenaView = MakeCamera(world, "EndingCamArenaView", {7, 5, -7}, centre);
    GameObject* lastCam = MakeCamera(world, "LastCam", {0, 3, -6}, centre);
    Animate(lastCam, "Animators/EndingCamera");
    GameObject* veryLast = MakeCamera(world, "VeryLastCam", {0, 6, -9}, centre);
    Animate(veryLast, "Animators/EndingCamera")->enabled = false;
    for (GameObject* shot : {endingCam1, arenaView, lastCam, veryLast}) shot->SetActive(false);
    GameObject* replayRig = world.CreateGameObject("ReplayCams");
    std::array<GameObject*, 3> replayCams{}, replaySubs{};
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "ReplayCam" + std::to_string(i);
        const Vector3 at{-2.0f + 2.0f * static_cast<float>(i - 1), 1.3f, -2.5f};
        GameObject* cam = MakeCamera(world, name, at, centre, false, replayRig->transform());
        Animate(cam, "Animators/CameraEffects");
        auto* aim = cam->AddComponent<ReplayCams>();
        aim->enabled = false;
        aim->OffsetPlayer = {0, 0.1f, 0};
        aim->ReplayCamBool = true;
        aim->SpeedOfCam = 3;
        // The second and third cameras look at the winner, who is the player more often than not.
        aim->Player1WinsBool = i > 1;
        replaySubs[i - 1] = MakeCamera(world, name + "_SubCam", at, centre, false, cam->transform());
        Animate(replaySubs[i - 1], "Animators/CameraEffects");
        cam->SetActive(false);
        replayCams[i - 1] = cam;
    }

    // Sound objects.
    GameObject* sounds = MakeSoundObject(world, "Sounds");
    GameObject* soundGo = MakeSoundObject(world, "SoundGo");
    auto* announcer = MakeSoundObject(world, "Announcer")->AddComponent<Announcer>();
    GameObject* knockDown = MakeSoundObject(world, "KnockDownSound");
    for (const char* name : {"CheeringSound", "CriticalSound", "ScreamSound"})
        MakeSoundObject(world, name)->AddComponent<PlaySingleAudio>();
    auto soundOf = [&](const char* object, const char* clip) {
        world.Find(object)->GetComponent<PlaySingleAudio>()->SoundFile =
            world.Get<Resources>().Load<AudioClip>(std::string("Audio/") + clip);
    };
    soundOf("CheeringSound", "Cheering");
    soundOf("CriticalSound", "CriticalHit");
    MakeSoundObject(world, "AmbientSound")->AddComponent<PlaySingleAudio>();
    GameObject* particleSound = MakeSoundObject(world, "ParticleSound");

    // Wiring of the scene values.
    spawn->Player1 = p1.root;
    spawn->Player2 = p2.root;
    spawn->Player1_Dummy_Rig = p1.rig;
    spawn->Player2_Dummy_Rig = p2.rig;
    spawn->Player1_Dummy_Mesh = p1.mesh;
    spawn->Player2_Dummy_Mesh = p2.mesh;
    Ref<GameObject>* p1Fields[] = {&spawn->LowerLegLegPlayer1_Left, &spawn->LowerLegPassivPlayer1_Left,
                                   &spawn->LowerLegLegPlayer1_Right, &spawn->LowerLegPassivPlayer1_Right,
                                   &spawn->LeftArmPlayer1, &spawn->RightArmPlayer1, &spawn->HeadPlayer1,
                                   &spawn->BodyColliderPlayer1, &spawn->WaterDropsPlayer1, &spawn->BloodDropsPlayer1};
    Ref<GameObject>* p2Fields[] = {&spawn->LowerLegLeg_Player2_Left, &spawn->LowerLegPassiv_Player2_Left,
                                   &spawn->LowerLegLeg_Player2_Right, &spawn->LowerLegPassiv_Player2_Right,
                                   &spawn->LeftArm_Player2, &spawn->RightArm_Player2, &spawn->Head_Player2,
                                   &spawn->BodyCollider_Player2, &spawn->WaterDrops_Player2, &spawn->BloodDrops_Player2};
    for (int i = 0; i < 10; ++i) {
        *p1Fields[i] = p1.objects[i];
        *p2Fields[i] = p2.objects[i];
    }
    GameObject* glas = MakeObject(world, "GlasGO", Bone(p1.rig, "Bip001 R Hand"), {0.25f, 0, 0.1f});
    glas->AddComponent<MeshRenderer>();
    glas->SetActive(false);
    spawn->GlasGO = glas;
    spawn->startscript = start;
    spawn->soundScript = sounds->AddComponent<Sounds>();
    auto clip = [&](const char* name) { return world.Get<Resources>().Load<AudioClip>(std::string("Audio/") + name); };
    for (GameObject* holder : {sounds, soundGo}) {
        Sounds* set = holder == sounds ? spawn->soundScript.get() : soundGo->AddComponent<Sounds>();
        set->StartingSound = clip("StartingSound");
        set->StartingSoundMuayThai = clip("StartingSoundMuayThai");
        set->BoxingBellSound = clip("BoxingBell");
        set->RoundEndsTapping = clip("RoundEndsTapping");
        set->NewRoundSound = clip("NewRoundSound");
        set->MuayThaiBetweenTheRounds = clip("MuayThaiBetweenTheRounds");
        set->BoxLogoSound = clip("BoxLogoSound");
        set->WinSound = clip("WinSound");
        set->CriticalHitSound = clip("CriticalHit");
        set->CompleteCriticalSound = clip("CompleteCritical");
    }
    announcer->WelcomeSound_Clip = clip("AnnouncerWelcome");
    announcer->WelcomeSound1_Clip = clip("AnnouncerWelcome1");
    announcer->TKO_Sound_Clip = clip("AnnouncerTKO");
    announcer->KO_Sound_Clip = clip("AnnouncerKO");
    announcer->Winner_By_Decission = clip("AnnouncerDecision");
    announcer->Winner_By_Submission = clip("AnnouncerSubmission");
    spawn->EntyFee_Int = {100, 200, 300, 400, 500, 750, 1000, 1500, 2000, 2500, 3000};  // one per event

    start->Player1 = p1.root;
    start->Player2 = p2.root;
    start->SoundsGO = sounds;
    start->SoundGo = soundGo;
    start->MainCamera = mainCam;
    start->FirstStartCam = firstStart;
    start->RedCornerStart = redStart;
    start->BlueCornerStart = blueStart;
    start->RedCornerCam = redCorner;
    start->BlueCornerCam = blueCorner;
    start->NextRoundCamGO = nextRound;
    start->Controller_Script = controller;
    start->PlayerMId_Script = mid;
    start->Ring_Mesh = ringMesh;
    start->GlasGO = glas;
    start->Player1SittingPos = sit1;
    start->Player2SittingPos = sit2;
    start->WarmingUpList = {1, 2, 3, 4, 5};
    start->Zorvat_Coach1 = coaches[0];
    start->Zorvat_Coach2 = coaches[1];
    start->Zorvat_Coach3 = coaches[2];
    start->Zorvat_Coach4 = coaches[3];
    start->BetweenRoundAllGO = betweenRounds;

    controller->PlayerAnimator = p1.animator;
    controller->OtherPlayerAnimC = p2.animator;
    controller->touchscript = touch;
    controller->MidPositionScript = mid;
    controller->ClinchStayPos = clinchStay->transform();
    for (HitScript* limb : p1.limbs) controller->Player1Collider.emplace_back(limb->gameObject());
    for (HitScript* limb : p2.limbs) controller->Player2Collider.emplace_back(limb->gameObject());
    touch->Controller = controller;
    touch->PlayerAnimator = p1.animator;

    p1.input->ControllerScript = controller;
    p1.input->AI_CombatScript = aiCombat;
    for (Fighter* f : {&p1, &p2}) {
        f->input->KnockDownSoundGO = knockDown;
        f->health->Controller_Script = controller;
        f->health->StartScriptS = start;
        f->health->MainCamGO = mainCam;
        f->health->EndingS = ending;
        // Stamina comes back at half speed when spent, at full speed when nearly full.
        f->health->StaminaRegenerationCruve = AnimationCurve::Linear(0, 0.5f, 1, 1);
        f->health->CherringSoundGO = world.Find("CheeringSound");
        f->health->CriticalSoundGO = world.Find("CriticalSound");
        f->health->BlockSound = clip("BlockHit");
        f->health->GroundPunchSound = clip("GroundPunch");
        f->health->KO_SOund = clip("KnockOut");
        for (int k = 0; k < 5; ++k)
            f->health->CutsTexture[static_cast<std::size_t>(k)] =
                world.Get<Resources>().Load<Texture>("Cuts/Cut" + std::to_string(k + 1));
        f->tackle->Player1GO = p1.root;
        f->tackle->Player2GO = p2.root;
        f->tackle->ControllerScript = controller;
        f->tackle->touchscript = touch;
        f->tackle->TackleFinalPos = tackleFinal->transform();
        f->tackle->EndGroundPosIdleGround = endGroundIdle->transform();
        f->tackle->GroundArmbarPos = armbar;
        f->tackle->KneeBar_Start_Pos = kneebar;
        f->tackle->GuitineStartPos = guitine;
        f->root->GetComponent<FixRotationOnKeyFrame>()->ScreamSoundGO = world.Find("ScreamSound");
    }

    aiCombat->AI_Animator = p2.animator;
    aiCombat->touchscript = touch;
    aiCombat->AI_Inputscript = p2.input;
    aiCombat->TackleScript = p2.tackle;
    aiCombat->AI_HealthScript = p2.health;
    aiCombat->AI_LoockAtScript = p2.look;
    aiCombat->playerLookAtScript = p1.look;
    aiCombat->player1HealthScript = p1.health;
    aiCombat->AIMovement = aiMovement;
    aiCombat->Player1Animator = p1.animator;
    aiCombat->ControllerPlayer1 = controller;
    aiCombat->MidPositionScript = mid;
    aiCombat->ClinchStayPos = clinchStay->transform();
    aiMovement->AI_AnimC = p2.animator;
    aiMovement->OtherPlayer = p1.root;
    aiMovement->RingMiddle = middle->transform();

    Interface ui = BuildInterface(world, logic);
    spawn->Player1Text.emplace_back(ui.names[0]);
    spawn->Player2Text.emplace_back(ui.names[1]);
    spawn->Winboard_FlagPlayer1 = ui.flags[0];
    spawn->Winboard_FlagPlayer2 = ui.flags[1];
    CornerMiniGame* corner = ui.miniGame->AddComponent<CornerMiniGame>();
    spawn->AI_CornerMinigame = corner;
    corner->Player_1 = p1.root;
    corner->Player_2 = p2.root;
    corner->ProgressBarImg = ui.progressBar;
    corner->GroundButtons = ui.groundBottom;
    corner->IntervallGet = 10;
    corner->Interval = 0.5f;
    corner->HardTime = 1;
    // The opponent's holds hurt as the player's own moves do.
    corner->ArmbarDmg_P2 = 840;
    corner->KneeBarDmg_P2 = 780;
    corner->GuitineDmg_P2 = 900;
    // The player's ground buttons: punches from either position, the top's specials, the bottom's reversals.
    ui.groundPunch->onClick.AddBinding(p1.root, "RegularAttacks");
    ui.groundPunchPassiv->onClick.AddBinding(p1.root, "RegularAttacks");
    const char* topSpecials[] = {"ElbowGround", "HammerSlamGroundF", "RandomSubmission"};
    for (int i = 0; i < 3; ++i) {
        ui.superTop[i]->GetComponent<Button>()->onClick.AddBinding(p1.root, topSpecials[i]);
        ui.superBottom[i]->GetComponent<Button>()->onClick.AddBinding(p1.root, "Submission2", i + 1);
    }
    moves->CornerMiniGame_GO = ui.miniGame;
    start->LogoTransitionGO = ui.logo;
    skip->StartCam = firstStart;
    skip->CornerRedStartCam = redStart;
    skip->CornerBlueStartCam = blueStart;
    skip->CornerRedCam = redCorner;
    skip->CornerBlueCam = blueCorner;
    skip->BtnGO = ui.skip;
    skip->LogoTransitionGO = ui.logo;
    clock->RoundTimerText = ui.roundTimerText;
    clock->RoundsText = ui.roundsText;
    clock->GameLogicGO = logic;
    clock->SoundsGO = sounds;
    clock->Round2ImageGO = ui.round2Image;
    clock->Round3ImageGO = ui.round3Image;
    clock->controllerscript = controller;
    clock->aiscript = aiCombat;
    roundPoints->ScoreBoardGO = ui.score;
    // The settings beside the pause button; its end-round button hurries this clock.
    if (GameObject* canvas = world.Find("Canvas"))
        AddSettingsPanel(world, canvas->transform(), {0.54f, 0.8f, 0.08f, 0.07f}, clock);
    for (int r = 0; r < 3; ++r) {
        roundPoints->RoundsTextPlayer1.emplace_back(ui.roundScores[0][r]);
        roundPoints->RoundsTextPlayer2.emplace_back(ui.roundScores[1][r]);
    }
    start->SkipBtn = ui.skip;
    start->ScoreGO = ui.score;
    start->BigPlayerBorderGO = ui.bigBorder;
    start->AttackBtnsGO = ui.attackBtns;
    start->AttackBtns = ui.attackBtns;
    start->GroundBtns1 = ui.groundTop;
    start->GroundBtns2 = ui.groundBottom;
    start->AllGround_PassivGO = ui.groundBottom;
    start->JoyStickGO = ui.joystick;
    controller->JoyStickGO = ui.joystick;
    aiCombat->JoyStickGO = ui.joystick;
    Fighter* fighters[] = {&p1, &p2};
    for (int i = 0; i < 2; ++i) {
        HealthScript* h = fighters[i]->health;
        h->LifeBar = ui.lifeBars[i];
        h->My_LifeBar_Rect = ui.lifeBars[i]->GetComponent<RectTransform>();
        h->HealthBGBorder = ui.lifeBorders[i];
        h->LifeText = ui.lifeTexts[i];
        h->EnergyBar = ui.energyBars[i];
        h->EnergyBar_Transform = ui.energyBars[i]->GetComponent<RectTransform>();
        h->EnergyText = ui.energyTexts[i];
        h->BodyImage = ui.bodyImages[i];
        h->TimerGO = ui.timer;
        h->BlueImage = ui.blueImage;
        h->MiniGameBarBorderGO = ui.miniGame;
        Tackle* t = fighters[i]->tackle;
        t->JoyStickGO = ui.joystick;
        t->Activ_Ground_Bar = ui.groundTop;
        t->Passiv_Ground_Bar = ui.groundBottom;
        t->GroundBarGO = ui.groundBar;
        t->AllButtonsGO = ui.attackBtns;
        t->CornerMiniGame = ui.miniGame;
        t->SuperBunchBtn1 = ui.superTop[0];
        t->SuperBunchBtn2 = ui.superTop[1];
        t->SuperBunchBtn3 = ui.superTop[2];
        t->SuperPassivBtn1 = ui.superBottom[0];
        t->SuperPassivBtn2 = ui.superBottom[1];
        t->SuperPassivBtn3 = ui.superBottom[2];
    }
    // The opponent's intake deals the player's special buttons.
    HealthScript* dealer = p2.health;
    dealer->GroundBarImage = ui.groundBarImage;
    dealer->KickBarOtherPlayer = ui.kickBar;
    dealer->SuperPunchBtn1 = ui.superPunch[0];
    dealer->SuperPunchBtn2 = ui.superPunch[1];
    dealer->SuperPunchBtn3 = ui.superPunch[2];
    dealer->SuperGroundBtn1 = ui.superTop[0];
    dealer->SuperGroundBtn2 = ui.superTop[1];
    dealer->SuperGroundBtn3 = ui.superTop[2];
    dealer->SuperGroundBtn1_Passiv = ui.superBottom[0];
    dealer->SuperGroundBtn2_Passiv = ui.superBottom[1];
    dealer->SuperGroundBtn3_Passiv = ui.superBottom[2];
    dealer->SuperPunchIntervall = kSuperPunchIntervall;
    dealer->ParticleSoundGO = particleSound->GetComponent<AudioSource>();
    dealer->ParticleSound = clip("LightningBolt");
    {
        Resources& resources = world.Get<Resources>();
        auto sprite = [&](const std::string& path) { return resources.Load<Sprite>(path); };
        dealer->ClinchImage = sprite("MoveSprites/Clinch");
        dealer->Clinch_Knee_Image = sprite("MoveSprites/Knee Clinch");
        dealer->Elbow_Images = {sprite("GroundSprites/Ground Elbow Left"), sprite("GroundSprites/Ground Elbow Right")};
        dealer->Hammer_Images = {sprite("GroundSprites/Left Hammer"), sprite("GroundSprites/Right Hammer")};
    }
    aiCombat->MiniGameBorderScript = spawn->AI_CornerMinigame;
    p1.input->SuperPunchBtn1 = ui.superPunch[0];
    p1.input->SuperPunchBtn2 = ui.superPunch[1];
    p1.input->SuperPunchBtn3 = ui.superPunch[2];
    controller->SpecialButton1 = ui.superPunch[0]->GetComponent<Button>();
    controller->SpecialButton2 = ui.superPunch[1]->GetComponent<Button>();
    controller->SpecialButton3 = ui.superPunch[2]->GetComponent<Button>();
    // The special buttons are the player's strike component's.
    for (int i = 0; i < 3; ++i)
        ui.superPunch[i]->GetComponent<Button>()->onClick.AddBinding(p1.root, "SuperBtn" + std::to_string(i + 1));
    controller->MiniGameBorderScript = spawn->AI_CornerMinigame;
    // The arrows hold the controller's arrow flags: forward, backward, up, down.
    const char* arrows[] = {"ForwardBtn", "BackwardBtn", "UpBtn", "DownBtn"};
    for (int i = 0; i < 4; ++i)
        if (Transform* arrow = TransformDeepChildExtension::FindDeepChild(ui.joystick->transform(), arrows[i])) {
            auto* send = arrow->gameObject()->AddComponent<SendInput>();
            send->Controller = controller;
            send->SendEndInt = i;
        }
    auto* comboBars = logic->AddComponent<ComboBarsScript>();
    comboBars->ComboBarGO = ui.attackBtns;
    // Shows the joystick again while a fight runs.
    auto* joystickShow = logic->AddComponent<JoyStickShow>();
    joystickShow->ShowGameObjectGO.emplace_back(ui.joystick);
    start->JoystickShowS = joystickShow;

    // The end of the fight: the decision, the end sequence and the results board.
    auto* decision = logic->GetComponent<WinningByPoints>();
    decision->Player1 = p1.root;
    decision->Player2 = p2.root;
    decision->SoundsGO = sounds;
    decision->MiniGameGO = ui.miniGame;
    decision->WinBoardGO = ui.board;
    decision->JoyStickGO = ui.joystick;
    logic->AddComponent<AudioSource>()->playOnAwake = false;
    ending->Player1GO = p1.root;
    ending->Player2GO = p2.root;
    ending->UI_BtnsGO = ui.attackBtns;
    ending->JoyStickGO = ui.joystick;
    for (GameObject* go : {ui.groundTop, ui.groundBottom, ui.groundBar, ui.miniGame, ui.timer})
        ending->ResetGOs.emplace_back(go);
    ending->SkipGO = ui.skip;
    ending->EndingFlashingUI = ui.flashing;
    ending->BlueImage = ui.blueImage;
    ending->LogoTransitionGO = ui.logo;
    ending->MainCamGO = mainCam;
    ending->EndingCam1GO = endingCam1;
    ending->EndingCamArenaView = arenaView;
    ending->LastCamGO = lastCam;
    ending->VeryLastCamAngle = veryLast;
    ending->ReplayCamGO1 = replayCams[0];
    ending->ReplayCamGO2 = replayCams[1];
    ending->ReplayCamGO3 = replayCams[2];
    ending->ReplayCamGO1_SubCam = replaySubs[0];
    ending->ReplayCamGO2_SubCam = replaySubs[1];
    ending->ReplayCamGO3_SubCam = replaySubs[2];
    ending->ReplayCamsGOS = replayRig;
    for (const char* name : {"PosWinner", "PosLooser", "WinnerPlaceEndGO", "LooserPlaceEndGO", "BigCelebrationPosition"}) {
        GameObject* markGo = TransformDeepChildExtension::FindDeepChild(ring->transform(), name)->gameObject();
        const std::string n = name;
        if (n == "PosWinner") ending->PosWinner = markGo;
        else if (n == "PosLooser") ending->PosLooser = markGo;
        else if (n == "WinnerPlaceEndGO") ending->WinnerPlaceEndGO = markGo;
        else if (n == "LooserPlaceEndGO") ending->LooserPlaceEndGO = markGo;
        else ending->BigCelebrationPosition = markGo;
    }
    ending->AnnouncerGO = announcer->gameObject();
    ending->KO_Sound = clip("KOSound");
    ending->EndingThemeSound = clip("EndingTheme");
    ending->LogoTransitionSound = clip("BoxLogoSound");
    ending->KO_Sound_Source = soundGo->GetComponent<AudioSource>();
    GameObject* ambient = world.Find("AmbientSound");
    ambient->GetComponent<PlaySingleAudio>()->SoundFile = clip("CrowdCheer");
    ending->AmbientSoundGO = ambient;
    ending->WinboardGO = ui.board;
    WinBoard* board = ui.winBoard;
    board->GameLogicGO = logic;
    board->ControllerGO = logic;
    board->Player1 = p1.root;
    board->Player2 = p2.root;
    // One prize per multiplayer event, beside the set-up's entry fees (content).
    board->Gold_Prices_Int = {150, 300, 450, 600, 750, 1100, 1500, 2250, 3000, 3750, 4500};
    board->Abillity_Int = {3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 20};

    // The fight camera follows the fighters from behind the player, a little to the side.
    auto* camScript = mainCam->AddComponent<CameraScript>();
    camScript->Player1 = p1.root;
    camScript->Player2 = p2.root;
    camScript->CamPOS = world.Find("CamPOS");
    camScript->CameraAngle = 20;
    for (Fighter* f : {&p1, &p2}) {
        f->health->camScript = camScript;
        f->tackle->CamScript = camScript;
    }
    if (auto* corner = ui.miniGame->GetComponent<CornerMiniGame>()) corner->MainCamScript = camScript;
    start->camScript = camScript;
    ending->camScript = camScript;

    // A rage for each side, rarely: one roll in fifteen seconds, a few percent each.
    GameObject* rageGo = MakeObject(world, "Rage", logic->transform());
    for (bool aiSide : {false, true}) {
        auto* rage = rageGo->AddComponent<RandomRage>();
        rage->AIBool = aiSide;
        rage->RandomRangePercentage = 4;
        rage->Interval = 15;
        rage->SoundsGO = sounds;
        rage->RageSound = clip("Boost");
        rage->RageImgPlayer = world.Find("RageImg");
        rage->RageBGImage = world.Find("RageBG");
        rage->Player1 = p1.root;
        rage->Player2 = p2.root;
        rage->MainCamGO = mainCam;
    }

    // The halls: one is kept by mode and stage, the others go before the introduction. The big
    // hall uses the scene's own overview and end shots.
    GameObject* halls = MakeObject(world, "Arenas", nullptr);
    auto hall = [&](const char* name, const char* crowd3, const char* crowd2) {
        GameObject* go = MakeObject(world, name, halls->transform());
        MakeObject(world, crowd3, go->transform())->AddComponent<MeshRenderer>();
        MakeObject(world, crowd2, go->transform())->AddComponent<MeshRenderer>();
        return go;
    };
    auto* arena = logic->AddComponent<Arena_Script>();
    arena->SmalArenaGO = hall("SmalArena", "Crowd3D_SmalArena", "Crowd2D_SmalArena");
    arena->MediumArenaGO = hall("MediumArena", "Crowd3D_MediumArena", "Crowd2D_MediumArena");
    arena->BigArenaGO = hall("BigArena", "Crowd3D_BigArena", "Crowd2D_BigArena");
    arena->GYM_GO = MakeObject(world, "GYM", halls->transform());
    arena->Crowd3D_SmalArena = world.Find("Crowd3D_SmalArena");
    arena->Crowd2D_SmalArena = world.Find("Crowd2D_SmalArena");
    arena->Crowd3D_MediumArena = world.Find("Crowd3D_MediumArena");
    arena->Crowd2D_MediumArena = world.Find("Crowd2D_MediumArena");
    arena->Crowd3D_BigArena = world.Find("Crowd3D_BigArena");
    arena->Crowd2D_BigArena = world.Find("Crowd2D_BigArena");
    arena->Crowd3DBigArena.emplace_back(arena->Crowd3D_BigArena);
    arena->Crowd2DBigArena.emplace_back(arena->Crowd2D_BigArena);
    if (auto* renderer = ringMesh->GetComponent<MeshRenderer>(); renderer && renderer->materialCount() > 0)
        arena->FlootMaterial = renderer->sharedMaterial();
    arena->AmbientSoundGO = ambient;
    arena->Smal_Arena_Sound_Clip = clip("Cheering");
    arena->Medium_Arena_Sound_Clip = clip("CrowdCheer");
    arena->Big_Arena_Sound_Clip = clip("CrowdCheer");
    auto overview = [&](const char* name, Vector3 at) {
        GameObject* go = MakeCamera(world, name, at, centre, true);
        go->SetActive(false);
        return go;
    };
    arena->SmalArena_CamGO = overview("SmalArena_Cam", {4, 3, -4});
    arena->MediumArena_CamGO = overview("MediumArena_Cam", {5, 3.5f, -5});
    arena->Big_Arena_CamGO = firstStart;
    arena->Gym_CamGO = overview("Gym_Cam", {3, 2.5f, -3});
    arena->Cam_End_Big = arenaView;
    arena->Cam_End_Gym = overview("Cam_End_Gym", {4, 3, -4});
    GameObject* lastMedium = MakeCamera(world, "Very_Last_Cam_Medium_Arena", {0, 5, -8}, centre);
    Animate(lastMedium, "Animators/EndingCamera")->enabled = false;
    lastMedium->SetActive(false);
    arena->Very_Last_Cam_Medium_ArenaGO = lastMedium;
    arena->Last_Cam_Big_Arena = veryLast;
    arena->start_script = start;
    arena->skip_Script = skip;
    arena->ending_Script = ending;
    arena->SkipBtnGO = ui.skip;

    // The cage rattles when a fighter's body is thrown against it.
    for (int i = 1; i <= 4; ++i) {
        GameObject* wall = world.Find("CageWall" + std::to_string(i));
        if (!wall) continue;
        wall->AddComponent<AudioSource>()->playOnAwake = false;
        wall->AddComponent<PlaySingleAudio>()->SoundFile = clip("BlockHit");
        wall->AddComponent<CageHitSound>();
    }

    PlaceHallsAndCameraWork(world, {ring, mainCam, nextRound, ui.score, halls, arena, ending, p1.health,
                                    p2.health, replayCams, replaySubs});
}


namespace {

const bool kRegistered = [] {
    RegisterSceneBuilder("Zorvat_GameScene", BuildFightScene);
    return true;
}();

}  // namespace
}  // namespace mma::scenes
