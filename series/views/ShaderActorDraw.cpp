/*
 * Draws the overlay of a hexagon cell in one of several interchangeable ways: nothing, a tinted
 * outline, or a shader-drawn line or group border. The strategies are stateless shared objects
 * that read all they need from the actor passed to `draw`; an actor that is not a HexagonView gets
 * no overlay. Both shader variants go through `drawThrough`, which changes the batch's shader and
 * puts it back.
 */
#include "series/views/ShaderActorDraw.h"

#include "platform/gfx/SpriteBatch.h"
#include "series/views/HexagonView.h"
#include "series/boards/Utils.h"
#include "series/views/ViewContext.h"

namespace tessaria::views {

using D = HexagonView::Dimensions;

namespace {

class NoOverlay final : public ShaderActorDraw {
public:
    void draw(platform::gfx::SpriteBatch&, platform::scene::Actor&) const override {}
};
const NoOverlay noOverlay;

// Stretches the region over the fixed cell size, not the view's own width and height; position,
// origin, scale and rotation come from the view.
void drawWithTransform(platform::gfx::SpriteBatch& batch, const HexagonView& view,
                       const platform::gfx::TextureRegion& region) {
    batch.draw(region, view.getX(), view.getY(), view.getOriginX(), view.getOriginY(), D::width, D::height,
               view.getScaleX(), view.getScaleY(), view.getRotation());
}

// The plain outline in a colour, the batch's tint put back afterwards.
void drawOutline(platform::gfx::SpriteBatch& batch, const HexagonView& view, const platform::gfx::Color& color) {
    const platform::gfx::TextureRegion& border = view.getContext().hexagonSettings().whiteBorder;
    if (!border.hasTexture()) return;
    // Kept as a copy, because the next call changes the batch's colour.
    const platform::gfx::Color previous = batch.getColor();
    batch.setColor(color);
    drawWithTransform(batch, view, border);
    batch.setColor(previous);
}

// The six sides travel as three pairs in index order, so the shader has to unpack them the same
// way.
void setSides(platform::gfx::ShaderProgram& program, const std::array<float, 6>& sides) {
    program.setUniformf(HexagonLineUniforms::SIDES_01, sides[0], sides[1]);
    program.setUniformf(HexagonLineUniforms::SIDES_23, sides[2], sides[3]);
    program.setUniformf(HexagonLineUniforms::SIDES_45, sides[4], sides[5]);
}

} // namespace

// Gives callers an object whose `draw` does nothing, so they need no null test.
const ShaderActorDraw& ShaderActorDraw::NONE = noOverlay;
const ShaderActorDrawSimple ShaderActorDrawSimple::INSTANCE;
const ShaderHexagonViewLine ShaderHexagonViewLine::INSTANCE;
const ShaderHexagonViewGroup ShaderHexagonViewGroup::INSTANCE;

void ShaderActorDrawSimple::draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const {
    auto* view = dynamic_cast<HexagonView*>(&node);
    if (view != nullptr) drawOutline(batch, *view, view->getOverlayColor());
}

// Draws the cell's empty texture through a shader pair of the context, with the values `set`
// gives the program; the batch's shader comes back afterwards.
template <class Set>
void drawThrough(platform::gfx::SpriteBatch& batch, const HexagonView& view, std::string_view shader, Set&& set) {
    const platform::gfx::TextureRegion& empty = view.getContext().hexagonSettings().empty;
    if (!empty.hasTexture()) return;
    platform::gfx::ShaderProgram* found = view.getContext().shader(shader);
    // Without the program the cell still gets a plain white outline.
    if (found == nullptr) {
        drawOutline(batch, view, platform::gfx::Color::WHITE);
        return;
    }
    platform::gfx::ShaderProgram& program = *found;
    platform::gfx::Vector2 scale;
    boards::Utils::getActorScale(static_cast<const platform::scene::Actor*>(&view), scale);
    // The view's own origin in stage coordinates, so the shader receives the cell's place on the
    // stage and not within its parent.
    const platform::gfx::Vector2 corner = view.localToStageCoordinates({0, 0});
    platform::gfx::ShaderProgram* previous = batch.getShader();
    batch.setShader(&program);
    // Values go to the program in use on the device.
    program.bind();
    set(program, scale);
    setSides(program, view.getOverlaySides());
    program.setUniformf(HexagonLineUniforms::POSITION, corner.x, corner.y);
    drawWithTransform(batch, view, empty);
    batch.setShader(previous);
}

// Only a cell whose hexagon is present and taken gets the line, in fixed white.
void ShaderHexagonViewLine::draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const {
    auto* view = dynamic_cast<HexagonView*>(&node);
    if (view == nullptr || view->getHexagon() == nullptr || !view->getHexagon()->isTaken()) return;
    drawThrough(batch, *view, SHADER, [](platform::gfx::ShaderProgram& program, platform::gfx::Vector2 scale) {
        program.setUniformf(HexagonLineUniforms::COLOR, 1, 1, 1);
        program.setUniformf(HexagonLineUniforms::SIZE, D::width * scale.x, D::height * scale.y);
    });
}

// Unlike the line, this does not look at the hexagon, so an empty cell is drawn too. It takes the
// view's overlay colour without its alpha, and the size from the view itself instead of the fixed
// cell dimensions.
void ShaderHexagonViewGroup::draw(platform::gfx::SpriteBatch& batch, platform::scene::Actor& node) const {
    auto* view = dynamic_cast<HexagonView*>(&node);
    if (view == nullptr) return;
    drawThrough(batch, *view, SHADER, [view](platform::gfx::ShaderProgram& program, platform::gfx::Vector2 scale) {
        const platform::gfx::Color& color = view->getOverlayColor();
        program.setUniformf(HexagonLineUniforms::COLOR, color.r, color.g, color.b);
        program.setUniformf(HexagonLineUniforms::SIZE, view->getWidth() * scale.x, view->getHeight() * scale.y);
    });
}

} // namespace tessaria::views
