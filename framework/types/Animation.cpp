/*
 * Appends frames while keeping the total duration in step, and picks the frame for a time through
 * the frame-number helper of AnimationExt, so that rounding has a single definition.
 */
#include "framework/types/Animation.h"

#include "framework/types/AnimationExt.h"
#include "platform/gfx/TextureRegion.h"

#include <algorithm>

namespace zoltra::types {

void Animation::addKeyFrame(platform::gfx::TextureRegion* region) {
    keyFrames_.push_back(region);
    animationDuration_ += frameDuration_;
}

void Animation::copyValues(const Animation& other) {
    assert(keyFrames_.empty() && "frames are copied only into an animation without frames");
    // Going through addKeyFrame counts the duration with this animation's own frame duration: 4
    // frames copied into one of 0.5 last 2.0.
    for (platform::gfx::TextureRegion* frame : other.keyFrames_) addKeyFrame(frame);
    looping_ = other.looping_;
    stateTime_ = 0;
}

int Animation::getHeight() const {
    assert(isDrawable());
    return keyFrames_.front()->regionHeight();
}

int Animation::getWidth() const {
    assert(isDrawable());
    return keyFrames_.front()->regionWidth();
}

platform::gfx::TextureRegion* Animation::getKeyFrame(float stateTime, bool looping) const {
    assert(isDrawable() && frameDuration_ > 0);
    const auto count = static_cast<std::int64_t>(keyFrames_.size());
    // Raised to 0 before the modulo, since a negative remainder cast to size_t would index far
    // outside the list. With 3 frames, f = 4 gives 1 looping, else 2.
    const std::int64_t f = std::max<std::int64_t>(AnimationExt::frameNumber(stateTime, frameDuration_), 0);
    return keyFrames_[static_cast<std::size_t>(looping ? f % count : std::min(count - 1, f))];
}

platform::gfx::TextureRegion* Animation::getKeyFrame(int index) const {
    if (index < 0 || index >= getFrameCount()) return nullptr;
    return keyFrames_[static_cast<std::size_t>(index)];
}

} // namespace zoltra::types
