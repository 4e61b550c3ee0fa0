/*
 * Reads a stored value by checking its kind before touching its content field, so a mismatch
 * yields an empty optional and not an unused field's zero.
 */
#include "platform/store/stored_value.h"

#include <algorithm>
#include <limits>

namespace mma {

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Text: return "text";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Bool: return "bool";
        case ValueKind::Enum: return "enum";
    }
    // Reached by a kind number outside the enumeration, which a cast can produce.
    return "unknown";
}

bool IsWholeKind(ValueKind kind) {
    return kind == ValueKind::Int || kind == ValueKind::Bool || kind == ValueKind::Enum;
}

std::optional<std::int64_t> ReadWhole(const StoredValue& value) {
    if (!IsWholeKind(value.kind)) return std::nullopt;
    return value.whole;
}

std::optional<float> ReadFloat(const StoredValue& value) {
    if (value.kind == ValueKind::Float) return static_cast<float>(value.number);
    // A float holds 24 bits of precision, so large whole numbers round: 16777217 reads as
    // 16777216.
    if (IsWholeKind(value.kind)) return static_cast<float>(value.whole);
    return std::nullopt;
}

std::optional<std::string> ReadText(const StoredValue& value) {
    if (value.kind != ValueKind::Text) return std::nullopt;
    return value.text;
}

int ClampToInt(std::int64_t value) {
    // Clamps in 64 bits before narrowing: 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace mma
