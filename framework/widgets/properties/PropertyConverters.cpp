/*
 * Turns property texts into numbers, fonts, drawables, animation frames and particle effects, and
 * turns numbers and fonts back into text. Asset converters translate a name into an asset id
 * through AssetNames and look that up in the context's assets. What happens to a name that yields
 * nothing depends on the kind: a font falls back to the default font, an image region to the
 * placeholder, while missing frames throw. The image and frame converters return the name next to
 * the asset, so both can be stored together.
 */
#include "framework/widgets/properties/PropertyConverters.h"

#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetKeys.h"
#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace zoltra::widgets::properties {

using app::assets::AssetTypeEngine;
using platform::gfx::BitmapFont;
using platform::gfx::TextureAtlas;

// The whole text must be a number once surrounding spaces are gone: " +1.5 " gives 1.5, "1.5x"
// throws.
float PropertyConverters::parseFloat(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check catches trailing characters, which from_chars would silently leave unread. A
    // number too large for a float arrives as an error and throws as well.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        throw platform::Error("", "\"" + std::string(text) + "\" is not a number");
    return value;
}

float PropertyConverters::string2float(std::string_view text) {
    // Only a text of length zero gets the default; one made of spaces reaches parseFloat and
    // throws.
    return parseFloat(text.empty() ? keys::DEFAULT_NUMBER_TEXT : text);
}

std::string PropertyConverters::float2string(std::optional<float> number) {
    // fmt writes the shortest text that reads back as the same float, so 0.1f gives "0.1". "null"
    // does not go back through string2float, which throws on it.
    return number ? fmt::format("{}", *number) : std::string("null");
}

std::string PropertyConverters::font2string(const WidgetContext& context, const BitmapFont* font) {
    return font == nullptr ? std::string() : AssetNames::fontName(context.assets(), *font);
}

// The result is never null: a font that is not found loaded is replaced by the default one.
BitmapFont* PropertyConverters::string2font(WidgetContext& context, std::string_view name) {
    if (name == keys::DEFAULT_FONT) return &context.defaultBitmapFont();
    BitmapFont* font = context.assets().getIfLoaded<BitmapFont>(AssetNames::fontId(context.assets(), name),
                                                                AssetTypeEngine::BITMAP_FONT);
    return font != nullptr ? font : &context.defaultBitmapFont();
}

float PropertyConverters::string2scale(std::string_view text) {
    const float f = parseFloat(text.empty() ? keys::DEFAULT_SCALE_TEXT : text);
    // Raises anything below MIN_SCALE to it. NaN, which parseFloat accepts, needs its own test
    // because it fails the comparison and would otherwise turn into MIN_SCALE.
    return f >= keys::MIN_SCALE || std::isnan(f) ? f : keys::MIN_SCALE;
}

DrawablePair PropertyConverters::string2drawablePair(const WidgetContext& context, std::string_view name) {
    const ImageName split = AssetNames::splitImageName(name);
    TextureAtlas& atlas = context.assets().get<TextureAtlas>(AssetNames::atlasId(context.assets(), split.atlas),
                                                             AssetTypeEngine::TEXTURE_ATLAS);
    if (DrawableRef drawable = context.refresher().makeDrawable(atlas, split.region))
        return {AssetNames::joinImageName(split.atlas, split.region), std::move(drawable)};
    // The name changes along with the drawable, so the pair does not claim the requested image
    // while holding the placeholder.
    return {std::string(keys::DEFAULT_IMAGE_NAME), context.placeholder()};
}

// Shared by both frame converters; forceLoad only selects how the atlas is fetched, and the checks
// are the same.
FramesPair PropertyConverters::framesOf(const WidgetContext& context, std::string_view name, bool forceLoad) {
    const ImageName split = AssetNames::splitImageName(name);
    const std::string id = AssetNames::atlasId(context.assets(), split.atlas);
    TextureAtlas& atlas = forceLoad ? context.assets().getForceLoad<TextureAtlas>(id, AssetTypeEngine::TEXTURE_ATLAS)
                                    : context.assets().get<TextureAtlas>(id, AssetTypeEngine::TEXTURE_ATLAS);
    // A name carrying the index mark picks out a single frame, whereas findRegions is meant to
    // gather all that share a name.
    if (split.region.find(keys::FRAME_INDEX_MARK) != std::string::npos)
        throw platform::Error("", "the frames \"" + std::string(name) +
                                      "\" name one numbered region; frames name all regions of one name");
    std::vector<platform::gfx::TextureRegion*> frames;
    // Stores plain pointers as their base type, in the order findRegions gives; no region is
    // copied.
    for (platform::gfx::AtlasRegion* region : atlas.findRegions(split.region)) frames.push_back(region);
    // Callers can rely on at least one frame.
    if (frames.empty())
        throw platform::Error("", "the atlas " + split.atlas + " has no region named \"" + split.region + "\"");
    return {AssetNames::joinImageName(split.atlas, split.region), std::move(frames)};
}

FramesPair PropertyConverters::string2framesPair(const WidgetContext& context, std::string_view name) {
    return framesOf(context, name, false);
}

FramesPair PropertyConverters::string2framesPairForceLoad(const WidgetContext& context, std::string_view name) {
    return framesOf(context, name, true);
}

// Shared by both particle converters, with forceLoad choosing the lookup as in framesOf. The name
// is returned exactly as given, not split and rejoined like an image name.
ParticlesPair PropertyConverters::effectOf(const WidgetContext& context, std::string_view name, bool forceLoad) {
    const std::string id = AssetNames::particlesId(context.assets(), name);
    const platform::fx::ParticleEffect& effect =
        forceLoad ? context.assets().getForceLoad<platform::fx::ParticleEffect>(id, AssetTypeEngine::PARTICLE)
                  : context.assets().get<platform::fx::ParticleEffect>(id, AssetTypeEngine::PARTICLE);
    // Hands out a copy rather than the effect held by the assets, which is only read here through
    // a const reference.
    return {std::string(name), effect.copy()};
}

ParticlesPair PropertyConverters::string2particlesPair(const WidgetContext& context, std::string_view name) {
    return effectOf(context, name, false);
}

ParticlesPair PropertyConverters::string2particlesPairForceLoad(const WidgetContext& context, std::string_view name) {
    return effectOf(context, name, true);
}

} // namespace zoltra::widgets::properties
