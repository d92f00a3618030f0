/*
 * Turns a played time into a key frame: frameNumber gives a whole frame count, getKeyFrameIndex
 * maps it through the play mode, and getKeyFrame fetches the region. The lookups that take a
 * looping flag rewrite the stored play mode first, so one such call affects later ones. The total
 * duration is stored separately and plays no part in choosing a frame or in deciding whether the
 * animation is finished.
 */
#include "framework/types/AnimationExt.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace zoltra::types {

// Frames of no duration and endless times give a quotient that no integer holds.
std::int64_t AnimationExt::frameNumber(float stateTime, float frameDuration) {
    const double f = std::trunc(static_cast<double>(stateTime) / static_cast<double>(frameDuration));
    if (std::isnan(f)) return 0;
    // Just under the 64-bit maximum of about 9.22e18; casting a double beyond that range is
    // undefined behaviour.
    constexpr double LIMIT = 9.0e18;
    if (f >= LIMIT) return static_cast<std::int64_t>(LIMIT);
    if (f <= -LIMIT) return -static_cast<std::int64_t>(LIMIT);
    return static_cast<std::int64_t>(f);
}

AnimationExt::AnimationExt(float frameDuration, Frames frames, platform::Random* random)
    : AnimationExt(frameDuration, std::move(frames), NORMAL, random) {}

AnimationExt::AnimationExt(float frameDuration, Frames frames, int playMode, platform::Random* random)
    : keyFrames_(std::move(frames)), frameDuration_(frameDuration), playMode_(playMode), random_(random) {
    animationDuration_ = keyFrames_.empty() ? 0.0f : static_cast<float>(keyFrames_.size()) * frameDuration_;
}

platform::gfx::TextureRegion* AnimationExt::getKeyFrame(float stateTime) {
    return keyFrames_[static_cast<std::size_t>(getKeyFrameIndex(stateTime))];
}

platform::gfx::TextureRegion* AnimationExt::getKeyFrame(float stateTime, bool looping) {
    playMode_ = loopingSwitch(playMode_, looping);
    return getKeyFrame(stateTime);
}

int AnimationExt::getKeyFrameIndex(float stateTime) {
    assert(!keyFrames_.empty() && frameDuration_ > 0);
    const auto n = static_cast<std::int64_t>(keyFrames_.size());
    // Must come before the switch: with n = 1 the ping-pong period 2n - 2 is 0, and the remainder
    // would divide by zero.
    if (n == 1) return 0;
    const std::int64_t f = frameNumber(stateTime, frameDuration_);
    std::int64_t index = 0;
    switch (playMode_) {
    case REVERSED: index = std::max<std::int64_t>(n - f - 1, 0); break;
    case LOOP: index = f % n; break;
    case LOOP_REVERSED: index = n - (f % n) - 1; break;
    case LOOP_PINGPONG: {
        // With 4 frames the period is 6 and the indices run 0 1 2 3 2 1, so neither end frame
        // shows twice in a row.
        const std::int64_t m = f % (2 * n - 2);
        index = m < n ? m : (2 * n - 2) - m;
        break;
    }
    case LOOP_RANDOM:
        assert(random_ != nullptr && "LOOP_RANDOM needs a random source");
        index = random_ != nullptr ? random_->nextInt(static_cast<int>(n)) : 0;
        break;
    default: index = std::min(n - 1, f); break;
    }
    // A negative time would give a negative remainder; the first frame stands in for it.
    return static_cast<int>(std::clamp<std::int64_t>(index, 0, n - 1));
}

platform::gfx::TextureRegion* AnimationExt::getKeyFrameNoRounding(int index) {
    assert(index >= 0 && index < getFrameCount());
    return keyFrames_[static_cast<std::size_t>(index)];
}

platform::gfx::TextureRegion* AnimationExt::getKeyFrameNoRounding(int index, bool looping) {
    playMode_ = loopingSwitch(playMode_, looping);
    return getKeyFrameNoRounding(index);
}

bool AnimationExt::isAnimationFinished(float stateTime) const {
    // With 4 frames of 0.5, time 1.9 gives f = 3, not finished, and 2.0 gives 4, finished. Without
    // frames, time 0 already counts as finished.
    return frameNumber(stateTime, frameDuration_) > static_cast<std::int64_t>(keyFrames_.size()) - 1;
}

void AnimationExt::setFrameDuration(float frameDuration) {
    frameDuration_ = frameDuration;
    animationDuration_ = keyFrames_.empty() ? 0.0f : static_cast<float>(keyFrames_.size()) * frameDuration_;
}

void AnimationExt::setFrames(const Frames& frames) {
    keyFrames_.clear();
    keyFrames_.insert(keyFrames_.end(), frames.begin(), frames.end());
    // Replaces any value given through setAnimationDuration, so a custom duration has to be set
    // after the frames.
    animationDuration_ = keyFrames_.empty() ? 0.0f : static_cast<float>(keyFrames_.size()) * frameDuration_;
}

AnimationExt AnimationExt::createCopy(float frameDuration) const {
    AnimationExt copy(frameDuration, {}, playMode_, random_);
    copy.animationDuration_ = 0;
    return copy;
}

int AnimationExt::loopingSwitch(int playMode, bool looping) {
    if (looping) {
        if (playMode == REVERSED) return LOOP_REVERSED;
        if (playMode == LOOP || playMode == LOOP_REVERSED || playMode == LOOP_PINGPONG || playMode == LOOP_RANDOM)
            return playMode;
        return LOOP;
    }
    if (playMode == LOOP_REVERSED) return REVERSED;
    // The way back is lossy: LOOP_PINGPONG switched off becomes NORMAL, and switched on again
    // becomes LOOP. Only the reversed pair survives a round trip.
    if (playMode == LOOP || playMode == LOOP_PINGPONG || playMode == LOOP_RANDOM) return NORMAL;
    return playMode;
}

} // namespace zoltra::types
