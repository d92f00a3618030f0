#pragma once
// An orthographic 2D camera: looks at `position` (world units, y up), shows viewportWidth x
// viewportHeight world units scaled by `zoom`. Call update() after changing it.

#include "platform/gfx/Affine2.h"
#include "platform/gfx/Vector2.h"

namespace platform::gfx {

class OrthographicCamera {
public:
    OrthographicCamera() = default;
    OrthographicCamera(float viewportWidth, float viewportHeight);

    Vector2 position;
    float viewportWidth = 0;
    float viewportHeight = 0;
    float zoom = 1;
    // Degrees counter-clockwise the view is turned by.
    float rotation = 0;

    // Puts the camera's centre at the centre of the viewport (the world's lower-left corner at 0, 0).
    void setToOrtho(float width, float height);
    void translate(float dx, float dy) { position.x += dx; position.y += dy; }
    // Recomputes the matrices from the fields.
    void update();

    // World to clip space ([-1, 1] on both axes), and its inverse.
    const Affine2& combined() const { return combined_; }
    const Affine2& inverseCombined() const { return inverse_; }

private:
    Affine2 combined_;
    Affine2 inverse_;
};

} // namespace platform::gfx
