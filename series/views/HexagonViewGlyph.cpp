/*
 * Wraps stage widgets as glyphs that share one drawing call, so the caller need not know what kind
 * it holds. The factory picks the wrapper from the widget's runtime type. Image and animation
 * glyphs refer to the stage's widget and hand its current region to the batch, while a particle
 * glyph made here runs its own clone. A list passes one placement on to its members.
 */
#include "series/views/HexagonViewGlyph.h"

#include "framework/widgets/WidgetContext.h"
#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/ui/Drawable.h"

#include <typeinfo>

namespace tessaria::views {

using zoltra::widgets::SuperAnimation;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperParticles;
using zoltra::widgets::SuperWidget;

std::unique_ptr<HexagonViewGlyph> HexagonViewGlyph::create(SuperWidget* widget) {
    if (widget == nullptr) return nullptr;
    // The exact kind decides: a derived kind is no glyph.
    const std::type_info& kind = typeid(*widget);
    // The casts below need no check of their own, since the type comparison has already settled
    // the exact class.
    if (kind == typeid(SuperImage)) return std::make_unique<HexagonViewGlyphImage>(static_cast<SuperImage&>(*widget));
    if (kind == typeid(SuperAnimation))
        return std::make_unique<HexagonViewGlyphAnimation>(static_cast<SuperAnimation&>(*widget));
    if (kind == typeid(SuperParticles))
        return std::make_unique<HexagonViewGlyphParticles>(static_cast<const SuperParticles*>(widget));
    return nullptr;
}

std::unique_ptr<HexagonViewGlyph> HexagonViewGlyph::createList(std::span<SuperWidget* const> widgets) {
    std::vector<std::unique_ptr<HexagonViewGlyph>> glyphs;
    glyphs.reserve(widgets.size());
    // Null widgets and unsupported kinds are skipped, so the list can be shorter than the input,
    // or even empty, but never holds a null glyph.
    for (SuperWidget* widget : widgets)
        if (auto glyph = create(widget)) glyphs.push_back(std::move(glyph));
    return std::make_unique<HexagonViewGlyphList>(std::move(glyphs));
}

// ---- image

HexagonViewGlyphImage::HexagonViewGlyphImage(SuperImage& image) : image(image) {
    // Checked once here because getRegion casts to this drawable type without testing it again.
    if (dynamic_cast<const platform::ui::TextureRegionDrawable*>(image.getDrawableRef().get()) == nullptr)
        throw platform::Error(image.getImageName(), "a cell glyph needs an image of one texture region");
}

const platform::gfx::TextureRegion& HexagonViewGlyphImage::getRegion() const {
    // The drawable is looked up on every call, so a region swapped in the widget shows at the next
    // draw. Any replacement must also be a texture-region drawable.
    return static_cast<const platform::ui::TextureRegionDrawable&>(*image.getDrawableRef()).getRegion();
}

void HexagonViewGlyphImage::draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY,
                                 float width, float height, float scaleX, float scaleY, float rotation) {
    batch.draw(getRegion(), x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

float HexagonViewGlyphImage::getHeight() { return static_cast<float>(getRegion().regionHeight()); }
float HexagonViewGlyphImage::getWidth() { return static_cast<float>(getRegion().regionWidth()); }

// ---- animation

HexagonViewGlyphAnimation::HexagonViewGlyphAnimation(SuperAnimation& animation) : animation(animation) {}

const platform::gfx::TextureRegion& HexagonViewGlyphAnimation::getRegion() {
    const platform::gfx::TextureRegion* frame = animation.getCurrentFrame();
    // The frame is fetched before the clock moves, so the caller gets the one that was current on
    // entry. Asking width, height and then drawing in a 0.02 s frame advances the animation by
    // 0.06 s.
    animation.update(animation.context().clock().getDeltaTime());
    return *frame;
}

void HexagonViewGlyphAnimation::draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX,
                                     float originY, float width, float height, float scaleX, float scaleY,
                                     float rotation) {
    batch.draw(getRegion(), x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

float HexagonViewGlyphAnimation::getHeight() { return static_cast<float>(getRegion().regionHeight()); }
float HexagonViewGlyphAnimation::getWidth() { return static_cast<float>(getRegion().regionWidth()); }

// ---- particles

HexagonViewGlyphParticles& HexagonViewGlyphParticles::EMPTY() {
    // Holds no widget and so draws nothing; nothing ever gives it one.
    static HexagonViewGlyphParticles empty;
    return empty;
}

HexagonViewGlyphParticles::HexagonViewGlyphParticles(const SuperParticles* prototype) {
    if (prototype != nullptr) takeCloneOf(*prototype);
}

void HexagonViewGlyphParticles::takeCloneOf(const SuperParticles& prototype) {
    // Must come first: it destroys any widget owned before and sets the pointer that the next
    // three calls go through.
    setParticles(prototype.superCloneKind());
    particles->setVisible(true);
    particles->reset();
    particles->start();
}

void HexagonViewGlyphParticles::draw(platform::gfx::SpriteBatch& batch, float x, float y, float, float, float width,
                                     float height, float scaleX, float scaleY, float) {
    if (!particles) return;
    // The factors are applied to the scaled box, measured from (x, y). With x = 100, width 10,
    // factor 0.5 and scaleX 2, the effect sits at 110.
    particles->setPosition(x + width * widthFactor * scaleX, y + height * heightFactor * scaleY);
    particles->setScaleEffect(scaleX);
    particles->draw(batch, 1);
}

// ---- list

void HexagonViewGlyphList::draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY,
                                float width, float height, float scaleX, float scaleY, float rotation) {
    // List order is paint order, so later glyphs cover earlier ones. Each is given the caller's
    // width and height, not its own natural size.
    for (auto& glyph : glyphs) glyph->draw(batch, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

float HexagonViewGlyphList::getHeight() { return glyphs.empty() ? 0 : glyphs.front()->getHeight(); }
float HexagonViewGlyphList::getWidth() { return glyphs.empty() ? 0 : glyphs.front()->getWidth(); }

} // namespace tessaria::views
