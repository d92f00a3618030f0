#pragma once
// The frame time that widgets which advance while they are drawn read (typing, frame
// animations, particle effects): the application ticks it once per frame with the frame's delta.
// One per run context; widgets keep a reference to it.

namespace zoltra::widgets {

class FrameClock {
public:
    void tick(float delta) { delta_ = delta; }
    // Seconds since the previous frame.
    float getDeltaTime() const { return delta_; }

private:
    float delta_ = 0;
};

} // namespace zoltra::widgets
