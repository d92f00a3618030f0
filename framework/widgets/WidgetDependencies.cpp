/*
 * Walks a parsed widget tree and collects the asset files it names. The class member selects the
 * kind, the kind decides which members are read as asset names, and each name becomes a path in
 * one of three lists. Calling add repeatedly on one object merges several widgets, and a throw
 * partway keeps what was already added.
 */
#include "framework/widgets/WidgetDependencies.h"

#include "framework/widgets/AssetNames.h"
#include "framework/widgets/SuperType.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetKeys.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace zoltra::widgets {

namespace {
// The linear search drops repeats while keeping first-named order.
void once(std::vector<std::string>& list, std::string path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(std::move(path));
}
bool among(std::string_view key, std::span<const std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

WidgetDependencies WidgetDependencies::of(const platform::json::Value& widget) {
    WidgetDependencies dependencies;
    dependencies.add(widget);
    return dependencies;
}

void WidgetDependencies::add(const platform::json::Value& widget) {
    if (!widget.isObject()) throw platform::Error("", "a widget is an object");
    const platform::json::Value* className = widget.find(keys::CLASS);
    // A missing class member, one that is not a string and an unknown name all end as null and
    // share the error below.
    const SuperType* kind =
        className != nullptr && className->isString() ? SuperType::byClassName(className->asString()) : nullptr;
    if (kind == nullptr) throw platform::Error("", "a widget object names no widget kind");
    // A text button is in both groups, so its font and its state images are both collected.
    const bool fontKind = *kind == SuperType::LABEL || *kind == SuperType::TEXTBUTTON;
    const bool imageKind = *kind == SuperType::IMAGE || *kind == SuperType::IMAGEBUTTON ||
                           *kind == SuperType::TEXTBUTTON || *kind == SuperType::ANIMATION;
    for (const auto& [key, value] : widget.asObject()) {
        // Children are followed whatever the kind; a children value that is not an array matches
        // no branch and is ignored.
        if (key == keys::CHILDREN && value.isArray()) {
            for (const platform::json::Value& child : value.asArray()) add(child);
        } else if (fontKind && among(key, keys::FONT_MEMBERS)) {
            const std::string name = SuperWidgetBuilder::memberText(value);
            if (name != keys::DEFAULT_FONT) once(fonts, AssetNames::fontPath(name));
        } else if (imageKind && among(key, keys::IMAGE_MEMBERS)) {
            const std::string name = SuperWidgetBuilder::memberText(value);
            // For example, "ui/logo" and "ui/star" both give images/ui/ui.atlas, which is stored
            // once.
            if (name != keys::EMPTY_IMAGE_NAME)
                once(atlases, AssetNames::atlasPath(AssetNames::splitImageName(name).atlas));
        } else if (*kind == SuperType::PARTICLE && among(key, keys::EFFECT_MEMBERS)) {
            const std::string name = SuperWidgetBuilder::memberText(value);
            if (name != keys::EMPTY_PARTICLES_NAME) once(effects, AssetNames::particlesPath(name));
        }
    }
}

} // namespace zoltra::widgets
