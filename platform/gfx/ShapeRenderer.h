#pragma once
// Untextured shapes (lines, rectangle outlines, filled rectangles) in one colour per shape,
// batched like sprites. Between begin() and end() of its own; a caller drawing inside a sprite
// batch ends the batch first and begins it again afterwards.

#include "platform/gfx/Affine2.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/NativeBuffer.h"
#include "platform/gfx/RenderBackend.h"

namespace platform::gfx {

class ShapeRenderer {
public:
    enum class ShapeType { Line, Filled };

    // Vertices per flush.
    static constexpr int DEFAULT_VERTICES = 6000;

    explicit ShapeRenderer(RenderBackend& backend, int maxVertices = DEFAULT_VERTICES);
    ShapeRenderer(const ShapeRenderer&) = delete;
    ShapeRenderer& operator=(const ShapeRenderer&) = delete;

    void begin(ShapeType type);
    void end();
    void flush();
    bool isDrawing() const { return drawing_; }
    ShapeType getCurrentType() const { return type_; }
    // Switches the shape type, flushing when it changes (between begin and end only).
    void set(ShapeType type);

    void setColor(const Color& color) { color_ = color; packed_ = color.toPacked(); }
    Color getColor() const { return color_; }
    void setProjectionMatrix(const Affine2& projection);
    const Affine2& getProjectionMatrix() const { return projection_; }
    // Applied on the CPU to every vertex submitted afterwards.
    void setTransformMatrix(const Affine2& transform) { transform_ = transform; }
    const Affine2& getTransformMatrix() const { return transform_; }
    void setBlendState(const BlendState& blend);
    const BlendState& getBlendState() const { return blend_; }
    // Flushes and sets the backend's viewport.
    void setViewport(int x, int y, int width, int height);

    // A line of the Line type (in Filled mode: a quad one unit wide).
    void line(float x1, float y1, float x2, float y2);
    // An outline (Line) or a filled rectangle (Filled), lower-left corner at (x, y).
    void rect(float x, float y, float width, float height);
    // Filled whatever the current type (flushing once if the type has to change).
    void filledRect(float x, float y, float width, float height);
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3);

    RenderBackend& backend() { return backend_; }

private:
    void vertex(float x, float y);
    void reserve(int count);

    RenderBackend& backend_;
    NativeBuffer<ShapeVertex> vertices_;
    int count_ = 0;
    ShapeType type_ = ShapeType::Line;
    bool drawing_ = false;
    Color color_ = Color::WHITE;
    std::uint32_t packed_ = Color::WHITE.toPacked();
    Affine2 projection_;
    Affine2 transform_;
    BlendState blend_;
};

} // namespace platform::gfx
