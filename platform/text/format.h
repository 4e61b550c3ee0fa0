// Numbers as text, the way the "en-us" culture writes them, whatever the process locale says.
// Nothing here reads the C or C++ locale: every conversion goes through std::to_chars.
#pragma once

#include <string>

namespace mma {

// The "0", "0.0", "0.00", ... patterns. A single carries about 7 significant digits, so the
// value is first taken to 7 significant digits (as the engine's own formatting does: 0.35f is
// "0.4", not "0.3" from its binary value 0.3499999940...), then rounded to `decimals` places
// with halves away from zero. A result that rounds to zero never carries a minus sign.
// `decimals` is clamped to 0..9. NaN gives "NaN", infinities "Infinity" and "-Infinity".
std::string FormatFixed(float value, int decimals);
inline std::string FormatFixed0(float value) { return FormatFixed(value, 0); }
inline std::string FormatFixed1(float value) { return FormatFixed(value, 1); }

// A float's default text: up to 7 significant digits, trailing zeros dropped; an exponent with
// an upper-case "E", a sign and at least two digits once the value is 1E+07 or more, or below
// 0.0001 ("1E-05", "1.234568E+07"). -0 prints as "0".
std::string FloatToText(float value);

// Decimal digits with a leading "-" when negative; no grouping.
std::string IntToText(int value);

}  // namespace mma
