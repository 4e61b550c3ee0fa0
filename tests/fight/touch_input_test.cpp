// Touch input on a 1920x1080 screen: the strike area and swipe lengths, the joystick's small and
// big steps, the dodge request and the guard.
#include "tests/fight/strikes_test_support.h"

#include <algorithm>
#include <vector>

#include "fight/animation/fighter_animation.h"
#include "fight/strikes/input_script.h"

namespace mma {
namespace {

using test::StrikesTest;

// Feeds taps, swipes, held fingers and stick values into the loaded fight and reads back the
// player's animator parameters, dodge chance and guard state. Each test calls
// LoadFightWithControls first, since that sets the controller and touch handles and switches both
// scripts on. Input is then queued and frames are run before anything is read. The strike table
// holds one Gesture per row, and FirstFrameWith turns the delay before a step into a frame count.
// Tests that share input values, such as the jab tap at (1500, 600), differ in the state set
// beforehand, so a changed result points to that state.
struct Gesture {
    const char* what;
    Vector2 from, to;
    // Zero stands for no strike, and a row with several numbers accepts whichever of them comes
    // up.
    std::vector<int> attacks;  // what "Attack" may read afterwards
};

TEST_F(StrikesTest, GesturesInTheStrikeAreaBecomeTheirPunches) {
    // The diagonal rows use 200 * 0.7071 = 141.42, a 200 px swipe at 45 degrees, far beyond the
    // minimum length, so it is the direction that rules them out. The tap at height 200 and the
    // swipe at height 250 fail by their start, since the same gestures at height 600 strike.
    const Gesture cases[] = {
        {"tap in the strike area: jab", {1500, 600}, {1500, 600}, {1}},
        {"tap in the bottom of the right half", {1500, 200}, {1500, 200}, {0}},
        {"tap on the left half", {500, 600}, {500, 600}, {0}},
        {"100 px right: hook", {1200, 600}, {1300, 600}, {2}},
        {"exactly h/20 right: neither swipe nor tap", {1200, 600}, {1254, 600}, {0}},
        {"100 px up: uppercut", {1200, 600}, {1200, 700}, {3}},
        {"100 px down: a body shot", {1200, 600}, {1200, 500}, {7, 8, 9}},
        {"45 degrees up-right", {1200, 600}, {1341.42f, 741.42f}, {0}},
        {"45 degrees up-left", {1200, 600}, {1058.58f, 741.42f}, {0}},
        {"200 px left", {1400, 600}, {1200, 600}, {0}},
        {"a hook that starts in the bottom strip", {1200, 250}, {1300, 250}, {0}},
    };
    for (const Gesture& g : cases) {
        SCOPED_TRACE(g.what);
        // The fight is loaded again for each row, so an Attack value left by one gesture cannot
        // satisfy the next.
        LoadFightWithControls();
        // 1080 / 20 = 54. The row ending at x = 1254 moves exactly that far, which pins the
        // comparison as strictly greater.
        EXPECT_FLOAT_EQ(touch->minDistanceX, 54);
        EXPECT_FLOAT_EQ(touch->minDistanceY, 54);
        if (g.from == g.to) {
            input().Tap(0, g.from);
            Frames(2);
        } else {
            input().Swipe(0, g.from, g.to);
            Frames(3);
        }
        const int attack = PlayerAnim()->GetInteger("Attack");
        EXPECT_NE(std::find(g.attacks.begin(), g.attacks.end(), attack), g.attacks.end()) << "Attack " << attack;
    }
}

TEST_F(StrikesTest, NoGestureStrikesWhileTheGuardLayerIsUp) {
    LoadFightWithControls();
    // The state is played straight on the layer, with no guard input, so the refusal has to come
    // from the layer itself. The same tap gives 1 in the table above.
    PlayerAnim()->Play("Block", fight::kGuardLayer);
    input().Tap(0, {1500, 600});
    Frames(2);
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 0);
}

TEST_F(StrikesTest, TheTutorialEvaluatesAGestureTwice) {
    LoadFightWithControls();
    // The swipe below gives 2 when evaluated once. With this flag it ends at 5, because the second
    // evaluation overwrites the first within the three frames.
    touch->TutorialBool = true;
    // Left hook from the normal evaluation, the right from the tutorial's.
    input().Swipe(0, {1200, 600}, {1300, 600});
    Frames(3);
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 5);
    EXPECT_FALSE(controller->LastPunchLeftBool);
}

// The first of the next frames in which `flag` reads true, or -1.
int FirstFrameWith(World& world, Animator* a, const char* flag, int frames) {
    // Counting from 1 makes the result the number of frames run since the call. The world stays at
    // the frame that matched, so the caller can go on checking that same moment.
    for (int i = 1; i <= frames; ++i) {
        world.RunFrames(1);
        if (a->GetBool(flag)) return i;
    }
    return -1;
}

TEST_F(StrikesTest, ASmallDeflectionWalksOnlyAfterAHoldABigOneAtOnce) {
    LoadFightWithControls();
    input().SetJoystick("Movement", {0.5f, 0}, true);
    // 1/60 s frames: the hold passes 0.2 s on the 13th.
    const int first = FirstFrameWith(world(), PlayerAnim(), "StepForward", 30);
    // 12 frames add up to 0.2 s and 13 to about 0.217 s. One frame of slack on either side absorbs
    // rounding in the summed frame times.
    EXPECT_GE(first, 12);
    EXPECT_LE(first, 14);
    EXPECT_FALSE(PlayerAnim()->GetBool("BigStepForward"));

    // Letting go first clears the step and the hold, so the big step that follows is shown to
    // start within one frame from rest.
    input().SetJoystick("Movement", {0, 0}, false);
    Frames(1);
    EXPECT_FALSE(PlayerAnim()->GetBool("StepForward")) << "released";
    input().SetJoystick("Movement", {0.7f, 0}, true);
    Frames(1);
    EXPECT_TRUE(PlayerAnim()->GetBool("BigStepForward"));
    EXPECT_FLOAT_EQ(PlayerAnim()->GetLayerWeight(fight::kReactionLayer), 0.5f);
}

TEST_F(StrikesTest, ABigBackwardStepNeedsTheNarrowBand) {
    LoadFightWithControls();
    // This is a deflection of 0.7 turned 30 degrees from straight back, about (-0.61, 0.35). It is
    // long enough for a big step but falls between the backward and the left bands, so neither
    // direction may react.
    input().SetJoystick("Movement", {-0.7f * 0.866f, 0.7f * 0.5f}, true);
    Frames(3);
    for (const char* flag : {"BigStepBackward", "StepBackward", "BigStepLeft", "StepLeft"})
        EXPECT_FALSE(PlayerAnim()->GetBool(flag)) << flag;
    // Only about 8 degrees off straight back, so this one lies inside the band.
    input().SetJoystick("Movement", {-0.7f, 0.1f}, true);
    Frames(1);
    EXPECT_TRUE(PlayerAnim()->GetBool("BigStepBackward"));
}

TEST_F(StrikesTest, AStunnedPlayerShufflesInsteadOfSteppingBack) {
    LoadFightWithControls();
    // Set by hand instead of through a knock. The stick then goes forward, right, left and back
    // with no release between, each direction getting one frame to replace the one before.
    controller->NoPunchesKnockedOn = true;
    input().SetJoystick("Movement", {0.7f, 0}, true);
    Frames(1);
    EXPECT_FALSE(PlayerAnim()->GetBool("BigStepForward")) << "no big step forward while stunned";
    input().SetJoystick("Movement", {0, -0.7f}, true);
    Frames(1);
    EXPECT_TRUE(PlayerAnim()->GetBool("StepRight"));
    EXPECT_FALSE(PlayerAnim()->GetBool("BigStepRight"));
    input().SetJoystick("Movement", {0, 0.7f}, true);
    Frames(1);
    EXPECT_TRUE(PlayerAnim()->GetBool("BigStepLeft")) << "big left steps stay big";
    input().SetJoystick("Movement", {-0.7f, 0}, true);
    Frames(1);
    EXPECT_FALSE(PlayerAnim()->GetBool("BigStepBackward"));
    EXPECT_TRUE(PlayerAnim()->GetBool("Injured"));
    // The stick is still pulled back here, and the tap is the one that gives a jab in the table.
    input().Tap(0, {1500, 600});
    Frames(2);
    EXPECT_EQ(PlayerAnim()->GetInteger("Attack"), 0) << "no punches while stunned";
}

TEST_F(StrikesTest, AStillHoldLetGoOpensTheDodgeWindow) {
    LoadFightWithControls();
    InputScript* player = Input(player1);
    const float base = player->DodgeChance;
    // Without this, a fighter whose chance is already 100 would pass the check after the release
    // for the wrong reason.
    ASSERT_LT(base, 100);
    input().SetJoystick("Movement", {0, 0}, true);
    world().RunFor(0.3f);
    EXPECT_EQ(player->DodgeChance, base) << "not while held";
    input().SetJoystick("Movement", {0, 0}, false);
    Frames(1);
    EXPECT_EQ(player->DodgeChance, 100);
    // Together with the frame already run this is about 0.67 s, past the window. The chance then
    // drops to 0 and not back to its base value.
    world().RunFor(0.65f);
    EXPECT_EQ(player->DodgeChance, 0) << "the window lasts 0.6 s";

    // A deflection before letting go means no dodge.
    input().SetJoystick("Movement", {0, 0}, true);
    world().RunFor(0.3f);
    // Even 0.3, less than the small step used earlier, spoils the still hold. The final 0 is the
    // value the first window left behind.
    input().SetJoystick("Movement", {0.3f, 0}, true);
    Frames(1);
    input().SetJoystick("Movement", {0, 0}, false);
    Frames(1);
    EXPECT_EQ(player->DodgeChance, 0);
}

TEST_F(StrikesTest, TheStickAndASecondFingerRaiseTheGuardAThirdDropsIt) {
    LoadFightWithControls();
    HealthScript* health = Health(player1);
    // Zero deflection but held: the guard needs the stick pressed, not moved.
    input().SetJoystick("Movement", {0, 0}, true);
    input().BeginTouch(1, {200, 200});
    input().BeginTouch(2, {300, 900});
    Frames(1);
    EXPECT_TRUE(PlayerAnim()->GetBool("BlockUp"));
    EXPECT_TRUE(touch->blockingON);
    // A non-zero count is planted so that the reset by the third finger can be seen.
    health->BlockCounter = 2;
    input().BeginTouch(3, {400, 900});
    Frames(1);
    EXPECT_FALSE(PlayerAnim()->GetBool("BlockUp"));
    EXPECT_FALSE(touch->blockingON);
    EXPECT_EQ(health->BlockCounter, 0);
}

TEST_F(StrikesTest, NoGuardWhileAStrikePlays) {
    LoadFightWithControls();
    input().SetJoystick("Movement", {0, 0}, true);
    // The stick and the two fingers are the same as in the test above, so the playing strike is
    // the one thing that can keep the guard down.
    PlayerAnim()->Play("LeftJab", fight::kStrikeLayer);
    input().BeginTouch(1, {200, 200});
    input().BeginTouch(2, {300, 900});
    Frames(1);
    EXPECT_FALSE(PlayerAnim()->GetBool("BlockUp"));
}

}  // namespace
}  // namespace mma
