/*
 * Copies values from a JSON object into typed fields, checking the kind of each before the field
 * is touched. The Read overloads, ReadNames and ReadMember all go through Find, which also records
 * what was found. ReportUnknownKeys compares that record with the whole object, so it belongs
 * after the last read.
 */
#include "foundation/template_values.h"

#include <algorithm>
#include <limits>

#include "platform/core/world.h"

namespace mma {

TemplateValues::TemplateValues(World& world, const GameObject& root, const Json& values)
    : world_(world), templateName_(root.name), values_(values) {
    if (values_.is_object()) read_.reserve(values_.size());
}

// Testing a key here does not count as reading it: without a read as well, ReportUnknownKeys still
// reports it.
bool TemplateValues::Has(std::string_view key) const { return values_.is_object() && values_.contains(key); }

const Json* TemplateValues::Find(std::string_view key) {
    if (!values_.is_object()) return nullptr;
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    // Recorded before the caller checks the kind, so a value of the wrong kind gets that warning
    // but is not reported as unread too. The address is kept, so the JSON must stay alive and
    // unchanged while this object is in use.
    read_.push_back(&*it);
    return &*it;
}

void TemplateValues::Warn(std::string_view message) {
    world_.Debug().LogWarning("Template " + templateName_ + ": " + std::string(message));
}

void TemplateValues::Read(std::string_view key, bool& field) {
    if (const Json* v = Find(key)) {
        if (v->is_boolean())
            field = v->get<bool>();
        else
            Warn(std::string(key) + " is not true or false");
    }
}

void TemplateValues::Read(std::string_view key, int& field) {
    if (const Json* v = Find(key)) {
        // The range is checked on the wide type before narrowing: 3000000000 is whole but too
        // large for a 32-bit int, so it is refused with the same warning. 3.0 is refused as well,
        // being stored as a floating-point number.
        if (v->is_number_integer() && v->get<long long>() >= std::numeric_limits<int>::min() &&
            v->get<long long>() <= std::numeric_limits<int>::max())
            field = static_cast<int>(v->get<long long>());
        else
            Warn(std::string(key) + " is not a whole number");
    }
}

void TemplateValues::Read(std::string_view key, float& field) {
    if (const Json* v = Find(key)) {
        if (v->is_number())
            field = v->get<float>();
        else
            Warn(std::string(key) + " is not a number");
    }
}

void TemplateValues::Read(std::string_view key, std::string& field) {
    if (const Json* v = Find(key)) {
        if (v->is_string())
            field = v->get<std::string>();
        else
            Warn(std::string(key) + " is not a text");
    }
}

std::vector<std::string> TemplateValues::ReadNames(std::string_view key) {
    std::vector<std::string> names;
    const Json* v = Find(key);
    if (!v) return names;
    if (!v->is_array()) {
        Warn(std::string(key) + " is not a list");
        return names;
    }
    for (const Json& e : *v) {
        // A bad entry is dropped without leaving a gap: ["A", 5, "B"] gives A and B, so positions
        // can shift.
        if (e.is_string())
            names.push_back(e.get<std::string>());
        else
            Warn("an entry of " + std::string(key) + " is not a text");
    }
    return names;
}

void TemplateValues::ReadIdentity(std::string_view key, std::string& field) {
    field = templateName_;
    // Starting from the template's name keeps a missing or non-text value from also raising the
    // warning about a differing name.
    std::string given = templateName_;
    Read(key, given);
    if (given != templateName_) Warn(std::string(key) + " '" + given + "' differs from the template's name; kept the name");
}

bool TemplateValues::ReadMember(std::string_view key, const std::vector<std::string_view>& memberNames, int& value) {
    const Json* v = Find(key);
    if (!v) return false;
    if (v->is_number_integer()) {
        long long number = v->get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Warn(std::string(key) + " is out of range");
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        for (std::size_t i = 0; i < memberNames.size(); ++i)
            if (memberNames[i] == text) {
                // The position in the list is the enumeration value, so memberNames must follow
                // the enumeration's order from 0 without gaps: with {"Low", "High"}, "High" gives
                // 1.
                value = static_cast<int>(i);
                return true;
            }
        Warn(std::string(key) + " '" + text + "' is no member of its list");
        return false;
    }
    Warn(std::string(key) + " is neither a member name nor a number");
    return false;
}

void TemplateValues::ReportUnknownKeys() {
    if (!values_.is_object()) return;
    for (auto it = values_.begin(); it != values_.end(); ++it)
        if (it.key() != "prefab" && std::find(read_.begin(), read_.end(), &*it) == read_.end())
            Warn("nothing reads the key " + it.key());
}

}  // namespace mma
