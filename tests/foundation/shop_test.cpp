// The fighter store, the owned-fighter list, the club and the unlock, on their real scenes.
#include <algorithm>
#include <limits>

#include "foundation/fighter_record.h"
#include "foundation/fighter_screens.h"
#include "foundation/fighter_stats.h"
#include "foundation/load_custom_players.h"
#include "foundation/ownership_list.h"
#include "foundation/play_single_audio.h"
#include "foundation/show_club_fighters.h"
#include "foundation/show_game_object.h"
#include "foundation/store_fighter.h"
#include "foundation/unlock_fighter.h"
#include "platform/core/resources.h"
#include "platform/media/audio_settings.h"
#include "platform/media/audio_source.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Checks that buying, boosting and unlocking fighters change the balance, the ownership list and
// the saved record together or not at all. The three screens share their state through PrefsStore
// (money, boosts, chosen fighter) and SaveStore (records and owned names), so a test fills these
// before it opens a scene and reads them back after the action. The store and club fixtures load
// the real scenes, while the unlock fixture wires its screen by hand. Refusals are recognised by a
// playing sound source together with unchanged balances.
class ShopTest : public test::WorldTest {
protected:
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    SaveStore& saves() { return world().Get<SaveStore>(); }
    // Returns the shared template itself, not a copy. A value changed here before a scene is
    // opened is what that scene then shows, and the tests use this to set strengths.
    FighterStats* Template(const std::string& name) {
        return world().Get<Resources>().Load<FighterStats>("Fighters/" + name);
    }
    void Own(std::initializer_list<const char*> names) {
        for (const char* n : names) OwnershipList::Add(world(), OwnershipList::kFighters, n);
    }
    // A destroyed entry is listed as "(gone)", so a comparison fails with a readable list instead
    // of a null access.
    static std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g ? g->GetComponent<FighterStats>()->Name : "(gone)");
        return out;
    }
    // A scene without an active Beep object counts as silent. The sound tells only that some
    // refusal happened, so callers also check the balances.
    bool Beeped() {
        GameObject* beep = world().Find("Beep");
        return beep && beep->GetComponent<AudioSource>()->isPlaying();
    }
    // The button must exist in the scene that is open, since the result of Find is used unchecked.
    void Press(const std::string& button) { world().Find(button)->GetComponent<Button>()->Press(); }
};

// ---- store ----

class StoreTest : public ShopTest {
protected:
    // Gold and ownership have to be set before this call, because the screen builds its list and
    // labels while the scene starts. The one frame lets that start-up finish.
    Store_Fighter* Open() {
        LoadSceneNow("FighterStore");
        Frames(1);
        return world().FindObjectOfType<Store_Fighter>();
    }
    std::string Shown(const char* label) { return world().Find(label)->GetComponent<Text>()->text; }
};

TEST_F(StoreTest, ListsTheStockFightersForSaleThatAreNotOwned) {
    Own({"Kenji", "Pallo"});
    Store_Fighter* store = Open();
    ASSERT_NE(store, nullptr);
    std::vector<std::string> expected;
    // Only Kenji is filtered by name. Pallo needs no filter while its template is not for sale.
    // The same LoadAll order is used on both sides, so the comparison covers the order as well.
    for (FighterStats* f : world().Get<Resources>().LoadAll<FighterStats>("Fighters"))
        if (f->Avaible_Store && f->Name != "Kenji") expected.push_back(f->Name);
    EXPECT_EQ(Names(store->AllAvaibleFighters), expected);
    // Fixes who is shown first. The purchase tests below rely on it, as they buy whichever fighter
    // the store opens on.
    EXPECT_EQ(expected.front(), "Tiven");
    EXPECT_EQ(Shown("Name"), Template("Tiven")->ShownName + " " + Template("Tiven")->Surname);
    // The price is shown without the grouping dot that the gold label uses.
    EXPECT_EQ(Shown("Price"), "3250");
}

TEST_F(StoreTest, ShowsATenthOfTheStrengthAtPurchaseAndTheWholeAtFull) {
    FighterStats* tiven = Template("Tiven");
    // Five values of 855 add up to 4275. A tenth is 427.5, which the label cuts to 427 rather than
    // rounding up, so this sum tells the two apart.
    tiven->Health = tiven->Power = tiven->Speed = tiven->Stamina = tiven->Defense = 855;  // 4275
    Open();
    EXPECT_EQ(Shown("StartStrength"), "427");
    EXPECT_EQ(Shown("EndStrength"), "4275");
}

TEST_F(StoreTest, APurchaseStoresTheFighterAtATenthAndTakesTheGold) {
    FighterStats* tiven = Template("Tiven");
    // Kept before the purchase, so that the last check can tell whether the division by ten
    // reached the shared template.
    const float health = tiven->Health;
    prefs().SetInt("Gold", tiven->Price);  // exactly the price buys
    Store_Fighter* store = Open();
    Press("BuyBtn");
    EXPECT_TRUE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Tiven"));
    EXPECT_EQ(prefs().GetString("Current_Career_Fighter"), "Tiven");
    EXPECT_EQ(prefs().GetString("Player1"), "Tiven");
    // The division is applied to what is stored. tiven still points at the template, so its full
    // value divided by ten is the expected one.
    EXPECT_FLOAT_EQ(saves().LoadFloat("Tiven.txt?tag=Health"), tiven->Health / 10);
    EXPECT_FLOAT_EQ(saves().LoadFloat("Tiven.txt?tag=Defense"), tiven->Defense / 10);
    EXPECT_EQ(saves().LoadString("Tiven.txt?tag=Name"), "Tiven");
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    // The label is read without running another frame, so the purchase itself has to redraw it.
    EXPECT_EQ(Shown("Gold"), "0");
    EXPECT_FALSE(Beeped());
    const auto left = Names(store->AllAvaibleFighters);
    EXPECT_EQ(std::count(left.begin(), left.end(), "Tiven"), 0) << "the bought fighter leaves the list";
    // Removing the entry at index 0 moves the next fighter into its place, so the screen must
    // redraw although the index has not changed.
    EXPECT_EQ(Shown("Name"), Template(left.front())->ShownName + " " + Template(left.front())->Surname)
        << "the fighter after the bought one is shown";
    EXPECT_FLOAT_EQ(tiven->Health, health) << "the template keeps its values";
}

TEST_F(StoreTest, ABalanceBelowThePriceIsRefusedAndChangesNothing) {
    // One below the price of 3250 gives 3249; together with the purchase at exactly the price this
    // pins both sides of the limit.
    prefs().SetInt("Gold", Template("Tiven")->Price - 1);
    Store_Fighter* store = Open();
    const auto before = store->AllAvaibleFighters.size();
    store->BuyFighter();
    EXPECT_TRUE(Beeped());
    EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Tiven"));
    // Without a tag the question is about the whole file, so not even a partial record may be left
    // behind.
    EXPECT_FALSE(saves().Exists("Tiven.txt"));
    EXPECT_FALSE(prefs().HasKey("Current_Career_Fighter"));
    EXPECT_EQ(prefs().GetInt("Gold"), 3249);
    EXPECT_EQ(store->AllAvaibleFighters.size(), before);
}

TEST_F(StoreTest, APurchaseWhoseRecordCannotBeStoredStoresNothing) {
    // A NaN is a value the record cannot hold, so the write fails although the gold is ample. It
    // is set before the scene opens so that the purchase picks it up.
    Template("Tiven")->Health = std::numeric_limits<float>::quiet_NaN();
    prefs().SetInt("Gold", 100000);
    Store_Fighter* store = Open();
    // The record must be known to be stored before ownership, selection and gold are touched. In
    // another order a failed write would leave the player without gold or with a fighter that has
    // no record.
    store->BuyFighter();
    EXPECT_TRUE(Beeped());
    EXPECT_FALSE(saves().Exists("Tiven.txt"));
    EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Tiven"));
    EXPECT_FALSE(prefs().HasKey("Player1"));
    EXPECT_EQ(prefs().GetInt("Gold"), 100000);
    EXPECT_EQ(world().Find("Gold")->GetComponent<Text>()->text, "100.000");
    EXPECT_EQ(Names(store->AllAvaibleFighters).front(), "Tiven");
}

TEST_F(StoreTest, SwipesWrapAndTheBuyButtonRefusesWhenTheStoreIsSoldOut) {
    std::vector<std::string> forSale;
    for (FighterStats* f : world().Get<Resources>().LoadAll<FighterStats>("Fighters"))
        if (f->Avaible_Store) forSale.push_back(f->Name);
    // All but the last two owned.
    for (std::size_t i = 0; i + 2 < forSale.size(); ++i) Own({forSale[i].c_str()});
    prefs().SetInt("Gold", 1000000);
    Store_Fighter* store = Open();
    ASSERT_EQ(store->AllAvaibleFighters.size(), 2u);
    // With two fighters either direction leads to the other one, so going from 0 to 1 and back to
    // 0 wraps in one of the two swipes.
    store->SwipeLeft();
    EXPECT_EQ(store->Player1Counter, 1);
    store->SwipeRight();
    EXPECT_EQ(store->Player1Counter, 0);
    // The first purchase leaves one fighter at index 0 and the second empties the list, so the
    // index and the preview must cope with nothing left to show.
    store->BuyFighter();
    store->BuyFighter();
    EXPECT_TRUE(store->AllAvaibleFighters.empty());
    EXPECT_EQ(store->PreviousPlayer1GO.get(), nullptr);
    // Read after the two real purchases, so that the refused one is compared with the right
    // balance.
    const int gold = prefs().GetInt("Gold");
    store->BuyFighter();
    // Swiping an empty list must return early, as there is no entry to step to and no count to
    // wrap by.
    store->SwipeRight();
    EXPECT_TRUE(Beeped());
    EXPECT_EQ(prefs().GetInt("Gold"), gold);
}

TEST_F(StoreTest, ThePreviewShrinksOnScreensNarrowerThanSixteenByNine) {
    EXPECT_FLOAT_EQ(Store_Fighter::ModelScale(1920, 1080), 30);
    EXPECT_FLOAT_EQ(Store_Fighter::ModelScale(2400, 1080), 30);
    // 1024 by 768 is 1.333, three quarters of 1.778, and 30 times 0.75 is 22.5. Wider screens such
    // as 2400 by 1080 stay at 30.
    EXPECT_FLOAT_EQ(Store_Fighter::ModelScale(1024, 768), 22.5f);
    // 3:2 does not follow that proportion, which would give about 25.3. It has a smaller factor of
    // its own, and the result is about 15.8.
    EXPECT_NEAR(Store_Fighter::ModelScale(1440, 960), 30 * 0.527f, 0.05f);
    // The screen size must be set before the scene opens, since the preview is scaled when it is
    // placed.
    world().screen() = {1024, 768, 326};
    Store_Fighter* store = Open();
    ASSERT_NE(store->PreviousPlayer1GO.get(), nullptr);
    // The model hangs under the anchor keeping its world scale.
    const Vector3 anchor = store->Player1GO->transform()->localScale;
    EXPECT_FLOAT_EQ(anchor.y, 165 * 0.16438356f);
    // lossyScale includes the parents' scales. It must stay 22.5 although the anchor alone scales
    // y by about 27.1, so the local scale has to make up for the anchor.
    EXPECT_NEAR(store->PreviousPlayer1GO->transform()->lossyScale().x, 22.5f, 1e-3f);
    EXPECT_NEAR(store->PreviousPlayer1GO->transform()->lossyScale().y, 22.5f, 1e-3f);
}

// ---- owned fighters and the club ----

class ClubTest : public ShopTest {
protected:
    // Gives the player seven fighters but writes records for only three of them, so the tests meet
    // fighters with and without stored values.
    void SetUp() override {
        Own({"My_LW_Fighter", "My_MW_Fighter", "My_HW_Fighter", "My_Multiplayer_Fighter", "Pallo", "Viktor",
             "Igor"});
        for (const char* slot : {"My_LW_Fighter", "My_MW_Fighter", "My_HW_Fighter"})
            FighterRecord::Write(world(), world().Get<Resources>().Load<GameObject>(std::string("Fighters/") + slot),
                                 slot, RecordWriter::CreateNewPlayer, true);
        // Written after the record, which would otherwise overwrite the value. Health 500, 10
        // booked boosts and 3 permanent ones are the numbers behind the totals checked below.
        saves().SaveFloat("My_LW_Fighter.txt?tag=Health", 500);
        saves().SaveInt("My_LW_Fighter.txt?tag=Boosts", 10);
        prefs().SetInt("PermanentBoostMy_LW_Fighter", 3);
    }
    Show_Club_Fighters* Open() {
        LoadSceneNow("Club");
        Frames(1);
        return world().FindObjectOfType<Show_Club_Fighters>();
    }
    std::string Health() { return world().Find("HEALTH")->GetComponent<Text>()->text; }
};

TEST_F(ClubTest, OffersOwnedFightersButNotTheMultiplayerOrMiddleweightSlotNorHeavyweights) {
    Show_Club_Fighters* club = Open();
    ASSERT_NE(club, nullptr);
    // Of the seven owned, My_MW_Fighter, My_HW_Fighter, My_Multiplayer_Fighter and Igor drop out.
    // The other three stand in the order SetUp added them, and the indexes in later tests depend
    // on that.
    EXPECT_EQ(Names(club->AllAvaibleFighters), (std::vector<std::string>{"My_LW_Fighter", "Pallo", "Viktor"}));
    EXPECT_EQ(Names(world().FindObjectOfType<LoadCustomPlayers>()->All_MY_Avaible_Fighters),
              Names(club->AllAvaibleFighters));
}

TEST_F(ClubTest, ShowsTheAttributesWithThePermanentAndBookedBoosts) {
    prefs().SetString("Current_Career_Fighter", "My_LW_Fighter");
    Show_Club_Fighters* club = Open();
    // 500 stored, plus 3 permanent boosts at 5 each (15), plus 50 for the 10 booked ones, makes
    // 565.
    EXPECT_EQ(Health(), "565");
    EXPECT_EQ(club->Load_All_Boosts, 10);
    EXPECT_EQ(prefs().GetString("Player1"), "My_LW_Fighter");

    // The next fighter has no booked boosts: none is shown for it.
    club->SwipeRight();
    // Fetched after the swipe, because the swipe replaces the fighter this field refers to.
    const FighterStats* pallo = club->Script_Prefab_Player1.get();
    ASSERT_EQ(pallo->Name, "Pallo");
    // The count must be reset for a fighter without the entry, or the 10 of the previous fighter
    // would be added to Pallo's values.
    EXPECT_EQ(club->Load_All_Boosts, 0);
    EXPECT_EQ(Health(), std::to_string(static_cast<int>(pallo->Health)));
    EXPECT_EQ(prefs().GetString("Current_Career_Fighter"), "Pallo");
    EXPECT_EQ(prefs().GetString("Player1"), "Pallo");
    // From index 1 the first swipe reaches 2, the last of three, and the second wraps to 0.
    club->SwipeRight();
    club->SwipeRight();
    EXPECT_EQ(club->Player1Counter, 0) << "wraps past the last";
    club->SwipeLeft();
    EXPECT_EQ(club->Player1Counter, 2) << "wraps below the first";
}

TEST_F(ClubTest, OpensOnTheCareerFighterOrTheFirstWhenTheClubDoesNotOfferIt) {
    prefs().SetString("Current_Career_Fighter", "Viktor");
    EXPECT_EQ(Open()->Player1Counter, 2);
    // This slot is owned but not offered, so no index matches it. The screen falls back to 0 and
    // rewrites the key, which keeps the stored choice in step with the fighter shown.
    prefs().SetString("Current_Career_Fighter", "My_MW_Fighter");
    Show_Club_Fighters* club = Open();
    EXPECT_EQ(club->Player1Counter, 0);
    ASSERT_NE(club->Script_Prefab_Player1.get(), nullptr) << "the first fighter is shown";
    EXPECT_EQ(prefs().GetString("Current_Career_Fighter"), "My_LW_Fighter");
}

TEST_F(ClubTest, APermanentBoostIsSpentOnTheFighterShown) {
    prefs().SetInt("PermanentBoosts", 2);
    // No career fighter is set, so the club opens on the first entry, My_LW_Fighter, and the boost
    // goes to its key.
    Show_Club_Fighters* club = Open();
    Press("PermanentBoostBtn");
    EXPECT_EQ(prefs().GetInt("PermanentBoosts"), 1);
    EXPECT_EQ(prefs().GetInt("PermanentBoostMy_LW_Fighter"), 4);
    EXPECT_EQ(world().Find("PermanentBoosts")->GetComponent<Text>()->text, "1");
    // The fourth permanent boost adds 5 to the earlier total: 500 + 20 + 50 is 570.
    EXPECT_EQ(Health(), "570");
    EXPECT_TRUE(club->GetComponent<AudioSource>()->isPlaying()) << "the confirmation";
    EXPECT_TRUE(world().Find("BoostFlash") != nullptr || club->BoostSequenceGO->activeSelf());
    EXPECT_FALSE(Beeped());
}

TEST_F(ClubTest, WithoutPermanentBoostsTheButtonRefusesAndShowsTheOffer) {
    Show_Club_Fighters* club = Open();
    club->PermanentBoost();
    EXPECT_TRUE(Beeped());
    EXPECT_TRUE(club->BannerGO->activeSelf());
    EXPECT_EQ(prefs().GetInt("PermanentBoostMy_LW_Fighter"), 3);
    // A refused boost must not take the stock below zero; the key was never set here and still
    // reads 0.
    EXPECT_EQ(prefs().GetInt("PermanentBoosts"), 0);
}

TEST_F(ClubTest, RecalculatingAFighterWithoutBookedBoostsStoresNone) {
    prefs().SetString("Current_Career_Fighter", "Pallo");
    Show_Club_Fighters* club = Open();
    // Pallo has no record from SetUp. The entry must appear through RecalcStats and not merely by
    // opening the club.
    EXPECT_FALSE(saves().Exists("Pallo.txt?tag=Boosts"));
    club->RecalcStats();
    EXPECT_TRUE(saves().Exists("Pallo.txt?tag=Boosts"));
    EXPECT_EQ(saves().LoadInt("Pallo.txt?tag=Boosts"), 0);
}

TEST_F(ClubTest, AnEmptyClubShowsNothingAndItsButtonsRefuse) {
    // Removes the list that SetUp filled, while boosts remain in stock, so only the missing
    // fighter can cause the refusal.
    saves().Delete("ALL_MY_FIGHTERS.txt");
    prefs().SetInt("PermanentBoosts", 5);
    Show_Club_Fighters* club = Open();
    EXPECT_TRUE(club->AllAvaibleFighters.empty());
    club->SwipeLeft();
    club->SwipeRight();
    club->PermanentBoost();
    EXPECT_TRUE(Beeped());
    EXPECT_EQ(prefs().GetInt("PermanentBoosts"), 5);
    // The boost key is this prefix followed by the fighter's name. Without a fighter the name
    // would be empty, and a careless write would land on the bare prefix.
    EXPECT_FALSE(prefs().HasKey("PermanentBoost"));
}

TEST_F(ClubTest, TheMainMenuLeadsToTheClubAndTheStore) {
    LoadSceneNow("MainMenu");
    Frames(1);
    Press("ClubBtn");
    // The button only starts the change of scene, so the world has to run before the new scene is
    // active.
    world().RunFor(3);
    EXPECT_EQ(world().activeScene().name(), "Club");
    Press("HomeBtn");
    world().RunFor(3);
    Press("FighterStoreBtn");
    world().RunFor(3);
    EXPECT_EQ(world().activeScene().name(), "FighterStore");
}

// ---- unlock ----

class TestSelection : public FighterSelectionScreen {};

class UnlockTest : public ShopTest {
protected:
    // Builds just the parts the unlock uses: a selection screen that names the fighter, a refusal
    // sound, a coin label and an object to reveal. That object starts hidden, so that its
    // activation proves success.
    void SetUp() override {
        GameObject* selection = world().CreateGameObject("Selection");
        screen = selection->AddComponent<TestSelection>();
        GameObject* go = world().CreateGameObject("Unlock");
        go->AddComponent<AudioSource>();
        go->AddComponent<PlaySingleAudio>()->SoundFile = world().Get<Resources>().Load<AudioClip>("Audio/Refusal");
        unlock = go->AddComponent<UnlockFighter>();
        unlock->Selection_GO = selection;
        unlock->Unlock_Sound = world().Get<Resources>().Load<AudioClip>("Audio/Success");
        unlock->Coins_Text = world().CreateGameObject("Coins")->AddComponent<Text>();
        shown = world().CreateGameObject("Unlocked");
        shown->SetActive(false);
        go->AddComponent<ShowGameObject>()->ShowGameObjectGO.emplace_back(shown);
        Frames(1);
    }
    // Puts an instance on the screen rather than the template, so a test can spoil the shown
    // fighter without changing the values it compares with.
    void Show(const char* name) {
        GameObject* copy = world().Instantiate(world().Get<Resources>().Load<GameObject>(std::string("Fighters/") + name));
        screen->Script_Prefab_Player1 = copy->GetComponent<FighterStats>();
    }
    TestSelection* screen = nullptr;
    UnlockFighter* unlock = nullptr;
    GameObject* shown = nullptr;
};

TEST_F(UnlockTest, CoinsEqualToThePriceUnlockTheFighterWithItsRecord) {
    Show("Bruno");
    const FighterStats* bruno = Template("Bruno");
    prefs().SetInt("Coins", bruno->Price);
    unlock->UnlockFighterFunc();
    EXPECT_EQ(prefs().GetInt("Coins"), 0);
    EXPECT_EQ(unlock->Coins_Text->text, "0");
    EXPECT_TRUE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Bruno"));
    EXPECT_TRUE(shown->activeSelf());
    // An unlock stores the full strength, unlike a store purchase, which stores a tenth.
    EXPECT_FLOAT_EQ(saves().LoadFloat("Bruno.txt?tag=Health"), bruno->Health) << "the strength the screen showed";
    EXPECT_EQ(saves().LoadString("Bruno.txt?tag=Name"), "Bruno");
    bool played = false;
    // A playing source could equally be giving the refusal, so the list of played clips is
    // searched for the unlock sound by name.
    for (const auto& p : world().Get<AudioSettings>().plays()) played |= p.clip == unlock->Unlock_Sound->name;
    EXPECT_TRUE(played);

    // The club then shows it with its template's values.
    LoadSceneNow("Club");
    Frames(1);
    auto* club = world().FindObjectOfType<Show_Club_Fighters>();
    const auto names = Names(club->AllAvaibleFighters);
    // This fixture owns nobody beforehand, so the club must find Bruno purely from what the unlock
    // stored.
    ASSERT_EQ(names, std::vector<std::string>{"Bruno"});
    EXPECT_FLOAT_EQ(club->Script_Prefab_Player1->Power, bruno->Power);
}

TEST_F(UnlockTest, AnUnlockWhoseRecordCannotBeStoredKeepsTheCoins) {
    Show("Bruno");
    screen->Script_Prefab_Player1->Power = std::numeric_limits<float>::quiet_NaN();
    // The balance has to cover the price, so that the unstorable record is the only reason to
    // refuse.
    prefs().SetInt("Coins", 1000);
    unlock->UnlockFighterFunc();
    EXPECT_EQ(prefs().GetInt("Coins"), 1000);
    EXPECT_FALSE(saves().Exists("Bruno.txt"));
    EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Bruno"));
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(unlock->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(UnlockTest, TooFewCoinsOrNoFighterShownIsRefused) {
    Show("Bruno");
    prefs().SetInt("Coins", Template("Bruno")->Price - 1);
    unlock->UnlockFighterFunc();
    EXPECT_FALSE(OwnershipList::Owns(world(), OwnershipList::kFighters, "Bruno"));
    EXPECT_EQ(prefs().GetInt("Coins"), Template("Bruno")->Price - 1);
    EXPECT_TRUE(unlock->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(shown->activeSelf());

    // The first refusal may still be sounding. Stopping it makes the later check prove a second
    // refusal.
    unlock->GetComponent<AudioSource>()->Stop();
    screen->Script_Prefab_Player1 = nullptr;
    // Ample coins leave the missing fighter as the only cause, and the price must not be read
    // through the null reference.
    prefs().SetInt("Coins", 100000);
    unlock->UnlockFighterFunc();
    EXPECT_EQ(prefs().GetInt("Coins"), 100000);
    EXPECT_TRUE(unlock->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace mma
