/*
 * Plays the frames by a single time value, stateTime, which selects the current frame and decides
 * whether the animation is done. Each visible draw shows the frame for the present time and only
 * then advances it by the clock's delta. Changing frames or duration builds a new animation
 * object, which must be given the random source again, and starts over at time 0. Offsets live in
 * separate lists matched to frames by index, so they survive such a rebuild.
 */
#include "framework/widgets/SuperAnimationBase.h"

#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"

#include <cmath>

namespace zoltra::widgets {

using platform::gfx::TextureRegion;

SuperAnimationBase::SuperAnimationBase(const FrameClock& frameClock, TextureRegion& placeholderFrame,
                                       platform::Random* randomSource, TextureRegionAnimation anim,
                                       platform::fx::PlayMode mode)
    : clock(frameClock), placeholder(placeholderFrame), random(randomSource), animation(std::move(anim)) {
    animation.setPlayMode(mode);
    animation.setRandom(random);
}

void SuperAnimationBase::draw(platform::gfx::SpriteBatch& batch, float) {
    validate();
    // Since a hidden widget returns below without advancing, the time stays past the end. Making
    // it visible again without reset() only hides it again on the next draw.
    if (isDone() && !stayInLastFrame) setVisible(false);
    if (!isVisible()) return;
    batch.setColor(getColor());
    if (animation.getFrameCount() > 0) {
        // One index serves both the frame and its offset, so the two cannot disagree within a
        // draw.
        const int index = getCurrentFrameIndex();
        // Mirrored on a copy: the region is the atlas's, shared with every widget showing it.
        TextureRegion frame = *animation.getKeyFrameAt(index);
        // Flips only where the region differs from the wish: a region already mirrored in x with
        // flipX on is left alone, and with flipX off it is turned back.
        const bool fx = frame.isFlipX() != flipX;
        const bool fy = frame.isFlipY() != flipY;
        if (fx || fy) frame.flip(fx, fy);
        // Offsets scale with the widget: at x 100 with offset 4 and scaleX 2 the frame is drawn at
        // 108.
        batch.draw(frame, getX() + getOffsetXAtIndex(index) * getScaleX(),
                   getY() + getOffsetYAtIndex(index) * getScaleY(), 0, 0, static_cast<float>(frame.regionWidth()),
                   static_cast<float>(frame.regionHeight()), getScaleX(), getScaleY(), getRotation());
    }
    // Advancing after drawing lets a restarted animation show its frame for time 0 first.
    update(clock.getDeltaTime());
}

// Measured on the first frame, not the current one, so the preferred size does not change during
// play.
float SuperAnimationBase::getPrefWidth() const {
    return animation.getFrameCount() > 0 ? static_cast<float>(animation.getKeyFrameAt(0)->regionWidth()) : 0.0f;
}

float SuperAnimationBase::getPrefHeight() const {
    return animation.getFrameCount() > 0 ? static_cast<float>(animation.getKeyFrameAt(0)->regionHeight()) : 0.0f;
}

// Offsets are read through the getters, which fill gaps with 0, so both lists end up exactly as
// long as the frames. The new animation uses this widget's random source, not the other's.
void SuperAnimationBase::copy(const SuperAnimationBase& other) {
    std::vector<float> xs, ys;
    for (int i = 0; i < other.getFrameCount(); ++i) {
        xs.push_back(other.getOffsetXAtIndex(i));
        ys.push_back(other.getOffsetYAtIndex(i));
    }
    animation = TextureRegionAnimation(other.getFrameDuration(), other.animation.getKeyFrames(), other.getPlayMode());
    animation.setRandom(random);
    setOffsetX(xs);
    setOffsetY(ys);
    reset();
}

TextureRegion* SuperAnimationBase::getCurrentFrame() {
    return animation.getFrameCount() > 0 ? animation.getKeyFrame(stateTime) : nullptr;
}

// The 0 returned without frames is no usable frame index: getFrameAtIndex(0) would throw then,
// while the offset getters accept it.
int SuperAnimationBase::getCurrentFrameIndex() {
    return animation.getFrameCount() > 0 ? animation.getKeyFrameIndex(stateTime) : 0;
}

TextureRegion* SuperAnimationBase::getFrameAtIndex(int index) const {
    if (index < 0 || index >= animation.getFrameCount())
        throw platform::Error("", "the animation " + (getName().empty() ? std::string("widget") : getName()) +
                                      " has no frame " + std::to_string(index) + " (it has " +
                                      std::to_string(animation.getFrameCount()) + ")");
    return animation.getKeyFrameAt(index);
}

float SuperAnimationBase::getFrameOffsetX() { return getOffsetXAtIndex(getCurrentFrameIndex()); }
float SuperAnimationBase::getFrameOffsetY() { return getOffsetYAtIndex(getCurrentFrameIndex()); }

float SuperAnimationBase::getOffsetXAtIndex(int index) const {
    return index >= 0 && index < static_cast<int>(offsetX.size()) ? offsetX[static_cast<std::size_t>(index)] : 0.0f;
}

float SuperAnimationBase::getOffsetYAtIndex(int index) const {
    return index >= 0 && index < static_cast<int>(offsetY.size()) ? offsetY[static_cast<std::size_t>(index)] : 0.0f;
}

void SuperAnimationBase::setFrameDuration(float seconds) {
    // Written as a negated comparison so that NaN is refused as well; infinity needs the second
    // test. The throw comes before anything is changed.
    if (!(seconds > 0) || !std::isfinite(seconds))
        throw platform::Error("", "a frame duration must be above 0 seconds, not " + std::to_string(seconds));
    animation = TextureRegionAnimation(seconds, animation.getKeyFrames(), animation.getPlayMode());
    animation.setRandom(random);
    reset();
}

void SuperAnimationBase::setFrames(const std::optional<Regions>& frames) {
    // Only an absent list becomes the placeholder; a list that is present but empty is passed on
    // as it is.
    const Regions regions = frames ? *frames : Regions{&placeholder};
    animation = TextureRegionAnimation(animation.getFrameDuration(), regions, animation.getPlayMode());
    animation.setRandom(random);
    reset();
}

// Turning it off leaves visibility alone; a finished animation then disappears on its next draw.
void SuperAnimationBase::setStayInLastFrame(bool stay) {
    stayInLastFrame = stay;
    if (stay) setVisible(true);
}

} // namespace zoltra::widgets
