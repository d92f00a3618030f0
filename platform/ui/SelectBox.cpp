/*
 * Keeps a list of strings with one selected, draws that one in a box, and lets the user pick
 * another from a pane put on the stage's root. A press toggles the pane, which is handed the
 * current items and selection each time it opens. A click in the list, or Enter, closes the pane
 * first and then goes through setSelectedIndex(), where a listener may still refuse the change.
 * The pane is built on first need and from then on only attached and detached, so its listener on
 * the root has to come off whenever it leaves the stage.
 */
#include "platform/ui/SelectBox.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Sizing.h"
#include "platform/ui/Skin.h"

#include <algorithm>

namespace platform::ui {

using scene::Actor;
using scene::InputEvent;

// The open list: a scroll pane with a list, borrowed by the stage's root while it shows.
class SelectBox::DropDown : public ScrollPane {
public:
    explicit DropDown(SelectBox& box) : ScrollPane(box.style_.scrollStyle), box_(box) {
        list_ = &setActor(std::make_unique<List>(box.style_.listStyle));
        // show() sets the list's selection from code, and that must not look like a choice by the
        // user.
        list_->setProgrammaticChangeEvents(false);
        list_->addListener(choose_);
        setOverscroll(false, false);
        setFadeScrollBars(false);
        // Sideways scrolling isn't needed, as show() makes the pane at least as wide as the list
        // prefers.
        setScrollingDisabled(true, false);
        setSmoothScrolling(false);
    }
    ~DropDown() override {
        // The list belongs to the ScrollPane base, which outlives this class's own members, so
        // both listeners must be detached here, before they are destroyed.
        hide();
        list_->removeListener(choose_);
    }

    List& list() const { return *list_; }

    // A box that went invisible (or left the stage some way it did not hear of) takes its list
    // with it.
    void act(float delta) override {
        if (box_.getStage() != getStage() || !box_.ascendantsVisible()) {
            hide();
            return;
        }
        ScrollPane::act(delta);
    }

    void restyle() {
        setStyle(box_.style_.scrollStyle);
        list_->setStyle(box_.style_.listStyle);
    }

    void show(scene::Stage& stage) {
        // The items go in before the index, which refers to them. Doing this at each opening picks
        // up changes made while the list was closed.
        list_->setItems(box_.items_);
        list_->setSelectedIndex(box_.selected_);
        const gfx::Vector2 corner = box_.localToStageCoordinates({0, 0});
        const Drawable* bg = box_.style_.scrollStyle.background;
        const float padY = bg != nullptr ? bg->getTopHeight() + bg->getBottomHeight() : 0;
        const float padX = bg != nullptr ? bg->getLeftWidth() + bg->getRightWidth() : 0;
        const int shownCount = box_.maxListCount_ > 0 ? std::min(box_.maxListCount_, list_->getItemCount())
                                                      : list_->getItemCount();
        const Drawable* listBg = box_.style_.listStyle.background;
        const float listPadY = listBg != nullptr ? listBg->getTopHeight() + listBg->getBottomHeight() : 0;
        float height = static_cast<float>(shownCount) * list_->getItemHeight() + listPadY + padY;
        // Room is measured from the box's lower and upper edges. With a stage 480 high, a box 30
        // high at y 120 and a wanted height of 200, below is 120 and above is 330, so the list
        // opens upwards at its full 200. If above were only 50, it would open downwards, cut to
        // 120, and scroll.
        const float below = corner.y, above = stage.getHeight() - corner.y - box_.getHeight();
        bool downwards = true;
        if (height > below) {
            if (above > below) {
                downwards = false;
                height = std::min(height, above);
            } else {
                height = below;
            }
        }
        const bool scrolls = list_->getPrefHeight() + padY > height;
        // A scroll bar takes room from the items, so its width is added when the list is taller
        // than the pane.
        const float width = std::max(box_.getWidth(), list_->getPrefWidth() + padX + (scrolls ? getScrollBarWidth() : 0));
        setBounds(corner.x, downwards ? corner.y - height : corner.y + box_.getHeight(), width, height);
        stage.addActor(*this);
        toFront();
        stage.getRoot().addCaptureListener(dismiss_);
        // The layout has to run before scrolling, since scrollTo() depends on the list's height
        // and the visible area.
        validate();
        const int selected = list_->getSelectedIndex();
        if (selected >= 0) {
            const float itemHeight = list_->getItemHeight();
            // Rows count from the top but y points up. In a list 200 high with rows of 20, index 3
            // has its bottom edge at 200 - 20 * 4 = 120.
            scrollTo(0, list_->getHeight() - itemHeight * static_cast<float>(selected + 1), list_->getWidth(), itemHeight);
            updateVisualScroll();
        }
        stage.setScrollFocus(this);
    }

    void hide() {
        // The listener is removed while the stage is still known; after remove() getStage() no
        // longer leads to its root.
        if (scene::Stage* stage = getStage()) stage->getRoot().removeCaptureListener(dismiss_);
        if (hasParent()) remove();
    }

protected:
    // However the list leaves its stage (hidden, or the root cleared under it), its listener on
    // the root goes too: the root must not keep a listener that dies with the box.
    void setStage(scene::Stage* stage) override {
        scene::Stage* old = getStage();
        ScrollPane::setStage(stage);
        if (old != nullptr && old != stage) old->getRoot().removeCaptureListener(dismiss_);
    }

private:
    // A click on an item chooses it.
    class Choose : public scene::ClickListener {
    public:
        explicit Choose(DropDown& d) : d_(d) {}
        void clicked(InputEvent&, float, float) override { d_.box_.choose(d_.list_->getSelectedIndex()); }

    private:
        DropDown& d_;
    };
    // A press anywhere else, or Escape, closes the list; Enter chooses.
    class Dismiss : public scene::InputListener {
    public:
        explicit Dismiss(DropDown& d) : d_(d) {}
        bool touchDown(InputEvent& event, float, float, int, int) override {
            const Actor* target = event.getTarget();
            // Presses on the box itself are left to Click. Closing here as well would make Click
            // find the list closed and open it again, so a press could never close it.
            if (target != nullptr && (target->isDescendantOf(d_) || target->isDescendantOf(d_.box_))) return false;
            d_.box_.hideList();
            // Returning false leaves the press unhandled, so whatever lies under the pointer still
            // gets it.
            return false;
        }
        bool keyDown(InputEvent&, app::Key key) override {
            if (key == app::Key::Escape) {
                d_.box_.hideList();
                return true;
            }
            if (key == app::Key::Enter || key == app::Key::NumpadEnter) {
                d_.box_.choose(d_.list_->getSelectedIndex());
                return true;
            }
            return false;
        }

    private:
        DropDown& d_;
    };

    SelectBox& box_;
    List* list_ = nullptr;
    Choose choose_{*this};
    Dismiss dismiss_{*this};
};

SelectBox::SelectBox(const SelectBoxStyle& style) : style_(style) {
    addListener(click_);
    // There are no items yet, so this first size covers only the background and one line of text.
    // setItems() invalidates the layout but doesn't resize the box itself.
    setSize(getPrefWidth(), getPrefHeight());
}

SelectBox::SelectBox(const Skin& skin, std::string_view styleName) : SelectBox(skin.get<SelectBoxStyle>(styleName)) {}

SelectBox::~SelectBox() {
    // The drop-down holds a reference to this box and uses its style and items, so it goes first,
    // while the box is still whole.
    dropDown_.reset();
    removeListener(click_);
}

void SelectBox::setStyle(const SelectBoxStyle& style) {
    style_ = style;
    if (dropDown_) dropDown_->restyle();
    text_.invalidate();
    invalidateHierarchy();
}

// Keeps the selection by text, not by index: with "b" selected in {a, b}, setting {b, c} selects
// index 0. If the old text is gone, the first item is selected, or -1 when there are none. No
// ChangeEvent is fired in either case.
void SelectBox::setItems(std::vector<std::string> items) {
    const float oldWidth = getPrefWidth();
    // A copy is needed, because getSelected() returns a view into items_, which is replaced on the
    // next line.
    std::string previous(getSelected());
    items_ = std::move(items);
    selected_ = -1;
    if (!previous.empty()) {
        const auto it = std::find(items_.begin(), items_.end(), previous);
        if (it != items_.end()) selected_ = static_cast<int>(it - items_.begin());
    }
    if (selected_ < 0 && !items_.empty()) selected_ = 0;
    hideList();
    prefSizeInvalid_ = true;
    if (oldWidth != getPrefWidth()) invalidateHierarchy();
}

// The view points into items_ and holds only until the items are replaced; it is empty when
// nothing is selected.
std::string_view SelectBox::getSelected() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(selected_)];
}

// The result tells whether the index is now selected: true without an event if it already was,
// false if it is out of range or a listener cancelled.
bool SelectBox::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    if (index == selected_) return true;
    const int old = selected_;
    // Set before firing, so that listeners reading the box see the new item; a cancelled event
    // puts the old index back.
    selected_ = index;
    scene::ChangeEvent event;
    if (fire(event)) {
        selected_ = old;
        return false;
    }
    return true;
}

bool SelectBox::setSelected(std::string_view item) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it != items_.end() && setSelectedIndex(static_cast<int>(it - items_.begin()));
}

void SelectBox::choose(int index) {
    // Closing first means change listeners run with the list already gone. The drop-down is only
    // detached, not destroyed, so its own listeners can call this. An index of -1 just closes.
    hideList();
    if (index >= 0) setSelectedIndex(index);
}

void SelectBox::setDisabled(bool disabled) {
    if (disabled) hideList();
    disabled_ = disabled;
}

void SelectBox::showList() {
    scene::Stage* stage = getStage();
    if (stage == nullptr || items_.empty() || disabled_) return;
    if (!dropDown_) dropDown_ = std::make_unique<DropDown>(*this);
    dropDown_->show(*stage);
}

void SelectBox::hideList() {
    if (dropDown_) dropDown_->hide();
}

void SelectBox::setStage(scene::Stage* stage) {
    // Read before the base call, which replaces it.
    scene::Stage* old = getStage();
    Widget::setStage(stage);
    // Leaving its stage, the box takes its list along at once.
    if (old != nullptr && old != stage) hideList();
}

bool SelectBox::isListShown() const { return dropDown_ && dropDown_->hasParent(); }

ScrollPane& SelectBox::getScrollPane() const {
    // Building the drop-down on demand from a const getter needs the cast, as DropDown keeps a
    // non-const reference to its box.
    if (!dropDown_) dropDown_ = std::make_unique<DropDown>(const_cast<SelectBox&>(*this));
    return *dropDown_;
}

List& SelectBox::getList() const {
    getScrollPane();
    return dropDown_->list();
}

bool SelectBox::Click::touchDown(InputEvent& event, float x, float y, int pointer, int button) {
    if (box_.disabled_) return false;
    if (!ClickListener::touchDown(event, x, y, pointer, button)) return false;
    if (box_.isListShown())
        box_.hideList();
    else
        box_.showList();
    return true;
}

void SelectBox::invalidate() {
    Widget::invalidate();
    prefSizeInvalid_ = true;
}

void SelectBox::computePrefSize() const {
    prefSizeInvalid_ = false;
    float width = 0, height = 0;
    if (const gfx::BitmapFont* font = style_.font) {
        // Measures all items, not just the selected one, so the preferred width stays the same
        // when the selection changes.
        width = sizing::widest(*font, items_, measure_);
        height = sizing::lineHeight(*font);
    }
    const gfx::Vector2 size = sizing::around(style_.background, width, height);
    prefWidth_ = size.x;
    prefHeight_ = size.y;
}

float SelectBox::getPrefWidth() const {
    if (prefSizeInvalid_) computePrefSize();
    return prefWidth_;
}

float SelectBox::getPrefHeight() const {
    if (prefSizeInvalid_) computePrefSize();
    return prefHeight_;
}

void SelectBox::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    const Drawable* bg = style_.background;
    // Disabled wins over open, and open over hover. A state without its own drawable falls through
    // to the next that applies, and finally to the plain background.
    if (disabled_ && style_.backgroundDisabled != nullptr)
        bg = style_.backgroundDisabled;
    else if (isListShown() && style_.backgroundOpen != nullptr)
        bg = style_.backgroundOpen;
    else if (isOver() && style_.backgroundOver != nullptr)
        bg = style_.backgroundOver;
    const gfx::Color color = getColor();
    float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    if (bg != nullptr) {
        batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
        bg->draw(batch, x, y, width, height);
        // From here on the rectangle is the inside of the background's borders, where the text
        // goes.
        x += bg->getLeftWidth();
        y += bg->getBottomHeight();
        width -= bg->getLeftWidth() + bg->getRightWidth();
        height -= bg->getTopHeight() + bg->getBottomHeight();
    }
    gfx::BitmapFont* font = style_.font;
    const std::string_view selected = getSelected();
    if (font == nullptr || selected.empty()) return;
    gfx::Color fontColor = style_.fontColor;
    if (disabled_ && style_.disabledFontColor)
        fontColor = *style_.disabledFontColor;
    else if (isOver() && style_.overFontColor)
        fontColor = *style_.overFontColor;
    gfx::Color textColor = color * fontColor;
    textColor.a *= parentAlpha;
    const gfx::GlyphLayout& l =
        text_.update(*font, selected, textColor, width, align_, false, "...", font->getScaleX(), font->getScaleY());
    // Centres the capitals, taking the draw position as their top: with an inner height of 30 and
    // a cap height of 10, it lies 20 above the inner bottom, leaving 10 on either side.
    font->draw(batch, l, x, y + (height + font->getCapHeight()) / 2);
}

} // namespace platform::ui
