#pragma once
// The sprite batch: collects textured quads on the CPU and hands them to its RenderBackend in
// as few draws as possible. It flushes only when the texture, the shader (or one of the
// current shader's uniforms), the blend state, the projection or the viewport changes, when
// it is full, and at end(). Colour changes and transform changes never flush: the colour is
// baked into each vertex and the transform is applied on the CPU.
//
// State is held by value: setColor copies the colour, getColor returns a copy.
// Coordinates are world units, y up. Rotations are in degrees, counter-clockwise.
// The vertex memory is a jemalloc buffer allocated once; drawing allocates nothing.
//
// Usage:  batch.setProjectionMatrix(camera.combined()); batch.begin(); batch.draw(...); batch.end();
// Over a RecordingRenderBackend the same calls run with no GL (scene-graph tests).

#include "platform/gfx/Affine2.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/NativeBuffer.h"
#include "platform/gfx/RenderBackend.h"
#include "platform/gfx/ShaderProgram.h"

#include <cstdint>

namespace platform::gfx {

class Texture;
class TextureRegion;

class SpriteBatch : private UniformListener {
public:
    // Quads per flush: the index buffer of 16-bit indices allows at most 16383.
    static constexpr int DEFAULT_SIZE = 8191;
    static constexpr int MAX_SIZE = 16383;

    explicit SpriteBatch(RenderBackend& backend, int size = DEFAULT_SIZE);
    ~SpriteBatch() override;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void begin();
    // Flushes what is pending.
    void end();
    bool isDrawing() const { return drawing_; }
    // Hands the pending quads to the backend now (nothing happens when none are pending).
    void flush();

    // --- state ---------------------------------------------------------------------------
    void setColor(const Color& color);
    void setColor(float r, float g, float b, float a) { setColor(Color{r, g, b, a}); }
    Color getColor() const { return color_; }
    std::uint32_t getPackedColor() const { return packedColor_; }

    // nullptr restores the backend's default sprite shader. Flushes when the shader changes.
    void setShader(ShaderProgram* shader);
    ShaderProgram* getShader() const { return shader_; }

    void enableBlending();
    void disableBlending();
    bool isBlendingEnabled() const { return blend_.enabled; }
    void setBlendFunction(BlendFactor src, BlendFactor dst);
    void setBlendFunctionSeparate(BlendFactor srcColor, BlendFactor dstColor, BlendFactor srcAlpha,
                                  BlendFactor dstAlpha);
    void setBlendState(const BlendState& blend);
    const BlendState& getBlendState() const { return blend_; }

    // World to clip space (a camera's combined matrix). Flushes when it changes.
    void setProjectionMatrix(const Affine2& projection);
    const Affine2& getProjectionMatrix() const { return projection_; }
    // Applied to every vertex submitted afterwards (a group's transform).
    void setTransformMatrix(const Affine2& transform);
    const Affine2& getTransformMatrix() const { return transform_; }

    // Flushes and sets the backend's viewport (pixels from the bottom-left of the back buffer).
    void setViewport(int x, int y, int width, int height);

    // --- drawing -----------------------------------------------------------------------------
    // At the region's pixel size.
    void draw(const TextureRegion& region, float x, float y);
    void draw(const TextureRegion& region, float x, float y, float width, float height);
    // Scaled by (scaleX, scaleY) and rotated about (x + originX, y + originY).
    void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation);
    // The whole texture.
    void draw(const Texture& texture, float x, float y);
    void draw(const Texture& texture, float x, float y, float width, float height);
    // Explicit texture coordinates: (u, v) at the quad's bottom-left corner (x, y), (u2, v2) at
    // its top-right corner. Texture v grows downwards, so an upright image has v > v2.
    void draw(const Texture& texture, float x, float y, float width, float height, float u, float v,
              float u2, float v2);
    // Ready-made quads (4 vertices each, bottom-left, top-left, top-right, bottom-right, in local
    // coordinates: the transform is applied, the colour is taken as given).
    void draw(const Texture& texture, std::span<const SpriteVertex> quads);

    // --- statistics ----------------------------------------------------------------------------
    // Flushes since the last begin().
    int renderCalls() const { return renderCalls_; }
    long long totalRenderCalls() const { return totalRenderCalls_; }
    // The most quads one flush has held.
    int maxSpritesInBatch() const { return maxSpritesInBatch_; }
    int size() const { return size_; }
    RenderBackend& backend() { return backend_; }

private:
    void beforeUniformChange(const ShaderProgram& program) override;
    void switchTexture(const Texture& texture);
    SpriteVertex* reserveQuad(const Texture& texture);
    void emitQuad(const Texture& texture, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4, float u, float v, float u2, float v2);

    RenderBackend& backend_;
    int size_;
    NativeBuffer<SpriteVertex> vertices_;
    int quadCount_ = 0;
    const Texture* texture_ = nullptr;
    ShaderProgram* shader_ = nullptr;
    BlendState blend_;
    Affine2 projection_;
    Affine2 transform_;
    bool transformIsIdentity_ = true;
    Color color_ = Color::WHITE;
    std::uint32_t packedColor_ = Color::WHITE.toPacked();
    bool drawing_ = false;
    int renderCalls_ = 0;
    long long totalRenderCalls_ = 0;
    int maxSpritesInBatch_ = 0;
};

} // namespace platform::gfx
