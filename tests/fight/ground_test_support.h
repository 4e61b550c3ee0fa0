// The fight scene with handles on the ground game: both fighters' Tackle and the tap mini-game.
#pragma once

#include "fight/damage/health_script.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/touch_script.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/ui/rect_transform.h"
#include "tests/fight/strikes_test_support.h"

namespace mma::test {

class GroundTest : public StrikesTest {
protected:
    void LoadGround() {
        LoadFightWithControls();
        humanTackle = player1->GetComponent<Tackle>();
        aiTackle = player2->GetComponent<Tackle>();
        ASSERT_NE(humanTackle, nullptr);
        ASSERT_NE(aiTackle, nullptr);
        GameObject* border = humanTackle->CornerMiniGame.get();
        ASSERT_NE(border, nullptr);
        game = border->GetComponent<CornerMiniGame>();
        ASSERT_NE(game, nullptr);
    }
    // A contest without drain ticks, for counting taps.
    void NoDrain() { game->Interval = 1000; }
    bool Shown() const { return game->gameObject()->activeSelf(); }
    // A tap on a shown control, by its place on the screen.
    void TapOn(GameObject* control) {
        ASSERT_NE(control, nullptr);
        auto* rect = control->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        const Rect r = rect->screenRect();
        input().Tap(0, {r.x + r.width / 2, r.y + r.height / 2});
        Frames(2);  // the finger down, then up on the control
    }
    GameObject* Child(GameObject* parent, const char* name) {
        Transform* t = TransformDeepChildExtension::FindDeepChild(parent->transform(), name);
        return t ? t->gameObject() : nullptr;
    }
    GameObject* TapButton() { return Child(game->gameObject(), "MiniGameBtn"); }

    Tackle* humanTackle = nullptr;
    Tackle* aiTackle = nullptr;
    CornerMiniGame* game = nullptr;
};

}  // namespace mma::test
