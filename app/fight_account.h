// A live account of the game a person can follow in a terminal: scene changes, the round clock,
// both fighters' life and stamina, knockdowns, takedowns, clinches and ground play, the decision
// and the results board's payouts. It only reads; lines go to the sink it is given.
#pragma once

#include <functional>
#include <string>

#include "fight/damage/health_script.h"
#include "fight/ending/ending.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/rounds/round_timer.h"
#include "platform/core/component.h"

namespace mma {

class FightAccount : public Component {
public:
    std::function<void(const std::string&)> Sink;
    float ClockEvery = 30;  // seconds of the round clock between two lines of the fighters' state

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Say(const std::string& line);
    void EnterScene(const std::string& name);
    void FightFrame();
    std::string State() const;
    void Grappling();

    std::string scene_;
    Ref<RoundTimer> clock_;
    Ref<HealthScript> health_[2];
    Ref<Animator> anim_[2];
    Ref<Ending> ending_;
    Ref<GameObject> board_;
    Ref<CornerMiniGame> contest_;
    Ref<GameObject> groundBars_[2];  // the player's buttons on top, underneath
    int contestKind_ = 0;
    int groundRow_ = -1;
    int round_ = 0;
    int lastClockMark_ = -1;
    int falls_[2]{};
    bool wasDown_[2]{};
    bool decided_ = false;
    float boardTime_ = -1;
    bool paid_ = false;
    int silverAtStart_ = 0, goldAtStart_ = 0;
};

}  // namespace mma
