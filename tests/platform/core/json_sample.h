#pragma once
// Small test-only record types for the record mapping, shared by its unit tests and its fuzzer.
//
// Contents:
//  - `Color`, `Shape`: enumerations stored by constant name;
//  - `Inner`: a nested record; `Tagged`: a record whose fields are declared as any value;
//  - `Piece` (abstract) with `Stone` and `Gem`, `Note` (concrete) with `Remark`: polymorphic bases;
//  - `Sample`: a record with a field of every supported kind;
//  - `printable`: a text as one line of printable ASCII, for naming test cases.

#include "platform/core/json/Record.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace jsontest {

inline std::string printable(std::string_view text) {
    if (text.empty()) return "(empty)";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '\\') {
            out += c;
        } else {
            constexpr const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

enum class Color { Red, Green, Blue };
enum class Shape { Round, Square };

// A nested record with a name, so that it may carry its own type tag.
struct Inner {
    static constexpr std::string_view jsonName = "test.Inner";
    int length = 3;
    std::string label;
    template <class V> void fields(V& v) {
        v("length", length);
        v("label", label);
    }
};

// A pair of values declared as any value: each is written as a tagged value.
struct Tagged {
    int first = 0;
    Color second = Color::Red;
    template <class V> void fields(V& v) {
        v.tagged("first", first);
        v.tagged("second", second);
    }
};

// An abstract base, so that a list of pieces can only be read with type tags.
struct Piece {
    virtual ~Piece() = default;
    virtual int points() const = 0;
    int weight = 0;
};

struct Stone : Piece {
    static constexpr std::string_view jsonName = "test.Stone";
    int hardness = 1;
    int points() const override { return hardness; }
    template <class V> void fields(V& v) {
        v("weight", weight);
        v("hardness", hardness);
    }
};

struct Gem : Piece {
    static constexpr std::string_view jsonName = "test.Gem";
    Color color = Color::Blue;
    std::optional<int> facets;
    int points() const override { return facets.value_or(1); }
    template <class V> void fields(V& v) {
        v("weight", weight);
        v("color", color);
        v("facets", facets);
    }
};

// A concrete base: read without a tag, it is a Note.
struct Note {
    static constexpr std::string_view jsonName = "test.Note";
    virtual ~Note() = default;
    std::string text;
    template <class V> void fields(V& v) { v("text", text); }
};

struct Remark : Note {
    static constexpr std::string_view jsonName = "test.Remark";
    int level = 1;
    template <class V> void fields(V& v) {
        v("text", text);
        v("level", level);
    }
};

struct Sample {
    static constexpr std::string_view jsonName = "test.Sample";
    int count = 0;
    bool enabled = true;
    Color color = Color::Red;
    double ratio = 0.5;
    float scale = 1.0f;
    std::string name;
    std::int8_t small = 0;
    std::uint16_t port = 80;
    std::int64_t big = 0;
    std::vector<int> numbers;
    std::map<std::string, int> weights;
    std::optional<int> limit;
    Inner inner{4, "four"}; // unlike a new Inner
    std::vector<Inner> inners;
    Tagged pair;
    std::variant<Color, Shape> mark = Color::Red;
    std::vector<std::unique_ptr<Piece>> pieces;
    std::unique_ptr<Note> note;
    std::vector<std::string> tags;

    template <class V> void fields(V& v) {
        v("count", count);
        v("enabled", enabled);
        v("color", color);
        v("ratio", ratio);
        v("scale", scale);
        v("name", name);
        v("small", small);
        v("port", port);
        v("big", big);
        v("numbers", numbers);
        v("weights", weights);
        v("limit", limit);
        v("inner", inner);
        v("inners", inners);
        v("pair", pair);
        v("mark", mark);
        v("pieces", pieces);
        v("note", note);
        v("tags", tags);
    }
};

} // namespace jsontest

namespace platform::json {

template <> struct EnumTraits<jsontest::Color> {
    static constexpr std::string_view typeName = "test.Color";
    static std::span<const EnumConstant<jsontest::Color>> constants() {
        static constexpr std::array<EnumConstant<jsontest::Color>, 3> list{
            {{"Red", jsontest::Color::Red}, {"Green", jsontest::Color::Green}, {"Blue", jsontest::Color::Blue}}};
        return list;
    }
};

template <> struct EnumTraits<jsontest::Shape> {
    static constexpr std::string_view typeName = "test.Shape";
    static std::span<const EnumConstant<jsontest::Shape>> constants() {
        static constexpr std::array<EnumConstant<jsontest::Shape>, 2> list{
            {{"Round", jsontest::Shape::Round}, {"Square", jsontest::Shape::Square}}};
        return list;
    }
};

template <> struct Polymorphic<jsontest::Piece> {
    static const TypeRegistry<jsontest::Piece>& registry() {
        static const TypeRegistry<jsontest::Piece> types =
            TypeRegistry<jsontest::Piece>().add<jsontest::Stone>("test.Stone").add<jsontest::Gem>("test.Gem");
        return types;
    }
};

template <> struct Polymorphic<jsontest::Note> {
    static const TypeRegistry<jsontest::Note>& registry() {
        static const TypeRegistry<jsontest::Note> types =
            TypeRegistry<jsontest::Note>().add<jsontest::Note>("test.Note").add<jsontest::Remark>("test.Remark");
        return types;
    }
};

} // namespace platform::json
