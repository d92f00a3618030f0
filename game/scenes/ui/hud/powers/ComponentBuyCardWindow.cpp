/*
 * Runs the card shop: a row for each purchasable card, and a confirmation dialog where the number
 * of copies is chosen. The constructor clones the rows from hidden prototypes on the stage;
 * tapping a row's button leads to buyConfirm, then more and less adjust the count, and buy or
 * cancel returns to the rows. The dialog's state is the pair cardReadyToBuy and cc_count, which
 * buyConfirm sets before anything reads it for display. Coins and stock are not kept here but
 * asked of the power host each time, so the rows are brought up to date on show, on hide and after
 * a purchase.
 */
#include "game/scenes/ui/hud/powers/ComponentBuyCardWindow.h"

#include "game/scenes/ui/hud/powers/ComponentHeroPowerDeck.h"
#include "game/scenes/ui/hud/powers/CardsNames.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "series/powers/PowerNames.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Actor;
using platform::scene::Touchable;

namespace {
constexpr float ROW_WIDTH = 140, ROW_HEIGHT = 290;
// A black backdrop at this alpha lets a quarter of the board's brightness through.
constexpr float OVERLAY_ALPHA = 0.75f;

// Copies a prototype and hands the copy to the group, returning a reference to the actor now in
// the group. The cast on a reference throws std::bad_cast if the clone is not of the prototype's
// type, so a mismatch cannot pass as a null pointer.
template <class T> T& cloneInto(const T& prototype, platform::scene::Group& into) {
    Actor& added = into.addActor(SuperWidget::toActor(prototype.superClone()));
    return dynamic_cast<T&>(added);
}
} // namespace

ComponentBuyCardWindow::ComponentBuyCardWindow(BoardUI& ui, tessaria::powers::PowerHost& power)
    : Component(ui), power(power), stage(&stageUI()) {
    group = &find<SuperGroup>(cards::GROUP_SHOP);
    btnClose = &find<SuperTextButton>(*group, cards::BTN_SHOP_CLOSE);
    btnBuyBase = &find<SuperTextButton>(*group, cards::BTN_BUY_BASE);
    btnBuyDisabledBase = &find<SuperTextButton>(*group, cards::BTN_BUY_DISABLED_BASE);
    lblDisabledBase = &find<SuperLabel>(*group, cards::LBL_DISABLED_BASE);
    lblCountBase = &find<SuperLabel>(*group, cards::LBL_COUNT_BASE);
    lblCostBase = &find<SuperLabel>(*group, cards::LBL_COST_BASE);
    lblCaptionBase = &find<SuperLabel>(*group, cards::LBL_CAPTION_BASE);
    imgCostBase = &find<SuperImage>(*group, cards::IMG_COST_BASE);
    imgStoreCardUnavailable = &find<SuperImage>(*group, cards::IMG_STORE_CARD_UNAVAILABLE);
    // The prototypes themselves are never shown; only their clones in the rows are.
    for (Actor* base : std::initializer_list<Actor*>{btnBuyBase, btnBuyDisabledBase, lblDisabledBase, lblCountBase,
                                                     lblCostBase, lblCaptionBase, imgCostBase, imgStoreCardUnavailable})
        base->setVisible(false);
    for (const CardType& card : CardType::values())
        if (card.isPurchasable()) addBuyCard(card);
    positionBuyCard();
    bindConfirm();
    HudTouchListener::attach(*btnClose, [this] { hide(); });
    // The overlay is sized to the viewport's world, so it covers the whole stage and not just the
    // window.
    overlay = std::make_unique<zoltra::actors::Overlay>(stage->getViewport().worldWidth(),
                                                        stage->getViewport().worldHeight(),
                                                        platform::gfx::Color{0, 0, 0, OVERLAY_ALPHA}, host().isHeadless());
    overlay->setVisible(false);
    // The backdrop takes every touch that misses the window.
    HudTouchListener::attach(*overlay, {});
    stage->getRoot().addActor(*overlay);
    group->setVisible(false);
}

// A window built again over the same group finds none of these rows: each takes its own away.
ComponentBuyCardWindow::~ComponentBuyCardWindow() {
    for (auto& entry : cards) entry.second.group->remove();
    for (Actor* plate : {static_cast<Actor*>(cardBuyConfirm.lblCardTitle), static_cast<Actor*>(cardBuyConfirm.lblCardDescription)})
        if (plate != nullptr) plate->remove();
    // The overlay is owned by this window while the stage merely refers to it, so it leaves the
    // stage before its memory is released.
    overlay->remove();
}

// Builds one row as a group of its own, so that the clones keep the prototypes' layout and the row
// can be moved or hidden as a whole. Visibility of the parts is left to
// updatePurchasingCapabilities, which sets each of them before the window is shown.
void ComponentBuyCardWindow::addBuyCard(CardType card) {
    const std::string_view file = stageUIFile();
    auto made = std::make_unique<SuperGroup>(group->context());
    made->setName("rowBuy" + std::string(card.name()));
    made->setSize(ROW_WIDTH, ROW_HEIGHT);
    SuperGroup& row = group->addActor(std::move(made));
    // The row's own area takes no touches, only its children do; with the pictures and labels
    // disabled below, a touch on them cannot keep the buy button from being reached.
    row.setTouchable(Touchable::childrenOnly);
    CardBuy buy;
    buy.group = &row;
    const auto& faces = findOn<SuperGroup>(stage->getRoot(), file, tessaria::powers::names::GROUP_CARD_FACES);
    buy.imgCard = &cloneInto(findOn<SuperImage>(faces, file, card.getImgNormal()), row);
    // The face comes from another group with its own place and size, so it is fitted to the spot
    // of the unavailable picture, which replaces it when the card cannot be had.
    buy.imgCard->setBounds(imgStoreCardUnavailable->getX(), imgStoreCardUnavailable->getY(),
                           imgStoreCardUnavailable->getWidth(), imgStoreCardUnavailable->getHeight());
    buy.imgCardUnavailable = &cloneInto(*imgStoreCardUnavailable, row);
    buy.lblCaption = &cloneInto(*lblCaptionBase, row);
    buy.lblCaption->setText(power.message(card.getTxtTitle()));
    buy.imgCostBase = &cloneInto(*imgCostBase, row);
    buy.lblCost = &cloneInto(*lblCostBase, row);
    buy.lblCost->setText(std::to_string(card.getCost()));
    buy.lblDisabled = &cloneInto(*lblDisabledBase, row);
    buy.btnBuy = &cloneInto(*btnBuyBase, row);
    buy.btnBuyDisabled = &cloneInto(*btnBuyDisabledBase, row);
    buy.btnBuyDisabled->setTouchable(Touchable::disabled);
    // The card is captured by value, because the parameter is gone when the button is pressed.
    HudTouchListener::attach(*buy.btnBuy, [this, card] { buyConfirm(card); });
    for (Actor* part : std::initializer_list<Actor*>{buy.imgCard, buy.imgCardUnavailable, buy.lblCaption, buy.imgCostBase,
                                                     buy.lblCost, buy.lblDisabled})
        part->setTouchable(Touchable::disabled);
    // This is the member list of rows. It can share its name with the namespace because a name
    // before :: is looked up among namespaces and types only.
    cards.emplace_back(card, buy);
}

void ComponentBuyCardWindow::positionBuyCard() {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto column = static_cast<float>(i % ROWS_PER_LINE);
        const auto line = static_cast<float>(i / ROWS_PER_LINE);
        cards[i].second.group->setPosition(ROW_X + column * ROW_STEP_X, ROW_Y - line * ROW_STEP_Y);
    }
}

// Looks up the dialog's actors, lays the card's words over its picture and connects the buttons.
// It needs the stage pointer and the card template in place, and leaves the dialog hidden.
void ComponentBuyCardWindow::bindConfirm() {
    CardBuyConfirm& c = cardBuyConfirm;
    c.group = &find<SuperGroup>(cards::GROUP_CONFIRM);
    c.imgCard = &find<SuperImage>(*c.group, cards::IMG_CONFIRM_CARD);
    c.btnBuy = &find<SuperTextButton>(*c.group, cards::BTN_CONFIRM_BUY);
    c.btnDisabled = &find<SuperTextButton>(*c.group, cards::BTN_CONFIRM_DISABLED);
    c.btnCancel = &find<SuperTextButton>(*c.group, cards::BTN_CONFIRM_CANCEL);
    c.lblCost = &find<SuperLabel>(*c.group, cards::LBL_CONFIRM_COST);
    c.lblCount = &find<SuperLabel>(*c.group, cards::LBL_CONFIRM_COUNT);
    c.lblDescription = &find<SuperLabel>(*c.group, cards::LBL_CONFIRM_DESCRIPTION);
    c.lblTitle = &find<SuperLabel>(*c.group, cards::LBL_CONFIRM_TITLE);
    c.lblHowMany = &find<SuperLabel>(*c.group, cards::LBL_CONFIRM_HOW_MANY);
    c.lblWarning = &find<SuperLabel>(*c.group, cards::LBL_CONFIRM_WARNING);
    c.btnMore = &find<SuperTextButton>(*c.group, cards::BTN_CONFIRM_MORE);
    c.btnLess = &find<SuperTextButton>(*c.group, cards::BTN_CONFIRM_LESS);
    c.lblDescription->setWrap(true);
    // The picture is a card face, whose plates are empty until the card's words are laid on them:
    // the deck's card template gives their places, scaled to the picture's size. The words on
    // the card say what the dialog's own description said, which is left out.
    const std::string_view file = stageUIFile();
    const auto& templ = findOn<SuperGroup>(stage->getRoot(), file, tessaria::powers::names::GROUP_CARD_TEMPLATE);
    // Each axis has its own ratio. For a template of 200 by 300 and a picture of 100 by 120 they
    // are 0.5 and 0.4, so a plate at (20, 30) lands 10 right of and 12 above the picture's corner.
    const float sx = c.imgCard->getWidth() / templ.getWidth(), sy = c.imgCard->getHeight() / templ.getHeight();
    auto plate = [&](std::string_view name) {
        SuperLabel& made = cloneInto(findOn<SuperLabel>(templ, file, name), *c.group);
        // The arguments are all read before setBounds changes the label, so they are still the
        // template's measures.
        made.setBounds(c.imgCard->getX() + made.getX() * sx, c.imgCard->getY() + made.getY() * sy,
                       made.getWidth() * sx, made.getHeight() * sy);
        // The smaller ratio is used for the font, 0.4 in the case above, so the text does not
        // outgrow its plate on the tighter axis.
        made.setFontScale(made.getFontScaleX() * std::min(sx, sy));
        made.setTouchable(Touchable::disabled);
        return &made;
    };
    c.lblCardTitle = plate(tessaria::powers::names::LBL_CARD_TITLE);
    c.lblCardDescription = plate(tessaria::powers::names::LBL_CARD_DESCRIPTION);
    c.lblCardDescription->setWrap(true);
    c.lblDescription->setVisible(false);
    c.btnDisabled->setTouchable(Touchable::disabled);
    HudTouchListener::attach(*c.btnBuy, [this] { buy(); });
    HudTouchListener::attach(*c.btnCancel, [this] { cancel(); });
    HudTouchListener::attach(*c.btnMore, [this] { more(); });
    HudTouchListener::attach(*c.btnLess, [this] { less(); });
    c.group->setVisible(false);
}

// Throws for a card without a row, such as one that is not purchasable, so callers pass only cards
// the shop sells.
const ComponentBuyCardWindow::CardBuy& ComponentBuyCardWindow::getRow(CardType card) const {
    for (const auto& [kind, row] : cards)
        if (kind == card) return row;
    throw std::out_of_range("the shop has no row for " + std::string(card.name()));
}

void ComponentBuyCardWindow::show() {
    updatePurchasingCapabilities();
    // The backdrop is raised first and the window after it; in the other order the backdrop would
    // cover the window and take its touches.
    overlay->toFront();
    overlay->setVisible(true);
    group->toFront();
    group->setVisible(true);
    showRows(true);
    cardBuyConfirm.group->setVisible(false);
    displayed = true;
}

void ComponentBuyCardWindow::hide() {
    updatePurchasingCapabilities();
    overlay->setVisible(false);
    group->setVisible(false);
    cardBuyConfirm.group->setVisible(false);
    displayed = false;
}

// Switches the row groups alone. The state of the parts inside is untouched, so rows come back
// with the right button and picture.
void ComponentBuyCardWindow::showRows(bool show) {
    for (auto& entry : cards) entry.second.group->setVisible(show);
}

// A row has three states: buyable, available but too dear, and unavailable. With 50 coins, a card
// costing 50 shows its buy button, one costing 60 shows its price with the disabled button, and an
// unavailable card shows the substitute picture and label without a price.
void ComponentBuyCardWindow::updatePurchasingCapabilities() {
    const int coins = power.getCoins();
    for (auto& [card, row] : cards) {
        const bool available = power.hasCardAvailable(card);
        const bool affordable = coins >= card.getCost();
        row.imgCard->setVisible(available);
        row.lblCost->setVisible(available);
        row.imgCostBase->setVisible(available);
        row.lblCaption->setVisible(true);
        row.btnBuy->setVisible(available && affordable);
        row.btnBuyDisabled->setVisible(available && !affordable);
        row.imgCardUnavailable->setVisible(!available);
        row.lblDisabled->setVisible(!available);
    }
}

// The copies that can still be added, bounded by the room left in stock and by the limit per
// purchase. If the stock limit were 20 and the purchase limit 5, holding 18 would allow 2, holding
// 3 would allow 5, and holding 20 or more would allow 0.
int ComponentBuyCardWindow::maxCount(CardType card) const {
    return std::clamp(MAX_STOCK - power.getCardCount(card), 0, MAX_COUNT);
}

void ComponentBuyCardWindow::buyConfirm(CardType card) {
    cardReadyToBuy = card;
    // Every dialog starts at one copy, even when the stock is full; updateCCCost then finds the
    // count above the maximum of zero and shows the disabled button.
    cc_count = 1;
    CardBuyConfirm& c = cardBuyConfirm;
    c.imgCard->setDrawableRef(getRow(card).imgCard->getDrawableRef());
    c.lblTitle->setText(power.message(card.getTxtTitle()));
    c.lblDescription->setText(power.message(card.getTxtDescription()));
    c.lblCardTitle->setText(power.message(card.getTxtTitle()));
    c.lblCardDescription->setText(power.message(card.getTxtDescription()));
    // Raised so that the words are drawn over the picture and not behind it.
    c.lblCardTitle->toFront();
    c.lblCardDescription->toFront();
    updateCCCost();
    showRows(false);
    c.group->toFront();
    c.group->setVisible(true);
}

// The count stops at the stock and purchase limits but not at the player's coins: it may pass what
// they can pay, and the warning then appears.
void ComponentBuyCardWindow::more() {
    if (cc_count < maxCount(cardReadyToBuy)) ++cc_count;
    updateCCCost();
}

void ComponentBuyCardWindow::less() {
    if (cc_count > 1) --cc_count;
    updateCCCost();
}

// Called after each change of the card or the count, so that the number, the total and the choice
// between the two buttons agree. The warning is shown together with the disabled button.
void ComponentBuyCardWindow::updateCCCost() {
    CardBuyConfirm& c = cardBuyConfirm;
    c.lblCount->setText(std::to_string(cc_count));
    c.lblCost->setText(std::to_string(getTotal()));
    const bool possible = power.getCoins() >= getTotal() && cc_count <= maxCount(cardReadyToBuy);
    c.btnBuy->setVisible(possible);
    c.btnDisabled->setVisible(!possible);
    c.lblWarning->setVisible(!possible);
}

bool ComponentBuyCardWindow::buy() { return buy(cardReadyToBuy); }

// Checks everything again rather than relying on which button is visible, and changes nothing when
// it returns false. The number of copies is the dialog's cc_count, whichever card is passed.
bool ComponentBuyCardWindow::buy(CardType card) {
    if (card == CardType::NONE || !card.isPurchasable()) return false;
    const int total = card.getCost() * cc_count;
    if (power.getCoins() < total || cc_count > maxCount(card) || cc_count < 1) return false;
    // The host takes a signed change: three copies at 30 coins pass -90. Coins and cards change
    // together, after the last check that can refuse.
    power.updatePlayerCoins(-total);
    power.accumCard(card, cc_count);
    updateCardCount(card);
    // Having fewer coins can put other cards out of reach, so the rows are updated before cancel
    // brings them back into view.
    updatePurchasingCapabilities();
    playSound(cards::SOUND_PURCHASE);
    cancel();
    return true;
}

// Also the last step of a successful purchase. The count is left as it is, since buyConfirm resets
// it.
void ComponentBuyCardWindow::cancel() {
    cardBuyConfirm.group->setVisible(false);
    showRows(true);
}

// Without a deck, or when the deck has no such card, there is no counter to animate and the
// purchase stands all the same.
void ComponentBuyCardWindow::updateCardCount(CardType card) {
    if (deck == nullptr) return;
    if (tessaria::powers::Card* shown = deck->getCard(card)) shown->updateCardCountFancy();
}

} // namespace tessaria6::scenes::ui
