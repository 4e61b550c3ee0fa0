/*
 * Tests bone poses in animator controllers at three levels. Controller JSON is parsed and
 * validated, hand-built tracks are sampled at chosen times, and an Animator drives a small rig in
 * a test world. The animator tests share one controller, kController, and one rig built by the
 * fixture, and they compare bone rotations with values worked out from the keys. Pose sampling is
 * a static switch on Animator, so the fixture turns it off around each test and a test that wants
 * poses turns it on first.
 */
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/controller_validator.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Bones are matched by name, so these strings have to equal the bone keys inside kController;
// BuildRig names its objects with them.
constexpr const char* kPelvis = "Bip001 Pelvis";
constexpr const char* kRightArm = "Bip001 R UpperArm";
constexpr const char* kRightForearm = "Bip001 R Forearm";
constexpr const char* kLeftArm = "Bip001 L UpperArm";

float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// ---- reading ----

std::shared_ptr<const AnimatorControllerData> WithPose(const std::string& pose, const std::string& extra = "") {
    // Both arguments are pasted into the JSON as raw text. The extra part lands directly after the
    // opening brace, so when it isn't empty it must end with its own comma. The clip is 1 s long,
    // which is what puts key times such as 1.5 and -0.1 outside it.
    return AnimatorControllerData::FromJson(
        Json::parse(R"({)" + extra + R"("layers": [{"states": [{"name": "S", "clip": {"name": "Jab", "length": 1,
                    "pose": )" + pose + R"(}}]}]})"),
        "Poses");
}

struct BadPose {
    const char* pose;
    const char* extra;  // more of the controller
    // A fragment to look for inside a reported problem, not the whole message.
    const char* problem;
};

class BadPoseTest : public ::testing::TestWithParam<BadPose> {};

TEST_P(BadPoseTest, IsReportedAndTheRestOfThePoseStays) {
    auto data = WithPose(GetParam().pose, GetParam().extra);
    std::vector<std::string> found = ValidateController(*data);
    bool reported = false;
    // One matching message is enough; further problems in the same controller don't fail the case.
    for (const std::string& p : found) reported = reported || p.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(reported) << "no problem mentions '" << GetParam().problem << "' among " << found.size();
    // The good bone next to the damaged one is still read.
    const auto& clip = *data->layers[0].states[0].clip;
    bool goodKept = false;
    // A track holds only an index into the controller's poseBones, so the name has to be looked up
    // there.
    for (const PoseTrack& t : clip.pose)
        goodKept = goodKept || data->poseBones[static_cast<std::size_t>(t.bone)].name == "Good";
    // The case whose pose is the bare number 5 has no bones at all, so there is nothing to keep.
    if (std::string(GetParam().pose).find("Good") != std::string::npos) {
        EXPECT_TRUE(goodKept);
    }
}

// Keys have four numbers (time and three angles) or seven (a position added), so lengths of three
// and five are refused. 1e39 and 1e40 are finite as doubles but exceed the largest float, about
// 3.4e38, and must be reported too. In the skeleton cases the pose itself is sound and only the
// extra part is damaged.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPoseTest,
    ::testing::Values(
        BadPose{"5", "", "is not an object of bones"},
        BadPose{R"({"B": [], "Good": [[0.5, 0, 0, 0]]})", "", "has no list of keys"},
        BadPose{R"({"B": {"time": 0}, "Good": [[0.5, 0, 0, 0]]})", "", "has no list of keys"},
        BadPose{R"({"B": [3], "Good": [[0.5, 0, 0, 0]]})", "", "is not [time, x, y, z]"},
        BadPose{R"({"B": [{"time": 0.5}], "Good": [[0.5, 0, 0, 0]]})", "", "is not [time, x, y, z]"},
        BadPose{R"({"B": [[0.5, 0, 0, 0], [0.2, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "is not [time, x, y, z]"},
        BadPose{R"({"B": [[0.5, 1, 2]], "Good": [[0.5, 0, 0, 0]]})", "", "is not [time, x, y, z]"},
        BadPose{R"({"B": [[0.5, 1, 2, 3, 4]], "Good": [[0.5, 0, 0, 0]]})", "", "is not [time, x, y, z]"},
        BadPose{R"({"B": [["soon", 0, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "not a finite number"},
        BadPose{R"({"B": [[1e40, 0, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "not a finite number"},
        BadPose{R"({"B": [[0.5, 1e39, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "not a finite number"},
        BadPose{R"({"B": [[0.5, 0, 0, 0, 0, null, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "not a finite number"},
        BadPose{R"({"B": [[1.5, 0, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "lies outside the clip"},
        BadPose{R"({"B": [[-0.1, 0, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "lies outside the clip"},
        BadPose{R"({"": [[0.5, 0, 0, 0]], "Good": [[0.5, 0, 0, 0]]})", "", "without a name"},
        BadPose{R"({"Good": [[0.5, 0, 0, 0]]})", R"("skeleton": {"Good": [0, 1]},)", "skeleton's place"},
        BadPose{R"({"Good": [[0.5, 0, 0, 0]]})", R"("skeleton": [1, 2, 3],)", "skeleton is not an object"}));

TEST(PoseReadingTest, AGoodPoseLoadsSortedWithEachBoneNamedOnceForTheController) {
    auto data = AnimatorControllerData::FromJson(Json::parse(R"({
        "skeleton": {"Arm": [0.2, 0.4, 0], "Hand": [0, -0.3, 0]},
        "clips": [{"name": "A", "length": 1, "pose": {
                      "Arm": [[0.8, 0, 90, 0], [0.2, -90, 0, 0]],
                      "Hip": [[0, 0, 0, 0, 0, -0.5, 0]]}},
                  {"name": "B", "length": 1, "pose": {"Arm": [[0, 0, 0, 0]]}}],
        "layers": [{"states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}]}]})"),
                                                 "Good");
    EXPECT_TRUE(ValidateController(*data).empty());
    // Arm and Hand come from the skeleton and Hip only from clip A. Hand counts although no clip
    // poses it, and Arm counts once although the skeleton and both clips name it.
    ASSERT_EQ(data->poseBones.size(), 3u);
    const auto& a = *data->layers[0].states[0].clip;
    const auto& b = *data->layers[0].states[1].clip;
    ASSERT_EQ(a.pose.size(), 2u);
    ASSERT_EQ(b.pose.size(), 1u);
    // The order of tracks within a clip is not assumed. Clip B has a single track, Arm, so its
    // bone index tells which of A's two tracks is the arm.
    const PoseTrack& arm = a.pose[0].bone == b.pose[0].bone ? a.pose[0] : a.pose[1];
    EXPECT_EQ(arm.bone, b.pose[0].bone) << "one bone, one index, whichever clip names it";
    EXPECT_EQ(data->poseBones[static_cast<std::size_t>(arm.bone)].name, "Arm");
    EXPECT_TRUE(data->poseBones[static_cast<std::size_t>(arm.bone)].placed);
    ASSERT_EQ(arm.keys.size(), 2u);
    // The JSON gives the 0.8 s key first, so finding 0.2 s at the front shows that the keys were
    // sorted.
    EXPECT_FLOAT_EQ(arm.keys[0].time, 0.2f);
    EXPECT_LT(AngleBetween(arm.keys[0].rotation, Quaternion::Euler(-90, 0, 0)), 0.01f);
    // Arm's keys have four numbers and so carry no position; Hip's has seven, which makes its
    // track a moving one.
    EXPECT_FALSE(arm.moves);
    // Comparing addresses works because arm is a reference into a.pose, not a copy.
    const PoseTrack& hip = &arm == &a.pose[0] ? a.pose[1] : a.pose[0];
    EXPECT_TRUE(hip.moves);
    EXPECT_EQ(hip.keys[0].position, (Vector3{0, -0.5f, 0}));
}

// ---- sampling a track ----

struct TrackCase {
    double time;
    bool loop;
    float degrees;  // about x
};

class TrackSampleTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackSampleTest, SlerpsBetweenKeysHoldsAtTheEndsAndWrapsALoop) {
    // Keys at 0.2 s (0 degrees) and 0.6 s (-80 degrees) of a 1 s clip.
    PoseTrack track;
    track.bone = 0;
    track.keys = {{0.2f, Quaternion::Euler(0, 0, 0), {}}, {0.6f, Quaternion::Euler(-80, 0, 0), {0, -1, 0}}};
    // The 1 is the clip's length, which a loop needs to find the gap between the last key and the
    // next first one.
    PoseSample s = SampleTrack(track, GetParam().time, 1.0f, GetParam().loop);
    EXPECT_LT(AngleBetween(s.rotation, Quaternion::Euler(GetParam().degrees, 0, 0)), 0.05f)
        << "at " << GetParam().time << (GetParam().loop ? " looping" : "");
}

// Without a loop, 0.3 s is a quarter of the way from 0.2 to 0.6, giving -20. With one, 0.9 s is
// 0.3 s into the 0.6 s gap back to the first key, giving -40. 0.1 s counts as 1.1, five sixths
// through that gap, which leaves a sixth of -80. Both 2.9 and -0.1 wrap to 0.9.
INSTANTIATE_TEST_SUITE_P(Cases, TrackSampleTest,
                         ::testing::Values(TrackCase{0.4, false, -40}, TrackCase{0.3, false, -20},
                                           TrackCase{0.0, false, 0}, TrackCase{0.9, false, -80},
                                           TrackCase{7.0, false, -80},
                                           // a loop goes from -80 at 0.6 round to 0 at 1.2
                                           TrackCase{0.4, true, -40}, TrackCase{0.9, true, -40},
                                           TrackCase{0.1, true, -80.0f / 6}, TrackCase{2.9, true, -40},
                                           TrackCase{-0.1, true, -40}));

TEST(TrackSampleTest, PositionsLerpAlongWithTheRotation) {
    PoseTrack track;
    // Set by hand, since this track doesn't come from the reader. A quarter of the way to (0,
    // -0.8, 0.2) is (0, -0.2, 0.05).
    track.moves = true;
    track.keys = {{0, {}, {0, 0, 0}}, {1, {}, {0, -0.8f, 0.2f}}};
    PoseSample s = SampleTrack(track, 0.25, 1, false);
    EXPECT_NEAR(s.position.y, -0.2f, 1e-6f);
    EXPECT_NEAR(s.position.z, 0.05f, 1e-6f);
}

// ---- the animator ----

// Records the right upper arm as the game sees it when the jab's event fires and in its own steps.
class PoseWatcher : public Component {
public:
    // BuildRig points this at the current rig's arm; Look records nothing while it is null.
    Ref<Transform> arm;
    int hits = 0;
    std::vector<Quaternion> seen;  // at the events, in Update and FixedUpdate
    void Hit() {
        ++hits;
        Look();
    }
    void Update() override { Look(); }
    void FixedUpdate() override { Look(); }

private:
    void Look() {
        if (arm) seen.push_back(arm->localRotation);
    }
};
// The controller's JSON names both the receiver "PoseWatcher" and the event method "Hit", so these
// strings have to agree with it.
MMA_COMPONENT(PoseWatcher, "PoseWatcher").Method("Hit", &PoseWatcher::Hit);

// The tests' expected angles are worked out from these keys, so changing one means recalculating
// them. Jab's event shares the 0.12 s of its middle key so that a test can compare the two clocks.
// Still has a clip without a pose and Empty has no clip, two separate ways for a state to pose
// nothing.
constexpr const char* kController = R"({
    "receivers": ["PoseWatcher"],
    "skeleton": {"Bip001 R UpperArm": [0.2, 0.4, 0]},
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": [
        {"name": "Guard", "length": 1, "loop": true, "pose": {
            "Bip001 R UpperArm": [[0, -30, 0, 0], [0.5, -50, 0, 0]]}},
        {"name": "Jab", "length": 0.4, "events": [{"time": 0.12, "method": "Hit"}], "pose": {
            "Bip001 R UpperArm": [[0, -30, 0, 0], [0.12, -85, 0, 0],
                                  [0.4, -30, 0, 0]],
            "Bip001 Pelvis": [[0, 0, 0, 0, 0, 0, 0], [0.4, 0, 0, 0, 0, -0.4, 0]]}},
        {"name": "Hold", "length": 1, "loop": true, "pose": {
            "Bip001 R UpperArm": [[0, -90, 0, 0]],
            "Bip001 R Forearm": [[0, -40, 0, 0]]}},
        {"name": "Still", "length": 1, "loop": true}],
    "layers": [
        {"name": "Base", "default": "Guard",
         "states": [{"name": "Guard", "clip": "Guard"}, {"name": "Jab", "clip": "Jab"}, {"name": "Hold", "clip": "Hold"},
                    {"name": "Still", "clip": "Still"}, {"name": "Empty"}],
         "transitions": [{"from": "Guard", "to": "Hold", "duration": 0.2,
                          "conditions": [{"parameter": "Go", "mode": "trigger"}]}]},
        {"name": "Upper", "weight": 0.5, "default": "None",
         "states": [{"name": "None"},
                    {"name": "Raise", "clip": {"length": 1, "loop": true, "pose": {
                        "Bip001 L UpperArm": [[0, 0, 0, 60]]}}}]}]})";

// Deliberately not the identity: a pose that replaced the rest rotation instead of being applied
// on top of it would give a different angle.
const Quaternion kArmRest = Quaternion::Euler(0, 0, 10);

class PoseAnimatorTest : public test::WorldTest {
protected:
    // The switch is static and would otherwise carry over from one test to the next. TearDown
    // turns it off again before the world is taken down.
    PoseAnimatorTest() { Animator::SetPoseSampling(false); }
    void TearDown() override {
        Animator::SetPoseSampling(false);
        test::WorldTest::TearDown();
    }

    // A fighter whose bones rest at its root, as the game's do; the right upper arm is turned a little.
    void SetUp() override {
        GameObject* go = world().CreateGameObject("Fighter");
        anim = go->AddComponent<Animator>();
        watcher = go->AddComponent<PoseWatcher>();
        BuildRig("Rig");
        anim->SetController(AnimatorControllerData::FromJson(Json::parse(kController), "PoseTest"));
    }

    // Needs anim and watcher to be set. It may be called again after the old rig is destroyed: it
    // repoints every bone member and the watcher, so ArmAt then measures the new arm.
    void BuildRig(const std::string& name) {
        rig = world().CreateGameObject(name, anim->transform());
        pelvis = world().CreateGameObject(kPelvis, rig->transform())->transform();
        rightArm = world().CreateGameObject(kRightArm, pelvis)->transform();
        rightArm->localRotation = kArmRest;
        rightForearm = world().CreateGameObject(kRightForearm, rightArm)->transform();
        leftArm = world().CreateGameObject(kLeftArm, pelvis)->transform();
        watcher->arm = rightArm;
    }

    // The right upper arm's pose on top of its rest.
    float ArmAt(float degreesX) const {
        // Gives the distance in degrees from the expected pose, so near 0 is a match. ArmAt(0) is
        // therefore how far the arm is from its rest.
        return AngleBetween(rightArm->localRotation, kArmRest * Quaternion::Euler(degreesX, 0, 0));
    }

    Animator* anim = nullptr;
    PoseWatcher* watcher = nullptr;
    GameObject* rig = nullptr;
    Transform* pelvis = nullptr;
    Transform* rightArm = nullptr;
    Transform* rightForearm = nullptr;
    Transform* leftArm = nullptr;
};

TEST_F(PoseAnimatorTest, WithTheSwitchOffNoBoneMoves) {
    anim->Play("Jab");
    // Covers 0.3 s of the 0.4 s jab by direct calls; the frames below then try the same through
    // the world's own stepping.
    for (int i = 0; i < 10; ++i) anim->Advance(0.03f);
    anim->SetTrigger("Go");
    Frames(30);
    EXPECT_EQ(rightArm->localRotation, kArmRest);
    EXPECT_EQ(rightArm->localPosition, Vector3{});
    EXPECT_EQ(pelvis->localPosition, Vector3{});
    EXPECT_EQ(rightForearm->localRotation, Quaternion{});
    EXPECT_EQ(leftArm->localRotation, Quaternion{});
    EXPECT_FALSE(anim->poseSampler().resolved()) << "headless runs never even look for the bones";
}

TEST_F(PoseAnimatorTest, AJabReachesItsKeyAtTheKeyTimeOfTheEventsClock) {
    Animator::SetPoseSampling(true);
    anim->Play("Jab");
    anim->Advance(0.06f);
    EXPECT_EQ(watcher->hits, 0);
    // Half of the way from -30 at 0 s to -85 at 0.12 s is -57.5.
    EXPECT_LT(ArmAt(-57.5f), 0.05f) << "half way to the key";
    anim->Advance(0.06f);
    EXPECT_EQ(watcher->hits, 1) << "the key's time is the event's";
    EXPECT_LT(ArmAt(-85), 0.05f);
    EXPECT_EQ(rightArm->localPosition, (Vector3{0.2f, 0.4f, 0})) << "placed by the skeleton while posed";
    // Brings the total to 0.4 s, the clip's end and the time of its last keys.
    anim->Advance(0.28f);
    EXPECT_LT(ArmAt(-30), 0.05f);
    EXPECT_NEAR(pelvis->localPosition.y, -0.4f, 1e-5f) << "the takedown's drop";
}

TEST_F(PoseAnimatorTest, ALoopingStateWrapsItsKeysRoundEveryLoop) {
    Animator::SetPoseSampling(true);
    // Guard's last key is -50 at 0.5 s and its first, -30, comes round again at 1 s, so 0.75 s
    // lies midway at -40.
    anim->Advance(0.75f);
    EXPECT_LT(ArmAt(-40), 0.05f);
    anim->Advance(2.0f);
    EXPECT_LT(ArmAt(-40), 0.05f) << "three loops later the same";
    anim->Advance(0.5f);
    EXPECT_LT(ArmAt(-40), 0.05f) << "between the loop's last key and its first";
}

TEST_F(PoseAnimatorTest, ATransitionMixesTheTwoStatesAndALayerMixesByItsWeight) {
    Animator::SetPoseSampling(true);
    // Layer 1 is Upper, whose default state poses nothing, so its effect shows only once Raise
    // plays.
    anim->Play("Raise", 1);
    anim->SetTrigger("Go");
    anim->Advance(0.1f);  // the transition starts and runs half its 0.2 s
    ASSERT_TRUE(anim->IsInTransition(0));
    // Guard at 0.1 s is -34; Hold is -90.
    EXPECT_LT(ArmAt(-62), 0.05f);
    // Guard has no forearm key, so the blend runs from the rest to Hold's -40 and is at -20 half
    // way.
    EXPECT_LT(AngleBetween(rightForearm->localRotation, Quaternion::Euler(-20, 0, 0)), 0.05f)
        << "a bone only the destination keys comes out of its rest";
    EXPECT_LT(AngleBetween(leftArm->localRotation, Quaternion::Euler(0, 0, 30)), 0.05f) << "a layer of weight 0.5";
    // Takes the transition past its 0.2 s. Hold has a single arm key, so the angle is -90 whatever
    // the time within the state.
    anim->Advance(0.2f);
    ASSERT_FALSE(anim->IsInTransition(0));
    EXPECT_LT(ArmAt(-90), 0.05f);
}

TEST_F(PoseAnimatorTest, AClipWithoutPoseReturnsTheBonesToRestAndTheRigIsPutBackAsFound) {
    Animator::SetPoseSampling(true);
    anim->Advance(0.25f);
    ASSERT_GT(ArmAt(0), 10);
    for (const char* empty : {"Still", "Empty"}) {
        // Poses the arm again before each empty state; otherwise the second round would start from
        // a rest already reached.
        anim->Play("Guard");
        anim->Advance(0.1f);
        anim->Play(empty);
        anim->Advance(0.1f);
        EXPECT_LT(AngleBetween(rightArm->localRotation, kArmRest), 0.01f) << empty;
        EXPECT_EQ(pelvis->localPosition, Vector3{}) << empty;
    }
    // Rotation is back at rest, but the skeleton's place is kept while sampling goes on; only
    // RestPose gives back the original position.
    EXPECT_EQ(rightArm->localPosition, (Vector3{0.2f, 0.4f, 0}));
    anim->RestPose();
    EXPECT_EQ(rightArm->localRotation, kArmRest);
    EXPECT_EQ(rightArm->localPosition, Vector3{}) << "the rest the bone was found in";
}

TEST_F(PoseAnimatorTest, InAFrameTheGameSeesTheRestPoseAndWhatIsDrawnAfterItThePose) {
    Animator::SetPoseSampling(true);
    anim->Play("Jab");
    // Twelve steps of 1/30 s make 0.4 s, the whole jab, so its event falls inside the run.
    for (int i = 0; i < 12; ++i) {
        world().Step(1.0f / 30);
        EXPECT_GT(ArmAt(0), 5) << "frame " << i << " ends posed";
    }
    EXPECT_EQ(watcher->hits, 1);
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(watcher->seen.empty());
    for (const Quaternion& q : watcher->seen) EXPECT_EQ(q, kArmRest) << "events, Update and physics see the rest";
    // The rest must be back at once, as no step runs between this and the check.
    anim->enabled = false;
    EXPECT_EQ(rightArm->localRotation, kArmRest) << "an animator switched off lets go of its bones";
}

TEST_F(PoseAnimatorTest, ARigReplacedUnderTheAnimatorIsFoundAgain) {
    Animator::SetPoseSampling(true);
    // Lets the animator find and pose the first rig's bones, so that the replacement happens to
    // bones already in use.
    Frames(2);
    world().Destroy(rig);
    // The rig's root gets another name while the bones keep theirs, and it is in place before the
    // next frame runs.
    BuildRig("Rig2");
    Frames(3);
    EXPECT_GT(ArmAt(0), 10) << "the new rig's arm is posed";
    EXPECT_FALSE(world().Debug().Contains("which is not under")) << "a replaced rig is no missing bone";
}

TEST_F(PoseAnimatorTest, ABoneThePosesNameButTheObjectLacksIsReportedOnce) {
    // Only Raise keys this bone, and that state never plays here, so the report has to come from
    // the controller's poses as a whole.
    world().Destroy(leftArm->gameObject());
    Frames(1);
    EXPECT_FALSE(world().Debug().Contains("which is not under")) << "nothing is looked for while the switch is off";
    Animator::SetPoseSampling(true);
    Frames(5);
    // Five frames with the bone missing must still leave a single message.
    EXPECT_EQ(world().Debug().Count("the bone 'Bip001 L UpperArm', which is not under"), 1u);
    bool reported = false;
    // The validator has to find the missing bone too, separately from the message logged at run
    // time.
    for (const std::string& p : ValidateAnimator(*anim)) reported = reported || p.find(kLeftArm) != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_GT(ArmAt(0), 10) << "the other bones are posed";
}

}  // namespace
}  // namespace mma
