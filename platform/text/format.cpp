/*
 * Turns floats and ints into text without the locale. Both float paths handle non-finite values
 * first, since SevenDigits needs a finite one, then work on seven decimal digits and a scale
 * instead of the binary value. FormatFixed rounds those digits again to the wanted places, while
 * FloatToText only trims zeros and chooses between plain and exponent form.
 */
#include "platform/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mma {

namespace {

constexpr int kSingleDigits = 7;

// The value as 7 significant decimal digits: value = 0.d1d2...d7 x 10^scale (all zero for 0).
struct Digits {
    bool negative = false;
    char digits[kSingleDigits] = {};
    int scale = 0;
};

Digits SevenDigits(float value) {
    Digits d;
    d.negative = std::signbit(value);
    char buffer[32];
    // "d.dddddde+XX": to_chars rounds the exact binary value correctly and ignores the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                kSingleDigits - 1);
    const char* p = buffer;
    int n = 0;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < kSingleDigits) d.digits[n++] = *p;
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the plus is stepped over.
    if (p < result.ptr) std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    // One more than the scientific exponent, because the point sits before the first digit: 123.4f
    // prints as 1.234000e+02, giving digits 1234000 and scale 3.
    d.scale = value == 0.0f ? 1 : exponent + 1;
    return d;
}

const char* NonFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    decimals = std::clamp(decimals, 0, 9);
    Digits d = SevenDigits(value);

    // Decimal digits of the result, most significant first, and how many of them precede the point.
    std::string digits(d.digits, kSingleDigits);
    int point = d.scale;
    // For 0.35f to one place, digits 3500000 with scale 0 keep 1; the next digit, 5, rounds the 3
    // up and the result is 0.4.
    int keep = point + decimals;  // digits of `digits` that survive the rounding
    if (keep < kSingleDigits) {
        bool up = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
        if (keep <= 0) {
            // Everything is rounded away; only a leading 5 or more (when keep is exactly 0) rounds up.
            digits = up ? "1" : "";
            // Moving the point makes the lone 1 worth one unit of the last place: 0.06f to one
            // place becomes 0.1.
            if (up) ++point;
        } else {
            digits.resize(static_cast<std::size_t>(keep));
            for (int i = keep - 1; up && i >= 0; --i) {
                if (digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<std::size_t>(i)];
                    up = false;
                }
            }
            // The carry ran out of the top digit: 9.96f to one place goes from 99 to 00 to 100
            // with point 2, which reads 10.0.
            if (up) {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }

    // Lay the digits out around the point, padding with zeros on both sides.
    std::string whole, fraction;
    for (int i = 0; i < point; ++i)
        whole += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    // A negative index is a zero between the point and the first digit: 0.005f to three places
    // starts at -2 and gives 005.
    for (int i = point; i < point + decimals; ++i)
        fraction += i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    if (whole.empty()) whole = "0";

    // Judged on the rounded digits, since -0.04f is not zero itself but becomes 0.0 at one place.
    bool zero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
                std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    std::string text = d.negative && !zero ? "-" : "";
    text += whole;
    if (decimals > 0) text += "." + fraction;
    return text;
}

std::string FloatToText(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0.0f) return "0";
    Digits d = SevenDigits(value);
    int count = kSingleDigits;
    while (count > 1 && d.digits[count - 1] == '0') --count;
    std::string digits(d.digits, static_cast<std::size_t>(count));

    std::string text = d.negative ? "-" : "";
    // Scale 8 starts at 1E+07 and scale -3 at 0.0001, so plain form covers scales -3 to 7.
    if (d.scale > kSingleDigits || d.scale < -3) {
        text += digits[0];
        if (count > 1) text += "." + digits.substr(1);
        int exponent = d.scale - 1;
        text += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (d.scale <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-d.scale), '0') + digits;
    } else if (d.scale >= count) {
        text += digits + std::string(static_cast<std::size_t>(d.scale - count), '0');
    } else {
        text += digits.substr(0, static_cast<std::size_t>(d.scale)) + "." + digits.substr(static_cast<std::size_t>(d.scale));
    }
    return text;
}

std::string IntToText(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace mma
