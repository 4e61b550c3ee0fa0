// The fight scene loaded by name, with handles on the two fighters.
#pragma once

#include "fight/body/look_at_script.h"
#include "fight/strikes/input_script.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "tests/support/world_fixture.h"

namespace mma::test {

class FightSceneTest : public WorldTest {
protected:
    // Loads the fight between frames.
    void LoadFight() {
        world().LoadScene("Zorvat_GameScene");
        ASSERT_TRUE(world().ApplyPendingLoad());
        player1 = world().Find("Player1");
        player2 = world().Find("Player2");
        ASSERT_NE(player1, nullptr);
        ASSERT_NE(player2, nullptr);
    }
    Animator* Anim(GameObject* fighter) { return fighter->GetComponent<Animator>(); }
    LookAtScript* Look(GameObject* fighter) { return fighter->GetComponent<LookAtScript>(); }
    InputScript* Input(GameObject* fighter) { return fighter->GetComponent<InputScript>(); }
    // Runs whole physics steps of 0.02 s, one per frame.
    void Steps(int n) { world().RunFrames(n, 0.02f); }

    GameObject* player1 = nullptr;
    GameObject* player2 = nullptr;
};

}  // namespace mma::test
