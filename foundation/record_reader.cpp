#include "foundation/record_reader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/skin_script.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/store/save_address.h"
#include "platform/store/save_store.h"

namespace mma {

namespace {

enum class ShortsRule {
    NameEmpty,            // PantsBool = the name is empty
    NameEmptyOrNoShorts,  // ... or the name is "NoShorts"
    NotRead,              // the template's name stays, PantsBool as stored
};
enum class Flags { Both, YourFighterOnly, BothUnlessMultiplayerSlot, BothUnlessMultiplayerSlotOrOpponent };

// What one member of the family does differently from the full member.
struct ReaderRow {
    RecordReader member;
    ShortsRule shorts;
    bool afroChinese;
    bool fatAtMost100;
    bool styleInt;
    Flags flags;
    bool keepsDummyFighter;
};

constexpr ReaderRow kReaders[] = {
    // member, shorts step, "Afro" and "Chinese", "Fat" at most 100, "fightingStyleInt", flags, DummyFighter
    {RecordReader::SpawnScript, ShortsRule::NameEmpty, true, false, true, Flags::Both, false},
    {RecordReader::LoadCustomPlayers, ShortsRule::NameEmptyOrNoShorts, true, true, true,
     Flags::BothUnlessMultiplayerSlotOrOpponent, false},
    {RecordReader::SelectionScene, ShortsRule::NotRead, true, false, true, Flags::Both, false},
    {RecordReader::Load_Career_Fighters, ShortsRule::NameEmpty, true, false, true, Flags::Both, false},
    {RecordReader::ShowMultiplayerFighter, ShortsRule::NameEmptyOrNoShorts, true, false, true, Flags::YourFighterOnly,
     true},
    {RecordReader::Moves_Custom, ShortsRule::NameEmptyOrNoShorts, true, false, true, Flags::BothUnlessMultiplayerSlot,
     false},
    {RecordReader::Career, ShortsRule::NameEmpty, false, false, false, Flags::Both, false},
};

// Null for a value that names no member, which then reads nothing.
const ReaderRow* RowOf(RecordReader member) {
    auto it = std::find_if(std::begin(kReaders), std::end(kReaders),
                           [member](const ReaderRow& r) { return r.member == member; });
    return it == std::end(kReaders) ? nullptr : &*it;
}

constexpr float kMaxAttribute = 2000.0f;
constexpr std::string_view kNoShorts = "NoShorts";

using Accept = std::function<bool(const std::string&)>;

// Reads the tags of one record into fields; a missing tag leaves its field alone and an unusable value
// is refused with a line.
class TagReader {
public:
    TagReader(World& world, std::string_view saveName)
        : world_(world), saves_(world.Get<SaveStore>()), file_(FighterRecord::File(saveName)) {}

    bool Has(std::string_view tag) { return saves_.Exists(Address(tag)); }

    bool Text(std::string_view tag, std::string& field, const Accept& accept = nullptr) {
        if (!Has(tag)) return false;
        std::string value = saves_.LoadString(Address(tag), field);
        if (accept && !accept(value)) return Refuse(tag, "names nothing the game knows");
        field = std::move(value);
        return true;
    }
    bool Bool(std::string_view tag, bool& field) {
        if (!Has(tag)) return false;
        field = saves_.LoadBool(Address(tag), field);
        return true;
    }
    bool Int(std::string_view tag, int& field, int lowest, int highest) {
        if (!Has(tag)) return false;
        int value = saves_.LoadInt(Address(tag), field);
        if (value < lowest || value > highest) return Refuse(tag, "is out of range");
        field = value;
        return true;
    }
    bool Float(std::string_view tag, float& field) {
        if (!Has(tag)) return false;
        float value = saves_.LoadFloat(Address(tag), field);
        if (!std::isfinite(value)) return Refuse(tag, "is not a number");
        field = value;
        return true;
    }
    bool Attribute(std::string_view tag, float& field) {
        if (!Float(tag, field)) return false;
        if (field < 0.0f || field > kMaxAttribute) {
            field = std::clamp(field, 0.0f, kMaxAttribute);
            world_.Debug().LogWarning("Load_Saved_PlayerStats_To_GO: " + std::string(tag) + " of " + file_ +
                                      " was out of range and is kept within 0 to 2000");
        }
        return true;
    }

private:
    std::string Address(std::string_view tag) const { return file_ + "?tag=" + std::string(tag); }
    bool Refuse(std::string_view tag, const char* why) {
        world_.Debug().LogWarning("Load_Saved_PlayerStats_To_GO: " + std::string(tag) + " of " + file_ + " " + why +
                                  "; the template's value stays");
        return false;
    }

    World& world_;
    SaveStore& saves_;
    std::string file_;
};

// A look reaches a resource path, so it must be one plain name that the folder's index holds.
Accept InFolders(World& world, std::initializer_list<const char*> folders, std::initializer_list<std::string_view> also) {
    std::vector<std::string> f(folders.begin(), folders.end());
    std::vector<std::string_view> a(also.begin(), also.end());
    return [&world, f, a](const std::string& name) {
        if (std::find(a.begin(), a.end(), name) != a.end()) return true;
        if (!IsSafeStoreName(name)) return false;
        auto& resources = world.Get<Resources>();
        return std::any_of(f.begin(), f.end(), [&](const std::string& folder) { return resources.Exists(folder + "/" + name); });
    };
}

// Hair and beard names are the items' names, which are also the head children's names.
Accept AnItemOf(World& world, const char* folder) {
    return [&world, folder](const std::string& name) {
        if (!IsSafeStoreName(name)) return false;
        auto items = world.Get<Resources>().LoadAll<SkinScript>(folder);
        return std::any_of(items.begin(), items.end(), [&](const SkinScript* s) { return s->NameString == name; });
    };
}

// A text that becomes part of a path or a store address later, or is shown: no separators.
bool PlainOrEmpty(const std::string& text) { return text.empty() || IsSafeStoreName(text); }

// A shown text with a control character would garble every label it reaches.
bool NoControlCharacters(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// The heights the stock roster spans (the player's slots and the downloaded opponent left out); the
// template's own height when the folder holds no other fighter.
std::pair<int, int> StockHeightRange(World& world, int fallback) {
    auto& resources = world.Get<Resources>();
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (const std::string& name : resources.Names("Fighters")) {
        if (name == FighterRecord::kLightweightSlot || name == FighterRecord::kMiddleweightSlot ||
            name == FighterRecord::kHeavyweightSlot || name == FighterRecord::kMultiplayerSlot ||
            name == FighterRecord::kMultiplayerOpponent)
            continue;
        if (const auto* f = resources.Load<FighterStats>("Fighters/" + name)) {
            lowest = std::min(lowest, f->Height);
            highest = std::max(highest, f->Height);
        }
    }
    if (lowest > highest) return {fallback, fallback};
    return {lowest, highest};
}

bool AWeightClass(const std::string& text) {
    for (int w = 0; w < 3; ++w)
        if (text == WeightClassText(static_cast<FighterStats::WeightClass>(w))) return true;
    return false;
}

}  // namespace

bool Load_Saved_PlayerStats_To_GO(World& world, GameObject* PrefabGO, std::string_view Player_SaveFileName,
                                  RecordReader member, Ref<FighterStats>* DummyFighter) {
    const ReaderRow* found = RowOf(member);
    FighterStats* stats = PrefabGO ? PrefabGO->GetComponent<FighterStats>() : nullptr;
    const std::string file = FighterRecord::File(Player_SaveFileName);
    if (!found) {
        world.Debug().LogWarning("Load_Saved_PlayerStats_To_GO: no such reader; " + PrintableAddress(file) +
                                 " not read");
        return false;
    }
    const ReaderRow& row = *found;
    if (!stats) {
        world.Debug().LogWarning("Load_Saved_PlayerStats_To_GO: no fighter to load " + PrintableAddress(file) + " onto");
        return false;
    }
    if (row.keepsDummyFighter && DummyFighter) *DummyFighter = stats;
    auto& saves = world.Get<SaveStore>();
    if (Player_SaveFileName.empty() || !IsSafeStoreName(file)) {
        world.Debug().LogWarning("Load_Saved_PlayerStats_To_GO: refused the record name '" + PrintableAddress(file) +
                                 "'; the template stays as it is");
        return false;
    }
    if (!saves.Exists(file)) {
        world.Debug().LogWarning("Load_Saved_PlayerStats_To_GO: no record " + file + "; the template stays as it is");
        return false;
    }

    FighterStats& f = *stats;
    TagReader in(world, Player_SaveFileName);
    // Another player's record is read onto the opponent's own template: a "Name" of its own would
    // make the opponent read and write that fighter's keys (the player's slots among them).
    const bool opponent = Player_SaveFileName == FighterRecord::kMultiplayerOpponent;
    if (!opponent) in.Text("Name", f.Name, [](const std::string& n) { return IsSafeStoreName(n); });
    in.Text("ShownName", f.ShownName, NoControlCharacters);
    in.Text("Skin_Name", f.Skin_Name, InFolders(world, {"Skins"}, {}));
    in.Text("Surname", f.Surname, NoControlCharacters);
    in.Text("CountryName", f.CountryName, PlainOrEmpty);
    in.Text("Prefab_MeshName", f.Prefab_MeshName, InFolders(world, {"PrefabMeshes"}, {""}));
    in.Bool("PantsBool", f.PantsBool);

    // The shorts rule needs the name it judges, so a missing or refused name skips it.
    if (row.shorts != ShortsRule::NotRead &&
        in.Text("Shorts_Name", f.Shorts_Name, InFolders(world, {"Shorts", "Clothes"}, {"", kNoShorts}))) {
        f.PantsBool = f.Shorts_Name.empty();
        if (row.shorts == ShortsRule::NameEmptyOrNoShorts && f.Shorts_Name == kNoShorts) f.PantsBool = true;
    }
    if (row.afroChinese) {
        in.Float("Afro", f.Afrof);
        in.Float("Chinese", f.Chinesef);
    }

    in.Text("Gloves_Name", f.Gloves_Name, InFolders(world, {"Gloves"}, {}));
    int colour = static_cast<int>(f.haircolor);
    if (in.Int("ColorEnum", colour, 0, 14)) f.haircolor = static_cast<FighterStats::HairColor>(colour);
    in.Text("NormalMap_Name", f.NormalMap_Name, InFolders(world, {"Normalmap"}, {}));
    in.Text("SpecularMap_Name", f.SpecularMap_Name, InFolders(world, {"SpecularMap"}, {}));
    in.Text("Tattoo_Name", f.Tattoo_Name, InFolders(world, {"Tattoos"}, {""}));
    in.Text("Hair_Name", f.Hair_Name, AnItemOf(world, "HairsPrefab"));
    in.Text("Beard_Name", f.Beard_Name, AnItemOf(world, "BeardsPrefab"));
    const int templateHeight = f.Height;
    in.Int("Height", f.Height, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (in.Float("Fat", f.Fat) && row.fatAtMost100) f.Fat = std::min(f.Fat, 100.0f);
    in.Float("Muscle", f.Muscle);
    if (opponent) {
        // The body screen keeps these within 0 to 100 and the roster's heights; another player's
        // record is held to the same.
        f.Fat = std::clamp(f.Fat, 0.0f, 100.0f);
        f.Muscle = std::clamp(f.Muscle, 0.0f, 100.0f);
        const auto [lowest, highest] = StockHeightRange(world, templateHeight);
        f.Height = std::clamp(f.Height, lowest, highest);
    }
    in.Attribute("Health", f.Health);
    in.Attribute("Power", f.Power);
    in.Attribute("Speed", f.Speed);
    in.Attribute("Stamina", f.Stamina);
    in.Attribute("Defense", f.Defense);
    in.Float("IdleFloat", f.IdleFloat);
    in.Text("weightclass", f.WeightClassString, AWeightClass);
    in.Text("fightingStyle", f.FightinStyle_String, PlainOrEmpty);
    if (row.styleInt) {
        int style = static_cast<int>(f.fightingStyle);
        if (in.Int("fightingStyleInt", style, 0, 7)) f.fightingStyle = static_cast<FighterStats::FightingStyle>(style);
    }

    const bool multiplayerSlot = Player_SaveFileName == FighterRecord::kMultiplayerSlot;
    switch (row.flags) {
        case Flags::Both:
            f.QuickFight = f.YourFighter = true;
            break;
        case Flags::YourFighterOnly: f.YourFighter = true; break;
        case Flags::BothUnlessMultiplayerSlot:
            if (!multiplayerSlot) f.QuickFight = f.YourFighter = true;
            break;
        case Flags::BothUnlessMultiplayerSlotOrOpponent:
            if (!multiplayerSlot && !opponent) f.QuickFight = f.YourFighter = true;
            break;
    }
    return true;
}

}  // namespace mma
