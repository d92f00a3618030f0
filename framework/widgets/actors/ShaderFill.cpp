/*
 * Draws bars, overlays and meters in two ways. The shader actors swap their program into the batch
 * for one draw and put the previous one back. The shape actors end the batch, draw rectangles with
 * a shape renderer under the batch's matrices and begin the batch again, so their draw has to be
 * called between the batch's begin and end.
 */
#include "framework/widgets/actors/ShaderFill.h"

#include "platform/gfx/SpriteBatch.h"

#include <algorithm>
#include <cassert>

namespace zoltra::actors {

using platform::gfx::SpriteBatch;

const char* const ShaderFill::VERT = R"(#version 330 core
in vec2 a_position;
in vec4 a_color;
in vec2 a_texCoord0;
uniform mat4 u_projTrans;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    v_color = a_color;
    v_texCoord = a_texCoord0;
    gl_Position = u_projTrans * vec4(a_position, 0.0, 1.0);
}
)";

// The gloss runs linearly over the body: 0.7 at its start, 0.925 halfway and 1.15 at its end, with
// the colour capped at 1. Subtracting the region's origin makes this work for a region anywhere in
// its texture.
const char* const ShaderFill::FRAG = R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 u_regionOrigin;
uniform float u_fillWidth;
out vec4 fragColor;
void main() {
    vec4 texel = texture(u_texture, v_texCoord);
    // Across the body of the bar, 0 at its start and 1 where the kept end columns begin.
    float along = u_fillWidth > 0.0 ? (v_texCoord.x - u_regionOrigin.x) / u_fillWidth : 1.0;
    float gloss = along <= 1.0 ? mix(0.7, 1.15, clamp(along, 0.0, 1.0)) : 1.0;
    fragColor = vec4(min(texel.rgb * gloss, vec3(1.0)), texel.a) * v_color;
}
)";

ShaderFill::ShaderFill(platform::gfx::ShaderProgram& program, const platform::gfx::TextureRegion& region,
                       float keepColumns)
    : shader(program), textureRegion(region), keepColumnsAtRight(keepColumns) {
    setWidth(static_cast<float>(region.regionWidth()));
}

float ShaderFill::fillWidth() const {
    const platform::gfx::Texture* texture = textureRegion.texture();
    if (texture == nullptr || texture->width() == 0) return 0;
    // Measured on the texture, so widening the actor does not change it: a region 100 wide with 20
    // kept columns in a texture 400 wide gives 0.2.
    return (static_cast<float>(textureRegion.regionWidth()) - keepColumnsAtRight) /
           static_cast<float>(texture->width());
}

void ShaderFill::draw(SpriteBatch& batch, float) {
    platform::gfx::ShaderProgram* previous = batch.getShader();
    batch.setShader(&shader);
    // FRAG reads only the x part of the origin.
    shader.setUniformf(REGION_ORIGIN_UNIFORM, textureRegion.u(), textureRegion.v());
    shader.setUniformf(FILL_WIDTH_UNIFORM, fillWidth());
    batch.setColor(getColor());
    batch.draw(textureRegion, getX(), getY(), getWidth(), static_cast<float>(textureRegion.regionHeight()));
    batch.setShader(previous);
}

void ShaderFill::setShaderResolution(float, float) {
    // Nothing is passed: the program only has to be bound once to be ready.
    shader.bind();
}

void ShaderOverlay::draw(SpriteBatch& batch, float) {
    platform::gfx::ShaderProgram* previous = batch.getShader();
    batch.setShader(&shader);
    batch.setColor(getColor());
    batch.draw(textureRegion, getX(), getY(), getWidth(), getHeight());
    batch.setShader(previous);
}

OverlayShapeRenderer::OverlayShapeRenderer(platform::gfx::ShapeRenderer& renderer, float width, float height,
                                           const platform::gfx::Color& color)
    : shapeRenderer(renderer) {
    setSize(width, height);
    setColor(color);
    setPosition(0, 0);
}

void OverlayShapeRenderer::draw(SpriteBatch& batch, float) {
    // The batch is ended first so that the shape renderer has the drawing to itself and the order
    // on screen is kept.
    batch.end();
    platform::gfx::BlendState blend = shapeRenderer.getBlendState();
    // Blending lets the alpha of the actor's colour take effect.
    blend.enabled = true;
    shapeRenderer.setBlendState(blend);
    shapeRenderer.setProjectionMatrix(batch.getProjectionMatrix());
    // The position goes into the matrix, after the batch's own transform, so the rectangle itself
    // starts at (0, 0).
    shapeRenderer.setTransformMatrix(batch.getTransformMatrix() * platform::gfx::Affine2::translation(getX(), getY()));
    shapeRenderer.begin(platform::gfx::ShapeRenderer::ShapeType::Filled);
    shapeRenderer.setColor(getColor());
    shapeRenderer.rect(0, 0, getWidth(), getHeight());
    shapeRenderer.end();
    // The renderer is left with blending off, whatever it was before.
    blend.enabled = false;
    shapeRenderer.setBlendState(blend);
    batch.begin();
}

void ProgressMeter::setProgressLevel(int level) {
    // Set the limits before the level: max starts at 0, and the setters do not recompute the
    // factor. As min is an integer, it has to be 0 or less.
    assert(min < 0.1 && max > 0);
    // The inner max keeps the bounds in order, which std::clamp requires. With max 8, level 6
    // gives a factor of 0.75, and 12 is held at 8.
    progressLevel = std::clamp(level, min, std::max(min, max));
    progressFactor = max != 0 ? static_cast<float>(progressLevel) / static_cast<float>(max) : 0.0f;
}

void ProgressMeter::draw(SpriteBatch& batch, float) {
    batch.end();
    shapeRenderer.setProjectionMatrix(batch.getProjectionMatrix());
    shapeRenderer.setTransformMatrix(batch.getTransformMatrix() * platform::gfx::Affine2::translation(getX(), getY()));
    shapeRenderer.begin(platform::gfx::ShapeRenderer::ShapeType::Filled);
    shapeRenderer.setColor(platform::gfx::Color::BLACK);
    shapeRenderer.rect(0, 0, getWidth(), getHeight());
    shapeRenderer.setColor(platform::gfx::Color::YELLOW);
    // The level grows from one unit above the bottom: at height 41, a factor of 0.75 makes it 30
    // high.
    shapeRenderer.rect(1, 1, getWidth() - 1, (getHeight() - 1) * progressFactor);
    shapeRenderer.end();
    batch.begin();
}

} // namespace zoltra::actors
