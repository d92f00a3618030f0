#pragma once
// The older frame animation, which keeps its own clock: frames are added one at a time, each
// lengthening the animation by the frame duration, and `draw` shows the current frame and then
// moves the clock on by the frame's time. Nothing in the game uses it yet; `AnimationExt` is the
// one the widgets use.
//
// Frame rule, with f = stateTime / frameDuration truncated toward zero and L the number of key
// frames: looping, f mod L; not looping, min(L - 1, f). The key-frame list holds exactly the
// frames added (it grows with each), so L is always the frame count. A negative time counts as
// the first frame.
//
// The regions are shared with whoever owns them (an atlas); the animation keeps only pointers.

#include <cassert>
#include <string>
#include <vector>

namespace platform::gfx {
class TextureRegion;
}

namespace zoltra::types {

class Animation {
public:
    Animation(std::string id, float frameDuration) : id_(std::move(id)), frameDuration_(frameDuration) {}
    virtual ~Animation() = default;

    virtual void addKeyFrame(platform::gfx::TextureRegion* region);
    // Only on an animation without frames: takes the other's frames in order and its looping
    // flag, and starts its own clock again.
    virtual void copyValues(const Animation& other);
    // Draws the current frame at (x, y) with blending on, in a batch of its own, then moves the
    // clock on by `delta`, the time of the frame being drawn. The batch is the sprite batch of
    // the platform (any type with its enableBlending, begin, draw(region, x, y) and end).
    template <class Batch> void draw(Batch& batch, float x, float y, float delta) {
        assert(isDrawable() && "an animation without frames was drawn");
        batch.enableBlending();
        batch.begin();
        batch.draw(*getCurrentFrame(), x, y);
        batch.end();
        stateTime_ += delta;
    }
    // The size in pixels of the first key frame.
    virtual int getHeight() const;
    virtual int getWidth() const;
    virtual const std::string& getID() const { return id_; }
    virtual void setID(std::string id) { id_ = std::move(id); }
    virtual bool getLoop() const { return looping_; }
    virtual void setLoop(bool looping) { looping_ = looping; }
    // Never while looping; otherwise once the clock is past the animation's whole duration.
    virtual bool isDone() const { return !looping_ && stateTime_ > animationDuration_; }
    virtual bool isDrawable() const { return !keyFrames_.empty(); }
    virtual void reset() { stateTime_ = 0; }

    float getAnimationDuration() const { return animationDuration_; }
    int getFrameCount() const { return static_cast<int>(keyFrames_.size()); }
    float getFrameDuration() const { return frameDuration_; }
    float getStateTime() const { return stateTime_; }
    // The frame the rule picks at the animation's own time and looping flag.
    platform::gfx::TextureRegion* getCurrentFrame() const { return getKeyFrame(stateTime_, looping_); }
    // The frame the rule picks at the given time and flag; need at least one frame.
    platform::gfx::TextureRegion* getKeyFrame(float stateTime, bool looping) const;
    // The frame at that index; null beyond the frames added.
    platform::gfx::TextureRegion* getKeyFrame(int index) const;

private:
    std::string id_;
    std::vector<platform::gfx::TextureRegion*> keyFrames_;
    float frameDuration_;
    float animationDuration_ = 0;
    float stateTime_ = 0;
    bool looping_ = false;
};

} // namespace zoltra::types
