/*
 * Reads JSON text into a tree of Values and writes such a tree back as text. Reading also takes
 * comments, unquoted words and a comma after the last item. The Reader goes through the text once,
 * its byte offset and its line and column moving together, and throws at the first fault. The
 * TextWriter walks the tree and appends to one string. Both sides share isPlainWord, so a text
 * written without quotes reads back as the same text.
 */
#include "platform/core/json/Json.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <vector>

namespace platform::json {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool startsWord(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
// Digits, dots and hyphens may follow but not lead, because bareValue sends a leading digit or '-'
// to number(). "a-1.b" is one word.
bool continuesWord(char c) { return startsWord(c) || isDigit(c) || c == '.' || c == '-'; }

// Words that a reader of either form takes for something other than a text.
bool isReserved(std::string_view w) {
    // Case matters: "True" is not reserved and reads as a text.
    return w == "true" || w == "false" || w == "null" || w == "NaN" || w == "Infinity";
}

// Answers -1 for any other character, including the NUL that peek gives past the end.
int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether a well-formed number that no double holds lies below the smallest one rather than
// beyond the largest: the decimal place of its first significant digit, shifted by its exponent,
// is below the units. The exponent saturates: a billion places either way is out of range already.
bool underflows(std::string_view number) {
    // In "0.00012e-320" the 1 stands at place -4, and -4 - 320 is below 0: too small. In "123e400"
    // the 1 stands at place 2, and 2 + 400 is not: too large. The sign of the sum is enough,
    // because a number that no double holds is far from the units either way. The text must not be
    // empty.
    std::size_t i = number.front() == '-' ? 1 : 0;
    std::int64_t place = 0; // of the first significant digit, 0 for the units
    bool significant = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (significant) ++place;
        else if (number[i] != '0') significant = true;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (significant) continue;
            // Zeros after the point count as well, up to and including the first significant
            // digit.
            --place;
            if (number[i] != '0') significant = true;
        }
    }
    std::int64_t exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = number[i] == '-';
        if (number[i] == '-' || number[i] == '+') ++i;
        constexpr std::int64_t kSaturated = 1'000'000'000;
        // Capping after each digit keeps the next multiplication by ten well inside 64 bits,
        // however long the exponent is.
        for (; i < number.size() && isDigit(number[i]); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kSaturated);
        if (negative) exponent = -exponent;
    }
    // Digits that are all zero make zero, whatever the exponent says.
    return !significant || place + exponent < 0;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which codePoint ensures. For example
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

bool isPlainWord(std::string_view text) {
    // The empty test must come first, as text[0] is read right after it.
    return !text.empty() && startsWord(text[0]) && std::all_of(text.begin(), text.end(), continuesWord) &&
           !isReserved(text);
}

// A recursive-descent reader over the whole text; both forms go through the same productions.
class Reader {
public:
    Reader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    // Exactly one value is accepted, with white space or comments around it. A text without any
    // fails in bareValue with "found end of text".
    Value document() {
        skipSpace();
        Value v = value(0);
        skipSpace();
        if (!atEnd()) fail("unexpected " + describe() + " after the value");
        return v;
    }

private:
    std::string_view text_;
    std::string_view source_;
    std::size_t pos_ = 0;
    // Line and column of the character at `pos_`. Only advance() moves the two, which keeps error
    // positions right.
    Position here_{1, 1};

    bool atEnd() const { return pos_ >= text_.size(); }
    // Past the end reads as NUL, which no production accepts, just as a real NUL byte is refused.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    // Must not be called at the end of the text; callers look with peek() or atEnd() first. UTF-8
    // continuation bytes (10xxxxxx) leave the column alone, so a two-byte letter moves it by one.
    void advance() {
        const auto c = static_cast<unsigned char>(text_[pos_++]);
        // Columns count characters, as an editor shows them, not bytes.
        if (c == '\n') here_ = {here_.line + 1, 1};
        else if ((c & 0xC0) != 0x80) ++here_.column;
    }

    [[noreturn]] void failAt(Position at, const std::string& cause) const {
        throw Error(std::string(source_),
                    "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + cause);
    }
    // Reports the current place. Productions that have already read past the start of what is
    // wrong save that position and use failAt.
    [[noreturn]] void fail(const std::string& cause) const { failAt(here_, cause); }

    std::string describe() const {
        if (atEnd()) return "end of text";
        const auto c = static_cast<unsigned char>(text_[pos_]);
        // Anything but printable ASCII is shown as its byte value, so the message stays readable
        // whatever the input holds.
        if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        constexpr const char* hex = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[c >> 4] + hex[c & 0xF];
    }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "', found " + describe());
        advance();
    }

    // White space and comments.
    void skipSpace() {
        for (;;) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else if (c == '/' && peek(1) == '*') {
                // An unclosed comment runs to the end of the text, so the error names its start
                // instead.
                const Position start = here_;
                advance();
                advance();
                while (!(peek() == '*' && peek(1) == '/')) {
                    if (atEnd()) failAt(start, "comment without its closing */");
                    advance();
                }
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    Value value(int depth) {
        // Taken before parsing, so that the value carries the place of its first character.
        const Position at = here_;
        Value v = bareValue(depth);
        v.setPosition(at);
        return v;
    }

    Value bareValue(int depth) {
        const char c = peek();
        if (c == '{' || c == '[') {
            // The outermost bracket arrives with depth 0, so exactly kMaxDepth levels pass. The
            // test stands before the recursion and so bounds the stack a hostile or broken text
            // can use.
            if (depth >= kMaxDepth) fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
            return c == '{' ? object(depth + 1) : array(depth + 1);
        }
        if (c == '"') return Value(string());
        if (c == '-' || isDigit(c)) return number();
        if (startsWord(c)) {
            const Position at = here_;
            const std::string_view w = word();
            if (w == "true" || w == "false") return Value(w == "true");
            if (w == "null") return Value();
            // Of the words that get here only NaN and Infinity fail: word() admits no character
            // that isPlainWord refuses, and the other reserved words are handled above.
            if (!isPlainWord(w)) failAt(at, "'" + std::string(w) + "' is no JSON value");
            return Value(w);
        }
        // No return is needed after this, since fail never returns.
        fail("expected a value, found " + describe());
    }

    // The items of an object or an array up to its closing bracket; a comma may follow the last.
    template <class Item> void items(char close, Item item) {
        advance(); // the opening bracket
        skipSpace();
        // The test is repeated after each comma, which lets "[1,]" pass, while in "[,]" the comma
        // reaches item() and fails. At the end of the text peek() gives NUL, so item() fails there
        // and the loop cannot run on.
        while (peek() != close) {
            item();
            skipSpace();
            if (peek() == ',') {
                advance();
                skipSpace();
            } else if (peek() != close) {
                fail(std::string("expected ',' or '") + close + "', found " + describe());
            }
        }
        advance();
    }

    Value array(int depth) {
        Array elements;
        items(']', [&] { elements.push_back(value(depth)); });
        return Value(std::move(elements));
    }

    Value object(int depth) {
        Object members;
        // Runs parallel to `members`: entry i is where the name of member i starts, for the
        // duplicate error.
        std::vector<Position> names;
        items('}', [&] {
            names.push_back(here_);
            std::string key = name();
            skipSpace();
            expect(':');
            skipSpace();
            members.emplace_back(std::move(key), value(depth));
        });
        refuseDuplicates(members, names);
        return Value(std::move(members));
    }

    // A name given twice would leave one of its values unread.
    void refuseDuplicates(const Object& members, const std::vector<Position>& names) const {
        if (members.size() < 2) return;
        // Indexes are sorted, not the members, so that the object keeps the order of the text.
        std::vector<std::size_t> order(members.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
        // The stable sort keeps equal names in text order, so order[i] is the later one of an
        // equal pair, and the minimum is the first repetition in the text. For b, a, b, a the
        // order is 1, 3, 0, 2; the repetitions are 3 and 2, and the error points at 2, the second
        // b. The size itself means none was found.
        std::size_t first = members.size();
        for (std::size_t i = 1; i < order.size(); ++i)
            if (members[order[i]].first == members[order[i - 1]].first) first = std::min(first, order[i]);
        if (first < members.size()) failAt(names[first], "duplicate name '" + members[first].first + "'");
    }

    std::string name() {
        if (peek() == '"') return string();
        if (!startsWord(peek())) fail("expected a name, found " + describe());
        const Position at = here_;
        const std::string_view w = word();
        // Reserved words fail here too: a member called null needs quotes, and TextWriter::text
        // gives it them.
        if (!isPlainWord(w)) failAt(at, "the name '" + std::string(w) + "' must be quoted");
        return std::string(w);
    }

    // The result is a view into the text being read, not a copy.
    std::string_view word() {
        const std::size_t start = pos_;
        while (continuesWord(peek())) advance();
        return text_.substr(start, pos_ - start);
    }

    void digits() {
        if (!isDigit(peek())) fail("expected a digit, found " + describe());
        while (isDigit(peek())) advance();
    }

    Value number() {
        const Position at = here_;
        const std::size_t start = pos_;
        if (peek() == '-') advance();
        if (peek() == '0') {
            advance();
            // "0", "0.5" and "0e1" pass; "01" does not.
            if (isDigit(peek())) fail("a number must not start with 0");
        } else {
            digits();
        }
        bool integral = true;
        if (peek() == '.') {
            advance();
            digits();
            integral = false;
        }
        if (peek() == 'e' || peek() == 'E') {
            advance();
            if (peek() == '+' || peek() == '-') advance();
            digits();
            integral = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        std::int64_t i = 0;
        // The shape is already checked, so from_chars can only fail on range. 9223372036854775808
        // is one past the largest int64 and goes on to be read as a double, as does anything with
        // a point or an exponent.
        if (integral && std::from_chars(first, last, i).ec == std::errc())
            return Value::integerText(i, static_cast<double>(i));
        double d = 0;
        if (std::from_chars(first, last, d).ec == std::errc()) return Value(d);
        // Too small for any double, subnormals included: the nearest double is zero, as strict
        // readers give it. Too large stays an error: no double is near it.
        if (!underflows(std::string_view(first, static_cast<std::size_t>(last - first))))
            failAt(at, "number out of range");
        // The sign survives: "-1e-400" gives -0.0.
        return Value(*first == '-' ? -0.0 : 0.0);
    }

    std::string string() {
        const Position start = here_;
        advance(); // the opening quote
        std::string out;
        for (;;) {
            // Tested before peek(), whose NUL at the end would otherwise be reported as a control
            // character.
            if (atEnd()) failAt(start, "string without its closing quote");
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                advance();
                return out;
            }
            if (c == '\\') {
                escape(out);
            } else if (c < 0x20) {
                fail("control character " + describe() + " in a string");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                advance();
            } else {
                // Bytes from 0x80 up are checked as whole characters, so the result holds only
                // well-formed UTF-8.
                utf8(out);
            }
        }
    }

    void escape(std::string& out) {
        const Position at = here_;
        advance(); // the backslash
        const char c = peek();
        switch (c) {
        case '"': case '\\': case '/': out += c; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        // This returns at once because codePoint has already passed its last digit; the other
        // escapes still have their one letter to pass below.
        case 'u': appendUtf8(out, codePoint(at)); return;
        default: fail("invalid escape " + describe());
        }
        advance();
    }

    // After a backslash at `at`: u and four hex digits, a second escape completing a surrogate pair.
    char32_t codePoint(Position at) {
        const char32_t cp = hex4();
        if (cp >= 0xDC00 && cp <= 0xDFFF) failAt(at, "unpaired surrogate");
        if (cp < 0xD800 || cp > 0xDBFF) return cp;
        if (peek() != '\\' || peek(1) != 'u') failAt(at, "unpaired surrogate");
        advance();
        const char32_t low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) failAt(at, "unpaired surrogate");
        return 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }

    // Starts on the 'u' and ends just past the fourth digit; fewer than four digits is an error at
    // the place of the missing one.
    char32_t hex4() {
        advance(); // the 'u'
        char32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(peek());
            if (d < 0) fail("expected a hex digit, found " + describe());
            cp = cp * 16 + static_cast<char32_t>(d);
            advance();
        }
        return cp;
    }

    // One well-formed UTF-8 character of two to four bytes: no overlong forms, no surrogates.
    void utf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(peek());
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        // C0 and C1 could only start overlong forms, and 80 to BF only continue a character, so
        // none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrower ranges of the second byte shut out overlong forms after E0 and F0,
            // surrogates after ED, and code points above 0x10FFFF after F4.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            fail("invalid UTF-8 " + describe());
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto c = static_cast<unsigned char>(peek(i));
            // A character cut off by the end of the text fails here as well, because peek() gives
            // 0 there. Nothing is appended until all its bytes have passed.
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) fail("invalid UTF-8 sequence");
        }
        out.append(text_.substr(pos_, length));
        for (std::size_t i = 0; i < length; ++i) advance();
    }
};

// `source` serves only to name the input in errors. The first fault throws, so no half-read tree
// is returned.
Value parse(std::string_view text, std::string_view source) { return Reader(text, source).document(); }

namespace {

class TextWriter {
public:
    explicit TextWriter(WriteOptions options) : options_(options) {}

    std::string write(const Value& v) {
        value(v, 0);
        // `out_` is a member, so without the move it would be copied. It is given away here, which
        // makes a writer good for one call.
        return std::move(out_);
    }

private:
    WriteOptions options_;
    std::string out_;

    // `depth` is the number of brackets around the value and serves only the indentation.
    void value(const Value& v, int depth) {
        switch (v.type()) {
        case Value::Type::Null: out_ += "null"; break;
        case Value::Type::Bool: out_ += v.asBool() ? "true" : "false"; break;
        case Value::Type::Number: number(v); break;
        case Value::Type::String: text(v.asString()); break;
        case Value::Type::Array:
            items('[', ']', v.asArray(), depth, [&](const Value& e) { value(e, depth + 1); });
            break;
        case Value::Type::Object:
            items('{', '}', v.asObject(), depth, [&](const Member& m) {
                text(m.first);
                out_ += options_.pretty ? ": " : ":";
                value(m.second, depth + 1);
            });
            break;
        }
    }

    template <class List, class Item> void items(char open, char close, const List& list, int depth, Item item) {
        out_ += open;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out_ += ',';
            newline(depth + 1);
            item(list[i]);
        }
        // An empty list stays "[]" or "{}" even in the pretty form; otherwise the closing bracket
        // goes on its own line, one level less indented than the items.
        if (!list.empty()) newline(depth);
        out_ += close;
    }

    void newline(int depth) {
        if (!options_.pretty) return;
        out_ += '\n';
        out_.append(2 * static_cast<std::size_t>(depth), ' ');
    }

    // Whole numbers as exact integers; others as the shortest text that reads back as the same double.
    void number(const Value& v) {
        // Large enough for either kind: an int64 takes at most 20 characters and the shortest form
        // of a double at most 24, so the result needs no error check.
        char buffer[32];
        std::to_chars_result r{};
        if (v.isInteger()) {
            r = std::to_chars(buffer, buffer + sizeof buffer, v.asInt64());
        } else {
            const double d = v.asDouble();
            // to_chars would write "nan" or "inf", which the Reader takes for plain words, so the
            // number would come back as a text.
            if (!std::isfinite(d)) throw Error("", "a number that is not finite cannot be written as JSON");
            r = std::to_chars(buffer, buffer + sizeof buffer, d);
        }
        out_.append(buffer, r.ptr);
    }

    void text(std::string_view s) {
        // Serves names and string values alike. Reserved words are not plain, so the text "true"
        // keeps its quotes and does not come back as a bool.
        if (options_.output == OutputType::Minimal && isPlainWord(s)) out_ += s;
        else quoted(s);
    }

    void quoted(std::string_view s) {
        out_ += '"';
        for (const char c : s) {
            switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr const char* hex = "0123456789abcdef";
                    out_ += "\\u00";
                    out_ += hex[c >> 4];
                    out_ += hex[c & 0xF];
                } else {
                    out_ += c;
                }
            }
        }
        out_ += '"';
    }
};

} // namespace

std::string write(const Value& value, WriteOptions options) { return TextWriter(options).write(value); }

} // namespace platform::json
