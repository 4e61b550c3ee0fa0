// The player's side played by the machine, through the same input a person gives: touches on the
// screen (strike gestures, buttons) and the movement joystick. It never calls a fight component;
// it only looks at the screen's state (which buttons show, where the fighters stand).
#pragma once

#include <string>
#include <vector>

#include "fight/rounds/round_timer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"

namespace mma {

class Autopilot : public Component {
public:
    // Presses the fight settings' end-round button once a round, so a test's rounds end quickly.
    bool HurryRounds = false;
    // Quick fights to play; after that it stays in the main menu (0: no limit).
    int FightsToPlay = 0;
    int fightsStarted() const { return fightsStarted_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnterScene(const std::string& name);
    void Menu();
    void Fight();
    // A tap in the middle of a button that shows and takes presses; false when it cannot.
    bool Tap(Button* button);
    Button* Shown(const Ref<Button>& button) const;

    std::string scene_;
    float sceneTime_ = 0;
    float nextAction_ = 0;
    float nextStrike_ = 0;
    float guardUntil_ = -1;
    float boardSince_ = -1;
    int gesture_ = 0;
    int fightsStarted_ = 0;
    int hurriedRound_ = 0;
    int hurryStep_ = 0;
    bool joystickHeld_ = false;
    Ref<GameObject> me_, other_;
    Ref<Button> quickFight_, back_, home_, skip_, quit_, exit_, settings_, endRound_, closeSettings_, tapBar_;
    std::vector<Ref<Button>> specials_;
    Ref<RoundTimer> clock_;
    Ref<GameObject> board_;
};

}  // namespace mma
