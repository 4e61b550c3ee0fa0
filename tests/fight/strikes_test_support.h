// The fight scene with handles on the controls: the touch input, the strike controller and the
// world's input, for the strike tests.
#pragma once

// Before any physics header: the geometry's Touch would hide the touch type.
#include "platform/input/input.h"

#include "fight/damage/health_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/hit_script.h"
#include "fight/strikes/touch_script.h"
#include "tests/fight/fight_test_support.h"

namespace mma::test {

class StrikesTest : public FightSceneTest {
protected:
    // The fight with the controls switched on, as the start sequence does when the bell rings.
    void LoadFightWithControls() {
        LoadFight();
        GameObject* logic = world().Find("GameLogic");
        ASSERT_NE(logic, nullptr);
        controller = logic->GetComponent<Controller>();
        touch = logic->GetComponent<TouchScript>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(touch, nullptr);
        controller->enabled = true;
        touch->enabled = true;
        Frames(1);
    }
    mma::Input& input() { return world().Get<mma::Input>(); }
    Animator* PlayerAnim() { return Anim(player1); }
    Animator* OpponentAnim() { return Anim(player2); }
    HealthScript* Health(GameObject* fighter) { return fighter->GetComponent<HealthScript>(); }
    // Puts the opponent at (x, z) on the player's standing height.
    void PlaceOpponent(float x, float z) {
        player2->transform()->SetPosition({x, player1->transform()->position().y, z});
    }
    // Puts the opponent in punching range (0.95 apart) and lets the distance be measured.
    void StandClose() {
        PlaceOpponent(0, -0.25f);
        Steps(3);
    }

    Controller* controller = nullptr;
    TouchScript* touch = nullptr;
};

}  // namespace mma::test
