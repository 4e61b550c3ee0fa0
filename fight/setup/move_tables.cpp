/*
 * Turns a fighter's stats and the move templates of its style into plain tables and lists. Both
 * player builders follow one path: compute the strike factor, copy and scale the moves, sort the
 * ground moves, fill the base damage table, deal the super moves, then derive takedown codes and
 * sprites. That order matters, since the dealing and takedown steps read the move lists filled
 * before them. The opponent builder shares the style and copy helpers but keeps only attack
 * numbers. Shuffling draws from the world's random, so building also advances that sequence.
 */
#include "fight/setup/move_tables.h"

#include "foundation/fighter_stats.h"
#include "foundation/fighter_templates.h"
#include "foundation/fighting_styles.h"
#include "foundation/moves.h"
#include "foundation/ownership_list.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace mma {

namespace {

constexpr float kLevelScale = 6.666f;

// A sprite by the move's object name; a missing one is an empty entry, which keeps the lists aligned.
Ref<Sprite> SpriteAt(World& world, const char* folder, const std::string& name) {
    // The name becomes the last part of a resource path, so one containing a slash is refused
    // rather than allowed to reach another folder.
    if (name.empty() || name.find('/') != std::string::npos || !Resources::IsSafePath(name)) return nullptr;
    auto& resources = world.Get<Resources>();
    const std::string path = std::string(folder) + "/" + name;
    return resources.Exists(path) ? resources.Load<Sprite>(path) : nullptr;
}

// Keeps the templates' order but skips null references and objects without a Moves component, so
// the result can be shorter than the input.
std::vector<MoveCopy> CopiesOf(const std::vector<Ref<GameObject>>& templates) {
    std::vector<MoveCopy> out;
    for (const Ref<GameObject>& go : templates) {
        const Moves* move = go ? go->GetComponent<Moves>() : nullptr;
        if (move) out.push_back(CopyOf(*go, *move));
    }
    return out;
}

// The three passes over the style's ground moves: takedowns and ground strikes with armbars, then
// kneebars, then guillotines, so the submission order is always armbar, kneebar, guillotine.
// `dm` the strike factor; `level` gives a move's level factor; `groundLevel` the ground strikes'.
template <class Level, class GroundLevel>
void GroundPasses(const std::vector<MoveCopy>& ground, float dm, Level level, GroundLevel groundLevel,
                  PlayerMoveTables& t) {
    // The flags are tested independently, so a move with several of them lands in several lists.
    // Scaling is done on a fresh copy each time, so one list's damage does not feed into
    // another's.
    for (const MoveCopy& m : ground) {
        if (m.TakeDownBool) {
            MoveCopy c = m;
            c.BaseDamage = dm * (level(m) * m.BaseDamage);
            t.My_TakeDowns.push_back(c);
        }
        if (m.SubmissionBool && m.Name == "Armbar") {
            MoveCopy c = m;
            // A submission gets a sixth of the usual product. With dm 1.2, level factor 1.5 and
            // base damage 10, a takedown is worth 18 and an armbar 3. If a style holds two
            // armbars, both are listed but ArmbarDmg_P1 keeps the later one's value.
            c.BaseDamage = dm * (level(m) * m.BaseDamage) / 6.0f;
            t.My_Submissions.push_back(c);
            t.ArmbarDmg_P1 = c.BaseDamage;
            t.SubmissionList.push_back(kArmbar);
        }
        if (m.GroundPunchesBool) {
            MoveCopy c = m;
            // Ground strikes take their own level function because the stock builder gives them
            // one fixed factor, while the own builder uses each move's stored level.
            const float damage = dm * (groundLevel(m) * m.BaseDamage);
            c.BaseDamage = damage;
            t.My_GroundPunches.push_back(c);
            if (m.Name == "Ground Elbow Left") t.Damage_LeftElbow = damage;
            if (m.Name == "Ground Elbow Right") t.Damage_RightElbow = damage;
            if (m.Name == "Left Hammer") t.Damage_LeftGroundHammer = damage;
            if (m.Name == "Right Hammer") t.Damage_RightGroundHammer = damage;
        }
    }
    // Looping over the names outside and the moves inside puts every kneebar ahead of the first
    // guillotine, whatever the template order. The names must match the templates' text exactly,
    // including the spelling "Guitine".
    const std::pair<const char*, int> later[] = {{"Kneebar", kKneebar}, {"Guitine", kGuillotine}};
    for (const auto& [name, code] : later) {
        for (const MoveCopy& m : ground) {
            if (!m.SubmissionBool || m.Name != name) continue;
            MoveCopy c = m;
            c.BaseDamage = dm * (level(m) * m.BaseDamage) / 6.0f;
            t.My_Submissions.push_back(c);
            (code == kKneebar ? t.KneeBarDmg_P1 : t.GuitineDmg_P1) = c.BaseDamage;
            t.SubmissionList.push_back(code);
        }
    }
}

// Fills three bands: 0 to 12, 13 to 100, and the rest. Only the first is multiplied by dm.
// Positive stats give negative entries: PunchDmg 0.2 with dm 1.5 gives 1.5 * (0.2 * -50) = -15.
void DamageTable(const FighterStats& f, float dm, PlayerMoveTables& t) {
    for (int i = 0; i < kDamageTableSize; ++i) {
        if (i <= 12)
            t.BaseTable[i] = dm * (f.PunchDmg * -50.0f);
        else if (i <= 100)
            t.BaseTable[i] = f.SpecialKickDmg * -150.0f;
        else
            t.BaseTable[i] = f.SpecialPunchDmg * -150.0f;
    }
}

// Two shuffled rounds of one kind of super move. A move whose number has no table entry is never
// dealt, since its strike could not be looked up.
template <class Damage>
void DealSuperMoves(World& world, std::vector<MoveCopy>& moves, Damage damage, std::vector<int>& numbers,
                    std::vector<Ref<Sprite>>& sprites, PlayerMoveTables& t) {
    // Each playable move is dealt once per round, so three moves give six numbers and six sprites.
    // The list itself is reordered and stays in the order of the second shuffle.
    for (int round = 0; round < 2; ++round) {
        ShuffleMoves(world.random(), moves);
        for (const MoveCopy& m : moves) {
            // Skipping before the three pushes keeps numbers and sprites the same length, so a
            // position means the same move in both.
            if (!InDamageTable(m.Attack_Int)) continue;
            t.SuperDamage.emplace_back(m.Attack_Int, damage(m));
            numbers.push_back(m.Attack_Int);
            sprites.push_back(SpriteAt(world, "MoveSprites", m.ObjectName));
        }
    }
}

void TakedownsAndSubmissions(World& world, PlayerMoveTables& t) {
    for (const MoveCopy& m : t.My_TakeDowns) {
        int code = 0;
        if (m.Name == "Slam Takedown") code = kSlamTakedown;
        if (m.Name == "Throw Takedown") code = kThrowTakedown;
        if (m.Name == "Trip Takedown") code = kTripTakedown;
        // An unknown takedown name is dropped before either push, which keeps TakeDownList and
        // GroundImage aligned.
        if (code == 0) continue;
        t.TakeDownList.push_back(code);
        t.GroundImage.push_back(SpriteAt(world, "GroundSprites", m.ObjectName));
        // Codes start at 1 and slots at 0, so a throw, code 2, writes slot 1. With two takedowns
        // of the same name, the later one's damage stays.
        t.TakeDownDamageF[code - 1] = m.BaseDamage;
    }
    // GroundPasses adds one code to SubmissionList for each entry here, so these sprites line up
    // with the codes.
    for (const MoveCopy& m : t.My_Submissions) t.SubmissionImage.push_back(SpriteAt(world, "GroundSprites", m.ObjectName));
}

}  // namespace

MoveCopy CopyOf(const GameObject& moveTemplate, const Moves& move) {
    MoveCopy c;
    c.ObjectName = moveTemplate.name;
    const std::string clone = "(Clone)";
    // Removes every "(Clone)", since the name is used to find the sprite: "HighKick(Clone)"
    // becomes "HighKick". Each pass shortens the string, so the loop ends.
    for (auto at = c.ObjectName.find(clone); at != std::string::npos; at = c.ObjectName.find(clone))
        c.ObjectName.erase(at, clone.size());
    c.Name = move.Name;
    c.BaseDamage = move.BaseDamage;
    c.Attack_Int = move.Attack_Int;
    c.PunchBool = move.PunchBool;
    c.KickBool = move.KickBool;
    c.ClinchBool = move.ClinchBool;
    c.SubmissionBool = move.SubmissionBool;
    c.GroundPunchesBool = move.GroundPunchesBool;
    c.TakeDownBool = move.TakeDownBool;
    return c;
}

// The test is for a stored level being present, not for its size. A stored 0 gives 1.0 and a
// stored 10 gives about 2.5, while withoutLevel applies only when nothing is stored.
float LevelFactor(World& world, const FighterStats& fighter, const std::string& moveName, float withoutLevel) {
    if (auto level = OwnershipList::MoveLevel(world, fighter.Name, moveName))
        return static_cast<float>(*level) / kLevelScale + 1.0f;
    return withoutLevel;
}

void ShuffleMoves(Random& random, std::vector<MoveCopy>& moves) {
    const int n = static_cast<int>(moves.size());
    for (int i = 0; i < n; ++i) {
        const float r = random.Value01Exclusive();
        // Picks from the positions not yet settled, i to n - 1. With n = 5, i = 2 and r = 0.7, the
        // offset is int(2.1) = 2, so j is 4. The last element still costs a draw, which makes n
        // draws per shuffle.
        int j = i + static_cast<int>(r * static_cast<float>(n - i));
        if (j >= n) j = n - 1;  // r just below 1 can round up in single precision
        std::swap(moves[i], moves[j]);
    }
}

Fighting_Styles* LoadStyle(World& world, const std::string& styleText) {
    if (styleText.empty() || styleText.find('/') != std::string::npos || !Resources::IsSafePath(styleText)) {
        world.Debug().LogWarning("Load_Moves: no style template for '" + styleText + "'");
        return nullptr;
    }
    auto* style = world.Get<Resources>().Load<Fighting_Styles>(std::string(kStylesFolder) + "/" + styleText);
    if (!style) world.Debug().LogWarning("Load_Moves: no style template for '" + styleText + "'");
    return style;
}

PlayerMoveTables BuildStockTables(World& world, FighterStats& f) {
    PlayerMoveTables t;
    const float dm = PlayerDamageMultiplicator(f.Power, f.Speed);
    t.DamageMultiplicator = dm;
    // Stands in for the level of moves without a stored one, so a stronger stock fighter hits
    // harder with them.
    const float stockLevel = f.TotalStrength() / kStrengthFactorScale + 1.0f;
    auto level = [&](const MoveCopy& m) { return LevelFactor(world, f, m.Name, stockLevel); };

    std::vector<MoveCopy> all;
    for (Object* o : world.Get<Resources>().LoadAll(kStandupMovesFolder)) {
        auto* go = dynamic_cast<GameObject*>(o);
        const Moves* move = go ? go->GetComponent<Moves>() : nullptr;
        if (move) all.push_back(CopyOf(*go, *move));
    }
    // Results follow the order of the number list. A number listed twice, or shared by two
    // templates, yields several copies; a number with no template yields none.
    auto supers = [&](const std::vector<int>& numbers, std::vector<MoveCopy>& into) {
        for (int attack : numbers)
            for (const MoveCopy& m : all) {
                if (m.Attack_Int != attack) continue;
                MoveCopy c = m;
                c.BaseDamage = dm * (level(m) * m.BaseDamage);
                into.push_back(c);
            }
    };
    supers(f.SuperPunchesList, t.MY_Punches);
    supers(f.SuperKicksList, t.My_Kicks);

    f.Fighting_Style();
    // Without a style there are no takedowns, submissions or ground strikes, but the damage table
    // and super moves are still built.
    if (Fighting_Styles* style = LoadStyle(world, f.FightinStyle_String))
        GroundPasses(CopiesOf(style->Ground_List), dm, level, [&](const MoveCopy&) { return stockLevel; }, t);

    DamageTable(f, dm, t);
    // BaseDamage already contains dm here, so it must not be applied again. With dm 1.2, level
    // factor 1.5, base 10 and SpecialKickDmg 0.5, the entry is -(0.5 * 18) = -9.
    DealSuperMoves(world, t.My_Kicks, [&](const MoveCopy& m) { return -(f.SpecialKickDmg * m.BaseDamage); },
                   t.SuperKicksF, t.KickImage, t);
    DealSuperMoves(world, t.MY_Punches, [&](const MoveCopy& m) { return -(f.SpecialPunchDmg * m.BaseDamage); },
                   t.SuperPunchesF, t.PunchImage, t);
    TakedownsAndSubmissions(world, t);
    return t;
}

PlayerMoveTables BuildOwnTables(World& world, FighterStats& f) {
    PlayerMoveTables t;
    const float dm = PlayerDamageMultiplicator(f.Power, f.Speed);
    t.DamageMultiplicator = dm;
    auto level = [&](const MoveCopy& m) { return LevelFactor(world, f, m.Name, 1.0f); };

    if (Fighting_Styles* style = LoadStyle(world, f.FightinStyle_String)) {
        for (const MoveCopy& m : CopiesOf(style->Standup_List)) {
            MoveCopy c = m;
            // Unlike the stock variant, dm is left out here and applied when the super moves are
            // dealt below. Multiplying in both places would count it twice.
            c.BaseDamage = level(m) * m.BaseDamage;
            // Numbers 100 to 199 count as punches and lower ones as kicks; anything above 199 is
            // dropped. Those from 150 up stay in MY_Punches, but DealSuperMoves gives them no
            // button.
            if (m.Attack_Int > 99 && m.Attack_Int <= 199)
                t.MY_Punches.push_back(c);
            else if (m.Attack_Int <= 99)
                t.My_Kicks.push_back(c);
        }
        GroundPasses(CopiesOf(style->Ground_List), dm, level, level, t);
    }

    DamageTable(f, dm, t);
    DealSuperMoves(world, t.My_Kicks, [&](const MoveCopy& m) { return -(dm * (f.SpecialKickDmg * m.BaseDamage)); },
                   t.SuperKicksF, t.KickImage, t);
    DealSuperMoves(world, t.MY_Punches,
                   [&](const MoveCopy& m) { return -(dm * (f.SpecialPunchDmg * m.BaseDamage)); }, t.SuperPunchesF,
                   t.PunchImage, t);
    TakedownsAndSubmissions(world, t);
    return t;
}

OpponentMoveLists BuildOpponentLists(World& world, FighterStats& f) {
    OpponentMoveLists out;
    // Loaded even when the strikes come from the fighter's own lists, because takedowns are taken
    // from the style in both cases. With neither source, all three lists stay empty.
    Fighting_Styles* style = LoadStyle(world, f.FightinStyle_String);
    // Numbers without a damage table entry are left out: the opponent could not strike with them.
    auto keep = [](std::vector<int>& into, int attack) {
        if (InDamageTable(attack)) into.push_back(attack);
    };
    if (f.Avaible_Store) {
        for (int a : f.SuperPunchesList) keep(out.SuperPunchesF, a);
        for (int a : f.SuperKicksList) keep(out.SuperKicksF, a);
    } else if (style) {
        for (const MoveCopy& m : CopiesOf(style->Standup_List)) {
            if (m.Attack_Int >= 100 && m.Attack_Int <= 199) keep(out.SuperPunchesF, m.Attack_Int);
            if (m.Attack_Int <= 99) keep(out.SuperKicksF, m.Attack_Int);
        }
    }
    if (style)
        for (const MoveCopy& m : CopiesOf(style->Ground_List))
            if (m.TakeDownBool) out.TakeDownList.push_back(m.Attack_Int == kTripTakedown ? kSlamTakedown : m.Attack_Int);
    return out;
}

}  // namespace mma
