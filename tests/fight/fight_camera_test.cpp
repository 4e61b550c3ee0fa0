// The fight camera's framing, side views, shakes and roll.
#include <gtest/gtest.h>

#include "fight/presentation/camera_script.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Builds a small world of two fighters and a camera, runs it in frames of 0.05 s, and checks what
// the camera script shows after them. Most tests call Build once, or once after each Reopen, then
// change the script's flags or move an object, call Run and read the script's fields or the
// camera's transform. The handles p1, p2 and cam are set by Build, so a test has to call it before
// using them. The last test needs neither fighters nor Build, since it sets up a trigger volume
// and a camera of its own.
class FightCameraTest : public test::WorldTest {
protected:
    // The player at the origin facing +z, the opponent `apart` ahead of it.
    void Build(float apart, Vector3 camAt = {0, 2, -3}) {
        p1 = world().CreateGameObject("Player1");
        p2 = world().CreateGameObject("Player2");
        p2->transform()->SetPosition({0, 0, apart});
        GameObject* go = world().CreateGameObject("MainCamera");
        go->transform()->SetPosition(camAt);
        // The camera object stays inactive until both fighters and the angle are assigned, so the
        // script first becomes active with its references in place.
        go->SetActive(false);
        cam = go->AddComponent<CameraScript>();
        cam->Player1 = p1;
        cam->Player2 = p2;
        cam->CameraAngle = 20;
        go->SetActive(true);
    }
    // Adding a half before truncating keeps a quotient just under a whole number from losing a
    // frame: 1.45 s gives 29 frames, even if the division comes out at 28.9999.
    void Run(float seconds) { world().RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    // Zero degrees points straight back along -z, behind the player; -20 gives about (0.34, 0,
    // -0.94).
    Vector3 TurnedBack(float degrees) { return Quaternion::AngleAxis(degrees, Vector3::up()) * Vector3{0, 0, -1}; }

    GameObject *p1 = nullptr, *p2 = nullptr;
    CameraScript* cam = nullptr;
};

TEST_F(FightCameraTest, TheDistanceFollowsTheFightersWithinItsBounds) {
    struct Case {
        float apart, distance;
    };
    // Distances from 2.344005 to 4 follow the gap between the fighters: 3 apart gives 3, while 1
    // and 6 are held at the two ends.
    for (const Case c : {Case{1, 2.344005f}, Case{3, 3}, Case{6, 4}}) {
        Reopen();
        Build(c.apart);
        Run(0.05f);
        EXPECT_FLOAT_EQ(cam->distance, c.distance) << c.apart;
    }
}

TEST_F(FightCameraTest, TheSideTurnFollowsTheViewFlagsExceptOnTheGround) {
    struct Case {
        bool rotate1, rotate2, ground;
        float turn;
    };
    // One flag alone swings the view to -70 or -110, and both together cancel out to the plain
    // -20. GroundBool overrides either flag with 0.
    for (const Case c : {Case{false, false, false, -20}, Case{true, false, false, -70}, Case{false, true, false, -110},
                         Case{true, true, false, -20}, Case{true, false, true, 0}, Case{false, true, true, 0}}) {
        Reopen();
        Build(2);
        cam->CamRotatePlayer1 = c.rotate1;
        cam->CamRotatePlayer2 = c.rotate2;
        cam->GroundBool = c.ground;
        Run(0.05f);
        const Vector3 expected = TurnedBack(c.turn);
        EXPECT_NEAR(cam->dir1.x, expected.x, 1e-5f) << c.turn;
        EXPECT_NEAR(cam->dir1.z, expected.z, 1e-5f) << c.turn;
    }
}

TEST_F(FightCameraTest, TheRingSquareDecidesTheHeight) {
    // The edge itself counts as inside, on both axes and for both signs; a ten-thousandth of a
    // unit further is outside.
    EXPECT_TRUE(CameraScript::InsideRing({4.151f, 0, -4.151f}));
    EXPECT_FALSE(CameraScript::InsideRing({4.1511f, 0, 0}));
    EXPECT_FALSE(CameraScript::InsideRing({0, 0, -4.1511f}));

    // Pushed outside the square the camera aims higher; back inside it settles lower.
    Build(2);
    Run(0.05f);
    EXPECT_TRUE(cam->Inside) << "placed behind the player at once";
    // An x of 6 lies well past the 4.151 edge. One frame is not enough to bring the camera back,
    // so it still reads as outside, and the five seconds after that give it time to settle.
    cam->transform()->SetPosition({6, 2, 0});
    Run(0.05f);
    EXPECT_FALSE(cam->Inside);
    Run(5);
    EXPECT_TRUE(cam->Inside);
    EXPECT_NEAR(cam->transform()->position().y, 1.25f, 0.01f) << "the midpoint's height plus 1.25";
    EXPECT_FLOAT_EQ(cam->Offset.y, 1.25f);
}

TEST_F(FightCameraTest, AJoltRenewsTheOffsetAndLastsFortyFiveHundredths) {
    Build(2);
    // The scripted draws are integers that end up as thousandths: -300 becomes -0.3 on x, 120
    // becomes 0.12 on z and 299 becomes 0.299 on y.
    world().random().Script({-300, 120, 299});
    cam->StartSingleShake();
    EXPECT_TRUE(cam->SingleShakeBool);
    EXPECT_FLOAT_EQ(cam->RandomOffset.x, -0.3f);
    EXPECT_FLOAT_EQ(cam->RandomOffset.y, 0.299f) << "the third draw is the height";
    EXPECT_FLOAT_EQ(cam->RandomOffset.z, 0.12f);
    // Eight frames reach 0.4 s, short of the 0.45 s limit, and two more reach 0.5 s, past it.
    Run(0.4f);
    EXPECT_TRUE(cam->SingleShakeBool);
    Run(0.1f);
    EXPECT_FALSE(cam->SingleShakeBool);
}

TEST_F(FightCameraTest, TheReadjustmentEndsAfterOneAndAHalfSeconds) {
    Build(2);
    cam->GroundTONormal_Cam();
    // The two runs bracket the limit: 29 frames stop at 1.45 s, and two more reach 1.55 s.
    Run(1.45f);
    EXPECT_TRUE(cam->AdjustCamBool);
    Run(0.1f);
    EXPECT_FALSE(cam->AdjustCamBool);
    EXPECT_FLOAT_EQ(cam->CamAdjustingF, 0);

    cam->CameraAngleFunc(0.5f);
    EXPECT_FLOAT_EQ(cam->CameraAngle, 90);
}

TEST_F(FightCameraTest, TheKnockoutRollTurnsAboutTheViewOnly) {
    Build(2);
    // The camera gets a second to settle first, so that a later change in position would come from
    // the roll and not from unfinished following.
    Run(1);
    const Vector3 at = cam->transform()->position();
    const float yaw = cam->transform()->eulerAngles().y;
    cam->RotateCamBool = true;
    p2->transform()->SetPosition({0, 0, 3.5f});  // the fighters move; the rolling camera does not follow
    Run(1);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, at.x);
    EXPECT_FLOAT_EQ(cam->transform()->position().z, at.z);
    EXPECT_NEAR(cam->transform()->eulerAngles().y, yaw, 0.01f);
    const float roll = cam->transform()->eulerAngles().z;
    // Euler angles run from 0 to 360, so a level camera may read just above 0 or just below 360.
    // The two bounds accept a roll in either direction.
    EXPECT_GT(roll, 1) << "rolled to " << roll;
    EXPECT_LT(roll, 359);
}

TEST_F(FightCameraTest, InsideItsVolumeTheCameraClipsClose) {
    GameObject* volume = world().CreateGameObject("CamVolume");
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    volume->AddComponent<CamInside>();
    GameObject* go = world().CreateGameObject("Cam");
    go->tag = "Cam";
    auto* camera = go->AddComponent<Camera>();
    go->AddComponent<SphereCollider>()->radius = 0.1f;
    // The kinematic body lets the physics steps report the camera's contact with the trigger
    // without forces or gravity moving it. The box reaches 1 unit from the origin, so the camera
    // starts inside it and is far outside at x = 10.
    go->AddComponent<Rigidbody>()->isKinematic = true;
    world().RunFrames(2, 0.02f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
    go->transform()->SetPosition({10, 0, 0});
    world().RunFrames(2, 0.02f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.8f);
}

}  // namespace
}  // namespace mma
