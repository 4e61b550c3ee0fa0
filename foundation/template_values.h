// Reads a template's JSON values into component fields. The keys are the fields' own names, so a
// designer edits a template by the names the code uses. A missing key keeps the field's default; a
// value of the wrong kind, an unknown enumeration member or a key that nothing reads is logged with
// the template's name and otherwise ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/resources.h"

namespace mma {

class TemplateValues {
public:
    TemplateValues(World& world, const GameObject& root, const Json& values);

    bool Has(std::string_view key) const;
    void Read(std::string_view key, bool& field);
    void Read(std::string_view key, int& field);
    void Read(std::string_view key, float& field);
    void Read(std::string_view key, std::string& field);
    // A member name ("Black") or its value (6).
    template <class E>
    void ReadEnum(std::string_view key, E& field, const std::vector<std::string_view>& memberNames) {
        int value = 0;
        if (ReadMember(key, memberNames, value)) field = static_cast<E>(value);
    }
    // A list of texts; empty when the key is missing.
    std::vector<std::string> ReadNames(std::string_view key);
    // The identity of a template: the field defaults to the template's resource name, and a value
    // that differs is replaced by it (every lookup goes by the resource name).
    void ReadIdentity(std::string_view key, std::string& field);

    void Warn(std::string_view message);
    // Logs every key that no read asked for ("prefab" aside).
    void ReportUnknownKeys();

private:
    const Json* Find(std::string_view key);
    bool ReadMember(std::string_view key, const std::vector<std::string_view>& memberNames, int& value);

    World& world_;
    std::string templateName_;
    const Json& values_;
    std::vector<const Json*> read_;  // the values a read found: a template has a few dozen keys
};

}  // namespace mma
