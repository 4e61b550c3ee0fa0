// The player's side played by the machine, through the same input a person gives: touches on the
// screen (strike gestures, buttons, the tap bar), the movement joystick and, for takedowns, the
// keyboard's trip-takedown key (no touch control of a quick fight carries a takedown). It never
// calls a fight component; it only looks at the screen's state (which buttons and panels show,
// where the fighters stand).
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
    // Seconds of stand-up at striking range between two takedown attempts (0: none).
    float TakedownEvery = 12;
    int fightsStarted() const { return fightsStarted_; }
    // What it has done so far, over all fights: takedowns tried, taps on the tap bar, taps on the
    // ground buttons.
    int takedownsTried() const { return takedownsTried_; }
    int barTaps() const { return barTaps_; }
    int groundTaps() const { return groundTaps_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void EnterScene(const std::string& name);
    void Menu();
    void Fight();
    bool Ground();
    void StandUp();
    void ReleaseStick();
    // A tap in the middle of a button that shows and takes presses; false when it cannot.
    bool Tap(Button* button);
    Button* Shown(const Ref<Button>& button) const;
    static bool Showing(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

    std::string scene_;
    float sceneTime_ = 0;
    float nextAction_ = 0;
    float nextStrike_ = 0;
    float guardUntil_ = -1;
    float boardSince_ = -1;
    float atRange_ = 0;  // stand-up seconds at striking range since the last takedown attempt
    int gesture_ = 0;
    int fightsStarted_ = 0;
    int hurriedRound_ = 0;
    int hurryStep_ = 0;
    int takedownsTried_ = 0;
    int barTaps_ = 0;
    int groundTaps_ = 0;
    bool joystickHeld_ = false;
    Ref<GameObject> me_, other_;
    Ref<Button> quickFight_, back_, home_, skip_, quit_, exit_, settings_, endRound_, closeSettings_, tapBar_;
    Ref<Button> groundPunch_[2];  // on top, underneath
    std::vector<Ref<Button>> specials_, groundSpecials_[2];
    Ref<GameObject> standUpPanel_, groundPanel_[2];
    Ref<RoundTimer> clock_;
    Ref<GameObject> board_;
};

}  // namespace mma
