#pragma once
// The scene-graph node that draws one hexagonal cell from its cell model, every frame, in
// layers: the particle trail under the chain being laid, the base texture of the cell's state,
// a stain, the movable-particles highlight, the token glyph between its two particle
// decorations, the auto-counter number and last the overlay. Nothing is copied from the model:
// a view shows what its model holds now.
//
// The same class draws the board's cells (BoardView), the surrogate copies that animations move
// (SurrogateHexagonViews), the chain strips, the placement preview and the board coat. Views come
// from their context's pool (`createHexagonView`) and go back with `free`, which resets them.
//
// Holds: HexagonView, HexagonView::Settings (the drawing assets), HexagonView::Dimensions (the
// cell geometry), HexagonView::DrawFlags (the layer switches), HexagonView::Under (the trail),
// HexagonView::TriggerDecoration (a token's particle decoration).
//
// Coordinates: the hexagon spans x from 0 (left tip) to Dimensions::width and y from 0 to
// Dimensions::height; its central rectangle runs from x = tw for the node's width (62 on the
// board, the full width on surrogates).

#include "platform/gfx/Color.h"
#include "platform/gfx/TextureRegion.h"
#include "platform/gfx/Vector2.h"
#include "platform/scene/Actor.h"
#include "series/boards/Hexagon.h"
#include "series/views/HexagonViewGlyph.h"
#include "series/views/ShaderActorDraw.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zoltra::widgets {
class SuperLabel;
class SuperParticles;
class SuperWidget;
} // namespace zoltra::widgets

namespace tessaria::views {

class ViewContext;

class HexagonView : public platform::scene::Actor, public boards::Hexagon::View {
public:
    // The cell geometry, in single precision as every placement computes it.
    struct Dimensions {
        static constexpr float boxWidth = 62.0f;
        static constexpr float boxHeight = 113.99154f;
        static constexpr float boxHeightDiv2 = 56.99577f;
        static constexpr float boxWidthDiv2 = 31.0f;
        static constexpr float tw = 34.998997f;
        static constexpr float width = 131.99799f;
        static constexpr float height = 113.99154f;
    };

    // Which layers a view draws: decorations hide a real view this way while a surrogate moves
    // in its place. The auto-counter, the under trail and the overlay are drawn whatever the flags.
    struct DrawFlags {
        static constexpr int none = 0;
        // Base texture, stain, movable particles.
        static constexpr int base = 1;
        // Token glyph and its decorations.
        static constexpr int glyph = 2;
        static constexpr int all = 3;
    };

    // The drawing assets of every view of a context, filled by the board scene from named
    // widgets of its stage. A colour or token missing from a table is drawn as nothing.
    struct Settings {
        using Regions = std::map<boards::ScaleKind, platform::gfx::TextureRegion>;

        platform::gfx::TextureRegion empty;
        std::unique_ptr<HexagonViewGlyph> coverGlyph;
        std::unique_ptr<HexagonViewGlyph> flowerGlyph;
        platform::gfx::TextureRegion adjacentHexagon;
        platform::gfx::TextureRegion nonPlayableHexagon;
        platform::gfx::TextureRegion whiteBorder;
        // Keyed RED, BLUE, GREEN, MAGENTA, ORANGE, PINK, ANY.
        Regions takenHexagon;
        Regions crossHexagon;
        Regions coloredMinionHexagon;
        Regions restrictedHexagon;
        std::map<boards::Trigger, std::unique_ptr<HexagonViewGlyph>> trigger;
        std::map<boards::Trigger, std::unique_ptr<HexagonViewGlyphParticles>> triggerUnder;
        std::map<boards::Trigger, std::unique_ptr<HexagonViewGlyphParticles>> triggerOver;
        std::vector<std::unique_ptr<HexagonViewGlyph>> stains;
        HexagonViewGlyphParticles movableParticles;
        // Its font draws the auto-counter numbers; borrowed from the stage.
        zoltra::widgets::SuperLabel* autoCounterLabel = nullptr;
    };

    // The particle trail under a cell of the chain being laid.
    struct Under {
        HexagonViewGlyphParticles glyph;
        bool show = false;
    };

    // A particle decoration of the token glyph: this view's own clone of the table's prototype.
    class TriggerDecoration {
    public:
        explicit TriggerDecoration(const std::map<boards::Trigger, std::unique_ptr<HexagonViewGlyphParticles>>& map)
            : map(&map) {}
        // Shows the decoration of the token (which must be a key of the table), cloning the
        // prototype's widget the first time.
        void activate(boards::Trigger trigger);
        // Drops the clone.
        void cancel();

        HexagonViewGlyphParticles glyph;
        const std::map<boards::Trigger, std::unique_ptr<HexagonViewGlyphParticles>>* map;
        bool show = false;
    };

    // Made by the context's pool; reset at once.
    explicit HexagonView(ViewContext& context);
    ~HexagonView() override;

    static HexagonView* createHexagonView(ViewContext& context);
    // Back to the pool, which resets it.
    void free();
    // Empties the context's stack of views whose trail shows (a level restart does too).
    static void clearInChainStack(ViewContext& context);

    // The view of a cell model, or none (a view of another kind is none).
    static HexagonView* of(const boards::Hexagon* hexagon);

    virtual void attach(boards::Hexagon* hexagon);
    virtual void cancelStain() { stain = -1; }
    virtual void cancelUnder();
    virtual boards::Hexagon* getHexagon() const { return hexagon; }
    virtual platform::gfx::Color& getOverlayColor() { return overlayColor; }
    virtual std::array<float, 6>& getOverlaySides() { return overlaySides; }
    const std::array<float, 6>& getOverlaySides() const { return overlaySides; }
    const platform::gfx::Color& getOverlayColor() const { return overlayColor; }
    // The trail's particle widget, or none.
    virtual zoltra::widgets::SuperWidget* getUnder() const;
    virtual bool isPlayable() const;
    virtual void reset();
    void setDrawMovableParticles(bool draw) override;
    virtual void setHoveredPlayable(bool hovered) { hoveredPlayable = hovered; }
    virtual void setOverlayColor(const platform::gfx::Color& color) { overlayColor = color; }
    virtual void setOverlayDraw(const ShaderActorDraw& drawing) { overlayDraw = &drawing; }
    virtual void setOverlayDraw(const ShaderActorDraw& drawing, const std::array<float, 6>& sides);
    void setOverlayDraw(Overlay drawing) override;
    void setOverlayDraw(Overlay drawing, const std::array<float, 6>& sides) override;
    virtual void setShowUnder(bool show) { hexagonUnder.show = show; }
    // A stain drawn at random from the second stain on (the first is never chosen at random).
    // Nothing with fewer than two stains.
    virtual void setStain();
    // Throws std::out_of_range for an index that is not a stain's.
    virtual void setStain(int index);
    // Gives a trail widget back to the effect pool it came from.
    using UnderReturn = std::function<void(zoltra::widgets::SuperParticles&)>;
    // Shows the trail widget (none: the trail shows nothing). A widget is tinted with the
    // colour of the cell's scale, restarted and shown, and the view goes on top of the stack
    // and of its group. `cancelUnder` and `reset` hand it to `giveBack`, so that a widget of an
    // effect pool goes home when the trail ends.
    virtual void setUnder(zoltra::widgets::SuperParticles* particles, UnderReturn giveBack);
    void setUnder(zoltra::widgets::SuperParticles* particles) { setUnder(particles, nullptr); }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    platform::scene::Actor* hit(float x, float y, bool touchable) override;

    bool isHoveredPlayable() const { return hoveredPlayable; }
    bool isDrawMovableParticles() const { return drawMovableParticles; }
    const ShaderActorDraw& getOverlayDraw() const { return *overlayDraw; }
    int getStain() const { return stain; }
    const Under& getHexagonUnder() const { return hexagonUnder; }
    const TriggerDecoration& getTriggerUnder() const { return hexagonTriggerUnder; }
    const TriggerDecoration& getTriggerOver() const { return hexagonTriggerOver; }
    const HexagonViewGlyphParticles& getMovableParticles() const { return movableParticles; }
    ViewContext& getContext() const { return context; }

    // Layer switches; decorations write them directly.
    int drawFlags = DrawFlags::all;

private:
    // Where the token glyph is drawn: at `scale` times its size, its middle moved by (dx, dy)
    // cell pixels from the cell's middle.
    struct GlyphPlace {
        float scale = 1;
        float dx = 0;
        float dy = 0;
    };

    // The base texture and the glyph this frame's state picks (none: nothing to draw).
    const platform::gfx::TextureRegion* pickBase(const Settings& settings) const;
    HexagonViewGlyph* pickGlyph(Settings& settings);
    void drawStackedBodies(platform::gfx::SpriteBatch& batch, float parentAlpha);
    void drawBody(platform::gfx::SpriteBatch& batch, float parentAlpha);
    void drawBase(platform::gfx::SpriteBatch& batch, const platform::gfx::TextureRegion& base, const Settings& settings);
    void drawGlyph(platform::gfx::SpriteBatch& batch, HexagonViewGlyph& glyph, const platform::gfx::TextureRegion& base,
                   const GlyphPlace& place);
    void drawAutoCounter(platform::gfx::SpriteBatch& batch, const Settings& settings);
    void drawDecoration(platform::gfx::SpriteBatch& batch, HexagonViewGlyphParticles& decoration, float glyphWidth,
                        float glyphHeight, const GlyphPlace& place);

    ViewContext& context;
    bool hoveredPlayable = false;
    bool drawMovableParticles = false;
    const ShaderActorDraw* overlayDraw = &ShaderActorDraw::NONE;
    boards::Hexagon* hexagon = nullptr;
    std::array<float, 6> overlaySides{};
    platform::gfx::Color overlayColor = platform::gfx::Color::WHITE;
    Under hexagonUnder;
    UnderReturn underReturn;
    int stain = -1;
    TriggerDecoration hexagonTriggerUnder;
    TriggerDecoration hexagonTriggerOver;
    HexagonViewGlyphParticles movableParticles;
    platform::gfx::Vector2 scal;
    bool inPool_ = false;
    friend class ViewContext;
};

} // namespace tessaria::views
