/*
 * Checks how boosts are booked on a fighter, refused and shown. SetUp wires a Boosts component to
 * a fighter and its texts, Begin fills the stores and runs a first frame, and the tests then call
 * Add_Boost_Points or CalcAndShow_Boosts. The stock lives in PrefsStore and the booked count in
 * SaveStore under the fighter's name, so results are read back from the stores as well as from the
 * texts.
 */
#include "development/boosts.h"

#include "foundation/play_single_audio.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class BoostsTest : public test::WorldTest {
protected:
    void SetUp() override {
        prefs().SetString("Player1", "My_LW_Fighter");
        GameObject* go = world().CreateGameObject("Boosts");
        label = go->AddComponent<Text>();
        source = go->AddComponent<AudioSource>();
        go->AddComponent<PlaySingleAudio>()->SoundFile = world().Get<Resources>().Load<AudioClip>("Audio/Refusal");
        boosts = go->AddComponent<Boosts>();
        boosts->UnlockBorder_GO = world().CreateGameObject("Unlock");
        boosts->UnlockBorder_GO->SetActive(false);
        boosts->InfoBorder = world().CreateGameObject("Info");
        boosts->InfoBorder->SetActive(false);
        fighter = world().CreateGameObject("Fighter")->AddComponent<FighterStats>();
        fighter->Name = "My_LW_Fighter";
        // With these bases one boost is worth one percent: 5 Health and 3 Stamina.
        fighter->Health = 500;
        fighter->Stamina = 300;
        boosts->Script_Prefab_Player1 = fighter;
        boosts->Health_Text = world().CreateGameObject("H")->AddComponent<Text>();
        boosts->Stamina_Text = world().CreateGameObject("S")->AddComponent<Text>();
    }
    // A negative `booked` leaves the tag unsaved, which differs from a saved 0. The stores are
    // filled before the frame runs, so the label already shows the stock afterwards.
    void Begin(int stock, int booked) {
        prefs().SetInt("Boosts", stock);
        if (booked >= 0) saves().SaveInt("My_LW_Fighter.txt?tag=Boosts", booked);
        Frames(1);
    }
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    SaveStore& saves() { return world().Get<SaveStore>(); }
    int Booked() { return saves().LoadInt("My_LW_Fighter.txt?tag=Boosts"); }

    Boosts* boosts = nullptr;
    Text* label = nullptr;
    AudioSource* source = nullptr;
    FighterStats* fighter = nullptr;
};

TEST_F(BoostsTest, TheTenthBoostIsBookedFromTheLastOfTheStock) {
    Begin(1, 9);
    EXPECT_EQ(label->text, "1");
    boosts->Add_Boost_Points();
    EXPECT_EQ(Booked(), 10);
    EXPECT_EQ(prefs().GetInt("Boosts"), 0);
    EXPECT_EQ(label->text, "0");
    // Ten boosts add ten percent: 500 + 50.
    EXPECT_EQ(boosts->Health_Text->text, "550");
    EXPECT_FALSE(source->isPlaying()) << "a booking plays no sound";
}

TEST_F(BoostsTest, RefusalsPlayTheSoundAndChangeNothing) {
    Begin(3, 10);
    boosts->Add_Boost_Points();
    EXPECT_TRUE(boosts->InfoBorder->activeSelf());
    EXPECT_EQ(prefs().GetInt("Boosts"), 3);
    EXPECT_TRUE(source->isPlaying());

    // Silenced before each new refusal, so that isPlaying() proves this one started the sound.
    source->Stop();
    prefs().SetInt("Boosts", 0);
    // Two booked is below the limit of ten, so here the empty stock causes the refusal.
    saves().SaveInt("My_LW_Fighter.txt?tag=Boosts", 2);
    boosts->CalcBoost(0);
    boosts->Add_Boost_Points();
    EXPECT_EQ(Booked(), 2);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    prefs().SetInt("Boosts", 4);
    boosts->CalcBoost(0);
    boosts->UnlockBorder_GO->SetActive(true);
    boosts->Add_Boost_Points();
    EXPECT_EQ(Booked(), 2) << "no booking behind the blocking panel";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(BoostsTest, TheDisplayAddsBookedAndPermanentBoosts) {
    Begin(0, 5);
    prefs().SetInt("PermanentBoostMy_LW_Fighter", 10);
    boosts->CalcAndShow_Boosts();
    // 5 booked and 10 permanent make 15 percent: 500 + 75, and 300 + 45 below.
    EXPECT_EQ(boosts->Health_Text->text, "575");
    EXPECT_EQ(boosts->Stamina_Text->text, "345");
}

TEST_F(BoostsTest, AFighterWithoutTheTagShowsNoBookedBoost) {
    Begin(2, -1);
    prefs().SetInt("PermanentBoostMy_LW_Fighter", 10);
    boosts->Health_Text->text = "drawn";
    boosts->CalcAndShow_Boosts();
    EXPECT_EQ(boosts->Health_Text->text, "550") << "the permanent boost only";
    // Without the permanent part the first booking shows alone: 500 + 5, where a leftover 10
    // percent would give 555.
    prefs().SetInt("PermanentBoostMy_LW_Fighter", 0);
    boosts->Add_Boost_Points();
    EXPECT_EQ(Booked(), 1);
    EXPECT_EQ(boosts->Health_Text->text, "505");
}

}  // namespace
}  // namespace mma
