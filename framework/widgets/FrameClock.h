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

    // While one stands, the clock reads no time passing, and afterwards the frame's delta again:
    // what is drawn meanwhile (a scene drawn only to learn which images it needs) moves nothing on.
    class Still {
    public:
        explicit Still(const FrameClock& clock) : clock_(clock), delta_(clock.delta_) { clock.delta_ = 0; }
        ~Still() { clock_.delta_ = delta_; }
        Still(const Still&) = delete;
        Still& operator=(const Still&) = delete;

    private:
        const FrameClock& clock_;
        float delta_;
    };

private:
    // Mutable for Still alone, which gives the delta back as it found it.
    mutable float delta_ = 0;
};

} // namespace zoltra::widgets
