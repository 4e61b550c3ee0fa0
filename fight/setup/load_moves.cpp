/*
 * Builds the player's move tables for a fight and hands each part to the component that uses it.
 * The two loading methods differ in the builder they call; both then pass the result to Apply,
 * which does the writing. Apply mostly appends to lists held by the receivers, so a second load
 * onto the same components adds another set instead of replacing the first. A receiver that isn't
 * found is skipped and the others are still filled.
 */
#include "fight/setup/load_moves.h"

#include "fight/damage/health_script.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/strikes/controller.h"
#include "fight/strikes/input_script.h"
#include "foundation/fighter_stats.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Load_Moves, "Load_Moves");

void Load_Moves::Load_CustomFighter(FighterStats& fighter, GameObject* player, GameObject* opponent) {
    PlayerMoveTables tables = BuildStockTables(world(), fighter);
    Apply(tables, player, opponent);
    All_Moves.clear();  // nothing reads the copies after the build
}

void Load_Moves::Load_MY_Fighter(FighterStats& fighter, GameObject* player, GameObject* opponent) {
    PlayerMoveTables tables = BuildOwnTables(world(), fighter);
    Apply(tables, player, opponent);
}

std::vector<MoveCopy>& Load_Moves::Fisher_Yates_CardDeck_Shuffle(std::vector<MoveCopy>& list) {
    ShuffleMoves(world().random(), list);
    return list;
}

// Leaves t partly emptied, because its five move lists are moved into this component. The
// component references are replaced on each call, so a null player or opponent also clears what an
// earlier load stored.
void Load_Moves::Apply(PlayerMoveTables& t, GameObject* player, GameObject* opponent) {
    Player1InputScript = player ? player->GetComponent<InputScript>() : nullptr;
    Player1TackleScript = player ? player->GetComponent<Tackle>() : nullptr;
    player2HelathScript = opponent ? opponent->GetComponent<HealthScript>() : nullptr;
    DamageMultiplicator = t.DamageMultiplicator;
    MY_Punches = std::move(t.MY_Punches);
    My_Kicks = std::move(t.My_Kicks);
    My_TakeDowns = std::move(t.My_TakeDowns);
    My_Submissions = std::move(t.My_Submissions);
    My_GroundPunches = std::move(t.My_GroundPunches);

    if (InputScript* input = Player1InputScript.get()) {
        // The append must come before the overrides: it guarantees at least kDamageTableSize
        // entries, and the builders let only numbers within that size into SuperDamage, so
        // table[attack] stays in range.
        auto& table = input->AttackListDmg;
        table.insert(table.end(), t.BaseTable.begin(), t.BaseTable.end());
        // A special move's own value goes over its number, counted from the table's start.
        for (const auto& [attack, damage] : t.SuperDamage) table[attack] = damage;
        input->SuperKicksF.insert(input->SuperKicksF.end(), t.SuperKicksF.begin(), t.SuperKicksF.end());
        input->SuperPunchesF.insert(input->SuperPunchesF.end(), t.SuperPunchesF.begin(), t.SuperPunchesF.end());
    }
    if (HealthScript* health = player2HelathScript.get()) {
        auto append = [](std::vector<Ref<Sprite>>& to, const std::vector<Ref<Sprite>>& from) {
            to.insert(to.end(), from.begin(), from.end());
        };
        // KickImage and PunchImage arrive in the order of SuperKicksF and SuperPunchesF. Sorting
        // or filtering one side alone would pair a button's move with another move's sprite.
        append(health->KickImage, t.KickImage);
        append(health->PunchImage, t.PunchImage);
        append(health->GroundImage, t.GroundImage);
        append(health->SubmissionImage, t.SubmissionImage);
    }
    if (auto* controller = GetComponent<Controller>())
        controller->TakeDownList.insert(controller->TakeDownList.end(), t.TakeDownList.begin(), t.TakeDownList.end());
    if (Tackle* tackle = Player1TackleScript.get()) {
        tackle->SubmissionList.insert(tackle->SubmissionList.end(), t.SubmissionList.begin(), t.SubmissionList.end());
        // The list can grow here but not shrink. Starting empty with only the throw takedown set,
        // it ends as 0, the throw's damage, 0.
        if (tackle->TakeDownDamageF.size() < t.TakeDownDamageF.size())
            tackle->TakeDownDamageF.resize(t.TakeDownDamageF.size(), 0.0f);
        for (std::size_t i = 0; i < t.TakeDownDamageF.size(); ++i)
            if (t.TakeDownDamageF[i]) tackle->TakeDownDamageF[i] = *t.TakeDownDamageF[i];
        if (t.Damage_LeftElbow) tackle->Damage_LeftElbow = *t.Damage_LeftElbow;
        if (t.Damage_RightElbow) tackle->Damage_RightElbow = *t.Damage_RightElbow;
        if (t.Damage_LeftGroundHammer) tackle->Damage_LeftGroundHammer = *t.Damage_LeftGroundHammer;
        if (t.Damage_RightGroundHammer) tackle->Damage_RightGroundHammer = *t.Damage_RightGroundHammer;
    }
    if (auto* corner = CornerMiniGame_GO ? CornerMiniGame_GO->GetComponent<CornerMiniGame>() : nullptr) {
        if (t.ArmbarDmg_P1) corner->ArmbarDmg_P1 = *t.ArmbarDmg_P1;
        if (t.KneeBarDmg_P1) corner->KneeBarDmg_P1 = *t.KneeBarDmg_P1;
        if (t.GuitineDmg_P1) corner->GuitineDmg_P1 = *t.GuitineDmg_P1;
    }
}

}  // namespace mma
