// The ball of the roll-a-ball sample: an on-screen pad pushes it, the four pick-ups "Pick Up 1" to
// "Pick Up 4" are collected by rolling into them, and the last one ends the game with a window
// that offers a restart. The coin count adds up over games.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/gui.h"

namespace mma {

class BallController : public Component {
public:
    static constexpr int kPickUps = 4;

    float Speed = 0;
    int coinCount = 0;
    Ref<Rigidbody> rb;
    float horizontalMovement = 0;  // -1, 0 or 1: this frame's pad input
    float verticalMovement = 0;
    Rect gameOverDialogBounds;
    bool gameOver = false;
    int pickUpsRemaining = 0;
    std::vector<Ref<GameObject>> pickUps;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void ResetGame();

private:
    void GameOver();
    void Draw(Gui& gui);
    void WindowContents(Gui& gui, Rect window);
    std::string coinsText_;
    int coinsShown_ = -1;
};

}  // namespace mma
