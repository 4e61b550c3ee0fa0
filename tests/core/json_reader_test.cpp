#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using Json = nlohmann::json;

// Equal values of equal types all the way down (nlohmann's == takes 1 and 1u and 1.0 for one).
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type() || a.is_discarded() != b.is_discarded()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !Same(*it, *jt)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a.is_discarded() || a == b;
}

Json Nlohmann(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

// A tree answers like nlohmann's value: kinds, values, every key (a repeated one by its last value).
bool SameTree(const JsonTree::Node& t, const Json& j) {
    using K = JsonTree::Kind;
    switch (t.kind()) {
        case K::Null: return j.is_null();
        case K::Bool: return j.is_boolean() && t.boolean() == j.get<bool>();
        case K::Signed: return j.is_number_integer() && !j.is_number_unsigned() && t.number() == j.get<double>();
        case K::Unsigned: return j.is_number_unsigned() && t.number() == j.get<double>();
        case K::Float: return j.is_number_float() && t.number() == j.get<double>();
        case K::String: return j.is_string() && t.text() == j.get<std::string>();
        case K::Array:
            if (!j.is_array() || t.size() != j.size()) return false;
            for (std::size_t i = 0; i < t.size(); ++i)
                if (!SameTree(t[i], j[i])) return false;
            return true;
        case K::Object:
            if (!j.is_object()) return false;
            for (const JsonTree::Node& member : t)
                if (!j.contains(std::string(member.key()))) return false;
            for (auto it = j.begin(); it != j.end(); ++it) {
                const JsonTree::Node* member = t.Find(it.key());
                if (!member || !SameTree(*member, *it)) return false;
            }
            return true;
    }
    return false;
}

// Whatever the path, a text parses to what nlohmann's reader gives, or fails where it fails.
TEST(JsonReaderTest, GivesWhatNlohmannsReaderGives) {
    struct Case {
        const char* text;
        bool quick;  // taken by the quick reader; the rest go to nlohmann's
    };
    const Case cases[] = {
        {R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}, "f": [], "g": {}})", true},
        {" \t\r\n[1, -1, 0, -0, 123456789012345678, -123456789012345678] \n", true},
        {"[1.5, -0.25, 1e3, 1E-3, 2.5e+2, 0.1, 3.4028234663852886e38, 1e308]", true},
        {R"(["tab\tquote\"slash\/back\\nl\ncr\rb\bf\f", ""])", true},
        {R"({"k": 1, "k": 2, "a": 0})", true},  // the last of a repeated key, keys in order
        {R"({"t\tab": ["a\\b", "plain"], "q\"": "x\ny", "t\tab": {"\/": 1}, "t": 2})", true},  // escaped keys
        {"\"just a string\"", true},
        {"[[[[[[[[[[1]]]]]]]]]]", true},
        // Left to nlohmann's reader: it reads these.
        {"[1234567890123456789, 18446744073709551615, 18446744073709551616, -9223372036854775809]", false},
        {"[1e400, -1e400, 1e-400]", false},
        {R"(["\u00e9\u20ac\ud83d\ude00", "caf\u00E9"])", false},
        {"[\"na\xc3\xafve\"]", false},
        {"\xef\xbb\xbf{\"bom\": 1}", false},
        // Invalid: both fail.
        {"", false},
        {"   ", false},
        {"{", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"{\"a\": 1,}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"[True]", false},
        {"{'a': 1}", false},
        {"[\"a\nb\"]", false},
        {"[\"\\x\"]", false},
        {"[\"unterminated]", false},
        {"[\"bad \xff byte\"]", false},
        {"[1] [2]", false},
        {"[1] x", false},
        {"// comment\n[1]", false},
        {"{\"a\": 1} trailing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json quick;
        EXPECT_EQ(ParseJsonQuickly(c.text, quick), c.quick);
        if (c.quick) {
            EXPECT_TRUE(Same(quick, Nlohmann(c.text)));
        }
        EXPECT_TRUE(Same(ParseJson(c.text), Nlohmann(c.text)));
        // The tree takes what the quick reader takes.
        JsonTree tree;
        EXPECT_EQ(tree.Parse(c.text), c.quick);
        if (c.quick) {
            EXPECT_TRUE(SameTree(tree.root(), Nlohmann(c.text)));
        }
    }
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    Json quick;
    EXPECT_FALSE(ParseJsonQuickly(deep, quick)) << "deep nesting is nlohmann's";
    JsonTree tree;
    EXPECT_FALSE(tree.Parse(deep));
    EXPECT_TRUE(Same(ParseJson(deep), Nlohmann(deep)));
}

// A string's end, escape or bad byte is found wherever it falls, however long the plain run before
// it: the reader looks at several bytes at once.
TEST(JsonReaderTest, AStringEndsWhereverItsEndFalls) {
    struct Tail {
        const char* text;
        bool quick;  // taken by the quick reader
    };
    const Tail tails[] = {{"\"", true},          {"\\n tail\"", true}, {"\x7f\"", true},
                          {"\xc3\xa9\"", false}, {"\x01\"", false},    {"\x1f\"", false}};
    for (std::size_t before = 0; before < 20; ++before) {
        for (const Tail& tail : tails) {
            const std::string text = "[\"" + std::string(before, 'a') + tail.text + ", \"" + std::string(before, 'b') + "\"]";
            SCOPED_TRACE(text);
            const Json expected = Nlohmann(text);
            Json quick;
            ASSERT_EQ(ParseJsonQuickly(text, quick), tail.quick);
            JsonTree tree;
            ASSERT_EQ(tree.Parse(text), tail.quick);
            if (tail.quick) {
                EXPECT_TRUE(Same(quick, expected));
                EXPECT_TRUE(SameTree(tree.root(), expected));
            }
        }
    }
}

// A float reads as the nearest double, as strtod gives it, whichever way the reader sums it: at the
// edges of the quick sum (2^53, 10^22, 19 digits) and over decimals of every length and scale.
TEST(JsonReaderTest, FloatsReadAsStrtodReadsThem) {
    std::vector<std::string> texts = {
        "0.1", "0.2", "0.3", "-0.0", "0.0e5", "1.5e-5", "7.0e0", "1E+22", "100e-2", "0.000001", "1e-22", "1e-23", "1e22",
        "1e23", "9007199254740992.0", "9007199254740993.0", "9007199254740994.5", "9007199254740992e22",
        "123456789012345e-22", "0.1234567890123456789", "1234567890123456789.5", "12345678901234567890.5",
        "3.14159265358979323846", "1.7976931348623157e308", "2.2250738585072014e-308", "4.9e-324", "5e-324"};
    std::mt19937_64 random(20261228);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(random() % 10000000000000000000ull >> (random() % 64));
        std::string text = digits;
        if (digits.size() > 1 && random() % 2) text.insert(1 + random() % (digits.size() - 1), ".");
        else if (random() % 2) text = "0." + std::string(random() % 8, '0') + digits;
        if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        texts.push_back(random() % 4 ? text : "-" + text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        Json quick;
        ASSERT_TRUE(ParseJsonQuickly("[" + text + "]", quick));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick[0].get<double>()), std::bit_cast<std::uint64_t>(expected));
        JsonTree tree;
        ASSERT_TRUE(tree.Parse(text));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(tree.root().number()), std::bit_cast<std::uint64_t>(expected));
    }
}

// Every file of the game's content reads the same, and the largest ones take the quick path.
TEST(JsonReaderTest, TheContentReadsTheSame) {
    const auto content = test::TestSettings("").contentFolder;
    int files = 0, quick = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        const Json expected = Nlohmann(text.str());
        ASSERT_FALSE(expected.is_discarded());
        EXPECT_TRUE(Same(ParseJson(text.str()), expected));
        Json out;
        if (ParseJsonQuickly(text.str(), out)) ++quick;
        if (JsonTree tree; tree.Parse(text.view())) {
            EXPECT_TRUE(SameTree(tree.root(), expected));
        }
        ++files;
    }
    EXPECT_GT(files, 100);
    EXPECT_GT(quick, files * 9 / 10);
    std::ifstream in(content / "NewBoxerAC 1.json");
    std::stringstream controller;
    controller << in.rdbuf();
    Json out;
    EXPECT_TRUE(ParseJsonQuickly(controller.str(), out)) << "the fighters' controller, the largest file";
}

}  // namespace
}  // namespace mma
