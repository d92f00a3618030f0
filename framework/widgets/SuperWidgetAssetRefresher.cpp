/*
 * Looks up assets by name and hands either the asset or a fallback to the widget's setters. Each
 * refresh first reads the current state through a getter and stops early when there is nothing to
 * resolve; otherwise AssetNames supplies the registry identifier and the lookup fetches it. The
 * lookup decides whether an asset that is not loaded gives null or throws, which lets the builder
 * reuse the routine that widgets use for a refresh.
 */
#include "framework/widgets/SuperWidgetAssetRefresher.h"

#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/widgets/AssetNames.h"
#include "framework/widgets/WidgetKeys.h"
#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Skin.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace zoltra::widgets {

using app::assets::AssetTypeEngine;
using properties::DrawableRef;

SuperWidgetAssetRefresher::SuperWidgetAssetRefresher(platform::ui::Skin& skin,
                                                     std::function<platform::gfx::BitmapFont&()> defaultFont)
    : skin_(skin), defaultFont_(std::move(defaultFont)) {}

DrawableRef SuperWidgetAssetRefresher::placeholder() const { return properties::borrowed(skin_.getPlaceholder()); }

bool SuperWidgetAssetRefresher::isPlaceholder(const DrawableRef& drawable) const {
    // An empty reference does not count as the placeholder, so refreshImage goes on to resolve the
    // name.
    return drawable && skin_.isPlaceholder(*drawable);
}

DrawableRef SuperWidgetAssetRefresher::makeDrawable(platform::gfx::TextureAtlas& atlas, std::string_view name) const {
    const platform::gfx::AtlasRegion* region = nullptr;
    // "region#2" is split at the mark into the sequence "region" and the index text "2"; a name
    // without a mark is looked up whole.
    if (const std::size_t mark = name.find(keys::FRAME_INDEX_MARK); mark != std::string_view::npos) {
        const std::string_view sequence = name.substr(0, mark);
        const std::string_view indexText = name.substr(mark + 1);
        // Tested before the number is parsed, so that "region#1#2", whose index text would be
        // "1#2", gets a message of its own.
        if (indexText.find(keys::FRAME_INDEX_MARK) != std::string_view::npos)
            throw platform::Error("", "the region name \"" + std::string(name) + "\" holds more than one '" +
                                          keys::FRAME_INDEX_MARK + "'");
        int index = 0;
        const auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars stops at the first character that does not fit, so the end is compared too:
        // "2x" is refused, as are an empty index and one too large for an int.
        if (error != std::errc() || end != indexText.data() + indexText.size() || indexText.empty())
            throw platform::Error("", "the region index of \"" + std::string(name) + "\" is not a whole number");
        // The clamp below limits only the upper side; a negative index would turn into a huge one
        // in the cast.
        if (index < 0)
            throw platform::Error("", "the region index of \"" + std::string(name) +
                                          "\" is negative: a sequence has no region before its first");
        const std::vector<platform::gfx::AtlasRegion*> regions = atlas.findRegions(sequence);
        if (regions.empty()) return {};
        // With four regions, index 9 becomes min(3, 9) = 3, the last one. The empty case has
        // returned already, so the upper limit is at least 0.
        region = regions[static_cast<std::size_t>(std::min<int>(static_cast<int>(regions.size()) - 1, index))];
    } else {
        region = atlas.findRegion(name);
        if (region == nullptr) return {};
    }
    return std::make_shared<platform::ui::TextureRegionDrawable>(*region);
}

void SuperWidgetAssetRefresher::refreshFont(const Lookup& lookup, const Getter<platform::gfx::BitmapFont*>& getFont,
                                            const Setter<platform::gfx::BitmapFont*>& setFont) const {
    platform::gfx::BitmapFont* current = getFont();
    assert(current != nullptr && "a font refresh needs a current font");
    if (current == nullptr) return;
    // The name is worked out from the font object itself, since no getter supplies one as there is
    // for images.
    const std::string name = AssetNames::fontName(lookup.assets(), *current);
    if (name == keys::DEFAULT_FONT) return;
    platform::gfx::BitmapFont* found = nullptr;
    // Both forming the identifier and fetching are covered, so a platform::Error from either ends
    // in the built-in font.
    try {
        found = lookup.fetch<platform::gfx::BitmapFont>(AssetNames::fontId(lookup.assets(), name),
                                                        AssetTypeEngine::BITMAP_FONT);
    } catch (const platform::Error&) {
        // A font that was not loaded from the font folder has no identifier to look up.
        found = nullptr;
    }
    // The default font function is called only when the fallback is needed.
    setFont(found != nullptr ? found : &defaultFont_());
}

void SuperWidgetAssetRefresher::refreshImage(const Lookup& lookup, const Getter<DrawableRef>& getDrawable,
                                             const Setter<DrawableRef>& setDrawable,
                                             const Getter<std::string>& getImageName,
                                             const Setter<std::string>& setImageName) const {
    // A state showing the placeholder keeps both drawable and name. Returning here also keeps its
    // name away from splitImageName.
    if (isPlaceholder(getDrawable())) return;
    const std::string imageName = getImageName();
    const ImageName split = AssetNames::splitImageName(imageName);
    platform::gfx::TextureAtlas* atlas = lookup.fetch<platform::gfx::TextureAtlas>(
        AssetNames::atlasId(lookup.assets(), split.atlas), AssetTypeEngine::TEXTURE_ATLAS);
    // A missing atlas and a missing region inside a present atlas both fall through to the same
    // fallback.
    if (atlas != nullptr) {
        if (DrawableRef drawable = makeDrawable(*atlas, split.region)) {
            setDrawable(std::move(drawable));
            return;
        }
    }
    // Drawable and name are reset together so that they still match, and the next refresh then
    // stops at the placeholder check.
    setDrawable(placeholder());
    setImageName(std::string(keys::EMPTY_IMAGE_NAME));
}

void SuperWidgetAssetRefresher::refreshParticles(const Lookup& lookup,
                                                 const Setter<platform::fx::ParticleEffect>& setEffect,
                                                 const Getter<std::string>& getEffectName,
                                                 const Setter<std::string>& setEffectName, const Action& onMissing,
                                                 const Action& onLoaded) const {
    const std::string name = getEffectName();
    if (name == keys::EMPTY_PARTICLES_NAME) return;
    const platform::fx::ParticleEffect* effect = lookup.fetch<platform::fx::ParticleEffect>(
        AssetNames::particlesId(lookup.assets(), name), AssetTypeEngine::PARTICLE);
    if (effect != nullptr) {
        // The widget receives its own copy, so setting the scale leaves the registry's effect as
        // it was.
        platform::fx::ParticleEffect copy = effect->copy();
        copy.setScale(1);
        setEffect(std::move(copy));
        // Runs after the effect is set, so the action can already work with the new effect.
        onLoaded();
        return;
    }
    // Runs before the name is replaced, so the action can still read the name that was not found.
    onMissing();
    setEffectName(std::string(keys::EMPTY_PARTICLES_NAME));
}

} // namespace zoltra::widgets
