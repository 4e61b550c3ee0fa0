/*
 * Ends a fight that went to the judges: it freezes the fighters, plays the closing sounds and
 * passes the outcome to the end sequence. WinPoints does the freezing at once and copies the point
 * totals to the results board, then DelayLogo waits, sets the winner flags and starts the end
 * scene. The totals must be final when WinPoints is called, because the board and the winner flag
 * are both taken from them.
 */
#include "fight/ending/winning_by_points.h"

#include "fight/ending/ending.h"
#include "fight/ending/win_board.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/round_timer.h"
#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "fight/strikes/touch_script.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {

// Hashed once at start-up, so setting the parameter needs no string lookup.
const int kStopFightBool = Animator::StringToHash("StopFightBool");

// Gives null for an empty reference as well as for a missing component, so callers need a single
// test.
template <class T>
T* On(const Ref<GameObject>& go) {
    return go ? go->GetComponent<T>() : nullptr;
}

template <class T>
void Disable(T* c) {
    if (c) c->enabled = false;
}

}  // namespace

void WinningByPoints::WinPoints() {
    // The clock hands over once; a second call would restart the sequence.
    if (decided_) return;
    decided_ = true;
    if (GameObject* mini = MiniGameGO.get()) mini->SetActive(false);
    // Inputs are reset here, before the components are disabled further down.
    for (const Ref<GameObject>* f : {&Player1, &Player2})
        if (InputScript* input = On<InputScript>(*f)) input->ResetInputScript();
    AICombat* ai = On<AICombat>(Player2);
    // Only a fight that is on the ground needs this; the call goes by method name through
    // reflection, so renaming DeactivateGround would break it without a compile error.
    if (ai && ai->GroundBool2)
        if (Tackle* tackle = On<Tackle>(Player1)) Reflect::Invoke(*tackle, "DeactivateGround", {});
    // Just the totals go over now; the flag that makes the board use them follows in DelayLogo.
    if (WinBoard* board = On<WinBoard>(WinBoardGO)) {
        board->Player1_WinningByPoints = Player1Points;
        board->Player2_WinningByPoints = Player2Points;
    }
    if (GameObject* joystick = JoyStickGO.get()) joystick->SetActive(false);
    Disable(GetComponent<Controller>());
    Disable(GetComponent<RoundTimer>());
    Disable(GetComponent<StartScript>());
    for (const Ref<GameObject>* f : {&Player1, &Player2}) {
        if (Animator* a = On<Animator>(*f)) a->SetBool(kStopFightBool, true);
        Disable(On<InputScript>(*f));
    }
    Disable(GetComponent<TouchScript>());
    Disable(ai);
    Disable(On<AIMovement>(Player2));
    StartCoroutine(DelayLogo(), "DelayLogo");
    if (Sounds* sounds = On<Sounds>(SoundsGO)) sounds->BoxingBell2();
}

// The logo sound comes 2.5 seconds after the stop, and the win sound with the end scene at 3
// seconds.
Sequence WinningByPoints::DelayLogo() {
    co_await Wait(2.5f);
    Sounds* sounds = On<Sounds>(SoundsGO);
    if (sounds) sounds->BoxLogoSoundPlay();
    co_await Wait(0.5f);
    if (StartScript* start = GetComponent<StartScript>()) start->DisableAnimations();
    if (sounds) sounds->WinSoundFunc();
    Ending* ending = GetComponent<Ending>();
    if (!ending) co_return;
    // Equal totals give the player the win.
    ending->Player1WinsBool = Player1Points >= Player2Points;
    ending->WinnerByDecissionBool = true;
    // Has to be set before StartEndScene, since the board reads it when it starts. Without it the
    // board would leave YouWonByPointsBool unset and count the fight in the fighter's win and loss
    // counters.
    if (WinBoard* board = On<WinBoard>(WinBoardGO)) board->WinningByPointsBool = true;
    ending->StartEndScene(0);
}

MMA_COMPONENT(WinningByPoints, "WinningByPoints").Method("WinPoints", &WinningByPoints::WinPoints);

}  // namespace mma
