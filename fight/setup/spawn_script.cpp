/*
 * Builds a fight from the chosen names when the scene starts. Each fighter template is
 * instantiated, its stats are turned into life, energy, damage and speed values, and these are
 * written into the health, tackle, input and opponent logic components that FetchComponents
 * collected beforehand. The player is built first because the opponent's scaling takes
 * TotalStrengthP1. Steps that need both fighters follow, and the multiplayer step comes last so
 * that its values replace earlier ones. A missing component is skipped where it would be written,
 * and a missing template or body falls back to a fixed one.
 */
#include "fight/setup/spawn_script.h"

#include <algorithm>
#include <cctype>

#include "fight/body/look_at_script.h"
#include "fight/damage/health_script.h"
#include "fight/ending/ending.h"
#include "fight/ground/corner_mini_game.h"
#include "fight/ground/tackle.h"
#include "fight/opponent/ai_combat.h"
#include "fight/opponent/ai_movement.h"
#include "fight/presentation/sounds.h"
#include "fight/rounds/start_script.h"
#include "fight/setup/load_moves.h"
#include "fight/setup/move_tables.h"
#include "fight/setup/opponent_scaling.h"
#include "fight/strikes/input_script.h"
#include "foundation/fighter_dressing.h"
#include "foundation/fighter_model.h"
#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/fighter_templates.h"
#include "foundation/game_mode_record.h"
#include "foundation/ownership_list.h"
#include "foundation/record_reader.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mma {

// The set-up runs before every other component of the fight scene.
MMA_COMPONENT(SpawnScript, "SpawnScript").ExecutionOrder(-100);

namespace {

// Doubles as the fallback in CreatePlayer1 when the wanted template can't be loaded, just as
// kTutorialOpponent does in CreatePlayer2, so both names need a template outside the tutorial too.
constexpr const char* kTutorialPlayer = "Gandro";
constexpr const char* kTutorialOpponent = "Esmon";
constexpr const char* kFallbackBody = "Base";
// Replaces the RandomGroundF that CreatePlayer2 derived from GroundPercentage.
constexpr float kMultiplayerGroundPreference = 70;
// Position and angles are local to the right hand bone, so they only hold once the glass is its
// child.
const Vector3 kGlassPosition{-0.104642f, 0.04961084f, -0.07009428f};
const Vector3 kGlassAngles{349.274f, 353.828f, 83.08017f};

// One plain name of a resource folder's index, never a path of its own.
bool PlainResourceName(const std::string& name) {
    // Callers join the name to a folder, so an empty name would point at the folder itself and a
    // slash would lead into another one.
    return !name.empty() && name.find('/') == std::string::npos && Resources::IsSafePath(name);
}

// The braces fill Attributes by position, so this order has to match its declaration.
// MultiPlayerStrenght builds one from the HealthP2 group in the same order.
Attributes AttributesOf(const FighterStats& f) { return {f.Health, f.Power, f.Speed, f.Stamina, f.Defense}; }

// A missing fighter counts as not heavyweight, which lets WeightClassEffects ask without a check
// of its own.
bool Heavyweight(const FighterStats* f) { return f && f->WeightClassString == "Heavyweight"; }

Transform* Bone(GameObject* body, std::string_view name) {
    return body ? TransformDeepChildExtension::FindDeepChild(body->transform(), name) : nullptr;
}

// Without the bone the objects keep their present parent, and empty references in the list are
// skipped.
void MoveOnto(Transform* bone, std::initializer_list<GameObject*> objects) {
    if (!bone) return;
    for (GameObject* o : objects)
        if (o) o->transform()->SetParent(bone, true);
}

// The list is only ever lengthened: a shorter one grows to three entries, while a longer one keeps
// everything after its third.
void SetTakeDownDamage(Tackle& tackle, const std::array<float, 3>& values) {
    if (tackle.TakeDownDamageF.size() < values.size()) tackle.TakeDownDamageF.resize(values.size(), 0.0f);
    std::copy(values.begin(), values.end(), tackle.TakeDownDamageF.begin());
}

}  // namespace

// The order matters throughout. ChargeEntryFee sets the MultiplayerBool that CreatePlayer2 reads,
// the move lists are loaded from the Script_Prefab_Player1 that the player's build leaves behind,
// and the opponent follows the player because its scaling needs TotalStrengthP1.
void SpawnScript::Awake() {
    // A second run would charge the fee again and append to the fighters' lists again.
    if (built_) return;
    built_ = true;
    FetchComponents();
    ChargeEntryFee();

    auto* moves = GetComponent<Load_Moves>();
    // Does nothing when the player's build failed, since Script_Prefab_Player1 is then still
    // empty.
    auto loadStock = [&] {
        if (moves && Script_Prefab_Player1) moves->Load_CustomFighter(*Script_Prefab_Player1, Player1.get(), Player2.get());
    };
    if (TutorialBool) {
        CreatePlayer1(kTutorialPlayer);
        loadStock();
        CreatePlayer2(kTutorialOpponent);
        loadStock();  // the tutorial's lists hold a second set of entries
    } else {
        auto& prefs = world().Get<PrefsStore>();
        const std::string p = prefs.GetString("Player1");
        const std::string q = prefs.GetString("Player2");
        // An owned fighter is instantiated at this object's own position and without a fallback. A
        // name that is not owned, or has no template, gives null and takes the stock path below.
        GameObject* own = OwnershipList::Owns(world(), OwnershipList::kFighters, p)
                              ? InstantiateFighter(p, gameObject(), nullptr)
                              : nullptr;
        if (own) {
            // This instance is not destroyed after the build. Script_Prefab_Player1 points
            // straight at its stats, so no copy is kept for it.
            Player1_Prefab_GO = own;
            // The saved stats must be in place first, because Create_Your_Player computes the
            // combat values from them.
            Load_Saved_PlayerStats_To_GO(world(), own, p, RecordReader::SpawnScript);
            Create_Your_Player(own);
            const FighterStats& f = *own->GetComponent<FighterStats>();
            // One of the four flags is enough to load the moves through Load_MY_Fighter; an owned
            // fighter with none of them uses the stock loader.
            const bool created = f.Your_Customize_Fighter_HW || f.Your_Customize_Fighter_LW ||
                                 f.Your_Customize_Fighter_MW || f.Your_Customize_Fighter_Multiplayer;
            if (moves && Script_Prefab_Player1) {
                if (created)
                    moves->Load_MY_Fighter(*Script_Prefab_Player1, Player1.get(), Player2.get());
                else
                    moves->Load_CustomFighter(*Script_Prefab_Player1, Player1.get(), Player2.get());
            }
        } else {
            CreatePlayer1(p);
            Debug().Log(p);
            loadStock();
        }
        CreatePlayer2(q);
    }

    // These steps compare or adjust both finished fighters. MultiplayerStep has to stay last,
    // since it overwrites values such as MoreAgressivF that SetPairValues has just written.
    WeightClassEffects();
    SetPairValues();
    MultiplayerStep();
    for (const Ref<GameObject>& dummy : {Player1_Dummy_Rig, Player2_Dummy_Rig, Player1_Dummy_Mesh, Player2_Dummy_Mesh})
        if (dummy) world().Destroy(dummy.get());
}

// Whatever isn't found leaves its reference empty, and the builds test each reference before
// writing. Only StartScript is looked up on this component's own object; the rest sit on the two
// fighters.
void SpawnScript::FetchComponents() {
    if (GameObject* p1 = Player1.get()) {
        Player1TackleScript = p1->GetComponent<Tackle>();
        playe1healthscript = p1->GetComponent<HealthScript>();
        player1Animator = p1->GetComponent<Animator>();
        player1Inputscript = p1->GetComponent<InputScript>();
    }
    if (GameObject* p2 = Player2.get()) {
        player2AIcombat = p2->GetComponent<AICombat>();
        Player2TackleScript = p2->GetComponent<Tackle>();
        playe2healthscript = p2->GetComponent<HealthScript>();
        player2Animator = p2->GetComponent<Animator>();
        player2Inputscript = p2->GetComponent<InputScript>();
    }
    startscript = GetComponent<StartScript>();
}

// The tutorial is ruled out first, so a mode still saved as "Multiplayer" has no effect on it.
bool SpawnScript::MultiplayerMode() {
    auto& saves = world().Get<SaveStore>();
    return !TutorialBool && saves.Exists(kGameModeAddress) && saves.LoadString(kGameModeAddress) == "Multiplayer";
}

void SpawnScript::ChargeEntryFee() {
    if (!MultiplayerMode()) return;
    // Set before the event is checked, so an event without a fee still builds the multiplayer
    // opponent.
    MultiplayerBool = true;
    auto& prefs = world().Get<PrefsStore>();
    const int event = prefs.GetInt("MultiplayerEvent");
    // With three fees in the list, events 0 to 2 are charged, while -1 or 3 gives the warning and
    // leaves the gold alone.
    if (event < 0 || event >= static_cast<int>(EntyFee_Int.size())) {
        Debug().LogWarning("SpawnScript: no entry fee for event " + std::to_string(event) + "; none charged");
        return;
    }
    prefs.SetInt("Gold", prefs.GetInt("Gold") - EntyFee_Int[event]);
}

// The template is settled before anything is instantiated, so a failed name leaves no object in
// the scene. The result is null when neither name loads or when there is no object to take the
// position from.
GameObject* SpawnScript::InstantiateFighter(const std::string& name, const GameObject* at, const char* fallback) {
    auto& resources = world().Get<Resources>();
    auto load = [&](const std::string& n) -> GameObject* {
        const std::string path = std::string(kFightersFolder) + "/" + n;
        if (!PlainResourceName(n) || !resources.Exists(path)) return nullptr;
        GameObject* t = resources.Load<GameObject>(path);
        // A template without FighterStats is refused here, which is why callers dereference that
        // component without a check.
        return t && t->GetComponent<FighterStats>() ? t : nullptr;
    };
    GameObject* t = load(name);
    if (!t && fallback) {
        Debug().LogWarning("SpawnScript: no fighter template '" + name + "'; " + fallback + " fights instead");
        // The fallback passes through the same tests as the wanted name and can fail too.
        t = load(fallback);
    }
    if (!t || !at) return nullptr;
    return world().Instantiate(t, at->transform()->position(), at->transform()->rotation());
}

// Call it before the source instance is destroyed. The holder is switched off before the component
// is added, so the copy never sits on an active object.
Ref<FighterStats> SpawnScript::KeepCopy(FighterStats& stats, const char* holderName) {
    GameObject* holder = world().CreateGameObject(holderName, transform());
    holder->SetActive(false);
    return holder->AddComponent<FighterStats>(stats);
}

// Strips the digits for display only: "Kastel2" would be shown as "Kastel", while the fighter's
// own Surname keeps its digits for the comparisons elsewhere.
void SpawnScript::ShowNames(const std::vector<Ref<Text>>& texts, const std::string& surname) {
    std::string shown = surname;
    std::erase_if(shown, [](char c) { return c >= '0' && c <= '9'; });
    for (const Ref<Text>& t : texts)
        if (t) t->text = shown;
}

void SpawnScript::ShowFlag(const Ref<Image>& image, const std::string& country) {
    if (!image) return;
    auto& resources = world().Get<Resources>();
    const std::string path = "Flags/" + country;
    // An unknown or empty country clears the sprite, so the image doesn't keep an earlier flag.
    image->sprite = PlainResourceName(country) && resources.Exists(path) ? resources.Load<Sprite>(path) : nullptr;
}

// Builds a stock fighter from a temporary instance. The template only supplies stats; the visible
// body is made separately in BuildBody.
void SpawnScript::CreatePlayer1(const std::string& name) {
    GameObject* instance = InstantiateFighter(name, Player1.get(), kTutorialPlayer);
    if (!instance) {
        Debug().LogWarning("SpawnScript: the player's fighter could not be built");
        return;
    }
    FighterStats& f = *instance->GetComponent<FighterStats>();
    // Points at the temporary instance during the build and is moved to the lasting copy before
    // that instance goes.
    Script_Prefab_Player1 = &f;
    f.CalcAvaiblePunches();
    f.Fighting_Style();
    if (startscript) startscript->Player1AnimationWarmUpString = f.AnimationName;
    BuildPlayer(f, false);
    // Copied after the build, so changes made to the stats on the way are kept, and before
    // Destroy, which would leave the reference without an object.
    Script_Prefab_Player1 = KeepCopy(f, "Script_Prefab_Player1");
    world().Destroy(instance);
}

// The owned fighter's counterpart of CreatePlayer1. It takes an instance that already carries the
// saved stats and leaves it alive.
void SpawnScript::Create_Your_Player(GameObject* fighter) {
    FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
    if (!f) return;
    Script_Prefab_Player1 = f;
    f->CalcAvaiblePunches();
    f->Fighting_Style();
    BuildPlayer(*f, true);
}

// Collects the boosts, lets PlayerValues turn attributes and boosts into combat numbers, then
// hands them out. Two things go to the opponent's HealthScript instead of the player's: the
// player's style order and the interval from GroundStepsInt.
void SpawnScript::BuildPlayer(FighterStats& f, bool ownFighter) {
    auto& prefs = world().Get<PrefsStore>();
    auto& saves = world().Get<SaveStore>();
    // The boosts of whichever fighter "Player1" names, consumed once per fight scene.
    const std::string booked = FighterRecord::Address(prefs.GetString("Player1"), "Boosts");
    // Looked up by the fighter's own Name, whereas the booked boosts go by the "Player1"
    // preference, which can differ when a fallback fights.
    float permanent = static_cast<float>(prefs.GetInt("PermanentBoost" + f.Name));
    {
        StoreGroup group(world());  // both used up, or neither
        if (saves.Exists(booked)) {
            Load_All_Boosts = saves.LoadInt(booked);
            // Zeroed as soon as it is read, so the next fight starts without it; Load_All_Boosts
            // keeps the number for this one.
            saves.SaveInt(booked, 0);
        }
        if (prefs.GetInt("SuperiorBoost") == 1) {
            prefs.SetInt("SuperiorBoost", 0);
            // The extra 50 stays in the local value and is not written back. A stored permanent
            // boost of 20 counts as 70 in this fight and as 20 in the next.
            permanent += 50;
        }
    }
    boosts_ = {Load_All_Boosts, permanent};

    const PlayerCombatValues v = PlayerValues(AttributesOf(f), boosts_);
    HealthScript* health = playe1healthscript.get();
    Tackle* tackle = Player1TackleScript.get();
    // Life and StartLife get the same number, so the fighter begins at full life. Energy is
    // handled likewise below.
    if (health) health->life = health->StartLife = v.life;
    if (!TutorialBool) ShowFlag(Winboard_FlagPlayer1, f.CountryName);
    if (health) health->energy = health->StartEnergy = v.energy;
    if (tackle) {
        tackle->Damage_RegularPunches = v.Damage_RegularPunches;
        tackle->MultiplyDmgValue = v.MultiplyDmgValue;
    }
    if (health) health->DefenceValue = v.DefenceValue;
    // Must be set before CreatePlayer2 runs, which passes it to ScaleOpponent.
    TotalStrengthP1 = v.TotalStrengthP1;
    if (HealthScript* other = playe2healthscript.get())
        other->SpecialGenerationList.insert(other->SpecialGenerationList.end(), f.FightingStyle_Order_List.begin(),
                                            f.FightingStyle_Order_List.end());

    if (tackle) tackle->enabled = true;
    ShowNames(Player1Text, f.Surname);

    BuildBody(Player1.get(), f, true);
    if (InputScript* input = player1Inputscript.get()) {
        // An owned fighter needs only the surname, a stock one the first name as well. Both are
        // compared with digits included.
        if (f.Surname == "Kastel" && (ownFighter || f.Name == "Dorvin")) input->VashkoBool = true;
        input->DodgeChance = v.DodgeChance;
    }
    if (startscript) startscript->Player1SpeedF = v.Player1SpeedF;
    if (tackle) tackle->Player1SpeedF = v.Player1SpeedF;
    // More ground steps give a smaller value: 3 steps store 5, and 6 steps store 2.
    if (HealthScript* other = playe2healthscript.get()) other->GroundPunchIntervall2 = 8 - f.GroundStepsInt;
}

// In multiplayer the given name is ignored: the template of the multiplayer opponent is used and
// its saved stats are loaded over it. The attributes then pass through ScaleOpponent before
// OpponentValues derives the combat numbers, so the game mode affects nearly everything written
// here.
void SpawnScript::CreatePlayer2(const std::string& name) {
    const std::string template_ = MultiplayerBool ? std::string(FighterRecord::kMultiplayerOpponent) : name;
    GameObject* instance = InstantiateFighter(template_, Player2.get(), kTutorialOpponent);
    if (!instance) {
        Debug().LogWarning("SpawnScript: the opponent could not be built");
        return;
    }
    if (MultiplayerBool)
        Load_Saved_PlayerStats_To_GO(world(), instance, FighterRecord::kMultiplayerOpponent, RecordReader::SpawnScript);
    FighterStats& f = *instance->GetComponent<FighterStats>();
    Script_Prefab_Player2 = &f;
    f.CalcAvaiblePunches();
    f.Fighting_Style();
    if (startscript) startscript->Player2AnimationWarmUpString = f.AnimationName;

    // The attributes as fought.
    const Attributes own = AttributesOf(f);
    // Taken from the stats and not from base, so neither the scaling nor the separately read
    // multiplayer attributes enter the speed comparison in SetPairValues.
    opponentTemplateSpeed_ = f.Speed;
    const Attributes base = MultiplayerBool ? ReadMultiplayerAttributes(world(), own) : own;
    const OpponentScaling s = ScaleOpponent(base, ReadModeInputs(world()), TotalStrengthP1);
    // The scaled attributes are kept in members because MultiPlayerStrenght needs them again
    // later; the fighter's own stats stay unscaled.
    HealthP2 = s.fought.Health;
    PowerP2 = s.fought.Power;
    SpeedP2 = s.fought.Speed;
    StaminaP2 = s.fought.Stamina;
    DefenceP2 = s.fought.Defense;
    CheckGameMode = s.CheckGameMode;
    OverallMultiplicator = s.OverallMultiplicator;
    ChallangeBool = s.ChallangeBool;
    TournamentBool = s.TournamentBool;

    const OpponentCombatValues v = OpponentValues(s.fought, OverallMultiplicator);
    HealthScript* health = playe2healthscript.get();
    Tackle* tackle = Player2TackleScript.get();
    AICombat* ai = player2AIcombat.get();
    if (health) {
        health->life = health->StartLife = v.life;
        health->energy = health->StartEnergy = v.energy;
    }
    if (tackle) {
        tackle->Damage_RegularPunches = v.Damage_RegularPunches;
        tackle->MultiplyDmgValue = v.MultiplyDmgValue;
        // Elbows and ground hammers on both sides share one damage value, while takedowns get
        // three values of their own.
        tackle->Damage_LeftElbow = tackle->Damage_RightElbow = v.GroundDamage;
        tackle->Damage_LeftGroundHammer = tackle->Damage_RightGroundHammer = v.GroundDamage;
        SetTakeDownDamage(*tackle, v.TakeDownDamageF);
    }
    if (ai) ai->Blockchance = v.Blockchance;
    if (health) health->DefenceValue = v.DefenceValue;
    TotalStrengthP2 = v.TotalStrengthP2;

    if (!TutorialBool) ShowFlag(Winboard_FlagPlayer2, f.CountryName);
    ShowNames(Player2Text, f.Surname);

    if (startscript) startscript->Player2SpeedF = v.Player2SpeedF;
    if (ai) ai->Player2SpeedF = v.Player2SpeedF;
    if (tackle) tackle->Player2SpeedF = v.Player2SpeedF;
    if (InputScript* input = player2Inputscript.get()) {
        input->DodgeChance = v.DodgeChance;
        const auto table = OpponentDamageTable(v.StrikeFactor, v.StrengthFactor);
        // Appended after any entries already in the list. In multiplayer MultiPlayerStrenght later
        // replaces the whole list.
        input->AttackListDmg.insert(input->AttackListDmg.end(), table.begin(), table.end());
    }
    // Mirror of the step in BuildPlayer: the opponent's ground steps set the interval on the
    // player's HealthScript.
    if (HealthScript* other = playe1healthscript.get()) other->GroundPunchIntervall2 = 8 - f.GroundStepsInt;

    if (tackle) tackle->enabled = true;
    if (ai) {
        const GroundPreference g = GroundPreferenceOf(f.GroundPercentage);
        ai->RandomGroundF = g.RandomGroundF;
        ai->neededSpecialPunches = g.neededSpecialPunches;
        ai->GroundFighterInt = g.GroundFighterInt;
        // The lists are built for this fighter alone and moved into the AI, replacing what it
        // held.
        OpponentMoveLists lists = BuildOpponentLists(world(), f);
        ai->SuperPunchesF = std::move(lists.SuperPunchesF);
        ai->SuperKicksF = std::move(lists.SuperKicksF);
        ai->TakeDownList = std::move(lists.TakeDownList);
    }
    if (HealthScript* other = playe1healthscript.get())
        other->SpecialGenerationList.insert(other->SpecialGenerationList.end(), f.FightingStyle_Order_List.begin(),
                                            f.FightingStyle_Order_List.end());

    BuildBody(Player2.get(), f, false);
    if (InputScript* input = player2Inputscript.get())
        if (f.Surname == "Kastel" && f.Name == "Dorvin") input->VashkoBool = true;

    // Same order as in CreatePlayer1: copy after the build, then destroy the instance.
    Script_Prefab_Player2 = KeepCopy(f, "Script_Prefab_Player2");
    world().Destroy(instance);
}

// Makes the visible body, hangs it under the fighter object, dresses it and attaches the limb
// objects to its bones. If even the fallback body can't be loaded, the fighter object stays as it
// is.
void SpawnScript::BuildBody(GameObject* x, FighterStats& f, bool player) {
    if (!x) return;
    auto& resources = world().Get<Resources>();
    auto load = [&](const std::string& name) -> GameObject* {
        const std::string path = "PrefabMeshes/" + name;
        return PlainResourceName(name) && resources.Exists(path) ? resources.Load<GameObject>(path) : nullptr;
    };
    GameObject* bodyTemplate = load(f.Prefab_MeshName);
    if (!bodyTemplate) {
        Debug().LogWarning("SpawnScript: no body '" + f.Prefab_MeshName + "'; the " + kFallbackBody + " body is used");
        bodyTemplate = load(kFallbackBody);
    }
    if (!bodyTemplate) return;
    GameObject* body = world().Instantiate(bodyTemplate, x->transform()->position(), x->transform()->rotation());

    // Switched on before ChangeTextures, so the dressing works on a body with its shirt object
    // active.
    if (Transform* shirt = Bone(body, "RippedShirt")) shirt->gameObject()->SetActive(true);
    Transform* mesh = Bone(body, kBodyMeshObject);
    // May be null when the body has no such mesh; HealthScript and ChangeTextures are then given
    // the null.
    SkinnedMeshRenderer* skinned = mesh ? mesh->gameObject()->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (auto* health = x->GetComponent<HealthScript>()) health->PlayerMeshM = skinned;
    if (player && GlasGO) {
        if (Transform* hand = Bone(body, "Bip001 R Hand")) {
            // Parent first, local offset second: set the other way round, the offset would be
            // relative to the old parent.
            GlasGO->transform()->SetParent(hand, true);
            GlasGO->transform()->localPosition = kGlassPosition;
            GlasGO->transform()->SetLocalEulerAngles(kGlassAngles);
        }
    }
    body->transform()->SetParent(x->transform(), true);
    // Comes after the body is parented, so the animator binds with the new bones already below it.
    if (auto* animator = x->GetComponent<Animator>()) animator->Rebind();
    body->SetActive(false);
    body->SetActive(true);

    // Dressed before the head objects go onto the head bone: the fight's dressing removes every head
    // child that is not worn.
    ChangeTextures(world(), skinned, f, body, DressingMember::SpawnScript);
    // The objects follow the bone they are hung on, so each must go to its own side. Both branches
    // use the same six bones with a different fighter's objects.
    if (player) {
        MoveOnto(Bone(body, "Bip001 L Calf"), {LowerLegLegPlayer1_Left.get(), LowerLegPassivPlayer1_Left.get()});
        MoveOnto(Bone(body, "Bip001 R Calf"), {LowerLegLegPlayer1_Right.get(), LowerLegPassivPlayer1_Right.get()});
        MoveOnto(Bone(body, "Bip001 L Forearm"), {LeftArmPlayer1.get()});
        MoveOnto(Bone(body, "Bip001 R Forearm"), {RightArmPlayer1.get()});
        MoveOnto(Bone(body, "Bip001 Head"), {HeadPlayer1.get(), WaterDropsPlayer1.get(), BloodDropsPlayer1.get()});
        MoveOnto(Bone(body, "Bip001 Spine1"), {BodyColliderPlayer1.get()});
    } else {
        MoveOnto(Bone(body, "Bip001 L Calf"), {LowerLegLeg_Player2_Left.get(), LowerLegPassiv_Player2_Left.get()});
        MoveOnto(Bone(body, "Bip001 R Calf"), {LowerLegLeg_Player2_Right.get(), LowerLegPassiv_Player2_Right.get()});
        MoveOnto(Bone(body, "Bip001 L Forearm"), {LeftArm_Player2.get()});
        MoveOnto(Bone(body, "Bip001 R Forearm"), {RightArm_Player2.get()});
        MoveOnto(Bone(body, "Bip001 Head"), {Head_Player2.get(), WaterDrops_Player2.get(), BloodDrops_Player2.get()});
        MoveOnto(Bone(body, "Bip001 Spine1"), {BodyCollider_Player2.get()});
    }

    // Set only when the mesh object has an Animator of its own; otherwise MeshAnimator keeps its
    // value.
    if (auto* look = x->GetComponent<LookAtScript>())
        if (auto* face = mesh ? mesh->gameObject()->GetComponent<Animator>() : nullptr) look->MeshAnimator = face;
}

// Reads the stats through the two kept references, so it has to run after both builds.
void SpawnScript::WeightClassEffects() {
    const FighterStats* f1 = Script_Prefab_Player1.get();
    const FighterStats* f2 = Script_Prefab_Player2.get();
    if (f1 && f1->WeightClassString == "Middleweight" && soundScript) soundScript->MuayThaiStartBool = true;
    if (Heavyweight(f1) && startscript) {
        // The entries at positions 1 and 3 go.
        auto& list = startscript->WarmingUpList;
        // The first erase shifts the rest down, so index 2 is then the old position 3. A, B, C, D,
        // E becomes A, C, D, E and then A, C, E. The size checks let shorter lists lose only what
        // they have.
        if (list.size() > 1) list.erase(list.begin() + 1);
        if (list.size() > 2) list.erase(list.begin() + 2);
    }
    // A single heavyweight on either side turns the big celebration off.
    if (auto* ending = GetComponent<Ending>()) ending->BigCelebrationBool = !(Heavyweight(f1) || Heavyweight(f2));
}

// Hands out the values that depend on both fighters together. If either one is missing, all of
// them are skipped, including scale and guard pose.
void SpawnScript::SetPairValues() {
    const FighterStats* f1 = Script_Prefab_Player1.get();
    const FighterStats* f2 = Script_Prefab_Player2.get();
    if (!f1 || !f2) return;
    const PairValues v =
        PairValuesOf(TotalStrengthP1, TotalStrengthP2, f1->Speed, opponentTemplateSpeed_, f1->Height, f2->Height);
    if (HealthScript* h = playe1healthscript.get()) h->MaxStepsCounter = v.PlayerMaxStepsCounter;
    if (HealthScript* h = playe2healthscript.get()) {
        h->MaxStepsCounter = v.OpponentMaxStepsCounter;
        h->StrengthDif = v.StrengthDif;
    }
    if (AICombat* ai = player2AIcombat.get()) {
        ai->MoreAgressivF = v.MoreAgressivF;
        ai->Player1SpeedF = v.OpponentPlayer1SpeedF;
    }
    // Each build gave a Tackle its own fighter's speed; these two lines add the other fighter's,
    // so both end up with a pair.
    if (Tackle* t = Player1TackleScript.get()) t->Player2SpeedF = v.PlayerTacklePlayer2SpeedF;
    if (Tackle* t = Player2TackleScript.get()) t->Player1SpeedF = v.OpponentPlayer1SpeedF;
    // One factor on all three axes changes the height without distorting the body.
    if (Player1) Player1->transform()->localScale = Vector3{v.PlayerScale, v.PlayerScale, v.PlayerScale};
    if (Player2) Player2->transform()->localScale = Vector3{v.OpponentScale, v.OpponentScale, v.OpponentScale};

    // The guard pose.
    if (player1Animator) player1Animator->SetFloat("IdleFloat", f1->IdleFloat);
    if (player2Animator) player2Animator->SetFloat("IdleFloat", f2->IdleFloat);
    // Both Tackle components and StartScript get the idle values of both fighters, not just of
    // their own side.
    for (Tackle* t : {Player1TackleScript.get(), Player2TackleScript.get()}) {
        if (!t) continue;
        t->Player1_IdleFloat = f1->IdleFloat;
        t->Player2_IdleFloat = f2->IdleFloat;
    }
    if (startscript) {
        startscript->Player1_IdleFloat = f1->IdleFloat;
        startscript->Player2_IdleFloat = f2->IdleFloat;
    }
}

// Runs after the builds and SetPairValues, since it cancels the dodge chances and ground
// preference they set.
void SpawnScript::MultiplayerStep() {
    if (!MultiplayerMode()) return;
    if (AICombat* ai = player2AIcombat.get()) ai->MultiplayerBool = true;
    if (InputScript* i = player1Inputscript.get()) i->DodgeChance = 0;
    if (InputScript* i = player2Inputscript.get()) i->DodgeChance = 0;
    MultiPlayerStrenght(world().Get<PrefsStore>().GetInt("MultiplayerEvent"));
    // Overrides the value from CreatePlayer2, whatever the opponent's GroundPercentage was.
    if (AICombat* ai = player2AIcombat.get()) ai->RandomGroundF = kMultiplayerGroundPreference;
}

// Applies the event's strength level to the opponent. It starts from the scaled attributes stored
// by CreatePlayer2, so that method must have run.
void SpawnScript::MultiPlayerStrenght(int n) {
    CornerMiniGame* corner = AI_CornerMinigame.get();
    if (corner) corner->Multiplayerbool = true;
    if (HealthScript* h = playe2healthscript.get()) h->Multiplayerbool = true;
    if (InputScript* i = player1Inputscript.get()) i->Multiplayerbool = true;

    const Attributes fought{HealthP2, PowerP2, SpeedP2, StaminaP2, DefenceP2};
    // The leading :: picks the free function. Inside the class the plain name would find this
    // member instead.
    const MultiplayerStrength s =
        ::mma::MultiPlayerStrenght(n, fought, OverallMultiplicator, TotalStrengthP2, world().random(), Debug());
    if (AICombat* ai = player2AIcombat.get()) {
        ai->MoreAgressivF = s.MoreAgressivF;
        // Added to the existing chance, unlike MoreAgressivF above, which is replaced. A chance of
        // 20 with a bonus of 5 becomes 25, and a second call would add the bonus again.
        ai->Blockchance += static_cast<float>(s.BlockchanceBonus);
    }
    if (HealthScript* h = playe2healthscript.get()) h->critcialMultiplayerregen = s.critcialMultiplayerregen;
    // Discards the table that CreatePlayer2 appended.
    if (InputScript* i = player2Inputscript.get()) i->AttackListDmg.assign(s.AttackListDmg.begin(), s.AttackListDmg.end());
    // Without a level the corner values, Agressiv and the movement flags keep their state, while
    // everything above has already been applied.
    if (!s.level) return;
    if (corner) {
        corner->AI_TackleStrength = s.level->AI_TackleStrength;
        corner->PlayerGetTackledContinue_Counter = s.level->PlayerGetTackledContinue_Counter;
        corner->Player_On_Ground_Counter = s.level->Player_On_Ground_Counter;
        corner->I_TackledownCounter = s.level->I_TackledownCounter;
    }
    Agressiv = s.Agressiv;
    // Only ever set here, never cleared.
    if (Player2)
        if (auto* movement = Player2->GetComponent<AIMovement>()) {
            if (s.MediumDefensiv) movement->MediumDefensiv = true;
            if (s.DefensivBool) movement->DefensivBool = true;
        }
}

}  // namespace mma
