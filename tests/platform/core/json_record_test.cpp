/*
 * Checks the mapping between C++ records and JSON in both directions, mostly on the Sample record.
 * Writing leaves out members equal to a new record's, reading fills a new record from the members
 * present, and equalValues closes the loop by comparing what came back. Failure tables pin the
 * position, cause and member path reported for unknown keys, wrong types, bad type tags and
 * numbers out of range. The last part maps a type through its own toJson and fromJson hooks.
 */
#include "platform/core/json_sample.h"

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace platform::json;
using namespace jsontest;

namespace {

// The failure tests expect this source name back from Error::file(), so the two must change
// together.
Sample read(std::string_view text) { return readRecord<Sample>(text, "sample.json"); }

TEST(jsonRecord, NewRecordWritesAsAnEmptyObjectAndReadsBack) {
    EXPECT_EQ(writeRecord(Sample{}), "{}");
    EXPECT_TRUE(equalValues(read("{}"), Sample{}));
    EXPECT_EQ(read("{}").inner.label, "four"); // absent members keep a new record's values
}

// The name also becomes the suffix of the test's name, where GoogleTest allows only letters,
// digits and underscores and no duplicates.
struct Change {
    const char* name;
    std::function<void(Sample&)> apply;
    const char* written;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class jsonRecordChange : public testing::TestWithParam<Change> {};

TEST_P(jsonRecordChange, WritesOnlyTheChangedFieldAndReadsBackEqual) {
    Sample s;
    GetParam().apply(s);
    const std::string text = writeRecord(s);
    EXPECT_EQ(text, GetParam().written);
    EXPECT_TRUE(equalValues(read(text), s)) << text;
    // The same record also has to survive standard JSON with the second write option turned on.
    EXPECT_TRUE(equalValues(read(writeRecord(s, {OutputType::Json, true})), s));
}

// The expected texts hold several rules. A float is written with its own shortest digits, 0.1 and
// not the longer digits of its double value. The text "true" keeps its quotes, or it would read
// back as a boolean. Map keys come out in sorted order, whatever order they were given in. A
// single pointer such as note carries a class tag only when the object is of a derived type,
// whereas elements of pieces and the members of pair carry one in each case here.
INSTANTIATE_TEST_SUITE_P(
    Fields, jsonRecordChange,
    testing::Values(
        Change{"bool", [](Sample& s) { s.enabled = false; }, "{enabled:false}"},
        Change{"int", [](Sample& s) { s.count = -7; }, "{count:-7}"},
        Change{"enum", [](Sample& s) { s.color = Color::Blue; }, "{color:Blue}"},
        Change{"double", [](Sample& s) { s.ratio = 0.1; }, "{ratio:0.1}"},
        Change{"float", [](Sample& s) { s.scale = 0.1f; }, "{scale:0.1}"},
        Change{"text", [](Sample& s) { s.name = "true"; }, "{name:\"true\"}"},
        Change{"int64", [](Sample& s) { s.big = INT64_MIN; }, "{big:-9223372036854775808}"},
        Change{"list", [](Sample& s) { s.numbers = {3, 1}; }, "{numbers:[3,1]}"},
        Change{"map", [](Sample& s) { s.weights = {{"b", 2}, {"a b", 1}}; }, "{weights:{\"a b\":1,b:2}}"},
        Change{"optional", [](Sample& s) { s.limit = 0; }, "{limit:0}"},
        // A nested record is written against a new Inner, not against the enclosing default.
        Change{"nested", [](Sample& s) { s.inner.length = 3; }, "{inner:{label:four}}"},
        Change{"nestedList", [](Sample& s) { s.inners.resize(2); s.inners[1].length = 5; },
               "{inners:[{},{length:5}]}"},
        Change{"taggedInt", [](Sample& s) { s.pair.first = 3; }, "{pair:{first:{class:int,value:3}}}"},
        Change{"taggedEnum", [](Sample& s) { s.pair.second = Color::Green; },
               "{pair:{second:{class:test.Color,value:Green}}}"},
        Change{"variant", [](Sample& s) { s.mark = Shape::Square; }, "{mark:{class:test.Shape,value:Square}}"},
        Change{"polymorphicList",
               [](Sample& s) {
                   s.pieces.push_back(std::make_unique<Stone>());
                   s.pieces[0]->weight = 2;
                   // facets is set while gem still owns the object; after the move gem is null and
                   // the list offers only the base type.
                   auto gem = std::make_unique<Gem>();
                   gem->facets = 8;
                   s.pieces.push_back(std::move(gem));
               },
               "{pieces:[{class:test.Stone,weight:2},{class:test.Gem,facets:8}]}"},
        Change{"baseType", [](Sample& s) { s.note = std::make_unique<Note>(); s.note->text = "hi"; },
               "{note:{text:hi}}"},
        Change{"derivedType", [](Sample& s) { s.note = std::make_unique<Remark>(); },
               "{note:{class:test.Remark}}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tags are found wherever they stand in the object: the Gem has its class after weight, and pair
// lists second before first. A tag is also accepted on inner, whose type is fixed, as long as it
// matches. The null for limit is read as no value, and 1e2 fits an int because it is whole.
TEST(jsonRecord, ReadsMembersInAnyOrderInEitherForm) {
    const Sample relaxed = read(R"({
        // a comment
        pair: {second: {class: test.Color, value: Blue}, first: {class: int, value: -2}},
        mark: {class: test.Color, value: Green},
        pieces: [{weight: 1, class: test.Gem, color: Red}],
        note: {text: plain},
        inner: {class: test.Inner, length: 9},
        count: 1e2,
        limit: null,
        tags: [a, "b c",],
    })");
    EXPECT_EQ(relaxed.pair.first, -2);
    EXPECT_EQ(relaxed.pair.second, Color::Blue);
    EXPECT_EQ(relaxed.mark, (std::variant<Color, Shape>(Color::Green)));
    ASSERT_EQ(relaxed.pieces.size(), 1u);
    const auto* gem = dynamic_cast<const Gem*>(relaxed.pieces[0].get());
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->weight, 1);
    EXPECT_EQ(gem->color, Color::Red);
    ASSERT_NE(relaxed.note, nullptr);
    // An exact type comparison is needed here, because a dynamic_cast to Note would let a Remark
    // through as well.
    EXPECT_EQ(typeid(*relaxed.note), typeid(Note));
    EXPECT_EQ(relaxed.inner.length, 9);
    EXPECT_EQ(relaxed.inner.label, ""); // read from a new Inner
    EXPECT_EQ(relaxed.count, 100);
    EXPECT_EQ(relaxed.tags, (std::vector<std::string>{"a", "b c"}));

    // Writing the relaxed document as standard JSON and reading it again must lose nothing.
    const Sample standard = read(write(toValue(relaxed), {OutputType::Json}));
    EXPECT_TRUE(equalValues(standard, relaxed));
}

struct Failure {
    const char* text;
    const char* cause;
};
void PrintTo(const Failure& c, std::ostream* os) { *os << c.text; }

class jsonRecordFailure : public testing::TestWithParam<Failure> {};

TEST_P(jsonRecordFailure, NamesSourcePositionCauseAndMember) {
    try {
        read(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "sample.json");
        EXPECT_EQ(e.cause().rfind("line 1, column ", 0), 0u) << e.cause();
        EXPECT_THAT(e.cause(), ::testing::HasSubstr(GetParam().cause)) << e.cause();
    }
}

// The path after "at" joins members with dots and list elements with an index, as in
// inners[1].length, and is missing for an error at the top level. An unknown key is reported at
// its value: in "{rowz: 1}" that is the 1 at column 8. "{count: }" already fails in the parser,
// before any mapping to the record.
INSTANTIATE_TEST_SUITE_P(
    Keys, jsonRecordFailure,
    testing::Values(Failure{"{rowz: 1}", "column 8: unknown key 'rowz' in test.Sample"},
                    Failure{"{inner: {lenght: 1}}", "unknown key 'lenght' in test.Inner (at inner)"},
                    Failure{"{inners: [{}, {length: x}]}", "expected a whole number (at inners[1].length)"},
                    Failure{"{pieces: [{class: test.Stone, color: Red}]}",
                            "unknown key 'color' in test.Stone (at pieces[0])"},
                    Failure{"{count: }", "expected a value"}, Failure{"[]", "expected an object for test.Sample"}));

// Values are not converted between kinds: 1 is no boolean, text or enum constant. Map entries
// appear in the path by key, as in weights.a.
INSTANTIATE_TEST_SUITE_P(
    Types, jsonRecordFailure,
    testing::Values(Failure{"{color: Purple}", "'Purple' is no constant of test.Color (at color)"},
                    Failure{"{color: 1}", "expected a constant name of test.Color"},
                    Failure{"{enabled: 1}", "expected true or false (at enabled)"},
                    Failure{"{name: 1}", "expected a text (at name)"},
                    Failure{"{numbers: [1, x]}", "expected a whole number (at numbers[1])"},
                    Failure{"{weights: {a: true}}", "expected a whole number (at weights.a)"},
                    Failure{"{inner: 3}", "expected an object for test.Inner (at inner)"}));

// Which tags are valid depends on the field: test.Gem is accepted in pieces but unknown to note.
// For mark the tag picks the enum first and the value is then looked up in that enum alone, so
// Red, a constant of test.Color, fails under test.Shape. A tagged value needs exactly class and
// value; a missing or additional key is refused. An unknown type is located at the tag's value,
// column 19 for test.Rock, not at the object's brace.
INSTANTIATE_TEST_SUITE_P(
    Tags, jsonRecordFailure,
    testing::Values(Failure{"{pieces: [{weight: 1}]}", "object without its type tag (at pieces[0])"},
                    Failure{"{pieces: [{class: test.Rock}]}", "column 19: unknown type 'test.Rock' (at pieces[0])"},
                    Failure{"{pieces: [{class: 1}]}", "type tag is not a name"},
                    Failure{"{note: {class: test.Gem}}", "unknown type 'test.Gem' (at note)"},
                    Failure{"{pieces: [{class: test.Gem}, null]}", "expected an object, not null (at pieces[1])"},
                    Failure{"{note: null}", "expected an object, not null (at note)"},
                    Failure{"{inner: {class: test.Other}}", "type 'test.Other' does not fit a test.Inner (at inner)"},
                    Failure{"{class: test.Inner}", "type 'test.Inner' does not fit a test.Sample"},
                    Failure{"{pair: {first: 3}}", "expected a tagged value object (at pair.first)"},
                    Failure{"{pair: {first: {class: long, value: 3}}}", "type 'long' does not fit a int (at pair.first)"},
                    Failure{"{pair: {first: {class: int}}}", "tagged value without its value"},
                    Failure{"{pair: {first: {value: 3}}}", "tagged value without its type"},
                    Failure{"{pair: {first: {class: int, value: 3, unit: cm}}}", "unknown key 'unit' in a tagged value"},
                    Failure{"{pair: {first: {class: int, value: x}}}", "expected a whole number (at pair.first)"},
                    Failure{"{pair: {second: {class: test.Color, value: Pink}}}",
                            "'Pink' is no constant of test.Color (at pair.second)"},
                    Failure{"{mark: {class: test.Size, value: Big}}", "type 'test.Size' does not fit here (at mark)"},
                    Failure{"{mark: {class: test.Shape, value: Red}}", "'Red' is no constant of test.Shape (at mark)"},
                    Failure{"{mark: Square}", "expected a tagged value object (at mark)"}));

// Each limit is tried one step outside: small holds -128 to 127, port 0 to 65535. The parser hands
// over 9223372036854775808 as a double, yet the complaint must be about the range and not about a
// missing whole number. 1e39 is a valid double but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Ranges, jsonRecordFailure,
    testing::Values(Failure{"{small: 128}", "number out of range (at small)"},
                    Failure{"{small: -129}", "number out of range (at small)"},
                    Failure{"{port: -1}", "number out of range (at port)"},
                    Failure{"{port: 65536}", "number out of range (at port)"},
                    Failure{"{count: 2147483648}", "number out of range (at count)"},
                    Failure{"{count: -2147483649}", "number out of range (at count)"},
                    Failure{"{big: 9223372036854775808}", "number out of range (at big)"},
                    Failure{"{big: 1e19}", "number out of range (at big)"},
                    Failure{"{count: 1.5}", "expected a whole number (at count)"},
                    Failure{"{count: \"1\"}", "expected a whole number (at count)"},
                    Failure{"{scale: 1e39}", "number out of range (at scale)"}));

// Counterpart to the Ranges table: these values sit exactly on a limit and must be read unchanged.
TEST(jsonRecord, AcceptsTheEdgesOfEachIntegerRange) {
    const Sample s = read("{small: -128, port: 65535, count: -2147483648, big: 9223372036854775807}");
    EXPECT_EQ(s.small, -128);
    EXPECT_EQ(s.port, 65535);
    EXPECT_EQ(s.count, INT32_MIN);
    EXPECT_EQ(s.big, INT64_MAX);
}

// The values are picked to break a careless round trip: 1.0 / 3 needs all its digits, name holds
// quotes, a line break and a non-ASCII character, big is 2^53 + 1, and one map key is empty. The
// tags "null" and "12" must stay quoted, or they would come back as a null and a number.
TEST(jsonRecord, EveryFieldSetSurvivesARoundTrip) {
    Sample s;
    s.count = 42;
    s.enabled = false;
    s.color = Color::Green;
    s.ratio = 1.0 / 3;
    s.scale = 7.038531e-26f; // a float whose shortest text rounds differently through a double
    s.name = "Mira \"Vale\"\n\xC3\xA9";
    s.small = -5;
    s.port = 8080;
    s.big = 9007199254740993;
    s.numbers = {1, -2, 3};
    s.weights = {{"x", 1}, {"", 0}};
    s.limit = 12;
    s.inner = Inner{};
    s.inners = {Inner{1, "one"}, Inner{}};
    s.pair = {5, Color::Blue};
    s.mark = Shape::Round;
    s.pieces.push_back(std::make_unique<Gem>());
    s.note = std::make_unique<Remark>();
    s.tags = {"", "null", "12"};
    for (const OutputType output : {OutputType::Minimal, OutputType::Json}) {
        const std::string text = writeRecord(s, {output, true});
        const Sample back = read(text);
        EXPECT_TRUE(equalValues(back, s)) << text;
        // Writing the record that was read must give the identical text, which also catches
        // differences that equalValues might not show.
        EXPECT_EQ(writeRecord(back, {output, true}), text);
    }
}

// An empty note can simply be left out of the object. An empty element of pieces cannot, because
// dropping it would shift the elements after it, and reading refuses null there, so the write
// throws.
TEST(jsonRecord, WritesNoEmptyPolymorphicSlot) {
    Sample s;
    EXPECT_THAT(writeRecord(s, {OutputType::Minimal, true}), ::testing::Not(::testing::HasSubstr("note")));
    s.pieces.push_back(nullptr);
    EXPECT_THROW(writeRecord(s), platform::Error);
}

// Two separate Note objects with the same text are equal although their addresses differ; a Note
// and a Remark are not, because their types differ.
TEST(jsonRecord, ComparesPolymorphicPointersByTypeAndFields) {
    Sample a, b;
    a.note = std::make_unique<Note>();
    b.note = std::make_unique<Remark>();
    EXPECT_FALSE(equalValues(a, b));
    b.note = std::make_unique<Note>();
    EXPECT_TRUE(equalValues(a, b));
    b.note->text = "x";
    EXPECT_FALSE(equalValues(a, b));
}

// A type mapped through hooks, without an equality operator of its own.
struct Cell {
    int row = 0;
    int col = 0;
};

// This overload and fromJson have to stay in Cell's namespace, where argument-dependent lookup
// finds them. They must agree on the layout: row first, then col.
Value toJson(const Cell& c) { return Value(Array{Value(c.row), Value(c.col)}); }

// The size check has to come first, as the lines after it index both elements and rely on fail()
// not returning. ctx.index(i) adds the element to the path, so an error in col is reported at [1]
// below the cell.
void fromJson(const Value& json, Cell& c, const Context& ctx) {
    if (!json.isArray() || json.size() != 2) ctx.fail(json, "expected [row, col]");
    fromValue(json.asArray()[0], c.row, ctx.index(0));
    fromValue(json.asArray()[1], c.col, ctx.index(1));
}

struct Route {
    Cell start;
    std::vector<Cell> path;
    // This one member serves writing, reading and comparing, each with its own visitor. A member
    // not listed here would be neither written, read nor compared, and the given name is the key
    // in the JSON.
    template <class V> void fields(V& v) {
        v("start", start);
        v("path", path);
    }
};

// A new Route is written as {} although Cell has no ==, so leaving out defaults must work for
// hooked types too. In "{start: [1, x]}" the size is right and the failure comes from reading x as
// col.
TEST(jsonRecord, MapsTypesThroughTheirHooks) {
    Route r;
    EXPECT_EQ(writeRecord(r), "{}");
    r.path = {{1, 2}, {3, 4}};
    EXPECT_EQ(writeRecord(r), "{path:[[1,2],[3,4]]}");
    EXPECT_TRUE(equalValues(readRecord<Route>(writeRecord(r), "route.json"), r));
    EXPECT_THROW(readRecord<Route>("{start: [1, x]}", "route.json"), platform::Error);
}

} // namespace
