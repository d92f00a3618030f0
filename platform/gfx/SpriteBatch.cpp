/*
 * Writes four vertices per sprite into one buffer and draws runs of sprites that share a texture
 * and state in one backend call. The draw() overloads work out corners and texture coordinates,
 * reserveQuad() supplies the slot, and flush() passes on the filled part with the current shader,
 * blend and projection. Those are read at flush time, so a setter flushes first and stores
 * afterwards. Only a pointer to the texture is kept, so it must stay alive and in place until its
 * quads are flushed.
 */
#include "platform/gfx/SpriteBatch.h"

#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numbers>

namespace platform::gfx {

// size_ is declared before vertices_ and so is initialised first, which lets the clamped value
// size the buffer. At MAX_SIZE that is 65532 vertices, the last at index 65531.
SpriteBatch::SpriteBatch(RenderBackend& backend, int size)
    : backend_(backend), size_(std::clamp(size, 1, MAX_SIZE)), vertices_(static_cast<std::size_t>(size_) * 4) {}

SpriteBatch::~SpriteBatch() {
    // Another listener may have replaced this one since, and its registration is left alone. The
    // program is dereferenced here, so it must still exist unless setShader(nullptr) came first.
    if (shader_ && shader_->uniformListener() == this) shader_->setUniformListener(nullptr);
}

void SpriteBatch::begin() {
    assert(!drawing_ && "SpriteBatch::end must be called before begin");
    drawing_ = true;
    renderCalls_ = 0;
}

void SpriteBatch::end() {
    assert(drawing_ && "SpriteBatch::begin must be called before end");
    flush();
    drawing_ = false;
}

void SpriteBatch::flush() {
    if (quadCount_ == 0) return;
    SpriteDraw draw;
    draw.texture = texture_;
    draw.shader = shader_;
    draw.blend = blend_;
    draw.projection = projection_;
    draw.vertices = std::span<const SpriteVertex>(vertices_.data(), static_cast<std::size_t>(quadCount_) * 4);
    maxSpritesInBatch_ = std::max(maxSpritesInBatch_, quadCount_);
    // Zeroed before the backend call: a uniform set on the shader during drawSprites would come
    // back here through beforeUniformChange(), and the zero count makes that inner flush return at
    // once instead of sending the same quads twice.
    quadCount_ = 0;
    ++renderCalls_;
    ++totalRenderCalls_;
    backend_.drawSprites(draw);
}

void SpriteBatch::setColor(const Color& color) {
    color_ = color;
    packedColor_ = color.toPacked();
}

void SpriteBatch::setShader(ShaderProgram* shader) {
    if (shader == shader_) return;
    flush();
    if (shader_ && shader_->uniformListener() == this) shader_->setUniformListener(nullptr);
    shader_ = shader;
    if (shader_) shader_->setUniformListener(this);
}

void SpriteBatch::beforeUniformChange(const ShaderProgram& program) {
    if (&program == shader_) flush();
}

void SpriteBatch::setBlendState(const BlendState& blend) {
    if (blend == blend_) return;
    flush();
    blend_ = blend;
}

void SpriteBatch::enableBlending() {
    BlendState b = blend_;
    b.enabled = true;
    setBlendState(b);
}

void SpriteBatch::disableBlending() {
    BlendState b = blend_;
    b.enabled = false;
    setBlendState(b);
}

void SpriteBatch::setBlendFunction(BlendFactor src, BlendFactor dst) { setBlendFunctionSeparate(src, dst, src, dst); }

void SpriteBatch::setBlendFunctionSeparate(BlendFactor srcColor, BlendFactor dstColor, BlendFactor srcAlpha,
                                           BlendFactor dstAlpha) {
    // Changing a copy lets setBlendState() compare the whole state once, so four new factors cost
    // at most one flush. The enabled flag is carried over.
    BlendState b = blend_;
    b.src = srcColor;
    b.dst = dstColor;
    b.srcAlpha = srcAlpha;
    b.dstAlpha = dstAlpha;
    setBlendState(b);
}

void SpriteBatch::setProjectionMatrix(const Affine2& projection) {
    if (projection == projection_) return;
    flush();
    projection_ = projection;
}

void SpriteBatch::setTransformMatrix(const Affine2& transform) {
    transform_ = transform;
    // Tested once here so that each quad can skip four matrix applications while the transform is
    // the identity.
    transformIsIdentity_ = transform.isIdentity();
}

void SpriteBatch::setViewport(int x, int y, int width, int height) {
    flush();
    backend_.setViewport(x, y, width, height);
}

SpriteVertex* SpriteBatch::reserveQuad(const Texture& texture) {
    assert(drawing_ && "SpriteBatch::begin must be called before drawing");
    // A texture change already empties the buffer, so the full check matters only when the texture
    // stays the same.
    if (&texture != texture_) {
        flush();
        texture_ = &texture;
    } else if (quadCount_ == size_) {
        flush();
    }
    // The quad counts as pending from here on, so the caller must fill all four vertices before
    // the next flush.
    return &vertices_[static_cast<std::size_t>(quadCount_++) * 4];
}

void SpriteBatch::emitQuad(const Texture& texture, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4, float uL, float vB, float uR, float vT) {
    SpriteVertex* v = reserveQuad(texture);
    if (!transformIsIdentity_) {
        const Affine2& t = transform_;
        const Vector2 p1 = t.apply(x1, y1), p2 = t.apply(x2, y2), p3 = t.apply(x3, y3), p4 = t.apply(x4, y4);
        x1 = p1.x; y1 = p1.y; x2 = p2.x; y2 = p2.y; x3 = p3.x; y3 = p3.y; x4 = p4.x; y4 = p4.y;
    }
    const std::uint32_t c = packedColor_;
    v[0] = {x1, y1, c, uL, vB};
    v[1] = {x2, y2, c, uL, vT};
    v[2] = {x3, y3, c, uR, vT};
    v[3] = {x4, y4, c, uR, vB};
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y) {
    draw(region, x, y, static_cast<float>(region.regionWidth()), static_cast<float>(region.regionHeight()));
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float width, float height) {
    assert(region.hasTexture());
    const float x2 = x + width, y2 = y + height;
    emitQuad(*region.texture(), x, y, x, y2, x2, y2, x2, y, region.u(), region.v2(), region.u2(), region.v());
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                       float height, float scaleX, float scaleY, float rotation) {
    assert(region.hasTexture());
    const float worldOriginX = x + originX, worldOriginY = y + originY;
    // Corners are taken relative to the origin so that scaling and rotation pivot about it; the
    // world origin is added back in the emitQuad() call.
    float fx = -originX, fy = -originY, fx2 = width - originX, fy2 = height - originY;
    if (scaleX != 1 || scaleY != 1) {
        fx *= scaleX;
        fy *= scaleY;
        fx2 *= scaleX;
        fy2 *= scaleY;
    }
    float x1, y1, x2, y2, x3, y3, x4, y4;
    if (rotation != 0) {
        const float rad = rotation * std::numbers::pi_v<float> / 180.0f;
        const float cos = std::cos(rad), sin = std::sin(rad);
        x1 = cos * fx - sin * fy;
        y1 = sin * fx + cos * fy;
        x2 = cos * fx - sin * fy2;
        y2 = sin * fx + cos * fy2;
        x3 = cos * fx2 - sin * fy2;
        y3 = sin * fx2 + cos * fy2;
        // The corners form a parallelogram, so the fourth follows from the other three without
        // more products. A 10 by 4 quad with origin (5, 2) turned by 90 degrees has corners (2,
        // -5), (-2, -5) and (-2, 5), which gives (2, 5).
        x4 = x1 + (x3 - x2);
        y4 = y3 - (y2 - y1);
    } else {
        x1 = fx; y1 = fy;
        x2 = fx; y2 = fy2;
        x3 = fx2; y3 = fy2;
        x4 = fx2; y4 = fy;
    }
    emitQuad(*region.texture(), x1 + worldOriginX, y1 + worldOriginY, x2 + worldOriginX, y2 + worldOriginY,
             x3 + worldOriginX, y3 + worldOriginY, x4 + worldOriginX, y4 + worldOriginY, region.u(), region.v2(),
             region.u2(), region.v());
}

void SpriteBatch::draw(const Texture& texture, float x, float y) {
    draw(texture, x, y, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

void SpriteBatch::draw(const Texture& texture, float x, float y, float width, float height) {
    draw(texture, x, y, width, height, 0, 1, 1, 0);
}

void SpriteBatch::draw(const Texture& texture, float x, float y, float width, float height, float u, float v, float u2,
                       float v2) {
    const float x2 = x + width, y2 = y + height;
    emitQuad(texture, x, y, x, y2, x2, y2, x2, y, u, v, u2, v2);
}

void SpriteBatch::draw(const Texture& texture, std::span<const SpriteVertex> quads) {
    assert(quads.size() % 4 == 0);
    // Slots are taken one quad at a time, so a span larger than the free space is split by flushes
    // along the way.
    for (std::size_t i = 0; i + 4 <= quads.size(); i += 4) {
        SpriteVertex* v = reserveQuad(texture);
        std::memcpy(v, &quads[i], 4 * sizeof(SpriteVertex));
        if (!transformIsIdentity_) {
            for (int k = 0; k < 4; ++k) {
                const Vector2 p = transform_.apply(v[k].x, v[k].y);
                v[k].x = p.x;
                v[k].y = p.y;
            }
        }
    }
}

} // namespace platform::gfx
