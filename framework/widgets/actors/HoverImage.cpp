/*
 * Builds button styles out of drawables so that the picture or background follows the pointer. The
 * image styles hold raw pointers, while the image buttons keep the matching shared references as
 * members, so those references must last as long as the style uses them. The constructors that
 * take an atlas look up their regions first and then delegate to the ones that take drawables.
 */
#include "framework/widgets/actors/HoverImage.h"

#include "platform/core/Error.h"
#include "platform/gfx/TextureAtlas.h"

namespace zoltra::actors {

namespace {
platform::ui::ImageButtonStyle hoverStyle(const DrawableRef& up, const DrawableRef& hover) {
    platform::ui::ImageButtonStyle style;
    style.imageUp = up.get();
    style.imageDown = hover.get();
    style.imageOver = hover.get();
    return style;
}
} // namespace

DrawableRef regionDrawable(platform::gfx::TextureAtlas& atlas, std::string_view region) {
    const platform::gfx::AtlasRegion* found = atlas.findRegion(region);
    // Thrown while constructor arguments are being evaluated, so no half-built button is left
    // behind.
    if (found == nullptr) throw platform::Error("", "the atlas has no region \"" + std::string(region) + "\"");
    return std::make_shared<platform::ui::TextureRegionDrawable>(*found);
}

// The base is initialised before the members, so hoverStyle reads the parameters before they are
// moved from. Moving a shared reference leaves the drawable where it is, and the raw pointers in
// the style stay valid.
HoverImage::HoverImage(std::string name, DrawableRef upPicture, DrawableRef hoverPicture)
    : ImageButton(hoverStyle(upPicture, hoverPicture)), up(std::move(upPicture)), hover(std::move(hoverPicture)) {
    setName(std::move(name));
}

// If both regions are missing, either may be the one named in the error, because the evaluation
// order of the arguments is unspecified.
HoverImage::HoverImage(std::string name, std::string_view upRegion, std::string_view hoverRegion,
                       platform::gfx::TextureAtlas& atlas)
    : HoverImage(std::move(name), regionDrawable(atlas, upRegion), regionDrawable(atlas, hoverRegion)) {}

void HoverImage::dispose() {
    clearListeners();
    // The style is emptied before the references go. In the other order it would point at freed
    // drawables whenever these were the last references.
    setStyle(platform::ui::ImageButtonStyle{});
    up.reset();
    hover.reset();
}

HoverButton::HoverButton(std::string_view text, const platform::ui::TextButtonStyle& style)
    : TextButton(text, hovering(style)) {}

// Works on a copy, so the caller's style stays as it was; an over background set there is replaced
// in the copy. It is static because it runs before the base button has been constructed.
platform::ui::TextButtonStyle HoverButton::hovering(platform::ui::TextButtonStyle style) {
    style.checked = nullptr;
    style.over = style.down;
    return style;
}

platform::ui::ImageButtonStyle HoverToggleImage::styleOf(const DrawableRef& up, const DrawableRef& down,
                                                         const DrawableRef& over, const DrawableRef& checked) {
    platform::ui::ImageButtonStyle style;
    style.imageUp = up.get();
    style.imageDown = down.get();
    style.imageOver = over.get();
    style.imageChecked = checked.get();
    return style;
}

HoverToggleImage::HoverToggleImage(DrawableRef upPicture, DrawableRef downPicture, DrawableRef overPicture,
                                   DrawableRef checkedPicture)
    : ImageButton(styleOf(upPicture, downPicture, overPicture, checkedPicture)), up(std::move(upPicture)),
      down(std::move(downPicture)), over(std::move(overPicture)), checked(std::move(checkedPicture)) {
    setToggle(true);
}

HoverToggleImage::HoverToggleImage(platform::gfx::TextureAtlas& source, std::string_view upRegion,
                                   std::string_view downRegion, std::string_view overRegion,
                                   std::string_view checkedRegion)
    : HoverToggleImage(regionDrawable(source, upRegion), regionDrawable(source, downRegion),
                       regionDrawable(source, overRegion), regionDrawable(source, checkedRegion)) {
    // Set in the body because a delegating constructor can have no other initialisers. A button
    // made straight from drawables keeps a null atlas.
    atlas = &source;
}

} // namespace zoltra::actors
