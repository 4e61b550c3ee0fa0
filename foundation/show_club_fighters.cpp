/*
 * Shows one club fighter at a time and spends permanent boosts on it. Start and the two swipes
 * choose an index and hand the fighter to CreatePlayer1, which stores it as the selected one and
 * fills the texts, images and preview model. Script_Prefab_Player1 remembers that fighter for
 * PermanentBoost and RecalcStats, so boosts are refused until one has been shown. Permanent boosts
 * are kept in the prefs by fighter name, booked boosts in the save store.
 */
#include "foundation/show_club_fighters.h"

#include "foundation/currency_counter.h"
#include "foundation/fighter_preview.h"
#include "foundation/fighter_record.h"
#include "foundation/load_custom_players.h"
#include "foundation/play_single_audio.h"
#include "foundation/ui_sequence.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(Show_Club_Fighters, "Show_Club_Fighters")
    .Method("PermanentBoost", &Show_Club_Fighters::PermanentBoost)
    .Method("RecalcStats", &Show_Club_Fighters::RecalcStats)
    .Method("SwipeLeft", &Show_Club_Fighters::SwipeLeft)
    .Method("SwipeRight", &Show_Club_Fighters::SwipeRight);

namespace {

// Clears the image when the sprite is missing, so the previous fighter's flag or weight class does
// not stay. A name with a slash is refused, since it would point outside the given folder's own
// entries.
void ShowSprite(World& world, const Ref<Image>& image, const std::string& folder, const std::string& name) {
    if (!image) return;
    auto& resources = world.Get<Resources>();
    const std::string path = folder + "/" + name;
    image->sprite = name.find('/') == std::string::npos && resources.Exists(path) ? resources.Load<Sprite>(path)
                                                                                  : nullptr;
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// Both percentages apply to the base value and do not compound; rounding comes once, at the end.
// With s = 50, permanent = 10 and booked = 4 the result is 50 + 5 + 2 = 57.
int Show_Club_Fighters::Boosted(float s, float permanent, float booked) {
    return Mathf::RoundToInt(s + s * permanent / 100 + s * booked / 100);
}

void Show_Club_Fighters::Start() {
    // The list is copied once, so later changes in LoadCustomPlayers are not seen here.
    if (auto* list = GetComponent<LoadCustomPlayers>()) AllAvaibleFighters = list->All_MY_Avaible_CustomFighters;
    if (AllAvaibleFighters.empty()) return;
    // With no stored name the search is skipped and index 0 stands.
    const std::string current = world().Get<PrefsStore>().GetString("Current_Career_Fighter");
    Player1Counter = 0;
    // A career fighter the club does not offer (the middleweight slot, a heavyweight) shows the
    // first fighter instead of nothing, so the buttons always act on the fighter on the screen.
    for (std::size_t i = 0; i < AllAvaibleFighters.size() && !current.empty(); ++i) {
        const GameObject* g = AllAvaibleFighters[i].get();
        const FighterStats* f = g ? g->GetComponent<FighterStats>() : nullptr;
        if (f && f->Name == current) {
            Player1Counter = static_cast<int>(i);
            break;
        }
    }
    // CreatePlayer1 also writes the selection, so when the stored fighter is not in the list,
    // opening the club replaces it with the first one.
    CreatePlayer1(AllAvaibleFighters[static_cast<std::size_t>(Player1Counter)].get(), Player1GO.get());
}

void Show_Club_Fighters::CreatePlayer1(GameObject* List_Player, GameObject* Player_GO) {
    FighterStats* f = List_Player ? List_Player->GetComponent<FighterStats>() : nullptr;
    // An entry without stats changes nothing: the earlier fighter stays on the screen, and boosts
    // still go to it because they follow Script_Prefab_Player1 and not the counter.
    if (!f) return;
    Script_Prefab_Player1 = f;
    auto& prefs = world().Get<PrefsStore>();
    prefs.SetString("Current_Career_Fighter", f->Name);

    const int permanent = prefs.GetInt("PermanentBoost" + f->Name);
    const std::string booked = FighterRecord::Address(f->Name, "Boosts");
    auto& saves = world().Get<SaveStore>();
    // No saved record counts as 0 booked boosts; only RecalcStats creates the record.
    Load_All_Boosts = saves.Exists(booked) ? saves.LoadInt(booked) : 0;
    ShowStats(*f, permanent, Load_All_Boosts);

    // Keep these two calls ahead of the reads of FightinStyle_String and WeightClassString below.
    // They run on the listed fighter itself, not on a copy.
    f->Fighting_Style();
    f->Weight_Classes();
    SetText(Player1Country, f->CountryName);
    SetText(Player1Style, f->FightinStyle_String);
    SetText(Player1Name, f->ShownName);
    SetText(Player1SurName, f->Surname);
    ShowSprite(world(), Player1FlagImage, "Flags", f->CountryName);
    ShowSprite(world(), Player1WeightClassImage, "Weights", f->WeightClassString);

    if (Player_GO) ShowPreviewModel(world(), *Player_GO, *f, PreviousPlayer1GO, {30, 30, 30},
                                    DressingMember::Show_Club_Fighters);
    prefs.SetString("Player1", f->Name);
}

void Show_Club_Fighters::ShowStats(const FighterStats& f, int permanent, int booked) {
    const float p = static_cast<float>(permanent);
    const float b = static_cast<float>(booked);
    auto show = [&](const Ref<Text>& text, float s) { SetText(text, IntToText(Boosted(s, p, b))); };
    show(Player1Health, f.Health);
    show(Player1Stamina, f.Stamina);
    show(Player1Power, f.Power);
    show(Player1Defence, f.Defense);
    show(Player1Speed, f.Speed);
    // The total is boosted from the raw sum and rounded once, so it can differ from the rows added
    // up: five attributes of 10.4 without boosts show as 10 each, but the total is 52.
    show(Player1TotalStrength, f.Health + f.Stamina + f.Power + f.Defense + f.Speed);
}

// Plays the clip on the beep object, which the scene sets to the refusal sound; SucessSound plays
// whatever clip its object holds.
void Show_Club_Fighters::Refuse() {
    if (BeepSoundGO)
        if (auto* sound = BeepSoundGO->GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

void Show_Club_Fighters::PermanentBoost() {
    FighterStats* f = Script_Prefab_Player1.get();
    auto& prefs = world().Get<PrefsStore>();
    if (!f) {
        Refuse();  // no fighter on the screen to boost
        return;
    }
    if (prefs.GetInt("PermanentBoosts") <= 0) {
        Refuse();
        if (BannerGO) BannerGO->SetActive(true);
        return;
    }
    const std::string key = "PermanentBoost" + f->Name;
    // The balance and the fighter's count change as one group: 3 left and 0 on the fighter become
    // 2 and 1, so a boost is not paid for without being given.
    const bool stored = StoreGroup::Run(world(), [&] {
        prefs.SetInt("PermanentBoosts", prefs.GetInt("PermanentBoosts") - 1);
        prefs.SetInt(key, prefs.GetInt(key) + 1);
    });
    // Refreshed before the result is checked, so the counter shows the stored balance after a
    // failure too. It passes 0 because the boost was already taken above.
    if (GlobalGoldGO)
        if (auto* counter = GlobalGoldGO->GetComponent<GlobalPermanentBoost>()) counter->CalcPermanentBoosts(0);
    if (!stored) {
        Refuse();
        return;
    }
    if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
    // Reads the count back from the store, so the attributes show what was really saved.
    RecalcStats();
    if (BoostSequenceGO)
        if (auto* flash = BoostSequenceGO->GetComponent<UI_Sequence>()) flash->BlizzardFunc();
}

void Show_Club_Fighters::RecalcStats() {
    FighterStats* f = Script_Prefab_Player1.get();
    if (!f) return;
    const int permanent = world().Get<PrefsStore>().GetInt("PermanentBoost" + f->Name);
    Debug().Log(IntToText(permanent) + " " + f->Name);
    auto& saves = world().Get<SaveStore>();
    const std::string booked = FighterRecord::Address(f->Name, "Boosts");
    if (saves.Exists(booked)) {
        Load_All_Boosts = saves.LoadInt(booked);
    } else {
        Load_All_Boosts = 0;
        // Writes the missing record as 0, so later reads find one.
        saves.SaveInt(booked, 0);
    }
    ShowStats(*f, permanent, Load_All_Boosts);
}

void Show_Club_Fighters::SwipeLeft() {
    if (AllAvaibleFighters.empty()) return;
    const int n = static_cast<int>(AllAvaibleFighters.size());
    // Wraps at the start: with 3 fighters, index 0 goes to 2.
    Player1Counter = Player1Counter - 1 < 0 ? n - 1 : Player1Counter - 1;
    CreatePlayer1(AllAvaibleFighters[static_cast<std::size_t>(Player1Counter)].get(), Player1GO.get());
}

void Show_Club_Fighters::SwipeRight() {
    if (AllAvaibleFighters.empty()) return;
    const int n = static_cast<int>(AllAvaibleFighters.size());
    // Wraps at the end: with 3 fighters, index 2 goes back to 0.
    Player1Counter = Player1Counter + 1 >= n ? 0 : Player1Counter + 1;
    CreatePlayer1(AllAvaibleFighters[static_cast<std::size_t>(Player1Counter)].get(), Player1GO.get());
}

}  // namespace mma
