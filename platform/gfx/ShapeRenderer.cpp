/*
 * Turns lines, rectangles and triangles into coloured vertices and sends them to the RenderBackend
 * in batches. Each shape comes down to line() or triangle(), which reserve room and write through
 * vertex(); flush() hands over what has gathered as one ShapeDraw. Type, blend and projection are
 * read only at flush time, so their setters flush before storing a new value.
 */
#include "platform/gfx/ShapeRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::gfx {

ShapeRenderer::ShapeRenderer(RenderBackend& backend, int maxVertices)
    // A multiple of 6 so that whole lines (2) and triangles (3) always fit.
    : backend_(backend), vertices_(static_cast<std::size_t>(std::max(6, maxVertices / 6 * 6))) {}

void ShapeRenderer::begin(ShapeType type) {
    assert(!drawing_ && "ShapeRenderer::end must be called before begin");
    type_ = type;
    drawing_ = true;
}

void ShapeRenderer::end() {
    assert(drawing_ && "ShapeRenderer::begin must be called before end");
    flush();
    drawing_ = false;
}

void ShapeRenderer::flush() {
    if (count_ == 0) return;
    ShapeDraw draw;
    draw.primitive = type_ == ShapeType::Line ? ShapePrimitive::Lines : ShapePrimitive::Triangles;
    draw.blend = blend_;
    draw.projection = projection_;
    draw.vertices = std::span<const ShapeVertex>(vertices_.data(), static_cast<std::size_t>(count_));
    count_ = 0;
    backend_.drawShapes(draw);
}

void ShapeRenderer::set(ShapeType type) {
    if (type == type_) return;
    flush();
    type_ = type;
}

void ShapeRenderer::setProjectionMatrix(const Affine2& projection) {
    if (projection == projection_) return;
    flush();
    projection_ = projection;
}

void ShapeRenderer::setBlendState(const BlendState& blend) {
    if (blend == blend_) return;
    flush();
    blend_ = blend;
}

void ShapeRenderer::setViewport(int x, int y, int width, int height) {
    flush();
    backend_.setViewport(x, y, width, height);
}

void ShapeRenderer::reserve(int count) {
    assert(drawing_ && "ShapeRenderer::begin must be called before drawing");
    if (count_ + count > static_cast<int>(vertices_.size())) flush();
}

void ShapeRenderer::vertex(float x, float y) {
    const Vector2 p = transform_.apply(x, y);
    vertices_[static_cast<std::size_t>(count_++)] = {p.x, p.y, packed_};
}

void ShapeRenderer::line(float x1, float y1, float x2, float y2) {
    if (type_ == ShapeType::Line) {
        reserve(2);
        vertex(x1, y1);
        vertex(x2, y2);
        return;
    }
    // Filled: a quad one unit wide along the line.
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A zero-length line has no direction to divide by, so Filled mode draws nothing for it.
    if (len == 0) return;
    // The offset is perpendicular to the line and half a unit long, added on one side and
    // subtracted on the other. From (0, 0) to (3, 4), len is 5 and the offset is (-0.4, 0.3).
    const float nx = -dy / len * 0.5f, ny = dx / len * 0.5f;
    triangle(x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny);
    triangle(x2 - nx, y2 - ny, x1 - nx, y1 - ny, x1 + nx, y1 + ny);
}

void ShapeRenderer::rect(float x, float y, float width, float height) {
    const float x2 = x + width, y2 = y + height;
    if (type_ == ShapeType::Line) {
        // Reserving all four lines at once keeps the outline in one draw. A buffer of 6 can't hold
        // the 8, so there the reserve(2) inside line() flushes before the fourth line.
        reserve(8);
        line(x, y, x2, y);
        line(x2, y, x2, y2);
        line(x2, y2, x, y2);
        line(x, y2, x, y);
        return;
    }
    reserve(6);
    triangle(x, y, x2, y, x2, y2);
    triangle(x2, y2, x, y2, x, y);
}

void ShapeRenderer::filledRect(float x, float y, float width, float height) {
    // In Line mode the switch to Filled flushes the pending lines and the switch back flushes this
    // rectangle; in Filled mode neither call does anything.
    const ShapeType previous = type_;
    set(ShapeType::Filled);
    rect(x, y, width, height);
    set(previous);
}

void ShapeRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (type_ == ShapeType::Line) {
        reserve(6);
        line(x1, y1, x2, y2);
        line(x2, y2, x3, y3);
        line(x3, y3, x1, y1);
        return;
    }
    reserve(3);
    vertex(x1, y1);
    vertex(x2, y2);
    vertex(x3, y3);
}

} // namespace platform::gfx
