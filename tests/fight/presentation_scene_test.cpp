// The halls, lights, fans, fire, camera pieces and the drained look in the fight scene itself:
// each piece the scene places doing its job while a fight runs.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "fight/damage/health_script.h"
#include "fight/presentation/arena_lights.h"
#include "fight/presentation/camera_script.h"
#include "fight/presentation/fire_and_cage.h"
#include "foundation/game_mode_record.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/media/color_correction_effect.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/slider.h"
#include "tests/fight/ending_test_support.h"

namespace mma {
namespace {

using test::EndingTest;
using test::FightSceneTest;
using test::RoundsTest;

// Looks a name up anywhere in the loaded scenes, hidden objects included.
GameObject* Anywhere(World& world, const std::string& name) {
    for (const auto& scene : world.scenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name == name) return root;
            if (Transform* t = TransformDeepChildExtension::FindDeepChild(root->transform(), name)) return t->gameObject();
        }
    return nullptr;
}

Material* SharedOf(GameObject* go) {
    auto* renderer = go ? go->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

std::string TextureOf(GameObject* go) {
    Material* m = SharedOf(go);
    return m && m->mainTexture() ? m->mainTexture()->name : "";
}

GameObject* InHall(World& world, const char* hall, const char* name) {
    GameObject* h = world.Find(hall);
    if (!h) return nullptr;
    Transform* t = TransformDeepChildExtension::FindDeepChild(h->transform(), name);
    return t ? t->gameObject() : nullptr;
}

bool Same(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-6f && std::fabs(a.g - b.g) < 1e-6f && std::fabs(a.b - b.b) < 1e-6f &&
           std::fabs(a.a - b.a) < 1e-6f;
}

// Career halls one after another in one world: each takes its colours from the content, and a
// tint one fight gave the lasers is not there in the next.
TEST_F(FightSceneTest, EachCareerHallTakesItsColoursFromTheContentAndStartsFresh) {
    const Color contentLaser{0, 1, 0, 1};
    const Color yellow{1, 0.9215686f, 0.01568628f, 1};
    struct Case {
        int stored;  // the hall is chosen for stored + 1
        const char* hall;
        const char* texture;
        Color laser;
        const char* boards;
    };
    const Case cases[] = {
        {74, "BigArena", "Arena Yellow", yellow, "Yellow Commercial"},
        {64, "BigArena", "Arena Red", contentLaser, "Red Commercial"},  // the red boards keep the lasers
        {19, "MediumArena", "Arena Medium Red", {}, nullptr},
        {59, "BigArena", "Arena Blue", {0, 0, 1, 1}, "Blue Commercial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("career stage " + std::to_string(c.stored + 1));
        world().Get<PrefsStore>().SetString("Current_Career_Fighter", "My_LW_Fighter");
        world().Get<SaveStore>().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", c.stored);
        WriteGameMode(world(), "Career");
        LoadFight();
        Steps(1);  // the other halls go at the end of the first frame
        const bool big = std::string(c.hall) == "BigArena";
        ASSERT_NE(world().Find(c.hall), nullptr);
        EXPECT_EQ(world().Find(big ? "MediumArena" : "BigArena"), nullptr);
        EXPECT_EQ(TextureOf(InHall(world(), c.hall, big ? "BigHall" : "MediumHall")), c.texture);
        for (const char* extra : {"Fog", "Fog2", "Fog3", "BigCelebration"}) {
            GameObject* go = Anywhere(world(), extra);
            EXPECT_EQ(go != nullptr, big) << extra;
        }
        if (!big) continue;
        EXPECT_TRUE(Same(SharedOf(InHall(world(), c.hall, "LaserLights"))->GetColor("_TintColor"), c.laser));
        for (const char* board : {"CommercialUP", "CommercialDown"})
            EXPECT_EQ(SharedOf(InHall(world(), c.hall, board))->name, c.boards) << board;
        EXPECT_EQ(SharedOf(InHall(world(), c.hall, "Crowd3D_BigArena"))->name, "Crowd Dark 3D");
        EXPECT_EQ(SharedOf(InHall(world(), c.hall, "Crowd2D_BigArena"))->name, "Crowd Dark 2D");
        // The shared boards themselves are never recoloured.
        EXPECT_TRUE(Same(LoadMaterial(world(), "Arena/Red Commercial")->color(), Color{1, 0, 0, 1}));
    }
}

// With no hall chosen every hall stays, so every piece of every hall runs.
TEST_F(FightSceneTest, TheHallsFansLightsAndCrowdsMoveWhileTheFightRuns) {
    LoadFight();
    Steps(1);
    auto* stage = InHall(world(), "BigArena", "StageLights");
    ASSERT_NE(stage, nullptr);
    Material* stageLight = SharedOf(stage);
    ASSERT_NE(stageLight, nullptr);
    EXPECT_TRUE(Same(stageLight->GetColor("_TintColor"), Color::red()));

    std::vector<FansRandomAnim*> fans;
    for (const char* hall : {"SmalArena", "MediumArena", "BigArena"})
        for (const char* name : {"Fan1", "Fan2"}) {
            GameObject* fan = InHall(world(), hall, name);
            ASSERT_NE(fan, nullptr) << hall << " " << name;
            fans.push_back(fan->GetComponent<FansRandomAnim>());
            ASSERT_NE(fans.back(), nullptr);
        }
    auto cheering = [](FansRandomAnim* fan) {
        const std::string state = fan->FanAnimC->GetCurrentStateName(0);
        return state == "ArmWave" || state == "Yelling" || state == "HandsUp";
    };
    Steps(2);
    for (FansRandomAnim* fan : fans) EXPECT_TRUE(cheering(fan)) << "a cheer from the start";

    // Red, then blue after 2.5 s, white after 5; each fan cheers again after its interval.
    world().RunFor(2.5f, 0.02f);
    EXPECT_TRUE(Same(stageLight->GetColor("_TintColor"), Color{0, 0, 1, 1}));
    world().RunFor(2.5f, 0.02f);
    EXPECT_TRUE(Same(stageLight->GetColor("_TintColor"), Color::white()));
    for (FansRandomAnim* fan : fans) {
        EXPECT_LT(fan->timer, fan->IntervallTime) << "the timer restarts at each cheer";
        EXPECT_GT(fan->timer, 0);
    }
    EXPECT_TRUE(std::any_of(fans.begin(), fans.end(), cheering)) << "a cheer after the first one ended";

    // The small hall's daylight follows its turn.
    GameObject* sun = InHall(world(), "SmalArena", "HallSun");
    ASSERT_NE(sun, nullptr);
    auto* light = sun->GetComponent<Light>();
    EXPECT_NEAR(light->intensity, 0.9f - 0.45f + (1.43f - 0.9f) * (20 - 6) / 300, 1e-4f);
    sun->transform()->SetEulerAngles({50, 80, 0});
    Steps(1);
    EXPECT_NEAR(light->intensity, 0.9f - 0.45f + (1.43f - 0.9f) * (80 - 6) / 300, 1e-4f);

    // The flat crowds turn to the fight camera wherever it goes.
    GameObject* crowd = InHall(world(), "MediumArena", "Crowd2D_MediumArena");
    ASSERT_NE(crowd, nullptr);
    Transform* cam = world().Find("MainCamera")->transform();
    auto facing = [&] {
        Vector3 to = cam->position() - crowd->transform()->position();
        return Vector3::Dot(crowd->transform()->forward(), to.normalized());
    };
    EXPECT_GT(facing(), 0.999f);
    cam->SetPosition({3, 2, -2});
    Steps(1);
    EXPECT_GT(facing(), 0.999f);
}

// The settings panel's slider sets the fight camera's side angle.
TEST_F(FightSceneTest, TheSettingsSliderTurnsTheFightCameraAside) {
    LoadFight();
    auto* cam = world().Find("MainCamera")->GetComponent<CameraScript>();
    GameObject* row = Anywhere(world(), "CameraAngleSlider");
    ASSERT_NE(row, nullptr);
    auto* slider = row->GetComponent<Slider>();
    EXPECT_NEAR(slider->value(), cam->CameraAngle / 180, 1e-6f) << "it starts at the scene's angle";
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(cam->CameraAngle, 90);
    EXPECT_FLOAT_EQ(cam->TurnAngle(), -90);
}

// The fire waits in a corner of every ring for a collider tagged "PlayerTriggerCollider"; the
// fighters' own colliders carry other tags and never set it off.
TEST_F(FightSceneTest, TheFireVolumeSetsOnlyAColliderTaggedForItAlight) {
    LoadFight();
    GameObject* volume = world().Find("FireVolume");
    ASSERT_NE(volume, nullptr);
    auto* fire = volume->GetComponent<StartFireHim>();
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(fire->ToFireGO.get(), nullptr);
    ASSERT_EQ(fire->FireGO.size(), 2u);
    player2->transform()->SetPosition({0.5f, 1.01f, 0.6f});
    world().RunFor(2, 0.02f);
    EXPECT_FALSE(fire->NoMoreAction);
    EXPECT_EQ(Anim(player2)->GetInteger("KO"), 0);

    // Driven into the fire corner.
    player2->transform()->SetPosition(volume->transform()->position() + Vector3{0, 0.91f, 0});
    Steps(2);
    EXPECT_FALSE(fire->NoMoreAction) << "the fighter's own colliders are not the tag";
    GameObject* torch = world().CreateGameObject("FireCatcher", player2->transform());
    torch->tag = "PlayerTriggerCollider";
    torch->transform()->localPosition = {0, -0.9f, 0};  // at the fighter's feet, on the canvas
    torch->AddComponent<SphereCollider>()->radius = 0.1f;
    Steps(2);
    ASSERT_TRUE(fire->NoMoreAction);
    EXPECT_EQ(Anim(player2)->GetInteger("KO"), 10);
    ASSERT_NE(fire->SpawnFireGO.get(), nullptr);
    EXPECT_EQ(fire->SpawnFireGO->transform()->parent(), torch->transform());
    for (const auto& jet : fire->FireGO) {
        EXPECT_TRUE(jet->activeSelf());
        EXPECT_TRUE(jet->GetComponent<ParticleSystem>()->isPlaying());
    }
}

// Between rounds the camera dollies in over the cage and back: the board shows on its way in and,
// inside the cage, it clips close.
TEST_F(RoundsTest, TheBetweenRoundCameraDolliesInOverTheCageAndShowsTheBoard) {
    LoadFight();
    FirstFrame();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(clock->enabled); }, 20));
    clock->SpeedTime = 300;
    ASSERT_TRUE(RunUntil([&] { return Between(); }, 200));
    GameObject* cam = Anywhere(world(), "NextRoundCam");
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(RunUntil([&] { return cam->activeSelf(); }, 10));
    auto* lens = cam->GetComponent<Camera>();
    const Vector3 from = cam->transform()->position();
    const Vector3 ahead = cam->transform()->forward();
    EXPECT_FLOAT_EQ(lens->nearClipPlane, 0.8f);
    GameObject* board = Anywhere(world(), "Score");
    board->SetActive(false);

    world().RunFor(1.6f, 1.0f / 60);
    EXPECT_TRUE(board->activeSelf()) << "the dolly's event shows the board";
    world().RunFor(1.2f, 1.0f / 60);  // 2.8 s in: 1.12 m along the view, in the cage
    const Vector3 moved = cam->transform()->position() - from;
    EXPECT_NEAR(Vector3::Dot(moved, ahead), 1.12f, 0.05f);
    EXPECT_NEAR((moved - ahead * Vector3::Dot(moved, ahead)).magnitude(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(lens->nearClipPlane, 0.01f);
    world().RunFor(1.5f, 1.0f / 60);  // on the way back out
    EXPECT_FLOAT_EQ(lens->nearClipPlane, 0.8f);
    ASSERT_TRUE(RunUntil([&] { return !cam->activeSelf(); }, 5));
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), from), 0.05f) << "back where it started";
}

// The stun and the knockout drain the colour of the fight camera's view; each replay camera
// shows its finish drained too.
TEST_F(EndingTest, TheStunAndTheKnockoutDrainTheFightCamerasColours) {
    UntilFighting();
    GameObject* mainCam = world().Find("MainCamera");
    auto* drained = mainCam->GetComponent<ColorCorrectionEffect>();
    ASSERT_NE(drained, nullptr);
    EXPECT_FALSE(drained->enabled);
    auto* stunned = player2->GetComponent<HealthScript>();
    ASSERT_EQ(stunned->colorcurves.get(), drained);
    stunned->StartCoroutine(stunned->BodyHurtedAlot());
    EXPECT_TRUE(drained->enabled);
    world().RunFor(4.9f, 0.02f);
    EXPECT_TRUE(drained->enabled) << "for the whole stun";
    world().RunFor(0.2f, 0.02f);
    EXPECT_FALSE(drained->enabled) << "the stun's end";
    EXPECT_FALSE(stunned->CriticalDamageBool);

    // The knockout: drained at once, back when the slow motion ends; the replays drained.
    Finish(5, true);
    EXPECT_TRUE(drained->enabled);
    ASSERT_TRUE(RunUntil([&] { return world().time().timeScale == 1; }, 4));
    EXPECT_FALSE(drained->enabled);
    GameObject* replay = ending->ReplayCamGO1.get();
    ASSERT_TRUE(RunUntil([&] { return replay->activeSelf(); }, 10));
    for (GameObject* cam : {replay, ending->ReplayCamGO1_SubCam.get()}) {
        auto* effect = cam->GetComponent<ColorCorrectionEffect>();
        ASSERT_NE(effect, nullptr) << cam->name;
        EXPECT_TRUE(effect->enabled) << cam->name;
    }
    EXPECT_FALSE(drained->enabled);

    // The arena view shakes for a second as it comes up, then rests on its place.
    GameObject* view = ending->EndingCamArenaView.get();
    ASSERT_NE(view, nullptr);
    auto* shake = view->GetComponent<CamShake>();
    ASSERT_NE(shake, nullptr);
    ASSERT_TRUE(RunUntil([&] { return view->activeSelf(); }, 30));
    const Vector3 place = shake->originalPos;
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        world().Step(1.0f / 60);
        const float off = Vector3::Distance(view->transform()->localPosition, place);
        EXPECT_LE(off, shake->shakeAmount + 1e-4f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.05f);
    world().RunFor(0.6f, 1.0f / 60);
    EXPECT_EQ(view->transform()->localPosition, place);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0);
}

}  // namespace
}  // namespace mma
