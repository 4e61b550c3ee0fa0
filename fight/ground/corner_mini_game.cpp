/*
 * Runs the button-pushing contests of the ground fight and the clinch, all on one shared progress
 * bar. A start method resets the bar and raises the flag of its contest; ButtonPushEnergy then
 * adds to CurrentSize while FixedUpdate drains it, eases the bar towards it and watches the time
 * limit. A full bar and an expired limit lead to opposite outcomes for takedowns and ground
 * positions, and each outcome clears its flag and informs the Tackle components. Level counters
 * that change from contest to contest scale the drain, so they set the difficulty.
 */
#include "fight/ground/corner_mini_game.h"

#include <algorithm>

#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ground/tackle.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace mma {

namespace {

// Parameter ids are hashed once, at start-up, rather than on each call.
const int kSubmissionInt = Animator::StringToHash("SubmissionInt");
const int kRejectTacle = Animator::StringToHash("RejectTacle");

// The bar's easing towards its content, in seconds.
constexpr float kSmoothTime = 1.0f;

}  // namespace

// Looks a component up on first use and keeps it in the given reference. A failed lookup leaves
// the reference empty, so it's tried again next time, which covers fighters that aren't assigned
// yet.
template <class T>
T* CornerMiniGame::Kept(Ref<T>& kept, const Ref<GameObject>& fighter) {
    if (!kept)
        if (GameObject* g = fighter.get()) kept = g->GetComponent<T>();
    return kept.get();
}

namespace {

// Levels are difficulties: a negative one would make the drain fill the bar by itself.
int Floored(int level) { return std::max(level, 0); }

}  // namespace

// Measures the bar and the fighters once. It's called from Awake, from every reset and from a
// push, whichever comes first, so no path works with an unmeasured bar.
void CornerMiniGame::Init() {
    if (initialised_) return;
    initialised_ = true;
    if (Image* img = ProgressBarImg.get()) bar_ = img->GetComponent<RectTransform>();
    if (HealthScript* h = HumanHealth()) MaxHealth_Player1 = h->StartLife;
    if (HealthScript* h = AiHealth()) MaxHealth_Player2 = h->StartLife;
    // One tick is 1/150 of the starting life, so 300 life gives 2. A hold with its own damage
    // value replaces this later.
    Damage_Tick_Player1 = MaxHealth_Player1 / 150;
    Damage_Tick_Player2 = MaxHealth_Player2 / 150;
    CurrentSize = 0;
    // The full height is read before the bar is set to 0 below; the other way round, the maximum
    // would be 0 and any push would fill it.
    MaxSizeF = BarHeight();
    // Height per unit of CurrentSize: a bar 300 high with IntervallGet at 20 gives 15 per push. A
    // zero IntervallGet gives 0 instead of a division by zero.
    SizeMultiplicator = IntervallGet != 0 ? MaxSizeF / IntervallGet : 0;
    SetBarHeight(0);
    Player1DmgMiniGame_Counter = 1;
}

void CornerMiniGame::Awake() {
    // The scene may create the object shown; a contest start wakes it already initialised.
    const bool first = !initialised_;
    Init();
    if (first) Hide();
}

float CornerMiniGame::BarHeight() const {
    RectTransform* rect = bar_.get();
    return rect ? rect->rect().height : 0.0f;
}

void CornerMiniGame::SetBarHeight(float height) {
    RectTransform* rect = bar_.get();
    if (!rect) return;
    // Changes sizeDelta by the difference instead of assigning the height, because with stretched
    // anchors the rect's height also includes the space between them.
    rect->sizeDelta.y += height - rect->rect().height;
}

void CornerMiniGame::Hide() { gameObject()->SetActive(false); }

// Keeps the bar visible while a hold or a clinch is still on, since a full bar doesn't necessarily
// end those.
void CornerMiniGame::HideUnlessHeld() {
    if (Player1_DMG_MiniGame || Player2_DMG_MiniGame || Clich_Stay_Event) return;
    Player1DmgMiniGame_Counter = 1;
    Hide();
}

void CornerMiniGame::Tutorial(const char* hook) {
    if (!TutorialBool) return;
    if (GameObject* tutorial = TutorialGO.get()) tutorial->SendMessage(hook);
}

// Sets both fighters' animators to the same value so that their paired ground animations stay
// matched.
void CornerMiniGame::BothSubmissionInt(int value) {
    for (Animator* a : {Kept(humanAnim_, Player_1), Kept(aiAnim_, Player_2)})
        if (a) a->SetInteger(kSubmissionInt, value);
}

void CornerMiniGame::BothRejectTacle() {
    for (Animator* a : {Kept(humanAnim_, Player_1), Kept(aiAnim_, Player_2)})
        if (a) a->SetBool(kRejectTacle, true);
}

void CornerMiniGame::BothLookTimer(float value) {
    for (LookAtScript* look : {Kept(humanLook_, Player_1), Kept(aiLook_, Player_2)})
        if (look) look->TimerFloat = value;
}

int CornerMiniGame::MultiplayerDraw() { return world().random().Range(-1, 1); }

void CornerMiniGame::NewExchange() {
    for (Tackle* t : {HumanTackle(), AiTackle()})
        if (t) t->NewExchange();
}

// ---- contest starts ----

void CornerMiniGame::ResetMiniBar() {
    // Has to precede SetActive below: if that call wakes the object for the first time, Awake then
    // finds it initialised and doesn't hide the bar again.
    Init();
    timer = 0;
    CurrentSize = 0;
    EventTimer = 0;
    // The default limit; a start method that needs another one sets it after this call, or it
    // would be overwritten here.
    CompleteEventTime = 2.5f;
    SetBarHeight(0);
    gameObject()->SetActive(true);
}

// Clears every contest flag, which ResetMiniBar on its own leaves alone.
void CornerMiniGame::ResetMiniBarAll() {
    ResetMiniBar();
    Player1_DMG_MiniGame = Player2_DMG_MiniGame = false;
    AI_TackleDownBool = PlayerTackleDown = false;
    PlayerGetTackledContinue = PlayerPlayer_On_Ground = false;
    // A forced end also ends a clinch and a hold still being set up: left set, they would join the
    // next contest (its drain, regeneration and outcomes, or the wrong hold's damage).
    Clich_Stay_Event = false;
    Regend_Max_Life = 0;
    ArmBarBool = KneeBarBool = GuitineBool = false;
}

void CornerMiniGame::StartMiniGameTackleDown() {
    ResetMiniBar();
    NewExchange();
    // Each attempt raises the level and with it the drain; a failed one lowers it again by two in
    // FixedUpdate.
    ++I_TackledownCounter;
    PlayerTackleDown = true;
    if (TutorialBool) {
        // Starting at -100 stretches the limit of 2.5 seconds to 102.5, leaving time for the
        // tutorial.
        EventTimer = -100;
        Tutorial("FreezeTutorial_TakeDown");
    }
}

void CornerMiniGame::AI_TackleDown() {
    ResetMiniBar();
    NewExchange();
    // The level grows by one with each attempt and is fixed at 6 in the tutorial.
    AI_TackleStrength = TutorialBool ? 6 : AI_TackleStrength + 1;
    AI_TackleDownBool = true;
}

// Opens a clinch with a limit of 3.75 seconds. Who started it decides who regains life: the player
// through pushes, or the opponent through the ticks in FixedUpdate.
void CornerMiniGame::StartStay_Clinch_Attacker(int Player_Attacker) {
    ResetMiniBar();
    NewExchange();
    Tutorial("FreezeTutorial_Clinch");
    RegenPowerClinch_AI = 1.25f;
    Regend_Max_Life = 0;
    // The level climbs to 4 and then returns to 2, so later clinches run 2, 3, 4, 2 and so on.
    if (++ClinchInt_Player_Clinch_Attacker > 4) ClinchInt_Player_Clinch_Attacker = 2;
    Player1_Started_Clinch = Player_Attacker == 1;
    if (CameraScript* cam = MainCamScript.get()) cam->CamShakingBool = true;
    CompleteEventTime = 3.75f;
    Clich_Stay_Event = true;
}

void CornerMiniGame::StartMiniGameDMG_Player1() {
    ResetMiniBar();
    NewExchange();
    CompleteEventTime = 5;
    // A fixed drain level of 4 for the player's own hold; it goes back to 1 when the bar is hidden
    // after the contest.
    Player1DmgMiniGame_Counter = 4;
    // The hold being set up picks the damage per push. With none of the three flags set, the tick
    // keeps its earlier value.
    if (ArmBarBool) Damage_Tick_Player2 = ArmbarDmg_P1;
    else if (KneeBarBool) Damage_Tick_Player2 = KneeBarDmg_P1;
    else if (GuitineBool) Damage_Tick_Player2 = GuitineDmg_P1;
    // The choice is used up here, so it can't carry over to the next hold, whichever fighter
    // starts it.
    ArmBarBool = KneeBarBool = GuitineBool = false;
    Player1_DMG_MiniGame = true;
}

// Here the player pushes to get out while each tick in FixedUpdate hurts him. The drain takes its
// level from AI_TackleStrength, so the opponent's takedown record also decides how hard the escape
// is.
void CornerMiniGame::StartMiniGameDMG_Player2() {
    ResetMiniBar();
    NewExchange();
    CompleteEventTime = 5;
    if (ArmBarBool) Damage_Tick_Player1 = ArmbarDmg_P2;
    else if (KneeBarBool) Damage_Tick_Player1 = KneeBarDmg_P2;
    else if (GuitineBool) Damage_Tick_Player1 = GuitineDmg_P2;
    ArmBarBool = KneeBarBool = GuitineBool = false;
    Player2_DMG_MiniGame = true;
}

void CornerMiniGame::StartContinueMiniGame() {
    ResetMiniBar();
    NewExchange();
    if (GameObject* buttons = GroundButtons.get()) buttons->SetActive(false);
    // Multiplayer adds a random draw to the usual step of one, and the floor keeps the level from
    // going negative.
    if (Multiplayerbool) PlayerGetTackledContinue_Counter = Floored(PlayerGetTackledContinue_Counter + 1 + MultiplayerDraw());
    else ++PlayerGetTackledContinue_Counter;
    if (TutorialBool) {
        // Comes after the normal step so that the tutorial always plays at level 1.
        PlayerGetTackledContinue_Counter = 1;
        EventTimer = -100;
    }
    PlayerGetTackledContinue = true;
}

void CornerMiniGame::StartContinueMiniGame_Player_On_Ground() {
    ResetMiniBar();
    NewExchange();
    if (GameObject* buttons = GroundButtons.get()) buttons->SetActive(false);
    if (Multiplayerbool) {
        // Remembers the level from before the first multiplayer change; it becomes the restart
        // value when the counter drops below 0.
        if (!CalcOnceIt) {
            CalcOnceIt = true;
            GroundCounterStrenghtOfAI = Player_On_Ground_Counter;
        }
        Player_On_Ground_Counter += -2 + MultiplayerDraw();
        if (Player_On_Ground_Counter < 0) Player_On_Ground_Counter = Floored(GroundCounterStrenghtOfAI);
    } else if (--Player_On_Ground_Counter <= 0) {
        Player_On_Ground_Counter = 4;
    }
    if (TutorialBool) {
        // Level 0 switches the drain off, so the tutorial bar can't shrink.
        Player_On_Ground_Counter = 0;
        Tutorial("FreezeGround_bottom_Clinch_Hints");
    }
    PlayerPlayer_On_Ground = true;
}

// ---- outcomes ----

void CornerMiniGame::ClinchEnds() {
    // Cleared first of all, so that a following HideUnlessHeld no longer sees a clinch to wait
    // for.
    Clich_Stay_Event = false;
    BothSubmissionInt(500);
    if (Tackle* human = HumanTackle()) human->EndGroundDelay(0.35f);
    if (CameraScript* cam = MainCamScript.get()) cam->CamShakingBool = false;
    Tutorial("EndOf_Clinch_Event_Tutorial");
}

// Shared end of both fighters' holds on timeout. SubmissionEventInt selects which Tackle ends the
// ground phase and after what delay, for example 1.95 seconds through the player's for event 1.
void CornerMiniGame::HoldEnds() {
    if (CameraScript* cam = MainCamScript.get()) cam->GroundBool = false;
    BothSubmissionInt(500);
    Tackle* human = HumanTackle();
    Tackle* ai = AiTackle();
    if (SubmissionEventInt == 1) {
        if (human) human->EndGroundDelay(1.95f);
    } else if (SubmissionEventInt == 4 || SubmissionEventInt == 5) {
        if (human) human->EndGroundDelay(0.75f);
    } else if (SubmissionEventInt == 0) {
        if (ai) ai->EndGroundDelay(0.75f);
    }
}

// Works in three stages: a tick per Interval with drain, damage, regeneration and the full-bar
// check, then the easing of the bar on each step, then the time limit. The bar has to be eased
// before the limit is tested, since that test compares its height.
void CornerMiniGame::FixedUpdate() {
    const float dt = world().time().deltaTime;
    Tackle* human = HumanTackle();
    Tackle* ai = AiTackle();
    timer += dt;
    if (timer > Interval) {
        if (Clich_Stay_Event && !Player1_Started_Clinch)
            if (HealthScript* h = AiHealth()) {
                // With 300 starting life and a regeneration of 1.25 this is 2.5 per tick. The
                // clinch ends once the sum passes 15% of the starting life, here 45, which takes
                // 19 ticks without any push.
                h->LifeFloat = RegenPowerClinch_AI * h->StartLife / 150;
                Regend_Max_Life += h->LifeFloat;
                h->UpdateLife();
                if (Regend_Max_Life > 0.15f * h->StartLife) {
                    Regend_Max_Life = 0;
                    h->CriticalCounter -= 4;
                    ClinchEnds();
                    Hide();
                }
            }
        // A share of the current size, not a fixed amount: with HardTime 1 and IntervallGet 20 it
        // is -0.0425, so level 4 takes 17% per tick. An empty bar therefore loses nothing.
        const float drain = IntervallGet != 0 ? HardTime * -0.85f / IntervallGet : 0.0f;
        const std::pair<bool, int> contests[] = {
            {Player1_DMG_MiniGame, Player1DmgMiniGame_Counter}, {PlayerGetTackledContinue, PlayerGetTackledContinue_Counter},
            {PlayerPlayer_On_Ground, Player_On_Ground_Counter},  {PlayerTackleDown, I_TackledownCounter},
            {AI_TackleDownBool, AI_TackleStrength},              {Player2_DMG_MiniGame, AI_TackleStrength}};
        for (const auto& [on, level] : contests)
            if (on) CurrentSize += CurrentSize * drain * static_cast<float>(level);
        if (Player2_DMG_MiniGame)
            if (HealthScript* h = HumanHealth()) {
                // A missing Tackle makes the damage 0 instead of failing.
                h->LifeFloat = Damage_Tick_Player1 * (human ? human->MultiplyDmgValue : 0.0f) * 1.1f;
                Tackle::GroundIntake(h, 500);
            }
        if (Clich_Stay_Event && IntervallGet != 0)
            CurrentSize += CurrentSize / IntervallGet * HardTime * static_cast<float>(ClinchInt_Player_Clinch_Attacker) * -0.75f;
        // A high level can take more than the whole size in one tick, which would otherwise leave
        // a negative bar.
        CurrentSize = std::max(CurrentSize, 0.0f);
        timer = 0;

        // Catches a bar that has been eased past its full height, as a push itself stops it at
        // MaxSizeF. For a clinch this is the way a full bar ends it, because ButtonPushEnergy has
        // no such step.
        if (BarHeight() > MaxSizeF) {
            SetBarHeight(0);
            if (PlayerTackleDown) {
                if (human) human->ContinueGround();
                PlayerTackleDown = false;
            }
            if (Clich_Stay_Event) ClinchEnds();
            if (AI_TackleDownBool) {
                if (ai) ai->EndGroundDelay(1.25f);
                AI_TackleDownBool = false;
                // Two levels off after a repelled takedown, against one added per attempt, so the
                // opponent's next try is easier to resist.
                AI_TackleStrength = Floored(AI_TackleStrength - 2);
            }
            if (PlayerGetTackledContinue) {
                if (human) human->ContinueGroundDelay();
                BothSubmissionInt(501);
                PlayerGetTackledContinue = false;
            }
            if (PlayerPlayer_On_Ground) {
                if (human) human->EndGround();
                BothSubmissionInt(500);
                PlayerPlayer_On_Ground = false;
                Tutorial("END_Ground");
            }
            HideUnlessHeld();
        }
    }

    float height = BarHeight();
    // Eases towards the size after drain, while a push sets the height directly; the bar thus
    // jumps up and glides down.
    height = Mathf::SmoothDamp(height, CurrentSize * SizeMultiplicator, ZeroV.y, kSmoothTime, dt);
    SetBarHeight(height);

    EventTimer += dt;
    // Time is up without a full bar, so each contest takes its unfilled outcome: the player's
    // takedown is rejected, the opponent's succeeds, and the ground positions go against the
    // player.
    if (EventTimer > CompleteEventTime && BarHeight() < MaxSizeF) {
        EventTimer = 0;
        if (PlayerTackleDown) {
            if (human) human->EndGroundDelay(1.4f);
            BothLookTimer(2);
            BothRejectTacle();
            // The failed takedown lowers the level by two, in multiplayer also by the draw, and
            // never below 0.
            I_TackledownCounter = Floored(I_TackledownCounter + (Multiplayerbool ? MultiplayerDraw() : 0) - 2);
            PlayerTackleDown = false;
        }
        if (Clich_Stay_Event) ClinchEnds();
        if (AI_TackleDownBool) {
            if (ai) {
                ai->ContinueGround();
                ai->Correcty_MY_POSITION();
            }
            AI_TackleDownBool = false;
        }
        if (PlayerGetTackledContinue) {
            BothSubmissionInt(500);
            if (human) human->EndGroundDelay(1.75f);
            PlayerGetTackledContinue_Counter =
                Floored(PlayerGetTackledContinue_Counter + (Multiplayerbool ? MultiplayerDraw() : 0) - 2);
            PlayerGetTackledContinue = false;
        }
        if (PlayerPlayer_On_Ground) {
            BothSubmissionInt(501);
            if (human) human->ContinueGround();
            PlayerPlayer_On_Ground = false;
        }
        // The player's own hold lasts until the limit; filling the bar doesn't end it.
        if (Player1_DMG_MiniGame) {
            HoldEnds();
            Player1_DMG_MiniGame = false;
        }
        if (Player2_DMG_MiniGame) {
            HoldEnds();
            Player2_DMG_MiniGame = false;
        }
        Player1DmgMiniGame_Counter = 1;
        Hide();
    }
}

// Adds one unit per push, applies the effect a push has in holds and clinches, and resolves the
// contest once the bar is past full. The player does the pushing whoever attacks, so a full bar
// completes his own takedown but fends off the opponent's.
void CornerMiniGame::ButtonPushEnergy() {
    Init();
    Tackle* human = HumanTackle();
    Tackle* ai = AiTackle();
    CurrentSize += 1;
    SetBarHeight(CurrentSize * SizeMultiplicator);
    if (Player1_DMG_MiniGame)
        if (HealthScript* h = AiHealth()) {
            // In the player's hold each push deals the damage, so faster pushing hurts more within
            // the five seconds.
            h->LifeFloat = Damage_Tick_Player2 * (ai ? ai->MultiplyDmgValue : 0.0f) * 1.1f;
            Tackle::GroundIntake(h, 500);
        }
    if (Clich_Stay_Event) {
        if (Player1_Started_Clinch) {
            if (HealthScript* h = HumanHealth()) {
                // In a clinch the player started, a push brings 1/120 of his starting life: 2.5 of
                // 300.
                h->LifeFloat = h->StartLife / 150 * 1.25f;
                h->UpdateLife();
            }
        } else if (MaxSizeF != 0) {
            // The fuller the bar, the less the opponent regains per tick: 1.25 at the bottom, 0.75
            // at half height and about 0.25 at the top.
            RegenPowerClinch_AI = 1.25f - BarHeight() / MaxSizeF;
        }
    }
    // The bar has to pass the maximum, not just reach it: at 15 per push and a height of 300, the
    // twentieth push isn't enough without drain, and the twenty-first is.
    if (BarHeight() <= MaxSizeF) return;
    SetBarHeight(MaxSizeF);
    if (PlayerTackleDown) {
        if (human) human->ContinueGround();
        PlayerTackleDown = false;
    }
    if (AI_TackleDownBool) {
        // Cleared along with the outcome so that the time limit in FixedUpdate can't also count
        // the takedown as a success.
        AI_TackleDownBool = false;
        BothLookTimer(2);
        if (ai) ai->EndGroundDelay(1.4f);
        BothRejectTacle();
    }
    if (Player2_DMG_MiniGame) {
        BothSubmissionInt(500);
        if (ai) {
            ai->EndGroundDelay(1.75f);
            ai->EndGroundDelay(SubmissionEventInt == 1 ? 1.95f : 0.75f);
        }
        Player2_DMG_MiniGame = false;
        Hide();
    }
    if (PlayerGetTackledContinue) {
        if (human) human->ContinueGroundDelay();
        BothSubmissionInt(501);
        PlayerGetTackledContinue = false;
    }
    if (PlayerPlayer_On_Ground) {
        BothSubmissionInt(500);
        if (human) human->EndGroundDelay(1.25f);
        PlayerPlayer_On_Ground = false;
        Tutorial("END_Ground");
    }
    // Hides the bar after an outcome, but lets it stay for a clinch or the player's hold, which
    // FixedUpdate brings to an end.
    HideUnlessHeld();
}

MMA_COMPONENT(CornerMiniGame, "CornerMiniGame")
    .Method("StartMiniGameTackleDown", &CornerMiniGame::StartMiniGameTackleDown)
    .Method("AI_TackleDown", &CornerMiniGame::AI_TackleDown)
    .Method("StartStay_Clinch_Attacker", &CornerMiniGame::StartStay_Clinch_Attacker)
    .Method("StartMiniGameDMG_Player1", &CornerMiniGame::StartMiniGameDMG_Player1)
    .Method("StartMiniGameDMG_Player2", &CornerMiniGame::StartMiniGameDMG_Player2)
    .Method("StartContinueMiniGame", &CornerMiniGame::StartContinueMiniGame)
    .Method("StartContinueMiniGame_Player_On_Ground", &CornerMiniGame::StartContinueMiniGame_Player_On_Ground)
    .Method("ButtonPushEnergy", &CornerMiniGame::ButtonPushEnergy)
    .Method("ResetMiniBar", &CornerMiniGame::ResetMiniBar)
    .Method("ResetMiniBarAll", &CornerMiniGame::ResetMiniBarAll);

}  // namespace mma
