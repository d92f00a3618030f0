#pragma once
// Viewports: how a world of worldWidth x worldHeight units is mapped onto the window's back
// buffer, and the camera that looks at it. The six kinds stage files name map onto these:
//   stretch  StretchViewport  fills the window, aspect ratio not kept
//   fit      FitViewport      uniform scale to fit inside the window, bars on the short side
//   fill     FillViewport     uniform scale to cover the window, the long side cropped
//   screen   ScreenViewport   one world unit per pixel (times unitsPerPixel)
//   extend   ExtendViewport   keeps at least minWorld, grows the world in one direction (up to
//                             maxWorld, 0 = no maximum) so no bars are needed
//
// update(screenWidth, screenHeight) is called on every resize; apply(batch) sets the back-buffer
// rectangle and the batch's projection. Screen coordinates (pointer events) have y down from
// the top-left of the window; unproject turns them into world coordinates.

#include "platform/gfx/Camera.h"
#include "platform/gfx/Vector2.h"

namespace platform::gfx {

class SpriteBatch;
class ShapeRenderer;

enum class Scaling { Fit, Fill, FillX, FillY, Stretch, StretchX, StretchY, None };

// The size `source` takes when scaled into `target` by `scaling`.
Vector2 applyScaling(Scaling scaling, float sourceWidth, float sourceHeight, float targetWidth, float targetHeight);

class Viewport {
public:
    virtual ~Viewport() = default;

    // Recomputes the world size (for the kinds that adapt it), the screen rectangle and the
    // camera for a back buffer of that size. centerCamera puts the world's lower-left at 0, 0.
    virtual void update(int screenWidth, int screenHeight, bool centerCamera = false) = 0;
    // Sets the batch's viewport rectangle and projection (flushing it).
    void apply(SpriteBatch& batch) const;
    void apply(ShapeRenderer& shapes) const;

    // Window pixels (y down from the top-left) to world units, and back.
    Vector2 unproject(Vector2 screen) const;
    Vector2 project(Vector2 world) const;

    OrthographicCamera& camera() { return camera_; }
    const OrthographicCamera& camera() const { return camera_; }
    float worldWidth() const { return worldWidth_; }
    float worldHeight() const { return worldHeight_; }
    void setWorldSize(float width, float height) { worldWidth_ = width; worldHeight_ = height; }
    // The rectangle of the back buffer it draws to, from the bottom-left corner.
    int screenX() const { return screenX_; }
    int screenY() const { return screenY_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // The back-buffer size of the last update.
    int backBufferWidth() const { return backBufferWidth_; }
    int backBufferHeight() const { return backBufferHeight_; }

protected:
    Viewport(float worldWidth, float worldHeight) : worldWidth_(worldWidth), worldHeight_(worldHeight) {}
    void setScreenBounds(int x, int y, int width, int height, int backBufferWidth, int backBufferHeight);
    void updateCamera(bool centerCamera);

    OrthographicCamera camera_;
    float worldWidth_ = 0;
    float worldHeight_ = 0;
    int screenX_ = 0, screenY_ = 0, screenWidth_ = 0, screenHeight_ = 0;
    int backBufferWidth_ = 0, backBufferHeight_ = 0;
};

// A fixed world scaled into the window by a Scaling rule, centred.
class ScalingViewport : public Viewport {
public:
    ScalingViewport(Scaling scaling, float worldWidth, float worldHeight)
        : Viewport(worldWidth, worldHeight), scaling_(scaling) {}
    void update(int screenWidth, int screenHeight, bool centerCamera = false) override;
    Scaling scaling() const { return scaling_; }

private:
    Scaling scaling_;
};

class StretchViewport : public ScalingViewport {
public:
    StretchViewport(float worldWidth, float worldHeight) : ScalingViewport(Scaling::Stretch, worldWidth, worldHeight) {}
};

class FitViewport : public ScalingViewport {
public:
    FitViewport(float worldWidth, float worldHeight) : ScalingViewport(Scaling::Fit, worldWidth, worldHeight) {}
};

class FillViewport : public ScalingViewport {
public:
    FillViewport(float worldWidth, float worldHeight) : ScalingViewport(Scaling::Fill, worldWidth, worldHeight) {}
};

class ScreenViewport : public Viewport {
public:
    explicit ScreenViewport(float unitsPerPixel = 1) : Viewport(0, 0), unitsPerPixel_(unitsPerPixel) {}
    void update(int screenWidth, int screenHeight, bool centerCamera = false) override;
    float unitsPerPixel() const { return unitsPerPixel_; }

private:
    float unitsPerPixel_;
};

class ExtendViewport : public Viewport {
public:
    ExtendViewport(float minWorldWidth, float minWorldHeight, float maxWorldWidth = 0, float maxWorldHeight = 0)
        : Viewport(minWorldWidth, minWorldHeight), minWidth_(minWorldWidth), minHeight_(minWorldHeight),
          maxWidth_(maxWorldWidth), maxHeight_(maxWorldHeight) {}
    void update(int screenWidth, int screenHeight, bool centerCamera = false) override;
    float minWorldWidth() const { return minWidth_; }
    float minWorldHeight() const { return minHeight_; }
    float maxWorldWidth() const { return maxWidth_; }
    float maxWorldHeight() const { return maxHeight_; }

private:
    float minWidth_, minHeight_, maxWidth_, maxHeight_;
};

} // namespace platform::gfx
