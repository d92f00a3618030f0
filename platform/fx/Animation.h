#pragma once
// A frame animation: key frames (texture regions shared with the atlas that holds them) shown
// one after another at a fixed frame duration, under one of six play modes. The animation keeps
// no clock: callers pass the time played so far.
//
// Key frame index, with n frames and k = stateTime / frameDuration truncated to a whole number:
//   NORMAL         min(k, n - 1)                       holds the last frame
//   REVERSED       max(n - k - 1, 0)                   holds the first frame
//   LOOP           k mod n
//   LOOP_REVERSED  n - 1 - (k mod n)
//   LOOP_PINGPONG  m = k mod (2n - 2); m when m < n, else 2n - 2 - m   (0 1 .. n-1 n-2 .. 1 0 1 ..)
//   LOOP_RANDOM    a frame drawn from the animation's random source whenever k changes; the
//                  same frame again while k stays
// A one-frame animation shows frame 0 in every mode. A negative state time counts as 0.
// Finished means k > n - 1, whatever the mode: a looping animation is finished after its first
// pass too.
//
// The regions are not owned; they are mutable so that a drawer may mirror a shared region for
// one draw and mirror it back.

#include "platform/core/Random.h"
#include "platform/gfx/TextureRegion.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::gfx {
class AtlasRegion;
}

namespace platform::fx {

enum class PlayMode { NORMAL, REVERSED, LOOP, LOOP_REVERSED, LOOP_PINGPONG, LOOP_RANDOM };

class Animation {
public:
    Animation() = default;
    // `random` is needed by LOOP_RANDOM only (pass the display source); it must outlive the animation.
    Animation(float frameDuration, std::vector<gfx::TextureRegion*> keyFrames, PlayMode mode = PlayMode::NORMAL,
              Random* random = nullptr);
    Animation(float frameDuration, std::span<gfx::AtlasRegion* const> keyFrames, PlayMode mode = PlayMode::NORMAL,
              Random* random = nullptr);

    // The frame at that time under the play mode. Needs at least one frame and a frame
    // duration above 0.
    gfx::TextureRegion* getKeyFrame(float stateTime);
    // First switches the play mode by the looping flag, and keeps the switch: looping makes
    // NORMAL into LOOP and REVERSED into LOOP_REVERSED; not looping makes LOOP_REVERSED into
    // REVERSED and the other looping modes into NORMAL.
    gfx::TextureRegion* getKeyFrame(float stateTime, bool looping);
    int getKeyFrameIndex(float stateTime);
    bool isAnimationFinished(float stateTime) const;

    const std::vector<gfx::TextureRegion*>& getKeyFrames() const { return keyFrames_; }
    gfx::TextureRegion* getKeyFrameAt(int index) const;
    void setKeyFrames(std::vector<gfx::TextureRegion*> keyFrames);
    int getFrameCount() const { return static_cast<int>(keyFrames_.size()); }

    float getFrameDuration() const { return frameDuration_; }
    void setFrameDuration(float seconds) { frameDuration_ = seconds; }
    // Frame count x frame duration.
    float getAnimationDuration() const { return static_cast<float>(keyFrames_.size()) * frameDuration_; }

    PlayMode getPlayMode() const { return playMode_; }
    void setPlayMode(PlayMode mode);

    Random* getRandom() const { return random_; }
    void setRandom(Random* random) { random_ = random; }

    // The switch applied by getKeyFrame(stateTime, looping).
    static PlayMode loopingSwitch(PlayMode mode, bool looping);

private:
    // k of the table above.
    std::int64_t frameNumber(float stateTime) const;

    std::vector<gfx::TextureRegion*> keyFrames_;
    float frameDuration_ = 0;
    PlayMode playMode_ = PlayMode::NORMAL;
    Random* random_ = nullptr;
    // LOOP_RANDOM: the frame number the last draw was made for, and the frame it gave.
    std::int64_t randomFrameNumber_ = -1;
    int randomIndex_ = 0;
};

} // namespace platform::fx
