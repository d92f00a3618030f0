/*
 * Turns a back-buffer size into a world size, a screen rectangle and a camera, and converts points
 * between window and world. Each update() settles the rectangle and the world size before
 * updateCamera(), which copies the world size into the camera. Applying, projecting and
 * unprojecting only read that state, so an update must come first; until then the rectangle is
 * empty.
 */
#include "platform/gfx/Viewport.h"

#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {

// Source sizes must not be zero, nor the target width for Fit and Fill, as they are divisors here.
Vector2 applyScaling(Scaling scaling, float sw, float sh, float tw, float th) {
    switch (scaling) {
    case Scaling::Fit: {
        // A target relatively taller than the source is limited by its width. For 800 x 480 into
        // 1024 x 768, 0.75 > 0.6, so the scale is 1024 / 800 = 1.28 and the result 1024 x 614.4.
        const float scale = (th / tw > sh / sw) ? tw / sw : th / sh;
        return {sw * scale, sh * scale};
    }
    case Scaling::Fill: {
        // The opposite test picks the larger scale: the same sizes give 768 / 480 = 1.6, so 1280 x
        // 768 covers the target.
        const float scale = (th / tw < sh / sw) ? tw / sw : th / sh;
        return {sw * scale, sh * scale};
    }
    case Scaling::FillX: {
        const float scale = tw / sw;
        return {sw * scale, sh * scale};
    }
    case Scaling::FillY: {
        const float scale = th / sh;
        return {sw * scale, sh * scale};
    }
    case Scaling::Stretch: return {tw, th};
    case Scaling::StretchX: return {tw, sh};
    case Scaling::StretchY: return {sw, th};
    case Scaling::None: return {sw, sh};
    }
    return {sw, sh};
}

void Viewport::apply(SpriteBatch& batch) const {
    batch.setViewport(screenX_, screenY_, screenWidth_, screenHeight_);
    batch.setProjectionMatrix(camera_.combined());
}

void Viewport::apply(ShapeRenderer& shapes) const {
    shapes.setViewport(screenX_, screenY_, screenWidth_, screenHeight_);
    shapes.setProjectionMatrix(camera_.combined());
}

Vector2 Viewport::unproject(Vector2 screen) const {
    // Without an area to draw to there is nothing to divide by, so the answer is the world origin.
    if (screenWidth_ == 0 || screenHeight_ == 0) return {};
    const float glX = screen.x - static_cast<float>(screenX_);
    // Window y runs down and the rectangle's y runs up from the bottom, hence the subtraction from
    // the back-buffer height. Points in the bars are not clamped and land outside -1 to 1 below.
    const float glY = static_cast<float>(backBufferHeight_) - screen.y - static_cast<float>(screenY_);
    const Vector2 ndc{2.0f * glX / static_cast<float>(screenWidth_) - 1.0f,
                      2.0f * glY / static_cast<float>(screenHeight_) - 1.0f};
    return camera_.inverseCombined().apply(ndc);
}

// The steps of unproject in reverse order, ending with the same turn of y.
Vector2 Viewport::project(Vector2 world) const {
    const Vector2 ndc = camera_.combined().apply(world);
    const float glX = (ndc.x + 1.0f) * 0.5f * static_cast<float>(screenWidth_) + static_cast<float>(screenX_);
    const float glY = (ndc.y + 1.0f) * 0.5f * static_cast<float>(screenHeight_) + static_cast<float>(screenY_);
    return {glX, static_cast<float>(backBufferHeight_) - glY};
}

void Viewport::setScreenBounds(int x, int y, int width, int height, int backBufferWidth, int backBufferHeight) {
    screenX_ = x;
    screenY_ = y;
    screenWidth_ = width;
    screenHeight_ = height;
    backBufferWidth_ = backBufferWidth;
    backBufferHeight_ = backBufferHeight;
}

void Viewport::updateCamera(bool centerCamera) {
    camera_.viewportWidth = worldWidth_;
    camera_.viewportHeight = worldHeight_;
    // Without centring, the camera keeps its position across a resize.
    if (centerCamera) camera_.position.set(worldWidth_ / 2, worldHeight_ / 2);
    camera_.update();
}

void ScalingViewport::update(int screenWidth, int screenHeight, bool centerCamera) {
    const Vector2 scaled = applyScaling(scaling_, worldWidth_, worldHeight_, static_cast<float>(screenWidth),
                                        static_cast<float>(screenHeight));
    const int w = static_cast<int>(std::lround(scaled.x));
    const int h = static_cast<int>(std::lround(scaled.y));
    // The offset goes negative when the scaled world is larger than the window: 1280 in 1024 gives
    // x = -128, cropping both sides equally.
    setScreenBounds((screenWidth - w) / 2, (screenHeight - h) / 2, w, h, screenWidth, screenHeight);
    updateCamera(centerCamera);
}

void ScreenViewport::update(int screenWidth, int screenHeight, bool centerCamera) {
    setScreenBounds(0, 0, screenWidth, screenHeight, screenWidth, screenHeight);
    // The world follows the window: 800 pixels at 0.5 units per pixel make it 400 units wide.
    setWorldSize(static_cast<float>(screenWidth) * unitsPerPixel_, static_cast<float>(screenHeight) * unitsPerPixel_);
    updateCamera(centerCamera);
}

void ExtendViewport::update(int screenWidth, int screenHeight, bool centerCamera) {
    // Starts from the minimum each time, so earlier extensions do not add up over resizes.
    float worldWidth = minWidth_, worldHeight = minHeight_;
    const Vector2 scaled =
        applyScaling(Scaling::Fit, worldWidth, worldHeight, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    int w = static_cast<int>(std::lround(scaled.x));
    int h = static_cast<int>(std::lround(scaled.y));
    if (w < screenWidth) {
        const float toViewport = static_cast<float>(h) / worldHeight;
        const float toWorld = worldHeight / static_cast<float>(h);
        float lengthen = static_cast<float>(screenWidth - w) * toWorld;
        if (maxWidth_ > 0) lengthen = std::min(lengthen, maxWidth_ - minWidth_);
        worldWidth += lengthen;
        w += static_cast<int>(std::lround(lengthen * toViewport));
    } else if (h < screenHeight) {
        const float toViewport = static_cast<float>(w) / worldWidth;
        const float toWorld = worldWidth / static_cast<float>(w);
        // Spare pixels become world units at the fitted scale. A minimum of 800 x 480 in 1024 x
        // 768 fits as 1024 x 614; the 154 pixels left add about 120.3 units of height.
        float lengthen = static_cast<float>(screenHeight - h) * toWorld;
        // A maximum can stop the growth early, and bars then remain: with 540 in that example only
        // 60 units are added, making h 691.
        if (maxHeight_ > 0) lengthen = std::min(lengthen, maxHeight_ - minHeight_);
        worldHeight += lengthen;
        h += static_cast<int>(std::lround(lengthen * toViewport));
    }
    setWorldSize(worldWidth, worldHeight);
    setScreenBounds((screenWidth - w) / 2, (screenHeight - h) / 2, w, h, screenWidth, screenHeight);
    updateCamera(centerCamera);
}

} // namespace platform::gfx
