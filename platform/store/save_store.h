// The tagged save files: fighter records, ownership lists, mode and progress files. A value is
// addressed as "File.txt?tag=Tag"; "File.txt" alone addresses the file's value with no tag (the
// per-fighter counters) and, for Exists and Delete, the whole file. Game code:
//   auto& saves = world.Get<SaveStore>();
//   if (saves.Exists("My_LW_Fighter.txt?tag=Health")) health = saves.LoadFloat("My_LW_Fighter.txt?tag=Health");
//
// - A read of a missing tag returns the default given (the type's default unless told) and logs
//   nothing; callers test with Exists where a missing tag means something.
// - Mixed kinds read by the rule of stored_value.h: int, bool and enum values read as one another
//   and as float; any other mix gives the default and a log line.
// - Enumerations are stored as their underlying value with the type's name (SaveEnum). A value
//   read with another enumeration type still gives the stored number, with a log line.
// - A refused address (see save_address.h) logs a line; nothing is read, written or deleted.
// - Each write is one transaction, committed before it returns (see store_database.h), unless
//   it is made inside a StoreGroup (store_group.h): then it is stored with the whole group or not.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/store/save_address.h"
#include "platform/store/store_database.h"
#include "platform/store/stored_value.h"

// Outside every namespace on purpose: GCC drops the namespace of the enclosing function from the
// names it prints, and the name written to disk must be the full one.
template <class E>
constexpr std::string_view MmaEnumSignature() {
    return __PRETTY_FUNCTION__;
}

namespace mma {

class World;

// The qualified name of an enumeration type, as the compiler spells it ("mma::HairColor").
template <class E>
constexpr std::string_view EnumTypeName() {
    std::string_view signature = MmaEnumSignature<E>();
    std::size_t start = signature.find("E = ") + 4;
    std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

class SaveStore {
public:
    explicit SaveStore(World& world);
    explicit SaveStore(StoreDatabase& db);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Writes return true once committed (inside a group: once part of it); false (logged) when
    // refused or failed.
    bool SaveString(std::string_view address, std::string_view value);
    bool SaveInt(std::string_view address, int value);
    bool SaveFloat(std::string_view address, float value);  // NaN is refused
    bool SaveBool(std::string_view address, bool value);
    template <class E>
        requires std::is_enum_v<E>
    bool SaveEnum(std::string_view address, E value) {
        return Write(address, StoredValue::OfEnum(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)),
                                                  EnumTypeName<E>()));
    }

    std::string LoadString(std::string_view address, std::string_view defaultValue = "");
    int LoadInt(std::string_view address, int defaultValue = 0);
    float LoadFloat(std::string_view address, float defaultValue = 0.0f);
    bool LoadBool(std::string_view address, bool defaultValue = false);
    template <class E>
        requires std::is_enum_v<E>
    E LoadEnum(std::string_view address, E defaultValue = E{}) {
        auto value = LoadEnumValue(address, EnumTypeName<E>());
        return value ? static_cast<E>(static_cast<std::underlying_type_t<E>>(*value)) : defaultValue;
    }

    // With a tag: that tag. Without: any value of the file.
    bool Exists(std::string_view address);
    // With a tag: that tag. Without: the whole file. True when the delete was committed (also
    // when there was nothing to delete).
    bool Delete(std::string_view address);
    // Every save file: the developer reset.
    bool DeleteAll();

    StoreStatus status() const { return db_.status(); }
    bool readable() const { return db_.readable(); }

private:
    std::optional<SaveAddress> Parse(std::string_view address);
    bool Write(std::string_view address, const StoredValue& value);
    // A write refused before it reached the database: it fails the group it is in.
    bool Refused();
    std::optional<StoredValue> Read(const SaveAddress& address);
    std::optional<std::int64_t> LoadEnumValue(std::string_view address, std::string_view typeName);
    void LogMismatch(std::string_view address, const StoredValue& value, const char* wanted);

    StoreDatabase& db_;
};

}  // namespace mma
