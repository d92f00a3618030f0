#pragma once
// A widget that plays one frame animation: a sequence of atlas regions at a fixed frame duration,
// with a per-frame offset, flips, scale, rotation and tint. It keeps its own clock, which
// advances by the frame time on every draw while the widget is visible (a hidden animation
// resumes where it stopped). It knows nothing of stage files (SuperAnimation does).
//
// Drawing: the batch colour becomes the widget's colour (the parent alpha is not applied, so
// fading a parent does not fade the animation); the frame is drawn at its own pixel size at
// (x + offsetX[i] * scaleX, y + offsetY[i] * scaleY), scaled and rotated about its lower-left
// corner, mirrored exactly as flipX and flipY say whatever the shared region carries (which is
// left as it was). The widget's own size plays no part in drawing.
//
// With stayInLastFrame off, the widget hides itself on the first draw after its animation has
// finished (a looping one too: finished means past its first pass).

#include "framework/widgets/FrameClock.h"
#include "framework/widgets/TextureRegionAnimation.h"
#include "platform/scene/Widget.h"

#include <optional>
#include <vector>

namespace platform {
class Random;
}

namespace zoltra::widgets {

class SuperAnimationBase : public platform::scene::Widget {
public:
    using Regions = TextureRegionAnimation::Regions;

    // `placeholder` stands in for frames that are missing; `random` serves LOOP_RANDOM. All three
    // outlive the widget.
    SuperAnimationBase(const FrameClock& clock, platform::gfx::TextureRegion& placeholder, platform::Random* random,
                       TextureRegionAnimation animation, platform::fx::PlayMode mode = platform::fx::PlayMode::NORMAL);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    float getPrefWidth() const override;
    float getPrefHeight() const override;

    // Takes over another animation widget's frames, frame duration, play mode and offsets, and
    // restarts (flips, stayInLastFrame and geometry stay).
    virtual void copy(const SuperAnimationBase& other);
    virtual platform::gfx::TextureRegion* getCurrentFrame();
    virtual int getCurrentFrameIndex();
    virtual bool getFlipX() const { return flipX; }
    virtual bool getFlipY() const { return flipY; }
    // Throws platform::Error for an index outside the frames.
    virtual platform::gfx::TextureRegion* getFrameAtIndex(int index) const;
    virtual int getFrameCount() const { return animation.getFrameCount(); }
    virtual float getFrameDuration() const { return animation.getFrameDuration(); }
    virtual float getFrameOffsetX();
    virtual float getFrameOffsetY();
    virtual Regions getFramesCopy() const { return animation.getKeyFrames(); }
    // 0 for a frame without a stored offset.
    virtual float getOffsetXAtIndex(int index) const;
    virtual float getOffsetYAtIndex(int index) const;
    virtual platform::fx::PlayMode getPlayMode() const { return animation.getPlayMode(); }
    virtual bool getStayInLastFrame() const { return stayInLastFrame; }
    virtual bool isDone() const { return animation.isAnimationFinished(stateTime); }
    virtual void reset() { stateTime = 0; }
    virtual void setFlipX(bool flip) { flipX = flip; }
    virtual void setFlipY(bool flip) { flipY = flip; }
    // A new animation with the same frames and mode, and a restart. A duration that is not above
    // 0 throws platform::Error.
    virtual void setFrameDuration(float seconds);
    // A new animation of these frames (none: the placeholder alone), and a restart.
    virtual void setFrames(const std::optional<Regions>& frames);
    virtual void setOffsetX(const std::vector<float>& offsets) { offsetX.assign(offsets.begin(), offsets.end()); }
    virtual void setOffsetY(const std::vector<float>& offsets) { offsetY.assign(offsets.begin(), offsets.end()); }
    virtual void setPlayMode(platform::fx::PlayMode mode) { animation.setPlayMode(mode); }
    // On also makes the widget visible.
    virtual void setStayInLastFrame(bool stay);
    virtual void update(float delta) { stateTime += delta; }

    float getStateTime() const { return stateTime; }
    const TextureRegionAnimation& getAnimation() const { return animation; }

protected:
    platform::gfx::TextureRegion& placeholderRegion() const { return placeholder; }

private:
    const FrameClock& clock;
    platform::gfx::TextureRegion& placeholder;
    platform::Random* random;
    bool stayInLastFrame = true;
    bool flipX = false;
    bool flipY = false;
    TextureRegionAnimation animation;
    std::vector<float> offsetX;
    std::vector<float> offsetY;
    float stateTime = 0;
};

} // namespace zoltra::widgets
