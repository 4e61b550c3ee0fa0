// The reward box: three amounts (ability points, Gold, one-fight boosts) revealed one by one, and
// added to the currencies when collected. A random box (the daily reward) draws its amounts; a
// career box takes them from tables with one entry per five career stages.
#pragma once

#include <vector>

#include "foundation/reward_box_screen.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"

namespace mma {

class Unboxing : public Component {
public:
    static constexpr float kStepInterval = 0.05f;
    static constexpr int kLastStep = 32;

    bool UnboxingRewardSystemBool = false;
    Ref<RewardBoxScreen> Career_Script;        // career box: the ladder
    Ref<RewardBoxScreen> RewardSystem_Script;  // random box: the daily reward screen
    std::vector<int> Boost, Gold, AbillityPoints;
    int AbillityesInt = 0, Gold_Int = 0, Boost_Int = 0;
    Ref<GameObject> Text_1, Text_2, Text_3;
    Ref<GameObject> Show_Object1, Show_Object2, Show_Object3;
    int CounterInt = 0;
    float Timer = 0;
    bool LoopBool = false;
    bool Do_Not_Disable_It = false;
    Ref<AudioClip> LightningBoltSound;
    Ref<GameObject> Canvas_GO, Main_CamGO;
    Ref<GameObject> MY_Career_Fighter_Portrait, ShowFighter;
    Ref<GameObject> GlobalGold, GlobalBoost, GlobalAbillityPoints;
    Ref<Component> hintsScript;  // the ability hint, called by name ("CheckHints")

    void Awake() override;
    void Update() override;
    void BlizzardFunc();
    void CollectItems();
    void PlayLightingBoltSound();

    // The career tables for a ladder of `maxStages` stages: entries 0 to maxStages / 5.
    void BuildCareerTables(int maxStages);
    // The entry a career box shows and pays: the box stage the ladder records, c / 5. Its amounts are
    // taken when the box is prepared, and collecting pays exactly those.
    int CareerEntry() const;

private:
    void TakeCareerAmounts();
    RewardBoxScreen* Owner() const;
};

}  // namespace mma
