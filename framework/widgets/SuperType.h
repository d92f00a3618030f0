#pragma once
// The widget kinds: the closed registry through which stage files name the kind of each widget
// (by its qualified name, WidgetKeys.h), and through which the builder reaches a kind's shared
// property set and makes new widgets of it.

#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/properties/PropertySet.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <typeindex>

namespace zoltra::widgets {

class SuperWidget;
class WidgetContext;

class SuperType {
public:
    static const SuperType NONE, LABEL, IMAGE, ANIMATION, PARTICLE, IMAGEBUTTON, TEXTBUTTON, GROUP;

    // The display name.
    std::string_view toString() const { return name_; }
    std::string_view constantName() const { return constant_; }
    // The qualified name stage files use ("zoltra.widgets.SuperLabel"); empty for NONE.
    std::string_view className() const { return className_; }
    int ordinal() const { return ordinal_; }
    // The kind's type; none for NONE.
    std::optional<std::type_index> getWidgetClass() const;
    // The kind's shared property set; NONE has none.
    const properties::PropertySet* getPropertySet() const;
    // A new default widget of the kind. NONE makes none (and is a caller error).
    std::unique_ptr<SuperWidget> createNewInstance(WidgetContext& context) const;

    // The first constant of that type; NONE for a type that is no kind.
    static const SuperType& getType(std::type_index type);
    static std::span<const SuperType* const> values();
    // By constant name ("TEXTBUTTON").
    static const SuperType* valueOf(std::string_view constantName);
    // By qualified name, as the class member of a widget object gives it.
    static const SuperType* byClassName(std::string_view qualifiedName);

    bool operator==(const SuperType& other) const { return ordinal_ == other.ordinal_; }

private:
    constexpr SuperType(int ordinal, std::string_view constant, std::string_view name, std::string_view className)
        : ordinal_(ordinal), constant_(constant), name_(name), className_(className) {}

    int ordinal_;
    std::string_view constant_;
    std::string_view name_;
    std::string_view className_;
};

inline constexpr SuperType SuperType::NONE{0, "NONE", "NONE", ""};
inline constexpr SuperType SuperType::LABEL{1, "LABEL", "LABEL", keys::LABEL_CLASS};
inline constexpr SuperType SuperType::IMAGE{2, "IMAGE", "IMAGE", keys::IMAGE_CLASS};
inline constexpr SuperType SuperType::ANIMATION{3, "ANIMATION", "ANIMATION", keys::ANIMATION_CLASS};
inline constexpr SuperType SuperType::PARTICLE{4, "PARTICLE", "PARTICLE", keys::PARTICLES_CLASS};
inline constexpr SuperType SuperType::IMAGEBUTTON{5, "IMAGEBUTTON", keys::IMAGE_BUTTON_DISPLAY_NAME,
                                                  keys::IMAGE_BUTTON_CLASS};
inline constexpr SuperType SuperType::TEXTBUTTON{6, "TEXTBUTTON", keys::TEXT_BUTTON_DISPLAY_NAME,
                                                 keys::TEXT_BUTTON_CLASS};
inline constexpr SuperType SuperType::GROUP{7, "GROUP", "GROUP", keys::GROUP_CLASS};

} // namespace zoltra::widgets
