/*
 * Rolls a ball by on-screen arrows, counts the pick-ups it touches and offers a new round when
 * none remain. The arrows are read while the GUI draws, which stores a direction; the next physics
 * step turns it into a force and clears it. Trigger contacts lower the remaining count and end the
 * round, and the dialog drawn from then on either resets the round or closes.
 */
#include "tools/ball_controller.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(BallController, "BallController").Method("ResetGame", &BallController::ResetGame);

void BallController::Start() {
    rb = GetComponent<Rigidbody>();
    pickUps.clear();
    // The objects are numbered from 1. A missing one is logged and left out of the list.
    for (int i = 1; i <= kPickUps; ++i) {
        GameObject* p = world().Find("Pick Up " + IntToText(i));
        if (p) pickUps.emplace_back(p);
        else Debug().Log("BallController: no object named Pick Up " + IntToText(i));
    }
    world().Get<Gui>().Add(*this, [this](Gui& gui) { Draw(gui); });
    // Comes after the search, because the remaining count is taken from the list just built.
    ResetGame();
}

void BallController::ResetGame() {
    // Only the pick-ups the scene has count, so a scene short of one can still be finished.
    pickUpsRemaining = static_cast<int>(pickUps.size());
    gameOver = false;
    transform()->SetPosition({0, 0.5f, 0});
    for (const Ref<GameObject>& p : pickUps)
        if (p) p->SetActive(true);
}

void BallController::FixedUpdate() {
    if (rb) rb->AddForce(Vector3{horizontalMovement, 0, verticalMovement} * Speed);
    // Cleared after use, so the push lasts only as long as drawing passes keep finding an arrow
    // held.
    horizontalMovement = 0;
    verticalMovement = 0;
}

void BallController::OnTriggerEnter(Collider& other) {
    GameObject* go = other.gameObject();
    // Matches the text anywhere in the name. The object is switched off so that it cannot be
    // collected twice in a round.
    if (go->name.find("Pick Up") != std::string::npos) {
        go->SetActive(false);
        ++coinCount;
        --pickUpsRemaining;
        // With three left, the third contact brings the count to 0 and ends the round.
        if (pickUpsRemaining <= 0) GameOver();
    } else if (pickUpsRemaining <= 0) {
        // Reached after the dialog was dismissed with nothing left to collect: touching another
        // trigger brings it back.
        GameOver();
    }
}

void BallController::GameOver() {
    gameOver = true;
    horizontalMovement = 0;
    verticalMovement = 0;
    if (rb) {
        // Stops the ball at once, where clearing the input alone would let it roll on.
        rb->velocity = Vector3::zero();
        rb->angularVelocity = Vector3::zero();
    }
}

void BallController::Draw(Gui& gui) {
    const float W = static_cast<float>(world().screen().width);
    const float H = static_cast<float>(world().screen().height);
    const GuiSkin& skin = gui.currentSkin();

    // The text is rebuilt when the count changes and reused in the other passes.
    if (coinsShown_ != coinCount) {
        coinsText_ = "Coins: " + IntToText(coinCount);
        coinsShown_ = coinCount;
    }
    GuiStyle coins = skin.label;
    coins.alignment = TextAnchor::LowerRight;
    coins.fontSize = Mathf::RoundToInt(H * 0.06f);
    coins.textColor = Color::green();
    // The label covers the screen, and its alignment puts the text in the lower right corner.
    gui.Label({0, 0, W, H}, coinsText_, coins);

    GuiStyle pad = skin.button;
    pad.fontSize = Mathf::RoundToInt(H * 0.05f);
    pad.stretchWidth = true;
    pad.stretchHeight = true;
    pad.wordWrap = true;
    pad.margin = {};
    if (!gameOver) {
        // The arrows form a cross in a 3 by 3 grid at the lower left, 10 px above the bottom edge.
        // At 1920 by 1080 side is 540, top is 530 and b is 180, so "▲" sits at (180, 530) and "▼"
        // at (180, 890).
        const float side = 0.5f * std::min(H, W);
        const float top = H - side - 10;
        const float b = side / 3;
        if (gui.RepeatButton({b, top, b, b}, "▲", pad)) verticalMovement = 1;
        if (gui.RepeatButton({0, top + b, b, b}, "◀", pad)) horizontalMovement = -1;
        // Drawn after "◀", so right wins if both are held. In the same way down wins over up.
        if (gui.RepeatButton({2 * b, top + b, b, b}, "▶", pad)) horizontalMovement = 1;
        if (gui.RepeatButton({b, top + 2 * b, b, b}, "▼", pad)) verticalMovement = -1;
    }

    GuiStyle window = skin.window;
    // The cast drops the fraction: 1080 * 0.03 is 32.4 and gives 32.
    window.fontSize = static_cast<int>(H * 0.03f);
    window.wordWrap = true;
    if (gameOver) {
        const Rect bounds{0.15f * W, 0.33f * H, 0.7f * W, 0.33f * H};
        gameOverDialogBounds = gui.Window(
            0, bounds, [&](int) { WindowContents(gui, bounds); }, "Game Over. Want to play again?", window);
    }
}

// The buttons' area is a share of the window being drawn (not of the rectangle stored from the
// last pass, which is empty the first time the window shows).
void BallController::WindowContents(Gui& gui, Rect window) {
    const float H = static_cast<float>(world().screen().height);
    GuiStyle button = gui.currentSkin().button;
    button.fontSize = static_cast<int>(H * 0.02f);
    button.stretchHeight = true;
    button.wordWrap = true;
    gui.BeginArea({0.15f * window.width, 0.25f * window.height, 0.7f * window.width, 0.55f * window.height});
    gui.BeginVertical();
    if (gui.LayoutButton("Restart Game", button)) ResetGame();
    // The remaining count stays at 0, unlike after a restart, so the round is still finished.
    if (gui.LayoutButton("Dismiss", button)) gameOver = false;
    gui.EndVertical();
    gui.EndArea();
}

}  // namespace mma
