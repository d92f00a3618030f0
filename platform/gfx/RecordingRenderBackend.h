#pragma once
// A render backend without GL: keeps every draw handed to it, for headless tests of anything
// that draws through a SpriteBatch or ShapeRenderer (actors, widgets, scenes).

#include "platform/gfx/Rectangle.h"
#include "platform/gfx/RenderBackend.h"

#include <vector>

namespace platform::gfx {

class RecordingRenderBackend : public RenderBackend {
public:
    struct Draw {
        enum class Kind { Sprites, Shapes } kind = Kind::Sprites;
        const Texture* texture = nullptr;  // sprites only
        ShaderProgram* shader = nullptr;   // sprites only; nullptr = default shader
        ShapePrimitive primitive = ShapePrimitive::Triangles; // shapes only
        BlendState blend;
        Affine2 projection;
        // Into spriteVertices or shapeVertices.
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        int quadCount() const { return static_cast<int>(vertexCount / 4); }
    };
    struct ViewportCall {
        int x, y, width, height;
    };

    void setViewport(int x, int y, int width, int height) override;
    void clear(const Color& color) override;
    void drawSprites(const SpriteDraw& draw) override;
    void drawShapes(const ShapeDraw& draw) override;

    // Forgets everything recorded (not the draw-call counter).
    void reset();

    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<SpriteVertex>& spriteVertices() const { return spriteVertices_; }
    const std::vector<ShapeVertex>& shapeVertices() const { return shapeVertices_; }
    const std::vector<ViewportCall>& viewports() const { return viewports_; }
    const std::vector<Color>& clears() const { return clears_; }

    // Every sprite quad recorded, in submission order, with its texture.
    struct Quad {
        const Texture* texture;
        const SpriteVertex* corners; // 4: bottom-left, top-left, top-right, bottom-right
        // The axis-aligned bounds of its corners.
        Rectangle bounds() const;
        Color color() const { return Color::fromPacked(corners[0].color); }
    };
    std::vector<Quad> quads() const;

private:
    std::vector<Draw> draws_;
    std::vector<SpriteVertex> spriteVertices_;
    std::vector<ShapeVertex> shapeVertices_;
    std::vector<ViewportCall> viewports_;
    std::vector<Color> clears_;
};

} // namespace platform::gfx
