/*
 * Runs a queue of tip boxes over the board, one at a time, with index as the cursor and -1 for
 * idle. activate starts the queue, show lays out the current box, and next moves the cursor past
 * boxes whose condition fails. From then on update, which watches the level for the event a box
 * waits for, and the close buttons decide whether to advance or stop. The styles share one group
 * of widgets, so show first clears what the box before left there. Board clicks and the touch of
 * the play chain belong to the level, and each box shown sets both anew.
 */
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudBoard.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Log.h"
#include "series/boards/Board.h"
#include "series/boards/PlayChain.h"
#include "series/views/BoardView.h"

#include <cstdio>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::gfx::Vector2;
using platform::scene::Touchable;
using tessaria::boards::Hexagon;
using tessaria::boards::Trigger;

namespace {
const platform::Logger multiBoxLog{"ComponentMultiBox"};
} // namespace

// Gives the fx and fy that cellAnchor hands to cellPoint for a box of this style. NORMAL and
// POINTING_LEFT leave the switch and share the last pair. With no default case, a compiler can
// warn when a new style is left out.
ComponentMultiBox::CellShare ComponentMultiBox::cellShare(BoxStyle style) {
    switch (style) {
    case BoxStyle::POINTING_TOP: return {0.5f, 0.3f};
    case BoxStyle::POINTING_LEFT_BOTTOM: return {1.5f, 0.7f};
    case BoxStyle::POINTING_LEFT_TOP: return {1.5f, 0.3f};
    case BoxStyle::POINTING_BOTTOM: return {0.5f, 0.7f};
    case BoxStyle::POINTING_RIGHT: return {0.7f, 0.5f};
    case BoxStyle::NORMAL:
    case BoxStyle::POINTING_LEFT: break;
    }
    return {1.5f, 0.5f};
}

ComponentMultiBox::ComponentMultiBox(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    overlay = &stageOverlay(hud::OVERLAY_MULTI_BOX);
    registerBoxStyle(BoxStyle::NORMAL, {});
    registerBoxStyle(BoxStyle::POINTING_LEFT_BOTTOM, hud::IMG_MULTI_BOX_ARROW_LEFT_BOTTOM);
    registerBoxStyle(BoxStyle::POINTING_LEFT_TOP, hud::IMG_MULTI_BOX_ARROW_LEFT_TOP);
    registerBoxStyle(BoxStyle::POINTING_LEFT, hud::IMG_MULTI_BOX_ARROW_LEFT);
    registerBoxStyle(BoxStyle::POINTING_RIGHT, hud::IMG_MULTI_BOX_ARROW_RIGHT);
    registerBoxStyle(BoxStyle::POINTING_TOP, hud::IMG_MULTI_BOX_ARROW_TOP);
    registerBoxStyle(BoxStyle::POINTING_BOTTOM, hud::IMG_MULTI_BOX_ARROW_BOTTOM);
    for (auto& [style, picture] : arrow)
        if (picture != nullptr) picture->setVisible(false);
    SuperGroup& box = getGroup();
    for (std::string_view name :
         {hud::IMG_MULTI_BOX_BG_1, hud::IMG_MULTI_BOX_BG_2, hud::IMG_MULTI_BOX_BG_3, hud::IMG_MULTI_BOX_BG_4})
        bg.push_back(&find<SuperImage>(box, name));
    // The order of the children ties a picture to its EmbeddedImage value, so reordering this
    // group in the layout changes which picture a tip shows.
    const SuperGroup& pictures = find<SuperGroup>(hud::GROUP_MULTI_BOX_PICTURES);
    for (platform::scene::Actor* child : pictures.getChildren()) {
        auto* picture = dynamic_cast<SuperImage*>(child);
        // A child of another kind is a layout error and not skipped, because leaving it out would
        // shift the index of the pictures after it.
        if (picture == nullptr)
            layoutError(stageUIFile(), "every child of " + std::string(hud::GROUP_MULTI_BOX_PICTURES) + " must be a " +
                                           kindName(typeid(SuperImage).name()));
        image.push_back(picture);
    }
}

// Each style finds the same group, label and buttons by the same names; just the arrow differs.
// The maps let show look everything up by style, so a style that is not registered makes its at()
// calls throw.
void ComponentMultiBox::registerBoxStyle(BoxStyle style, std::string_view arrowName) {
    SuperGroup& box = find<SuperGroup>(hud::GROUP_MULTI_BOX);
    group[style] = &box;
    text[style] = &find<SuperLabel>(box, hud::LBL_MULTI_BOX);
    arrow[style] = arrowName.empty() ? nullptr : &find<SuperImage>(box, arrowName);
    btnClose1[style] = &find<SuperImageButton>(box, hud::BTN_MULTI_BOX_CLOSE);
    btnClose2[style] = &find<SuperTextButton>(box, hud::BTN_MULTI_BOX_OK);
    box.setTouchable(Touchable::childrenOnly);
    text[style]->setWrap(true);
    // Text and arrow take no touches, so they cannot block a button they overlap.
    text[style]->setTouchable(Touchable::disabled);
    if (arrow[style] != nullptr) arrow[style]->setTouchable(Touchable::disabled);
    btnClose1[style]->setTouchable(Touchable::enabled);
    btnClose2[style]->setTouchable(Touchable::enabled);
    // The close buttons answer the box shown; until then, not the component built before.
    UIListener::removeListeners(*btnClose1[style]);
    UIListener::removeListeners(*btnClose2[style]);
    box.setVisible(false);
}

// Builds a queue of one box without showing it. The location 0, 0 is overwritten by showLockedDoor
// before the box appears, and BY_SCALE_IN_PLAY makes clickTest compare later clicks with the
// door's cell.
std::unique_ptr<ComponentMultiBox> ComponentMultiBox::createLockedDoorMessage(BoardUI& ui) {
    auto message = std::make_unique<ComponentMultiBox>(ui);
    message->addBox(BoxStyle::POINTING_BOTTOM, BoxSize::S1, EmbeddedImage::NONE, DisplayStyle::NORMAL,
                    UpdateStyle::BY_SCALE_IN_PLAY, ui.getHost().message(hud::MSG_LOCKED_DOOR), LocationStyle::HEXAGON,
                    0, 0, CloseButtonStyle::TOPRIGHT, CloseAction::HIDE, Dependency::NONE);
    return message;
}

void ComponentMultiBox::showLockedDoor(const Hexagon& door) {
    if (boxes.empty()) return;
    boxes.front().setLocation(door.getRow(), door.getCol());
    // activate returns at once while a tip is running, so without this reset a second door would
    // not move the message already shown.
    reset();
    activate();
}

ComponentMultiBox& ComponentMultiBox::addBox(BoxStyle style, BoxSize size, EmbeddedImage picture,
                                             DisplayStyle displayStyle, UpdateStyle updateStyle, std::string message,
                                             LocationStyle locationStyle, int first, int second,
                                             CloseButtonStyle closeButtonStyle, CloseAction closeAction,
                                             Dependency dependency) {
    boxes.emplace_back(style, size, picture, displayStyle, updateStyle, std::move(message), locationStyle, first,
                       second, closeButtonStyle, closeAction, dependency);
    return *this;
}

ComponentMultiBox& ComponentMultiBox::addBox(const levels::MultiBoxEntry& entry) {
    // The three looks are style, size and picture, in that order. The message key is turned into
    // text here, so the box keeps the wording it had when it was added.
    return addBox(BOX_STYLES.convert(entry.looks[0]), BOX_SIZES.convert(entry.looks[1]),
                  EMBEDDED_IMAGES.convert(entry.looks[2]), DISPLAY_STYLES.convert(entry.displayStyle),
                  UPDATE_STYLES.convert(entry.updateStyle), host().message(entry.messageKey),
                  LOCATION_STYLES.convert(entry.locationStyle), entry.first, entry.second,
                  CLOSE_BUTTON_STYLES.convert(entry.closeButtonStyle), CLOSE_ACTIONS.convert(entry.closeAction),
                  DEPENDENCIES.convert(entry.dependency));
}

int ComponentMultiBox::addBoxes(std::string_view parameters) {
    int added = 0;
    for (std::string_view text : levels::MultiBoxEntry::split(parameters)) {
        std::string cause;
        // An entry that does not parse is logged and the rest still go in: of three entries with
        // one bad, two are added and 2 is returned.
        if (const auto entry = levels::MultiBoxEntry::parse(text, &cause)) {
            addBox(*entry);
            ++added;
        } else {
            multiBoxLog.error("multi-box entry '{}' skipped: {}", text, cause);
        }
    }
    return added;
}

void ComponentMultiBox::debug() const {
    std::printf("%zu boxes\n", boxes.size());
    // The name is printed with its length because a string_view need not end in a zero byte.
    for (const Box& box : boxes)
        std::printf("%.*s %s\n", static_cast<int>(BOX_STYLES.name(box.style).size()), BOX_STYLES.name(box.style).data(),
                    box.message.c_str());
}

// Null for -1 and for a position past the end, so callers can pass index as it is and treat idle
// and finished alike.
ComponentMultiBox::Box* ComponentMultiBox::getBox(int position) {
    if (position < 0 || position >= getBoxCount()) return nullptr;
    return &boxes[static_cast<std::size_t>(position)];
}

SuperImage* ComponentMultiBox::getArrow(BoxStyle style) const {
    const auto found = arrow.find(style);
    return found == arrow.end() ? nullptr : found->second;
}

SuperImage* ComponentMultiBox::getEmbedded(const Box& box) const {
    if (box.image == EmbeddedImage::NONE) return nullptr;
    // NONE is 0, so value 1 is the first picture. A value beyond the layout's pictures gives null,
    // and the box is then laid out as one without a picture.
    const auto at = static_cast<std::size_t>(box.image) - 1;
    return at < image.size() ? image[at] : nullptr;
}

void ComponentMultiBox::setClickAllowed(bool allowed) {
    if (tessaria::views::BoardView* view = host().getBoardView()) view->setClickAllowed(allowed);
}

void ComponentMultiBox::setPlayChainTouchable(bool touchable) { host().setPlayChainTouchable(touchable); }

// Starts the queue at its first box and does nothing while a tip is running. The condition of that
// first box is tested in show.
void ComponentMultiBox::activate() {
    if (index > -1) return;
    index = boxes.empty() ? -1 : 0;
    dependencyDelay = -1;
    if (index != 0) return;
    // Plays made before the tips began must not count as the event a box waits for.
    lastPlayCount = host().getPlays();
    lastClickedHexagon = nullptr;
    show();
}

// Returns the cursor to idle, after which update and onClose find no box and do nothing. It does
// not take the widgets away; callers pair it with hide.
void ComponentMultiBox::reset(bool allowClicks) {
    index = -1;
    dependencyDelay = -1;
    if (allowClicks) setClickAllowed(true);
    setPlayChainTouchable(true);
}

void ComponentMultiBox::next() {
    const int count = getBoxCount();
    // Makes a further call after the last box harmless, which update relies on when it calls next
    // twice.
    if (index < 0 || index >= count) return;
    ++index;
    while (index < count && !dependencyMet()) ++index;
    // The cursor stays at count here; the show that follows finds no box and resets it to -1.
    if (index == count) hide();
}

// Takes the widgets away but keeps index. BY_PLAY_AND_WAIT needs that: its box disappears while
// the wait runs, and the queue still knows where to go on.
void ComponentMultiBox::hide() {
    displayed = false;
    getGroup().setVisible(false);
    for (SuperImage* background : bg) background->setVisible(false);
    for (SuperImage* picture : image) picture->setVisible(false);
    for (auto& [style, picture] : arrow)
        if (picture != nullptr) picture->setVisible(false);
}

void ComponentMultiBox::onClose() {
    Box* box = getBox(index);
    if (box == nullptr) return;
    overlay->setVisible(false);
    // The locks are released before the next box is laid out, since show may set them again for
    // that box.
    setPlayChainTouchable(true);
    if (box->displayStyle == DisplayStyle::MODAL || box->displayStyle == DisplayStyle::MODAL_NO_OVERLAY ||
        box->displayStyle == DisplayStyle::MODAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK)
        setClickAllowed(true);
    // HIDE leaves the cursor on this box, so update goes on watching for its event and can still
    // move the queue on.
    if (box->closeAction == CloseAction::HIDE) {
        hide();
        return;
    }
    next();
    show();
}

// Tests the box at index, which must be a valid position, as at() throws otherwise. The answers
// come from the level as it is now, so a box can fail at one moment and pass at another.
bool ComponentMultiBox::dependencyMet() const {
    const Box& box = boxes.at(static_cast<std::size_t>(index));
    HudHost& level = host();
    switch (box.dependency) {
    case Dependency::NONE: return true;
    case Dependency::STAR: return boardHasTrigger(level.getBoard(), Trigger::STAR);
    case Dependency::LEVEL_NON_COMPLETED: return !level.isCurrentLevelCompleted();
    case Dependency::AT_LEAST_ONE_CARD_RELEASED:
        return level.atLeastOneCardReleased() && !level.isCurrentLevelCompleted();
    case Dependency::ZERO_PIT_VICTORIES: return level.getPlayer().getCompletedPitBattles() == 0;
    case Dependency::AT_LEAST_ONE_DOOR: return level.atLeastOneDoor();
    }
    return true;
}

std::optional<Vector2> ComponentMultiBox::cellAnchor(BoxStyle style, const Hexagon* cell) {
    const CellShare share = cellShare(style);
    return cellPoint(cell, share.fx, share.fy);
}

// Gives the point where show puts the box group before placeArrow shifts it. An empty result makes
// show skip the box, while 0, 0 is an ordinary point at the stage's origin, used when the special
// click a box refers to is not going on.
std::optional<Vector2> ComponentMultiBox::anchor(Box& box) {
    const SuperImage& background = getBg(box);
    tessaria::boards::Board* board = host().getBoard();
    switch (box.locationStyle) {
    case LocationStyle::FREE: {
        const auto x = static_cast<float>(box.location.first), y = static_cast<float>(box.location.second);
        // Both values must be negative to centre the box: a background of 800 by 400 lands at 560,
        // 400. With just one negative, the pair is used as it stands.
        if (box.location.first < 0 && box.location.second < 0)
            return Vector2{(1920 - background.getWidth()) / 2, (1200 - background.getHeight()) / 2};
        return Vector2{x, y};
    }
    case LocationStyle::HEXAGON:
        return cellAnchor(box.style, board != nullptr ? board->getHexagon(box.location.first, box.location.second)
                                                      : nullptr);
    case LocationStyle::HEXAGON_SINGLE_CLICK_BREAKABLE:
    case LocationStyle::HEXAGON_CHAIN_CLICK:
        if (!host().inSpecialClickMode()) return Vector2{0, 0};
        return cellAnchor(box.style, host().getSpecialClickCombinationHexagon());
    case LocationStyle::HEXAGON_SWAP: {
        if (!host().inSpecialClickMode() || index > 1) return Vector2{0, 0};
        // The place in the queue picks the cell: box 0 points at the special click's cell, box 1
        // at the last swapped one. Putting another box in front of them would change what they
        // point at.
        const Hexagon* cell = index == 0 ? host().getSpecialClickCombinationHexagon() : host().getLastSwappedHexagon();
        const std::optional<Vector2> point = cellAnchor(box.style, cell);
        // Stores the cell as the box's location, which clickTest later compares with the clicked
        // cell. The cell is read only once a point was found for it.
        if (point) box.setLocation(cell->getRow(), cell->getCol());
        return point;
    }
    }
    return Vector2{0, 0};
}

void ComponentMultiBox::show() {
    // A box whose cell the board does not show is passed over, as one whose condition fails.
    std::optional<Vector2> point;
    // Each pass leaves the loop or moves the cursor forward, so it ends at the latest when getBox
    // finds no box.
    for (;;) {
        Box* box = getBox(index);
        // The end of the queue and a failed condition both stop the tips here. next has already
        // passed over later boxes that fail, so this is the first test for the box activate starts
        // with.
        if (box == nullptr || !dependencyMet()) {
            hide();
            reset();
            return;
        }
        point = anchor(*box);
        if (point) break;
        multiBoxLog.error("tip '{}' skipped: its cell is not on the board", box->message);
        next();
    }
    // Clears the arrow, background and picture of the box before, which sit in the same group and
    // would show through.
    hide();
    lastClickedHexagon = nullptr;
    Box& box = boxes[static_cast<std::size_t>(index)];
    SuperGroup& boxGroup = *group.at(box.style);
    SuperLabel& label = *text.at(box.style);
    SuperImageButton& close = *btnClose1.at(box.style);
    SuperTextButton& ok = *btnClose2.at(box.style);
    SuperImage* boxArrow = getArrow(box.style);
    SuperImage& background = getBg(box);
    if (boxArrow != nullptr) boxArrow->setVisible(true);

    label.setText(box.message);
    // Both buttons are wired and hidden first; the switch then brings back those this box uses.
    for (platform::scene::Actor* button : {static_cast<platform::scene::Actor*>(&close),
                                           static_cast<platform::scene::Actor*>(&ok)}) {
        HudTouchListener::attach(*button, [this] { onClose(); });
        button->setVisible(false);
    }
    switch (box.closeButtonStyle) {
    case CloseButtonStyle::TOPRIGHT: close.setVisible(true); break;
    case CloseButtonStyle::CENTER:
        ok.setText(host().message(hud::MSG_MULTI_BOX_CLOSE));
        ok.setVisible(true);
        break;
    case CloseButtonStyle::TOPRIGHT_AND_CENTER:
        close.setVisible(true);
        ok.setVisible(true);
        break;
    }
    // With the background at the group's origin, its width and height serve as the box's own
    // coordinates for the placing below.
    background.setPosition(0, 0);
    background.setVisible(true);
    const Vector2 at = *point;
    applyDisplayStyle(box);
    placePicture(box, boxGroup);

    const float bw = background.getWidth(), bh = background.getHeight();
    // The button hangs over the corner: one 80 wide has 60 inside the right edge and 20 outside,
    // and 35 percent of its height stands above the top.
    close.setPosition(bw - 0.75f * close.getWidth(), bh - 0.65f * close.getHeight());
    ok.setPosition(bw * 0.5f, 45, platform::gfx::Align::center);
    // The text starts above the OK button when there is one, so the switch must have settled its
    // visibility by now. A button 60 high centred on 45 reaches 75, and the text starts at 85;
    // without it, at 20.
    label.setY(ok.isVisible() ? ok.getY() + ok.getHeight() + 10 : 20);
    label.setHeight(bh - label.getY() - 20);
    if (getEmbedded(box) != nullptr) {
        // A picture takes the left part of the box. At a width of 800 the text runs from 300 to
        // 780 with one and from 20 to 780 without.
        label.setX(300);
        label.setWidth(bw - 320);
    } else {
        label.setX(20);
        label.setWidth(bw - 40);
    }
    // The overlay goes up first and the box after it, or the overlay would cover the box.
    overlay->toFront();
    boxGroup.toFront();
    // Sets the absolute position that placeArrow then shifts by an offset, so the two must stay in
    // this order.
    boxGroup.setPosition(at.x, at.y);
    boxGroup.setVisible(true);
    placeArrow(box, boxGroup);
    displayed = true;
}

// Every case sets both the board clicks and the play chain, so neither carries over from the box
// before.
void ComponentMultiBox::applyDisplayStyle(const Box& box) {
    switch (box.displayStyle) {
    case DisplayStyle::NORMAL:
        overlay->setVisible(false);
        setClickAllowed(true);
        setPlayChainTouchable(true);
        break;
    case DisplayStyle::MODAL:
        overlay->setVisible(true);
        setClickAllowed(false);
        setPlayChainTouchable(true);
        break;
    case DisplayStyle::MODAL_NO_OVERLAY:
        setClickAllowed(false);
        setPlayChainTouchable(true);
        break;
    case DisplayStyle::MODAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK:
        setClickAllowed(false);
        setPlayChainTouchable(false);
        break;
    case DisplayStyle::NORMAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK:
        overlay->setVisible(false);
        setClickAllowed(true);
        setPlayChainTouchable(false);
        break;
    }
}

void ComponentMultiBox::placePicture(const Box& box, SuperGroup& boxGroup) {
    // The old copy goes before the check for a picture, so that a box without one does not keep
    // the last box's picture.
    if (platform::scene::Actor* copy = boxGroup.findActor(hud::IMG_MULTI_BOX_PICTURE_COPY))
        boxGroup.removeActor(*copy);
    SuperImage* picture = getEmbedded(box);
    if (picture == nullptr) return;
    picture->setVisible(false);
    // A copy is shown so that the original stays in its own group for later boxes; the copy, as a
    // child of the box, moves with it.
    std::unique_ptr<SuperWidget> clone = picture->superClone();
    clone->actor().setName(std::string(hud::IMG_MULTI_BOX_PICTURE_COPY));
    clone->actor().setPosition(PICTURE_X, PICTURE_Y);
    platform::scene::Actor& shown = boxGroup.addActor(SuperWidget::toActor(std::move(clone)));
    shown.setVisible(true);
    shown.toFront();
}

// Places the arrow inside the box and then shifts the whole box so that the arrow's pointing edge
// or corner lands on the anchor, where show has just put the box's origin. NORMAL has no arrow and
// stays where it was put.
void ComponentMultiBox::placeArrow(const Box& box, SuperGroup& boxGroup) {
    SuperImage* boxArrow = getArrow(box.style);
    if (boxArrow == nullptr) return;
    const SuperImage& background = getBg(box);
    const float bw = background.getWidth(), bh = background.getHeight();
    const float aw = boxArrow->getWidth(), ah = boxArrow->getHeight();
    float ax = 0, ay = 0, dx = 0, dy = 0;
    switch (box.style) {
    case BoxStyle::NORMAL: return;
    case BoxStyle::POINTING_LEFT:
        // The arrow's left edge, at half its height, meets the anchor. With bh 400 and ah 100, ay
        // is 150 and dy is -200.
        ax = -100, ay = (bh - ah) / 2;
        dx = 100, dy = -(ay + ah / 2);
        break;
    case BoxStyle::POINTING_TOP:
        // The arrow's top edge is at bh + 90, and dy takes back just that much.
        ax = (bw - aw) / 2, ay = bh - ah + 90;
        dx = -ax, dy = -(bh + 90);
        break;
    case BoxStyle::POINTING_LEFT_BOTTOM:
        ax = -100, ay = -50;
        dx = 100, dy = 50;
        break;
    case BoxStyle::POINTING_LEFT_TOP:
        ax = -100, ay = bh - ah + 50;
        dx = 100, dy = -(bh + 50);
        break;
    case BoxStyle::POINTING_BOTTOM:
        // With bw 800 and aw 100, the arrow sits at 350, -90 and the box moves by -350, 90, which
        // brings the arrow's lower left corner onto the anchor.
        ax = (bw - aw) / 2, ay = -90;
        dx = -ax, dy = 90;
        break;
    case BoxStyle::POINTING_RIGHT:
        // The arrow's right edge is at bw + 100, so the box moves left by that much.
        ax = bw - aw + 100, ay = (bh - ah) / 2;
        dx = -(bw + 100), dy = -(ay + ah / 2);
        break;
    }
    boxArrow->setPosition(ax, ay);
    boxGroup.moveBy(dx, dy);
}

// next alone moves the cursor; show then lays out the box found, or resets the queue when none is
// left.
void ComponentMultiBox::advance() {
    next();
    show();
}

// Gives up all remaining tips, not just this box, and allows board clicks again. update calls it
// when the player does something other than what the tip asks for.
void ComponentMultiBox::abort() {
    hide();
    reset(true);
}

void ComponentMultiBox::clickTest(const Box& box) {
    const tessaria::views::BoardView* view = host().getBoardView();
    const Hexagon* clicked = view != nullptr ? view->getLastClickedHexagon() : nullptr;
    // The last clicked cell stays readable across updates, so a cell already dealt with is
    // ignored.
    if (!Hexagon::isPresent(clicked) || clicked == lastClickedHexagon) return;
    const tessaria::boards::Board* board = host().getBoard();
    const Hexagon* target = board != nullptr ? board->getHexagon(box.location.first, box.location.second) : nullptr;
    // A click on another cell than the box's own ends the tips. When no cell is present at the
    // box's location, a click on any cell moves on.
    if (Hexagon::isPresent(target) && target != clicked) {
        abort();
        return;
    }
    lastClickedHexagon = clicked;
    advance();
}

// Checks once per call whether the event the current box waits for has happened. Moving on or
// aborting changes index, so each branch is done with the box once it has called either.
void ComponentMultiBox::update(float delta) {
    const Box* box = getBox(index);
    if (box == nullptr) return;
    HudHost& level = host();
    const tessaria::boards::PlayChain* chain = level.getPlayChain();
    const int cancels = chain != nullptr ? chain->getCancelCount() : 0;
    switch (box->updateStyle) {
    case UpdateStyle::NONE:
    // These boxes do not react to play; their close buttons move them on.
    case UpdateStyle::BY_IRON_ARROW_SELECTED: return;
    case UpdateStyle::BY_SCALE:
        if (cancels > 0 || level.getPowerUsedCount() > 0) abort();
        else clickTest(*box);
        return;
    case UpdateStyle::BY_SCALE_IN_PLAY: clickTest(*box); return;
    case UpdateStyle::CANCELLED_SCALE:
        // A cancel is what this box waits for, so it is tested before the power that would abort
        // the tips.
        if (cancels > 0) advance();
        else if (level.getPowerUsedCount() > 0) abort();
        else clickTest(*box);
        return;
    case UpdateStyle::BY_PLAY:
        // Several plays between two updates move on by one box: with 3 remembered and 5 made, the
        // count becomes 5 and the queue advances once.
        if (lastPlayCount < level.getPlays()) {
            lastPlayCount = level.getPlays();
            advance();
        }
        return;
    case UpdateStyle::BY_PLAY_AND_WAIT:
        // A negative delay means the wait has not begun. The play starts it at 0 and hides the
        // box, and the same call already adds its delta.
        if (dependencyDelay < 0 && lastPlayCount < level.getPlays()) {
            lastPlayCount = level.getPlays();
            dependencyDelay = 0;
            hide();
        }
        if (dependencyDelay >= 0) {
            dependencyDelay += delta;
            if (dependencyDelay > PLAY_WAIT_SECONDS) {
                // Cleared before advancing, so that a next box of the same kind waits for a play
                // of its own.
                dependencyDelay = -1;
                advance();
            }
        }
        return;
    case UpdateStyle::BY_ARROW_LOADED: {
        if (chain == nullptr) return;
        // Slot 0 is the one asked for and is tested first, so it moves the tips on even when other
        // slots are loaded too.
        if (chain->getTrigger(0) != Trigger::DEFAULT) {
            advance();
            return;
        }
        for (int slot = 1; slot < chain->getChainSize(); ++slot)
            if (chain->getTrigger(slot) != Trigger::DEFAULT) {
                abort();
                return;
            }
        return;
    }
    case UpdateStyle::ENEMY_FIRST_HIT:
        if (level.getHeroFiringCount() <= 0) return;
        if (level.getEnemyArrowHitsReceived() <= 0) {
            advance();
        } else {
            // Skips one box: from box 2, the branch above shows box 3 and this one box 4, if their
            // conditions hold. The boxes after this one must therefore be queued in that order.
            next();
            next();
            show();
        }
        return;
    }
}

} // namespace tessaria6::scenes::ui
