#pragma once
// The OpenGL 3.3 core render backend (through libepoxy): one vertex array, a streamed vertex
// buffer and a shared quad index buffer; the default sprite and shape programs. Needs a current
// context for its whole life. Also reads the back buffer back for screenshots.

#include "platform/gfx/NativeBuffer.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/RenderBackend.h"
#include "platform/gfx/ShaderProgram.h"

#include <memory>
#include <string>

namespace platform::gfx {

class GlRenderBackend : public RenderBackend {
public:
    // maxQuads: the largest sprite flush it will be handed (the batch's size).
    explicit GlRenderBackend(int maxQuads = 16383);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void setViewport(int x, int y, int width, int height) override;
    void clear(const Color& color) override;
    void drawSprites(const SpriteDraw& draw) override;
    void drawShapes(const ShapeDraw& draw) override;

    // The back buffer (or a part of it) as a pixmap, row 0 at the top.
    static Pixmap readBackBuffer(int x, int y, int width, int height);
    // The GL_RENDERER and GL_VERSION strings, for the log.
    static std::string rendererInfo();

private:
    void applyBlend(const BlendState& blend);
    void useProgram(const ShaderProgram& program, const Affine2& projection);

    int maxQuads_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    unsigned shapeVao_ = 0;
    unsigned shapeVbo_ = 0;
    std::unique_ptr<ShaderProgram> spriteShader_;
    std::unique_ptr<ShaderProgram> shapeShader_;
    BlendState blend_;
    bool blendKnown_ = false;
};

} // namespace platform::gfx
