#pragma once
// Shader-drawn bars and overlays.
//
// Holds: ShaderFill, ShaderOverlay, OverlayShapeRenderer, ProgressMeter.
//
// ShaderFill draws its bar region at the actor's width and the region's own height with its
// program, which gets the region's texture origin (uLeft, vTop) and the part of the bar before
// its kept right-hand columns, in texture coordinates. Its program (VERT, FRAG) shades the body
// of the bar with a gloss that brightens towards the leading edge and leaves the kept columns
// (the bar's end cap) as drawn. A WidthAction grows the bar.

#include "platform/gfx/ShaderProgram.h"
#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/TextureRegion.h"
#include "platform/scene/Actor.h"

#include <string_view>

namespace zoltra::actors {

class ShaderFill : public platform::scene::Actor {
public:
    static const char* const VERT;
    static const char* const FRAG;
    // The names under which the program receives its two values.
    static constexpr std::string_view REGION_ORIGIN_UNIFORM = "u_regionOrigin";
    static constexpr std::string_view FILL_WIDTH_UNIFORM = "u_fillWidth";

    // The program and the region's texture outlive the actor. The width becomes the region's.
    ShaderFill(platform::gfx::ShaderProgram& shader, const platform::gfx::TextureRegion& textureRegion,
               float keepColumnsAtRight);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // Binds the program and unbinds it again (no value is set).
    void setShaderResolution(float width, float height);

    // The two values the program receives for this bar.
    float fillWidth() const;

private:
    platform::gfx::ShaderProgram& shader;
    platform::gfx::TextureRegion textureRegion;
    float keepColumnsAtRight;
};

// A region drawn over the actor rectangle with its own program in the actor's colour; the
// previous program comes back afterwards (the colour does not).
class ShaderOverlay : public platform::scene::Actor {
public:
    static constexpr float MAX_BLUR = 2.0f;

    ShaderOverlay(platform::gfx::ShaderProgram& shader, const platform::gfx::TextureRegion& textureRegion)
        : shader(shader), textureRegion(textureRegion) {}
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    platform::gfx::ShaderProgram& shader;
    platform::gfx::TextureRegion textureRegion;
};

// A filled rectangle of the actor's colour drawn by a shape renderer, between an end and a begin
// of the batch. Placed at (0, 0).
class OverlayShapeRenderer : public platform::scene::Actor {
public:
    OverlayShapeRenderer(platform::gfx::ShapeRenderer& shapeRenderer, float width, float height,
                         const platform::gfx::Color& color);
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    platform::gfx::ShapeRenderer& shapeRenderer;
};

// A black box with a yellow level rising in it, drawn by a shape renderer (shared by the meters
// of one screen; it outlives them).
class ProgressMeter : public platform::scene::Actor {
public:
    explicit ProgressMeter(platform::gfx::ShapeRenderer& shapeRenderer) : shapeRenderer(shapeRenderer) {}

    // Clamped to [min, max]; the level's factor is level / max.
    void setProgressLevel(int level);
    int getProgressLevel() const { return progressLevel; }
    float getProgressFactor() const { return progressFactor; }
    int getMin() const { return min; }
    void setMin(int value) { min = value; }
    int getMax() const { return max; }
    void setMax(int value) { max = value; }
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    platform::gfx::ShapeRenderer& shapeRenderer;
    int min = 0;
    int max = 0;
    int progressLevel = 0;
    float progressFactor = 0;
};

} // namespace zoltra::actors
