// The dealing of the player's special buttons. It runs on the opponent's health component: every
// hit the opponent takes fills the player's bar, and each full bar lights and dresses the next
// button from the player's fighting-style order.
#include <string>

#include "fight/damage/health_script.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace mma {

namespace {

// These must match the entries of SpecialGenerationList exactly. An entry that matches none still
// lights its button but leaves the slot's fields unchanged.
const std::string kPunch = "P", kKick = "K", kGround = "G", kClinch = "CD", kClinchKnee = "CK";

// Stored as plain integers in the player's SuperBtn fields, so the numbers must stay in step with
// the code that reads them.
enum Kind { kSpecialPunch = 1, kSpecialKick = 2, kTakeDown = 3, kClinchKind = 4, kClinchKneeKind = 5 };

RectTransform* RectOf(const Ref<Image>& image) {
    Image* i = image.get();
    return i ? i->GetComponent<RectTransform>() : nullptr;
}

// A missing image measures 0, which makes its bar's multiplier 0 as well.
float Width(const Ref<Image>& image) {
    const RectTransform* r = RectOf(image);
    return r ? r->sizeDelta.x : 0;
}

void SetWidth(const Ref<Image>& image, float width) {
    if (RectTransform* r = RectOf(image)) r->sizeDelta.x = width;
}

// The next entry of an image list: its counter wraps before it is read and rises after. An empty
// list gives no image and leaves its counter alone.
int Next(const std::vector<Ref<Sprite>>& list, int& counter, Sprite** sprite) {
    // The -1 tells the caller that nothing was picked, and `*sprite` keeps the null it was given.
    if (list.empty()) return -1;
    // With three images, a counter of 3 becomes 0: entry 0 is used and the counter is left at 1.
    if (counter < 0 || counter >= static_cast<int>(list.size())) counter = 0;
    const int at = counter++;
    *sprite = list[static_cast<std::size_t>(at)].get();
    // The stand-up dealing stores this index as the slot's punch or kick ID, so the order of an
    // image list decides which ID goes with which picture.
    return at;
}

void Show(const Ref<GameObject>& go) {
    if (GameObject* g = go.get()) g->SetActive(true);
}

void Dress(GameObject* button, Sprite* sprite) {
    if (!button) return;
    // A null sprite is assigned too and clears the picture. The ground dealing avoids that by
    // calling this only after a successful Next.
    if (auto* image = button->GetComponent<Image>()) image->sprite = sprite;
}

// The slot's fields on the player's strike component.
struct Slot {
    int* kind;
    int* punch;
    int* kick;
    Ref<GameObject>* ground;
};

// The pointers lead into the given component, so a Slot must not outlive it. Any number other than
// 1 or 2 means the third slot.
Slot SlotOf(InputScript& in, int n) {
    switch (n) {
        case 1: return {&in.SuperBtn1Int, &in.Punch_ID1, &in.Kick_ID1, &in.GroundBtnGO1};
        case 2: return {&in.SuperBtn2Int, &in.Punch_ID2, &in.Kick_ID2, &in.GroundBtnGO2};
        default: return {&in.SuperBtn3Int, &in.Punch_ID3, &in.Kick_ID3, &in.GroundBtnGO3};
    }
}

Ref<GameObject>* ControllerSlot(Controller& c, int n) {
    switch (n) {
        case 1: return &c.GroundBtnGO1;
        case 2: return &c.GroundBtnGO2;
        default: return &c.GroundBtnGO3;
    }
}

}  // namespace

// Takes each bar's full width from the scene, divides it by the hits needed and empties the bar. A
// bar 300 wide with 10 hits grows by 30 a hit. It must run before the first hit and only once,
// because a second run would measure the emptied bar. An interval of 0 gives a multiplier of 0
// instead of a division by zero.
void HealthScript::SetUpSpecialBars() {
    SuperBarMultiplicator = SuperPunchIntervall != 0 ? Width(KickBarOtherPlayer) / static_cast<float>(SuperPunchIntervall) : 0;
    SetWidth(KickBarOtherPlayer, 0);
    GroundBarMultiplicator =
        GroundPunchIntervall2 != 0 ? Width(GroundBarImage) / static_cast<float>(GroundPunchIntervall2) : 0;
    SetWidth(GroundBarImage, 0);
}

void HealthScript::PlayParticleSound() {
    AudioSource* source = ParticleSoundGO.get();
    if (!source) return;
    // The clip goes in before Play, which starts whatever clip the source holds.
    source->clip = ParticleSound;
    source->Play();
}

// Counts one hit per call. When the bar is full it shows the next of three buttons, writes that
// button's kind and ID into the player's slot, and starts the count again.
void HealthScript::DealStandUpSpecial() {
    // The count rises before the test, so with an interval of 10 the tenth hit deals the button.
    if (++SuperPunchHits >= SuperPunchIntervall) {
        const int n = ++SuperPunchBtnCounter;
        // Wrapped before reading, so the style order repeats. An empty list gives 0 here, and the
        // check for an empty list below prevents the read.
        if (SpecialGenerationCounter < 0 || SpecialGenerationCounter >= static_cast<int>(SpecialGenerationList.size()))
            SpecialGenerationCounter = 0;
        const Ref<GameObject>& buttonRef = n == 1 ? SuperPunchBtn1 : n == 2 ? SuperPunchBtn2 : SuperPunchBtn3;
        GameObject* button = buttonRef.get();
        Show(buttonRef);
        PlayParticleSound();

        // No style order (a record without one) shows the button undressed.
        InputScript* human = Other_Inputscript.get();
        if (human && !SpecialGenerationList.empty()) {
            const std::string& code = SpecialGenerationList[static_cast<std::size_t>(SpecialGenerationCounter)];
            Slot slot = SlotOf(*human, n);
            Controller* controller = Controller_Script.get();
            Ref<GameObject>* controllerSlot = controller ? ControllerSlot(*controller, n) : nullptr;
            // Keeps the ground slots of the strike component and the controller in step. Takedowns
            // and both clinches put the button there; punches and kicks take it out, since the
            // same button may have held a ground move in an earlier round.
            auto groundSlot = [&](bool take) {
                if (take) {
                    *slot.ground = buttonRef;
                    if (controllerSlot) *controllerSlot = buttonRef;
                    return;
                }
                // Cleared only if it holds this very button, so a different object in the slot is
                // left alone.
                if (slot.ground->get() == button) *slot.ground = Ref<GameObject>();
                if (controllerSlot && controllerSlot->get() == button) *controllerSlot = Ref<GameObject>();
            };
            Sprite* sprite = nullptr;
            if (code == kPunch) {
                const int at = Next(PunchImage, PunchImage_Counter, &sprite);
                Dress(button, sprite);
                // With an empty image list the slot keeps its old ID, though its kind still
                // changes.
                if (at >= 0) *slot.punch = at;
                *slot.kind = kSpecialPunch;
                groundSlot(false);
            } else if (code == kKick) {
                const int at = Next(KickImage, KickImage_Counter, &sprite);
                Dress(button, sprite);
                if (at >= 0) *slot.kick = at;
                *slot.kind = kSpecialKick;
                groundSlot(false);
            } else if (code == kGround) {
                Next(GroundImage, GroundImage_Counter, &sprite);
                Dress(button, sprite);
                *slot.kind = kTakeDown;
                groundSlot(true);
            } else if (code == kClinch) {
                Dress(button, ClinchImage.get());
                *slot.kind = kClinchKind;
                groundSlot(true);
            } else if (code == kClinchKnee) {
                Dress(button, Clinch_Knee_Image.get());
                *slot.kind = kClinchKneeKind;
                groundSlot(true);
            }
        }

        // After the third button the next full bar returns to the first.
        if (SuperPunchBtnCounter >= 3) SuperPunchBtnCounter = 0;
        SuperPunchHits = 0;
        // Moves on separately from the button counter, so the style order need not have three
        // entries. With five, the fourth full bar puts the fourth entry on button 1.
        ++SpecialGenerationCounter;
    }
    // Drawn after the reset, so the hit that fills the bar also shows it empty.
    SetWidth(KickBarOtherPlayer, SuperBarMultiplicator * static_cast<float>(SuperPunchHits));
}

// The ground counterpart of DealStandUpSpecial, with its own hit count, bar and buttons. It writes
// no slot fields; it only shows and dresses the buttons.
void HealthScript::DealGroundSpecial() {
    if (++SuperGroundAttacks >= GroundPunchIntervall2) {
        const int n = ++SuperGroundBtnCounter;
        const Tackle* tackle = GetComponent<Tackle>();
        // Chooses between the normal and the _Passiv buttons. Without a Tackle component the
        // normal ones are shown.
        const bool bottom = tackle && tackle->Player1_LAY_On_Ground_Bool;
        Sprite* sprite = nullptr;
        switch (n) {
            case 1:
                PlayParticleSound();
                Show(bottom ? SuperGroundBtn1_Passiv : SuperGroundBtn1);
                // `!bottom` is tested first so that a _Passiv button does not use up an image from
                // the rotation.
                if (!bottom && Next(Elbow_Images, Elbow_Images_Counter, &sprite) >= 0) Dress(SuperGroundBtn1.get(), sprite);
                break;
            case 2:
                PlayParticleSound();
                Show(bottom ? SuperGroundBtn2_Passiv : SuperGroundBtn2);
                if (!bottom && Next(Hammer_Images, Hammer_Images_Counter, &sprite) >= 0)
                    Dress(SuperGroundBtn2.get(), sprite);
                break;
            default:
                if (bottom) {
                    PlayParticleSound();
                    Show(SuperGroundBtn3_Passiv);
                } else {
                    Show(SuperGroundBtn3);
                    if (Next(SubmissionImage, SubmissionImage_Counter, &sprite) >= 0)
                        Dress(SuperGroundBtn3.get(), sprite);
                    PlayParticleSound();
                }
                // The third button ends the round, so the next full bar starts again at button 1.
                SuperGroundBtnCounter = 0;
                break;
        }
        SuperGroundAttacks = 0;
    }
    SetWidth(GroundBarImage, GroundBarMultiplicator * static_cast<float>(SuperGroundAttacks));
}

// True while either damage flag of the contest is set. The contest component sits on the object
// that Tackle refers to, and any missing link on the way gives false.
bool HealthScript::SubmissionContestRuns() const {
    const Tackle* tackle = GetComponent<Tackle>();
    const GameObject* game = tackle ? tackle->CornerMiniGame.get() : nullptr;
    const mma::CornerMiniGame* contest = game ? game->GetComponent<mma::CornerMiniGame>() : nullptr;
    return contest && (contest->Player1_DMG_MiniGame || contest->Player2_DMG_MiniGame);
}

// Starts the ground dealing over and hides all six buttons. The image counters are kept, so the
// pictures carry on from where they were, and the bar is redrawn only at the next
// DealGroundSpecial.
void HealthScript::ResetGroundBtns() {
    SuperGroundAttacks = 0;
    SuperGroundBtnCounter = 0;
    for (const Ref<GameObject>* b : {&SuperGroundBtn1, &SuperGroundBtn2, &SuperGroundBtn3, &SuperGroundBtn1_Passiv,
                                     &SuperGroundBtn2_Passiv, &SuperGroundBtn3_Passiv})
        if (GameObject* go = b->get()) go->SetActive(false);
}

// The ground game calls these by name. The type itself is registered beside its class.
namespace {
// The variable exists so that its initializer runs at load and adds the two methods; its value is
// not read, hence the attribute.
[[maybe_unused]] const bool kDealingRegistered = [] {
    ComponentRegistrar<HealthScript>(Reflect::Register(std::type_index(typeid(HealthScript)), "HealthScript"))
        .Method("ResetGroundBtns", &HealthScript::ResetGroundBtns)
        .Method("PlayParticleSound", &HealthScript::PlayParticleSound);
    return true;
}();
}  // namespace

}  // namespace mma
