#pragma once
// What the 2D renderers (sprite batch, shape renderer) hand to the graphics device, and the
// device interface itself. Two backends implement it: GlRenderBackend (OpenGL 3.3 core, the
// game) and RecordingRenderBackend (no GL at all: records every draw for headless tests).
//
// Holds: SpriteVertex, ShapeVertex, BlendFactor, BlendState, SpriteDraw, ShapeDraw, RenderBackend.

#include "platform/gfx/Affine2.h"
#include "platform/gfx/Color.h"

#include <cstdint>
#include <functional>
#include <span>

namespace platform::gfx {

class Texture;
class ShaderProgram;

// One corner of a sprite quad: position in world units (after the batch's transform), packed
// colour (Color::toPacked) and texture coordinates. 20 bytes.
struct SpriteVertex {
    float x, y;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 20);

// One vertex of a line or triangle of the shape renderer.
struct ShapeVertex {
    float x, y;
    std::uint32_t color;
};
static_assert(sizeof(ShapeVertex) == 12);

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    DstColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
};

struct BlendState {
    bool enabled = true;
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    // Separate alpha factors; by default the same as the colour factors.
    BlendFactor srcAlpha = BlendFactor::SrcAlpha;
    BlendFactor dstAlpha = BlendFactor::OneMinusSrcAlpha;

    static constexpr BlendState alpha() { return {}; }
    static constexpr BlendState additive() {
        return {true, BlendFactor::SrcAlpha, BlendFactor::One, BlendFactor::SrcAlpha, BlendFactor::One};
    }
    static constexpr BlendState disabled() { return {false}; }
    constexpr bool operator==(const BlendState&) const = default;
};

// One flush of the sprite batch: quads (4 vertices each, in the order bottom-left, top-left,
// top-right, bottom-right) all from one texture, with one shader and one blend state.
struct SpriteDraw {
    const Texture* texture = nullptr;
    // nullptr: the backend's default sprite shader.
    ShaderProgram* shader = nullptr;
    BlendState blend;
    // World to clip space (x and y in [-1, 1]).
    Affine2 projection;
    std::span<const SpriteVertex> vertices;
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }
};

enum class ShapePrimitive { Lines, Triangles };

// One flush of the shape renderer.
struct ShapeDraw {
    ShapePrimitive primitive = ShapePrimitive::Triangles;
    BlendState blend;
    Affine2 projection;
    std::span<const ShapeVertex> vertices;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The back-buffer rectangle drawing goes to, in pixels from the bottom-left corner.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    // Clears the whole back buffer.
    virtual void clear(const Color& color) = 0;
    virtual void drawSprites(const SpriteDraw& draw) = 0;
    virtual void drawShapes(const ShapeDraw& draw) = 0;

    // Draw calls handed to the device since the last reset.
    long long drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

    // Whether draws reach the pixels (on unless turned off). A test stepping through frames that
    // nobody looks at turns it off: the draws are still made and counted, but nothing is
    // rasterised, which is most of a frame's cost on a software renderer.
    void setRasterizing(bool on) { rasterizing_ = on; }
    bool isRasterizing() const { return rasterizing_; }

    // While a probe is set, draws reach neither the device nor the pixels nor the count: each
    // sprite draw only names its texture to the probe, so that what a screen would draw is known
    // before it is shown. An empty function takes the probe away.
    using TextureProbe = std::function<void(const Texture*)>;
    void setProbe(TextureProbe probe) { probe_ = std::move(probe); }
    bool isProbing() const { return static_cast<bool>(probe_); }

protected:
    void countDrawCall() { ++drawCalls_; }
    // True when a probe is set: the draw has been told to it and goes no further.
    bool probed(const SpriteDraw& draw) const {
        if (!probe_) return false;
        probe_(draw.texture);
        return true;
    }

private:
    long long drawCalls_ = 0;
    bool rasterizing_ = true;
    TextureProbe probe_;
};

} // namespace platform::gfx
