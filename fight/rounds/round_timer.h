// The round clock on the logic object: a "5:00" clock that runs fast until the last ten seconds,
// warns the controls and the opponent when the end is near, and ends the round. Enabled only while
// a round is fought.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Text;
class Controller;
class AICombat;

class RoundTimer : public Component {
public:
    Ref<Text> RoundTimerText, RoundsText;
    Ref<GameObject> GameLogicGO, SoundsGO, Round2ImageGO, Round3ImageGO;
    Ref<Controller> controllerscript;
    Ref<AICombat> aiscript;
    float timer = 0;     // seconds of the current clock minute
    int TimeInt = 5;     // minutes left
    float SpeedTime = 2.5f;  // clock seconds per second of play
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
