// The fight scene's set-up: loading "Zorvat_GameScene" after a selection builds both fighters with
// their values, bodies and move tables, for every mode's road, and consumes the fee and the boosts
// once.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "fight/damage/health_script.h"
#include "fight/ending/ending.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/start_script.h"
#include "fight/scenes/fight_scene.h"
#include "fight/setup/combat_values.h"
#include "fight/setup/spawn_script.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/game_mode_record.h"
#include "foundation/ownership_list.h"
#include "foundation/special_move_lists.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;

// Checks the fight scene's set-up from the outside: each test writes the selection, records and
// preferences, loads the scene, then reads the values back from the components that received them.
// Most expected numbers are recomputed with the game's own formulas from the stats the scene
// actually holds, so these checks ask whether a value reached the right receiver, while literals
// pin a result outright. Everything the set-up reads has to be stored before the load, because the
// set-up does its work and uses up the fee and boosts during it. A second load builds a new scene,
// so references are taken from it afresh.
class SpawnTest : public test::WorldTest {
protected:
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    SaveStore& saves() { return world().Get<SaveStore>(); }

    // A null mode leaves the stored mode as it is instead of clearing it, so a test that wants no
    // mode has to delete the saved one first.
    void Select(const std::string& player, const std::string& opponent, const char* mode) {
        prefs().SetString("Player1", player);
        prefs().SetString("Player2", opponent);
        if (mode) WriteGameMode(world(), mode);
    }

    // A record for one of the player's fighters, listed as owned.
    FighterStats& Own(const std::string& save) {
        // The copy starts with the template's values, so a test changes just the fields it cares
        // about. Those changes live on the instance alone until the record is written.
        auto* copy = world().Instantiate(world().Get<Resources>().Load<GameObject>("Fighters/" + save));
        return *copy->GetComponent<FighterStats>();
    }
    // Changes to the fighter have to be made before this call, since the record is written from
    // its current fields. If the write fails, the assertion leaves the helper and the name isn't
    // added to the owned list.
    void Store(FighterStats& f, const std::string& save) {
        ASSERT_TRUE(FighterRecord::Write(world(), f, save, RecordWriter::Store_Fighter, true));
        OwnershipList::Add(world(), OwnershipList::kFighters, save);
    }

    // Loads a scene between frames, whether the world applies a load at once or at its next safe point.
    template <class W = World>
    void Load(const std::string& scene) {
        // W is a template parameter so that the check below depends on it. In a plain function, a
        // World without ApplyPendingLoad would be a compile error instead of a false condition.
        W& w = world();
        w.LoadScene(scene);
        if constexpr (requires { w.ApplyPendingLoad(); }) w.ApplyPendingLoad();
    }
    // Runs no frame after the load, so a test sees the state the set-up leaves behind directly.
    // Objects it discards are still there until a test calls Frames(1).
    SpawnScript& LoadFight() {
        Load("Zorvat_GameScene");
        return *world().Find("GameLogic")->GetComponent<SpawnScript>();
    }

    // Looks the fighter up by name on each call, so it finds the new one after a reload. A number
    // other than 1 means the opponent.
    GameObject* P(int i) { return world().Find(i == 1 ? "Player1" : "Player2"); }
    template <class T>
    T* On(int i) {
        return P(i)->GetComponent<T>();
    }
    template <class T>
    T* Logic() {
        return world().Find("GameLogic")->GetComponent<T>();
    }
    static Transform* Bone(GameObject* root, std::string_view name) {
        return TransformDeepChildExtension::FindDeepChild(root->transform(), name);
    }
    // The order is health, power, speed, stamina, defence. The multiplayer test writes its
    // attributes as bare numbers in this same order, so the two have to change together.
    static Attributes Of(const FighterStats& f) { return {f.Health, f.Power, f.Speed, f.Stamina, f.Defense}; }
};

TEST_F(SpawnTest, RunsBeforeEveryOtherComponentOfTheScene) {
    Select("Dario", "Esmon", "QuickFight");
    SpawnScript& spawn = LoadFight();
    // Strictly below zero and strictly below each neighbour: with an equal order, nothing here
    // would say which component wakes first, and one could read values the set-up hasn't written
    // yet.
    EXPECT_LT(spawn.executionOrder(), 0);
    for (const auto& c : world().Find("GameLogic")->components())
        if (c.get() != &spawn) {
            EXPECT_LT(spawn.executionOrder(), c->executionOrder());
        }
    // The mini-game and the opponent logic read these when they wake and start.
    EXPECT_GT(On<HealthScript>(1)->StartLife, 0.0f);
    // No frame has run at this point, so a life above zero shows that the load itself filled both
    // health components.
    EXPECT_GT(On<HealthScript>(2)->StartLife, 0.0f);
}

TEST_F(SpawnTest, QuickFightWithAStockFighterBuildsBothFromTheirTemplates) {
    Select("Dario", "Esmon", "QuickFight");
    prefs().SetInt("Gold", 1000);
    SpawnScript& spawn = LoadFight();
    Frames(1);  // the stock instances are gone now

    ASSERT_TRUE(spawn.Script_Prefab_Player1);
    ASSERT_TRUE(spawn.Script_Prefab_Player2);
    const FighterStats& f1 = *spawn.Script_Prefab_Player1;
    const FighterStats& f2 = *spawn.Script_Prefab_Player2;
    EXPECT_EQ(f1.Name, "Dario");
    EXPECT_EQ(f2.Name, "Esmon");
    // A stock fighter's instance is dropped once its values are taken, so this reference reads as
    // null after the frame. The stats stay readable through Script_Prefab_Player1, which is why
    // the checks use that one.
    EXPECT_FALSE(spawn.Player1_Prefab_GO);
    EXPECT_TRUE(world().Debug().Contains("Dario"));
    EXPECT_EQ(prefs().GetInt("Gold"), 1000);
    EXPECT_FALSE(spawn.MultiplayerBool);
    EXPECT_EQ(spawn.CheckGameMode, "QuickFight");

    // Empty boosts, since none were stored for this fighter. The opponent's factor of 1 on the
    // next line likewise means a quick fight leaves its stats unscaled.
    const PlayerCombatValues v1 = PlayerValues(Of(f1), {});
    const OpponentCombatValues v2 = OpponentValues(Of(f2), 1.0f);
    EXPECT_FLOAT_EQ(On<HealthScript>(1)->life, v1.life);
    EXPECT_FLOAT_EQ(On<HealthScript>(1)->StartEnergy, v1.energy);
    EXPECT_FLOAT_EQ(On<HealthScript>(2)->StartLife, v2.life);
    EXPECT_FLOAT_EQ(On<HealthScript>(2)->DefenceValue, v2.DefenceValue);
    EXPECT_FLOAT_EQ(spawn.TotalStrengthP1, f1.TotalStrength());
    EXPECT_FLOAT_EQ(spawn.TotalStrengthP2, v2.TotalStrengthP2);
    EXPECT_FLOAT_EQ(spawn.HealthP2, f2.Health);
    EXPECT_FLOAT_EQ(On<AICombat>(2)->Blockchance, v2.Blockchance);
    // The step limit depends on both strength totals, so it can be worked out only when both
    // fighters are known.
    EXPECT_EQ(On<HealthScript>(1)->MaxStepsCounter, PlayerMaxSteps(spawn.TotalStrengthP1, spawn.TotalStrengthP2));
    EXPECT_TRUE(On<Tackle>(1)->enabled);
    EXPECT_TRUE(On<Tackle>(2)->enabled);

    // Speeds, dodge chances, the ground-strike intervals and the guard pose, by receiver.
    auto* start = Logic<StartScript>();
    EXPECT_FLOAT_EQ(start->Player1SpeedF, v1.Player1SpeedF);
    EXPECT_FLOAT_EQ(On<Tackle>(1)->Player1SpeedF, v1.Player1SpeedF);
    EXPECT_FLOAT_EQ(start->Player2SpeedF, v2.Player2SpeedF);
    EXPECT_FLOAT_EQ(On<AICombat>(2)->Player2SpeedF, v2.Player2SpeedF);
    EXPECT_FLOAT_EQ(On<Tackle>(2)->Player2SpeedF, v2.Player2SpeedF);
    const PairValues pair = PairValuesOf(spawn.TotalStrengthP1, spawn.TotalStrengthP2, f1.Speed, f2.Speed, f1.Height,
                                         f2.Height);
    // Each side holds a speed for its rival that comes from the pair, not from the rival's own
    // values. The player's Tackle has its own pair value, while the opponent's Tackle and AICombat
    // share one.
    EXPECT_FLOAT_EQ(On<Tackle>(1)->Player2SpeedF, pair.PlayerTacklePlayer2SpeedF);
    EXPECT_FLOAT_EQ(On<Tackle>(2)->Player1SpeedF, pair.OpponentPlayer1SpeedF);
    EXPECT_FLOAT_EQ(On<AICombat>(2)->Player1SpeedF, pair.OpponentPlayer1SpeedF);
    EXPECT_FLOAT_EQ(On<AICombat>(2)->MoreAgressivF, pair.MoreAgressivF);
    EXPECT_FLOAT_EQ(On<InputScript>(1)->DodgeChance, v1.DodgeChance);
    EXPECT_FLOAT_EQ(On<InputScript>(2)->DodgeChance, v2.DodgeChance);
    // The intervals are crossed: each health component takes 8 minus the other fighter's
    // GroundStepsInt. If the player's is 3, the opponent's component gets 5.
    EXPECT_EQ(On<HealthScript>(2)->GroundPunchIntervall2, 8 - f1.GroundStepsInt);
    EXPECT_EQ(On<HealthScript>(1)->GroundPunchIntervall2, 8 - f2.GroundStepsInt);
    EXPECT_FLOAT_EQ(On<AICombat>(2)->RandomGroundF, f2.GroundPercentage);
    for (Tackle* t : {On<Tackle>(1), On<Tackle>(2)}) {
        // Not crossed: both Tackle components hold both guard poses, numbered by fighter and not
        // by owner.
        EXPECT_FLOAT_EQ(t->Player1_IdleFloat, f1.IdleFloat);
        EXPECT_FLOAT_EQ(t->Player2_IdleFloat, f2.IdleFloat);
    }
    EXPECT_FLOAT_EQ(start->Player2_IdleFloat, f2.IdleFloat);
    EXPECT_FLOAT_EQ(On<Tackle>(2)->TakeDownDamageF[1], v2.TakeDownDamageF[1]);
    EXPECT_FLOAT_EQ(On<Tackle>(2)->Damage_RightGroundHammer, v2.GroundDamage);

    // The move tables: the player's from its special slots, the opponent's from its strength.
    InputScript* in1 = On<InputScript>(1);
    InputScript* in2 = On<InputScript>(2);
    // An assertion and not an expectation, because entries are read by index below and an empty
    // list would be read out of bounds.
    ASSERT_EQ(in1->AttackListDmg.size(), 150u);
    ASSERT_EQ(in2->AttackListDmg.size(), 150u);
    // Damage is stored as a negative number. The first entry is a base of -50 times the strike
    // factor, so a factor of 1.2 would give -60.
    EXPECT_FLOAT_EQ(in2->AttackListDmg[0], v2.StrikeFactor * -50.0f);
    // Each special is dealt in twice, so three punches in the fighter's slots give six entries.
    EXPECT_EQ(in1->SuperPunchesF.size(), 2 * f1.SuperPunchesList.size());
    EXPECT_EQ(in1->SuperKicksF.size(), 2 * f1.SuperKicksList.size());
    // The images for the player's specials sit on the opponent's health component, one for each
    // entry of the player's list. A change to that list's length has to reach both.
    EXPECT_EQ(On<HealthScript>(2)->PunchImage.size(), in1->SuperPunchesF.size());
    EXPECT_EQ(On<HealthScript>(2)->SpecialGenerationList, f1.FightingStyle_Order_List);
    EXPECT_EQ(On<HealthScript>(1)->SpecialGenerationList, f2.FightingStyle_Order_List);
    EXPECT_FALSE(Logic<Controller>()->TakeDownList.empty());
    EXPECT_FALSE(On<AICombat>(2)->SuperPunchesF.empty());

    // Names and flags.
    EXPECT_EQ(world().Find("Player1Name")->GetComponent<Text>()->text, "Vukic");
    ASSERT_TRUE(spawn.Winboard_FlagPlayer1->sprite);
    EXPECT_EQ(spawn.Winboard_FlagPlayer1->sprite->name, "Serbia");
    ASSERT_TRUE(spawn.Winboard_FlagPlayer2->sprite);
    EXPECT_EQ(spawn.Winboard_FlagPlayer2->sprite->name, "England");
}

TEST_F(SpawnTest, BodiesTakeTheLimbsTheGlassAndTheMesh) {
    Select("Dario", "Esmon", "QuickFight");
    SpawnScript& spawn = LoadFight();
    GameObject* limb = spawn.LeftArmPlayer1.get();
    // Taken before the frame runs, as the reference for the scaled position checked further down.
    const Vector3 before = limb->transform()->position();
    Frames(1);
    // The dummy rig and mesh are gone only after a frame, while the parts that hung on them have
    // to survive by moving to the real body.
    EXPECT_FALSE(spawn.Player1_Dummy_Rig);
    EXPECT_FALSE(spawn.Player2_Dummy_Mesh);

    struct Attach {
        Ref<GameObject> object;
        const char* bone;
    };
    const Attach attached[] = {{spawn.LeftArmPlayer1, "Bip001 L Forearm"},
                               {spawn.LowerLegPassivPlayer1_Right, "Bip001 R Calf"},
                               {spawn.BodyColliderPlayer1, "Bip001 Spine1"},
                               {spawn.BloodDropsPlayer1, "Bip001 Head"},
                               {spawn.RightArm_Player2, "Bip001 R Forearm"},
                               {spawn.BodyCollider_Player2, "Bip001 Spine1"}};
    for (const Attach& a : attached) {
        ASSERT_TRUE(a.object);
        EXPECT_EQ(a.object->transform()->parent()->gameObject()->name, a.bone) << a.object->name;
    }
    // The limb's position follows the body's scale. The tolerance of 0.3 is wide, so this catches
    // a limb left far from the body, not a slight shift.
    EXPECT_NEAR(limb->transform()->position().x, before.x * P(1)->transform()->localScale.x, 0.3f);
    Transform* hand = spawn.GlasGO->transform()->parent();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->gameObject()->name, "Bip001 R Hand");
    // Both skeletons use the same bone names, so the name alone doesn't tell whose hand this is.
    // The ancestor check does.
    EXPECT_TRUE(hand->IsChildOf(P(1)->transform()));
    // The offsets are local to the hand, so they show that the glass was placed after or
    // independently of its old parent's position, not merely reattached where it stood.
    EXPECT_NEAR(spawn.GlasGO->transform()->localPosition.x, -0.104642f, 1e-5f);
    EXPECT_NEAR(spawn.GlasGO->transform()->localPosition.z, -0.07009428f, 1e-5f);
    EXPECT_NEAR(spawn.GlasGO->transform()->localEulerAngles().z, 83.08017f, 1e-3f);
    SkinnedMeshRenderer* mesh = On<HealthScript>(1)->PlayerMeshM.get();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->transform()->IsChildOf(P(1)->transform()));
    // Both fighters sized by their heights, the opponent drawn towards the player's.
    EXPECT_FLOAT_EQ(P(1)->transform()->localScale.x, 167 * 0.005479452f);
    // The factor is 1 / 182.5, so a height of 182.5 gives a scale of 1 and 167 gives about 0.915.
    // With equal heights there is no difference to draw the opponent by, so both scales match.
    EXPECT_FLOAT_EQ(P(2)->transform()->localScale.y, 167 * 0.005479452f);
}

TEST_F(SpawnTest, AnOwnCreatedFighterFightsWithItsRecordAndItsStylesMoves) {
    FighterStats& mine = Own("My_LW_Fighter");
    mine.Health = 333;
    mine.Power = 1000;
    mine.Speed = 1000;
    mine.Surname = "Kastel2";
    // A created fighter gets its moves from this style and not from the template's special slots,
    // which the list checks below rely on.
    mine.fightingStyle = FS::FightingStyle::K1;
    mine.Height = 180;
    Store(mine, "My_LW_Fighter");
    Select("My_LW_Fighter", "Esmon", "QuickFight");
    SpawnScript& spawn = LoadFight();
    Frames(1);

    ASSERT_TRUE(spawn.Player1_Prefab_GO) << "the own fighter's instance stays";
    const FighterStats& f1 = *spawn.Script_Prefab_Player1;
    EXPECT_EQ(f1.Health, 333.0f);
    // Life is ten times health: 333 becomes 3330.
    EXPECT_FLOAT_EQ(On<HealthScript>(1)->StartLife, 3330.0f);
    // K1's stand-up list: three special punches in two shuffled rounds.
    EXPECT_EQ(On<InputScript>(1)->SuperPunchesF.size(), 6u);
    // A literal instead of a recomputed value, so a change to the player's damage formula shows up
    // here even if the formula and the set-up change together.
    EXPECT_FLOAT_EQ(On<InputScript>(1)->AttackListDmg[0], -81.5625f);
    EXPECT_EQ(Logic<Controller>()->TakeDownList, (std::vector<int>{1, 3}));
    EXPECT_EQ(On<Tackle>(1)->SubmissionList, (std::vector<int>{1, 2}));
    ASSERT_TRUE(spawn.AI_CornerMinigame);
    EXPECT_GT(spawn.AI_CornerMinigame->ArmbarDmg_P1, 0.0f);
    // The displayed name drops the digit from Kastel2, but the flag checked next compares the
    // stored surname and so stays off.
    EXPECT_EQ(world().Find("Player1Name")->GetComponent<Text>()->text, "Kastel");
    EXPECT_FALSE(On<InputScript>(1)->VashkoBool) << "the surname is Kastel2";
    // The opponent moves part of the way to the player's height: 180 - 167 = 13, 13 / 1.75 is
    // about 7.43, so it is sized as 174.43 and scaled to about 0.956.
    EXPECT_FLOAT_EQ(P(2)->transform()->localScale.x, (13 / 1.75f + 167) * 0.005479452f) << "Esmon is 167";
}

TEST_F(SpawnTest, AnOwnedStockFighterKeepsTheStockTablesAndAKastelNeedsNoFirstName) {
    FighterStats& bought = Own("Dario");
    bought.Health = 150;
    bought.Surname = "Kastel";
    Store(bought, "Dario");
    Select("Dario", "Esmon", "QuickFight");
    SpawnScript& spawn = LoadFight();
    EXPECT_EQ(spawn.Script_Prefab_Player1->Health, 150.0f);
    EXPECT_TRUE(spawn.Player1_Prefab_GO);
    // Being owned doesn't switch a stock fighter to its style's list: the count still follows its
    // own slots, dealt twice.
    EXPECT_EQ(On<InputScript>(1)->SuperPunchesF.size(), 2 * spawn.Script_Prefab_Player1->SuperPunchesList.size());
    // With an owned record the surname is enough, though the first name is still Dario. A stock
    // fighter needs the first name as well.
    EXPECT_TRUE(On<InputScript>(1)->VashkoBool);
}

// The game's content with two stock fighters named Kastel, one of them Dorvin.
class KastelContentTest : public SpawnTest {
protected:
    // The base fixture has already opened a world on the normal content, so the new folder takes
    // effect only through Reopen. The old path is read first because the setting is overwritten
    // later.
    KastelContentTest() {
        const auto from = nextSettings().contentFolder;
        std::filesystem::copy(from, content_.path(), std::filesystem::copy_options::recursive);
        const auto fighters = content_.path() / "Fighters";
        for (const char* name : {"Dorvin", "Mirko"}) {
            // Both fighters are copies of the same record and differ only in Name, so a difference
            // in the flag between them can come only from the first name.
            Json f = Json::parse(std::ifstream(fighters / "Dario.json"));
            f["Name"] = name;
            f["Surname"] = "Kastel";
            std::ofstream(fighters / (std::string(name) + ".json")) << f.dump();
        }
        // The index is read in full and its stream closed before the same file is opened for
        // writing, which would otherwise empty it first.
        Json index = Json::parse(std::ifstream(fighters / "index.json"));
        index.push_back({{"name", "Dorvin"}});
        index.push_back({{"name", "Mirko"}});
        std::ofstream(fighters / "index.json") << index.dump();
        nextSettings().contentFolder = content_.path();
        // Has to come last: the files, the index and the setting must all be in place when the
        // world opens again.
        Reopen();
    }
    test::TempFolder content_;
};

TEST_F(KastelContentTest, AStockKastelNeedsTheFirstNameDorvin) {
    // The same fighter takes both places so that one load checks the rule for the player and the
    // opponent.
    Select("Dorvin", "Dorvin", "QuickFight");
    LoadFight();
    EXPECT_TRUE(On<InputScript>(1)->VashkoBool);
    EXPECT_TRUE(On<InputScript>(2)->VashkoBool);
    Select("Mirko", "Mirko", "QuickFight");
    LoadFight();
    EXPECT_FALSE(On<InputScript>(1)->VashkoBool);
    EXPECT_FALSE(On<InputScript>(2)->VashkoBool);
}

TEST_F(SpawnTest, BoostsAreConsumedOncePerFightScene) {
    Select("Dario", "Esmon", "QuickFight");
    // The booked boosts belong to the fighter's record and are keyed by its name, as is the
    // permanent boost. SuperiorBoost is a single preference for whoever fights.
    const std::string booked = FighterRecord::Address("Dario", "Boosts");
    saves().SaveInt(booked, 7);
    prefs().SetInt("PermanentBoostDario", 20);
    prefs().SetInt("SuperiorBoost", 1);
    SpawnScript& spawn = LoadFight();
    EXPECT_EQ(spawn.Load_All_Boosts, 7);
    EXPECT_EQ(saves().LoadInt(booked), 0);
    // The tag is set to 0 and not deleted, so it still exists after the boosts are spent.
    EXPECT_TRUE(saves().Exists(booked));
    EXPECT_EQ(prefs().GetInt("SuperiorBoost"), 0);
    const FighterStats& f1 = *spawn.Script_Prefab_Player1;
    // The 70 is the permanent 20 plus 50 for the superior boost. In the rematch the superior part
    // is missing and the permanent 20 remains.
    EXPECT_FLOAT_EQ(spawn.TotalStrengthP1, PlayerStrengthTotal(Of(f1), 70));
    EXPECT_FLOAT_EQ(On<HealthScript>(1)->StartLife, PlayerValues(Of(f1), {7, 70}).life);

    // The rematch: the booked boosts are gone, a "SuperiorBoost" other than 1 stays and does nothing.
    prefs().SetInt("SuperiorBoost", 2);
    SpawnScript& again = LoadFight();
    EXPECT_EQ(again.Load_All_Boosts, 0);
    EXPECT_EQ(prefs().GetInt("SuperiorBoost"), 2);
    // The permanent boost isn't used up by a fight, so it still counts on the second load.
    EXPECT_FLOAT_EQ(again.TotalStrengthP1, PlayerStrengthTotal(Of(*again.Script_Prefab_Player1), 20));

    // No tag on the record: nothing is written.
    Select("Esmon", "Dario", "QuickFight");
    LoadFight();
    EXPECT_FALSE(saves().Exists(FighterRecord::Address("Esmon", "Boosts")));
}

TEST_F(SpawnTest, MultiplayerTakesTheFeeAndFightsTheDownloadedOpponentAtThePreparedStrength) {
    FighterStats& opponent = Own("MultiplayerOpponent");
    opponent.Surname = "Remote";
    // Differs from the prepared 500 on purpose of the check: the later 500 proves that the
    // preferences win over the downloaded record, while the surname still comes from the record.
    opponent.Health = 1900;
    ASSERT_TRUE(FighterRecord::Write(world(), opponent, "MultiplayerOpponent", RecordWriter::Store_Fighter, true));
    // The stored name is different from the save's name, and the fighter is expected to appear as
    // MultiplayerOpponent all the same.
    saves().SaveString(FighterRecord::Address("MultiplayerOpponent", "Name"), "My_LW_Fighter");
    // Esmon is selected, but multiplayer ignores that choice and takes the downloaded opponent.
    Select("Dario", "Esmon", "Multiplayer");
    prefs().SetInt("Gold", 1000);
    prefs().SetInt("MultiplayerEvent", 2);
    prefs().SetFloat("Fake_Health", 500);
    prefs().SetFloat("Fake_Power", 5000);  // past the game's range
    prefs().SetFloat("Fake_Speed", 400);
    prefs().SetFloat("Fake_Stamina", 300);
    prefs().SetFloat("Fake_Defence", 200);
    SpawnScript& spawn = LoadFight();

    // The event is an index from 0, so 2 picks the third fee: 1000 - 300 = 700.
    EXPECT_EQ(prefs().GetInt("Gold"), 700) << "the scene's fees start 100, 200, 300";
    EXPECT_TRUE(spawn.MultiplayerBool);
    EXPECT_EQ(spawn.Script_Prefab_Player2->Name, "MultiplayerOpponent");
    EXPECT_EQ(spawn.Script_Prefab_Player2->Surname, "Remote");
    EXPECT_FLOAT_EQ(spawn.HealthP2, 500.0f);
    // The prepared 5000 is cut to 2000, and the expected values below are built from 2000 as well.
    EXPECT_FLOAT_EQ(spawn.PowerP2, 2000.0f);
    EXPECT_FLOAT_EQ(On<HealthScript>(2)->StartLife, 5000.0f);
    EXPECT_EQ(On<InputScript>(1)->DodgeChance, 0.0f);
    EXPECT_EQ(On<InputScript>(2)->DodgeChance, 0.0f);
    // A fixed chance replaces the record's GroundPercentage, which a quick fight uses.
    EXPECT_EQ(On<AICombat>(2)->RandomGroundF, 70.0f);
    EXPECT_TRUE(On<AICombat>(2)->MultiplayerBool);
    EXPECT_TRUE(On<InputScript>(1)->Multiplayerbool);
    EXPECT_TRUE(On<HealthScript>(2)->Multiplayerbool);
    // With event 2 this is 0.6 + 0.45 = 1.05.
    EXPECT_FLOAT_EQ(On<AICombat>(2)->MoreAgressivF, 2 * 0.3f + 0.45f);
    EXPECT_FLOAT_EQ(On<HealthScript>(2)->critcialMultiplayerregen, 0.05f);
    const OpponentCombatValues v = OpponentValues({500, 2000, 400, 300, 200}, 1.0f);
    // The strength step's draws: b in [0, 750), a in [0, 300), the roll in [0, 90) at level 2.
    const auto& draws = world().random().Draws();
    // The draws are random, so the test finds them in the log by their bound of 750 instead of
    // fixing them. It then needs the two that follow, which is why three entries are required
    // before indexing.
    auto step = std::find_if(draws.begin(), draws.end(), [](const Random::Draw& d) { return d.isInt && d.b == 750; });
    ASSERT_TRUE(step != draws.end() && draws.end() - step >= 3);
    const int b = static_cast<int>(step[0].result), a = static_cast<int>(step[1].result);
    const int roll = static_cast<int>(step[2].result);
    EXPECT_EQ(step[1].b, 300);
    EXPECT_EQ(step[2].b, 90);
    // Both divisions are whole-number ones. With b = 420 and a = 137 the bonus is 2 * 4 + 13 = 21.
    EXPECT_FLOAT_EQ(On<AICombat>(2)->Blockchance, v.Blockchance + static_cast<float>(2 * (b / 100) + a / 10));
    // Multiplayer at this event raises the strike entry by 5 percent over the plain opponent's.
    EXPECT_FLOAT_EQ(On<InputScript>(2)->AttackListDmg[0], 1.05f * v.StrikeFactor * -50.0f);
    EXPECT_EQ(On<InputScript>(2)->AttackListDmg.size(), 150u);
    CornerMiniGame* corner = spawn.AI_CornerMinigame.get();
    ASSERT_TRUE(corner);
    EXPECT_TRUE(corner->Multiplayerbool);
    EXPECT_EQ(corner->AI_TackleStrength, 2);
    EXPECT_EQ(spawn.Agressiv, roll);
    // The roll picks at most one stance: 60 sets the medium one, 80 the defensive one, and
    // anything below 50 neither.
    EXPECT_EQ(On<AIMovement>(2)->MediumDefensiv, roll >= 50 && roll <= 75);
    EXPECT_EQ(On<AIMovement>(2)->DefensivBool, roll >= 76);
}

TEST_F(SpawnTest, TheEntryFeeComesFromTheEventsPlaceInTheFeeList) {
    struct Case {
        const char* mode;
        int event;
        int gold;
    };
    // The scene's list starts 100, 200, 300.
    const Case cases[] = {{"Multiplayer", 2, 700}, {"Multiplayer", 0, 900}, {"Multiplayer", 99, 1000},
                          {"Multiplayer", -1, 1000}, {"QuickFight", 2, 1000}, {nullptr, 2, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode ? c.mode : "no mode") << " " << c.event);
        // Without this, the last case would inherit QuickFight from the one before it, since a
        // null mode writes nothing.
        saves().Delete(kGameModeAddress);
        Select("Dario", "Esmon", c.mode);
        // Reset for each case, because the fee is taken from the stored gold and would add up
        // across loads.
        prefs().SetInt("Gold", 1000);
        prefs().SetInt("MultiplayerEvent", c.event);
        LoadFight();
        EXPECT_EQ(prefs().GetInt("Gold"), c.gold);
    }
}

TEST_F(SpawnTest, TheTutorialPairChargesNoFeeShowsNoFlagsAndLoadsThePlayersTablesTwice) {
    // The fight scene with the set-up's tutorial value, set before the scene wakes.
    world().RegisterScene("TutorialFight", [](World& w) {
        scenes::BuildFightScene(w);
        w.FindObjectOfType<SpawnScript>(true)->TutorialBool = true;
    });
    // Multiplayer is chosen so that the checks show the tutorial overriding it: no fee is taken
    // and the multiplayer flag stays off.
    Select("Dario", "Esmon", "Multiplayer");
    const std::string booked = FighterRecord::Address("Dario", "Boosts");
    saves().SaveInt(booked, 3);
    prefs().SetInt("SuperiorBoost", 1);
    prefs().SetInt("Gold", 1000);
    Load("TutorialFight");
    SpawnScript& spawn = *world().Find("GameLogic")->GetComponent<SpawnScript>();

    // The tutorial brings its own player fighter, so Dario, though selected, doesn't fight.
    EXPECT_EQ(spawn.Script_Prefab_Player1->Name, "Gandro");
    EXPECT_EQ(spawn.Script_Prefab_Player2->Name, "Esmon");
    EXPECT_FALSE(spawn.MultiplayerBool);
    EXPECT_EQ(prefs().GetInt("Gold"), 1000);
    EXPECT_FALSE(spawn.Winboard_FlagPlayer1->sprite);
    EXPECT_FALSE(spawn.Winboard_FlagPlayer2->sprite);
    // The boosts of the fighter "Player1" names are consumed all the same.
    EXPECT_EQ(spawn.Load_All_Boosts, 3);
    EXPECT_EQ(saves().LoadInt(booked), 0);
    EXPECT_EQ(prefs().GetInt("SuperiorBoost"), 0);

    InputScript* in = On<InputScript>(1);
    const FighterStats& gandro = *spawn.Script_Prefab_Player1;
    // The player's tables are loaded twice and the second load appends to the first: 150 + 150.
    EXPECT_EQ(in->AttackListDmg.size(), 300u);
    // Two rounds for each load and two loads give four entries for each special.
    EXPECT_EQ(in->SuperPunchesF.size(), 4 * gandro.SuperPunchesList.size());
    EXPECT_EQ(in->SuperKicksF.size(), 4 * gandro.SuperKicksList.size());
    // The tutorial writes over the first three of each.
    EXPECT_GE(in->SuperPunchesF.size(), 3u);
    EXPECT_GE(in->SuperKicksF.size(), 3u);
    EXPECT_EQ(On<HealthScript>(2)->KickImage.size(), in->SuperKicksF.size());
    const auto takedowns = Logic<Controller>()->TakeDownList;
    // An even count has to hold before the list is split in half for the comparison below.
    ASSERT_EQ(takedowns.size() % 2, 0u);
    // The second load appends the same takedowns in the same order, so the two halves are equal.
    EXPECT_TRUE(std::equal(takedowns.begin(), takedowns.begin() + takedowns.size() / 2,
                           takedowns.begin() + takedowns.size() / 2));
    EXPECT_EQ(On<InputScript>(2)->AttackListDmg.size(), 150u);

    // What the tutorial writes over, reached without the fight's classes.
    SpecialMoveLists* lists = FindSpecialMoveLists(P(1));
    ASSERT_NE(lists, nullptr);
    // Writes three entries without growing the list, so it relies on the sizes checked above.
    std::fill_n(lists->SuperPunches().begin(), 3, 103);
    std::fill_n(lists->SuperKicks().begin(), 3, 22);
    EXPECT_EQ(in->SuperPunchesF[2], 103);
    EXPECT_EQ(in->SuperKicksF[0], 22);
}

TEST_F(SpawnTest, ModeScalingOfTheOpponent) {
    prefs().SetString("Current_Career_Fighter", "My_LW_Fighter");
    // The career stage is kept under the fighter named in Current_Career_Fighter, which here isn't
    // the Dario who is selected. Stage 9 gives the factor 1.1.
    saves().SaveInt("My_LW_FighterCareer.txt?tag=CareerStage", 9);
    Select("Dario", "Esmon", "Career");
    SpawnScript& career = LoadFight();
    EXPECT_FLOAT_EQ(career.OverallMultiplicator, 1.1f);
    // This literal depends on Esmon's stored stats as well as on the factor, so editing that
    // fighter's content changes it.
    EXPECT_FLOAT_EQ(career.TotalStrengthP2, 1496.88f);

    prefs().SetInt("My_Slected_Opponent_Stage", 6);
    Select("Dario", "Esmon", "LW_Challenge");
    SpawnScript& challenge = LoadFight();
    EXPECT_TRUE(challenge.ChallangeBool);
    // The opponent's five stats are scaled until their sum is a share of the player's total. At
    // stage 6 the share is 1.3, so a player at 1000 meets an opponent at 1300.
    EXPECT_FLOAT_EQ(challenge.HealthP2 + challenge.PowerP2 + challenge.SpeedP2 + challenge.StaminaP2 +
                        challenge.DefenceP2,
                    challenge.TotalStrengthP1 * 1.3f);

    prefs().SetInt("My_Slected_Opponent_Stage_Tournament", 2);
    prefs().SetInt("Player2_Tournament_Strength", 9);
    Select("Dario", "Esmon", "HW_Tournament");
    SpawnScript& tournament = LoadFight();
    EXPECT_TRUE(tournament.TournamentBool);
    // The tournament sets its share from its own preferences, here 1.2 of the player's total. The
    // tolerance allows for rounding when scaled stats are added up again.
    EXPECT_NEAR(tournament.TotalStrengthP2, tournament.TotalStrengthP1 * 1.2f, 0.01f);
}

TEST_F(SpawnTest, WeightClassesChangeTheWarmUpsTheSoundsAndTheCelebration) {
    Select("Abebe", "Esmon", "QuickFight");  // a heavyweight
    LoadFight();
    // A heavyweight player gets a shorter list of warm-ups, where the middleweight below has five.
    EXPECT_EQ(Logic<StartScript>()->WarmingUpList, (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(Logic<Ending>()->BigCelebrationBool);
    EXPECT_FALSE(world().Find("Sounds")->GetComponent<Sounds>()->MuayThaiStartBool);

    Select("Andres", "Anton", "QuickFight");  // two middleweights
    LoadFight();
    EXPECT_EQ(Logic<StartScript>()->WarmingUpList.size(), 5u);
    EXPECT_TRUE(Logic<Ending>()->BigCelebrationBool);
    EXPECT_TRUE(world().Find("Sounds")->GetComponent<Sounds>()->MuayThaiStartBool);

    Select("Esmon", "Abebe", "QuickFight");  // a heavyweight opponent
    LoadFight();
    // One heavyweight on either side is enough to turn the big celebration off: the first load has
    // one as the player, this one as the opponent.
    EXPECT_FALSE(Logic<Ending>()->BigCelebrationBool);
}

TEST_F(SpawnTest, AMissingFighterFightsTheFallbackInstead) {
    // The second name contains a path that leads to an existing fighter, yet it counts as missing,
    // so a fighter is found by its plain name only.
    Select("No Such Fighter", "../Fighters/Abebe", "QuickFight");
    SpawnScript& spawn = LoadFight();
    ASSERT_TRUE(spawn.Script_Prefab_Player1);
    ASSERT_TRUE(spawn.Script_Prefab_Player2);
    EXPECT_EQ(spawn.Script_Prefab_Player1->Name, "Gandro");
    EXPECT_EQ(spawn.Script_Prefab_Player2->Name, "Esmon");
    // The fallback player is the tutorial's Gandro, but the tables are loaded once here, not twice
    // as in the tutorial.
    EXPECT_EQ(On<InputScript>(1)->AttackListDmg.size(), 150u);
}

}  // namespace
}  // namespace mma
