#pragma once
// Builds live widgets from the widget JSON of stage layout files (format: WidgetKeys.h) and
// writes widgets back in that format.
//
// Reading, member by member in file order: the class member names the kind (through SuperType's
// closed registry), the children member (groups only) holds child widget objects, every other
// member sets the property of its name, converted to the type of the value the property holds:
//
//   text            the member's text; "$key" (a text that begins with the mark) is the special
//                   strings table's text for key, when the table is loaded and holds it
//   float, integer  a number (or a text of one)
//   boolean         true or false
//   font            a font name: the registry's font (loaded now when it is not yet), or the
//                   built-in font for the reserved name
//   colour          [a] (alpha alone, black) or [r, g, b] or [r, g, b, a], clamped to 0..1
//   play mode       its constant name
//   image           "atlas/region" (or "atlas/region#index"); a region the atlas lacks gives the
//                   skin's placeholder; the empty image name gives it too
//   frames          "atlas/region": every region of that name
//   effect          an effect name; the empty name gives no effect
//
// Failures name the file and the widget (and the member): a text that is not JSON, a first
// member that is not the class member, a kind that does not exist, children on a kind that is
// not a group, a member that names no property, a value that cannot be converted (an asset name
// that leaves the resources folder, an atlas or effect that is not loaded, an index out of
// range, a broken offsets text) or a child that fails (its group fails with it). `build` throws
// them as platform::Error. `deserialize` throws those of the text as a whole (not JSON, with the
// line and column; not an object; a first member that is not the class member) and writes the
// others to the log and gives no widget.
//
// The platform's JSON reader refuses a member name given twice in one object, so a property
// can be set only once per widget object.

#include "framework/widgets/SuperType.h"
#include "framework/widgets/SuperWidget.h"
#include "framework/widgets/properties/PropertyValue.h"
#include "platform/core/json/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace zoltra::widgets {

class WidgetContext;

class SuperWidgetBuilder {
public:
    // Where a widget text comes from, for messages: the stage file and the widget's name there.
    struct Source {
        std::string file;
        std::string widget;
    };

    // The widget, or none (and a log line naming the file, the widget and the cause); throws
    // platform::Error naming the file, the widget and the cause for a text that is no widget object.
    static std::unique_ptr<SuperWidget> deserialize(std::string_view text, WidgetContext& context,
                                                    const Source& source = {});
    // The widget; throws platform::Error naming source.file, the widget and the cause.
    static std::unique_ptr<SuperWidget> build(std::string_view text, WidgetContext& context, const Source& source = {});
    static std::unique_ptr<SuperWidget> buildObject(const platform::json::Value& object, WidgetContext& context,
                                                    const Source& source = {});

    // One member converted to the type of `current` for a widget of `kind` (none for a missing
    // member). Throws platform::Error without a file.
    static properties::PropertyValue getNodeValue(const SuperType& kind, const properties::PropertyValue& current,
                                                  const platform::json::Value* member, WidgetContext& context);

    // --- writing ------------------------------------------------------------------------------
    // A writer that puts `classTag` in the class member of widgets of that kind.
    SuperWidgetBuilder(const SuperType& widgetClass, std::string classTag);
    std::string serialize(const SuperWidget& widget) const;
    // The widget object of a widget (and of its children), with the qualified kind names.
    static platform::json::Value toJson(const SuperWidget& widget);
    // Half-up to `decimals` decimals.
    static float round(float value, int decimals);
    // Decimals the writer keeps.
    static constexpr int DECIMALS = 3;

    // The text of a plain member value (a string as it stands, numbers and booleans as written);
    // an array or an object throws platform::Error.
    static std::string memberText(const platform::json::Value& value);

private:
    static platform::json::Value parse(std::string_view text, const Source& source);
    // A widget object begins with its class member.
    static void checkHead(const platform::json::Value& object, const Source& source);
    static platform::json::Value toJson(const SuperWidget& widget, const SuperType* taggedKind, std::string_view tag);

    const SuperType* widgetClass;
    std::string classTag;
};

} // namespace zoltra::widgets
