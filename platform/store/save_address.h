// Save-store addresses: "File.txt" for a whole file (or its value with no tag) and
// "File.txt?tag=Tag" for one tag. The names come from code, content and sometimes from outside
// (a restored backup, a server reply), so both parts are checked before anything is looked up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mma {

// A safe file or tag name: 1 to 255 bytes, no "/" or "\", no "..", no "?", no control character.
bool IsSafeStoreName(std::string_view name);

struct SaveAddress {
    std::string file;
    std::string tag;  // empty: the whole file, or the file's value with no tag
    bool hasTag = false;
};

// Nothing when the address is refused: an unsafe file or tag, an empty tag after "?tag=", or a
// "?" that does not start "?tag=".
std::optional<SaveAddress> ParseSaveAddress(std::string_view address);

// The address with control characters shown as "?" and cut to a readable length, for log lines.
std::string PrintableAddress(std::string_view address);

}  // namespace mma
