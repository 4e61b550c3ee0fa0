// Parsing content JSON. nlohmann's reader takes its input a character at a time, which made the
// parse of the content most of a first scene load. The quick reader here takes, in one pass, the
// plain JSON content is written in (strings of ASCII with the short escapes, numbers that fit) and
// leaves any text with something else to nlohmann's: what a text parses to, or that it fails to
// parse, is nlohmann's answer either way.
//
// A JsonTree is the same reading into a read-only tree made with a few allocations, for a big file
// that is read once into a description and dropped: it answers like the nlohmann value the same
// text gives (a repeated key keeps its last value; a number reads as nlohmann's get<double>()). Its
// strings are read where they lie in the text, which must outlive the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace mma {

// The JSON of `text`; a discarded value when it is not valid JSON, as Json::parse(text, nullptr,
// false) gives.
nlohmann::json ParseJson(std::string_view text);

// The quick reader alone: false when the text holds something it leaves to nlohmann's reader (or
// is not valid JSON); `out` is then unspecified.
bool ParseJsonQuickly(std::string_view text, nlohmann::json& out);

class JsonTree {
public:
    enum class Kind : std::uint8_t { Null, Bool, Signed, Unsigned, Float, String, Array, Object };

    class Node {
    public:
        Kind kind() const { return kind_; }
        bool is_null() const { return kind_ == Kind::Null; }
        bool is_boolean() const { return kind_ == Kind::Bool; }
        bool is_number() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
        bool is_string() const { return kind_ == Kind::String; }
        bool is_array() const { return kind_ == Kind::Array; }
        bool is_object() const { return kind_ == Kind::Object; }

        bool boolean() const { return kind_ == Kind::Bool && value_.integer != 0; }
        // As nlohmann's get<double>(): an integer converted, anything else 0.
        double number() const;
        std::string_view text() const;  // of a string
        std::string_view key() const;   // of an object's member
        // The member of that name (the last, when repeated); null when there is none or this is
        // not an object.
        const Node* Find(std::string_view name) const;
        // The items of an array or the members of an object, in the order written.
        std::size_t size() const { return is_array() || is_object() ? value_.items.count : 0; }
        const Node& operator[](std::size_t i) const { return begin()[i]; }
        const Node* begin() const;
        const Node* end() const { return begin() + size(); }
        // The same value as nlohmann's, for a scalar (what a message quotes); null for a container.
        nlohmann::json scalar() const;

    private:
        friend class JsonTree;
        friend class JsonTreeBuilder;
        // A text, kept as a place: in the source, or with kOwn set in the tree's texts (a string
        // with escapes, unescaped), which grow while the text is read.
        struct Span {
            static constexpr std::uint32_t kOwn = 1u << 31;
            std::uint32_t at, length;
            std::string_view In(const JsonTree& tree) const { return {Start(tree), length}; }
            const char* Start(const JsonTree& tree) const;
        };
        // Small, as a big file has thousands: each holds only what its kind needs.
        const JsonTree* tree_ = nullptr;
        union Value {
            std::int64_t integer = 0;  // Bool, Signed, and Unsigned as its bits
            double real;                // Float
            Span text;                  // String
            struct {
                std::uint32_t first, count;  // into the tree's children
            } items;                         // Array and Object
        } value_;
        Span key_{};
        Kind kind_ = Kind::Null;
    };

    JsonTree() = default;
    JsonTree(const JsonTree&) = delete;  // its nodes point at it
    JsonTree& operator=(const JsonTree&) = delete;

    // False when the text holds what only nlohmann's reader takes, or is not valid JSON. The tree
    // reads its strings in `text`, which must outlive it.
    bool Parse(std::string_view text);
    const Node& root() const { return root_; }

private:
    friend class JsonTreeBuilder;
    Node root_;
    std::string_view source_;     // the text parsed
    std::vector<Node> children_;  // each container's items side by side
    std::string texts_;           // the strings and keys with escapes, unescaped
};

}  // namespace mma
