// The three stores' values: defaults, round trips through a restart, deletes, kinds and names.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/store/store_test_support.h"

namespace mma::store_test {

// Stands in for the game's hair colour enumeration, with a member of each end.
enum class HairTone { Blonde = 0, Orange = 10, Green = 14 };
// Differs from HairTone in name and underlying type, and has no member with the number 10, for the
// test that reads one enumeration as another.
enum class Shade : std::uint8_t { Light, Dark };

using test::RawDb;
using test::StoreTest;

// ---- PrefsStore and PlainPrefs share their API and its rules ----

template <class Store>
class KeyValueTest : public StoreTest {
protected:
    // Tests fetch the store again after a Reopen and do not carry a reference over the restart.
    Store& store() { return world().template Get<Store>(); }
};

using KeyValueStores = ::testing::Types<PrefsStore, PlainPrefs>;
// Every TYPED_TEST below runs twice, once for each store. The fixture is a template there, so its
// members have to be reached through this->.
TYPED_TEST_SUITE(KeyValueTest, KeyValueStores);

TYPED_TEST(KeyValueTest, NeverWrittenKeysReadAsDefaults) {
    auto& s = this->store();
    EXPECT_EQ(s.GetInt("Gold"), 0);
    EXPECT_EQ(s.GetFloat("MusicSetting"), 0.0f);
    EXPECT_EQ(s.GetString("Player1"), "");
    EXPECT_FALSE(s.HasKey("Gold"));
    EXPECT_EQ(s.GetInt("Gold", 7), 7);
    EXPECT_EQ(s.GetString("Player1", "none"), "none");
    // Deleting a key that is not there counts as success; false is kept for a delete that was
    // refused.
    EXPECT_TRUE(s.DeleteKey("Gold"));
    // Reading an absent key is ordinary and leaves no line. GoogleTest evaluates the streamed
    // message only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(this->world().Debug().Lines().empty()) << this->world().Debug().Lines().front().text;
}

TYPED_TEST(KeyValueTest, ValuesSurviveARestart) {
    const std::string longText(100000, 'x');
    {
        auto& s = this->store();
        ASSERT_TRUE(s.SetInt("Gold", 5));
        ASSERT_TRUE(s.SetInt("Gold", 123456));  // overwritten
        s.SetInt("Lowest", std::numeric_limits<int>::min());
        s.SetFloat("MusicSetting", 0.75f);
        // Rounds to the smallest float above zero, about 1.4e-45, which a detour through rounded
        // text or a flush to zero would lose.
        s.SetFloat("Smallest", 1e-45f);
        s.SetFloat("NegativeZero", -0.0f);
        s.SetFloat("Huge", std::numeric_limits<float>::infinity());
        s.SetString("Player1", "My_LW_Fighter");
        s.SetString("Name", "Zo\xc3\xab \xe6\x8b\xb3");
        s.SetString("Empty", "");
        s.SetString("Long", longText);
        s.Save();
    }
    this->Reopen();
    auto& s = this->store();
    EXPECT_EQ(s.status(), StoreStatus::Ready);
    EXPECT_EQ(s.GetInt("Gold"), 123456);
    EXPECT_EQ(s.GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetFloat("MusicSetting"), 0.75f);
    EXPECT_EQ(s.GetFloat("Smallest"), 1e-45f);
    // -0.0f equals 0.0f, so only the sign bit shows that it was kept. The default 1.0f has no sign
    // bit, so a lost value fails as well.
    EXPECT_TRUE(std::signbit(s.GetFloat("NegativeZero", 1.0f)));
    EXPECT_EQ(s.GetFloat("Huge"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.GetString("Player1"), "My_LW_Fighter");
    EXPECT_EQ(s.GetString("Name"), "Zo\xc3\xab \xe6\x8b\xb3");
    EXPECT_TRUE(s.HasKey("Empty"));
    // The default differs from the stored text, which tells an empty text that was saved from a
    // key that is absent.
    EXPECT_EQ(s.GetString("Empty", "default"), "");
    EXPECT_EQ(s.GetString("Long"), longText);
}

TYPED_TEST(KeyValueTest, DeleteKeyAndDeleteAll) {
    auto& s = this->store();
    s.SetInt("Gold", 10);
    s.SetInt("Silver", 20);
    s.SetString("Player1", "My_MW_Fighter");
    EXPECT_TRUE(s.DeleteKey("Gold"));
    EXPECT_FALSE(s.HasKey("Gold"));
    EXPECT_EQ(s.GetInt("Gold"), 0);
    EXPECT_EQ(s.GetInt("Silver"), 20);
    this->Reopen();
    auto& again = this->store();
    // Checked again after the restart, since a delete that changed only memory would bring the key
    // back here.
    EXPECT_FALSE(again.HasKey("Gold"));
    EXPECT_TRUE(again.HasKey("Silver"));
    EXPECT_TRUE(again.DeleteAll());
    EXPECT_FALSE(again.HasKey("Silver"));
    EXPECT_FALSE(again.HasKey("Player1"));
}

// Each default is chosen to differ from what a conversion would give: 2.5 cut to an int would be 2
// and the text "7" parsed would be 7, so -1 can only be the default.
TYPED_TEST(KeyValueTest, MixedKindsFollowTheReadingRule) {
    auto& s = this->store();
    auto& log = this->world().Debug();
    s.SetInt("Boosts", 3);
    s.SetFloat("Volume", 2.5f);
    s.SetString("Player1", "7");

    EXPECT_EQ(s.GetFloat("Boosts"), 3.0f);  // a whole number widens
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s.GetInt("Volume", -1), -1);  // a float never truncates
    EXPECT_EQ(s.GetString("Boosts", "d"), "d");
    EXPECT_EQ(s.GetInt("Player1", -1), -1);  // a text is not parsed
    EXPECT_EQ(s.GetFloat("Player1", -1.0f), -1.0f);
    // One line for each of the four refused readings above: the float as int, the int as text, and
    // the text as int and as float. The int read as a float adds none.
    EXPECT_EQ(log.Count("read as"), 4u);
    // Writing another kind replaces the value.
    s.SetString("Boosts", "many");
    EXPECT_EQ(s.GetString("Boosts"), "many");
}

TYPED_TEST(KeyValueTest, RefusesBadKeysAndNaN) {
    auto& s = this->store();
    EXPECT_FALSE(s.SetInt("", 1));
    EXPECT_FALSE(s.SetInt("Gold\n", 1));
    // The length is given because the text has a zero byte in it; built from the literal alone,
    // the key would end at "Go" and be accepted.
    EXPECT_FALSE(s.SetString(std::string("Go\0ld", 5), "x"));
    // Here the key is fine and the value is refused, so HasKey must find nothing written.
    EXPECT_FALSE(s.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(s.HasKey("Volume"));
    // Three bad keys and one NaN make four lines; HasKey adds none.
    EXPECT_EQ(this->world().Debug().Count("refused"), 4u);
    this->CloseStores();
    RawDb raw(this->dbPath());
    // Both tables are added up, so the same check serves whichever store the test is running for.
    EXPECT_EQ(raw.Count("prefs") + raw.Count("plain_prefs"), 0);
}

// The same name goes into all three stores with a different number, so a shared table or a
// DeleteAll that reaches too far shows up as a wrong value.
TEST_F(StoreTest, PrefsPlainPrefsAndSavesAreSeparate) {
    prefs().SetInt("Gold", 1);
    plain().SetInt("Gold", 2);
    saves().SaveInt("Gold", 3);
    EXPECT_EQ(prefs().GetInt("Gold"), 1);
    EXPECT_EQ(plain().GetInt("Gold"), 2);
    prefs().DeleteAll();
    EXPECT_FALSE(prefs().HasKey("Gold"));
    EXPECT_EQ(plain().GetInt("Gold"), 2);
    EXPECT_EQ(saves().LoadInt("Gold"), 3);
    saves().DeleteAll();
    EXPECT_EQ(plain().GetInt("Gold"), 2);
}

// ---- SaveStore ----

TEST_F(StoreTest, SaveValuesSurviveARestart) {
    {
        auto& s = saves();
        // An address is a file name, with ?tag= and a tag after it for one value in that file. The
        // two parts end up in the file and tag columns of the saves table.
        EXPECT_TRUE(s.SaveString("My_LW_Fighter.txt?tag=Name", "My_LW_Fighter"));
        s.SaveString("My_LW_Fighter.txt?tag=Tattoo_Name", "");
        s.SaveInt("My_LW_Fighter.txt?tag=Height", 183);
        s.SaveFloat("My_LW_Fighter.txt?tag=Health", 85.5f);
        s.SaveBool("My_LW_Fighter.txt?tag=PantsBool", true);
        s.SaveEnum("My_LW_Fighter.txt?tag=haircolor", HairTone::Orange);
        s.SaveInt("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Jab", 3);
        s.SaveInt("WinsMy_LW_Fighter.txt", 12);  // a value with no tag
    }
    Reopen();
    auto& s = saves();
    EXPECT_EQ(s.LoadString("My_LW_Fighter.txt?tag=Name"), "My_LW_Fighter");
    EXPECT_TRUE(s.Exists("My_LW_Fighter.txt?tag=Tattoo_Name"));
    // "d" would come back if an empty text were taken for an absent one.
    EXPECT_EQ(s.LoadString("My_LW_Fighter.txt?tag=Tattoo_Name", "d"), "");
    EXPECT_EQ(s.LoadInt("My_LW_Fighter.txt?tag=Height"), 183);
    EXPECT_EQ(s.LoadFloat("My_LW_Fighter.txt?tag=Health"), 85.5f);
    EXPECT_TRUE(s.LoadBool("My_LW_Fighter.txt?tag=PantsBool"));
    EXPECT_EQ(s.LoadEnum<HairTone>("My_LW_Fighter.txt?tag=haircolor"), HairTone::Orange);
    EXPECT_EQ(s.LoadInt("ALL_MY_MOVESMy_LW_Fighter.txt?tag=Jab"), 3);
    EXPECT_EQ(s.LoadInt("WinsMy_LW_Fighter.txt"), 12);
    EXPECT_TRUE(world().Debug().Lines().empty());
}

TEST_F(StoreTest, MissingTagsReadAsDefaultsWithoutALogLine) {
    auto& s = saves();
    // Creates the file, so that the readings below miss the tag in a file that exists;
    // Current_GameMode.txt covers a file that does not.
    s.SaveString("My_LW_Fighter.txt?tag=Name", "My_LW_Fighter");
    EXPECT_EQ(s.LoadFloat("My_LW_Fighter.txt?tag=Afro"), 0.0f);
    EXPECT_EQ(s.LoadInt("My_LW_Fighter.txt?tag=Boosts"), 0);
    EXPECT_EQ(s.LoadString("Current_GameMode.txt?tag=Name"), "");
    EXPECT_FALSE(s.LoadBool("My_LW_Fighter.txt?tag=PantsBool"));
    // With no default given, an absent enumeration reads as the member numbered 0.
    EXPECT_EQ(s.LoadEnum<HairTone>("My_LW_Fighter.txt?tag=haircolor"), HairTone::Blonde);
    EXPECT_EQ(s.LoadFloat("My_LW_Fighter.txt?tag=Afro", 0.5f), 0.5f);
    // The enumeration's type is taken from the default, so it need not be named.
    EXPECT_EQ(s.LoadEnum("My_LW_Fighter.txt?tag=haircolor", HairTone::Green), HairTone::Green);
    EXPECT_EQ(s.LoadInt("My_LW_Fighter.txt"), 0);  // the file exists, but has no untagged value
    EXPECT_FALSE(s.Exists("My_LW_Fighter.txt?tag=Afro"));
    EXPECT_TRUE(world().Debug().Lines().empty());
}

TEST_F(StoreTest, ExistsAndDeleteOnATagOrTheWholeFile) {
    auto& s = saves();
    s.SaveFloat("F.txt?tag=T", 85.5f);
    s.SaveInt("F.txt?tag=U", 1);
    s.SaveInt("F2.txt?tag=T", 2);  // a file whose name starts the same
    EXPECT_TRUE(s.Exists("F.txt?tag=T"));
    EXPECT_TRUE(s.Exists("F.txt"));
    EXPECT_FALSE(s.Exists("F.txt?tag=V"));

    EXPECT_TRUE(s.Delete("F.txt?tag=T"));
    EXPECT_FALSE(s.Exists("F.txt?tag=T"));
    EXPECT_TRUE(s.Exists("F.txt?tag=U"));
    EXPECT_TRUE(s.Exists("F.txt"));  // other tags remain

    EXPECT_TRUE(s.Delete("F.txt"));
    EXPECT_FALSE(s.Exists("F.txt"));
    EXPECT_FALSE(s.Exists("F.txt?tag=U"));
    EXPECT_TRUE(s.Exists("F2.txt?tag=T"));

    // A file holding only its untagged value exists, and deleting the file removes it.
    s.SaveInt("Counter.txt", 4);
    EXPECT_TRUE(s.Exists("Counter.txt"));
    // The untagged value is not reachable under a tag that happens to carry the file's name.
    EXPECT_FALSE(s.Exists("Counter.txt?tag=Counter"));
    s.Delete("Counter.txt");
    EXPECT_FALSE(s.Exists("Counter.txt"));

    Reopen();
    EXPECT_FALSE(saves().Exists("F.txt"));
    EXPECT_TRUE(saves().Exists("F2.txt?tag=T"));
    EXPECT_TRUE(saves().DeleteAll());
    EXPECT_FALSE(saves().Exists("F2.txt"));
}

TEST_F(StoreTest, EnumerationsKeepTheirValueAndType) {
    // The full name, namespaces included, is saved beside the number. Renaming or moving an
    // enumeration therefore makes earlier values read with a log line, as the Shade reading below
    // shows.
    EXPECT_EQ(EnumTypeName<HairTone>(), "mma::store_test::HairTone");
    auto& s = saves();
    s.SaveEnum("My_LW_Fighter.txt?tag=haircolor", HairTone::Orange);
    s.SaveEnum("My_MW_Fighter.txt?tag=haircolor", HairTone::Green);
    s.SaveInt("My_LW_Fighter.txt?tag=ColorEnum", 10);
    Reopen();
    auto& again = saves();
    EXPECT_EQ(again.LoadEnum<HairTone>("My_LW_Fighter.txt?tag=haircolor"), HairTone::Orange);
    EXPECT_EQ(again.LoadInt("My_LW_Fighter.txt?tag=haircolor"), 10);
    EXPECT_EQ(again.LoadEnum<HairTone>("My_MW_Fighter.txt?tag=haircolor"), HairTone::Green);
    // A value saved as an int has no enumeration name to compare, so this reading leaves no line.
    EXPECT_EQ(again.LoadEnum<HairTone>("My_LW_Fighter.txt?tag=ColorEnum"), HairTone::Orange);  // an int reads as the enum
    EXPECT_TRUE(world().Debug().Lines().empty());

    // Read with another enumeration: the stored number, and a line naming both types.
    EXPECT_EQ(static_cast<int>(again.LoadEnum<Shade>("My_LW_Fighter.txt?tag=haircolor")), 10);
    EXPECT_TRUE(world().Debug().Contains("was saved as mma::store_test::HairTone and is read as mma::store_test::Shade"));

    CloseStores();
    RawDb raw(dbPath());
    // Read from the table itself, to show that the name is in the database and not only known to
    // the running stores.
    EXPECT_EQ(raw.Query("SELECT enum_type FROM saves WHERE file = 'My_LW_Fighter.txt' AND tag = 'haircolor'"),
              "mma::store_test::HairTone");
}

TEST_F(StoreTest, SaveMixedKindsFollowTheReadingRule) {
    auto& s = saves();
    auto& log = world().Debug();
    s.SaveInt("F.txt?tag=Int", 5);
    s.SaveBool("F.txt?tag=Bool", true);
    s.SaveFloat("F.txt?tag=Float", 2.5f);
    s.SaveString("F.txt?tag=Text", "7");
    s.SaveEnum("F.txt?tag=Enum", HairTone::Green);

    // Whole numbers read as each other and as floats, with no line.
    EXPECT_EQ(s.LoadFloat("F.txt?tag=Int"), 5.0f);
    // Any whole number but 0 reads as true: 5 here, and 14 for the enumeration below.
    EXPECT_TRUE(s.LoadBool("F.txt?tag=Int"));
    // No member of HairTone has the number 5; the reading passes it on unchanged, so callers must
    // be ready for such values.
    EXPECT_EQ(s.LoadEnum<HairTone>("F.txt?tag=Int"), static_cast<HairTone>(5));
    EXPECT_EQ(s.LoadInt("F.txt?tag=Bool"), 1);
    EXPECT_EQ(s.LoadInt("F.txt?tag=Enum"), 14);
    EXPECT_TRUE(s.LoadBool("F.txt?tag=Enum"));
    EXPECT_TRUE(log.Lines().empty());

    // Everything else is the default and a line.
    EXPECT_EQ(s.LoadInt("F.txt?tag=Float", -1), -1);
    EXPECT_TRUE(s.LoadBool("F.txt?tag=Float", true));
    EXPECT_EQ(s.LoadEnum("F.txt?tag=Float", HairTone::Green), HairTone::Green);
    EXPECT_EQ(s.LoadInt("F.txt?tag=Text", -1), -1);
    EXPECT_EQ(s.LoadFloat("F.txt?tag=Text", -1.0f), -1.0f);
    EXPECT_EQ(s.LoadString("F.txt?tag=Int", "d"), "d");
    EXPECT_EQ(s.LoadString("F.txt?tag=Float", "d"), "d");
    // Seven readings above were refused: three of the float as int, bool and enumeration, two of
    // the text, and two of a number as text.
    EXPECT_EQ(log.Count("read as"), 7u);
}

TEST_F(StoreTest, RefusedAddressesWriteAndDeleteNothing) {
    auto& s = saves();
    ASSERT_TRUE(s.SaveInt("Safe.txt?tag=A", 1));
    // Names with spaces, letters beyond ASCII and "=" or "&" are fine.
    EXPECT_TRUE(s.SaveInt("Zo\xc3\xab Fighter.txt?tag=Rear Naked Choke=1&2", 2));
    EXPECT_EQ(s.LoadInt("Zo\xc3\xab Fighter.txt?tag=Rear Naked Choke=1&2"), 2);
    // Removed again, so that Safe.txt alone is left for the row count at the end.
    s.Delete("Zo\xc3\xab Fighter.txt");
    const auto filesBefore = test::FileNames(dataFolder());

    // The list covers paths that would leave the folder, separators of both kinds, misspelt,
    // repeated or empty tags, control characters, and names of 256 characters. Two dots are
    // refused even inside a name, as in "Safe..txt".
    const std::vector<std::string> refused = {
        "../x.txt",          "..",
        "a/b.txt",           "/etc/passwd",
        "a\\b.txt",          "Safe..txt",
        "F.txt?tag=",        "F.txt?tags=X",
        "F.txt?Tag=X",       "F.txt?",
        "?tag=X",            "",
        "F.txt?tag=A?tag=B", "F.txt?tag=a/b",
        "F.txt?tag=..",      "F.txt?tag=..\\x",
        "F\n.txt",           "F.txt?tag=A\x01",
        "F.txt\x7f",         std::string("F\0x.txt", 7),
        std::string(256, 'a'),
        "Safe.txt?tag=" + std::string(256, 'a'),
    };
    for (const auto& address : refused) {
        SCOPED_TRACE("address: " + PrintableAddress(address));
        // Cleared for each address, so that the count below belongs to this one alone.
        world().Debug().Clear();
        EXPECT_FALSE(s.SaveInt(address, 1));
        EXPECT_FALSE(s.SaveString(address, "x"));
        EXPECT_FALSE(s.SaveEnum(address, HairTone::Orange));
        EXPECT_FALSE(s.Exists(address));
        EXPECT_EQ(s.LoadInt(address, -1), -1);
        EXPECT_FALSE(s.Delete(address));
        // One line for each of the six calls above. Exists and LoadInt are among them, so a bad
        // address is reported on reading too, unlike a tag that is merely absent.
        EXPECT_EQ(world().Debug().Count("SaveStore: refused the address"), 6u);
    }
    // The one valid value is untouched, nothing else was written, no file appeared.
    EXPECT_TRUE(s.Exists("Safe.txt?tag=A"));
    EXPECT_EQ(test::FileNames(dataFolder()), filesBefore);
    CloseStores();
    RawDb raw(dbPath());
    EXPECT_EQ(raw.Count("saves"), 1);
    // Nothing was created outside the data folder either.
    EXPECT_FALSE(std::filesystem::exists(dataFolder().parent_path() / "x.txt"));
}

TEST_F(StoreTest, ALogLineNeverShowsControlCharacters) {
    // The newline could start a false line in a log, and the escape sequence in the tag could
    // change a terminal's colours.
    saves().SaveInt("F\n.txt?tag=\x1b[31m", 1);
    ASSERT_FALSE(world().Debug().Lines().empty());
    // The cast matters where char is signed: a byte of a letter beyond ASCII would be negative
    // there and fail, though it is no control character.
    for (char c : world().Debug().Lines().back().text) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

}  // namespace mma::store_test
