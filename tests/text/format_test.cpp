// The number and text helpers, as one table per helper; the same tables run again under a
// German locale, whose decimal comma must change nothing.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"

namespace mma {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// `text` is the exact output expected for `value` with `decimals` places. For example, 2.675f is
// stored as about 2.67499995; its seven digits are 2.675000, so two places give 2.68, where the
// stored value would give 2.67.
struct FixedCase {
    float value;
    int decimals;
    const char* text;
};

const FixedCase kFixedCases[] = {
    // "0": halves away from zero, never "-0".
    {0.0f, 0, "0"},
    {-0.0f, 0, "0"},
    {2.5f, 0, "3"},
    {3.5f, 0, "4"},
    {-2.5f, 0, "-3"},
    {0.5f, 0, "1"},
    {-0.5f, 0, "-1"},
    {0.49f, 0, "0"},
    {-0.4f, 0, "0"},
    {85.5f, 0, "86"},
    {99.5f, 0, "100"},
    {1234567.0f, 0, "1234567"},
    {1e10f, 0, "10000000000"},
    {2.4999999f, 0, "3"},  // the nearest float is 2.5 itself
    // "0.0"
    {85.5f, 1, "85.5"},
    {0.0f, 1, "0.0"},
    {-0.04f, 1, "0.0"},
    {0.05f, 1, "0.1"},
    {-0.05f, 1, "-0.1"},
    {12.34f, 1, "12.3"},
    {99.95f, 1, "100.0"},
    {1e-8f, 1, "0.0"},
    {100.0f, 1, "100.0"},
    // Rounded from the single's 7 digits, not from its binary expansion (0.34999999...).
    {0.35f, 1, "0.4"},
    {0.45f, 1, "0.5"},
    {2.675f, 2, "2.68"},
    {1.005f, 2, "1.01"},
    {0.0499999f, 1, "0.0"},
    {7.0f, 3, "7.000"},
    // Not numbers.
    {kNaN, 1, "NaN"},
    {kInf, 0, "Infinity"},
    {-kInf, 1, "-Infinity"},
};

struct TextCase {
    float value;
    const char* text;
};

const TextCase kFloatTextCases[] = {
    {0.00001f, "1E-05"},
    {1234567.0f, "1234567"},
    {12345678.0f, "1.234568E+07"},
    {0.1f, "0.1"},
    {-0.0f, "0"},
    {0.0f, "0"},
    {85.5f, "85.5"},
    {100.0f, "100"},
    {0.0001f, "0.0001"},
    {0.00012345678f, "0.0001234568"},
    {1e7f, "1E+07"},
    {9999999.0f, "9999999"},
    {-1.5e-10f, "-1.5E-10"},
    {3.4028235e38f, "3.402823E+38"},
    {1e-45f, "1.401298E-45"},
    {1.0f / 3.0f, "0.3333333"},
    {2.0f / 3.0f, "0.6666667"},
    {123.456f, "123.456"},
    {-42.0f, "-42"},
    {kNaN, "NaN"},
    {-kInf, "-Infinity"},
};

struct IntTextCase {
    int value;
    const char* text;
};

const IntTextCase kIntTextCases[] = {
    {0, "0"},
    {-5, "-5"},
    {1234567, "1234567"},
    {std::numeric_limits<int>::max(), "2147483647"},
    {std::numeric_limits<int>::min(), "-2147483648"},
};

struct IntParseCase {
    const char* text;
    bool ok;
    int value;
};

// Accepts white space around the number, one sign directly before the digits, and decimal digits
// only. Values one past either end of int fail instead of wrapping, and each failing row expects 0
// in the output.
const IntParseCase kIntParseCases[] = {
    {"42", true, 42},
    {" 42 ", true, 42},
    {"\t-17\r\n", true, -17},
    {"+8", true, 8},
    {"007", true, 7},
    {"-0", true, 0},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, std::numeric_limits<int>::min()},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999999", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"1,000", false, 0},
    {"1 2", false, 0},
    {"- 5", false, 0},
    {"+-5", false, 0},
    {"0x10", false, 0},
    {"12abc", false, 0},
    {"abc", false, 0},
};

struct FloatParseCase {
    const char* text;
    bool ok;
    float value;
};

// Too large fails, but too small succeeds as zero. The largest float is about 3.40282347e38 and
// the halfway point to the next step is about 3.40282357e38, so 3.40282355e38 rounds down and
// 3.4028236e38 overflows. In the 0.001e-9223372036854775807 row, moving the point three places
// would take the exponent below the 64-bit minimum.
const FloatParseCase kFloatParseCases[] = {
    {"85.5", true, 85.5f},
    {" -0.25 ", true, -0.25f},
    {"+3", true, 3.0f},
    {".5", true, 0.5f},
    {"5.", true, 5.0f},
    {"1E-05", true, 0.00001f},
    {"2e3", true, 2000.0f},
    {"3.4028235e38", true, 3.4028235e38f},
    {"3.40282355e38", true, 3.4028235e38f},  // rounds down to the largest float
    {"3.4028236e38", false, 0.0f},           // rounds up past it
    {"1e-50", true, 0.0f},
    {"1e9223372036854775807", false, 0.0f},  // an exponent at the edge of 64 bits is still too large
    {"0.001e-9223372036854775807", true, 0.0f},
    {"85,5", false, 0.0f},
    {"1,000.5", false, 0.0f},
    {"", false, 0.0f},
    {".", false, 0.0f},
    {"e5", false, 0.0f},
    {"1e", false, 0.0f},
    {"1.2.3", false, 0.0f},
    {"--1", false, 0.0f},
    {"nan", false, 0.0f},
    {"inf", false, 0.0f},
    {"Infinity", false, 0.0f},
    {"1e39", false, 0.0f},
    {"-1e39", false, 0.0f},
    {"1e99999999999999999999", false, 0.0f},
    {"0x1p3", false, 0.0f},
};

// The rows 2.4999998f and 2.5000002f are the floats next to 2.5 on either side, so only an exact
// half may go to the even neighbour.
struct RoundCase {
    float value;
    int rounded;
};

// The engine's rounding goes to the even neighbour at halves, unlike the "0" pattern above.
const RoundCase kRoundCases[] = {
    {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4999998f, 2}, {2.5000002f, 3}, {-0.4f, 0}, {85.5f, 86},
};

void CheckAllTables() {
    for (const auto& c : kRoundCases) EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
    for (const auto& c : kFixedCases) {
        SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
        // The shortcuts for zero and one decimal must agree with the general function on the same
        // rows.
        if (c.decimals == 0) {
            EXPECT_EQ(FormatFixed0(c.value), c.text);
        }
        if (c.decimals == 1) {
            EXPECT_EQ(FormatFixed1(c.value), c.text);
        }
    }
    for (const auto& c : kFloatTextCases) EXPECT_EQ(FloatToText(c.value), c.text);
    for (const auto& c : kIntTextCases) EXPECT_EQ(IntToText(c.value), c.text);
    for (const auto& c : kIntParseCases) {
        SCOPED_TRACE(std::string("int parse of \"") + c.text + "\"");
        // Starts at -1, a value no row expects, so a failed parse must actually write 0 to pass.
        int out = -1;
        EXPECT_EQ(TryParseInt(c.text, out), c.ok);
        EXPECT_EQ(out, c.value);
    }
    for (const auto& c : kFloatParseCases) {
        SCOPED_TRACE(std::string("float parse of \"") + c.text + "\"");
        float out = -1.0f;
        EXPECT_EQ(TryParseFloat(c.text, out), c.ok);
        EXPECT_EQ(out, c.value);
        // The fallback 7 is no row's value, so it shows that ParseFloat returned the fallback and
        // not a parsed number.
        EXPECT_EQ(ParseFloat(c.text, 7.0f), c.ok ? c.value : 7.0f);
    }
}

TEST(TextFormat, Tables) { CheckAllTables(); }

TEST(TextFormat, TextRoundTripsThroughParse) {
    // Every 7-digit text reads back as the same float, so values survive a text round trip.
    for (float v : {85.5f, -0.25f, 1.0f / 3.0f, 12345678.0f, 0.00001f, 3.4028235e38f, 1e-45f}) {
        float back = 0;
        ASSERT_TRUE(TryParseFloat(FloatToText(v), back)) << FloatToText(v);
        // The tolerance is relative because seven digits can lose the last bits: 12345678 comes
        // back as 12345680, off by 2 where about 12 is allowed. For 1e-45f the product underflows
        // to zero, so that value must return exactly.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << FloatToText(v);
    }
}

TEST(TextFormat, GermanLocaleChangesNothing) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string behind the returned
    // pointer.
    std::string restore = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    // The C++ global locale is separate from the C one and governs newly made streams, so both are
    // switched.
    std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    // The locale is really in force: the C library now writes a decimal comma.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 85.5);
    EXPECT_STREQ(buffer, "85,5");

    CheckAllTables();

    // Setting the C++ locale can also set the C one, so the C locale is restored last, from its
    // saved name.
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, restore.c_str());
}

}  // namespace
}  // namespace mma
