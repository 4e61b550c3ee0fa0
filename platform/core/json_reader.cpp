#include "platform/core/json_reader.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace mma {

namespace {

using Json = nlohmann::json;

// Deeper than any content; nlohmann's own reader keeps no stack of calls and takes the rest.
constexpr int kMaxDepth = 256;

class QuickReader {
public:
    QuickReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool Document(Json& out) {
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Value(Json& out, int depth) {
        SkipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': return Word("true", out, Json(true));
            case 'f': return Word("false", out, Json(false));
            case 'n': return Word("null", out, Json(nullptr));
            default: return Number(out);
        }
    }

    bool Word(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            // A repeated key keeps its last value, as nlohmann's reader does.
            if (!Value(members[std::move(key)], depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return true;
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return true;
        }
    }

    // At the opening quote.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            // A control character is invalid; other bytes (UTF-8 to check) are nlohmann's.
            if (*p_ != '\\' || end_ - p_ < 2) return false;
            char escaped = 0;
            switch (p_[1]) {
                case '"': escaped = '"'; break;
                case '\\': escaped = '\\'; break;
                case '/': escaped = '/'; break;
                case 'b': escaped = '\b'; break;
                case 'f': escaped = '\f'; break;
                case 'n': escaped = '\n'; break;
                case 'r': escaped = '\r'; break;
                case 't': escaped = '\t'; break;
                default: return false;  // \u and the invalid ones
            }
            out.push_back(escaped);
            p_ += 2;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        const char* integerEnd = p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (whole) {
            const char* digits = start + (negative ? 1 : 0);
            // Up to 18 digits always fit; longer ones are nlohmann's (it turns them to floats).
            if (integerEnd - digits > 18) return false;
            std::int64_t value = 0;
            for (const char* d = digits; d != integerEnd; ++d) value = value * 10 + (*d - '0');
            // nlohmann's types: a number with a sign is an integer, one without is unsigned.
            if (negative)
                out = static_cast<Json::number_integer_t>(-value);
            else
                out = static_cast<Json::number_unsigned_t>(value);
            return true;
        }
        double value = 0;
        auto [end, error] = std::from_chars(start, p_, value);
        // Out of range (nlohmann keeps strtod's infinity or zero) is left to it.
        if (error != std::errc() || end != p_) return false;
        out = value;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool ParseJsonQuickly(std::string_view text, Json& out) {
    return QuickReader(text.data(), text.data() + text.size()).Document(out);
}

Json ParseJson(std::string_view text) {
    Json out;
    if (ParseJsonQuickly(text, out)) return out;
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace mma
