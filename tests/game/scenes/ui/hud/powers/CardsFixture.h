/*
 * Runs card code against a real board and view while a recording host stands in for the level.
 * Cards builds the board, chain, view and layers, then hands references to them to
 * RecordingPowerHost, which the cards reach through host.power. The host answers questions from
 * public fields that a test sets beforehand, and notes commands in counters and lists that the
 * test reads afterwards. Blade and attack callbacks are stored rather than run, so the test
 * decides when they finish. Battle, deck and chain designer are plain pointers that a test aims at
 * its own objects.
 */
#pragma once
// A level for the cards without a level hub: the baked interface stage (through the HUD fixture),
// a board of 10 x 6 cells with its view, effect registry and layers, a seeded game random source,
// and a power host that records every call the cards make of the level.

#include "game/scenes/ui/hud/HudFixture.h"
#include "series/boards/BoardFixture.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/powers/PowerHost.h"
#include "series/views/BoardView.h"
#include "series/views/SFX.h"
#include "series/views/ViewsFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace cardstest {

using tessaria::boards::Hexagon;
using tessaria::boards::PlayMode;
using tessaria::powers::CardType;
using tessaria::powers::HeroAttack;

// The boss battle's card hooks, as called.
struct RecordingBattle final : tessaria::powers::CardBattle {
    // Commands in the order they came, as text: hitEnemy(30) adds "hit 30". A test can compare the
    // whole sequence at once.
    std::vector<std::string> calls;
    // Cards the battle turns down. While it is empty, every card may be used.
    std::vector<CardType> refused;
    bool victory = false;
    // Sum over all hits: 30 and then 20 give 50 here but two entries in calls.
    int damage = 0;

    bool canUseCard(CardType card) const override {
        return std::find(refused.begin(), refused.end(), card) == refused.end();
    }
    void hitEnemy(int d) override {
        damage += d;
        calls.push_back("hit " + std::to_string(d));
    }
    bool isPlayerVictory() const override { return victory; }
    void silenceEnemy() override { calls.push_back("silence"); }
    void recoverPlayerEnergy(int energy) override { calls.push_back("energy " + std::to_string(energy)); }
    void setExtraArrowCount(int count) override { calls.push_back("arrows " + std::to_string(count)); }
    void setHeroBarrier() override { calls.push_back("barrier"); }
    void ralentizeMinions() override { calls.push_back("slow"); }
};

// Keeps the last touchable state and counts the no-effect messages. The host uses it only once a
// test points its deck field here.
struct RecordingDeck final : tessaria::powers::PowerDeck {
    bool touchable = true;
    int noEffect = 0;
    void setTouchable(bool t) override { touchable = t; }
    void showCardUsedNoEffectMessage() override { ++noEffect; }
};

// Borrows everything passed by reference, so those objects must outlive it. Cards, coins, chapter
// and sublevel come from the HUD's fake host, so the interface and the cards see the same numbers.
struct RecordingPowerHost final : tessaria::powers::PowerHost {
    hudtest::FakeHost& hud;
    viewstest::ViewsWorld& world;
    tessaria::boards::Board& board;
    tessaria::views::BoardView& boardView;
    tessaria::views::SFX& sfx;
    std::vector<tessaria::actors::Layer*> layers;

    bool powersAllowed = true;
    bool morphology = false;
    bool morphologyLocked = false;
    bool targetAnimating = false;
    int morphologyUpdates = 0;
    PlayMode playMode = PlayMode::STANDARD;
    const Hexagon* clickModeCell = &Hexagon::NONE;
    // Addresses of the hinted cells, not copies, so a test can check that it was this very cell.
    // They hold only as long as the board keeps those cells.
    std::vector<const Hexagon*> hints;
    int presciences = 0;
    std::vector<std::string> sounds;
    int bladeActivations = 0;
    std::vector<bool> bladeCancels;
    std::function<void()> bladeOnDone;
    int victoryChecks = 0;
    int suspends = 0;
    std::vector<HeroAttack> attacks;
    std::function<void(int)> attackHit;
    std::function<void()> attackDone;
    // Battle and deck start as the shared NONE objects. A test that needs records points them at
    // its own recorder, which must live as long as the host may be asked.
    tessaria::powers::CardBattle* battle = &tessaria::powers::CardBattle::NONE;
    tessaria::powers::PowerDeck* deck = &tessaria::powers::PowerDeck::NONE;
    // Must be set before a card asks for the designer, since getChainDesigner() dereferences it.
    tessaria::powers::ChainDesigner* designer = nullptr;

    RecordingPowerHost(hudtest::FakeHost& hud, viewstest::ViewsWorld& world, tessaria::boards::Board& board,
                       tessaria::views::BoardView& boardView, tessaria::views::SFX& sfx,
                       std::vector<tessaria::actors::Layer*> layers)
        : hud(hud), world(world), board(board), boardView(boardView), sfx(sfx), layers(std::move(layers)) {}

    int getCardCount(CardType card) const override { return hud.player.getCardCount(card); }
    void accumCard(CardType card, int delta) override { hud.player.accumCard(card, delta); }
    bool hasCardAvailable(CardType card) const override { return hud.player.hasCardAvailable(card); }
    void increaseCountCardUsed() override { hud.player.increaseCountCardUsed(); }
    int getCoins() const override { return hud.player.getCoins(); }
    // Only gains reach the running total: +50 raises the coins and is passed on to it, while -30
    // lowers the coins and leaves the total alone.
    void updatePlayerCoins(int delta) override {
        hud.player.setCoins(hud.player.getCoins() + delta);
        if (delta > 0) hud.player.accumulateTotalCoins(delta);
    }
    bool allowsPowers() const override { return powersAllowed; }
    int getChapter() const override { return hud.chapter; }
    int getSublevel() const override { return hud.sublevel; }
    bool hasMorphology() const override { return morphology; }
    PlayMode getPlayMode() const override { return playMode; }
    const Hexagon& getSpecialClickCombinationHexagon() override { return *clickModeCell; }
    tessaria::boards::Board& getBoard() override { return board; }
    tessaria::views::BoardView& getBoardView() override { return boardView; }
    tessaria::views::ViewContext& getViewContext() override { return world.context; }
    bool isMorphologyHighlightLocked() const override { return morphologyLocked; }
    void updateMorphologyHighlight() override { ++morphologyUpdates; }
    bool isTargetAnimating() const override { return targetAnimating; }
    tessaria::views::SFX& getSFX() override { return sfx; }
    // An index without a layer throws std::out_of_range; Cards supplies 0 and 1.
    tessaria::actors::Layer& getLayer(int index) override { return *layers.at(static_cast<std::size_t>(index)); }
    platform::scene::Stage& getStageUI() override { return hud.getStageUI(); }
    std::string_view getStageUIFile() const override { return hud.getStageUIFile(); }
    void showSingleClickHint(const Hexagon& hexagon) override { hints.push_back(&hexagon); }
    void showPrescience() override { ++presciences; }
    std::string message(std::string_view key) const override { return hud.message(key); }
    void playSound(std::string_view name) override { sounds.emplace_back(name); }
    platform::Random& getRandom() override { return world.gameRandom; }
    // Keeps only the second callback; the first is dropped unrun. A new activation replaces a
    // callback still waiting.
    void activateBanditBlade(tessaria::powers::Callback, tessaria::powers::Callback onDone) override {
        ++bladeActivations;
        bladeOnDone = std::move(onDone);
    }
    void cancelBanditBlade(bool skip) override {
        bladeCancels.push_back(skip);
        // The field is emptied before the callback runs. A callback that cancels again finds
        // nothing to run twice, and one that activates a new blade keeps the callback it has just
        // stored.
        if (bladeOnDone) std::exchange(bladeOnDone, nullptr)();
    }
    void afterPowerCheckVictory() override { ++victoryChecks; }
    void forceSuspend() override { ++suspends; }
    tessaria::powers::CardBattle& getBattle() override { return *battle; }
    // Nothing lands by itself: the test calls attackHit with a damage value and then attackDone.
    // Both stay stored until the next attack replaces them.
    void doAttack(HeroAttack attack, std::function<void(int)> onHit, tessaria::powers::Callback onDone) override {
        attacks.push_back(attack);
        attackHit = std::move(onHit);
        attackDone = std::move(onDone);
    }
    tessaria::powers::PowerDeck& getPowerDeck() override { return *deck; }
    tessaria::powers::ChainDesigner& getChainDesigner() override { return *designer; }

    // Counts sounds played through this power host; the HUD host keeps its own list.
    int soundCount(std::string_view name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

// The interface stage and a level under it.
struct Cards : hudtest::Hud {
    // Members are built in this order: the board and view need the world, and the power host takes
    // references to all of them, so it comes last.
    viewstest::ViewsWorld views;
    tessaria::boards::Board board{views.board, 10, 6};
    std::unique_ptr<tessaria::boards::PlayChain> chain;
    tessaria::views::BoardView boardView{views.context};
    tessaria::views::SFX sfx{views.context};
    tessaria::actors::Layer layer0, layer1;
    // The position in this list is the index for getLayer(): 0 gives layer0 and 1 gives layer1.
    RecordingPowerHost power{host, views, board, boardView, sfx, {&layer0, &layer1}};

    explicit Cards(tessaria::boards::PlayChainDescription::Type type =
                       tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_4_FROM_5) {
        views.fillCellSettings();
        chain = std::make_unique<tessaria::boards::PlayChain>(tessaria::boards::PlayChainGenerator::create(
            tessaria::boards::PlayChainDescription(type, tessaria::boards::PlayChainDescription::Feed::RANDOM),
            views.board));
        // The board has its chain, already advanced once, before the view attaches to it.
        board.set(*chain);
        chain->nextChain();
        boardView.attach(board);
        boardView.enableTouch();
        boardStage.getRoot().addActor(boardView);
        boardStage.getRoot().addActor(layer0);
        boardStage.getRoot().addActor(layer1);
        host.power = &power;
        // Only these two effects are registered here; a test that needs another has to add it.
        sfx.registerEffect(tessaria::views::SFX::ID::BLADE, views.image("blade", 90, 180));
        sfx.registerEffect(tessaria::views::SFX::ID::BLADE_ACTIVATED, views.burst("embers"));
    }
    // The stage belongs to the base and outlives this struct's members. Clearing it here detaches
    // the view and the layers before they are destroyed, so the stage keeps no pointers to dead
    // actors.
    ~Cards() { boardStage.getRoot().clearChildren(); }

    // A copy of the current chain's kinds, so a test can take it before a card acts and compare it
    // with another taken afterwards.
    std::vector<tessaria::boards::ScaleKind> chainKinds() const {
        std::vector<tessaria::boards::ScaleKind> kinds;
        for (int i = 0; i < chain->getChainSize(); ++i) kinds.push_back(chain->getScaleKind(i));
        return kinds;
    }
};

} // namespace cardstest
