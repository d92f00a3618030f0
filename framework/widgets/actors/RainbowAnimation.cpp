/*
 * Derives what to show from one value, stateTime: divided by the frame duration it gives a
 * position in the current state, and the state's list turns that into an animation frame. draw
 * shows the frame first and then advances the time, so a fresh state starts on its first entry. A
 * state's length is taken in setState, so its frames have to be added before it is selected. Once
 * a run without loop is done, it stays done until setState or reset.
 */
#include "framework/widgets/actors/RainbowAnimation.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureRegion.h"

#include <algorithm>
#include <cassert>

namespace zoltra::actors {

RainbowAnimation::RainbowAnimation(types::AnimationExt anim, const widgets::FrameClock& frameClock, bool looping)
    : animation(std::move(anim)), clock(frameClock), loop(looping) {
    setColor(platform::gfx::Color::WHITE);
    addState(DEFAULT_STATE);
    // Without the guard an empty animation would count down from 0 to -1 and store two frames that
    // do not exist.
    if (animation.getFrameCount() > 0) addStateFrames(DEFAULT_STATE, 0, animation.getFrameCount() - 1);
    // Selected last, because setState measures the list as it is now.
    setState(DEFAULT_STATE);
}

void RainbowAnimation::addState(int state) { states[state].clear(); }

void RainbowAnimation::addStateFrames(int state, int from, int to) {
    auto it = states.find(state);
    if (it == states.end()) return;
    const int step = to < from ? -1 : 1;
    // The end is tested after the push, so from equal to to gives one entry; 2 to 5 gives 2, 3, 4,
    // 5 and 5 to 2 the reverse.
    for (int i = from;; i += step) {
        it->second.push_back(i);
        if (i == to) break;
    }
}

void RainbowAnimation::addStateFrames(int state, int from, int to, Action action, int times) {
    switch (action) {
    case Action::NONE: addStateFrames(state, from, to); break;
    case Action::REPEAT:
        for (int i = 0; i < times; ++i) addStateFrames(state, from, to);
        break;
    case Action::REPEATYOYO:
        // The turning frame appears twice: 0 to 2 with three times gives 0 1 2, 2 1 0, 0 1 2.
        for (int i = 0; i < times; ++i) {
            if (i % 2 == 0)
                addStateFrames(state, from, to);
            else
                addStateFrames(state, to, from);
        }
        break;
    }
}

void RainbowAnimation::setState(int state) {
    assert(hasState(state) && "no such animation state");
    if (!hasState(state)) return;
    currentState = state;
    // Frames added to this state later do not lengthen it until setState is called again.
    stateAnimationDuration = static_cast<float>(states[state].size()) * animation.getFrameDuration();
    stateTime = 0;
    done = false;
}

const std::vector<int>& RainbowAnimation::getStateFrames(int state) const {
    static const std::vector<int> none;
    const auto it = states.find(state);
    return it == states.end() ? none : it->second;
}

void RainbowAnimation::update(float delta) {
    if (!stopped) stateTime += delta;
    // Checked even when stopped, since setStateFrame or nextFrame may have moved the time to the
    // end.
    updateDone();
}

void RainbowAnimation::updateDone() {
    const float frame = animation.getFrameDuration();
    // The last frame gets its full time: with 4 frames of 0.25 s, done comes at 1.0 s, when the
    // position reaches 4.
    if (!loop && frame > 0 && static_cast<int>(stateTime / frame) >= positionCount()) done = true;
}

int RainbowAnimation::positionCount() const {
    const float frame = animation.getFrameDuration();
    // Adding a half rounds to the nearest count, as the float quotient may fall just under it:
    // 2.9999 still gives 3.
    return frame > 0 ? static_cast<int>(stateAnimationDuration / frame + 0.5f) : 0;
}

int RainbowAnimation::getCurrentFrameIndex() const {
    const int n = positionCount();
    const float frame = animation.getFrameDuration();
    if (n <= 0 || frame <= 0) return 0;
    const int i = static_cast<int>(stateTime / frame);
    // With 4 positions, position 6 shows 2 when looping and is held at 3 otherwise.
    return loop ? i % n : std::min(i, n - 1);
}

int RainbowAnimation::getCurrentKeyFrameIndex() const {
    const std::vector<int>& frames = getStateFrames(currentState);
    if (frames.empty()) return 0;
    // The clamp keeps the lookup inside the list when it has changed since setState or the time is
    // negative.
    return frames[static_cast<std::size_t>(std::clamp(getCurrentFrameIndex(), 0, static_cast<int>(frames.size()) - 1))];
}

platform::gfx::TextureRegion* RainbowAnimation::getCurrentFrame() {
    if (animation.getFrameCount() == 0 || getStateFrames(currentState).empty()) return nullptr;
    const int index = getCurrentKeyFrameIndex();
    if (index < 0 || index >= animation.getFrameCount()) return nullptr;
    return animation.getKeyFrameNoRounding(index);
}

void RainbowAnimation::setStateFrame(int index) {
    stateTime = static_cast<float>(index) * animation.getFrameDuration();
}

void RainbowAnimation::nextFrame() {
    const float frame = animation.getFrameDuration();
    if (frame <= 0) return;
    // Goes to the start of the next position and drops the part already played: at 0.25 s a frame,
    // 0.6 s is position 2 and becomes 0.75 s.
    stateTime = static_cast<float>(static_cast<int>(stateTime / frame) + 1) * frame;
}

void RainbowAnimation::previousFrame() {
    const float frame = animation.getFrameDuration();
    if (frame <= 0) return;
    const int i = static_cast<int>(stateTime / frame);
    stateTime = i > 0 ? static_cast<float>(i - 1) * frame : 0.0f;
}

float RainbowAnimation::getProgress() const {
    // A state without length counts as complete, which also avoids a division by zero.
    if (stateAnimationDuration <= 0) return 1;
    return std::min(1.0f, stateTime / stateAnimationDuration);
}

void RainbowAnimation::reset() {
    stateTime = 0;
    done = false;
}

void RainbowAnimation::addGlobalOffsetX(float dx) {
    // The list may be shared through createCopy, in which case the shift moves the copies too.
    if (offsetX)
        for (float& v : *offsetX) v += dx;
}

void RainbowAnimation::addGlobalOffsetY(float dy) {
    if (offsetY)
        for (float& v : *offsetY) v += dy;
}

void RainbowAnimation::draw(platform::gfx::SpriteBatch& batch, float) {
    // Hiding also halts the clock, because the return below skips update; reset does not make the
    // actor visible again.
    if (done && !loop && !stayInLastFrame) setVisible(false);
    if (!isVisible()) return;
    if (platform::gfx::TextureRegion* frame = getCurrentFrame()) {
        // Offsets go by animation frame, not by position in the state. A missing entry counts as
        // 0, and an offset of 4 at scale 2 shifts by 8.
        const int key = getCurrentKeyFrameIndex();
        const auto offsetAt = [key](const std::shared_ptr<std::vector<float>>& list) {
            return list && key >= 0 && key < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(key)]
                                                                            : 0.0f;
        };
        batch.setColor(getColor());
        batch.draw(*frame, getX() + offsetAt(offsetX) * getScaleX(), getY() + offsetAt(offsetY) * getScaleY(),
                   getOriginX(), getOriginY(), static_cast<float>(frame->regionWidth()),
                   static_cast<float>(frame->regionHeight()), getScaleX(), getScaleY(), getRotation());
    }
    update(clock.getDeltaTime());
}

std::unique_ptr<RainbowAnimation> RainbowAnimation::createCopy(const RainbowAnimation& source, std::string name,
                                                               float frameDuration) {
    auto copy =
        std::make_unique<RainbowAnimation>(source.animation.createCopy(frameDuration), source.clock, source.loop);
    copy->setName(std::move(name));
    // Both share these lists until setOffsetX or setOffsetY gives one of them its own. Added
    // states are not carried over.
    copy->offsetX = source.offsetX;
    copy->offsetY = source.offsetY;
    return copy;
}

void RainbowAnimationVariableFrame::setFrameDuration(int index, float duration) {
    variableFrameIndex.push_back(index);
    variableFrameDuration.push_back(duration);
}

void RainbowAnimationVariableFrame::update(float delta) {
    if (stopped) return;
    // The wrapped position is looked up, so a chosen frame gets its own time in each round of a
    // loop.
    const int position = getCurrentFrameIndex();
    const auto it = std::find(variableFrameIndex.begin(), variableFrameIndex.end(), position);
    if (it == variableFrameIndex.end()) {
        RainbowAnimation::update(delta);
        return;
    }
    accumLag += delta;
    // stateTime stands still while the lag builds up, then moves one whole frame. With a duration
    // of 0.5 and steps of 0.2, the third step (0.6) advances it, and the excess 0.1 is dropped.
    if (accumLag > variableFrameDuration[static_cast<std::size_t>(it - variableFrameIndex.begin())]) {
        accumLag = 0;
        RainbowAnimation::update(animation.getFrameDuration());
    }
}

} // namespace zoltra::actors
