/*
 * Plays the scene BallSample in a test world and checks the ball game from its opening state to a
 * restart. The fixture loads the scene, runs one frame and keeps the pointer to the ball that the
 * tests share. Tests move the ball onto triggers, set its velocity or click a button by its label,
 * then run frames so that the world can react. Results are read from the ball's public fields and
 * from the GUI commands, which are also found by label.
 */
#include <cmath>
#include <string>

#include "platform/physics/physics.h"
#include "platform/ui/gui.h"
#include "tests/support/world_fixture.h"
#include "tools/ball_controller.h"
#include "tools/camera_controller.h"

namespace mma {
namespace {

class BallSampleTest : public test::WorldTest {
protected:
    BallSampleTest() {
        world().LoadScene("BallSample");
        Step();
        ball = world().FindObjectOfType<BallController>();
    }
    void Step() { world().Step(1.0f / 60); }
    Gui& gui() { return world().Get<Gui>(); }
    // Pick-ups count from 1 here, as in their names, while the list counts from 0. An index
    // outside the list makes at() throw instead of reading past it; 0 wraps to a huge size_t and
    // throws too.
    GameObject* PickUp(int i) {
        return ball->pickUps.at(static_cast<std::size_t>(i - 1)).get();
    }
    // Rolls the ball onto a pick-up: it is taken in the next physics step.
    void Collect(int i) {
        ball->transform()->SetPosition(PickUp(i)->transform()->position());
        world().RunFrames(3);
    }
    BallController* ball = nullptr;
};

TEST_F(BallSampleTest, TheSceneHasTheBallItsFourPickUpsAndItsSpeed) {
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->Speed, 10);
    ASSERT_EQ(ball->pickUps.size(), 4u);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(PickUp(i)->name, "Pick Up " + std::to_string(i));
    EXPECT_EQ(ball->pickUpsRemaining, 4);
    EXPECT_FALSE(ball->gameOver);
    EXPECT_TRUE(ball->rb);
}

TEST_F(BallSampleTest, OnAFullHdScreenThePadIsAThirdOfTheHeightEachWay) {
    struct Case {
        const char* label;
        Rect rect;
    };
    // The four cells of 180 pixels form a cross in a 540 x 540 square: columns start at 0, 180 and
    // 360, rows at 530, 710 and 890. The lowest row ends at 890 + 180 = 1070, ten pixels above the
    // screen's edge.
    const Case cases[] = {{"▲", {180, 530, 180, 180}},
                          {"◀", {0, 710, 180, 180}},
                          {"▶", {360, 710, 180, 180}},
                          {"▼", {180, 890, 180, 180}}};
    for (const Case& c : cases) {
        const GuiCommand* b = gui().Find(c.label);
        ASSERT_NE(b, nullptr) << c.label;
        EXPECT_EQ(b->kind, GuiCommandKind::RepeatButton);
        EXPECT_EQ(b->rect, c.rect) << c.label;
        EXPECT_EQ(b->style.fontSize, 54);
    }
    const GuiCommand* coins = gui().Find("Coins: 0");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->style.fontSize, 65) << "1080 x 0.06 = 64.8";
    EXPECT_EQ(coins->style.alignment, TextAnchor::LowerRight);
}

TEST_F(BallSampleTest, ThePadPushesTheBallOneStepAtATime) {
    ball->horizontalMovement = 1;
    world().Get<Physics>().gravity = {0, 0, 0};
    ball->FixedUpdate();
    EXPECT_NEAR(ball->rb->velocity.x, 10 * 0.02f, 1e-6f) << "Speed x the fixed step, for a mass of 1";
    EXPECT_EQ(ball->horizontalMovement, 0) << "the input is used once";
    const float x = ball->transform()->position().x;
    // 30 frames of 1/60 s make half a second. Coasting at the 0.2 gained above would cover 0.2 x
    // 0.5 = 0.1, so the two checks below need the clicks to add speed.
    for (int i = 0; i < 30; ++i) {
        gui().Click("▶");
        Step();
    }
    EXPECT_GT(ball->transform()->position().x, x + 0.1f);
    EXPECT_GT(ball->rb->velocity.x, 0.2f);
}

TEST_F(BallSampleTest, TheLastPickUpEndsTheGameAndRestartBringsThemBack) {
    ball->rb->velocity = {3, 0, 1};
    for (int i = 1; i <= 3; ++i) Collect(i);
    EXPECT_EQ(ball->coinCount, 3);
    EXPECT_EQ(ball->pickUpsRemaining, 1);
    EXPECT_FALSE(ball->gameOver);
    EXPECT_FALSE(PickUp(2)->activeSelf());
    EXPECT_NE(gui().Find("Coins: 3"), nullptr);

    // The velocity is set again just before the last pick-up, so that the zero checked below comes
    // from the end of the game and not from a ball already at rest.
    ball->rb->velocity = {3, 0, 1};
    Collect(4);
    EXPECT_TRUE(ball->gameOver);
    EXPECT_EQ(ball->coinCount, 4);
    EXPECT_EQ(ball->rb->velocity, Vector3::zero()) << "the ball stops";
    EXPECT_EQ(ball->rb->angularVelocity, Vector3::zero());
    const GuiCommand* window = gui().Find("Game Over. Want to play again?");
    ASSERT_NE(window, nullptr);
    // On 1920 x 1080 this is x 288, y 356.4, width 1344 and height 356.4.
    EXPECT_EQ(window->rect, (Rect{0.15f * 1920, 0.33f * 1080, 0.7f * 1920, 0.33f * 1080}));
    EXPECT_EQ(ball->gameOverDialogBounds, window->rect);
    EXPECT_EQ(window->style.fontSize, 32);
    EXPECT_EQ(gui().Find("▲"), nullptr) << "no pad while the game is over";
    Step();
    const GuiCommand* restart = gui().Find("Restart Game");
    const GuiCommand* dismiss = gui().Find("Dismiss");
    ASSERT_NE(restart, nullptr);
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(restart->style.fontSize, 21);
    EXPECT_GT(restart->rect.height, 50) << "the two buttons share the area's height";
    EXPECT_LT(restart->rect.y + restart->rect.height, dismiss->rect.y + 1);
    EXPECT_LE(dismiss->rect.y + dismiss->rect.height, window->rect.y + window->rect.height);

    gui().Click("Restart Game");
    Step();
    EXPECT_FALSE(ball->gameOver);
    EXPECT_EQ(ball->pickUpsRemaining, 4);
    EXPECT_EQ(ball->coinCount, 4) << "the coins add up over games";
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(PickUp(i)->activeSelf()) << i;
    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    Step();
    EXPECT_NE(gui().Find("▲"), nullptr);
}

TEST_F(BallSampleTest, AfterDismissAnyOtherTriggerEndsTheGameAgain) {
    for (int i = 1; i <= 4; ++i) Collect(i);
    ASSERT_TRUE(ball->gameOver);
    Step();
    gui().Click("Dismiss");
    Step();
    EXPECT_FALSE(ball->gameOver);
    EXPECT_FALSE(PickUp(1)->activeSelf()) << "the pick-ups stay taken";
    Step();
    EXPECT_NE(gui().Find("▲"), nullptr) << "the pad is back";

    GameObject* marker = world().CreateGameObject("Finish Line");
    marker->transform()->SetPosition({-6, 0.5f, 0});
    // A trigger reports the overlap without pushing the ball away. This one is not a pick-up, so
    // the coin count must stay at 4.
    marker->AddComponent<BoxCollider>()->isTrigger = true;
    ball->transform()->SetPosition({-6, 0.5f, 0});
    world().RunFrames(3);
    EXPECT_TRUE(ball->gameOver);
    EXPECT_EQ(ball->coinCount, 4);
}

TEST_F(BallSampleTest, AnotherTriggerBeforeTheEndChangesNothing) {
    // The same marker in the same place as in the test above, but here no pick-up has been taken.
    // Together the two tests tie the end of the game to the pick-ups being used up.
    GameObject* marker = world().CreateGameObject("Finish Line");
    marker->transform()->SetPosition({-6, 0.5f, 0});
    marker->AddComponent<BoxCollider>()->isTrigger = true;
    ball->transform()->SetPosition({-6, 0.5f, 0});
    world().RunFrames(3);
    EXPECT_FALSE(ball->gameOver);
    EXPECT_EQ(ball->coinCount, 0);
}

TEST_F(BallSampleTest, TheCameraFollowsWithoutTurningAndThePickUpsSpin) {
    auto* camera = world().FindObjectOfType<CameraController>();
    ASSERT_NE(camera, nullptr);
    const Quaternion facing = camera->transform()->rotation();
    ball->transform()->SetPosition({3, 0.5f, -2});
    Step();
    // Worked out after the step, since the ball may have moved during it and the camera has to
    // match its latest position.
    const Vector3 expected = ball->transform()->position() + camera->offset;
    EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), expected), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), facing), 0, 1e-3f);

    const Quaternion before = PickUp(1)->transform()->rotation();
    world().RunFor(1);
    EXPECT_GT(Quaternion::Angle(PickUp(1)->transform()->rotation(), before), 20);
}

}  // namespace
}  // namespace mma
