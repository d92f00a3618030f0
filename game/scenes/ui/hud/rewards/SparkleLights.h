#pragma once
// A burst of small lights that blink and drift over a rectangle: the praise texts light up with
// one. The group owns a fixed number of copies of one light image (a multiple of 4); a widget pool
// copies the whole group, and a burst that ends leaves its lights visible at alpha 0, ready for the
// next.
//
// Where the lights start and where they drift come from the display's random source.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "platform/core/Random.h"

#include <memory>
#include <vector>

namespace tessaria6::scenes::ui {

class SparkleLights : public zoltra::widgets::SuperGroup {
public:
    static constexpr float DEFAULT_INITIAL_DELAY = 0.5f;

    // `baseLight` stays with its stage, which outlives every group made from it.
    SparkleLights(const zoltra::widgets::SuperImage& baseLight, int maxLights, platform::Random& random,
                  float initialDelay = DEFAULT_INITIAL_DELAY);

    // A group with the same light, number of lights and delay.
    std::unique_ptr<zoltra::widgets::SuperWidget> superClone() const override;

    // Each light starts at a random point of the rectangle centred on (x, y), waits the initial
    // delay, fades in and out, and drifts by up to (dx, dy) either way over 1 s.
    virtual void blink(float x, float y, float width, float height, float dx, float dy);
    // The same with a random wait per light and a small drift, mostly vertical.
    virtual void blink(float x, float y, float width, float height);
    // The lights fly out from (x, y) evenly round the circle, `radius` far (at least 0.1), over
    // `duration`; the second form varies each light's radius by up to `jitter` either way.
    virtual void blinkRadial(float x, float y, float radius, float duration);
    virtual void blinkRadial(float x, float y, float radius, float jitter, float duration);
    virtual void color(const platform::gfx::Color& tint);
    virtual void dispose() {}
    // Hides the lights; the group itself stays visible.
    virtual void hide();
    virtual void scale(float factor);
    // The lights to the front of the group, then `actor` to the front of its own parent.
    virtual void sendBehind(platform::scene::Actor& actor);
    // The lights, in order, to the front within the group; the group keeps its place in its parent.
    void toFront();

    int getMaxLights() const { return maxLights; }
    float getInitialDelay() const { return initialDelay; }
    zoltra::widgets::SuperImage& getLight(int index) const { return *lights.at(static_cast<std::size_t>(index)); }

private:
    // Fade in, rest, fade out after `wait`, drifting by (dx, dy) over `drift` seconds meanwhile.
    void run(zoltra::widgets::SuperImage& light, float wait, float dx, float dy, float drift);
    void place(zoltra::widgets::SuperImage& light, float x, float y);
    void radial(float x, float y, float radius, float jitter, float duration, bool jittered);

    const zoltra::widgets::SuperImage* baseLight;
    int maxLights;
    platform::Random* random;
    float initialDelay;
    std::vector<zoltra::widgets::SuperImage*> lights;
};

} // namespace tessaria6::scenes::ui
