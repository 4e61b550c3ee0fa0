// A url-encoded form for a POST: fields are sent in the order they were added, as UTF-8, and an
// empty value is sent (as "name=") rather than left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mma {

class HttpForm {
public:
    HttpForm& AddField(std::string name, std::string value);
    HttpForm& AddField(std::string name, const char* value) { return AddField(std::move(name), std::string(value)); }
    // Integers travel as their decimal text.
    HttpForm& AddField(std::string name, std::int64_t value);
    HttpForm& AddField(std::string name, int value) { return AddField(std::move(name), std::int64_t{value}); }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // "name=value&name2=value2", each part form-encoded.
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Form encoding of one name or value: letters, digits and "*-._" stay, a space becomes "+",
// every other byte becomes %XX.
std::string FormEncode(std::string_view text);
// The reverse: "+" is a space, %XX a byte; a malformed escape is kept as it stands.
std::string FormDecode(std::string_view text);
// Splits "a=1&b=&c" into its decoded pairs, in order.
std::vector<std::pair<std::string, std::string>> ParseFormFields(std::string_view encoded);

}  // namespace mma
