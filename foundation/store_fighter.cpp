/*
 * Offers the store fighters the player does not yet own, one at a time, and sells them for Gold.
 * Start filters the templates once into AllAvaibleFighters; after that Player1Counter picks the
 * entry, and ShowEntry either draws it through CreatePlayer1 or empties the screen when nothing is
 * left. BuyFighter writes the record, ownership, selection and payment in one store group, and
 * removes the entry only after the commit. The counter stays inside the list whenever the list is
 * not empty, which ShowEntry relies on.
 */
#include "foundation/store_fighter.h"

#include <cmath>

#include "foundation/currency_counter.h"
#include "foundation/fighter_preview.h"
#include "foundation/fighter_record.h"
#include "foundation/fighter_templates.h"
#include "foundation/ownership_list.h"
#include "foundation/play_single_audio.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(Store_Fighter, "Store_Fighter")
    .Method("BuyFighter", &Store_Fighter::BuyFighter)
    .Method("SwipeLeft", &Store_Fighter::SwipeLeft)
    .Method("SwipeRight", &Store_Fighter::SwipeRight);

namespace {
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}
// Null stands for both an empty reference and an object without stats, so callers need one check.
const FighterStats* StatsOf(const Ref<GameObject>& g) { return g ? g->GetComponent<FighterStats>() : nullptr; }
}  // namespace

// Here d is the screen's aspect ratio and e compares 16:9 with it. Screens at 16:9 or wider keep
// 30; 1024 x 768 gives d = e = 1.333 and a scale of 30 x 1.333 / 1.333 / 1.333 = 22.5. A size of
// zero or less would break the division and also returns 30.
float Store_Fighter::ModelScale(int screenWidth, int screenHeight) {
    if (screenHeight <= 0 || screenWidth <= 0) return 30;
    const float d = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float e = (16.0f / 9.0f) / d;
    return e <= 1 ? 30.0f : 30.0f * e / d / d;
}

bool Store_Fighter::Save_Custom_SaveFile(World& world, const GameObject* fighterTemplate, const std::string& fileName,
                                         bool FinalValues) {
    if (!fighterTemplate) return false;
    // The writer runs derivations on the fighter it writes; a copy keeps the shared template as it is.
    GameObject* copy = world.Instantiate(fighterTemplate);
    // The result is held until the copy is destroyed, so the copy goes away whether or not the
    // write succeeded.
    const bool stored = FighterRecord::Write(world, copy, fileName, RecordWriter::Store_Fighter, FinalValues);
    world.Destroy(copy);
    return stored;
}

void Store_Fighter::Start() {
    auto& resources = world().Get<Resources>();
    for (GameObject* t : resources.LoadAll<GameObject>(kFightersFolder)) {
        // AllFighters takes each template, even one without stats; only unowned fighters marked
        // for the store are offered.
        AllFighters.emplace_back(t);
        const FighterStats* f = t->GetComponent<FighterStats>();
        if (f && f->Avaible_Store && !OwnershipList::Owns(world(), OwnershipList::kFighters, f->Name))
            AllAvaibleFighters.emplace_back(t);
    }
    Player1Counter = 0;
    ShowEntry();
}

void Store_Fighter::ShowEntry() {
    if (AllAvaibleFighters.empty()) {
        // Sold out: nothing on the screen, and the buy button refuses.
        if (PreviousPlayer1GO) world().Destroy(PreviousPlayer1GO.get());
        // Cleared along with the model, so no later step works on a fighter that is no longer
        // offered.
        PreviousPlayer1GO = nullptr;
        Script_Prefab_Player1 = nullptr;
        for (const Ref<Text>* t : {&PlayerName_Text, &Country_Text, &FightingStyle_Text, &StartPrice_Text,
                                   &TotalStartStrength, &TotalEndStrength})
            SetText(*t, "");
        return;
    }
    const FighterStats* f = StatsOf(AllAvaibleFighters[static_cast<std::size_t>(Player1Counter)]);
    // The fighter is handed over by name and loaded again from the folder, so a template's Name
    // must match its resource name or nothing is drawn.
    if (f) CreatePlayer1(f->Name, Player1GO.get());
}

// Derives the shown values on a fresh copy, which keeps the shared template unchanged. An unknown
// name, or one with a slash, returns early and leaves the screen as it was.
void Store_Fighter::CreatePlayer1(const std::string& Player_To_Load, GameObject* Player_GO) {
    auto& resources = world().Get<Resources>();
    const std::string path = std::string(kFightersFolder) + "/" + Player_To_Load;
    GameObject* t = Player_To_Load.find('/') == std::string::npos && resources.Exists(path)
                        ? resources.Load<GameObject>(path)
                        : nullptr;
    if (!t) return;
    GameObject* copy = Player_GO ? world().Instantiate(t, Player_GO->transform()->position(),
                                                       Player_GO->transform()->rotation())
                                 : world().Instantiate(t);
    FighterStats* f = copy->GetComponent<FighterStats>();
    if (!f) {
        world().Destroy(copy);
        return;
    }
    Script_Prefab_Player1 = f;
    if (Player_GO) Player_GO->transform()->localScale = PreviewAnchorScale(f->Height);

    // Keep these calls ahead of the reads of WeightClassString and FightinStyle_String below.
    f->Weight_Classes();
    f->Fighting_Style();
    if (Player1WeightClassImage) {
        const std::string sprite = "Weights/" + f->WeightClassString;
        Player1WeightClassImage->sprite = resources.Exists(sprite) ? resources.Load<Sprite>(sprite) : nullptr;
    }
    SetText(PlayerName_Text, f->ShownName + " " + f->Surname);
    SetText(Country_Text, f->CountryName);
    SetText(StartPrice_Text, IntToText(f->Price));
    SetText(FightingStyle_Text, f->FightinStyle_String);

    const float s = f->Power + f->Speed + f->Stamina + f->Health + f->Defense;
    // A damaged template's stats may be no number at all: shown as 0, not converted undefined.
    auto shown = [](float v) { return std::isfinite(v) && std::fabs(v) < 2e9f ? static_cast<int>(v) : 0; };
    // The start value is a tenth of the sum, cut to a whole number: 355 shows as 35 and 355. The
    // limit of 2e9 lies below the largest int, so the conversion stays defined.
    SetText(TotalStartStrength, IntToText(shown(s / 10)));
    SetText(TotalEndStrength, IntToText(shown(s)));

    // Without an anchor the texts are still filled, but no model is made.
    if (Player_GO) {
        const float scale = ModelScale(world().screen().width, world().screen().height);
        ShowPreviewModel(world(), *Player_GO, *f, PreviousPlayer1GO, {scale, scale, scale},
                         DressingMember::Store_Fighter);
    }
    world().Destroy(copy);
}

void Store_Fighter::Refuse() {
    if (BeepSound)
        if (auto* sound = BeepSound->GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

void Store_Fighter::BuyFighter() {
    // Covers the sold-out store as well: the counter is 0 and so is the size.
    if (Player1Counter < 0 || Player1Counter >= static_cast<int>(AllAvaibleFighters.size())) {
        Refuse();  // no fighter on the screen
        return;
    }
    // Held by value because the list entry is erased further down, while the template is still
    // needed for the record.
    const Ref<GameObject> bought = AllAvaibleFighters[static_cast<std::size_t>(Player1Counter)];
    const FighterStats* f = StatsOf(bought);
    auto& prefs = world().Get<PrefsStore>();
    // A balance equal to the price buys, as in every other store.
    if (!f || prefs.GetInt("Gold") < f->Price) {
        Refuse();
        return;
    }
    const std::string name = f->Name;
    const int price = f->Price;
    auto* counter = GlobalGold_GO ? GlobalGold_GO->GetComponent<GlobalGoldScript>() : nullptr;
    // The record, the ownership, the selection and the Gold taken are stored together or not at all.
    StoreGroup group(world());
    // The record comes first, so a refusal here leaves before ownership, selection or Gold are
    // touched.
    if (!Save_Custom_SaveFile(world(), bought.get(), name, false)) {
        group.Commit();  // a refused record stored nothing; a failed one rolled the group back
        Refuse();
        return;
    }
    OwnershipList::Add(world(), OwnershipList::kFighters, name);
    prefs.SetString("Current_Career_Fighter", name);
    prefs.SetString("Player1", name);
    // The price is taken on one path only: through the counter if there is one, else directly. A
    // balance of 500 and a price of 200 leave 300.
    if (counter) counter->CalcGold(price);
    else prefs.SetInt("Gold", prefs.GetInt("Gold") - price);
    if (!group.Commit()) {
        // Passing 0 takes nothing and lets the counter show the balance that holds after the
        // failed commit. The list is untouched, so the fighter stays on offer.
        if (counter) counter->CalcGold(0);
        Refuse();
        return;
    }
    Debug().Log(name);
    if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();

    // The fighter that stood after the bought one takes its place (the first after the last).
    AllAvaibleFighters.erase(AllAvaibleFighters.begin() + Player1Counter);
    // After the erase the same index already points at the next fighter. Buying index 2 of 3
    // leaves size 2, so the counter returns to 0; buying the last one left makes ShowEntry clear
    // the screen.
    if (Player1Counter >= static_cast<int>(AllAvaibleFighters.size())) Player1Counter = 0;
    ShowEntry();
}

void Store_Fighter::SwipeLeft() {
    if (AllAvaibleFighters.empty()) return;
    const int n = static_cast<int>(AllAvaibleFighters.size());
    // Steps back and wraps: from index 0 of 4 to index 3.
    Player1Counter = Player1Counter - 1 < 0 ? n - 1 : Player1Counter - 1;
    ShowEntry();
}

void Store_Fighter::SwipeRight() {
    if (AllAvaibleFighters.empty()) return;
    const int n = static_cast<int>(AllAvaibleFighters.size());
    // Steps on and wraps: from index 3 of 4 to index 0.
    Player1Counter = Player1Counter + 1 >= n ? 0 : Player1Counter + 1;
    ShowEntry();
}

}  // namespace mma
