#pragma once
// Clipping for widgets that show part of their content (scroll panes). The graphics layer has no
// scissor test, so a clip narrows the batch's viewport to the clip rectangle's pixels and adjusts
// the projection so that world coordinates still land where they did: the GPU then cuts every
// quad at the viewport's edges. Clips nest (each inside the enclosing one) and are undone in
// reverse order when the scope ends.
//
// Holds: Cullable (content told which part of it is visible), ClipScope.

#include "platform/gfx/Affine2.h"
#include "platform/gfx/Rectangle.h"

#include <optional>

namespace platform::gfx {
class SpriteBatch;
}

namespace platform::scene {
class Actor;
}

namespace platform::ui {

// Content that skips drawing what lies outside an area of its own coordinates.
class Cullable {
public:
    virtual ~Cullable() = default;
    // None: everything is visible.
    virtual void setCullingArea(const std::optional<gfx::Rectangle>& area) = 0;
};

class ClipScope {
public:
    // Clips to `area`, in the coordinates the batch's transform maps to the stage, for drawing
    // `actor`'s content. `enclosing`: the clip already in force, if any. Without a stage, or
    // under a rotated transform, nothing is clipped (and everything counts as visible).
    ClipScope(gfx::SpriteBatch& batch, const scene::Actor& actor, const gfx::Rectangle& area,
              const ClipScope* enclosing);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // False when nothing of the area is on screen: skip drawing.
    bool isVisible() const { return visible_; }
    bool isClipping() const { return clipping_; }
    // The back-buffer pixels drawing is clipped to (bottom-left origin).
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    gfx::SpriteBatch& batch_;
    bool clipping_ = false;
    bool visible_ = true;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    int oldX_ = 0, oldY_ = 0, oldWidth_ = 0, oldHeight_ = 0;
    gfx::Affine2 oldProjection_;
};

} // namespace platform::ui
