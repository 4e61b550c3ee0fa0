#include "platform/text/parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace mma {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Takes an optional leading sign off `text`; true when it was "-".
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Where the first non-zero digit of a well-formed number sits: 1 for "5", 3 for "123.4", 0 for
// "0.5", -2 for "0.005", each shifted by the exponent. Only its sign matters to the caller.
long long DecimalOrder(std::string_view number) {
    long long order = 0;
    bool seenNonZero = false, afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!seenNonZero && c == '0') {
            if (afterPoint) --order;
        } else {
            if (!seenNonZero) seenNonZero = true;
            if (!afterPoint) ++order;
        }
    }
    if (i < number.size()) {
        std::string_view exponent = number.substr(i + 1);
        bool negative = TakeSign(exponent);
        long long value = 0;
        auto [ptr, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
        // Capped so that adding the digits' order cannot overflow; only the sign is used.
        constexpr long long kCap = std::numeric_limits<long long>::max() / 2;
        if (ec == std::errc::result_out_of_range || value > kCap) value = kCap;
        order += negative ? -value : value;
    }
    return order;
}

}  // namespace

bool TryParseInt(std::string_view text, int& out) {
    out = 0;
    std::string_view body = TrimBlanks(text);
    bool negative = TakeSign(body);
    if (body.empty()) return false;
    for (char c : body)
        if (!IsDigit(c)) return false;
    // Parsed as a 64-bit magnitude so that "-2147483648" fits; leading zeros are allowed.
    unsigned long long magnitude = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    if (ec != std::errc() || ptr != body.data() + body.size()) return false;
    constexpr unsigned long long kMaxPositive = std::numeric_limits<int>::max();
    if (magnitude > kMaxPositive + (negative ? 1 : 0)) return false;
    long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    out = static_cast<int>(value);
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    out = 0.0f;
    std::string_view body = TrimBlanks(text);
    bool negative = TakeSign(body);
    // A digit or a point must come first: this keeps out "inf", "nan" and a second sign.
    if (body.empty() || !(IsDigit(body.front()) || body.front() == '.')) return false;
    const char* end = body.data() + body.size();
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too large fails; too small for a float reads as zero, as the engine's parse does.
        if (DecimalOrder(body) > 0) return false;
        value = 0.0f;
    } else if (ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

float ParseFloat(std::string_view text, float fallback) {
    float value = 0.0f;
    return TryParseFloat(text, value) ? value : fallback;
}

}  // namespace mma
