/*
 * Moves boosts from the stock in the preferences to the fighter's save record and redraws the
 * screen to match. Start shows the stored stock; Add_Boost_Points checks the limits, stores both
 * sides as one group and only then redraws the attributes and plays the flash. After Start the
 * stock changes through CalcBoost. BookedAddress is worked out afresh on each use, so it follows a
 * change of "Player1".
 */
#include "development/boosts.h"

#include "foundation/fighter_record.h"
#include "foundation/play_single_audio.h"
#include "foundation/ui_sequence.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(Boosts, "Boosts")
    .Method("CalcBoost", &Boosts::CalcBoost)
    .Method("Add_Boost_Points", &Boosts::Add_Boost_Points)
    .Method("CalcAndShow_Boosts", &Boosts::CalcAndShow_Boosts);

std::string Boosts::BookedAddress() const {
    return FighterRecord::Address(world().Get<PrefsStore>().GetString("Player1"), "Boosts");
}

void Boosts::PlayRefusal() {
    if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

void Boosts::Start() {
    CurrentBoost = world().Get<PrefsStore>().GetInt("Boosts");
    if (auto* label = GetComponent<Text>()) label->text = IntToText(CurrentBoost);
}

// Starts from the stored stock, not from CurrentBoost, so a change made elsewhere is picked up: 4
// stored and -1 added shows and stores 3. It keeps no floor at 0, so the caller checks the stock
// before taking from it.
void Boosts::CalcBoost(int addBoost) {
    auto& prefs = world().Get<PrefsStore>();
    CurrentBoost = prefs.GetInt("Boosts") + addBoost;
    if (auto* label = GetComponent<Text>()) label->text = IntToText(CurrentBoost);
    prefs.SetInt("Boosts", CurrentBoost);
}

void Boosts::Add_Boost_Points() {
    auto& saves = world().Get<SaveStore>();
    const std::string address = BookedAddress();
    const int booked = saves.LoadInt(address);  // a missing tag counts as 0
    Load_All_Boosts = booked;
    // At 9 booked one more still fits and makes 10; at 10 the press falls through to the refusal
    // below.
    if (CurrentBoost > 0 && booked <= kMaxBooked - 1) {
        if (!UnlockBorder_GO) return;  // a screen without the panel books nothing
        if (UnlockBorder_GO->activeInHierarchy()) {
            PlayRefusal();
            return;
        }
        if (Boost_Flash_Light_GO) {
            Boost_Flash_Light_GO->SetActive(true);
            if (auto* animator = Boost_Flash_Light_GO->GetComponent<Animator>()) animator->Play("ColorFlash");
        }
        ExtraBoosts = booked + 1;
        // The boost taken from the stock and booked onto the fighter are stored together or not at all.
        StoreGroup group(world());
        CalcBoost(-1);
        saves.SaveInt(address, ExtraBoosts);
        if (!group.Commit()) {
            CalcBoost(0);  // shows the stock as it is stored
            PlayRefusal();
            return;
        }
        CalcAndShow_Boosts();
        if (UI_SequenceGO)
            if (auto* flash = UI_SequenceGO->GetComponent<UI_Sequence>()) flash->BlizzardFunc();
        return;
    }
    // An empty stock only gets the sound; the info panel is for a fighter who is already full.
    if (booked >= kMaxBooked && InfoBorder) InfoBorder->SetActive(true);
    PlayRefusal();
}

void Boosts::CalcAndShow_Boosts() {
    auto& saves = world().Get<SaveStore>();
    const std::string address = BookedAddress();
    // A fighter with nothing booked shows no booked boost, never the figure of the fighter before.
    const float b = saves.Exists(address) ? static_cast<float>(saves.LoadInt(address)) : 0.0f;
    // The fighter the screen shows, as the screen set it here.
    FighterStats* fighter = Script_Prefab_Player1.get();
    // Without a fighter the texts keep what they showed before.
    if (!fighter) return;
    const float p = static_cast<float>(world().Get<PrefsStore>().GetInt("PermanentBoost" + fighter->Name));
    // Both boosts are percentages of the plain value and add up rather than compound: 80 with 3
    // booked and 5 permanent gives 80 + 2.4 + 4 = 86.4.
    auto boosted = [&](float v) { return v + v * b / 100 + v * p / 100; };
    auto show = [&](const Ref<Text>& text, float v) {
        if (text) text->text = FormatFixed0(boosted(v));
    };
    show(Health_Text, fighter->Health);
    show(Stamina_Text, fighter->Stamina);
    show(Power_Text, fighter->Power);
    show(Defence_Text, fighter->Defense);
    show(Speed_Text, fighter->Speed);
    show(TotalStrength_Text,
         fighter->Health + fighter->Stamina + fighter->Power + fighter->Defense + fighter->Speed);
}

}  // namespace mma
