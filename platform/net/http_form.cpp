/*
 * Turns name/value pairs into a form-encoded body and parses such a body back into pairs. HttpForm
 * stores the text raw and escapes it only in Encode, so fields() shows what was added.
 * ParseFormFields splits before it decodes, so an escaped "&" or "=" inside a value does not break
 * a pair.
 */
#include "platform/net/http_form.h"

namespace mma {

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpForm& HttpForm::AddField(std::string name, std::int64_t value) {
    return AddField(std::move(name), std::to_string(value));
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Each pair writes at least "=", so out is empty only before the first one, even when
        // names are empty.
        if (!out.empty()) out += '&';
        out += FormEncode(name);
        out += '=';
        out += FormEncode(value);
    }
    return out;
}

std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7F: 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                           c == '-' || c == '.' || c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // Both digits must lie inside the text, so a trailing "%4" is copied through
            // unchanged.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ParseFormFields(std::string_view encoded) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < encoded.size()) {
        std::size_t end = encoded.find('&', start);
        if (end == std::string_view::npos) end = encoded.size();
        std::string_view part = encoded.substr(start, end - start);
        if (!part.empty()) {
            // Only the first "=" splits: "a=b=c" gives "a" and "b=c".
            std::size_t eq = part.find('=');
            if (eq == std::string_view::npos) out.emplace_back(FormDecode(part), "");
            else out.emplace_back(FormDecode(part.substr(0, eq)), FormDecode(part.substr(eq + 1)));
        }
        // After the last part this is size() + 1, which ends the loop.
        start = end + 1;
    }
    return out;
}

}  // namespace mma
