/*
 * Counts a round down in minutes and seconds, speeding the clock up by SpeedTime until the last
 * ten seconds. When TimeInt falls below zero, Update either hands over to StartScript::NextRound
 * or, after the third round, sends "WinPoints". Either way it disables itself; StartScript resets
 * the clock and enables it again for the next round.
 */
#include "fight/rounds/round_timer.h"

#include <string>

#include "fight/opponent/ai_combat.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/start_script.h"
#include "fight/strikes/controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"

namespace mma {

void RoundTimer::Awake() {
    RoundsInt1 = 1;
    if (Text* text = RoundTimerText.get()) text->text = "5:00";
}

void RoundTimer::ResetTimer() {
    timer = 0;
    TimeInt = 5;
}

void RoundTimer::SetCloseToTheEnd(bool close) {
    // Both fields take the value as it is, so true means that the end is near, contrary to their
    // names.
    if (Controller* c = controllerscript.get()) c->NotCloseToTheEndOfTheRound = close;
    if (AICombat* ai = aiscript.get()) ai->NotCloseToTheEndOfTheRound = close;
}

void RoundTimer::LastTenSeconds() {
    PlaySoundOnce = true;
    SpeedTime = 1;
    if (GameObject* go = SoundsGO.get())
        if (Sounds* sounds = go->GetComponent<Sounds>()) sounds->RoundEndsTappingFunc();
}

void RoundTimer::Update() {
    timer -= world().time().deltaTime * SpeedTime;
    Text* text = RoundTimerText.get();
    if (timer < 9.49f) {
        if (text) text->text = std::to_string(TimeInt) + ":0" + FormatFixed0(timer);
        if (TimeInt <= 0) SetCloseToTheEnd(true);
    } else {
        SetCloseToTheEnd(false);
        const int whole = static_cast<int>(timer);
        if (whole != oldtime) {
            if (text) text->text = std::to_string(TimeInt) + ":" + FormatFixed0(timer);
            oldtime = whole;
        }
    }
    // A new round starts at timer 0 and TimeInt 5, so its first update lands here and makes it 60
    // seconds and 4 minutes. The minutes 4 to 0 then run out, and -1 ends the round.
    if (timer < 0.49f) {
        timer = 60;
        TimeInt -= 1;
    }
    if (TimeInt == 0 && timer < 10 && !PlaySoundOnce) LastTenSeconds();

    // A frame long enough to carry the last minute past its final ten seconds still ends the
    // round; the tapping and the real-time clock are caught up first.
    if (TimeInt > -1) return;
    if (!PlaySoundOnce) LastTenSeconds();

    RoundsInt1 += 1;
    if (RoundsInt1 > 3) {
        // The decision takes over from here, once; it stops the clock itself as well.
        enabled = false;
        if (GameObject* logic = GameLogicGO.get()) logic->SendMessage("WinPoints");
        return;
    }
    if (Text* rounds = RoundsText.get()) rounds->text = "Round: " + std::to_string(RoundsInt1);
    if (RoundsInt1 == 2)
        if (GameObject* image = Round2ImageGO.get()) image->SetActive(true);
    if (RoundsInt1 == 3)
        if (GameObject* image = Round3ImageGO.get()) image->SetActive(true);
    if (GameObject* logic = GameLogicGO.get())
        if (StartScript* start = logic->GetComponent<StartScript>()) start->NextRound();
    // The 3 is not what the next round starts with: StartScript::NextRound1 calls ResetTimer,
    // which sets 5, before EnableALL starts the clock again.
    timer = 0;
    TimeInt = 3;
    if (text) text->text = "5:00";
    PlaySoundOnce = false;
    SpeedTime = 2.5f;
    enabled = false;
}

MMA_COMPONENT(RoundTimer, "RoundTimer").Method("ResetTimer", &RoundTimer::ResetTimer);

}  // namespace mma
