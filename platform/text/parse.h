// Text to numbers with the "en-us" rules, whatever the process locale says.
#pragma once

#include <string_view>

namespace mma {

// Lenient int parse: blanks (space, tab, CR, LF, VT, FF) before and after, then an optional "+"
// or "-", then one or more digits 0-9. Anything else (a fraction, an exponent, grouping, a blank
// inside, an empty text) or a value outside int gives out = 0 and false.
bool TryParseInt(std::string_view text, int& out);

// Float parse with "." as the decimal point: blanks around, an optional sign, digits with an
// optional fraction and an optional exponent ("1.5", "-.5", "2e3", "1E-05"). No grouping, no
// "NaN" or "Infinity" texts. A magnitude above the float range fails; one below it reads as 0.
// On failure out = 0 and false.
bool TryParseFloat(std::string_view text, float& out);

// TryParseFloat with a value for the failures.
float ParseFloat(std::string_view text, float fallback = 0.0f);

}  // namespace mma
