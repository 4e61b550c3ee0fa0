// The round clock on the logic object: a "5:00" clock that runs fast until the last ten seconds,
// warns the controls and the opponent when the end is near, and ends the round. Enabled only while
// a round is fought.
#pragma once

#include "foundation/round_clock.h"

namespace mma {

class Text;
class Controller;
class AICombat;

// Its speed (`SpeedTime`, clock seconds per second of play) is the settings panel's to hurry.
class RoundTimer : public RoundClock {
public:
    Ref<Text> RoundTimerText, RoundsText;
    Ref<GameObject> GameLogicGO, SoundsGO, Round2ImageGO, Round3ImageGO;
    Ref<Controller> controllerscript;
    Ref<AICombat> aiscript;
    float timer = 0;     // seconds of the current clock minute
    int TimeInt = 5;     // minutes left
    int RoundsInt1 = 1;
    bool PlaySoundOnce = false;  // the last ten seconds have begun this round
    int oldtime = 0;

    void ResetTimer();

protected:
    void Awake() override;
    void Update() override;

private:
    void SetCloseToTheEnd(bool close);
    void LastTenSeconds();
};

}  // namespace mma
