#pragma once
// The values widget properties hold. A property decides its value's type; the builder converts a
// JSON member to the type of the value the property currently holds.
//
// Holds: DrawableRef, DrawablePair, FramesPair, ParticlesPair, PropertyValue, valueAs.
//
// Pairs carry the name a stage file writes beside the object it stands for:
//   DrawablePair   image name ("atlas/region") and the drawable shown for it
//   FramesPair     image name and the atlas regions of that name, in index order
//   ParticlesPair  effect name and an effect of its own (a copy)

#include "framework/types/SimplePair.h"
#include "platform/core/Error.h"
#include "platform/fx/Animation.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Drawable.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::gfx {
class BitmapFont;
class TextureRegion;
} // namespace platform::gfx

namespace zoltra::widgets::properties {

// A drawable a widget shows: made for the widget (it shares the ownership) or borrowed from a
// skin (held without ownership); compared by identity.
using DrawableRef = std::shared_ptr<platform::ui::Drawable>;
// A drawable owned elsewhere (the skin's placeholder, say), held without ownership.
inline DrawableRef borrowed(platform::ui::Drawable& drawable) {
    return DrawableRef(std::shared_ptr<platform::ui::Drawable>(), &drawable);
}

using DrawablePair = types::SimplePair<std::string, DrawableRef>;
using FramesPair = types::SimplePair<std::string, std::vector<platform::gfx::TextureRegion*>>;
using ParticlesPair = types::SimplePair<std::string, platform::fx::ParticleEffect>;

// None (std::monostate) stands for a property whose getter has nothing to give.
using PropertyValue = std::variant<std::monostate, std::string, float, int, double, bool, std::vector<float>, char,
                                   platform::gfx::BitmapFont*, platform::gfx::Color, platform::fx::PlayMode,
                                   DrawablePair, FramesPair, ParticlesPair>;

// The readable name of the value's type, for messages.
const char* valueTypeName(const PropertyValue& value);

// The value as T; throws platform::Error (no file) when it holds another type.
template <class T> const T& valueAs(const PropertyValue& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw platform::Error("", std::string("a value of type ") + valueTypeName(PropertyValue(T{})) +
                                  " was expected, not " + valueTypeName(value));
}

} // namespace zoltra::widgets::properties
