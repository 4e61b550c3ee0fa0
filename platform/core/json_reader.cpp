#include "platform/core/json_reader.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <string>

namespace mma {

using Json = nlohmann::json;

namespace {

// Deeper than any content; nlohmann's own reader keeps no stack of calls and takes the rest.
constexpr int kMaxDepth = 256;

// What each byte is to the reader, looked up once a character: most of a file is indentation and
// the plain letters of names.
enum ByteClass : std::uint8_t { kOther = 0, kSpace = 1, kPlain = 2 };
struct ByteClasses {
    std::uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0x20; c < 0x80; ++c) of[c] = kPlain;  // ASCII that a string takes as it stands
        of[static_cast<unsigned char>('"')] = kOther;
        of[static_cast<unsigned char>('\\')] = kOther;
        for (char c : {' ', '\n', '\r', '\t'}) of[static_cast<unsigned char>(c)] |= kSpace;
    }
};
constexpr ByteClasses kBytes;
inline bool Is(char c, ByteClass k) { return (kBytes.of[static_cast<unsigned char>(c)] & k) != 0; }

// Eight bytes at a time: the bytes of `v` that are not plain (a quote, a backslash, a control
// character, a byte past ASCII), each as its top bit. The lowest one set is exact; those above it
// may not be, which is all a scan for the first one needs.
inline std::uint64_t NotPlain(std::uint64_t v) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kTops = 0x8080808080808080ull;
    const std::uint64_t quote = v ^ (kOnes * '"'), backslash = v ^ (kOnes * '\\');
    return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | (v - kOnes * 0x20) | v) & kTops;
}

// Past the plain bytes from `p`.
inline const char* PlainRun(const char* p, const char* end) {
    for (; std::endian::native == std::endian::little && end - p >= 8; p += 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if (const std::uint64_t stops = NotPlain(v))
            return p + (std::countr_zero(stops) >> 3);
    }
    while (p != end && Is(*p, kPlain)) ++p;
    return p;
}

// The grammar, telling `Sink` what it reads: Null(), Bool(b), Signed(v), Unsigned(v), Float(d),
// String(text), BeginObject(), Member(key), EndObject(), BeginArray(), Item(), EndArray(). A text
// or key is valid during the call only: it lies in the source when it has no escapes, and in the
// reader's own buffer when it has.
template <class Sink>
class Reader {
public:
    Reader(const char* begin, const char* end, Sink& sink) : p_(begin), end_(end), sink_(sink) {}

    bool Document() {
        if (!Value(0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && Is(*p_, kSpace)) ++p_;
    }

    bool Value(int depth) {
        SkipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(depth + 1);
            case '[': return Array(depth + 1);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                sink_.String(text);
                return true;
            }
            case 't': return Word("true") && (sink_.Bool(true), true);
            case 'f': return Word("false") && (sink_.Bool(false), true);
            case 'n': return Word("null") && (sink_.Null(), true);
            default: return Number();
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool Object(int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        sink_.BeginObject();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            sink_.EndObject();
            return true;
        }
        for (;;) {
            SkipSpace();
            if (p_ == end_ || *p_ != '"') return false;
            std::string_view key;
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            sink_.Member(key);
            if (!Value(depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            sink_.EndObject();
            return true;
        }
    }

    bool Array(int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        sink_.BeginArray();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            sink_.EndArray();
            return true;
        }
        for (;;) {
            sink_.Item();
            if (!Value(depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            sink_.EndArray();
            return true;
        }
    }

    // At the opening quote.
    bool String(std::string_view& text) {
        ++p_;
        const char* run = p_;
        p_ = PlainRun(p_, end_);
        if (p_ != end_ && *p_ == '"') {  // most strings: the text as it stands
            text = std::string_view(run, static_cast<std::size_t>(p_ - run));
            ++p_;
            return true;
        }
        escaped_.assign(run, static_cast<std::size_t>(p_ - run));
        if (!Unescape(escaped_)) return false;
        text = escaped_;
        return true;
    }

    // Past the plain start of a string, which `out` holds.
    bool Unescape(std::string& out) {
        for (;;) {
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
            const char* run = p_;
            while (p_ != end_ && Is(*p_, kPlain)) ++p_;
            out.append(run, static_cast<std::size_t>(p_ - run));
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        // The digits as one whole number, while they fit, for the quick float below.
        std::uint64_t digits = 0;
        int count = 0;
        auto take = [&] {
            if (++count <= kMaxDigits) digits = digits * 10 + static_cast<std::uint64_t>(*p_ - '0');
            ++p_;
        };
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_)) take();
        }
        const char* integerEnd = p_;
        const int integerDigits = count;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) take();
        }
        int exponent = 0;
        bool exponentFits = true;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            bool down = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) down = *p_++ == '-';
            if (p_ == end_ || !IsDigit(*p_)) return false;
            for (; p_ != end_ && IsDigit(*p_); ++p_) {
                if (exponent < 1000) exponent = exponent * 10 + (*p_ - '0');
                else exponentFits = false;
            }
            if (down) exponent = -exponent;
        }
        if (whole) {
            const char* first = start + (negative ? 1 : 0);
            // Up to 18 digits always fit; longer ones are nlohmann's (it turns them to floats).
            if (integerEnd - first > 18) return false;
            std::int64_t value = 0;
            for (const char* d = first; d != integerEnd; ++d) value = value * 10 + (*d - '0');
            // nlohmann's types: a number with a sign is an integer, one without is unsigned.
            if (negative) sink_.Signed(-value);
            else sink_.Unsigned(static_cast<std::uint64_t>(value));
            return true;
        }
        double value = 0;
        if (!exponentFits || !QuickFloat(digits, count, exponent - (count - integerDigits), negative, value)) {
            auto [end, error] = std::from_chars(start, p_, value);
            // Out of range (nlohmann keeps strtod's infinity or zero) is left to it.
            if (error != std::errc() || end != p_) return false;
        }
        sink_.Float(value);
        return true;
    }

    // Content's floats are short decimals: when the digits and the power of ten are both exact
    // doubles, one division or product rounds to the nearest double, as from_chars would.
    static constexpr int kMaxDigits = 19;
    static bool QuickFloat(std::uint64_t digits, int count, int exponent, bool negative, double& out) {
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (count > kMaxDigits || digits > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
        const double d = static_cast<double>(digits);
        const double v = exponent < 0 ? d / kTens[-exponent] : d * kTens[exponent];
        out = negative ? -v : v;
        return true;
    }

    const char* p_;
    const char* end_;
    Sink& sink_;
    std::string escaped_;  // a string with escapes, unescaped
};

// Into nlohmann's values: each value goes to the slot its container opened for it.
class JsonSink {
public:
    explicit JsonSink(Json& root) : slot_(&root) {}

    void Null() { *slot_ = nullptr; }
    void Bool(bool b) { *slot_ = b; }
    void Signed(std::int64_t v) { *slot_ = static_cast<Json::number_integer_t>(v); }
    void Unsigned(std::uint64_t v) { *slot_ = static_cast<Json::number_unsigned_t>(v); }
    void Float(double d) { *slot_ = d; }
    void String(std::string_view text) { *slot_ = std::string(text); }
    void BeginObject() {
        *slot_ = Json::object();
        open_.push_back(slot_);
    }
    // A repeated key keeps its last value, as nlohmann's reader does.
    void Member(std::string_view key) { slot_ = &open_.back()->get_ref<Json::object_t&>()[std::string(key)]; }
    void EndObject() { open_.pop_back(); }
    void BeginArray() {
        *slot_ = Json::array();
        open_.push_back(slot_);
    }
    void Item() { slot_ = &open_.back()->get_ref<Json::array_t&>().emplace_back(); }
    void EndArray() { open_.pop_back(); }

private:
    Json* slot_;
    std::vector<Json*> open_;  // the containers being read, innermost last
};

}  // namespace

// Into a tree: each container's items gather on a stack and move, side by side, into the tree's
// list when it closes.
static_assert(sizeof(JsonTree::Node) <= 32, "a big file's tree is thousands of these");

class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(JsonTree& tree) : tree_(tree) {}

    void Null() { Add(JsonTree::Kind::Null); }
    void Bool(bool b) { Add(JsonTree::Kind::Bool).value_.integer = b ? 1 : 0; }
    void Signed(std::int64_t v) { Add(JsonTree::Kind::Signed).value_.integer = v; }
    void Unsigned(std::uint64_t v) { Add(JsonTree::Kind::Unsigned).value_.integer = static_cast<std::int64_t>(v); }
    void Float(double d) { Add(JsonTree::Kind::Float).value_.real = d; }
    void String(std::string_view text) { Add(JsonTree::Kind::String).value_.text = Place(text); }
    void BeginObject() { Open(JsonTree::Kind::Object); }
    void Member(std::string_view key) { key_ = Place(key); }
    void EndObject() { Close(); }
    void BeginArray() { Open(JsonTree::Kind::Array); }
    void Item() {}
    void EndArray() { Close(); }

    // The root, once the text is read.
    JsonTree::Node& root() { return pending_.front(); }

private:
    // Where a text lies: in the source as it stands, or, unescaped, in the tree's own texts.
    JsonTree::Node::Span Place(std::string_view text) {
        const std::string_view source = tree_.source_;
        const std::less_equal<const char*> before;
        if (before(source.data(), text.data()) && before(text.data(), source.data() + source.size()))
            return {static_cast<std::uint32_t>(text.data() - source.data()), static_cast<std::uint32_t>(text.size())};
        const std::size_t at = tree_.texts_.size();
        tree_.texts_.append(text);
        return {static_cast<std::uint32_t>(at) | JsonTree::Node::Span::kOwn, static_cast<std::uint32_t>(text.size())};
    }
    JsonTree::Node& Add(JsonTree::Kind kind) {
        JsonTree::Node& n = pending_.emplace_back();
        n.tree_ = &tree_;
        n.kind_ = kind;
        n.key_ = key_;
        key_ = {};
        return n;
    }
    void Open(JsonTree::Kind kind) {
        Add(kind);
        marks_.push_back(pending_.size());
    }
    void Close() {
        const std::size_t mark = marks_.back();
        marks_.pop_back();
        JsonTree::Node& container = pending_[mark - 1];
        container.value_.items.first = static_cast<std::uint32_t>(tree_.children_.size());
        container.value_.items.count = static_cast<std::uint32_t>(pending_.size() - mark);
        tree_.children_.insert(tree_.children_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(mark),
                               pending_.end());
        pending_.resize(mark);
    }

    JsonTree& tree_;
    std::vector<JsonTree::Node> pending_;  // read, and not yet in a closed container
    std::vector<std::size_t> marks_;       // where each open container's items begin in pending_
    JsonTree::Node::Span key_{};           // of the member whose value comes next
};

bool ParseJsonQuickly(std::string_view text, Json& out) {
    JsonSink sink(out);
    return Reader<JsonSink>(text.data(), text.data() + text.size(), sink).Document();
}

Json ParseJson(std::string_view text) {
    Json out;
    if (ParseJsonQuickly(text, out)) return out;
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

bool JsonTree::Parse(std::string_view text) {
    children_.clear();
    texts_.clear();
    source_ = text;
    if (text.size() >= Node::Span::kOwn) return false;  // past what a node's places reach
    // Room enough that the node list never moves while a file is read: content is written at well
    // over eight bytes a value. Pages left unused are never touched.
    children_.reserve(text.size() / 8 + 1);
    root_ = Node{};
    JsonTreeBuilder builder(*this);
    if (!Reader<JsonTreeBuilder>(text.data(), text.data() + text.size(), builder).Document()) {
        children_.clear();
        texts_.clear();
        return false;
    }
    root_ = builder.root();
    return true;
}

double JsonTree::Node::number() const {
    switch (kind_) {
        case Kind::Signed: return static_cast<double>(value_.integer);
        case Kind::Unsigned: return static_cast<double>(static_cast<std::uint64_t>(value_.integer));
        case Kind::Float: return value_.real;
        default: return 0;
    }
}

const char* JsonTree::Node::Span::Start(const JsonTree& tree) const {
    return at & kOwn ? tree.texts_.data() + (at & ~kOwn) : tree.source_.data() + at;
}

std::string_view JsonTree::Node::text() const {
    return kind_ == Kind::String ? value_.text.In(*tree_) : std::string_view();
}

std::string_view JsonTree::Node::key() const { return tree_ ? key_.In(*tree_) : std::string_view(); }

const JsonTree::Node* JsonTree::Node::begin() const {
    return size() ? tree_->children_.data() + value_.items.first : nullptr;
}

const JsonTree::Node* JsonTree::Node::Find(std::string_view name) const {
    if (kind_ != Kind::Object) return nullptr;
    // Members are few: a look through them, from the last (which a repeated key keeps). Keys of one
    // length mostly differ in their first letter, which is checked before the call to compare.
    for (const Node* n = end(); n != begin();) {
        --n;
        if (n->key_.length != name.size()) continue;
        if (name.empty()) return n;
        const char* key = n->key_.Start(*tree_);
        if (key[0] == name.front() && std::memcmp(key, name.data(), name.size()) == 0) return n;
    }
    return nullptr;
}

Json JsonTree::Node::scalar() const {
    switch (kind_) {
        case Kind::Bool: return value_.integer != 0;
        case Kind::Signed: return static_cast<Json::number_integer_t>(value_.integer);
        case Kind::Unsigned: return static_cast<Json::number_unsigned_t>(static_cast<std::uint64_t>(value_.integer));
        case Kind::Float: return value_.real;
        case Kind::String: return std::string(text());
        default: return nullptr;
    }
}

}  // namespace mma
