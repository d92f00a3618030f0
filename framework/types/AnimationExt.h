#pragma once
// A frame animation over texture regions that keeps no clock of its own: callers pass the time
// played so far. The play mode is a plain integer (one of the constants below; any other value
// plays as NORMAL), so that data and callers may switch it freely.
//
// Key frame index, with n frames and f = stateTime / frameDuration truncated toward zero:
//   one frame       0, whatever the mode
//   NORMAL          min(n - 1, f)
//   REVERSED        max(n - f - 1, 0)
//   LOOP            f mod n
//   LOOP_REVERSED   n - (f mod n) - 1
//   LOOP_PINGPONG   m = f mod (2n - 2); m when m < n, else (2n - 2) - m
//   LOOP_RANDOM     a uniform index drawn anew on every call from the animation's random source
// Finished means f > n - 1, whatever the mode.
//
// The regions are shared with the atlas that holds them; the animation owns only its list.

#include <cstdint>
#include <vector>

namespace platform {
class Random;
}
namespace platform::gfx {
class TextureRegion;
}

namespace zoltra::types {

class AnimationExt {
public:
    static constexpr int NORMAL = 0;
    static constexpr int REVERSED = 1;
    static constexpr int LOOP = 2;
    static constexpr int LOOP_REVERSED = 3;
    static constexpr int LOOP_PINGPONG = 4;
    static constexpr int LOOP_RANDOM = 5;

    using Frames = std::vector<platform::gfx::TextureRegion*>;

    // `random` serves LOOP_RANDOM only (the display's source); it must outlive the animation.
    AnimationExt(float frameDuration, Frames frames, platform::Random* random = nullptr);
    AnimationExt(float frameDuration, Frames frames, int playMode, platform::Random* random = nullptr);
    virtual ~AnimationExt() = default;

    virtual float getAnimationDuration() const { return animationDuration_; }
    virtual int getFrameCount() const { return static_cast<int>(keyFrames_.size()); }
    virtual float getFrameDuration() const { return frameDuration_; }
    // Need at least one frame and a frame duration above 0.
    virtual platform::gfx::TextureRegion* getKeyFrame(float stateTime);
    // Switches the play mode by the looping flag first, and keeps the switch.
    virtual platform::gfx::TextureRegion* getKeyFrame(float stateTime, bool looping);
    virtual int getKeyFrameIndex(float stateTime);
    // The frame at an index given directly; the index must be below the frame count.
    virtual platform::gfx::TextureRegion* getKeyFrameNoRounding(int index);
    virtual platform::gfx::TextureRegion* getKeyFrameNoRounding(int index, bool looping);
    virtual bool isAnimationFinished(float stateTime) const;
    virtual void setFrameDuration(float frameDuration);
    // Empties the key frames, then takes over the given ones.
    virtual void setFrames(const Frames& frames);
    virtual void setPlayMode(int playMode) { playMode_ = playMode; }

    // A new animation with no frames, the given frame duration and this one's play mode (and
    // random source); the caller fills it with setFrames.
    AnimationExt createCopy(float frameDuration) const;
    void setAnimationDuration(float duration) { animationDuration_ = duration; }

    int getPlayMode() const { return playMode_; }
    const Frames& getKeyFrames() const { return keyFrames_; }

    // The switch of getKeyFrame(stateTime, looping).
    static int loopingSwitch(int playMode, bool looping);
    // stateTime / frameDuration truncated toward zero, the frame number both frame animations
    // count by; it saturates where no integer holds it, and a NaN counts as frame 0.
    static std::int64_t frameNumber(float stateTime, float frameDuration);

private:
    Frames keyFrames_;
    float frameDuration_;
    float animationDuration_ = 0;
    int playMode_ = NORMAL;
    platform::Random* random_ = nullptr;
};

} // namespace zoltra::types
