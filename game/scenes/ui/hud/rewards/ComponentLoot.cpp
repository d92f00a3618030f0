/*
 * Shows a won card in a window over a dimmed stage, on the board screen or on a stage without a
 * board. `LootWindow` builds one hidden card per kind up front; `show` hides them all, reveals the
 * one asked for, fits the window to it, lays out its texts and then starts the entrance. The cards
 * ask a `LootCardHost` for what a level would give them, and it answers with texts, the stage and
 * neutral values, or throws. `ComponentLoot` and `ComponentLootDetached` wrap the same window and
 * differ in where sounds, texts and the overlay come from.
 */
#include "game/scenes/ui/hud/rewards/ComponentLoot.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/widgets/actors/Overlay.h"
#include "game/strings/MessageBase.h"
#include "game/battle/Arrow.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Error.h"
#include "series/powers/PowerHost.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using tessaria::powers::Card;
using tessaria::powers::CardType;
using platform::scene::Interpolation;
using platform::scene::Touchable;

// The cards of a loot window stand outside any level: they need their texts and nothing else.
// Whatever else a card could ask of a level is refused.
class LootCardHost final : public tessaria::powers::PowerHost {
public:
    // Holds the stage by reference, so the stage must outlive the host; the file name and the
    // message function are its own.
    LootCardHost(platform::scene::Stage& stage, std::string file, LootWindow::Message message)
        : stage_(stage), file_(std::move(file)), message_(std::move(message)) {}

    int getCardCount(CardType) const override { return 0; }
    void accumCard(CardType, int) override {}
    bool hasCardAvailable(CardType) const override { return false; }
    void increaseCountCardUsed() override {}
    int getCoins() const override { return 0; }
    void updatePlayerCoins(int) override {}
    bool allowsPowers() const override { return false; }
    int getChapter() const override { return 0; }
    int getSublevel() const override { return 0; }
    bool hasMorphology() const override { return false; }
    tessaria::boards::PlayMode getPlayMode() const override { return tessaria::boards::PlayMode::STANDARD; }
    const tessaria::boards::Hexagon& getSpecialClickCombinationHexagon() override { return tessaria::boards::Hexagon::NONE; }
    // Methods that must return a reference to some part of a level have nothing to refer to here,
    // so they throw instead of returning.
    tessaria::boards::Board& getBoard() override { refuse("a board"); }
    tessaria::views::BoardView& getBoardView() override { refuse("a board view"); }
    tessaria::views::ViewContext& getViewContext() override { refuse("board views"); }
    bool isMorphologyHighlightLocked() const override { return false; }
    void updateMorphologyHighlight() override {}
    bool isTargetAnimating() const override { return false; }
    tessaria::views::SFX& getSFX() override { refuse("board effects"); }
    tessaria::actors::Layer& getLayer(int) override { refuse("board layers"); }
    platform::scene::Stage& getStageUI() override { return stage_; }
    std::string_view getStageUIFile() const override { return file_; }
    void showSingleClickHint(const tessaria::boards::Hexagon&) override {}
    void showPrescience() override {}
    // The one real service to the cards: texts come from the function the window was built with.
    std::string message(std::string_view key) const override { return message_(key); }
    void playSound(std::string_view) override {}
    platform::Random& getRandom() override { refuse("a random source"); }
    void activateBanditBlade(tessaria::powers::Callback, tessaria::powers::Callback) override {}
    void cancelBanditBlade(bool) override {}
    void afterPowerCheckVictory() override {}
    void forceSuspend() override {}
    tessaria::powers::CardBattle& getBattle() override { return tessaria::powers::CardBattle::NONE; }
    // No attack takes place, but the completion still runs at once so that a caller waiting for it
    // can go on.
    void doAttack(tessaria::powers::HeroAttack, std::function<void(int)>, tessaria::powers::Callback onDone) override {
        if (onDone) onDone();
    }
    tessaria::powers::PowerDeck& getPowerDeck() override { return tessaria::powers::PowerDeck::NONE; }
    tessaria::powers::ChainDesigner& getChainDesigner() override { refuse("a play-chain designer"); }

private:
    // Being `noreturn` lets the methods that return references end in this call without a return
    // statement.
    [[noreturn]] void refuse(std::string_view what) const {
        throw platform::Error(file_, "a loot window's card has no level, so no " + std::string(what));
    }

    platform::scene::Stage& stage_;
    std::string file_;
    LootWindow::Message message_;
};

namespace {

// Kinds shown without a count. `show` hides their count label and its image, and `layOut` does not
// place them.
constexpr std::array<CardType, 8> UNIQUE_CARDS{CardType::ARROW_IRON_RELEASED,  CardType::ARROW_SILVER_RELEASED,
                                               CardType::ARROW_GOLD_RELEASED,  CardType::ARROW_ETHER_RELEASED,
                                               CardType::BOW_ELVEN_RELEASED,   CardType::BOW_LEGENDARY_RELEASED,
                                               CardType::RING_RELEASED,        CardType::PENDANT_RELEASED};

bool isReleasedArrow(CardType kind) {
    return kind == CardType::ARROW_IRON_RELEASED || kind == CardType::ARROW_SILVER_RELEASED ||
           kind == CardType::ARROW_GOLD_RELEASED || kind == CardType::ARROW_ETHER_RELEASED;
}

// Any kind that is not one of the first three comes out as ETHER, so callers test
// `isReleasedArrow` first.
Arrow releasedArrow(CardType kind) {
    if (kind == CardType::ARROW_IRON_RELEASED) return Arrow::IRON;
    if (kind == CardType::ARROW_SILVER_RELEASED) return Arrow::SILVER;
    if (kind == CardType::ARROW_GOLD_RELEASED) return Arrow::GOLD;
    return Arrow::ETHER;
}

// The window's own pattern of a kind whose description names a number (or an aim): the card's
// own text is shared with the deck, which shows it as it stands.
std::string lootPatternKey(CardType kind) {
    std::string key = "loot." + std::string(kind.name()) + ".description";
    // Message keys are in lower case: a kind whose name is GOLD_100 gives
    // "loot.gold_100.description". The lambda takes an unsigned char because `tolower` is
    // undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

template <class T> T& findIn(const platform::scene::Group& in, std::string_view file, std::string_view name) {
    // The cast gives null both for a missing actor and for one of another type, so a wrong layout
    // fails here by name and not later through a bad pointer.
    auto* actor = dynamic_cast<T*>(in.findActor(name));
    if (actor == nullptr)
        throw platform::Error(std::string(file), "the loot window needs an actor named " + std::string(name));
    return *actor;
}

} // namespace

// ---- the window

LootWindow::LootWindow(platform::scene::Stage& stage, std::string_view file, Message message,
                       zoltra::actors::Overlay& overlay, bool placeCount)
    : stage(stage), message(std::move(message)), overlay(overlay), placeCount(placeCount),
      cardHost(std::make_unique<LootCardHost>(stage, std::string(file), this->message)) {
    // The group is searched for on the whole stage, but its parts only inside it, so an actor of
    // the same name elsewhere on the stage is not picked up.
    group = &findIn<SuperGroup>(stage.getRoot(), file, hud::GROUP_LOOT);
    lblTitle = &findIn<SuperLabel>(*group, file, hud::LBL_LOOT_TITLE);
    lblDescription = &findIn<SuperLabel>(*group, file, hud::LBL_LOOT_DESCRIPTION);
    partLoot = &findIn<SuperParticles>(*group, file, hud::PART_LOOT);
    partLoot2 = &findIn<SuperParticles>(*group, file, hud::PART_LOOT_2);
    btnOK = &findIn<SuperTextButton>(*group, file, hud::BTN_LOOT_OK);
    // Labels and particles lie over the window and must not take the clicks meant for the button.
    for (platform::scene::Actor* part : std::initializer_list<platform::scene::Actor*>{partLoot, lblTitle, lblDescription})
        part->setTouchable(Touchable::disabled);
    partLoot2->setTouchable(Touchable::disabled);
    // Behind the card and in front of it.
    partLoot->toBack();
    partLoot2->toFront();
    for (const CardType& kind : CardType::values()) {
        // NONE has no card, so `slots` has no entry for it and `show` cannot be asked for it.
        if (kind == CardType::NONE) continue;
        const std::string name = std::string(hud::LOOT_CARD_PREFIX) + std::string(kind.getTxtTitle());
        // A window built again over the stage builds its cards again: an earlier build's card
        // goes, so that the window holds one card per kind.
        if (platform::scene::Actor* earlier = group->findActor(name)) group->removeActor(*earlier);
        auto card = std::make_unique<Card>(kind);
        // The card gets the host by reference, which is why the window keeps the host as a member.
        card->createWidgets(*cardHost, stage, file, *group, name);
        slots.emplace(kind, std::move(card));
    }
    // The window's own area takes no clicks, while its children, such as the OK button, still can.
    group->setTouchable(Touchable::childrenOnly);
    group->clearActions();
    group->setVisible(false);
    overlay.setVisible(false);
}

LootWindow::~LootWindow() = default;

// All cards stand in the same group, so the previous one has to go before another is shown.
void LootWindow::hideAllImages() {
    for (auto& [kind, card] : slots) card->hideGroup();
}

void LootWindow::hide() {
    group->setVisible(false);
    overlay.setVisible(false);
}

// Picks one of three sources. A dockable card uses its own description as it stands. A released
// arrow fills its pattern with two values, the aim first and the attack second, so the pattern
// must expect them in that order. Any other kind fills in one number, for example 10 for
// BOW_ELVEN_RELEASED.
std::string LootWindow::descriptionOf(CardType kind) const {
    if (kind.isDockable()) return message(kind.getTxtDescription());
    const std::string pattern = message(lootPatternKey(kind));
    if (isReleasedArrow(kind))
        return hud::fill(pattern, ComponentLoot::getArrowTargetExpansion(kind, message),
                         ComponentLoot::getCardDescriptionExpansion(kind));
    return hud::fill(pattern, ComponentLoot::getCardDescriptionExpansion(kind));
}

// Can be called again for the next card without `hide` in between, as it resets listeners, actions
// and visibility itself. Only the first callback is used, for the OK button; with an empty list,
// or an empty first entry, the button has no effect.
void LootWindow::show(CardType kind, int count, const std::vector<Callback>& callbacks) {
    hideAllImages();
    // The button is shared by all cards, so a listener left from the last showing would run its
    // callback again.
    UIListener::removeListeners(*btnOK);
    if (!callbacks.empty() && callbacks.front()) {
        SuperGroup* window = group;
        // Copied into the listener, because the caller's vector may be gone by the time the button
        // is pressed.
        Callback ok = callbacks.front();
        btnOK->addListener(std::make_unique<HudTouchListener>([window, ok] {
            // Not while the window is still coming in.
            if (!window->hasActions()) ok();
        }));
    }
    btnOK->setVisible(true);

    // A kind without a card, such as NONE, throws `std::out_of_range`.
    Card& card = *slots.at(kind);
    card.getCardBorderWidget().setVisible(false);
    card.getCardCountWidget().setText(hud::fill(message(hud::MSG_LOOT_COUNT), count));
    const bool unique = ComponentLoot::isUniqueCard(kind);
    card.getCardCountWidget().setVisible(!unique);
    card.getCardCountImageWidget().setVisible(!unique);
    card.showGroup();
    // These places hold for the gold kinds. `layOut` runs later and moves the count of the other
    // kinds that show one up to 477, and its image to 430.
    if (placeCount) {
        card.getCardCountWidget().setPosition(8, 397);
        card.getCardCountImageWidget().setPosition(-8, 350);
    }

    // The description appears in the card's own label, which `layOut` fills, so the window's label
    // stays hidden.
    lblDescription->setVisible(false);
    group->clearActions();
    SuperGroup& cardGroup = card.getGroup();
    // The window takes the card's size first, since the particles, the button, the centring and
    // the animation are all computed from it.
    group->setSize(cardGroup.getWidth(), cardGroup.getHeight());
    const float width = group->getWidth(), height = group->getHeight();

    for (SuperParticles* part : {partLoot, partLoot2}) {
        part->setPosition(width / 2, height / 2 - 100);
        // The effects are restarted for each card, as they may have run out during an earlier one.
        part->reset();
        part->start();
        part->setVisible(true);
    }
    partLoot2->toFront();

    layOut(card, kind, width);

    // Centred below the card: with a window 600 wide and a button of 200 by 100, the button stands
    // at x 200 and y -100, so its top edge is at 0.
    btnOK->setPosition(width / 2 - btnOK->getWidth() / 2, -50 - btnOK->getHeight() / 2);
    btnOK->toFront();
    group->setPosition((stage.getViewport().worldWidth() - width) / 2, (stage.getViewport().worldHeight() - height) / 2);

    // The order decides what is dimmed: the overlay goes in front of everything, then the window
    // in front of the overlay. Swapped, the shade would cover the card as well.
    overlay.toFront();
    // Only the alpha is replaced, so an overlay keeps whatever tint it was made with.
    platform::gfx::Color shade = overlay.getColor();
    shade.a = SHOWN_ALPHA;
    overlay.setColor(shade);
    overlay.clearActions();
    group->toFront();
    overlay.setVisible(true);

    animate(card);
}

// Places the texts inside the card. The gold kinds keep the title, description width and count
// position they already have; only their description text is set here.
void LootWindow::layOut(Card& card, CardType kind, float width) {
    SuperLabel& title = card.getCardTitleWidget();
    SuperLabel& description = card.getCardDescriptionWidget();
    const bool unique = ComponentLoot::isUniqueCard(kind);
    const bool gold = kind == CardType::GOLD_100 || kind == CardType::GOLD_500;
    if (!gold) {
        title.setX((width - title.getWidth()) / 2);
        title.setColor(platform::gfx::Color{0, 0, 0, 1});
        // Released arrows have their title 10 units lower than the other kinds.
        title.setY(unique && isReleasedArrow(kind) ? 136.0f : 146.0f);
        description.setWidth(width - 56);
        if (!unique) {
            card.getCardCountWidget().setPosition(8, 477);
            card.getCardCountImageWidget().setPosition(-8, 430);
        }
    }
    description.setText(descriptionOf(kind));
    // The window is exactly as large as the card, so the card fills it from the corner.
    card.getGroup().setPosition(0, 0);
}

// Starts three independent sequences, for the title, the button and the card, each from a hidden
// state. It must run after the window has its size, which the title's path and the card's origin
// depend on.
void LootWindow::animate(Card& card) {
    const platform::scene::Actions a = stage.actions();
    const float width = group->getWidth(), height = group->getHeight();

    lblTitle->clearActions();
    lblTitle->setPosition((width - lblTitle->getWidth()) / 2, height / 2);
    lblTitle->setVisible(false);
    platform::gfx::Color clear = lblTitle->getColor();
    clear.a = 0;
    // The alpha starts at 0 because the fade goes up from the current value, and an earlier
    // showing left the title opaque.
    lblTitle->setColor(clear);
    // In a window 800 high the title starts at 400, jumps to 600 while hidden, drops back to 400,
    // rests, and then rises by 450 to 850, which is 50 above the window's top.
    lblTitle->addAction(a.sequence(a.moveBy(0, 200), a.show(),
                                   a.parallel(a.fadeIn(TITLE_FADES),
                                              a.moveBy(0, -200, TITLE_DROPS, Interpolation::pow3Out)),
                                   a.delay(TITLE_RESTS), a.moveBy(0, height / 2 + 50, TITLE_RISES)));
    lblTitle->toFront();

    btnOK->clearActions();
    btnOK->setVisible(false);
    // The button stays hidden until OK_AFTER has passed, so the window cannot be dismissed before
    // that.
    btnOK->addAction(a.sequence(a.delay(OK_AFTER), a.show()));
    group->setVisible(true);

    SuperGroup& cardGroup = card.getGroup();
    // With the origin in the middle the card grows from its centre and not from its lower left
    // corner.
    cardGroup.setOrigin(cardGroup.getWidth() / 2, cardGroup.getHeight() / 2);
    cardGroup.clearActions();
    cardGroup.setVisible(false);
    // The card is shrunk before the wait, so it is already small when it becomes visible.
    cardGroup.addAction(a.sequence(a.scaleTo(0.3f, 0.3f), a.delay(CARD_AFTER), a.show(),
                                   a.scaleTo(1, 1, CARD_GROWS, Interpolation::swing)));
}

// ---- on the board screen

ComponentLoot::ComponentLoot(BoardUI& ui)
    : Component(ui), window(stageUI(), stageUIFile(), [this](std::string_view key) { return host().message(key); },
                            stageOverlay(hud::OVERLAY_LOOT), true) {}

// Board clicks are switched off for as long as the window is open; `hide` switches them on again,
// so each showing needs its `hide`. There may be no board view yet, hence the test.
void ComponentLoot::show(CardType kind, int count, const std::vector<Callback>& callbacks) {
    playSound(hud::SOUND_LOOT);
    window.show(kind, count, callbacks);
    displayed = true;
    if (tessaria::views::BoardView* board = host().getBoardView()) board->setClickAllowed(false);
}

void ComponentLoot::hide() {
    Component::hide();
    window.hide();
    if (tessaria::views::BoardView* board = host().getBoardView()) board->setClickAllowed(true);
}

// Shared by the window's `show` and `layOut`, so that hiding the count and placing it follow the
// same list.
bool ComponentLoot::isUniqueCard(CardType kind) {
    return std::find(UNIQUE_CARDS.begin(), UNIQUE_CARDS.end(), kind) != UNIQUE_CARDS.end();
}

// Gives the number that goes into a kind's description: coins for gold, the base attack for a
// released arrow, and a fixed value for the bows, the ring and the pendant. A kind with no number
// gives 0. Dockable kinds must not be passed.
int ComponentLoot::getCardDescriptionExpansion(CardType kind) {
    assert(!kind.isDockable() && "a deck card's description names no number");
    if (kind == CardType::GOLD_100) return Loot::GOLD_100_AMOUNT;
    if (kind == CardType::GOLD_500) return Loot::GOLD_500_AMOUNT;
    if (isReleasedArrow(kind)) return releasedArrow(kind).getBaseAttack();
    if (kind == CardType::BOW_ELVEN_RELEASED) return 10;
    if (kind == CardType::BOW_LEGENDARY_RELEASED) return 20;
    if (kind == CardType::RING_RELEASED) return 1;
    if (kind == CardType::PENDANT_RELEASED) return 500;
    return 0;
}

// Kinds other than released arrows get the default aim text; `descriptionOf` asks only for arrows.
std::string ComponentLoot::getArrowTargetExpansion(CardType kind, const LootWindow::Message& message) {
    assert(!kind.isDockable() && "a deck card's description names no aim");
    if (!isReleasedArrow(kind)) return message(hud::MSG_LOOT_TARGET_DEFAULT);
    return message(releasedArrow(kind).getTargetting().getDescription());
}

// ---- on any stage

zoltra::actors::Overlay& ComponentLootDetached::overlayOn(platform::scene::Stage& stage, bool headless) {
    // Looked up by name first, so that windows built one after another on a stage share one
    // overlay instead of stacking several.
    auto* overlay = stage.getRoot().findActor<zoltra::actors::Overlay>(hud::OVERLAY_LOOT_DETACHED);
    if (overlay == nullptr) {
        auto made = std::make_unique<zoltra::actors::Overlay>(stage.getViewport().worldWidth(),
                                                              stage.getViewport().worldHeight(),
                                                              platform::gfx::Color{0, 0, 0, 0}, headless);
        made->setName(std::string(hud::OVERLAY_LOOT_DETACHED));
        // The pointer is taken before the move, because the stage owns the overlay afterwards.
        overlay = made.get();
        stage.addActor(std::move(made));
    }
    platform::gfx::Color colour = overlay->getColor();
    colour.a = 0.85f;
    overlay->setColor(colour);
    // Stays hidden until the window opens; `LootWindow::show` then sets the alpha to SHOWN_ALPHA,
    // replacing the one given here.
    overlay->setVisible(false);
    return *overlay;
}

// The message function keeps a reference to `messages`, so these must outlive the window. The
// overlay is found or made while the members are being initialised, because the window needs it
// from the start.
ComponentLootDetached::ComponentLootDetached(zoltra::app::GameHub& gameHub, platform::scene::Stage& stage,
                                             std::string_view file, const MessageBase& messages, bool headless)
    : gameHub(gameHub),
      window(stage, file, [&messages](std::string_view key) { return messages.get(key); }, overlayOn(stage, headless),
             false) {}

// There is no board to lock here, and the sound goes straight to the hub's player, which needs the
// asset's ID and so the full file name with its extension.
void ComponentLootDetached::show(CardType kind, int count, const std::vector<Callback>& callbacks) {
    gameHub.getSoundPlayer().play(gameHub.getAssets().getID(std::string(hud::SOUND_LOOT) + ".ogg",
                                                            zoltra::app::assets::AssetTypeEngine::SOUND));
    window.show(kind, count, callbacks);
}

} // namespace tessaria6::scenes::ui
