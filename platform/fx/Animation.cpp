/*
 * Turns an elapsed time into a key frame in three steps: time to a whole frame number, frame
 * number to an index under the play mode, index to a region pointer. The index lookup is not const
 * because it remembers the last random draw; changing the mode or the frames discards that draw.
 */
#include "platform/fx/Animation.h"

#include "platform/gfx/TextureAtlas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::fx {

Animation::Animation(float frameDuration, std::vector<gfx::TextureRegion*> keyFrames, PlayMode mode, Random* random)
    : keyFrames_(std::move(keyFrames)), frameDuration_(frameDuration), playMode_(mode), random_(random) {}

Animation::Animation(float frameDuration, std::span<gfx::AtlasRegion* const> keyFrames, PlayMode mode, Random* random)
    : keyFrames_(keyFrames.begin(), keyFrames.end()), frameDuration_(frameDuration), playMode_(mode), random_(random) {}

std::int64_t Animation::frameNumber(float stateTime) const {
    assert(frameDuration_ > 0 && "a frame animation needs a frame duration above 0");
    const double k = std::trunc(static_cast<double>(stateTime) / static_cast<double>(frameDuration_));
    // A negative time (a caller that counts down) and an endless one must still give a frame.
    if (!(k > 0)) return 0;
    // Caps below 2^63, about 9.22e18, because casting a larger double or infinity to int64 is
    // undefined.
    return k >= 9.0e18 ? static_cast<std::int64_t>(9.0e18) : static_cast<std::int64_t>(k);
}

int Animation::getKeyFrameIndex(float stateTime) {
    assert(!keyFrames_.empty() && "a frame animation without frames has no key frame");
    const std::int64_t n = static_cast<std::int64_t>(keyFrames_.size());
    // Leaves before the ping-pong modulus, which is 0 for one frame, and before LOOP_RANDOM would
    // draw.
    if (n <= 1) return 0;
    const std::int64_t k = frameNumber(stateTime);
    switch (playMode_) {
    case PlayMode::REVERSED: return static_cast<int>(std::max<std::int64_t>(n - k - 1, 0));
    case PlayMode::LOOP: return static_cast<int>(k % n);
    case PlayMode::LOOP_REVERSED: return static_cast<int>(n - (k % n) - 1);
    case PlayMode::LOOP_PINGPONG: {
        // With 4 frames the period is 6: k = 4 gives 6 - 4 = 2, k = 5 gives 1 and k = 6 starts
        // again at 0.
        const std::int64_t m = k % (2 * n - 2);
        return static_cast<int>(m < n ? m : (2 * n - 2) - m);
    }
    case PlayMode::LOOP_RANDOM:
        // Repeated calls within one frame number agree and use up no further random numbers. The
        // starting -1 is never a frame number, which forces the first draw.
        if (k != randomFrameNumber_) {
            randomFrameNumber_ = k;
            assert(random_ != nullptr && "LOOP_RANDOM needs a random source");
            // Without a source the animation still plays, as a plain loop.
            randomIndex_ = random_ ? random_->nextInt(static_cast<int>(n)) : static_cast<int>(k % n);
        }
        return randomIndex_;
    case PlayMode::NORMAL: break;
    }
    return static_cast<int>(std::min(n - 1, k));
}

gfx::TextureRegion* Animation::getKeyFrame(float stateTime) {
    return keyFrames_[static_cast<std::size_t>(getKeyFrameIndex(stateTime))];
}

gfx::TextureRegion* Animation::getKeyFrame(float stateTime, bool looping) {
    setPlayMode(loopingSwitch(playMode_, looping));
    return getKeyFrame(stateTime);
}

// With 4 frames of 0.25 s, time 0.75 gives k = 3, not finished, and 1.0 gives k = 4, finished.
bool Animation::isAnimationFinished(float stateTime) const {
    return getFrameCount() - 1 < frameNumber(stateTime);
}

gfx::TextureRegion* Animation::getKeyFrameAt(int index) const {
    assert(index >= 0 && index < getFrameCount());
    return keyFrames_[static_cast<std::size_t>(index)];
}

void Animation::setKeyFrames(std::vector<gfx::TextureRegion*> keyFrames) {
    keyFrames_ = std::move(keyFrames);
    // The remembered index could lie past the end of a shorter list.
    randomFrameNumber_ = -1;
}

void Animation::setPlayMode(PlayMode mode) {
    // Setting the same mode again keeps the draw, so getKeyFrame(time, true) can be called
    // repeatedly in LOOP_RANDOM without changing the frame early.
    if (mode != playMode_) randomFrameNumber_ = -1;
    playMode_ = mode;
}

// Not reversible: LOOP_PINGPONG becomes NORMAL when not looping, and looping again gives LOOP.
PlayMode Animation::loopingSwitch(PlayMode mode, bool looping) {
    if (looping) {
        if (mode == PlayMode::NORMAL) return PlayMode::LOOP;
        if (mode == PlayMode::REVERSED) return PlayMode::LOOP_REVERSED;
        return mode;
    }
    if (mode == PlayMode::LOOP_REVERSED) return PlayMode::REVERSED;
    if (mode == PlayMode::LOOP || mode == PlayMode::LOOP_PINGPONG || mode == PlayMode::LOOP_RANDOM)
        return PlayMode::NORMAL;
    return mode;
}

} // namespace platform::fx
