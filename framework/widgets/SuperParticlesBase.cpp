/*
 * Keeps a particle effect in step with its widget. Changes of position, flip, scale and colour are
 * passed on to the effect as they happen, so drawing only has to advance and render it.
 * scaleFactor remembers the scaling last applied, because the effect can only be scaled relative
 * to its current size.
 */
#include "framework/widgets/SuperParticlesBase.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace zoltra::widgets {

// The clock is held by reference and must outlive the widget.
SuperParticlesBase::SuperParticlesBase(const FrameClock& frameClock, platform::fx::ParticleEffect initial)
    : clock(frameClock) {
    setEffect(std::move(initial));
}

void SuperParticlesBase::act(float delta) {
    Widget::act(delta);
    effect.update(delta);
}

void SuperParticlesBase::draw(platform::gfx::SpriteBatch& batch, float) {
    if (effect.isEmpty() || !isVisible()) return;
    validate();
    effect.draw(batch, clock.getDeltaTime());
}

// Catches position changes that do not come through the setters below, such as actions or aligned
// placement.
void SuperParticlesBase::positionChanged() {
    Widget::positionChanged();
    effect.setPosition(getX(), getY());
}

void SuperParticlesBase::setPosition(float x, float y) {
    effect.setPosition(x, y);
    Widget::setPosition(x, y);
}

// Only x changes, so the effect takes the widget's current y along with the new x.
void SuperParticlesBase::setX(float x) {
    effect.setPosition(x, getY());
    Widget::setX(x);
}

void SuperParticlesBase::setY(float y) {
    effect.setPosition(getX(), y);
    Widget::setY(y);
}

void SuperParticlesBase::moveBy(float dx, float dy) {
    if (dx != 0 || dy != 0) Widget::moveBy(dx, dy);
    effect.setPosition(getX(), getY());
}

// Reapplying the current factor leaves the effect's size as it was: at factor 2 it is scaled by
// 0.5 and then by 2.
void SuperParticlesBase::setScale(float scale) {
    setScaleEffect(scaleFactor);
    Widget::setScale(scale, scale);
}

void SuperParticlesBase::setColor(const platform::gfx::Color& color) {
    colorize(color);
    Widget::setColor(color);
}

// The scaling is undone on the copy only, so the widget's own effect keeps its size.
platform::fx::ParticleEffect SuperParticlesBase::cloneEffect() const {
    platform::fx::ParticleEffect copy = effect.copy();
    copy.scaleEffect(1.0f / scaleFactor);
    return copy;
}

bool SuperParticlesBase::isAdditive() const {
    for (const auto& emitter : effect.getEmitters())
        if (emitter.isAdditive()) return true;
    return false;
}

bool SuperParticlesBase::isAttached() const {
    for (const auto& emitter : effect.getEmitters())
        if (emitter.isAttached()) return true;
    return false;
}

bool SuperParticlesBase::isContinuous() const {
    for (const auto& emitter : effect.getEmitters())
        if (emitter.isContinuous()) return true;
    return false;
}

void SuperParticlesBase::setAngle(float degrees) {
    auto emitters = effect.getEmitters();
    // An effect without emitters has no front element to change.
    if (emitters.empty()) return;
    emitters.front().getAngle().setHigh(degrees);
}

void SuperParticlesBase::setEffect(platform::fx::ParticleEffect newEffect) {
    effect = std::move(newEffect);
    effect.setPosition(getX(), getY());
}

// setFlip takes both axes at once, so the other flag is passed along to keep its mirroring.
void SuperParticlesBase::setFlipX(bool flip) {
    flipX = flip;
    effect.setFlip(flipX, flipY);
}

void SuperParticlesBase::setFlipY(bool flip) {
    flipY = flip;
    effect.setFlip(flipX, flipY);
}

// Remembers only this factor, not the product: after 2 and then 3 the effect is six times its
// size, and undoScaleEffect divides by 3.
void SuperParticlesBase::scaleEffect(float factor) {
    scaleFactor = factor;
    effect.scaleEffect(factor);
}

void SuperParticlesBase::undoScaleEffect() {
    effect.scaleEffect(1.0f / scaleFactor);
    scaleFactor = 1.0f;
}

// Takes the old factor out before applying the new one: going from 2 to 3 scales by 0.5 and then
// by 3. A factor must not be zero, since the next call divides by it.
void SuperParticlesBase::setScaleEffect(float factor) {
    effect.scaleEffect(1.0f / scaleFactor);
    scaleFactor = factor;
    effect.scaleEffect(factor);
}

void SuperParticlesBase::colorize(const platform::gfx::Color& color) {
    tmpColors = {color.r, color.g, color.b};
    colorize(tmpColors);
}

void SuperParticlesBase::colorize(const std::array<float, 3>& rgb) {
    auto emitters = effect.getEmitters();
    if (emitters.empty()) return;
    const auto white = [](float c) { return std::fabs(c - 1.0f) <= WHITE_TOLERANCE; };
    // Only when all three components are near 1 is the tint skipped, so white does not bring back
    // colours that an earlier call replaced.
    if (white(rgb[0]) && white(rgb[1]) && white(rgb[2])) return;
    platform::fx::GradientValue& tint = emitters.front().getTint();
    assert(tint.getColors().size() % 3 == 0);
    // Each colour stop takes three floats, so six floats are two stops and both get the same
    // colour. The number of stops is unchanged.
    std::vector<float> colors(3 * (tint.getColors().size() / 3));
    // Writing the bound as i + 2 avoids subtracting from an unsigned size, which would wrap around
    // if there were no stops.
    for (std::size_t i = 0; i + 2 < colors.size(); i += 3) {
        colors[i] = rgb[0];
        colors[i + 1] = rgb[1];
        colors[i + 2] = rgb[2];
    }
    tint.setColors(colors);
}

} // namespace zoltra::widgets
