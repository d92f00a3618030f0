/*
 * Turns the camera's fields into a world-to-clip matrix and its inverse, which keep their old
 * values until update() runs again.
 */
#include "platform/gfx/Camera.h"

namespace platform::gfx {

OrthographicCamera::OrthographicCamera(float viewportWidth, float viewportHeight)
    : position(viewportWidth / 2, viewportHeight / 2), viewportWidth(viewportWidth), viewportHeight(viewportHeight) {
    update();
}

void OrthographicCamera::setToOrtho(float width, float height) {
    viewportWidth = width;
    viewportHeight = height;
    position.set(zoom * width / 2, zoom * height / 2);
    update();
}

void OrthographicCamera::update() {
    const float w = viewportWidth * zoom, h = viewportHeight * zoom;
    const Affine2 ortho = Affine2::scaling(w != 0 ? 2.0f / w : 0, h != 0 ? 2.0f / h : 0);
    Affine2 view = Affine2::translation(-position.x, -position.y);
    // Applied after the translation, so the world turns about position, and by the negative angle
    // because the view moves opposite to the camera.
    if (rotation != 0) view = Affine2::rotation(-rotation) * view;
    combined_ = ortho * view;
    inverse_ = combined_.inverse();
}

} // namespace platform::gfx
