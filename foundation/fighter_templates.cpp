/*
 * Turns JSON templates into components on a prefab's root object. Each builder wraps the JSON in a
 * TemplateValues, adds its component, copies keys into fields and finally reports the keys nobody
 * asked for, so a new field needs a read before that last call. Fighters go on to the body model,
 * which reads from the same values, while styles also load the move templates they name. The
 * registrations at the end tie each builder to the name that content uses.
 */
#include "foundation/fighter_templates.h"

#include "foundation/fighter_model.h"
#include "foundation/fighter_stats.h"
#include "foundation/fighting_styles.h"
#include "foundation/moves.h"
#include "foundation/skin_script.h"
#include "platform/core/world.h"

namespace mma {

namespace {

// The name table is picked by the type of the field, so a slot cannot be read with another slot's
// names. "SuperManPunch" gives 9 for superpunches6 but is no member name of superpunches1.
template <class E>
void ReadEnum(TemplateValues& v, std::string_view key, E& field) {
    v.ReadEnum(key, field, MemberNames<E>());
}

// Move templates by name from one folder; a name that resolves to nothing is left out.
std::vector<Ref<GameObject>> ResolveMoves(World& world, TemplateValues& v, std::string_view key, const char* folder) {
    // Keeps the order of the names, and a name listed twice is added twice. Skipped names leave no
    // gap, so positions here may not match positions in the template.
    std::vector<Ref<GameObject>> moves;
    auto& resources = world.Get<Resources>();
    for (const std::string& name : v.ReadNames(key)) {
        // Load is reached only by a name that passes the path check and has no slash, which keeps
        // the lookup directly inside the given folder. With "MovesPrefab", a name "A" loads
        // "MovesPrefab/A", while "B/A" becomes null without a load.
        GameObject* move = Resources::IsSafePath(name) && name.find('/') == std::string::npos
                               ? resources.Load<GameObject>(std::string(folder) + "/" + name)
                               : nullptr;
        // Null is tested first because the second test goes through the pointer. An object that
        // loads but carries no Moves is refused too, so users of the lists can count on that
        // component.
        if (move && move->GetComponent<Moves>())
            moves.emplace_back(move);
        else
            v.Warn(std::string(key) + " names '" + name + "', which is no move of " + folder);
    }
    return moves;
}

}  // namespace

// A key missing from the template leaves its field as it was, so the defaults in FighterStats
// apply when the component is new. Called on a fighter already filled, it would keep the old
// values of the missing keys.
void ReadFighterValues(TemplateValues& v, FighterStats& f) {
    v.Read("QuickFight", f.QuickFight);
    v.Read("YourFighter", f.YourFighter);
    v.Read("Not_In_Career", f.Not_In_Career);
    v.Read("Avaible_Store", f.Avaible_Store);
    v.Read("Price", f.Price);
    v.Read("ChallengeUnlock", f.ChallengeUnlock);
    v.Read("Lightweight_Challange", f.Lightweight_Challange);
    v.Read("Middleweight_Challange", f.Middleweight_Challange);
    v.Read("Heavyweight_Challange", f.Heavyweight_Challange);
    v.Read("Rumble_Challange", f.Rumble_Challange);
    v.Read("Your_Customize_Fighter_LW", f.Your_Customize_Fighter_LW);
    v.Read("Your_Customize_Fighter_MW", f.Your_Customize_Fighter_MW);
    v.Read("Your_Customize_Fighter_HW", f.Your_Customize_Fighter_HW);
    v.Read("Your_Customize_Fighter_Multiplayer", f.Your_Customize_Fighter_Multiplayer);

    v.ReadIdentity("Name", f.Name);
    v.Read("ShownName", f.ShownName);
    v.Read("Surname", f.Surname);
    v.Read("CountryName", f.CountryName);
    v.Read("AnimationName", f.AnimationName);
    v.Read("Prefab_MeshName", f.Prefab_MeshName);
    v.Read("Skin_Name", f.Skin_Name);
    v.Read("NormalMap_Name", f.NormalMap_Name);
    v.Read("SpecularMap_Name", f.SpecularMap_Name);
    v.Read("Tattoo_Name", f.Tattoo_Name);
    v.Read("Gloves_Name", f.Gloves_Name);
    v.Read("Shorts_Name", f.Shorts_Name);
    v.Read("PantsBool", f.PantsBool);
    v.Read("Hair_Name", f.Hair_Name);
    v.Read("Beard_Name", f.Beard_Name);
    // Only the choice is stored; HairColorSetup is not computed here.
    ReadEnum(v, "haircolor", f.haircolor);
    ReadEnum(v, "beardColor", f.beardColor);

    v.Read("Height", f.Height);
    v.Read("Fat", f.Fat);
    v.Read("Muscle", f.Muscle);
    v.Read("Afrof", f.Afrof);
    v.Read("Chinesef", f.Chinesef);
    v.Read("IdleFloat", f.IdleFloat);
    v.Read("Health", f.Health);
    v.Read("Power", f.Power);
    v.Read("Speed", f.Speed);
    v.Read("Stamina", f.Stamina);
    v.Read("Defense", f.Defense);
    v.Read("TrainingBoost", f.TrainingBoost);

    ReadEnum(v, "weightclass", f.weightclass);
    // The order of these three steps matters. The enumeration must be known before its text is
    // taken, and the template's own text must come last to win. With weightclass "Heavyweight" and
    // no WeightClassString the result is "Heavyweight"; taken before the read, it would be the
    // default "Lightweight".
    f.WeightClassString = std::string(WeightClassText(f.weightclass));
    v.Read("WeightClassString", f.WeightClassString);
    ReadEnum(v, "fightingStyle", f.fightingStyle);
    // Same order as for the weight class: the style first, then its text, then the template's
    // replacement.
    f.FightinStyle_String = std::string(FightingStyleText(f.fightingStyle));
    v.Read("FightinStyle_String", f.FightinStyle_String);

    // Names are looked up per slot: "StepElbow" exists for slots 1 to 3 and for none of the other
    // four.
    ReadEnum(v, "superpunches1", f.superpunches1);
    ReadEnum(v, "superpunches2", f.superpunches2);
    ReadEnum(v, "superpunches3", f.superpunches3);
    ReadEnum(v, "superpunches4", f.superpunches4);
    ReadEnum(v, "superpunches5", f.superpunches5);
    ReadEnum(v, "superpunches6", f.superpunches6);
    ReadEnum(v, "superpunches7", f.superpunches7);
    ReadEnum(v, "superkicks1", f.superkicks1);
    ReadEnum(v, "superkicks2", f.superkicks2);
    ReadEnum(v, "superkicks3", f.superkicks3);
    ReadEnum(v, "superkicks4", f.superkicks4);
    ReadEnum(v, "superkicks5", f.superkicks5);
    ReadEnum(v, "superkicks6", f.superkicks6);
    ReadEnum(v, "superkicks7", f.superkicks7);
}

void BuildFighter(World& world, GameObject& root, const Json& json) {
    TemplateValues values(world, root, json);
    ReadFighterValues(values, *root.AddComponent<FighterStats>());
    BuildFighterModel(world, root, values);
    // Must stay behind BuildFighterModel, which takes the same values object; reported earlier,
    // keys read only by the model would count as unknown.
    values.ReportUnknownKeys();
}

void BuildFightingStyle(World& world, GameObject& root, const Json& json) {
    TemplateValues v(world, root, json);
    auto* style = root.AddComponent<Fighting_Styles>();
    v.ReadIdentity("FightingStyle", style->FightingStyle);
    v.Read("SilverPrice", style->SilverPrice);
    v.Read("AvaibleOnStart", style->AvaibleOnStart);
    v.Read("Unlocked", style->Unlocked);
    // Each list searches its own folder only, so a ground move named under Standup_List is warned
    // about and dropped unless "MovesPrefab" has a move of that name.
    style->Standup_List = ResolveMoves(world, v, "Standup_List", kStandupMovesFolder);
    style->Ground_List = ResolveMoves(world, v, "Ground_List", kGroundMovesFolder);
    v.ReportUnknownKeys();
}

// The Moves component added here is what ResolveMoves looks for when a style names this template.
// The kind flags are read independently, with no check that exactly one is set.
void BuildMove(World& world, GameObject& root, const Json& json) {
    TemplateValues v(world, root, json);
    auto* move = root.AddComponent<Moves>();
    v.ReadIdentity("Name", move->Name);
    v.Read("BaseDamage", move->BaseDamage);
    v.Read("Attack_Int", move->Attack_Int);
    v.Read("PunchBool", move->PunchBool);
    v.Read("KickBool", move->KickBool);
    v.Read("ClinchBool", move->ClinchBool);
    v.Read("SubmissionBool", move->SubmissionBool);
    v.Read("GroundPunchesBool", move->GroundPunchesBool);
    v.Read("TakeDownBool", move->TakeDownBool);
    v.ReportUnknownKeys();
}

void BuildItem(World& world, GameObject& root, const Json& json) {
    TemplateValues v(world, root, json);
    auto* item = root.AddComponent<SkinScript>();
    v.Read("Gold_PriceInt", item->Gold_PriceInt);
    v.Read("Silver_PriceInt", item->Silver_PriceInt);
    v.Read("AvaibleByStart", item->AvaibleByStart);
    v.Read("NotInStore", item->NotInStore);
    v.Read("MuayThai", item->MuayThai);
    // Skins and gloves are loaded back by their name, so it is the template's name unless told; a
    // shorts item may be nameless (no shorts).
    item->NameString = root.name;
    // Read after the default above, so a missing key keeps the root's name while an explicit empty
    // string replaces it and gives a nameless item.
    v.Read("NameString", item->NameString);
    v.Read("Afrof", item->Afrof);
    v.Read("Chinesef", item->Chinesef);
    v.Read("SpecialPrice", item->SpecialPrice);
    v.ReportUnknownKeys();
}

// The strings are matched against "prefab" in the content, so renaming one also means changing the
// templates that use it.
MMA_PREFAB("Fighter", BuildFighter);
MMA_PREFAB("FightingStyle", BuildFightingStyle);
MMA_PREFAB("Move", BuildMove);
MMA_PREFAB("Item", BuildItem);

}  // namespace mma
