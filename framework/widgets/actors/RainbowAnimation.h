#pragma once
// An actor that plays one frame animation in numbered states: each state is an ordered list of
// frame indices (a walk cycle, an idle loop, a blink). State -1 holds every frame and is current
// at first. The clock advances by the frame time while the actor is drawn.
//
// Holds: RainbowAnimation (with its Action enumeration) and RainbowAnimationVariableFrame, in
// which chosen frames last a time of their own.

#include "framework/types/AnimationExt.h"
#include "framework/widgets/FrameClock.h"
#include "platform/scene/Actor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zoltra::actors {

class RainbowAnimation : public platform::scene::Actor {
public:
    static constexpr int DEFAULT_STATE = -1;

    // How addStateFrames repeats its range.
    enum class Action { NONE, REPEAT, REPEATYOYO };

    RainbowAnimation(types::AnimationExt animation, const widgets::FrameClock& clock, bool loop = true);

    // An empty state; an existing one is emptied.
    void addState(int state);
    // Appends from..to inclusive (counting down when to < from) to an existing state; a state
    // never added is ignored.
    void addStateFrames(int state, int from, int to);
    // NONE once, REPEAT `times` times, REPEATYOYO `times` times alternating forwards and back,
    // forwards first.
    void addStateFrames(int state, int from, int to, Action action, int times);
    // A state never added is ignored (checked in development builds).
    void setState(int state);
    int getState() const { return currentState; }
    bool hasState(int state) const { return states.count(state) != 0; }
    const std::vector<int>& getStateFrames(int state) const;

    virtual void update(float delta);
    // The position in the current state (wrapping when looping, else held at its end).
    int getCurrentFrameIndex() const;
    // The animation frame the current position shows.
    int getCurrentKeyFrameIndex() const;
    platform::gfx::TextureRegion* getCurrentFrame();
    void setStateFrame(int index);
    void nextFrame();
    void previousFrame();
    // Time in the state over its duration, at most 1.
    float getProgress() const;
    void reset();
    bool isDone() const { return done; }

    bool getLoop() const { return loop; }
    void setLoop(bool value) { loop = value; }
    bool getStayInLastFrame() const { return stayInLastFrame; }
    void setStayInLastFrame(bool value) { stayInLastFrame = value; }
    bool isStopped() const { return stopped; }
    void setStopped(bool value) { stopped = value; }
    float getStateTime() const { return stateTime; }

    // Per-frame offsets, by animation frame index.
    void setOffsetX(std::vector<float> offsets) { offsetX = std::make_shared<std::vector<float>>(std::move(offsets)); }
    void setOffsetY(std::vector<float> offsets) { offsetY = std::make_shared<std::vector<float>>(std::move(offsets)); }
    void addGlobalOffsetX(float dx);
    void addGlobalOffsetY(float dy);
    void translate(float dx, float dy) { moveBy(dx, dy); }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

    types::AnimationExt& getAnimation() { return animation; }

    // A new one named `name` over a new animation of the given frame duration and the source's
    // play mode, without frames; it shares the source's offset lists and takes its loop flag.
    static std::unique_ptr<RainbowAnimation> createCopy(const RainbowAnimation& source, std::string name,
                                                        float frameDuration);

protected:
    int positionCount() const;
    void advance(float delta) { stateTime += delta; }

    types::AnimationExt animation;
    const widgets::FrameClock& clock;
    std::map<int, std::vector<int>> states;
    int currentState = DEFAULT_STATE;
    float stateTime = 0;
    float stateAnimationDuration = 0;
    bool loop = true;
    bool stayInLastFrame = false;
    bool stopped = false;
    bool done = false;
    std::shared_ptr<std::vector<float>> offsetX;
    std::shared_ptr<std::vector<float>> offsetY;

private:
    void updateDone();
};

class RainbowAnimationVariableFrame : public RainbowAnimation {
public:
    using RainbowAnimation::RainbowAnimation;

    // The frame at that position of the state lasts `duration` seconds.
    void setFrameDuration(int index, float duration);
    void update(float delta) override;

private:
    std::vector<int> variableFrameIndex;
    std::vector<float> variableFrameDuration;
    float accumLag = 0;
};

} // namespace zoltra::actors
