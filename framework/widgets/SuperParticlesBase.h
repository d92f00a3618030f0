#pragma once
// A widget that places one particle effect in the scene graph: it keeps the effect at the
// widget's position, flips and scales it, tints it, and advances and draws it every frame.
//
// The effect's position is the widget's (x, y) after every change of position, however it is
// made (setPosition with or without an alignment, setX, setY, moveBy, actions). Its size and
// motion are scaled by scaleFactor relative to the loaded effect; the widget's own scale does
// not scale the effect.
//
// act advances the effect by the act delta and draw once more by the frame time, so an effect
// that is both acted and drawn runs at twice real time (the game's effect files are made for
// that); a hidden widget's effect still runs but is not drawn. Neither the batch colour nor the
// parent alpha is touched by the draw.

#include "framework/widgets/FrameClock.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/scene/Widget.h"

#include <array>

namespace zoltra::widgets {

class SuperParticlesBase : public platform::scene::Widget {
public:
    // Components within this of 1 count as white (leave the effect's colours alone).
    static constexpr float WHITE_TOLERANCE = 0.000001f;

    SuperParticlesBase(const FrameClock& clock, platform::fx::ParticleEffect effect);

    void act(float delta) override;
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

    using Widget::setPosition;
    void setPosition(float x, float y) override;
    void setX(float x) override;
    void setY(float y) override;
    // Re-places the effect at the widget's position even when nothing moves.
    void moveBy(float dx, float dy) override;
    using Widget::setScale;
    // Sets the widget's scale; the effect keeps its own scaling.
    void setScale(float scale) override;
    using Widget::setColor;
    // Colours the effect with the red, green and blue, and the widget with the whole colour.
    void setColor(const platform::gfx::Color& color) override;
    const platform::gfx::Color& getColor() const override { return Widget::getColor(); }

    virtual void clearEffect() { setEffect(platform::fx::ParticleEffect()); }
    // A deep copy without the widget's scaling (the size of the loaded effect).
    virtual platform::fx::ParticleEffect cloneEffect() const;
    // Takes a deep copy of the other widget's effect, scaling included.
    virtual void copy(const SuperParticlesBase& other) { setEffect(other.effect.copy()); }
    virtual void dispose() { effect = platform::fx::ParticleEffect(); }
    virtual bool getFlipX() const { return flipX; }
    virtual bool getFlipY() const { return flipY; }
    virtual float getScaleFactor() const { return scaleFactor; }
    // Whether any emitter has the flag.
    virtual bool isAdditive() const;
    virtual bool isAttached() const;
    virtual bool isContinuous() const;
    virtual bool isComplete() const { return effect.isComplete(); }
    // Empties the effect (its scaling stays); start replays it.
    virtual void reset() { effect.reset(true); }
    // The upper angle range of the first emitter, both ends; the others keep theirs.
    virtual void setAngle(float degrees);
    virtual void setEffect(platform::fx::ParticleEffect newEffect);
    virtual void setFlipX(bool flip);
    virtual void setFlipY(bool flip);
    // Absolute: the effect ends up scaled by `factor` relative to its file.
    virtual void setScaleEffect(float factor);
    virtual void start() { effect.start(); }

    // Colours the first emitter's tint (every stop); white leaves the colours as they are.
    void colorize(const platform::gfx::Color& color);
    void colorize(const std::array<float, 3>& rgb);
    // Relative: scales the effect by `factor` on top of its current scaling.
    void scaleEffect(float factor);
    // Takes back the last scaleEffect.
    void undoScaleEffect();

    platform::fx::ParticleEffect& getEffect() { return effect; }
    const platform::fx::ParticleEffect& getEffect() const { return effect; }

protected:
    void positionChanged() override;

private:
    const FrameClock& clock;
    bool flipX = false;
    bool flipY = false;
    platform::fx::ParticleEffect effect;
    float scaleFactor = 1.0f;
    std::array<float, 3> tmpColors{};
};

} // namespace zoltra::widgets
