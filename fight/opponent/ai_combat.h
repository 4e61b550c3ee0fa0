// The opponent's combat logic: strikes, guard, clinches and ground choices.
#pragma once

#include <vector>

#include "foundation/opponent_logic.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequence/sequence.h"

namespace mma {

// Each of these types appears in this header only inside a Ref, so a declared name is enough. A
// source file that reaches into one of them includes its full header, as ai_movement.cpp does for
// the health, strike and look-at components.
class TouchScript;
class InputScript;
class Tackle;
class HealthScript;
class LookAtScript;
class AIMovement;
class Controller;
class MidPosition;
class CornerMiniGame;

// The class is a component and also implements OpponentLogic, so code that holds only that
// interface can switch its flags without this header. The state is public because sibling
// components write it directly: AIMovement sets the guard fields below.
class AICombat : public Component, public OpponentLogic {
public:
    void SetGroundBool2(bool value) override { GroundBool2 = value; }
    void SetNoAttacksAIBool2(bool value) override { NoAttacksAIBool2 = value; }
    void SetTutorialBool(bool value) override { TutorialBool = value; }
    // `enabled` is not declared in this class; it is inherited.
    void SetLogicEnabled(bool value) override { enabled = value; }
    // Defined out of line, since AIMovement is an incomplete type here and its members cannot be
    // reached from an inline body.
    void SetMovementEnabled(bool value) override;

    int Submission_ON_TopCounter = 0;
    int SuperPunchesCounter2 = 0;
    int NoTMoreThenOneClinchEvent2 = 0;
    int ClinchTwice2 = 0;
    bool NoEventBool = false;
    bool AI_IsON_TOP_Ground_Bool = false;
    Ref<Animator> AI_Animator;
    int RandomAttack = 0;
    Ref<TouchScript> touchscript;
    Ref<GameObject> JoyStickGO;
    bool TutorialBool = false;
    Vector3 Dir;
    Ref<InputScript> AI_Inputscript;
    Ref<Tackle> TackleScript;
    Ref<HealthScript> AI_HealthScript;
    Ref<LookAtScript> AI_LoockAtScript;
    Ref<LookAtScript> playerLookAtScript;
    Ref<HealthScript> player1HealthScript;
    bool MultiplayerBool = false;
    int SuperPunchesCounter = 0, SuperKicksCounter = 0;
    int SpecialAttackPunches = 0;
    int neededSpecialPunches = 0;
    bool GroundBool2 = false;
    bool GroundStartedBool = false;
    bool notmorenow = false;
    int NO_Clinch_Counter2 = 0, NotMoreThenTwoGround = 0;  // reset at each round's end
    std::vector<int> SuperPunchesF;
    std::vector<int> SuperKicksF;
    std::vector<int> TakeDownList;
    int counterinty = 0;
    bool LastPunchLeftBool = false;
    bool NoMoreAttack = false;
    float AttackTimer = 0;
    // The type is qualified because the member has the same name and hides it within the class.
    Ref<mma::AIMovement> AIMovement;
    Ref<Animator> Player1Animator;
    float MoreAgressivF = 0;
    float Player1SpeedF = 1, Player2SpeedF = 1;
    // AIMovement::BlockRoll sets this together with the animator's "BlockUp" bool. Its Escape and
    // WaitForOpponent raise "BlockUp" alone, so the two can differ.
    bool BlockingBool = false;
    // Set back to 0 by AIMovement::BlockRoll when its roll raises the guard.
    float BlockTimer = 0;
    // A percentage compared with a whole draw from 0 to 99: 0 never passes, 30 passes on 30 draws
    // of 100, 100 passes on each. AIMovement rewrites it in most of its fresh-stamina decisions,
    // so a value set elsewhere may not last.
    float Blockchance = 0;
    bool NoAttacksAIBool2 = false;
    float GroundTimerF = 0;
    float RandomGroundF = 0;
    bool DeactivateGroundForNow = false;
    int notEveryFrame = 0;
    bool gotoncebelow20 = false;
    int GroundFighterInt = 0;
    // Drawn anew with each guard that AIMovement::BlockRoll raises, from 0.00 to 0.99.
    float RandomBlockChanceTimer = 0;
    Ref<Controller> ControllerPlayer1;
    Ref<MidPosition> MidPositionScript;
    Ref<Transform> ClinchStayPos;
    bool NotCloseToTheEndOfTheRound = false;
    Ref<CornerMiniGame> MiniGameBorderScript;

    // Strike choices: the near and far bands (1-20), the middle band (1-9).
    void CombatAI3();
    void CombatAI();
    // After three hits on the opponent; its health component has set `RandomAttack` to 19 or 20.
    void CombatAI_Counter();
    // The basic strikes; each alternates the hands.
    void TapJabHead();
    void SwipeR();
    void SwipeUP();
    void TapJabBody();
    void SwipeRLow();
    void SwipeDown();
    void RandomSuperHit();
    void RandomSuperKick();
    // The combinations: a second strike 0.25 s later, a random basic strike 0.5 s after that.
    Sequence DoubleAttackAI();
    Sequence DoubleAttackAI2();
    Sequence DoubleAttackAI3();
    // Guard decisions at the start of the human's strikes (its clips' events).
    void RandomBlock(int HeadBlockBool);
    void LowKickBlock();
    void ClinchFunction();
    void Clinch_Knee_Kick();
    void ON_GroundAI();

protected:
    void Start() override;
    void Update() override;

private:
    enum class Follow { None, Jab, Uppercut, Hook };
    void FindParts();
    float Stamina() const;
    bool StrikeGate(bool dodgeToo) const;
    bool ComboGate() const;
    void BasicStrike(int first, int second, const std::string& leftState, bool alwaysClearGuard);
    void StartCombination(Follow second);
    Sequence Combination(Follow second);
    void ClinchStart(bool knee);
    void ClinchTry();
    // `names` is a bare pointer, so `n` must not exceed the length of the array behind it.
    bool AnyState(const Animator* a, int layer, const std::string* names, int n) const;

    Ref<InputScript> playerInput_;
    Ref<Tackle> playerTackle_;
};

}  // namespace mma
