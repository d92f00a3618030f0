// Reading stage-file values into widget values: the converters and the builder's member reading.

#include "framework/widgets/WidgetFixture.h"

#include "framework/widgets/SuperLabelAlign.h"
#include "framework/widgets/SuperType.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/properties/PropertyConverters.h"
#include "framework/widgets/properties/PropertySet.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace widgettest;
using platform::gfx::Color;
using zoltra::widgets::SuperLabelAlign;
using zoltra::widgets::SuperType;
using zoltra::widgets::SuperWidgetBuilder;
using zoltra::widgets::properties::PropertyConverters;
using zoltra::widgets::properties::PropertyValue;
namespace keys = zoltra::widgets::keys;

// Parses the text and passes it to the builder as one member of a label. The alternative held by
// `current` picks the conversion, so callers pass a sample value: Color::WHITE for colours, 0 for
// whole numbers, nullptr for fonts. The parsed member lives only until this call returns.
PropertyValue read(World& world, const PropertyValue& current, std::string_view json) {
    const platform::json::Value member = platform::json::parse(json, "test");
    return SuperWidgetBuilder::getNodeValue(SuperType::LABEL, current, &member, world.ctx());
}

// Every case reads over white, so an expected 0 also shows that a missing component is not filled
// in from the current value: "[0.5]" must give (0, 0, 0, 0.5), not (1, 1, 1, 0.5).
TEST(PropertyConversion, ColoursFromOneThreeOrFourNumbers) {
    World world;
    const struct {
        const char* json;
        Color expected;
    } cases[] = {
        {"[0.5]", {0, 0, 0, 0.5f}},                 // one number is the alpha alone
        {"[0.2, 0.4, 0.6]", {0.2f, 0.4f, 0.6f, 0}}, // three leave the alpha at 0
        {"[0.2, 0.4, 0.6, 0.8]", {0.2f, 0.4f, 0.6f, 0.8f}},
        {"[0.1, 0.2, 0.3, 0.4, 0.9]", {0.1f, 0.2f, 0.3f, 0.4f}}, // a fifth is ignored
        {"[1.5, -2, 0.5, 3]", {1, 0, 0.5f, 1}},                  // clamped
        {"{r: 0.1, g: 0.2, b: 0.3, a: 1}", {0.1f, 0.2f, 0.3f, 1}},
        {"[]", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PropertyValue value = read(world, Color::WHITE, c.json);
        // std::get throws on any other alternative, so a wrong type ends the test here, with the
        // JSON of the failing case in the message.
        ASSERT_TRUE(std::holds_alternative<Color>(value)) << c.json;
        const Color got = std::get<Color>(value);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.json;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.json;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.json;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.json;
    }
    // One element that is no number rejects the whole array, and a text in place of the numbers is
    // rejected too, even where it names a colour.
    EXPECT_THROW(read(world, Color::WHITE, "[0.5, red]"), platform::Error);
    EXPECT_THROW(read(world, Color::WHITE, "\"red\""), platform::Error);
}

// The sides are single bits: 2 top, 4 bottom, 8 left, 16 right. A corner is the sum of two, so
// topLeft is 8 + 2 = 10 and bottomRight 16 + 4 = 20. A number outside the list becomes center,
// even one like 3 whose bits each have a meaning of their own.
TEST(PropertyConversion, AlignmentsByTheirBitSets) {
    const struct {
        int value;
        const SuperLabelAlign& expected;
    } cases[] = {
        {1, SuperLabelAlign::center},    {2, SuperLabelAlign::top},         {4, SuperLabelAlign::bottom},
        {8, SuperLabelAlign::left},      {16, SuperLabelAlign::right},      {10, SuperLabelAlign::topLeft},
        {18, SuperLabelAlign::topRight}, {12, SuperLabelAlign::bottomLeft}, {20, SuperLabelAlign::bottomRight},
        {3, SuperLabelAlign::center}, // not a listed value
        {0, SuperLabelAlign::center},    {-8, SuperLabelAlign::center},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropertyConverters::int2align(c.value), c.expected) << c.value;
        // The way back holds only for listed values. 3, 0 and -8 all become center, whose own
        // number is 1, so they cannot return to what they were.
        if (c.value != 3 && c.value != 0 && c.value != -8) {
            EXPECT_EQ(PropertyConverters::align2int(c.expected), c.value);
        }
    }
    EXPECT_EQ(SuperLabelAlign::valueOf("bottomRight"), SuperLabelAlign::bottomRight);
    // An unknown name gives an empty result, unlike an unknown number, which falls back to center.
    // Callers have to check before using it.
    EXPECT_FALSE(SuperLabelAlign::valueOf("middle").has_value());
}

// The floor also catches zero and negative numbers, so -3 becomes 0.01. Spaces around the number
// are ignored, and an empty text means the neutral scale 1, not the floor.
TEST(PropertyConversion, ScalesHaveAFloorOfOneHundredth) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"0", 0.01f}, {"0.001", 0.01f}, {"-3", 0.01f}, {"0.01", 0.01f}, {"2.5", 2.5f}, {" 0.5 ", 0.5f}, {"", 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PropertyConverters::string2scale(c.text), c.expected) << c.text;
    // NaN passes through the floor unchanged. It compares unequal even to itself, so it needs
    // isnan here and cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(PropertyConverters::string2scale("nan")));
    EXPECT_THROW(PropertyConverters::string2scale("big"), platform::Error);
}

TEST(PropertyConversion, NumbersBooleansAndTheirTexts) {
    EXPECT_FLOAT_EQ(PropertyConverters::string2float("12.25"), 12.25f);
    // An empty text is 0 for a plain number but 1 for a scale; the two converters must not be
    // swapped.
    EXPECT_FLOAT_EQ(PropertyConverters::string2float(""), 0.0f);
    // The whole text has to be a number; leading digits followed by a unit are not enough.
    EXPECT_THROW(PropertyConverters::string2float("12px"), platform::Error);
    // 0.1f is not exactly a tenth. The text must be the short form, not the 0.10000000149 that
    // shows once the float is widened to a double.
    EXPECT_EQ(PropertyConverters::float2string(0.1f), "0.1");
    EXPECT_EQ(PropertyConverters::float2string(std::nullopt), "null");
    EXPECT_EQ(PropertyConverters::boolean2bool(true), zoltra::types::Bool::TRUE);
    EXPECT_FALSE(PropertyConverters::bool2boolean(zoltra::types::Bool::FALSE));

    World world;
    // Exact comparison is fine for these values, since 7.5 and -2 have exact binary forms. A
    // number may also arrive as a quoted text.
    EXPECT_EQ(std::get<float>(read(world, 0.0f, "7.5")), 7.5f);
    EXPECT_EQ(std::get<float>(read(world, 0.0f, "\"-2\"")), -2.0f);
    EXPECT_EQ(std::get<int>(read(world, 0, "20")), 20);
    EXPECT_EQ(std::get<int>(read(world, 0, "\" 18 \"")), 18);
    // A whole number within 32 bits, whether written as a number or as a text.
    for (const char* bad : {"2.5", "1e20", "\"2.5\"", "\"1e20\"", "\"3000000000\"", "\"ten\""})
        EXPECT_THROW(read(world, 0, bad), platform::Error) << bad;
    EXPECT_TRUE(std::get<bool>(read(world, false, "true")));
    EXPECT_THROW(read(world, false, "maybe"), platform::Error);
    EXPECT_THROW(read(world, 0.0f, "[1]"), platform::Error);
    // The mode is found by the name of its constant, and a name that matches none throws instead
    // of falling back to the current NORMAL.
    EXPECT_EQ(std::get<platform::fx::PlayMode>(read(world, platform::fx::PlayMode::NORMAL, "LOOP_PINGPONG")),
              platform::fx::PlayMode::LOOP_PINGPONG);
    EXPECT_THROW(read(world, platform::fx::PlayMode::NORMAL, "BACKWARDS"), platform::Error);
    // A property whose getter has no value takes the member's text.
    EXPECT_EQ(std::get<std::string>(read(world, std::monostate{}, "12")), "12");
}

TEST(PropertyConversion, OnlyATextThatBeginsWithTheMarkIsAKey) {
    World world;
    Table& table = world.strings(std::string(keys::SPECIAL_STRINGS_TABLE) + ".txt");
    table.put("menu.play", "Play");
    // The entry "b" is there for the case "a$b": a lookup that searched for the mark anywhere in
    // the text would find this key and bring "bee" into the result.
    table.put("b", "bee");
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {"\"$menu.play\"", "Play"},
        {"\"$missing\"", "$missing"}, // a key the table lacks stays as written
        {"\"a$b\"", "a$b"},           // a mark inside the text is no key
        {"\"Price: 5$\"", "Price: 5$"},
        {"\"$\"", "$"},
        {"plain", "plain"},
    };
    // The empty std::string as current value selects the text conversion. A lone "$" has nothing
    // after the mark and comes back as written.
    for (const auto& c : cases)
        EXPECT_EQ(std::get<std::string>(read(world, std::string(), c.json)), c.expected) << c.json;

    World unloaded; // no table: every text stays as written
    EXPECT_EQ(std::get<std::string>(read(unloaded, std::string(), "\"$menu.play\"")), "$menu.play");
}

TEST(PropertyConversion, FontsByNameAndTheReservedBuiltInFont) {
    World world;
    auto font = std::shared_ptr<platform::gfx::BitmapFont>(platform::gfx::BitmapFont::createDefault(true));
    // The font is stored under its file name with the extension, while the data says just
    // "title-48". put returns the stored object, so the address can be compared below.
    platform::gfx::BitmapFont& title = world.assets.put(
        world.assets.getID("title-48.fnt", AssetTypeEngine::BITMAP_FONT), AssetTypeEngine::BITMAP_FONT, font);
    EXPECT_EQ(std::get<platform::gfx::BitmapFont*>(read(world, nullptr, "title-48")), &title);
    // Every widget naming the reserved font shares the one built-in font.
    platform::gfx::BitmapFont* builtin = std::get<platform::gfx::BitmapFont*>(read(world, nullptr, "builtin"));
    EXPECT_EQ(builtin, &world.ctx().defaultBitmapFont());
    EXPECT_EQ(std::get<platform::gfx::BitmapFont*>(read(world, nullptr, "builtin")), builtin);
    // A font that is not loaded yet is loaded on the spot.
    world.assets.loadable(world.assets.getID("story.fnt", AssetTypeEngine::BITMAP_FONT), [&world] {
        // Nothing is stored until the font is asked for; only then does this callback put it among
        // the assets, where the read finds it.
        world.assets.put(world.assets.getID("story.fnt", AssetTypeEngine::BITMAP_FONT), AssetTypeEngine::BITMAP_FONT,
                         std::shared_ptr<platform::gfx::BitmapFont>(platform::gfx::BitmapFont::createDefault(true)));
    });
    EXPECT_NE(std::get<platform::gfx::BitmapFont*>(read(world, nullptr, "story")), nullptr);
    // Names from data never leave the resources folder.
    for (const char* bad : {"\"../secret\"", "\"/etc/passwd\"", "\"fonts\\\\x\"", "\"a/../../b\""})
        EXPECT_THROW(read(world, nullptr, bad), platform::Error) << bad;
}

TEST(PropertyConversion, PropertySetKeepsTheFirstPlaceOfANameAddedTwice) {
    using zoltra::widgets::properties::Property;
    using zoltra::widgets::properties::PropertySet;
    const auto none = Property([](const zoltra::widgets::SuperWidget&) { return PropertyValue(1); },
                               [](zoltra::widgets::SuperWidget&, const PropertyValue&) {});
    // The trailing false is what isClonable reports, which lets the test tell this property from
    // the first one added as "a".
    const auto other = Property([](const zoltra::widgets::SuperWidget&) { return PropertyValue(2); },
                                [](zoltra::widgets::SuperWidget&, const PropertyValue&) {}, false);
    PropertySet set;
    // Adding "a" again replaces its property but not its place: the order stays a, b, while
    // get("a") now answers with `other`.
    set.add("a", none).add("b", none).add("a", other);
    std::vector<std::string> order;
    for (const auto& [name, property] : set) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(set.get("a")->isClonable());
    // An unknown name gives a null pointer, so the result needs a check before it is used.
    EXPECT_EQ(set.get("c"), nullptr);
}

} // namespace
