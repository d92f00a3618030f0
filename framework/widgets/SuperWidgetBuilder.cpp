/*
 * Converts widgets to JSON objects and back. Reading goes through parse and checkHead to
 * buildObject, which makes a default widget of the kind named by the first member, then sets the
 * other members through the kind's property set and calls itself for children. The type a property
 * currently holds selects the decoder in getNodeValue, and toJson visits the same variant to write
 * it. Failures become a WidgetError naming file and widget; build lets it through, while
 * deserialize logs errors raised after the head check and returns null.
 */
#include "framework/widgets/SuperWidgetBuilder.h"

#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/custom/StringsTable.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/TextureRegionAnimation.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/properties/PropertyConverters.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/json/Json.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace zoltra::widgets {

using app::assets::AssetTypeCustom;
using app::assets::AssetTypeEngine;
using platform::json::Value;
using properties::DrawablePair;
using properties::FramesPair;
using properties::ParticlesPair;
using properties::PropertyConverters;
using properties::PropertyValue;

namespace {

const platform::Logger& log() {
    static const platform::Logger logger{"SuperWidgetBuilder"};
    return logger;
}

// An error already naming the file and the widget: passed up through the enclosing groups as it is.
class WidgetError : public platform::Error {
public:
    using platform::Error::Error;
};

// Never returns, so code after a failed check can rely on the condition: buildObject uses kind
// without a further test.
[[noreturn]] void fail(const SuperWidgetBuilder::Source& source, const std::string& cause) {
    throw WidgetError(source.file,
                      "widget " + (source.widget.empty() ? std::string("(unnamed)") : source.widget) + ": " + cause);
}

// How a member's value reads in a message.
std::string shown(const Value& value) {
    // The quotes let a reader of the message tell the text "5" from the number 5.
    if (value.isString()) return "\"" + value.asString() + "\"";
    return platform::json::write(value);
}

// Replaces a marked text by its entry in the strings table: the part after the mark is the key. A
// text without the mark, a table that is not loaded and an unknown key all give the text back
// unchanged, mark included.
std::string specialString(const std::string& text, WidgetContext& context) {
    // The test for an empty text has to come first, since front() needs a character.
    if (text.empty() || text.front() != keys::SPECIAL_STRING_MARK) return text;
    const auto* table = context.assets().getIfLoaded<app::assets::custom::StringsTable>(
        AssetNames::specialStringsId(context.assets()), AssetTypeCustom::STRINGSTABLE);
    if (table == nullptr) return text;
    const std::string* found = table->get(std::string_view(text).substr(1));
    return found != nullptr ? *found : text;
}

// A text member goes through the shared converter, so 1.5 and "1.5" are both accepted.
float numberOf(const Value& value) {
    if (value.isNumber()) return static_cast<float>(value.asDouble());
    return PropertyConverters::string2float(SuperWidgetBuilder::memberText(value));
}

// A whole number within 32 bits, written as a number or as a text (blanks around it allowed).
int wholeNumberOf(const Value& value) {
    if (value.isNumber()) return value.asInt();
    const std::string text = SuperWidgetBuilder::memberText(value);
    // Only a text that is empty from the start takes the default number. One made of blanks is
    // trimmed to nothing below and refused. The view points into text, which therefore has to stay
    // alive until parsing is done.
    std::string_view t = text.empty() ? keys::DEFAULT_NUMBER_TEXT : std::string_view(text);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), number);
    // The end check refuses trailing characters, as in "12px", and the error code reports a number
    // that does not fit into an int.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        throw platform::Error("", shown(value) + " is not a whole number within 32 bits");
    return number;
}

platform::gfx::Color colorOf(const Value& value) {
    std::vector<float> numbers;
    const auto take = [&](const Value& v) {
        if (!v.isNumber()) throw platform::Error("", "a colour holds numbers, not " + shown(v));
        numbers.push_back(static_cast<float>(v.asDouble()));
    };
    if (value.isArray()) {
        for (const Value& v : value.asArray()) take(v);
    } else if (value.isObject()) {
        // Member names play no part: the values count in the order in which the object holds them.
        for (const auto& member : value.asObject()) take(member.second);
    } else {
        throw platform::Error("", "a colour is a list of 1, 3 or 4 numbers");
    }
    platform::gfx::Color c{0, 0, 0, 0};
    if (numbers.size() == 1) {
        // A single number is the alpha of black: [0.5] gives r, g and b of 0 with alpha 0.5.
        c.a = numbers[0];
    } else {
        float* components[] = {&c.r, &c.g, &c.b, &c.a};
        // Components are filled by position, and numbers after the fourth are ignored.
        for (std::size_t i = 0; i < std::min<std::size_t>(numbers.size(), 4); ++i) *components[i] = numbers[i];
    }
    return c.clamp();
}

// Tries three sources in turn: the built-in font for the default name, a font that the registry
// has already loaded, and a load on the spot. A stage file may thus name a font that was not
// preloaded, whereas drawablePairOf demands a loaded atlas.
platform::gfx::BitmapFont* fontOf(const std::string& name, WidgetContext& context) {
    if (name == keys::DEFAULT_FONT) return &context.defaultBitmapFont();
    app::assets::IAssets& assets = context.assets();
    const std::string id = AssetNames::fontId(assets, name);
    if (auto* font = assets.getIfLoaded<platform::gfx::BitmapFont>(id, AssetTypeEngine::BITMAP_FONT)) return font;
    // The registry's font loader filters font pages linearly unless told otherwise.
    log().info("font not preloaded, loading now: {}", id);
    return &assets.getForceLoad<platform::gfx::BitmapFont>(id, AssetTypeEngine::BITMAP_FONT);
}

DrawablePair drawablePairOf(const std::string& name, WidgetContext& context) {
    // Answered here because the empty name stands for the placeholder and has no atlas to look up.
    if (name == keys::EMPTY_IMAGE_NAME) return {name, context.placeholder()};
    DrawablePair pair(name, {});
    // The pair takes the widget's place in the refresh. The getter returns an empty drawable so
    // that the placeholder check does not end the refresh early, and the setters write into the
    // pair. A region missing from a loaded atlas leaves the placeholder with the empty image name;
    // an atlas that is not loaded makes the fetch throw.
    context.refresher().refreshImage(
        SuperWidgetAssetRefresher::Lookup::mustBeLoaded(context.assets()), [] { return properties::DrawableRef(); },
        [&pair](properties::DrawableRef d) { pair.second = std::move(d); }, [&name] { return name; },
        [&pair](std::string n) { pair.first = std::move(n); });
    return pair;
}

} // namespace

// Lets a text property accept any plain JSON value: true becomes "true" and null becomes "null".
// Lists and objects throw.
std::string SuperWidgetBuilder::memberText(const Value& value) {
    switch (value.type()) {
    case Value::Type::String: return value.asString();
    case Value::Type::Bool: return value.asBool() ? "true" : "false";
    case Value::Type::Null: return "null";
    case Value::Type::Number:
        // Integers take their own path and are written without a fraction, so 5 reads "5" and 2.5
        // reads "2.5".
        return value.isInteger() ? std::to_string(value.asInt64()) : fmt::format("{}", value.asDouble());
    default: throw platform::Error("", shown(value) + " is no plain value");
    }
}

PropertyValue SuperWidgetBuilder::getNodeValue(const SuperType& kind, const PropertyValue& current, const Value* member,
                                               WidgetContext& context) {
    // An absent member gives the empty alternative of the variant, not a default value.
    if (member == nullptr) return std::monostate{};
    const Value& v = *member;
    // Only the type of the current value is used, not its content. The same member "7" becomes the
    // text "7" for a string property, 7.0 for a float and 7 for an int.
    return std::visit(
        [&](const auto& now) -> PropertyValue {
            using T = std::decay_t<decltype(now)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return specialString(memberText(v), context);
            } else if constexpr (std::is_same_v<T, float>) {
                return numberOf(v);
            } else if constexpr (std::is_same_v<T, int>) {
                return wholeNumberOf(v);
            } else if constexpr (std::is_same_v<T, double>) {
                // A JSON number keeps its double precision; a text passes through numberOf and so
                // through float.
                return v.isNumber() ? v.asDouble() : static_cast<double>(numberOf(v));
            } else if constexpr (std::is_same_v<T, bool>) {
                if (v.isBool()) return v.asBool();
                const std::string text = memberText(v);
                // The match is exact: the text "true" is accepted beside the JSON value, but
                // "True" is refused.
                if (text == "true" || text == "false") return text == "true";
                throw platform::Error("", shown(v) + " is neither true nor false");
            } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                if (!v.isArray()) throw platform::Error("", "a list of numbers was expected, not " + shown(v));
                std::vector<float> numbers;
                // Elements may be numbers or texts, and one bad element fails the whole list.
                for (const Value& e : v.asArray()) numbers.push_back(numberOf(e));
                return numbers;
            } else if constexpr (std::is_same_v<T, char>) {
                const std::string text = memberText(v);
                // The size counts bytes, so a character that takes several bytes in UTF-8 is
                // refused.
                if (text.size() != 1) throw platform::Error("", shown(v) + " is not one character");
                return text.front();
            } else if constexpr (std::is_same_v<T, platform::gfx::BitmapFont*>) {
                return fontOf(memberText(v), context);
            } else if constexpr (std::is_same_v<T, platform::gfx::Color>) {
                return colorOf(v);
            } else if constexpr (std::is_same_v<T, platform::fx::PlayMode>) {
                const std::string text = memberText(v);
                if (auto mode = playModeByName(text)) return *mode;
                throw platform::Error("", "\"" + text + "\" is no play mode");
            } else if constexpr (std::is_same_v<T, DrawablePair>) {
                // For these three kinds the name is resolved to a drawable at once; any other kind
                // gets the plain text back.
                if (kind == SuperType::IMAGE || kind == SuperType::IMAGEBUTTON || kind == SuperType::TEXTBUTTON)
                    return drawablePairOf(memberText(v), context);
                return memberText(v);
            } else if constexpr (std::is_same_v<T, FramesPair>) {
                const std::string name = memberText(v);
                // The empty name gives a single frame with the placeholder region, so the list of
                // frames is not empty.
                if (name == keys::EMPTY_IMAGE_NAME)
                    return FramesPair(name, std::vector<platform::gfx::TextureRegion*>{&context.placeholderRegion()});
                return PropertyConverters::string2framesPair(context, name);
            } else if constexpr (std::is_same_v<T, ParticlesPair>) {
                const std::string name = memberText(v);
                // The empty name is paired with a default effect, without asking the converter to
                // look anything up.
                if (name == keys::EMPTY_PARTICLES_NAME) return ParticlesPair(name, platform::fx::ParticleEffect());
                return PropertyConverters::string2particlesPair(context, name);
            } else {
                return memberText(v);
            }
        },
        current);
}

std::unique_ptr<SuperWidget> SuperWidgetBuilder::deserialize(std::string_view text, WidgetContext& context,
                                                             const Source& source) {
    // A text that is no widget object at all is a broken file: that reaches the caller.
    const Value object = parse(text, source);
    // buildObject checks the head again, but from inside the try block. Checking here as well lets
    // a wrong head reach the caller as an exception instead of ending as a logged null.
    checkHead(object, source);
    try {
        return buildObject(object, context, source);
    } catch (const platform::Error& e) {
        // An error in a nested child arrives here too, so one bad child refuses the whole widget
        // tree.
        log().error("widget refused: {}", e.what());
        return nullptr;
    }
}

// Unlike deserialize, passes errors to the caller, those about single members included.
std::unique_ptr<SuperWidget> SuperWidgetBuilder::build(std::string_view text, WidgetContext& context,
                                                       const Source& source) {
    return buildObject(parse(text, source), context, source);
}

Value SuperWidgetBuilder::parse(std::string_view text, const Source& source) {
    try {
        return platform::json::parse(text, source.file);
    } catch (const platform::Error& e) {
        // Only the cause is passed on, because fail adds the file and the widget itself.
        fail(source, e.cause());
    }
}

void SuperWidgetBuilder::checkHead(const Value& object, const Source& source) {
    // The test for an empty object protects the access to the first member below.
    if (!object.isObject() || object.asObject().empty())
        fail(source, "a widget is an object that begins with its class");
    const std::string& first = object.asObject().front().first;
    // buildObject takes the first member as the class and starts its loop at the second, so no
    // other position will do.
    if (first != keys::CLASS)
        fail(source, "the first member is \"" + first + "\", not \"" + std::string(keys::CLASS) + "\"");
}

std::unique_ptr<SuperWidget> SuperWidgetBuilder::buildObject(const Value& object, WidgetContext& context,
                                                             const Source& source) {
    // Children and calls from build arrive here without an earlier check.
    checkHead(object, source);
    const platform::json::Object& members = object.asObject();
    const Value& className = members.front().second;
    // A class that is not a string gives null as well and so ends in the same message as an
    // unknown name.
    const SuperType* kind = className.isString() ? SuperType::byClassName(className.asString()) : nullptr;
    if (kind == nullptr) fail(source, shown(className) + " names no widget kind");

    // Members missing from the file leave the values of this default widget in place.
    std::unique_ptr<SuperWidget> widget = kind->createNewInstance(context);
    const properties::PropertySet& set = widget->getPropertySet();
    for (std::size_t m = 1; m < members.size(); ++m) {
        const auto& [key, value] = members[m];
        if (key == keys::CHILDREN) {
            auto* group = dynamic_cast<SuperGroup*>(widget.get());
            if (group == nullptr) fail(source, "a " + std::string(kind->toString()) + " has no children");
            if (!value.isArray()) fail(source, "the children are a list of widgets");
            const platform::json::Array& children = value.asArray();
            for (std::size_t i = 0; i < children.size(); ++i) {
                // The child's path extends its parent's: the third child gets the parent's path, a
                // slash, the children key and [2]. Deeper levels append in the same way, so a
                // message points to the exact widget.
                const Source childSource{source.file,
                                         (source.widget.empty() ? std::string("(unnamed)") : source.widget) + "/" +
                                             std::string(keys::CHILDREN) + "[" + std::to_string(i) + "]"};
                std::unique_ptr<SuperWidget> child = buildObject(children[i], context, childSource);
                // Ownership passes to the group below, but the object stays the same, so this
                // reference remains usable after the move.
                platform::scene::Actor& actor = child->actor();
                // The position is read before the child is added and set again afterwards, so the
                // values from the file hold whatever adding does to them.
                const float x = actor.getX(), y = actor.getY();
                group->addActor(SuperWidget::toActor(std::move(child)));
                actor.setPosition(x, y);
            }
            continue;
        }
        const properties::Property* property = set.get(key);
        // An unknown member fails the widget instead of being skipped, so a misspelt key shows up
        // at once.
        if (property == nullptr)
            fail(source, "a " + std::string(kind->toString()) + " has no property \"" + key + "\"");
        try {
            // The current value is read first because its type tells getNodeValue how to decode
            // the member.
            property->set(*widget, getNodeValue(*kind, property->get(*widget), &value, context));
        } catch (const WidgetError&) {
            // This handler has to precede the one for the base class, which would wrap the message
            // a second time.
            throw;
        } catch (const platform::Error& e) {
            // An error that names a file of its own is quoted in full; otherwise the cause is
            // enough, as fail adds the stage file.
            fail(source, "member " + key + " = " + shown(value) + ": " + (e.file().empty() ? e.cause() : e.what()));
        }
    }
    return widget;
}

SuperWidgetBuilder::SuperWidgetBuilder(const SuperType& kind, std::string tag)
    : widgetClass(&kind), classTag(std::move(tag)) {}

std::string SuperWidgetBuilder::serialize(const SuperWidget& widget) const {
    // The tag replaces the qualified class name for widgets of the builder's kind, nested children
    // included; other kinds keep their qualified names.
    return platform::json::write(toJson(widget, widgetClass, classTag));
}

// Without a tagged kind, each widget is written with its qualified class name.
Value SuperWidgetBuilder::toJson(const SuperWidget& widget) { return toJson(widget, nullptr, {}); }

// Adding 0.5 before floor sends halves upwards: with two decimals 0.125 becomes 13 / 100 = 0.13,
// while -0.125 becomes -12 / 100 = -0.12. The steps run in double, and only the result is narrowed
// to float.
float SuperWidgetBuilder::round(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::floor(static_cast<double>(value) * scale + 0.5) / scale);
}

Value SuperWidgetBuilder::toJson(const SuperWidget& widget, const SuperType* taggedKind, std::string_view tag) {
    WidgetContext& context = widget.context();
    const SuperType& kind = widget.getType();
    Value object = Value::object();
    // Set before any property, because checkHead accepts an object only if the class is its first
    // member.
    object.set(keys::CLASS,
               taggedKind != nullptr && *taggedKind == kind ? std::string(tag) : std::string(kind.className()));
    // Fetched once for all properties of this widget; null when the table is not loaded, and texts
    // are then written as they are.
    const auto* table = context.assets().getIfLoaded<app::assets::custom::StringsTable>(
        AssetNames::specialStringsId(context.assets()), AssetTypeCustom::STRINGSTABLE);
    for (const auto& [name, property] : widget.getPropertySet()) {
        const PropertyValue value = property.get(widget);
        Value written = std::visit(
            [&](const auto& v) -> Value {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    // A null value marks a property with nothing to write and is dropped after the
                    // visit.
                    return Value();
                } else if constexpr (std::is_same_v<T, std::string>) {
                    // Reverses specialString: a text found in the table is written as the mark and
                    // its key, so the file holds the key instead of the wording.
                    if (table != nullptr)
                        if (const std::string* key = table->getKey(v))
                            return std::string(1, keys::SPECIAL_STRING_MARK) + *key;
                    return v;
                } else if constexpr (std::is_same_v<T, float>) {
                    return Value(round(v, DECIMALS));
                } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, double>) {
                    return Value(v);
                } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                    Value list = Value::array();
                    for (float f : v) list.push(round(f, DECIMALS));
                    return list;
                } else if constexpr (std::is_same_v<T, char>) {
                    return std::string(1, v);
                } else if constexpr (std::is_same_v<T, platform::gfx::BitmapFont*>) {
                    return PropertyConverters::font2string(context, v);
                } else if constexpr (std::is_same_v<T, platform::gfx::Color>) {
                    Value list = Value::array();
                    // The order r, g, b, a is the one in which colorOf assigns the numbers when
                    // reading.
                    for (float f : {v.r, v.g, v.b, v.a}) list.push(round(f, DECIMALS));
                    return list;
                } else if constexpr (std::is_same_v<T, platform::fx::PlayMode>) {
                    return std::string(playModeName(v));
                } else {
                    // The remaining alternatives are pairs of a name and an asset; the name alone
                    // is written, and reading resolves it again.
                    return v.first;
                }
            },
            value);
        if (!written.isNull()) object.set(name, std::move(written));
    }
    if (const auto* group = dynamic_cast<const SuperGroup*>(&widget)) {
        Value children = Value::array();
        // Actors in the group that are not stage widgets are left out. The tag is passed down so
        // that nested widgets of the tagged kind carry it too.
        for (platform::scene::Actor* child : group->getChildren())
            if (SuperWidget* w = SuperWidget::of(*child)) children.push(toJson(*w, taggedKind, tag));
        // A group with no widget children gets no children member, which reads back as an empty
        // group.
        if (children.size() > 0) object.set(keys::CHILDREN, std::move(children));
    }
    return object;
}

} // namespace zoltra::widgets
