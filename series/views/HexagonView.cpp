/*
 * Draws one board cell and answers whether a point lies inside its hexagon. A view comes from the
 * pool through createHexagonView, is bound to its cell by attach, and returns through free;
 * without a cell it draws nothing. Each frame draw puts down the trail, then the body: base, stain
 * and moving particles, glyph with its decorations, counter and overlay. The views share the
 * context's drawing settings and its chain stack, which decides when the bodies of views with
 * trails are drawn.
 */
#include "series/views/HexagonView.h"

#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/core/Log.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/SpriteBatch.h"
#include "series/boards/Board.h"
#include "series/boards/Utils.h"
#include "series/views/ViewContext.h"
#include "series/views/ViewNames.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace tessaria::views {

using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;
using platform::gfx::Color;
using platform::gfx::TextureRegion;
using D = HexagonView::Dimensions;

namespace {

constexpr Color toColor(boards::Color c) { return Color{c.r, c.g, c.b, c.a}; }

// A region without a texture counts as none, so callers can test one pointer for both cases.
const TextureRegion* regionOrNone(const TextureRegion& region) { return region.hasTexture() ? &region : nullptr; }

// Uses find, so asking for a colour that was never filled adds no empty entry to the map.
const TextureRegion* lookUp(const HexagonView::Settings::Regions& regions, ScaleKind kind) {
    const auto it = regions.find(kind);
    return it == regions.end() ? nullptr : regionOrNone(it->second);
}

// Where a token goes on a cell that holds a scale: drawn at half its size, its middle moved
// towards the cell's lower right (in cell pixels), so that it lies beside the scale instead of
// over it and the scale's colour and cut stay plain to see. The lower right is the gem's
// shadowed side; its highlight and most of its outline stay clear.
constexpr float BESIDE_SCALE = 0.5f;
constexpr float BESIDE_DX = 24;
constexpr float BESIDE_DY = -16;

} // namespace

// ---- token decorations

void HexagonView::TriggerDecoration::activate(Trigger trigger) {
    // pickGlyph calls this on each frame the token is shown, so the effect is cloned once and then
    // left running. The clone is this view's own; the map's prototype is not drawn here.
    show = true;
    if (glyph.getParticles() != nullptr) return;
    const auto it = map->find(trigger);
    if (it == map->end() || it->second == nullptr || it->second->getParticles() == nullptr) return;
    glyph.takeCloneOf(*it->second->getParticles());
}

// Dropping the clone means that the next activate makes a new one from the prototype instead of
// resuming the old effect.
void HexagonView::TriggerDecoration::cancel() {
    glyph.setParticles(nullptr);
    show = false;
}

// ---- life

HexagonView::HexagonView(ViewContext& context)
    : context(context),
      hexagonTriggerUnder(context.hexagonSettings().triggerUnder),
      hexagonTriggerOver(context.hexagonSettings().triggerOver) {
    // Gives a newly made view the same starting state as one that has been used before.
    reset();
}

HexagonView::~HexagonView() {
    // The stack holds plain pointers, so a view must leave it before it goes away, or a later draw
    // would follow a dead pointer. This also means that the context must outlive its views.
    auto& stack = context.inChainStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

HexagonView* HexagonView::createHexagonView(ViewContext& context) {
    HexagonView* view = context.getViewPool().obtain();
    // Marks the view as handed out; without this the first free would return early and the view
    // would never go back.
    view->inPool_ = false;
    return view;
}

void HexagonView::free() {
    // Freeing twice would put the view twice on the free list and hand it to two owners.
    if (inPool_) return;
    inPool_ = true;
    context.getViewPool().free(this);
}

void HexagonView::clearInChainStack(ViewContext& context) { context.clearInChainStack(); }

// Gives null for an absent cell, a cell without a view, and a cell whose view is of another class,
// so callers must test the result.
HexagonView* HexagonView::of(const Hexagon* hexagon) {
    if (!Hexagon::isPresent(hexagon)) return nullptr;
    return dynamic_cast<HexagonView*>(hexagon->getView());
}

// Takes over the cell's view pointer without telling a view bound before. That older view still
// points at the cell, but its reset leaves this binding alone, because it clears the cell's
// pointer only when it still names itself.
void HexagonView::attach(Hexagon* h) {
    if (h == nullptr) throw std::invalid_argument("a cell view is bound to a cell, not to none");
    hexagon = h;
    h->setView(this);
}

void HexagonView::reset() {
    // A pooled view handed to another cell must not still be drawn, or clicked, for this one.
    if (hexagon != nullptr && hexagon->getView() == this) hexagon->setView(nullptr);
    hexagon = nullptr;
    remove();
    setOrigin(0, 0);
    clear();
    setColor(Color::WHITE);
    setScale(1);
    setRotation(0);
    // The plain box size matters beyond hit testing: drawGlyph treats any wider view as a widened
    // surrogate and centres its glyph differently.
    setSize(D::boxWidth, D::boxHeight);
    drawFlags = DrawFlags::all;
    setVisible(true);
    setTouchable(platform::scene::Touchable::enabled);
    // Set to an object and not to null, because drawBody calls it without a test.
    overlayDraw = &ShaderActorDraw::NONE;
    overlayColor = Color::WHITE;
    // Also returns a borrowed trail to its lender and takes the view off the chain stack, so a
    // pooled view is never drawn as part of a chain.
    cancelUnder();
    hexagonTriggerUnder.cancel();
    hexagonTriggerOver.cancel();
    hoveredPlayable = false;
    // Minus one means no stain.
    stain = -1;
    movableParticles.setParticles(nullptr);
    drawMovableParticles = false;
}

// ---- state

bool HexagonView::isPlayable() const { return (hexagon != nullptr && hexagon->isAdjacent()) || hoveredPlayable; }

zoltra::widgets::SuperWidget* HexagonView::getUnder() const { return hexagonUnder.glyph.getParticles(); }

// Shows a borrowed particle effect as the cell's trail, in the colour of its scale, and puts the
// view on top of the chain stack. The widget still belongs to the lender: giveBack is kept and
// called once the view lets go of it. With null, nothing is started or stacked.
void HexagonView::setUnder(zoltra::widgets::SuperParticles* p, UnderReturn giveBack) {
    zoltra::widgets::SuperParticles* previous = hexagonUnder.glyph.getParticles();
    // The old trail goes back through its own return function, so this must run before underReturn
    // is replaced. Setting the same widget again only restarts it.
    if (previous != nullptr && previous != p && underReturn) underReturn(*previous);
    hexagonUnder.glyph.setBorrowedParticles(p);
    underReturn = std::move(giveBack);
    hexagonUnder.show = true;
    if (p == nullptr) return;
    const ScaleKind kind = hexagon != nullptr ? hexagon->getScaleKind() : ScaleKind::NONE;
    p->setColor(toColor(kind.getColor()));
    p->reset();
    p->start();
    p->setVisible(true);
    auto& stack = context.inChainStack();
    // Erasing before pushing keeps each view on the stack once and makes the latest one the last.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    stack.push_back(this);
    // The last-stacked view draws the bodies of the others, so it must be drawn after its
    // siblings; otherwise a trail drawn later would cover those bodies.
    toFront();
}

// Does no harm when no trail is set. The widget is detached before it is handed back, so this view
// no longer refers to it when the lender gets it.
void HexagonView::cancelUnder() {
    zoltra::widgets::SuperParticles* widget = hexagonUnder.glyph.getParticles();
    hexagonUnder.glyph.setBorrowedParticles(nullptr);
    hexagonUnder.show = false;
    if (widget != nullptr && underReturn) underReturn(*widget);
    underReturn = nullptr;
    auto& stack = context.inChainStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void HexagonView::setStain() {
    const int n = static_cast<int>(context.hexagonSettings().stains.size());
    // The first stain is kept for deliberate use; a random one needs a second.
    if (n < 2) return;
    // With 4 stains, nextInt(3) gives 0 to 2, so the result is 1 to 3 and index 0 is left out.
    stain = 1 + context.getRandom().nextInt(n - 1);
}

// Index 0 is allowed here, unlike in the random choice. A negative index is refused, so a stain is
// taken off by reset and not by passing -1.
void HexagonView::setStain(int index) {
    const int n = static_cast<int>(context.hexagonSettings().stains.size());
    if (index < 0 || index >= n)
        throw std::out_of_range("stain " + std::to_string(index) + " of " + std::to_string(n));
    stain = index;
}

void HexagonView::setDrawMovableParticles(bool draw) {
    drawMovableParticles = draw;
    // The clone is made on first use and kept when the effect is switched off, so switching it on
    // again continues with the same one until reset drops it.
    if (!draw || movableParticles.getParticles() != nullptr) return;
    if (const auto* prototype = context.hexagonSettings().movableParticles.getParticles())
        movableParticles.takeCloneOf(*prototype);
}

void HexagonView::setOverlayDraw(const ShaderActorDraw& drawing, const std::array<float, 6>& sides) {
    // Only the address is kept, so the drawing must live as long as this view may use it.
    overlayDraw = &drawing;
    overlaySides = sides;
}

void HexagonView::setOverlayDraw(Overlay drawing) {
    setOverlayDraw(drawing == Overlay::LINE ? static_cast<const ShaderActorDraw&>(ShaderHexagonViewLine::INSTANCE)
                                            : ShaderActorDraw::NONE);
}

void HexagonView::setOverlayDraw(Overlay drawing, const std::array<float, 6>& sides) {
    setOverlayDraw(drawing == Overlay::LINE ? static_cast<const ShaderActorDraw&>(ShaderHexagonViewLine::INSTANCE)
                                            : ShaderActorDraw::NONE,
                   sides);
}

// ---- drawing

void HexagonView::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    // An unbound view, or one whose cell is not visible, draws no trail either.
    if (hexagon == nullptr || !hexagon->isVisible()) return;
    if (hexagonUnder.show) {
        hexagonUnder.glyph.draw(batch, getX(), getY(), getOriginX(), getOriginY(), D::width, D::height, getScaleX(),
                                getScaleY(), getRotation());
        // The trails of a chain lie under all its bodies: the last-stacked view draws every
        // stacked body after every trail. A trail shown outside the stack draws its own body.
        const auto& stack = context.inChainStack();
        // With A, B and C stacked in that order, A and B draw only their trails and stop; C draws
        // its trail, then the bodies of A and B, then its own.
        if (!stack.empty()) {
            if (stack.back() != this) return;
            drawStackedBodies(batch, parentAlpha);
        }
    }
    drawBody(batch, parentAlpha);
}

// Draws the bodies of the stacked views except the last, which is the caller and draws its own
// afterwards. Writing the bound as i + 1 < size also keeps an empty stack from wrapping around.
void HexagonView::drawStackedBodies(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    const auto& stack = context.inChainStack();
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
        HexagonView* other = stack[i];
        const bool shown = other->hexagonUnder.show;
        // With its trail switched off, the other view's draw goes straight to the body: it neither
        // repeats the trail nor stops at the stack test. The flag is put back so the trail shows
        // again next frame.
        other->hexagonUnder.show = false;
        other->draw(batch, parentAlpha);
        other->hexagonUnder.show = shown;
    }
}

// Picks the texture under the glyph. A closed cell comes first, then a restriction, then the
// playable hint, then the plain cell. A scale replaces that choice with its own texture, whose set
// depends on the cell's goal token; if that texture is missing, the first choice stays. The result
// points into the settings, which drawBase relies on.
const TextureRegion* HexagonView::pickBase(const Settings& settings) const {
    const TextureRegion* base = nullptr;
    if (!hexagon->isPlayable())
        base = regionOrNone(settings.nonPlayableHexagon);
    else if (hexagon->isRestricted())
        base = lookUp(settings.restrictedHexagon, hexagon->getRestriction());
    else if (isPlayable())
        base = regionOrNone(settings.adjacentHexagon);
    else
        base = regionOrNone(settings.empty);
    const ScaleKind kind = hexagon->getScaleKind();
    if (kind == ScaleKind::NONE) return base;
    const TextureRegion* taken = nullptr;
    if (hexagon->getTrigger() == Trigger::CAPTURE_GOAL)
        taken = lookUp(settings.crossHexagon, kind);
    else if (hexagon->getTrigger() == Trigger::COLORED_MINION_GOAL)
        taken = lookUp(settings.coloredMinionHexagon, kind);
    else
        taken = lookUp(settings.takenHexagon, kind);
    return taken != nullptr ? taken : base;
}

// Finds the token's glyph, and on the way starts or ends the decorations of this view. drawBody
// therefore calls it even when the glyph itself is switched off.
HexagonViewGlyph* HexagonView::pickGlyph(Settings& settings) {
    const Trigger token = hexagon->getTrigger();
    HexagonViewGlyph* glyph = nullptr;
    if (token == Trigger::COVER_GOAL) {
        glyph = settings.coverGlyph.get();
    } else if (token == Trigger::FLOWER_GOAL) {
        glyph = settings.flowerGlyph.get();
    } else if (token != Trigger::DEFAULT) {
        // A token without an entry draws no glyph and starts no decoration. Goal tokens shown by
        // the base texture can end here.
        const auto it = settings.trigger.find(token);
        if (it != settings.trigger.end()) {
            glyph = it->second.get();
            if (settings.triggerUnder.contains(token)) hexagonTriggerUnder.activate(token);
            if (settings.triggerOver.contains(token)) hexagonTriggerOver.activate(token);
        }
    }
    if (token == Trigger::DEFAULT) {
        if (hexagonTriggerUnder.show) hexagonTriggerUnder.cancel();
        if (hexagonTriggerOver.show) hexagonTriggerOver.cancel();
    }
    return glyph;
}

void HexagonView::drawBody(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    Settings& settings = context.hexagonSettings();
    const Color& c = getColor();
    // The view's own alpha is multiplied by its parent's: 0.5 inside a parent at 0.5 draws at
    // 0.25.
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    const TextureRegion* base = pickBase(settings);
    HexagonViewGlyph* glyph = pickGlyph(settings);
    if ((drawFlags & DrawFlags::base) != 0 && base != nullptr) drawBase(batch, *base, settings);
    if ((drawFlags & DrawFlags::glyph) != 0 && glyph != nullptr) {
        // Stands in when the cell has no base texture; drawGlyph then centres on the standard
        // texture size.
        static const TextureRegion noBase;
        // The cover mark is a carpet with an open middle, drawn whole: the scale lies on it.
        const bool beside = hexagon->isTaken() && glyph != settings.coverGlyph.get();
        drawGlyph(batch, *glyph, base != nullptr ? *base : noBase,
                  beside ? GlyphPlace{BESIDE_SCALE, BESIDE_DX, BESIDE_DY} : GlyphPlace{});
    }
    drawAutoCounter(batch, settings);
    // The alpha goes back to 1 before the overlay, so the fading of the view does not reach it
    // through the batch colour.
    batch.setColor(c.r, c.g, c.b, 1);
    overlayDraw->draw(batch, *this);
}

void HexagonView::drawBase(platform::gfx::SpriteBatch& batch, const TextureRegion& base, const Settings& settings) {
    const float x = getX(), y = getY(), sx = getScaleX(), sy = getScaleY();
    batch.draw(base, x, y, getOriginX(), getOriginY(), D::width, D::height, sx, sy, getRotation());
    // Compares addresses, not contents: pickBase returns pointers to these very fields. Stains lie
    // only on cells without a scale, restriction or closed texture.
    const bool bare = &base == &settings.empty || &base == &settings.adjacentHexagon;
    if (stain >= 0 && bare && stain < static_cast<int>(settings.stains.size()) && settings.stains[stain])
        settings.stains[static_cast<std::size_t>(stain)]->draw(batch, x, y, getOriginX(), getOriginY(), D::width,
                                                               D::height, sx, sy, getRotation());
    if (drawMovableParticles) {
        const float w = getWidth(), h = getHeight();
        // Centres a box of the view's size within the texture: a view 100 wide on a texture 130
        // wide starts 15 in, or 30 at scale 2.
        movableParticles.draw(batch, x + (D::width / 2 - w / 2) * sx, y + (D::height / 2 - h / 2) * sy, 0, 0, w, h,
                              sx, sy, getRotation());
    }
}

// Centres the effect on the same spot as the glyph. The origin is the corner, so half the scaled
// size is subtracted: beside a scale, with the view at scale 1, an 80 wide glyph starts 24 - 20 =
// 4 to the right of the middle.
void HexagonView::drawDecoration(platform::gfx::SpriteBatch& batch, HexagonViewGlyphParticles& decoration,
                                 float glyphWidth, float glyphHeight, const GlyphPlace& place) {
    const float sx = getScaleX() * place.scale, sy = getScaleY() * place.scale;
    const float w = glyphWidth, h = glyphHeight;
    decoration.draw(batch, getX() + (D::width / 2 + place.dx) * getScaleX() - w / 2 * sx,
                    getY() + (D::height / 2 + place.dy) * getScaleY() - h / 2 * sy, 0, 0, w, h, sx, sy, getRotation());
}

// Draws the glyph between its two decorations. It scales around its own middle, so the position is
// worked out from its unscaled size. Beside a scale, at view scale 1 and x 0, an 80 wide glyph on
// a base 120 wide gets gx = 24 + 60 - 40 = 44; its middle is at 84, and at half size it covers 64
// to 104.
void HexagonView::drawGlyph(platform::gfx::SpriteBatch& batch, HexagonViewGlyph& glyph, const TextureRegion& base,
                            const GlyphPlace& place) {
    const float gw = glyph.getWidth(), gh = glyph.getHeight();
    const float sx = getScaleX() * place.scale, sy = getScaleY() * place.scale;
    if (hexagonTriggerUnder.show) drawDecoration(batch, hexagonTriggerUnder.glyph, gw, gh, place);
    float gx = place.dx * getScaleX(), gy = place.dy * getScaleY();
    // Reset gives exactly the box width, so ordinary views take the other branch.
    if (getWidth() > D::boxWidth) {
        // A widened surrogate: centred on its scaled box, so that it stays centred as it scales.
        gx += getX() + (getWidth() / 2) * getScaleX() - gw / 2;
        gy += getY() + (getHeight() / 2) * getScaleY() - gh / 2;
    } else {
        const float bw = base.hasTexture() ? static_cast<float>(base.regionWidth()) : D::width;
        const float bh = base.hasTexture() ? static_cast<float>(base.regionHeight()) : D::height;
        gx += getX() + bw / 2 - gw / 2;
        gy += getY() + bh / 2 - gh / 2;
    }
    glyph.draw(batch, gx, gy, gw / 2, gh / 2, gw, gh, sx, sy, getRotation());
    if (hexagonTriggerOver.show) drawDecoration(batch, hexagonTriggerOver.glyph, gw, gh, place);
}

void HexagonView::drawAutoCounter(platform::gfx::SpriteBatch& batch, const Settings& settings) {
    // A counter still at the board's default value shows nothing.
    if (!hexagon->isUsingAutoCounter() || hexagon->getAutoCounter() == boards::Board::defaultAutoCounter) return;
    if (settings.autoCounterLabel == nullptr || settings.autoCounterLabel->getFont() == nullptr) return;
    // Formatted into a buffer of the frame: drawing a counter allocates nothing.
    char text[16];
    // A 32-bit number takes at most 11 characters, sign included. to_chars writes no closing zero,
    // so the text's length is taken from the returned end pointer.
    const auto result = std::to_chars(text, text + sizeof text, hexagon->getAutoCounter());
    platform::gfx::BitmapFont& font = *settings.autoCounterLabel->getFont();
    // The font belongs to the label and may be used elsewhere, so its colour is saved here and put
    // back after drawing.
    const Color previous = font.getColor();
    font.setColor(settings.autoCounterLabel->getColor());
    font.draw(batch, std::string_view(text, static_cast<std::size_t>(result.ptr - text)),
              getX() + (D::width / 2 - 33) * getScaleX(), getY() + (D::height / 2 - 17) * getScaleY(), getWidth(),
              platform::gfx::Align::center, false, names::AUTO_COUNTER_TRUNCATION);
    font.setColor(previous);
}

// ---- hit test

platform::scene::Actor* HexagonView::hit(float x, float y, bool touchable) {
    if (touchable && !isTouchable()) return nullptr;
    const float w = getWidth(), h = getHeight(), tw = D::tw;
    if (x >= tw && x < tw + w && y >= 0 && y < h) return this;
    // The left triangle has its tip at half height. With tw 20 and h 100, the point (10, 50) is
    // inside, while (10, 10) misses, as at x = 10 the triangle spans only 25 to 75.
    if (x < tw) return boards::Utils::pointInTriangle(x, y, 0, h / 2, tw, 0, tw, h) ? this : nullptr;
    // Points above or below the rectangle also arrive here and miss, since this triangle starts at
    // the rectangle's right edge.
    return boards::Utils::pointInTriangle(x, y, tw + w, 0, tw + w, h, 2 * tw + w, h / 2) ? this : nullptr;
}

} // namespace tessaria::views
