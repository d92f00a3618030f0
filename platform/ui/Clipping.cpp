/*
 * Turns an area into back-buffer pixels, intersects it with the clip or viewport in force, and
 * draws through a viewport of just that size. The constructor does all the work and the destructor
 * puts back the saved viewport and projection, so scopes must end in reverse order of their
 * creation.
 */
#include "platform/ui/Clipping.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

ClipScope::ClipScope(gfx::SpriteBatch& batch, const scene::Actor& actor, const gfx::Rectangle& area,
                     const ClipScope* enclosing)
    : batch_(batch) {
    const scene::Stage* stage = actor.getStage();
    const gfx::Affine2& transform = batch.getTransformMatrix();
    // A rotated or sheared area is no upright rectangle in pixels, so no viewport could match it.
    if (stage == nullptr || transform.m01 != 0 || transform.m10 != 0) return;
    // Starting from the enclosing clip's pixels lets the clamps below keep this one inside it.
    if (enclosing != nullptr && enclosing->isClipping()) {
        oldX_ = enclosing->x_;
        oldY_ = enclosing->y_;
        oldWidth_ = enclosing->width_;
        oldHeight_ = enclosing->height_;
    } else {
        const gfx::Viewport& v = stage->getViewport();
        oldX_ = v.screenX();
        oldY_ = v.screenY();
        oldWidth_ = v.screenWidth();
        oldHeight_ = v.screenHeight();
    }
    if (oldWidth_ <= 0 || oldHeight_ <= 0) return;
    oldProjection_ = batch.getProjectionMatrix();

    // The area's corners in pixels of the back buffer.
    const gfx::Affine2 toClip = oldProjection_ * transform;
    const gfx::Vector2 a = toClip.apply(area.x, area.y);
    const gfx::Vector2 b = toClip.apply(area.x + area.width, area.y + area.height);
    const auto pixelX = [&](float ndc) { return static_cast<float>(oldX_) + (ndc + 1) * 0.5f * static_cast<float>(oldWidth_); };
    const auto pixelY = [&](float ndc) { return static_cast<float>(oldY_) + (ndc + 1) * 0.5f * static_cast<float>(oldHeight_); };
    // Min and max of both corners keep left below right even when the transform or projection
    // flips an axis.
    const int left = std::max(oldX_, static_cast<int>(std::lround(std::min(pixelX(a.x), pixelX(b.x)))));
    const int right = std::min(oldX_ + oldWidth_, static_cast<int>(std::lround(std::max(pixelX(a.x), pixelX(b.x)))));
    const int bottom = std::max(oldY_, static_cast<int>(std::lround(std::min(pixelY(a.y), pixelY(b.y)))));
    const int top = std::min(oldY_ + oldHeight_, static_cast<int>(std::lround(std::max(pixelY(a.y), pixelY(b.y)))));
    clipping_ = true;
    x_ = left;
    y_ = bottom;
    width_ = std::max(0, right - left);
    height_ = std::max(0, top - bottom);
    visible_ = width_ > 0 && height_ > 0;
    if (!visible_) return;

    // Clip space of the old viewport to clip space of the new one, so that nothing moves.
    const float ow = static_cast<float>(oldWidth_), oh = static_cast<float>(oldHeight_);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // With an old viewport at x 0, 800 wide, and a new one at 200, 200 wide, the scale is 4 and
    // the offset (-400 + 800) / 200 - 1 = 1. Pixel 200, at -0.5 before, lands on -1, and pixel
    // 400, at 0 before, on 1: the new edges.
    const gfx::Affine2 narrow{ow / w, 0, (2.0f * static_cast<float>(oldX_ - x_) + ow) / w - 1.0f,
                              0,      oh / h, (2.0f * static_cast<float>(oldY_ - y_) + oh) / h - 1.0f};
    batch.setViewport(x_, y_, width_, height_);
    batch.setProjectionMatrix(narrow * oldProjection_);
}

ClipScope::~ClipScope() {
    // In both cases the constructor left the batch untouched, so there is nothing to put back.
    if (!clipping_ || !visible_) return;
    batch_.setViewport(oldX_, oldY_, oldWidth_, oldHeight_);
    batch_.setProjectionMatrix(oldProjection_);
}

} // namespace platform::ui
