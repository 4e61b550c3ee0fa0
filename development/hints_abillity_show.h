// The ability notice of the development screens: the points earned in the last fight, shown once
// when a screen opens, and the hint that points to the abilities screen every ten career stages.
#pragma once

#include "foundation/reward_box_screen.h"
#include "platform/core/game_object.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/text.h"

namespace mma {

class Hints_AbillityShow : public Component {
public:
    static constexpr int kMaxHints = 5;

    Ref<RewardBoxScreen> Career_Script;  // the career ladder, for its stage
    Ref<GameObject> HintBorder;          // the hint panel
    Ref<GameObject> EarnedPointsBorder;  // the earned-points notice
    Ref<Text> EarnedPoints_Text;

    void Start() override;
    void CheckHints();

private:
    Sequence ShowHint();
};

}  // namespace mma
