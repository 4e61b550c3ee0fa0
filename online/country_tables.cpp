/*
 * Loads two JSON assets during construction and answers name lookups from memory afterwards. Each
 * pass checks an entry before using it, counts the rejects and reports them in one warning, so a
 * damaged entry costs only itself. An asset that is missing or has the wrong shape leaves its
 * table empty. Names are found through a grid of 26 by 26 slots, and IsTwoLetterCode guards each
 * index into it.
 */
#include "online/country_tables.h"

#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace mma {

bool IsTwoLetterCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

CountryTables::CountryTables(World& world) {
    ReadTable(world);
    ReadDisplayNames(world);
}

void CountryTables::ReadTable(World& world) {
    auto* asset = world.Get<Resources>().Load<JsonAsset>("Countries/CountryTable");
    if (!asset || !asset->data.is_array()) {
        world.Debug().LogError("CountryData: the country table is missing or not a list");
        return;
    }
    int skipped = 0;
    for (const Json& row : asset->data) {
        // The object test comes first because a key can be looked up only in an object; a bare
        // number in the list counts as skipped.
        auto text = [&](const char* key) { return row.is_object() && row.contains(key) && row[key].is_string(); };
        auto number = [&](const char* key) { return row.is_object() && row.contains(key) && row[key].is_number(); };
        if (!text("code") || !text("name") || !text("continent") || !number("lng") || !number("lat")) {
            ++skipped;
            continue;
        }
        std::vector<std::string> tags;
        if (row.contains("languages") && row["languages"].is_array())
            for (const Json& tag : row["languages"])
                if (tag.is_string()) tags.push_back(tag.get<std::string>());
        rows_.emplace_back(row["code"].get<std::string>(), row["name"].get<std::string>(),
                           row["continent"].get<std::string>(), row["lng"].get<float>(), row["lat"].get<float>(),
                           tags);
    }
    if (skipped > 0)
        world.Debug().LogWarning("CountryData: " + std::to_string(skipped) +
                                 " damaged rows of the country table were skipped");
}

void CountryTables::ReadDisplayNames(World& world) {
    auto* asset = world.Get<Resources>().Load<JsonAsset>("Countries/CountryStrings");
    if (!asset || !asset->data.is_object()) {
        world.Debug().LogError("CountryStrings: the country names are missing or not an object");
        return;
    }
    int skipped = 0;
    for (const auto& [code, name] : asset->data.items()) {
        // The shape test must stay ahead of Slot, which does no range check of its own: "US" gives
        // 20 * 26 + 18 = 538, but other text could index outside the grid.
        if (!IsTwoLetterCode(code) || !name.is_string() || nameSlot_[Slot(code)] != 0) {
            ++skipped;
            continue;
        }
        names_.push_back(name.get<std::string>());
        // The size after the push is the index plus one, so the first name stores 1 and 0 stays
        // free to mean no name.
        nameSlot_[Slot(code)] = static_cast<std::int16_t>(names_.size());
    }
    if (skipped > 0)
        world.Debug().LogWarning("CountryStrings: " + std::to_string(skipped) + " bad country names were skipped");
}

const std::string* CountryTables::DisplayName(std::string_view code) const {
    if (!IsTwoLetterCode(code)) return nullptr;
    int slot = nameSlot_[Slot(code)];
    // The pointer leads into names_, which grows only during construction, so later lookups do not
    // move the string.
    return slot == 0 ? nullptr : &names_[static_cast<std::size_t>(slot - 1)];
}

}  // namespace mma
