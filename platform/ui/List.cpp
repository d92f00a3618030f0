/*
 * Shows strings as rows of equal height, counted from the top, and tracks the selected, pressed
 * and hovered rows by index, with -1 for none. Measuring sets itemHeight_, which both drawing and
 * hit testing use, so a touch finds the row drawn under it. Clicks, keys and the index and text
 * setters change the selection through changeSelection, where a listener can refuse it. The texts_
 * caches run parallel to items_ and must be resized with it.
 */
#include "platform/ui/List.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Sizing.h"
#include "platform/ui/Skin.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using scene::InputEvent;

List::List(const ListStyle& style) : style_(style) {
    addListener(input_);
    setSize(getPrefWidth(), getPrefHeight());
}

List::List(const Skin& skin, std::string_view styleName) : List(skin.get<ListStyle>(styleName)) {}

// The members are destroyed before the base class, so the listener has to be taken off the base's
// list first.
List::~List() { removeListener(input_); }

void List::setStyle(const ListStyle& style) {
    style_ = style;
    for (CachedText& t : texts_) t.invalidate();
    invalidateHierarchy();
}

void List::setItems(std::vector<std::string> items) {
    // Both sizes are read before the items change, because the getters may still have to measure
    // the old ones.
    const float oldWidth = getPrefWidth(), oldHeight = getPrefHeight();
    // Has to be a copy: getSelected returns a view into items_, which is replaced below.
    std::string previous(getSelected());
    // An empty string can be a real item as well as the answer for no selection, so the text alone
    // cannot tell the two apart.
    const bool hadSelection = selected_ >= 0;
    items_ = std::move(items);
    texts_.resize(items_.size());
    overIndex_ = pressedIndex_ = -1;
    selected_ = -1;
    if (hadSelection) {
        // The selection follows the text, not the position, and takes the first match: with a, b,
        // b and index 2 selected, setting the same items again selects index 1. No change event is
        // fired for this.
        const auto it = std::find(items_.begin(), items_.end(), previous);
        if (it != items_.end()) selected_ = static_cast<int>(it - items_.begin());
    }
    if (selected_ < 0 && required_ && !items_.empty()) selected_ = 0;
    // Without this the comparison below could see the old measurements and miss a change of size.
    prefSizeInvalid_ = true;
    if (oldWidth != getPrefWidth() || oldHeight != getPrefHeight())
        invalidateHierarchy();
    else
        invalidate();
}

std::string_view List::getSelected() const {
    if (selected_ < 0 || selected_ >= getItemCount()) return {};
    return items_[static_cast<std::size_t>(selected_)];
}

// Returns whether the requested index is accepted. Choosing the current index succeeds without an
// event, and -1 is refused while a selection is required and there are items. The new index is
// stored before the event fires, so listeners already see it; when fire returns true the old index
// is put back.
bool List::changeSelection(int index, bool fireEvent) {
    if (index < -1 || index >= getItemCount()) return false;
    if (index == -1 && required_ && !items_.empty()) return false;
    if (index == selected_) return true;
    const int old = selected_;
    selected_ = index;
    if (fireEvent) {
        scene::ChangeEvent event;
        if (fire(event)) {
            selected_ = old;
            return false;
        }
    }
    return true;
}

bool List::setSelectedIndex(int index) { return changeSelection(index, programmaticChangeEvents_); }

bool List::setSelected(std::string_view item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    // An unknown text leaves the selection as it was; among equal items the first is chosen.
    if (it == items_.end()) return false;
    return setSelectedIndex(static_cast<int>(it - items_.begin()));
}

// Fires the change event whatever programmaticChangeEvents_ says, unlike the setters above.
bool List::selectByUser(int index) { return changeSelection(index, true); }

void List::setRequired(bool required) {
    required_ = required;
    // Selects the first item silently, without a change event.
    if (required_ && selected_ < 0 && !items_.empty()) selected_ = 0;
}

void List::setAlignment(int align) {
    align_ = align;
    invalidate();
}

void List::invalidate() {
    Widget::invalidate();
    prefSizeInvalid_ = true;
}

// Finds the row height and the preferred size together. The selection's padding is counted for
// every row, selected or not, so a row's text does not move when it is selected. With a line
// height of 20 and padding of 3 above and below, a row is 26 high and five rows take 130 before
// the background is added.
void List::computePrefSize() const {
    prefSizeInvalid_ = false;
    prefWidth_ = itemHeight_ = 0;
    if (style_.font != nullptr) {
        itemHeight_ = sizing::lineHeight(*style_.font);
        prefWidth_ = sizing::widest(*style_.font, items_, measure_);
    }
    if (const Drawable* sel = style_.selection) {
        itemHeight_ += sel->getTopHeight() + sel->getBottomHeight();
        prefWidth_ += sel->getLeftWidth() + sel->getRightWidth();
    }
    const gfx::Vector2 size = sizing::around(style_.background, prefWidth_, static_cast<float>(items_.size()) * itemHeight_);
    prefWidth_ = size.x;
    prefHeight_ = size.y;
}

float List::getPrefWidth() const {
    if (prefSizeInvalid_) computePrefSize();
    return prefWidth_;
}

float List::getPrefHeight() const {
    if (prefSizeInvalid_) computePrefSize();
    return prefHeight_;
}

float List::getItemHeight() const {
    if (prefSizeInvalid_) computePrefSize();
    return itemHeight_;
}

void List::layout() {
    // Rows have no stored positions, so there is nothing to place; only the measurements are
    // brought up to date.
    if (prefSizeInvalid_) computePrefSize();
}

int List::getItemIndexAt(float y) const {
    const float itemHeight = getItemHeight();
    // Without a font or selection padding the rows have no height, and the division below would be
    // by zero.
    if (itemHeight <= 0) return -1;
    float top = getHeight();
    if (const Drawable* bg = style_.background) top -= bg->getTopHeight();
    const float fromTop = top - y;
    if (fromTop < 0) return -1;
    // For height 100, top padding 5 and rows of 20, y 50 lies 45 below the first row's top and
    // gives index 2. Space below the last row gives -1.
    const int index = static_cast<int>(std::floor(fromTop / itemHeight));
    return index < getItemCount() ? index : -1;
}

void List::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    const gfx::Color color = getColor();
    const float alpha = color.a * parentAlpha;
    batch.setColor(color.r, color.g, color.b, alpha);
    float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    if (const Drawable* bg = style_.background) {
        bg->draw(batch, x, y, width, height);
        x += bg->getLeftWidth();
        y += bg->getBottomHeight();
        width -= bg->getLeftWidth() + bg->getRightWidth();
        height -= bg->getTopHeight() + bg->getBottomHeight();
    }
    gfx::BitmapFont* font = style_.font;
    const Drawable* sel = style_.selection;
    const float textLeft = sel != nullptr ? sel->getLeftWidth() : 0;
    const float textRight = sel != nullptr ? sel->getRightWidth() : 0;
    const float textBottom = sel != nullptr ? sel->getBottomHeight() : 0;
    const float itemHeight = getItemHeight();
    const float capHeight = font != nullptr ? font->getCapHeight() : 0;
    const float descent = font != nullptr ? font->getDescent() : 0;
    // The first row's top in the list's own coordinates: the inner height plus the bottom padding.
    // With height 100 and padding 5 above and 10 below it is 85 + 10 = 95, the same top that
    // getItemIndexAt starts from.
    const float localTop = height + (y - getY());

    for (int i = 0; i < getItemCount(); ++i) {
        const float itemTop = localTop - static_cast<float>(i) * itemHeight; // in the list's coordinates
        const float itemBottom = itemTop - itemHeight;
        if (cullingArea_) {
            // Rows run downwards, so one above the culling area is skipped, while the first one
            // below it ends the loop.
            if (itemBottom >= cullingArea_->y + cullingArea_->height) continue;
            if (itemTop <= cullingArea_->y) break;
        }
        const bool selected = i == selected_;
        const Drawable* back = nullptr;
        // Pressed wins over selected, and selected over hovered. A drawable missing from the style
        // lets the next case apply, so a pressed row that is selected shows the selection when
        // down is unset.
        if (pressedIndex_ == i && style_.down != nullptr)
            back = style_.down;
        else if (selected && sel != nullptr)
            back = sel;
        else if (overIndex_ == i && style_.over != nullptr)
            back = style_.over;
        if (back != nullptr) {
            batch.setColor(color.r, color.g, color.b, alpha);
            back->draw(batch, x, getY() + itemBottom, width, itemHeight);
        }
        if (font == nullptr) continue;
        gfx::Color textColor = color * (selected ? style_.fontColorSelected : style_.fontColorUnselected);
        textColor.a *= parentAlpha;
        const float textWidth = width - textLeft - textRight;
        // Each row is a single unwrapped line, cut with the dots at the width left between the
        // selection's paddings.
        const gfx::GlyphLayout& l = texts_[static_cast<std::size_t>(i)].update(
            *font, items_[static_cast<std::size_t>(i)], textColor, textWidth, align_, false, "...", font->getScaleX(),
            font->getScaleY());
        // The font draws from the text's top, so cap height and descent are added to the padded
        // row bottom: 40 with padding 3, cap height 12 and descent -4 gives 59.
        font->draw(batch, l, x + textLeft, getY() + itemBottom + textBottom + capHeight - descent);
    }
}

// --- input -------------------------------------------------------------------------------------

bool List::Input::touchDown(InputEvent&, float, float y, int pointer, int button) {
    if (pointer == 0 && button != 0) return false;
    // A disabled list still takes the touch, but neither focus nor selection changes.
    if (list_.disabled_) return true;
    if (scene::Stage* stage = list_.getStage()) stage->setKeyboardFocus(&list_);
    const int index = list_.getItemIndexAt(y);
    // Touching the background or the space below the rows takes the focus and keeps the selection.
    if (index < 0) return true;
    list_.selectByUser(index);
    list_.pressedIndex_ = index;
    return true;
}

void List::Input::touchUp(InputEvent&, float, float, int pointer, int) {
    if (pointer == 0) list_.pressedIndex_ = -1;
}

void List::Input::touchDragged(InputEvent&, float, float y, int) {
    // Dragging moves only the hover highlight; the selection stays with the row first touched.
    list_.overIndex_ = list_.getItemIndexAt(y);
}

bool List::Input::mouseMoved(InputEvent&, float, float y) {
    list_.overIndex_ = list_.getItemIndexAt(y);
    // Returning false leaves the move unhandled, as it only updates the highlight.
    return false;
}

void List::Input::exit(InputEvent&, float, float, int pointer, scene::Actor*) {
    if (pointer == -1) list_.overIndex_ = -1;
}

bool List::Input::keyDown(InputEvent&, app::Key key) {
    if (list_.disabled_ || list_.items_.empty()) return false;
    const int last = list_.getItemCount() - 1;
    // With nothing selected this is -1, and both Up and Down then arrive at 0. At either end the
    // index is held instead of wrapping round; selecting the same row again fires no event, though
    // the key still counts as handled.
    int index = list_.selected_;
    switch (key) {
    case app::Key::Up: index = std::max(0, index - 1); break;
    case app::Key::Down: index = std::min(last, index + 1); break;
    case app::Key::Home: index = 0; break;
    case app::Key::End: index = last; break;
    default: return false;
    }
    list_.selectByUser(index);
    return true;
}

} // namespace platform::ui
