// PrefsStore on disk: neither names nor values can be read, and no edit makes a valid value.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/store/store_test_support.h"

namespace mma::store_test {

using test::RawDb;
using test::StoreTest;

namespace {

// Joins the files of the folder in whatever order they are listed, so one search covers the
// database, its WAL and its copy.
std::string AllFileBytes(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) all += test::FileBytes(entry.path());
    return all;
}

// The search goes by length, so zero bytes in the binary files do not end it early.
bool Has(const std::string& haystack, std::string_view needle) { return haystack.find(needle) != std::string::npos; }

// Lowest byte first: 987654321 is 0x3ade68b1 and gives the bytes b1 68 de 3a.
std::string LittleEndian(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

}  // namespace

TEST_F(StoreTest, PrefsNamesAndValuesAreNotInTheFiles) {
    prefs().SetString("NicknameSecretKey", "PlainSecretText");
    prefs().SetInt("GoldCounterKey", 987654321);
    plain().SetString("VisibleKey", "PlainVisibleText");  // shows that the scan finds plain text

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "while open (in the WAL)" : "after a restart (in the database and its copy)");
        std::string bytes = AllFileBytes(dataFolder());
        EXPECT_TRUE(Has(bytes, "PlainVisibleText"));
        EXPECT_TRUE(Has(bytes, "VisibleKey"));
        EXPECT_FALSE(Has(bytes, "PlainSecretText"));
        EXPECT_FALSE(Has(bytes, "NicknameSecretKey"));
        EXPECT_FALSE(Has(bytes, "GoldCounterKey"));
        EXPECT_FALSE(Has(bytes, "987654321"));
        // A number kept in binary would not show up as decimal digits, so its four raw bytes are
        // looked for too.
        EXPECT_FALSE(Has(bytes, LittleEndian(987654321)));
        // Ends the first pass so that the second scans the files left by a restart. The read after
        // it proves that the value was really stored; otherwise finding no trace of it would mean
        // nothing.
        Reopen();
        ASSERT_EQ(prefs().GetInt("GoldCounterKey"), 987654321);
    }
    // Even the same value written twice is stored differently.
    auto sealedA = [&] {
        // The raw connection reads the file only once the stores have let go of it. The next
        // prefs() call can be made directly, without a Reopen.
        CloseStores();
        RawDb raw(dbPath());
        // The key column holds an id derived from the name and the secret, so a row can be found
        // only through a cipher with the same secret.
        return raw.Query("SELECT value FROM prefs WHERE key = ?1", {PrefsCipher(PrefsCipher::kDefaultSecret).NameId("A")});
    };
    prefs().SetInt("A", 1);
    std::string first = sealedA();
    prefs().SetInt("A", 1);
    std::string second = sealedA();
    // An empty first result would differ from any real second one and let the next check pass for
    // nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
}

// One edit of a stored row. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct Tampering {
    const char* name;
    const char* sql;  // ?1 is the id of "Gold", ?2 that of "Silver"
};

class PrefsTamperTest : public StoreTest, public ::testing::WithParamInterface<Tampering> {};

TEST_P(PrefsTamperTest, ATamperedValueReadsAsNeverWritten) {
    prefs().SetInt("Gold", 500);
    // Serves as the source for MovedFromAnotherKey and, in each case, as the neighbour that must
    // stay readable.
    prefs().SetInt("Silver", 9999);
    PrefsCipher cipher(PrefsCipher::kDefaultSecret);
    CloseStores();
    {
        RawDb raw(dbPath());
        raw.Query(GetParam().sql, {cipher.NameId("Gold"), cipher.NameId("Silver")});
        ASSERT_EQ(raw.error(), "");
        // A statement that matched no row would leave Gold intact, and one that hit more would
        // spoil Silver as well.
        ASSERT_EQ(raw.changes(), 1);
    }
    Reopen();
    auto& log = world().Debug();
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    // The caller's default comes back, so a value that fails its check cannot be told from a
    // missing key except in the log.
    EXPECT_EQ(prefs().GetInt("Gold", 7), 7);
    EXPECT_FALSE(prefs().HasKey("Gold"));
    EXPECT_TRUE(log.Contains("PrefsStore: the stored value of \"Gold\" failed its check"));
    // The message may name the key but must not give away the value.
    EXPECT_FALSE(log.Contains("500"));
    EXPECT_EQ(prefs().GetInt("Silver"), 9999);
    // A new write replaces the bad value.
    EXPECT_TRUE(prefs().SetInt("Gold", 42));
    EXPECT_EQ(prefs().GetInt("Gold"), 42);
}

// The CASE expressions make sure that the byte really changes: at position 21 an ff becomes 00 and
// anything else ff, while a last byte of 00 becomes 01 and anything else 00. MovedFromAnotherKey
// copies a value that is valid under Silver, so the check has to cover the name as well as the
// content.
const Tampering kTamperings[] = {
    {"FlippedValueByte",
     "UPDATE prefs SET value = substr(value, 1, 20) || "
     "CASE WHEN substr(value, 21, 1) = x'ff' THEN x'00' ELSE x'ff' END || substr(value, 22) WHERE key = ?1"},
    {"FlippedCheckByte",
     "UPDATE prefs SET value = substr(value, 1, length(value) - 1) || "
     "CASE WHEN substr(value, -1) = x'00' THEN x'01' ELSE x'00' END WHERE key = ?1"},
    {"Truncated", "UPDATE prefs SET value = substr(value, 1, 10) WHERE key = ?1"},
    {"Emptied", "UPDATE prefs SET value = x'' WHERE key = ?1"},
    {"ExtendedByOneByte", "UPDATE prefs SET value = value || x'00' WHERE key = ?1"},
    {"MovedFromAnotherKey", "UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = ?2) WHERE key = ?1"},
    {"WrittenAsText", "UPDATE prefs SET value = '999999' WHERE key = ?1"},
};

INSTANTIATE_TEST_SUITE_P(Edits, PrefsTamperTest, ::testing::ValuesIn(kTamperings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AValueSealedWithAnotherSecretFailsItsCheck) {
    prefs().SetInt("Gold", 500);
    {
        // An editor that knows the format but not the secret seals its own value...
        PrefsStore forger(database(), "a guessed secret");
        forger.SetInt("Gold", 999999);
        // Shows that the value is well formed under its own secret, so the later failure can come
        // only from the secret.
        EXPECT_EQ(forger.GetInt("Gold"), 999999);
    }
    CloseStores();
    {
        // ...and puts it in place of the real one.
        PrefsCipher real(PrefsCipher::kDefaultSecret), guessed("a guessed secret");
        RawDb raw(dbPath());
        // The two secrets give "Gold" two different ids, hence two rows: ?1 is the real one, ?2
        // the one just written.
        raw.Query("UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = ?2) WHERE key = ?1",
                  {real.NameId("Gold"), guessed.NameId("Gold")});
        ASSERT_EQ(raw.changes(), 1);
    }
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    // A missing key would read as 0 too; the log line shows that the row was found and refused.
    EXPECT_TRUE(world().Debug().Contains("failed its check"));
}

TEST_F(StoreTest, ThePrefsSecretIsASetting) {
    prefs().SetInt("Gold", 500);
    nextSettings().values[PrefsCipher::kSettingName] = "another secret";
    Reopen();
    EXPECT_EQ(prefs().GetInt("Gold"), 0);  // under another secret the key was never written
    // Goes to a row of its own, since the id depends on the secret; that is why 500 and not 1 is
    // read at the end.
    prefs().SetInt("Gold", 1);
    nextSettings().values.erase(PrefsCipher::kSettingName);
    Reopen();
    EXPECT_EQ(prefs().GetInt("Gold"), 500);  // the default secret's value is still there
    // The setting's value must not be quoted in any log line.
    for (const auto& line : world().Debug().Lines()) EXPECT_EQ(line.text.find("another secret"), std::string::npos);
}

}  // namespace mma::store_test
