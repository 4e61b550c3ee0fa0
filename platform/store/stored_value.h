// One value as the stores keep it: its kind and its content. Shared by the three stores so that
// they read mixed kinds by the same rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mma {

// The numbers are written to disk; never renumber them.
enum class ValueKind : std::uint8_t { Text = 1, Int = 2, Float = 3, Bool = 4, Enum = 5 };

struct StoredValue {
    ValueKind kind = ValueKind::Int;
    std::int64_t whole = 0;  // Int, Bool (0 or 1), Enum
    double number = 0;       // Float
    std::string text;        // Text; for Enum the enumeration's type name

    static StoredValue OfText(std::string_view t) { return {ValueKind::Text, 0, 0, std::string(t)}; }
    static StoredValue OfInt(std::int64_t v) { return {ValueKind::Int, v, 0, {}}; }
    static StoredValue OfFloat(float v) { return {ValueKind::Float, 0, v, {}}; }
    static StoredValue OfBool(bool v) { return {ValueKind::Bool, v ? 1 : 0, 0, {}}; }
    static StoredValue OfEnum(std::int64_t v, std::string_view typeName) {
        return {ValueKind::Enum, v, 0, std::string(typeName)};
    }
};

const char* KindName(ValueKind kind);
bool IsWholeKind(ValueKind kind);

// The reading rule of every store. A value reads as the kind it was written with. Int, Bool and
// Enum are all whole numbers and read as one another (a bool as 0 or 1, any non-zero number as
// true, an enum as its underlying value) and as a float. A text never reads as a number, a number
// never reads as a text, and a float never reads as a whole number (truncating would hide the
// mistake): such a read gives nothing, and the store returns the caller's default.
std::optional<std::int64_t> ReadWhole(const StoredValue& value);
std::optional<float> ReadFloat(const StoredValue& value);
std::optional<std::string> ReadText(const StoredValue& value);

// Clamps a stored whole number into int, for values that were edited outside the game.
int ClampToInt(std::int64_t value);

}  // namespace mma
