/*
 * Keeps a title label in a small table of its own and reserves room for it through the window's
 * top padding, which then also serves as the area that starts a drag. Changes of style or title
 * recompute that padding, layout places the title table by hand, and hit reports title presses as
 * presses on the window itself. The input listener relies on that to begin a drag, which moves the
 * window by stage distances. Position limits are applied again after each drag step and before
 * each draw.
 */
#include "platform/ui/Window.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Skin.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::InputEvent;

namespace {

LabelStyle titleStyleOf(const WindowStyle& style) {
    LabelStyle l;
    l.font = style.titleFont;
    l.fontColor = style.titleFontColor;
    return l;
}

} // namespace

Window::Window(std::string_view title, const WindowStyle& style) : style_(style) {
    setTouchable(scene::Touchable::enabled);
    auto titleTable = std::make_unique<Table>();
    // The raw pointers to the table and its label are kept for later use, while ownership moves
    // into the child list below.
    titleTable_ = titleTable.get();
    auto label = std::make_unique<Label>(title, titleStyleOf(style_));
    label->setEllipsis(true);
    label->setAlignment(gfx::Align::center);
    // A minimum width of 0 lets the cell become narrower than the text, and the label then
    // shortens it with an ellipsis.
    titleLabel_ = titleTable_->add(std::move(label)).expandX().fillX().minWidth(0).getActor<Label>();
    addActor(std::move(titleTable));
    addListener(input_);
    addCaptureListener(toFront_);
    setBackground(style_.background);
    applyTitlePadding();
    setSize(150, 150);
}

Window::Window(std::string_view title, const Skin& skin, std::string_view styleName)
    : Window(title, skin.get<WindowStyle>(styleName)) {
    setSkin(&skin);
}

// The listeners are members and are destroyed before the Table base, so they are detached while
// they still exist.
Window::~Window() {
    removeListener(input_);
    removeCaptureListener(toFront_);
}

// The label gets its new font before the padding is computed, because the padding depends on the
// label's preferred height.
void Window::setStyle(const WindowStyle& style) {
    style_ = style;
    titleLabel_->setStyle(titleStyleOf(style_));
    setBackground(style_.background);
    applyTitlePadding();
    invalidateHierarchy();
}

void Window::setTitle(std::string_view title) {
    titleLabel_->setText(title);
    applyTitlePadding();
}

// With a background top of 10 and a title 20 high, the top padding is 10 + 20 + 6 = 36. An empty
// title drops both its height and the gap, and a missing background counts as 0 on every side.
void Window::applyTitlePadding() {
    const Drawable* bg = style_.background;
    const float top = bg != nullptr ? bg->getTopHeight() : 0;
    const float titleHeight = titleLabel_->getText().empty() ? 0 : titleLabel_->getPrefHeight() + TITLE_GAP;
    pad(top + titleHeight, bg != nullptr ? bg->getLeftWidth() : 0, bg != nullptr ? bg->getBottomHeight() : 0,
        bg != nullptr ? bg->getRightWidth() : 0);
}

float Window::getPrefWidth() const {
    const Drawable* bg = style_.background;
    const float sides = bg != nullptr ? bg->getLeftWidth() + bg->getRightWidth() : 0;
    return std::max(Table::getPrefWidth(), titleLabel_->getPrefWidth() + sides);
}

// The title table is a plain child rather than a cell, so it is placed here after the cells. At
// height 150, with a background top of 10 and a title 20 high, its bottom edge is at y = 120.
// Validating it at once lays out the label for the new bounds.
void Window::layout() {
    Table::layout();
    const Drawable* bg = style_.background;
    const float top = bg != nullptr ? bg->getTopHeight() : 0;
    const float left = bg != nullptr ? bg->getLeftWidth() : 0;
    const float right = bg != nullptr ? bg->getRightWidth() : 0;
    const float titleHeight = titleLabel_->getPrefHeight();
    titleTable_->setBounds(left, std::round(getHeight() - top - titleHeight), getWidth() - left - right, titleHeight);
    titleTable_->validate();
}

// The bar is the whole top padding, so it includes the background's top edge and the gap below the
// title. The y axis points up.
bool Window::inTitleBar(float x, float y) const {
    return x >= 0 && x <= getWidth() && y <= getHeight() && y >= getHeight() - getPadTop();
}

scene::Actor* Window::hit(float x, float y, bool touchable) {
    if (!isVisible()) return nullptr;
    scene::Actor* hit = Table::hit(x, y, touchable);
    // A modal window claims points that hit nothing in it, even outside its bounds. For touch
    // queries this holds only while the window itself is touchable.
    if (hit == nullptr && modal_ && (!touchable || getTouchable() == scene::Touchable::enabled)) return this;
    if (hit == nullptr || hit == this) return hit;
    // The title bar is the window's own, for dragging it.
    if (inTitleBar(x, y) && hit->isDescendantOf(*titleTable_)) return this;
    return hit;
}

void Window::keepWithinStage() {
    if (!keepWithinStage_) return;
    const scene::Stage* stage = getStage();
    if (stage == nullptr || getParent() != &stage->getRoot()) return;
    const float w = stage->getWidth(), h = stage->getHeight();
    // A window 300 wide on a stage 800 wide may have x from 0 to 500. For one wider than the stage
    // the upper limit becomes 0, which keeps the clamp range valid and pins the left edge.
    const float x = std::clamp(getX(), 0.0f, std::max(0.0f, w - getWidth()));
    // Too tall for the stage: the title bar stays in sight.
    const float y = getHeight() > h ? h - getHeight() : std::clamp(getY(), 0.0f, h - getHeight());
    if (x != getX() || y != getY()) setPosition(x, y);
}

void Window::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    keepWithinStage();
    Table::draw(batch, parentAlpha);
}

void Window::drawChildren(gfx::SpriteBatch& batch, float parentAlpha) {
    const scene::Stage* stage = getStage();
    if (modal_ && style_.stageBackground != nullptr && stage != nullptr) {
        // The stage's corners are converted to local coordinates so that the background covers the
        // stage wherever the window stands.
        const gfx::Vector2 a = stageToLocalCoordinates({0, 0});
        const gfx::Vector2 b = stageToLocalCoordinates({stage->getWidth(), stage->getHeight()});
        const gfx::Color c = getColor();
        batch.setColor(c.r, c.g, c.b, parentAlpha);
        style_.stageBackground->draw(batch, a.x, a.y, b.x - a.x, b.y - a.y);
    }
    Table::drawChildren(batch, parentAlpha);
}

// Returning false leaves the press unhandled, so it still reaches the actor under it.
bool Window::ToFront::touchDown(InputEvent&, float, float, int pointer, int button) {
    if (pointer == 0 && button == 0) window_.toFront();
    return false;
}

// Stage coordinates are stored because local ones shift as the window moves. Outside the title bar
// only a modal window handles the press.
bool Window::Input::touchDown(InputEvent& event, float x, float y, int pointer, int button) {
    if (window_.movable_ && pointer == 0 && button == 0 && window_.inTitleBar(x, y) &&
        event.getTarget() == &window_) {
        window_.dragging_ = true;
        window_.dragX_ = event.getStageX();
        window_.dragY_ = event.getStageY();
        return true;
    }
    return window_.modal_;
}

void Window::Input::touchUp(InputEvent&, float, float, int, int) { window_.dragging_ = false; }

void Window::Input::touchDragged(InputEvent& event, float, float, int) {
    // A modal window also handles presses outside its title bar, so drags can arrive when no move
    // has begun.
    if (!window_.dragging_) return;
    window_.moveBy(event.getStageX() - window_.dragX_, event.getStageY() - window_.dragY_);
    window_.dragX_ = event.getStageX();
    window_.dragY_ = event.getStageY();
    window_.keepWithinStage();
}

bool Window::Input::mouseMoved(InputEvent&, float, float) { return window_.modal_; }
bool Window::Input::scrolled(InputEvent&, float, float, float, float) { return window_.modal_; }
bool Window::Input::keyDown(InputEvent&, app::Key) { return window_.modal_; }
bool Window::Input::keyUp(InputEvent&, app::Key) { return window_.modal_; }
bool Window::Input::keyTyped(InputEvent&, char32_t) { return window_.modal_; }

} // namespace platform::ui
