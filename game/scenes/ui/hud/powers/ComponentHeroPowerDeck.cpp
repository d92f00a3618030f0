/*
 * Builds the row of playable cards once, in the constructor, and from then on answers pointer
 * events on it. CardDeck owns the cards; the row holds plain pointers to those that earned a slot,
 * and its container owns their place on the stage. A move over a card goes to moved, which keeps
 * at most one card raised; a press goes to clicked, which raises a lowered card or plays a raised
 * one. Playing takes one from the stock, starts the message animation and runs the kind's
 * activation last. The same acceptance rules serve each press and the enabled look that update
 * refreshes.
 */
#include "game/scenes/ui/hud/powers/ComponentHeroPowerDeck.h"

#include "game/scenes/ui/hud/powers/CardsNames.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/Color.h"
#include "platform/scene/InputEvent.h"

#include <algorithm>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::gfx::Align;
using platform::scene::Actor;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {
const platform::Logger powerDeckLog("powerdeck");

// Lowers the row when the pointer leaves it for something outside it.
class RowListener final : public platform::scene::InputListener {
public:
    explicit RowListener(ComponentHeroPowerDeck& deck) : deck(deck) {}
    void exit(platform::scene::InputEvent& event, float, float, int, Actor* to) override {
        const Actor* row = event.getListenerActor();
        // Going from the row onto one of its own cards also counts as an exit, so the target is
        // checked first. A null target means the pointer went to no actor, and the row is lowered.
        if (to != nullptr && row != nullptr && (to == row || to->isDescendantOf(*row))) return;
        deck.lowerAll();
    }

private:
    ComponentHeroPowerDeck& deck;
};
} // namespace

ComponentHeroPowerDeck::ComponentHeroPowerDeck(BoardUI& ui, tessaria::powers::PowerHost& power)
    : Component(ui), power(power), stage(&stageUI()) {
    deck = std::make_unique<tessaria::powers::CardDeck>(power);
    lblCardUsed = &find<SuperLabel>(cards::LBL_CARD_USED);
    partCardUsed = &find<SuperParticles>(cards::PART_CARD_USED);
    imgCardUsedNoEffect = &find<SuperImage>(cards::IMG_CARD_USED_NO_EFFECT);
    lblCardUsedNoEffect = &find<SuperLabel>(cards::LBL_CARD_USED_NO_EFFECT);
    // Takes away a row with the same name that is still on the stage, so that the new one does not
    // lie over it.
    if (Actor* earlier = stage->getRoot().findActor(cards::CONTAINER_POWER_DECK)) earlier->remove();
    container = std::make_unique<SuperGroup>(lblCardUsed->context());
    container->setName(std::string(cards::CONTAINER_POWER_DECK));
    container->setWidth(0);
    container->setTouchable(Touchable::enabled);
    stage->getRoot().addActor(*container);
    container->toFront();
    lblCardUsed->setVisible(false);
    lblCardUsed->setTouchable(Touchable::disabled);
    lblCardUsed->setWrap(true);
    partCardUsed->setVisible(false);
    // Each dockable kind needs a glyph image named prefix plus kind name. Kinds that are not
    // dockable get no entry, and getGlyph throws for them.
    for (const CardType& card : CardType::values()) {
        if (!card.isDockable()) continue;
        auto& glyph = find<SuperImage>(std::string(cards::IMG_GLYPH_PREFIX) + std::string(card.name()));
        glyph.setVisible(false);
        usedCardGlyph.emplace_back(card, &glyph);
    }
    imgCardUsedNoEffect->setVisible(false);
    imgCardUsedNoEffect->setTouchable(Touchable::disabled);
    lblCardUsedNoEffect->setVisible(false);
    lblCardUsedNoEffect->setTouchable(Touchable::disabled);
    lblCardUsedNoEffect->setWrap(true);
    // Comes last because it fills the container and reads the slots of the deck, both made above.
    buildRow();
}

ComponentHeroPowerDeck::~ComponentHeroPowerDeck() {
    // The cards give their glows back before their groups go with the row.
    deck.reset();
    // Takes the row off the stage while the container still exists; the unique_ptr deletes it
    // afterwards.
    container->remove();
}

// Decides which kinds get a slot. Two kinds get one without an available card: the barrier in
// chapter 8, sublevel 10, and the bandit blade in special click mode. A slot is no permission to
// play: clicked still refuses a count of zero.
bool ComponentHeroPowerDeck::usable(CardType card) const {
    if (power.hasCardAvailable(card)) return true;
    if (card == CardType::BARRIER && power.getChapter() == 8 && power.getSublevel() == 10) return true;
    return card == CardType::BANDIT_BLADE && power.inSpecialClickMode();
}

// Splits the deck's kinds into slots and nonAvailableCards, then lays the slots out from left to
// right. It runs once, so a kind that becomes available later does not join the row.
void ComponentHeroPowerDeck::buildRow() {
    for (auto& [kind, card] : deck->getSlots()) {
        if (usable(kind)) slots.push_back(card.get());
        else nonAvailableCards.push_back(kind);
    }
    // Fewer cards stand further apart: 4 cards give 95 + 7.5 * 12 = 185, and 16 cards give 95.
    const float step = spacing(static_cast<int>(slots.size()));
    float x = 0;
    float cardWidth = 0;
    for (Card* card : slots) {
        // The widgets must exist before the handlers are set and the group is placed.
        card->createWidgets(power, *container);
        card->setEventHandlers([] {}, [] {}, [this](Actor& group) { moved(group); },
                               [this](Actor& group) { clicked(group); });
        SuperGroup& group = card->getGroup();
        group.setPosition(x, baseY);
        group.setScale(CARD_SCALE);
        card->keepPosition(x, baseY);
        card->minimize(baseY);
        cardWidth = group.getWidth();
        x += step;
    }
    // After the loop x is one step past the last card. With 4 cards x ends at 740, so the last
    // card starts at 555; if a card is 200 wide, the row is 555 + 0.7 * 200 = 695 wide and begins
    // at 1100 - 347.5 = 752.5. An empty row gets width 0.
    const float last = slots.empty() ? 0 : x - step;
    container->setSize(slots.empty() ? 0 : last + CARD_SCALE * cardWidth, offsetY + 300);
    container->setPosition(CENTRE_X - container->getWidth() / 2, 0);
    // Clearing the old listener first keeps a single RowListener on the container.
    container->removeListeners<RowListener>();
    container->addListener(std::make_unique<RowListener>(*this));
}

// Kinds that powerIsAcceptable refuses while no battle is on.
bool ComponentHeroPowerDeck::isBattleOnlyCard(CardType card) {
    return card == CardType::BARRIER || card == CardType::FURY_STORM || card == CardType::HEALTH_20 ||
           card == CardType::HEALTH_50 || card == CardType::HEALTH_100 || card == CardType::RALENTIZE_MINIONS ||
           card == CardType::SILENCE || card == CardType::ARROW_EXTRA_COUNT_1 || card == CardType::ARROW_EXTRA_COUNT_2 ||
           card == CardType::ARROW_EXTRA_COUNT_3;
}

// Kinds that can still be played after the game is lost, when the board no longer takes clicks.
// The earlier rules in powerIsAcceptable apply to them too.
bool ComponentHeroPowerDeck::powerIsAcceptableForStalled(CardType card) {
    return card == CardType::BANDIT_BLADE || card == CardType::BERSERK || card == CardType::SLAYER;
}

// The order of the rules matters. Special click mode comes first and lets its two kinds through
// even where powers are not allowed; each rule after it can only refuse, until the last two decide
// on the state of the board.
bool ComponentHeroPowerDeck::powerIsAcceptable(CardType card) const {
    if (power.inSpecialClickMode() && (card == CardType::CLAIRVOYANCE || card == CardType::BANDIT_BLADE)) return true;
    if (!power.allowsPowers()) return false;
    tessaria::powers::CardBattle& battle = power.getBattle();
    // Without a battle the fixed list decides; during one, the battle itself says which kinds it
    // takes.
    if (battle.isNone() && isBattleOnlyCard(card)) return false;
    if (!battle.isNone() && !battle.canUseCard(card)) return false;
    if (power.isMorphologyHighlightLocked()) return false;
    if (power.hasMorphology() && (card == CardType::PRESCIENCE || card == CardType::ULTIMATE_PRESCIENCE)) return false;
    if (power.isTargetAnimating()) return false;
    auto& self = const_cast<tessaria::powers::PowerHost&>(power);
    // Cards are for the time before the chain's first play is over; after that every kind still
    // undecided here is refused.
    if (!self.getPlayChain().inFirstPlay()) return false;
    const tessaria::views::BoardView& view = self.getBoardView();
    // A board that takes clicks accepts the card. Otherwise just a lost game leaves a way through:
    // there BERSERK passes and SILENCE does not.
    if (view.isClickAllowed() && view.getTouchable() != Touchable::disabled) return true;
    return self.getBoard().isGameLost() && powerIsAcceptableForStalled(card);
}

// Gives null for a kind that got no slot, so callers have to check.
ComponentHeroPowerDeck::Card* ComponentHeroPowerDeck::getCard(CardType kind) const {
    for (Card* card : slots)
        if (card->getCardType() == kind) return card;
    return nullptr;
}

ComponentHeroPowerDeck::Card* ComponentHeroPowerDeck::getCard(const Actor& group) const {
    for (Card* card : slots)
        if (&card->getGroup() == &group) return card;
    return nullptr;
}

SuperImage& ComponentHeroPowerDeck::getGlyph(CardType card) const {
    for (const auto& [kind, glyph] : usedCardGlyph)
        if (kind == card) return *glyph;
    throw std::out_of_range("no glyph for the card " + std::string(card.name()));
}

void ComponentHeroPowerDeck::moved(Actor& group) {
    // Further moves within the same card stop here, so it is not lowered and raised again each
    // time.
    if (&group == lastGroup) return;
    lastGroup = &group;
    // Lowering the whole row first means no earlier card stays up beside the new one.
    for (Card* card : slots) card->minimize(baseY);
    if (Card* card = getCard(group)) {
        card->maximize(0);
        lastPreview = card;
    }
    group.toFront();
}

void ComponentHeroPowerDeck::lowerAll() {
    for (Card* card : slots) card->minimize(baseY);
    // Forgetting the group lets the same card rise again when the pointer comes back to it;
    // otherwise moved would return early.
    lastGroup = nullptr;
    lastPreview = nullptr;
}

void ComponentHeroPowerDeck::clicked(Actor& group) {
    Card* card = getCard(group);
    if (card == nullptr) return;
    if (!card->isMaximized()) {
        // The card may be the last one moved over and yet be lowered. Clearing lastGroup gets past
        // the early return in moved, so this press raises the card and a second one plays it.
        lastGroup = nullptr;
        moved(group);
        return;
    }
    const CardType kind = card->getCardType();
    // An empty stock is answered with a sound, while a kind the rules refuse below is passed over
    // in silence.
    if (power.getCardCount(kind) <= 0) {
        playSound(cards::SOUND_REFUSED);
        return;
    }
    // Asked again at the press, because the enabled look dates from the last update and the board
    // may have changed since.
    if (!powerIsAcceptable(kind)) return;
    card->used([] {});
    power.increaseCountCardUsed();
    playSound(cards::SOUND_CARD_USE);
    showCardUsedMessage(cardUsedText(kind), kind);
    // The stock drops before the card's number is refreshed, so a count of 3 shows as 2, and
    // before the activation runs.
    power.accumCard(kind, -1);
    card->updateCardCount();
    if (const auto* activation = deck->getActivation(kind)) (*activation)();
}

// Fills the title into the message template. If the template does not fit, the error is logged and
// the bare title is shown, so a bad text does not stop the card from being played.
std::string ComponentHeroPowerDeck::cardUsedText(CardType card) const {
    const std::string title = power.message(card.getTxtTitle());
    try {
        return platform::CheckedFormat::of(power.message(cards::MSG_CARD_USED), title);
    } catch (const platform::Error& error) {
        powerDeckLog.error("the card-used text cannot be filled: {}", error.what());
        return title;
    }
}

void ComponentHeroPowerDeck::disableButtons() { container->setTouchable(Touchable::disabled); }

void ComponentHeroPowerDeck::enableButtons() { container->setTouchable(Touchable::enabled); }

void ComponentHeroPowerDeck::update() {
    deck->update();
    updateCardHabilitations();
}

// Sets the look of each slot from the rules as they stand now, so it has to run again whenever the
// board or battle changes.
void ComponentHeroPowerDeck::updateCardHabilitations() {
    for (Card* card : slots) {
        if (powerIsAcceptable(card->getCardType())) card->enable();
        else card->disable();
    }
}

void ComponentHeroPowerDeck::showCardUsedMessage(const std::string& text, CardType card) {
    showCardMessage(text, card, USED_HOLD);
}

void ComponentHeroPowerDeck::showCardSpecialUsedMessage(const std::string& text, CardType card) {
    showCardMessage(text, card, SPECIAL_USED_HOLD);
}

// Both kinds of message run through here and differ in the hold. With 0.7 the text fades in for
// 0.3 s, waits 1.0 s and fades out for 0.3 s, 1.6 s in all; with 2 it takes 2.9 s.
void ComponentHeroPowerDeck::showCardMessage(const std::string& text, CardType card, float hold) {
    const float base = card == CardType::CLAIRVOYANCE ? messageYClairvoyance : messageYStandard;
    const platform::scene::Actions a = actions();
    partCardUsed->toFront();
    partCardUsed->setPosition(960, base, Align::center);
    partCardUsed->reset();
    partCardUsed->start();
    lblCardUsed->setText(text);
    lblCardUsed->setColor(platform::gfx::Color::DARK_GRAY);
    lblCardUsed->setPosition(960, base - 30, Align::center);
    lblCardUsed->toFront();
    // The previous message may have left another kind's glyph on show.
    for (auto& entry : usedCardGlyph) entry.second->setVisible(false);
    SuperImage& glyph = getGlyph(card);
    glyph.toFront();
    glyph.setVisible(true);
    // The width is estimated from the character count to put the glyph left of the centred text.
    // For 20 characters w is about 463.5, so the glyph is centred near 960 - 231.7 - 155 = 573.
    const double w = static_cast<double>(text.size()) * CHARACTER_WIDTH;
    glyph.setPosition(static_cast<float>(960 - w / 2 - 155), base - 30, Align::center);
    for (Actor* actor : std::initializer_list<Actor*>{lblCardUsed, &glyph}) {
        // Drops what is left of an earlier message, whose final hide would otherwise cut this one
        // short. The positions were set anew above because each run moves the actors up by 100.
        actor->clearActions();
        actor->addAction(a.sequence(a.alpha(0), a.show(),
                                    a.parallel(a.fadeIn(0.3f), a.moveBy(0, 100, 0.2f, Interpolation::smooth)),
                                    a.delay(hold + 0.3f), a.fadeOut(0.3f), a.hide()));
    }
    // The particles have no fade-out: they are hidden at the moment the text starts to fade.
    partCardUsed->clearActions();
    partCardUsed->addAction(a.sequence(a.show(), a.parallel(a.fadeIn(0.3f), a.moveBy(0, 100, 0.2f, Interpolation::smooth)),
                                       a.delay(hold + 0.3f), a.hide()));
}

// Waits 1.5 s before it appears, by which time an ordinary card-used message begun together with
// it has nearly faded out.
void ComponentHeroPowerDeck::showCardUsedNoEffectMessage() {
    const platform::scene::Actions a = actions();
    imgCardUsedNoEffect->setPosition(960, 620, Align::center);
    lblCardUsedNoEffect->setText(power.message(cards::MSG_CARD_NO_EFFECT));
    // Takes its place from the image, which therefore has to be positioned first.
    lblCardUsedNoEffect->setPosition(imgCardUsedNoEffect->getX(Align::center), imgCardUsedNoEffect->getY(Align::center) - 4,
                                     Align::center);
    imgCardUsedNoEffect->clearActions();
    imgCardUsedNoEffect->addAction(a.sequence(a.alpha(0), a.delay(1.5f), a.show(), a.fadeIn(0.3f), a.delay(1.5f),
                                              a.fadeOut(0.3f), a.hide()));
    lblCardUsedNoEffect->clearActions();
    // Runs in step with the image. The sound sits in this sequence alone, so it plays once, 1.8 s
    // after the call.
    lblCardUsedNoEffect->addAction(a.sequence(a.alpha(0), a.delay(1.5f), a.show(), a.fadeIn(0.3f),
                                              a.run([this] { playSound(cards::SOUND_NO_EFFECT); }), a.delay(1.5f),
                                              a.fadeOut(0.3f), a.hide()));
}

} // namespace tessaria6::scenes::ui
