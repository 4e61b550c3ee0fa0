// The record reader family: what each member loads onto a fresh copy of the template, what a record
// without a tag or without a file leaves, refused names and numbers, and records from every writer
// read back by every reader.
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/record_reader.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/store/save_store.h"
#include "platform/text/format.h"
#include "tests/foundation/test_looks.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;
using R = RecordReader;
using Snapshot = std::map<std::string, std::string>;

// Writes fighter records to the save store and reads them back with Load_Saved_PlayerStats_To_GO,
// whose RecordReader argument selects a set of rules. A typical test changes a template copy with
// Source(), stores it through FighterRecord::Write, alters single tags by address, then calls
// Read(), which loads onto a new copy so that nothing carries over. Since reading starts from a
// template copy, a tag that is absent or refused shows up as the template's value. Describe()
// turns a fighter into a map of texts, so that whole fighters can be compared. This array lists
// the readers the shared rules are checked against.
constexpr R kAllReaders[] = {R::SpawnScript,  R::LoadCustomPlayers, R::SelectionScene, R::Load_Career_Fighters,
                             R::ShowMultiplayerFighter, R::Moves_Custom, R::Career};

// The result is also used as a test name, which may hold only letters, digits and underscores; the
// fallback is reached only by a value outside the enumeration.
const char* ReaderName(R r) {
    switch (r) {
        case R::SpawnScript: return "SpawnScript";
        case R::LoadCustomPlayers: return "LoadCustomPlayers";
        case R::SelectionScene: return "SelectionScene";
        case R::Load_Career_Fighters: return "Load_Career_Fighters";
        case R::ShowMultiplayerFighter: return "ShowMultiplayerFighter";
        case R::Moves_Custom: return "Moves_Custom";
        case R::Career: return "Career";
    }
    return "?";
}

// Every field a reader may set, and the flags and the weight class it must not touch otherwise.
Snapshot Describe(const FighterStats& f) {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // The keys are field names, which are not always the record's tags: the tag weightclass is a
    // text that lands in WeightClassString, while the key weightclass here is the enumeration's
    // number. In the same way ColorEnum fills haircolor, Chinese fills Chinesef, and
    // fightingStyleInt fills fightingStyle, while the tag fightingStyle fills FightinStyle_String.
    return {
        {"Name", f.Name},
        {"ShownName", f.ShownName},
        {"Skin_Name", f.Skin_Name},
        {"Surname", f.Surname},
        {"CountryName", f.CountryName},
        {"Prefab_MeshName", f.Prefab_MeshName},
        {"PantsBool", b(f.PantsBool)},
        {"Shorts_Name", f.Shorts_Name},
        {"Afrof", FloatToText(f.Afrof)},
        {"Chinesef", FloatToText(f.Chinesef)},
        {"Gloves_Name", f.Gloves_Name},
        {"haircolor", IntToText(static_cast<int>(f.haircolor))},
        {"NormalMap_Name", f.NormalMap_Name},
        {"SpecularMap_Name", f.SpecularMap_Name},
        {"Tattoo_Name", f.Tattoo_Name},
        {"Hair_Name", f.Hair_Name},
        {"Beard_Name", f.Beard_Name},
        {"Height", IntToText(f.Height)},
        {"Fat", FloatToText(f.Fat)},
        {"Muscle", FloatToText(f.Muscle)},
        {"Health", FloatToText(f.Health)},
        {"Power", FloatToText(f.Power)},
        {"Speed", FloatToText(f.Speed)},
        {"Stamina", FloatToText(f.Stamina)},
        {"Defense", FloatToText(f.Defense)},
        {"IdleFloat", FloatToText(f.IdleFloat)},
        {"WeightClassString", f.WeightClassString},
        {"FightinStyle_String", f.FightinStyle_String},
        {"fightingStyle", IntToText(static_cast<int>(f.fightingStyle))},
        {"weightclass", IntToText(static_cast<int>(f.weightclass))},
        {"QuickFight", b(f.QuickFight)},
        {"YourFighter", b(f.YourFighter)},
        {"beardColor", IntToText(static_cast<int>(f.beardColor))},
    };
}

// Shared helpers for the record tests. The names passed to Copy(), Source() and Read() must be
// those of a fighter template, because each looks it up under Fighters/.
class RecordReaderTest : public test::WorldTest {
protected:
    SaveStore& saves() { return world().Get<SaveStore>(); }
    // A fresh copy of the template, as every caller makes one before it reads.
    GameObject* Copy(std::string_view name) {
        // Instantiating keeps the loaded template unchanged, which matters because the tests
        // compare against that same template after reading.
        return world().Instantiate(world().Get<Resources>().Load<GameObject>("Fighters/" + std::string(name)));
    }
    static FighterStats& Stats(GameObject* go) { return *go->GetComponent<FighterStats>(); }
    std::string Addr(std::string_view save, std::string_view tag) { return FighterRecord::Address(save, tag); }

    // A copy with every look, number, class and style changed from the template's.
    FighterStats& Source(std::string_view name) {
        FighterStats& f = Stats(Copy(name));
        test::SetDistinctLooks(f);
        f.ShownName = "Rui";
        f.Surname = "Costa";
        f.CountryName = "Portugal";
        f.Prefab_MeshName = "BasePants";
        f.PantsBool = true;  // on purpose against the shorts name, so the shorts rule shows
        f.Height = 188;
        f.Health = 850;
        f.Power = 640;
        f.Speed = 1210;
        f.Stamina = 990;
        f.Defense = 333;
        f.IdleFloat = 1;
        f.weightclass = FS::WeightClass::Heavyweight;
        f.fightingStyle = FS::FightingStyle::Muay_Thai_Extreme;
        return f;
    }

    // Loads `save` onto a fresh copy of its template with `member`.
    FighterStats& Read(std::string_view save, R member, Ref<FighterStats>* dummy = nullptr, bool* found = nullptr) {
        // The save name also picks the template. The copy stays in the world after the call, so
        // the returned reference remains usable, and two reads give two separate fighters.
        GameObject* copy = Copy(save);
        bool ok = Load_Saved_PlayerStats_To_GO(world(), copy, save, member, dummy);
        if (found) *found = ok;
        return Stats(copy);
    }
};

// ---- the members' differences ----

struct MemberCase {
    R member;
    bool pantsForEmptyShorts;     // "Shorts_Name" "" with "PantsBool" false
    // A member that skips the shorts keeps the template's name, and PantsBool stays as it was
    // stored.
    bool readsShorts;
    bool pantsForNoShorts;        // "Shorts_Name" "NoShorts" with "PantsBool" false
    // What a stored Fat of 150 becomes: one member caps it at 100, the others pass it on.
    float fat150;
    bool readsAfroChinese;
    // About the number only; the style's text is read by every member.
    bool readsStyleInt;
    bool quick[3], your[3];       // the flags after loading My_LW_Fighter, My_Multiplayer_Fighter, MultiplayerOpponent
    // Whether the reader hands the loaded fighter back through the Ref the caller passed in.
    bool keepsDummy;
};

// One row for each reader, in the order of the fields above. SelectionScene is the one that
// ignores shorts, and Career ignores Afrof, Chinesef and the style number. LoadCustomPlayers and
// Moves_Custom differ in the flags for MultiplayerOpponent, where only the second sets them.
const MemberCase kMemberCases[] = {
    {R::SpawnScript, true, true, false, 150, true, true, {true, true, true}, {true, true, true}, false},
    {R::LoadCustomPlayers, true, true, true, 100, true, true, {true, false, false}, {true, false, false}, false},
    {R::SelectionScene, false, false, false, 150, true, true, {true, true, true}, {true, true, true}, false},
    {R::Load_Career_Fighters, true, true, false, 150, true, true, {true, true, true}, {true, true, true}, false},
    {R::ShowMultiplayerFighter, true, true, true, 150, true, true, {false, false, false}, {true, true, true}, true},
    {R::Moves_Custom, true, true, true, 150, true, true, {true, false, true}, {true, false, true}, false},
    {R::Career, true, true, false, 150, false, false, {true, true, true}, {true, true, true}, false},
};

// Found by googletest through the namespace; without it a failing case would be printed as raw
// bytes.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << ReaderName(c.member); }

class ReaderMemberTest : public RecordReaderTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(ReaderMemberTest, LoadsTheRecordWithItsOwnDifferences) {
    const MemberCase& c = GetParam();
    const FighterStats& tmpl = *world().Get<Resources>().Load<FighterStats>("Fighters/My_LW_Fighter");
    // The flags have to start false, or a true after the load could have come from the template.
    ASSERT_FALSE(tmpl.QuickFight || tmpl.YourFighter);
    FighterStats& source = Source("My_LW_Fighter");
    // Empty shorts stored together with PantsBool false contradict the shorts rule, so a true
    // after the load is the reader's own decision and a false is the stored value.
    source.Shorts_Name = "";
    source.PantsBool = false;
    source.Fat = 150;
    ASSERT_TRUE(FighterRecord::Write(world(), source, "My_LW_Fighter", RecordWriter::Store_Fighter, true));

    Ref<FighterStats> dummy;
    FighterStats& empty = Read("My_LW_Fighter", c.member, &dummy);
    EXPECT_EQ(empty.PantsBool, c.pantsForEmptyShorts);
    EXPECT_EQ(empty.Shorts_Name, c.readsShorts ? "" : tmpl.Shorts_Name);
    EXPECT_EQ(empty.Fat, c.fat150);
    EXPECT_EQ(empty.Afrof, c.readsAfroChinese ? 0.25f : tmpl.Afrof);
    EXPECT_EQ(empty.Chinesef, c.readsAfroChinese ? 0.75f : tmpl.Chinesef);
    EXPECT_EQ(empty.fightingStyle, c.readsStyleInt ? FS::FightingStyle::Muay_Thai_Extreme : tmpl.fightingStyle);
    EXPECT_EQ(empty.QuickFight, c.quick[0]);
    EXPECT_EQ(empty.YourFighter, c.your[0]);
    EXPECT_EQ(dummy.get(), c.keepsDummy ? &empty : nullptr);
    // The fields every member reads alike.
    EXPECT_EQ(empty.Skin_Name, "Skin7");
    EXPECT_EQ(empty.haircolor, FS::HairColor::Orange);
    EXPECT_EQ(empty.Health, 850.0f);
    EXPECT_EQ(empty.FightinStyle_String, "MUAY THAI EXTREME");

    // Replaces this one tag in the stored record and leaves PantsBool false there. The readers now
    // split: LoadCustomPlayers, ShowMultiplayerFighter and Moves_Custom turn NoShorts into pants,
    // the others do not.
    saves().SaveString(Addr("My_LW_Fighter", "Shorts_Name"), "NoShorts");
    FighterStats& noShorts = Read("My_LW_Fighter", c.member);
    EXPECT_EQ(noShorts.PantsBool, c.pantsForNoShorts);
    EXPECT_EQ(noShorts.Shorts_Name, c.readsShorts ? "NoShorts" : tmpl.Shorts_Name);

    const char* others[] = {"My_Multiplayer_Fighter", "MultiplayerOpponent"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(others[i]);
        ASSERT_TRUE(FighterRecord::Write(world(), Source(others[i]), others[i], RecordWriter::Store_Fighter, true));
        FighterStats& f = Read(others[i], c.member);
        EXPECT_EQ(f.QuickFight, c.quick[i + 1]);
        EXPECT_EQ(f.YourFighter, c.your[i + 1]);
        EXPECT_EQ(f.ShownName, "Rui");
    }
}

INSTANTIATE_TEST_SUITE_P(Members, ReaderMemberTest, ::testing::ValuesIn(kMemberCases),
                         [](const auto& info) { return std::string(ReaderName(info.param.member)); });

// ---- what every member holds to ----

TEST_F(RecordReaderTest, ATagTheRecordLacksKeepsTheTemplatesValue) {
    // The customisation screen's record has no "ShownName" and no "fightingStyleInt"; the multiplayer
    // writer may leave out "Gloves_Name".
    FighterStats& source = Source("My_MW_Fighter");
    ASSERT_TRUE(FighterRecord::Write(world(), source, "My_MW_Fighter", RecordWriter::Create_CustomizeCharacter, true));
    // Deleting an address with a tag removes that tag alone; the record file and its other tags
    // stay.
    saves().Delete(Addr("My_MW_Fighter", "Gloves_Name"));
    saves().Delete(Addr("My_MW_Fighter", "Shorts_Name"));
    const FighterStats& tmpl = *world().Get<Resources>().Load<FighterStats>("Fighters/My_MW_Fighter");
    for (R member : kAllReaders) {
        SCOPED_TRACE(ReaderName(member));
        FighterStats& f = Read("My_MW_Fighter", member);
        EXPECT_EQ(f.ShownName, tmpl.ShownName);
        EXPECT_EQ(f.fightingStyle, tmpl.fightingStyle);
        EXPECT_EQ(f.Gloves_Name, tmpl.Gloves_Name);
        EXPECT_EQ(f.Afrof, tmpl.Afrof);
        // Without a name to judge, the shorts rule is skipped: the stored "PantsBool" stays.
        EXPECT_EQ(f.Shorts_Name, tmpl.Shorts_Name);
        EXPECT_TRUE(f.PantsBool);
        EXPECT_EQ(f.Surname, "Costa") << "the tags that are there are read";
    }
    // The failure message is evaluated only when the check fails, that is when there is a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(world().Debug().Lines().empty()) << "a missing tag is normal: " << world().Debug().Lines().front().text;
}

TEST_F(RecordReaderTest, AMissingRecordFileKeepsTheTemplateWhole) {
    const Snapshot tmpl = Describe(*world().Get<Resources>().Load<FighterStats>("Fighters/My_HW_Fighter"));
    for (R member : kAllReaders) {
        SCOPED_TRACE(ReaderName(member));
        // The log gathers over the whole loop, so it is emptied for each reader; otherwise the
        // count of one line would fail from the second reader on.
        world().Debug().Clear();
        bool found = true;
        Ref<FighterStats> dummy;
        FighterStats& f = Read("My_HW_Fighter", member, &dummy, &found);
        EXPECT_FALSE(found);
        EXPECT_EQ(Describe(f), tmpl);
        EXPECT_EQ(world().Debug().Lines().size(), 1u);
        // The multiplayer menu still has a fighter to show: the template's.
        EXPECT_EQ(dummy.get(), member == R::ShowMultiplayerFighter ? &f : nullptr);
    }
    // An object without a fighter, or an unusable save name, reads nothing either.
    GameObject* empty = world().CreateGameObject("Empty");
    EXPECT_FALSE(Load_Saved_PlayerStats_To_GO(world(), empty, "My_HW_Fighter", R::SpawnScript));
    EXPECT_FALSE(Load_Saved_PlayerStats_To_GO(world(), nullptr, "My_HW_Fighter", R::SpawnScript));
    // From here on the record exists, so a refusal in the loop is due to the save name and not to
    // a missing file.
    ASSERT_TRUE(FighterRecord::Write(world(), Source("My_HW_Fighter"), "My_HW_Fighter", RecordWriter::Store_Fighter, true));
    GameObject* copy = Copy("My_HW_Fighter");
    // The third name is a well-formed address in the store but not a bare save name, which is what
    // the reader expects.
    for (const char* bad : {"", "../My_HW_Fighter", "My_HW_Fighter.txt?tag=Name"}) {
        EXPECT_FALSE(Load_Saved_PlayerStats_To_GO(world(), copy, bad, R::SpawnScript)) << bad;
        EXPECT_EQ(Describe(Stats(copy)), tmpl) << bad;
    }
}

TEST_F(RecordReaderTest, TheWeightClassEnumerationIsNeverChangedByARecord) {
    FighterStats& source = Source("My_LW_Fighter");  // a heavyweight now
    ASSERT_TRUE(FighterRecord::Write(world(), source, "My_LW_Fighter", RecordWriter::Store_Fighter, true));
    ASSERT_EQ(saves().LoadString(Addr("My_LW_Fighter", "weightclass")), "Heavyweight");
    for (R member : kAllReaders) {
        SCOPED_TRACE(ReaderName(member));
        FighterStats& f = Read("My_LW_Fighter", member);
        // The record says heavyweight, and only the text follows it. Weight_Classes() then
        // rebuilds the text from the untouched enumeration, so it turns from Heavyweight back into
        // Lightweight.
        EXPECT_EQ(f.weightclass, FS::WeightClass::Lightweight);
        EXPECT_EQ(f.WeightClassString, "Heavyweight");
        EXPECT_TRUE(f.WeightClass_List.empty()) << "derived lists are the caller's";
        f.Weight_Classes();
        EXPECT_EQ(f.WeightClassString, "Lightweight");
    }
}

// ---- refused values ----

enum class Kind { Text, Int, Float };
// One value to plant in a good record. The tag says where it is stored, and field says where it
// would show in a Describe() map, since the two names can differ.
struct BadValue {
    const char* tag;
    Kind kind;
    const char* text;
    // A double holds the integers exactly and keeps an infinity when narrowed to float.
    double number;
    const char* field;  // in Describe
};

// Names from a record reach resource paths and store addresses; numbers reach indexes and formulas.
const BadValue kBadValues[] = {
    {"Skin_Name", Kind::Text, "../Skins/Skin2", 0, "Skin_Name"},
    {"Skin_Name", Kind::Text, "Skin99", 0, "Skin_Name"},
    {"NormalMap_Name", Kind::Text, "Body normal 1/..", 0, "NormalMap_Name"},
    {"SpecularMap_Name", Kind::Text, "Shine", 0, "SpecularMap_Name"},
    {"Tattoo_Name", Kind::Text, "Tattoos/Koi Sleeve", 0, "Tattoo_Name"},
    {"Gloves_Name", Kind::Text, "..\\Red Gloves", 0, "Gloves_Name"},
    {"Shorts_Name", Kind::Text, "Clothes/../Red Shorts", 0, "Shorts_Name"},
    {"Prefab_MeshName", Kind::Text, "../Fighters/Abebe", 0, "Prefab_MeshName"},
    {"Prefab_MeshName", Kind::Text, "Stock1", 0, "Prefab_MeshName"},
    {"Hair_Name", Kind::Text, "Pompadour", 0, "Hair_Name"},
    {"Beard_Name", Kind::Text, "Beard?tag=x", 0, "Beard_Name"},
    {"Name", Kind::Text, "../My_HW_Fighter", 0, "Name"},
    {"ShownName", Kind::Text, "Rui\nRui", 0, "ShownName"},
    {"ShownName", Kind::Text, "\x1b[2JRui", 0, "ShownName"},
    {"CountryName", Kind::Text, "Flags/../Peru", 0, "CountryName"},
    {"weightclass", Kind::Text, "Flyweight", 0, "WeightClassString"},
    {"fightingStyle", Kind::Text, "Styles/K1", 0, "FightinStyle_String"},
    {"ColorEnum", Kind::Int, nullptr, 15, "haircolor"},
    {"ColorEnum", Kind::Int, nullptr, -1, "haircolor"},
    {"fightingStyleInt", Kind::Int, nullptr, 8, "fightingStyle"},
    {"Fat", Kind::Float, nullptr, std::numeric_limits<double>::infinity(), "Fat"},
    {"Chinese", Kind::Float, nullptr, -std::numeric_limits<double>::infinity(), "Chinesef"},
};

TEST_F(RecordReaderTest, AnUnknownOrUnsafeValueKeepsTheTemplatesValueWithALine) {
    const Snapshot tmpl = Describe(*world().Get<Resources>().Load<FighterStats>("Fighters/My_LW_Fighter"));
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(std::string(bad.tag) + " " + (bad.text ? bad.text : FloatToText(static_cast<float>(bad.number))));
        // The whole record is written anew for each row, so there is one bad value at a time and
        // the single log line can be matched to it.
        ASSERT_TRUE(FighterRecord::Write(world(), Source("My_LW_Fighter"), "My_LW_Fighter", RecordWriter::Store_Fighter, true));
        const std::string address = Addr("My_LW_Fighter", bad.tag);
        switch (bad.kind) {
            case Kind::Text: saves().SaveString(address, bad.text); break;
            case Kind::Int: saves().SaveInt(address, static_cast<int>(bad.number)); break;
            case Kind::Float: saves().SaveFloat(address, static_cast<float>(bad.number)); break;
        }
        world().Debug().Clear();
        Snapshot f = Describe(Read("My_LW_Fighter", R::SpawnScript));
        // On the template's side at() throws for a field name that Describe() lacks, so a misspelt
        // row cannot pass by comparing two empty texts.
        EXPECT_EQ(f[bad.field], tmpl.at(bad.field));
        EXPECT_EQ(f["Surname"], "Costa") << "the rest of the record is read";
        ASSERT_EQ(world().Debug().Lines().size(), 1u);
        EXPECT_NE(world().Debug().Lines()[0].text.find(bad.tag), std::string::npos);
    }
}

TEST_F(RecordReaderTest, TheNamesThatMeanNothingAreAcceptedAndAttributesStayWithinTheirRange) {
    FighterStats& source = Source("My_LW_Fighter");
    source.Tattoo_Name = "";
    source.Prefab_MeshName = "";
    source.Shorts_Name = "NoShorts";
    ASSERT_TRUE(FighterRecord::Write(world(), source, "My_LW_Fighter", RecordWriter::Store_Fighter, true));
    // Attributes out of range are clamped, not refused: 1e9 becomes 2000 and -5 becomes 0, where a
    // refused value would have left the template's number. The empty tattoo and mesh and NoShorts
    // pass without a line, so the log holds just the two clamps.
    saves().SaveFloat(Addr("My_LW_Fighter", "Health"), 1e9f);
    saves().SaveFloat(Addr("My_LW_Fighter", "Power"), -5);
    world().Debug().Clear();
    FighterStats& f = Read("My_LW_Fighter", R::Moves_Custom);
    EXPECT_EQ(f.Tattoo_Name, "");
    EXPECT_EQ(f.Prefab_MeshName, "");
    EXPECT_EQ(f.Shorts_Name, "NoShorts");
    EXPECT_TRUE(f.PantsBool);
    EXPECT_EQ(f.Health, 2000.0f);
    EXPECT_EQ(f.Power, 0.0f);
    EXPECT_EQ(world().Debug().Lines().size(), 2u) << "one line per clamped attribute";
}

TEST_F(RecordReaderTest, TheDownloadedOpponentKeepsItsIdentityAndTheBodyScreensRanges) {
    FighterStats& source = Source("MultiplayerOpponent");
    ASSERT_TRUE(FighterRecord::Write(world(), source, "MultiplayerOpponent", RecordWriter::Store_Fighter, true));
    // Another player's record naming the player's own slot, with a body no screen could make.
    saves().SaveString(Addr("MultiplayerOpponent", "Name"), "My_LW_Fighter");
    // Numbers are pulled to the nearest limit: Fat 400 to 100, Muscle -20 to 0, Height 900 to 197
    // and later 20 to 165. The surname with a tab is refused instead, so the template's stays.
    saves().SaveFloat(Addr("MultiplayerOpponent", "Fat"), 400);
    saves().SaveFloat(Addr("MultiplayerOpponent", "Muscle"), -20);
    saves().SaveInt(Addr("MultiplayerOpponent", "Height"), 900);
    saves().SaveString(Addr("MultiplayerOpponent", "Surname"), "Cos\tta");
    FighterStats& f = Read("MultiplayerOpponent", R::SpawnScript);
    // Had the stored Name been taken over, this fighter would carry the name of one of the
    // player's own save slots.
    EXPECT_EQ(f.Name, "MultiplayerOpponent");
    EXPECT_EQ(f.Fat, 100.0f);
    EXPECT_EQ(f.Muscle, 0.0f);
    EXPECT_EQ(f.Height, 197) << "the tallest stock fighter";
    EXPECT_EQ(f.Surname, "GUEST") << "the template's";
    EXPECT_EQ(f.ShownName, "Rui");
    saves().SaveInt(Addr("MultiplayerOpponent", "Height"), 20);
    EXPECT_EQ(Read("MultiplayerOpponent", R::SpawnScript).Height, 165) << "the smallest stock fighter";

    // The player's own records keep their name and the body screen's values.
    FighterStats& own = Source("My_LW_Fighter");
    // Below the 165 that limits an opponent, which shows that the limit does not apply to the
    // player's own slot.
    own.Height = 150;
    ASSERT_TRUE(FighterRecord::Write(world(), own, "My_LW_Fighter", RecordWriter::Store_Fighter, true));
    EXPECT_EQ(Read("My_LW_Fighter", R::SpawnScript).Height, 150);
}

TEST_F(RecordReaderTest, AValueThatNamesNoMemberReadsNothing) {
    ASSERT_TRUE(FighterRecord::Write(world(), Source("My_LW_Fighter"), "My_LW_Fighter", RecordWriter::Store_Fighter, true));
    bool found = true;
    // A cast can give a value that no enumerator has. The reader then touches nothing and reports
    // false; the writer below refuses in the same way and leaves no file behind.
    FighterStats& f = Read("My_LW_Fighter", static_cast<R>(99), nullptr, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(f.Surname, "One") << "the template's";
    EXPECT_FALSE(FighterRecord::Write(world(), Source("My_LW_Fighter"), "Stray", static_cast<RecordWriter>(77), true));
    EXPECT_FALSE(saves().Exists("Stray.txt"));
}

// ---- every writer's record through every reader ----

struct WriterCase {
    RecordWriter writer;
    const char* name;
};
const WriterCase kWriterCases[] = {
    {RecordWriter::Store_Fighter, "Store_Fighter"},
    {RecordWriter::CreateNewPlayer, "CreateNewPlayer"},
    {RecordWriter::CreateNewPlayer_Multiplayer, "CreateNewPlayer_Multiplayer"},
    {RecordWriter::Create_CustomizeCharacter, "Create_CustomizeCharacter"},
    {RecordWriter::Unboxing, "Unboxing"},
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public RecordReaderTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(RoundTripTest, EachReaderGivesTheFighterTheRecordDescribes) {
    const RecordWriter writer = GetParam().writer;
    const char* save = "My_MW_Fighter";
    const Snapshot tmpl = Describe(*world().Get<Resources>().Load<FighterStats>("Fighters/My_MW_Fighter"));
    FighterStats& source = Source(save);
    ASSERT_TRUE(FighterRecord::Write(world(), source, save, writer, true));

    // What the writer meant to store: the source as it stands after the writer's own derivations,
    // with the writer's fixed and random values and the template's value for every tag it leaves out.
    Snapshot described = Describe(source);
    // Takes a function of the attribute's name, since one writer derives each value from the
    // source while others store 100 for all five.
    auto attributes = [&](auto value) {
        for (const char* a : {"Health", "Power", "Speed", "Stamina", "Defense"})
            described[a] = FloatToText(value(a));
    };
    // Puts the template's value back for fields the record does not set, because that is what a
    // reader leaves in place.
    auto keepTemplate = [&](std::initializer_list<const char*> fields) {
        for (const char* field : fields) described[field] = tmpl.at(field);
    };
    switch (writer) {
        case RecordWriter::Store_Fighter: break;
        case RecordWriter::CreateNewPlayer:
            described["haircolor"] = "6";
            described["Fat"] = described["Muscle"] = "0";
            // Only the text is fixed here; the expected number stays the source's, so the two may
            // name different styles after a load.
            described["FightinStyle_String"] = "Boxing";
            attributes([](const char*) { return 100.0f; });
            keepTemplate({"Afrof", "Chinesef"});
            break;
        case RecordWriter::CreateNewPlayer_Multiplayer:
            // The writer's random choices cannot be predicted, so the expected values are taken
            // from the stored record; the test then shows that the readers pass them through
            // unchanged.
            for (const char* tag : {"Skin_Name", "Shorts_Name", "Tattoo_Name", "Hair_Name"})
                described[tag] = saves().LoadString(Addr(save, tag));
            described["Gloves_Name"] = saves().Exists(Addr(save, "Gloves_Name")) ? saves().LoadString(Addr(save, "Gloves_Name"))
                                                                                    : tmpl.at("Gloves_Name");
            described["haircolor"] = IntToText(saves().LoadInt(Addr(save, "ColorEnum")));
            described["fightingStyle"] = "4";
            described["FightinStyle_String"] = "BJJ";
            described["Fat"] = described["Muscle"] = "0";
            attributes([](const char*) { return 100.0f; });
            keepTemplate({"Afrof", "Chinesef"});
            break;
        case RecordWriter::Create_CustomizeCharacter:
            described["haircolor"] = "14";
            keepTemplate({"ShownName", "fightingStyle", "Afrof", "Chinesef"});
            break;
        case RecordWriter::Unboxing: {
            const Snapshot full = Describe(source);
            // This writer stores a tenth of each attribute: Health 850 becomes 85 and Defense 333
            // becomes 33.3.
            attributes([&](const char* a) { return std::stof(full.at(a)) / 10.0f; });
            break;
        }
    }
    // Never set by a record.
    keepTemplate({"weightclass", "beardColor"});

    for (R member : kAllReaders) {
        SCOPED_TRACE(ReaderName(member));
        // Copied for each reader, because the adjustments below hold for one member and must not
        // reach the next.
        Snapshot expected = described;
        // The members' own rules, from the table of differences.
        if (member == R::SelectionScene) {
            expected["Shorts_Name"] = tmpl.at("Shorts_Name");
            expected["PantsBool"] = "true";  // as stored
        } else {
            // Source() stores PantsBool as true, so a false here can only come from the reader
            // judging a shorts name that is not empty.
            expected["PantsBool"] = expected["Shorts_Name"].empty() ? "true" : "false";
        }
        if (member == R::Career) {
            expected["Afrof"] = tmpl.at("Afrof");
            expected["Chinesef"] = tmpl.at("Chinesef");
            expected["fightingStyle"] = tmpl.at("fightingStyle");
        }
        // For this slot of the player's own every other reader sets QuickFight, as the first flag
        // column of the member table says for My_LW_Fighter.
        expected["QuickFight"] = member == R::ShowMultiplayerFighter ? tmpl.at("QuickFight") : "true";
        expected["YourFighter"] = "true";
        // Comparing the whole map also catches a reader that changes a field it should leave
        // alone.
        EXPECT_EQ(Describe(Read(save, member)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, RoundTripTest, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mma
