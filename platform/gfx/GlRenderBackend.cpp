/*
 * Draws batches of sprites and shapes with OpenGL. The constructor sets up two vertex arrays and a
 * fixed index buffer; a draw then selects a program, loads its projection, sets blending, uploads
 * the batch's vertices and issues one draw call. State from the base class comes first: when it is
 * not rasterizing, a draw is counted but sends nothing to GL. The last blend state is remembered
 * between draws, sprites and shapes alike, to skip repeated GL calls.
 */
#include "platform/gfx/GlRenderBackend.h"

#include "platform/core/Error.h"
#include "platform/gfx/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform::gfx {

namespace {

GLenum glFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the cases above; the switch has no default.
    return GL_ONE;
}

std::unique_ptr<ShaderProgram> builtInProgram(const char* vs, const char* fs, const char* name) {
    return std::make_unique<ShaderProgram>(vs, fs, name);
}

} // namespace

// The upper bound keeps every corner number within 16 bits: 16383 quads have 65532 corners, the
// last numbered 65531. The lower bound keeps the index buffer from being empty.
GlRenderBackend::GlRenderBackend(int maxQuads) : maxQuads_(std::clamp(maxQuads, 1, 16383)) {
    spriteShader_ = builtInProgram(ShaderProgram::defaultSpriteVertexSource(), ShaderProgram::defaultSpriteFragmentSource(),
                                   "default sprite shader");
    shapeShader_ = builtInProgram(ShaderProgram::defaultShapeVertexSource(), ShaderProgram::defaultShapeFragmentSource(),
                                  "default shape shader");

    // One quad = two triangles over its four corners (bottom-left, top-left, top-right, bottom-right).
    NativeBuffer<std::uint16_t> indices(static_cast<std::size_t>(maxQuads_) * 6);
    for (int q = 0; q < maxQuads_; ++q) {
        // Each quad owns four consecutive vertices, so quad 2 starts at 8 and gets the indices 8,
        // 9, 10 and 10, 11, 8. The pattern never changes, which is why it is uploaded once and
        // shared by all sprite draws.
        const auto base = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* i = &indices[static_cast<std::size_t>(q) * 6];
        i[0] = base;
        i[1] = static_cast<std::uint16_t>(base + 1);
        i[2] = static_cast<std::uint16_t>(base + 2);
        i[3] = static_cast<std::uint16_t>(base + 2);
        i[4] = static_cast<std::uint16_t>(base + 3);
        i[5] = base;
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound before the rest: it records the index buffer binding and, at
    // each glVertexAttribPointer, the array buffer bound at that moment.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.bytes()), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    // Normalised, so the shader sees each colour byte as 0 to 1: 255 arrives as 1.0 and 51 as 0.2.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, u)));

    glGenVertexArrays(1, &shapeVao_);
    glGenBuffers(1, &shapeVbo_);
    // Shapes have no index buffer; their vertices are drawn in the order given.
    glBindVertexArray(shapeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shapeVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<void*>(offsetof(ShapeVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ShapeVertex),
                          reinterpret_cast<void*>(offsetof(ShapeVertex, color)));
    // Unbound so that a later index buffer binding or attribute change elsewhere does not alter
    // the shape vertex array.
    glBindVertexArray(0);
}

GlRenderBackend::~GlRenderBackend() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &shapeVbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &shapeVao_);
}

void GlRenderBackend::setViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void GlRenderBackend::clear(const Color& color) {
    if (!isRasterizing() || isProbing()) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderBackend::applyBlend(const BlendState& blend) {
    // Skipping is right only while GL's blend state is changed nowhere but here; blendKnown_ makes
    // the first call go through whatever blend_ holds.
    if (blendKnown_ && blend == blend_) return;
    if (blend.enabled) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(glFactor(blend.src), glFactor(blend.dst), glFactor(blend.srcAlpha), glFactor(blend.dstAlpha));
    } else {
        glDisable(GL_BLEND);
    }
    blend_ = blend;
    blendKnown_ = true;
}

void GlRenderBackend::useProgram(const ShaderProgram& program, const Affine2& p) {
    // Bound first, because glUniform calls act on the program in use.
    program.bind();
    const int location = program.uniformLocation(ShaderProgram::PROJTRANS_UNIFORM);
    if (location >= 0) {
        // The 2D affine transform as a 4x4 matrix, column by column as GL expects. A point (x, y)
        // becomes (m00 x + m01 y + m02, m10 x + m11 y + m12), with the translation in elements 12
        // and 13; z passes through and w stays 1.
        const float values[16] = {p.m00, p.m10, 0, 0, p.m01, p.m11, 0, 0, 0, 0, 1, 0, p.m02, p.m12, 0, 1};
        glUniformMatrix4fv(location, 1, GL_FALSE, values);
    }
}

void GlRenderBackend::drawSprites(const SpriteDraw& draw) {
    const int quads = draw.quadCount();
    if (quads == 0 || probed(draw)) return;
    // The index buffer holds maxQuads_ * 6 entries, so a larger batch would read past its end.
    // Empty and probed draws have already returned and cannot throw here.
    if (quads > maxQuads_) throw Error("", "sprite flush larger than the render backend was made for");
    if (!isRasterizing()) {
        countDrawCall();
        return;
    }
    const ShaderProgram& program = draw.shader ? *draw.shader : *spriteShader_;
    useProgram(program, draw.projection);
    applyBlend(draw.blend);
    glActiveTexture(GL_TEXTURE0);
    // Without a texture, 0 is bound, so the one from the previous draw does not linger.
    glBindTexture(GL_TEXTURE_2D, draw.texture ? draw.texture->glHandle() : 0);
    glBindVertexArray(vao_);
    // Needed again for the upload: the array buffer binding is not part of the vertex array's
    // state.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage of the flush's own size, so the driver need not wait for the previous draw to
    // finish, nor clear and copy the whole capacity for a few quads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.vertices.size_bytes()), draw.vertices.data(),
                 GL_STREAM_DRAW);
    // Six indices a quad from the start of ibo_, which vao_ brought along: 3 quads draw 18 indices
    // over 12 vertices.
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    countDrawCall();
}

void GlRenderBackend::drawShapes(const ShapeDraw& draw) {
    // There is no size limit as for sprites, since no prebuilt index buffer is involved.
    if (draw.vertices.empty() || isProbing()) return;
    if (!isRasterizing()) {
        countDrawCall();
        return;
    }
    useProgram(*shapeShader_, draw.projection);
    applyBlend(draw.blend);
    glBindVertexArray(shapeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shapeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.vertices.size_bytes()), draw.vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(draw.primitive == ShapePrimitive::Lines ? GL_LINES : GL_TRIANGLES, 0,
                 static_cast<GLsizei>(draw.vertices.size()));
    countDrawCall();
}

// x and y follow GL's origin at the bottom left, so y counts upwards even though the result's
// first row is the top one.
Pixmap GlRenderBackend::readBackBuffer(int x, int y, int width, int height) {
    Pixmap pixmap(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.pixels().data());
    // GL rows run bottom-up; the window is opaque whatever alpha blending left behind.
    pixmap.flipVertically();
    auto& px = pixmap.pixels();
    // Starts at the first pixel's alpha byte and steps a whole RGBA pixel at a time, leaving the
    // colours untouched.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return pixmap;
}

std::string GlRenderBackend::rendererInfo() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, for instance on an error, and a std::string cannot be built
    // from that; a question mark takes its place.
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

} // namespace platform::gfx
