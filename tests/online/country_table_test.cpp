/*
 * Checks country lookups against the table a world loads by default, and then against damaged
 * content. The first fixture puts both components on one object and queries them directly: an id
 * is a row's position, and a miss gives -1, "Unknown" or the previous text, depending on the call.
 * The second fixture writes its own JSON to a temporary folder, points the settings at it and
 * reopens the world before adding components, so that they load those files. Display names come
 * back through a public string that keeps its value between calls, so the order of calls matters
 * in those tests.
 */
#include <fstream>
#include <map>
#include <set>

#include "online/country_data.h"
#include "online/country_strings.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class CountryTableTest : public test::WorldTest {
protected:
    CountryTableTest() {
        GameObject* go = world().CreateGameObject("Countries");
        data = go->AddComponent<CountryData>();
        strings = go->AddComponent<CountryStrings>();
    }
    CountryData* data;
    CountryStrings* strings;
};

TEST_F(CountryTableTest, IdsFollowTheTableOrder) {
    // Stops the test on a wrong size, since the ids below depend on it: 251 rows give ids 0 to
    // 250, with XX last.
    ASSERT_EQ(data->countryInfo.size(), 251u);
    // Codes match exactly: lower case, an empty code, a code without a row and a three-letter code
    // all give -1.
    const std::map<std::string, int> ids = {{"AD", 0}, {"AN", 7}, {"XK", 244}, {"ZW", 249}, {"XX", 250},
                                            {"gb", -1}, {"", -1},  {"BL", -1},  {"UK", -1},  {"GBR", -1}};
    for (const auto& [code, id] : ids) EXPECT_EQ(data->GetCountryID(code), id) << code;
    // Sets drop duplicates, so a set as large as the table proves the values unique.
    std::set<std::string> codes, names;
    for (const CountryInfo& row : data->countryInfo) {
        codes.insert(row.countryCode);
        names.insert(row.countryName);
    }
    EXPECT_EQ(codes.size(), 251u);
    EXPECT_EQ(names.size(), 251u) << "no two rows share a name";
}

TEST_F(CountryTableTest, NamesAndContinentsByCodeAndById) {
    EXPECT_EQ(data->GetCountryName("GB"), "United Kingdom");
    EXPECT_EQ(data->GetContinentName("GB"), "Europe");
    EXPECT_EQ(data->GetCountryName(data->GetCountryID("US")), "United States");
    EXPECT_EQ(data->GetCountryName("AX"), "Åland");
    EXPECT_EQ(data->GetCountryName("AO"), "Angola") << "the table's name has no trailing tab";
    // XX has a row and the other four have none, yet the answers are the same. The text alone
    // cannot tell a miss from that row.
    for (const char* code : {"XX", "BL", "UK", "gb", ""}) {
        EXPECT_EQ(data->GetCountryName(code), "Unknown") << code;
        EXPECT_EQ(data->GetContinentName(code), "Unknown") << code;
    }
    // 251 is one past the last id, and -1 is what GetCountryID gives for a miss, so its result can
    // be passed on unchecked.
    for (int id : {251, -5, -1}) {
        EXPECT_EQ(data->GetCountryName(id), "Unknown") << id;
        EXPECT_EQ(data->GetContinentName(id), "Unknown") << id;
    }
}

TEST_F(CountryTableTest, ContinentCountsAndPositions) {
    std::map<std::string, int> counts;
    // A continent's count starts at zero on first use. Comparing whole maps also catches a
    // misspelt continent, which would appear as an extra key; the expected counts add up to 251.
    for (const CountryInfo& row : data->countryInfo) ++counts[row.continentName];
    const std::map<std::string, int> expected = {{"Africa", 58},  {"Antarctica", 5},     {"Asia", 52},
                                                 {"Europe", 53},  {"North America", 41}, {"Oceania", 27},
                                                 {"South America", 14}, {"Unknown", 1}};
    EXPECT_EQ(counts, expected);
    struct Place {
        const char* code;
        float lng, lat;
    };
    for (const Place& p : {Place{"AQ", 0, -90}, Place{"AD", 1.6f, 42.5f}, Place{"AR", -64, -34},
                           Place{"US", -97, 38}, Place{"MF", -63.05f, 18.016666f}, Place{"SX", -63.05f, 18.016666f},
                           Place{"XK", 0, 0}, Place{"XX", 0, 0}}) {
        const CountryInfo* row = data->Find(p.code);
        // A missing row must stop the test here, because the next lines read through the pointer.
        ASSERT_NE(row, nullptr) << p.code;
        EXPECT_FLOAT_EQ(row->lng, p.lng) << p.code;
        EXPECT_FLOAT_EQ(row->lat, p.lat) << p.code;
    }
}

TEST_F(CountryTableTest, LanguageTagsAsListed) {
    using Tags = std::vector<std::string>;
    EXPECT_EQ(data->Find("AD")->languages, (Tags{"ca"}));
    EXPECT_EQ(data->Find("AE")->languages, (Tags{"ar-AE", "fa", "en", "hi", "ur"}));
    EXPECT_EQ(data->Find("IN")->languages.size(), 26u);
    // Tags are kept as listed: one empty tag here, an empty one at the end for IL and a repeated
    // one for RU. Callers cannot count on tags being unique or non-empty.
    EXPECT_EQ(data->Find("AQ")->languages, (Tags{""}));
    EXPECT_EQ(data->Find("IL")->languages, (Tags{"he", "ar-IL", "en-IL", ""}));
    EXPECT_EQ(data->Find("XX")->languages, (Tags{"en"}));
    const Tags& ru = data->Find("RU")->languages;
    EXPECT_EQ(std::count(ru.begin(), ru.end(), "tut"), 2);
}

TEST_F(CountryTableTest, ASceneCanCarryItsOwnRows) {
    GameObject* go = world().CreateGameObject("Own");
    // The rows must be in place before activation, when the component starts up; it then keeps
    // them instead of loading the default table.
    go->SetActive(false);
    auto* own = go->AddComponent<CountryData>();
    own->countryInfo = {CountryInfo("QQ", "Test Land", "Europe", 1, 2, {"qq"})};
    go->SetActive(true);
    EXPECT_EQ(own->countryInfo.size(), 1u);
    EXPECT_EQ(own->GetCountryID("QQ"), 0);
    EXPECT_EQ(own->GetCountryID("AD"), -1);
}

TEST_F(CountryTableTest, DisplayNames) {
    // These names are separate from the table's: GB is "Great Britain" here but "United Kingdom"
    // there, and some end in a tab. VG and VI share a name, so a name does not lead back to one
    // code.
    const std::map<std::string, std::string> names = {
        {"GB", "Great Britain"},   {"US", "USA"},           {"GD", "Grenada2"},
        {"VG", "Virgin Islands"},  {"VI", "Virgin Islands"}, {"BL", "Saint Barthelemy"},
        {"AO", "Angola\t"},        {"AQ", "Antarctica\t"},  {"AS", "American Samoa\t"},
        {"RE", "Réunion"},         {"ZW", "Zimbabwe"}};
    for (const auto& [code, name] : names) {
        strings->GiveMeCountrySting(code);
        EXPECT_EQ(strings->CountryString, name) << code;
    }
}

TEST_F(CountryTableTest, EveryAssignedCodeHasADisplayName) {
    int named = 0;
    for (const CountryInfo& row : data->countryInfo) {
        // Without clearing, a code that has no name would leave the previous row's text and be
        // counted as named.
        strings->CountryString.clear();
        strings->GiveMeCountrySting(row.countryCode);
        if (!strings->CountryString.empty()) ++named;
    }
    EXPECT_EQ(named, 248) << "every row but AN, XK and XX; BL is named but has no row";
}

TEST_F(CountryTableTest, AnUnknownCodeKeepsTheLastName) {
    strings->CountryString = "from the scene";
    // XX, AN and XK have rows but no display name. "G" and "GBR" show that a partial or longer
    // code does not match.
    for (const char* code : {"XX", "AN", "XK", "", "gb", "G", "GBR"}) {
        strings->GiveMeCountrySting(code);
        EXPECT_EQ(strings->CountryString, "from the scene") << code;
    }
    strings->GiveMeCountrySting("DE");
    strings->GiveMeCountrySting("XX");
    EXPECT_EQ(strings->CountryString, "Germany");
}

// Damaged country data: bad rows and names are skipped with a line, a missing file leaves the
// lookups answering "Unknown".
class DamagedCountryDataTest : public test::WorldTest {
protected:
    // A null argument leaves that file unwritten while the index still lists it. Components come
    // last because they read the content of the reopened world.
    void Write(const char* table, const char* names) {
        namespace fs = std::filesystem;
        fs::create_directories(content.path() / "Countries");
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the world reopens.
        std::ofstream(content.path() / "Countries" / "index.json")
            << R"([{"name": "CountryTable", "kind": "json"}, {"name": "CountryStrings", "kind": "json"}])";
        if (table) std::ofstream(content.path() / "Countries" / "CountryTable.json") << table;
        if (names) std::ofstream(content.path() / "Countries" / "CountryStrings.json") << names;
        nextSettings().contentFolder = content.path();
        Reopen();
        GameObject* go = world().CreateGameObject("Countries");
        data = go->AddComponent<CountryData>();
        strings = go->AddComponent<CountryStrings>();
    }
    test::TempFolder content;
    CountryData* data = nullptr;
    CountryStrings* strings = nullptr;
};

TEST_F(DamagedCountryDataTest, BadRowsAndNamesAreSkipped) {
    // Of four entries, FR fails on its numeric name and 7 is not a row. DE passes without
    // languages, and IT gets id 1 because ids count the rows that were kept.
    Write(R"([{"code": "DE", "name": "Germany", "continent": "Europe", "lng": 9, "lat": 51},
              {"code": "FR", "name": 5}, 7,
              {"code": "IT", "name": "Italy", "continent": "Europe", "lng": 12, "lat": 42, "languages": [1, "it"]}])",
          R"({"DE": "Germany", "de": "lower", "../x": "path", "FR": 3})");
    ASSERT_EQ(data->countryInfo.size(), 2u);
    EXPECT_EQ(data->GetCountryID("IT"), 1);
    // A bad tag is dropped by itself and does not count its row as damaged.
    EXPECT_EQ(data->countryInfo[1].languages, (std::vector<std::string>{"it"}));
    EXPECT_TRUE(world().Debug().Contains("2 damaged rows of the country table were skipped"));
    // The three are the lower-case key, the key that is no country code and the numeric value for
    // FR.
    EXPECT_TRUE(world().Debug().Contains("3 bad country names were skipped"));
    strings->GiveMeCountrySting("DE");
    EXPECT_EQ(strings->CountryString, "Germany");
    strings->GiveMeCountrySting("FR");
    EXPECT_EQ(strings->CountryString, "Germany");
}

TEST_F(DamagedCountryDataTest, MissingFilesLeaveEmptyLookups) {
    // The table is absent and the names do not parse; both cases must leave the components usable.
    Write(nullptr, "not json");
    EXPECT_TRUE(data->countryInfo.empty());
    EXPECT_EQ(data->GetCountryID("DE"), -1);
    EXPECT_EQ(data->GetCountryName("DE"), "Unknown");
    strings->CountryString = "kept";
    strings->GiveMeCountrySting("DE");
    EXPECT_EQ(strings->CountryString, "kept");
}

}  // namespace
}  // namespace mma
