/*
 * Runs a boss fight from battle number to victory or defeat. The constructor fills the stats from
 * the battle table, and activate must then bind the host, board and portraits before hits and
 * turns can run. Chains, arrows and exploding minions all end in hitEnemy, while boss and minion
 * attacks end in hitPlayer. An enemy turn is a chain of callbacks: the boss attacks, then the
 * minions, then afterMinions either hands over to the player or starts another enemy turn. The
 * boss's and the hero's energy live here, but a minion's current energy lives in its portrait.
 */
#include "game/battle/BattleSystem.h"

#include <cassert>

namespace tessaria6::scenes {

namespace {
using A = BattleSystem::Attack;
using M = BattleSystem::Minion;
} // namespace

// Each row: name, boss name key, avatar, energy, player turns, attacks (kind, weight, count),
// minions (kind, energy). Minion energy belongs to the battle, not the kind: the colosseum's are
// tougher.
constinit const std::array<BattleSystem::BattleTable::Row, 45> BattleSystem::BattleTable::ROWS{{
    {"_NONE", "battle.boss.none", "boss-none", 0, 0,
     {},
     {}},
    {"_1", "battle.boss.1", "boss-1", 50, 3,
     {{A::RANDOM_SCALE, 1, 2}},
     {}},
    {"_2", "battle.boss.2", "boss-2", 100, 3,
     {{A::RANDOM_SCALE, 1, 4}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_3", "battle.boss.3", "boss-3", 150, 3,
     {{A::RANDOM_SCALE, 1, 5}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_4", "battle.boss.4", "boss-4", 300, 2,
     {{A::RANDOM_SCALE, 1, 3}, {A::POTION, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_5", "battle.boss.5", "boss-5", 350, 2,
     {{A::POTION, 1, 1}, {A::DESTROY_SINGLE, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}}},
    {"_6", "battle.boss.6", "boss-6", 450, 2,
     {{A::POTION, 1, 1}, {A::DESTROY_SINGLE, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}, {M::BLACK, 20}}},
    {"_7", "battle.boss.7", "boss-7", 500, 2,
     {{A::POTION, 1, 2}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}, {M::BLACK, 20}}},
    {"_8", "battle.boss.8", "boss-8", 600, 3,
     {{A::POTION, 1, 2}, {A::SCALE_STORM_MONSTER, 4, 1}},
     {}},
    {"_9", "battle.boss.9", "boss-9", 700, 3,
     {{A::POTION, 1, 2}, {A::DESTROY_BERSERK, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 35}, {M::RED, 35}}},
    {"_10", "battle.boss.10", "boss-10", 800, 3,
     {{A::INVISIBLE_NON_ACCUMULATIVE, 1, 7}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::PURPLE, 50}}},
    {"_11", "battle.boss.11", "boss-11", 900, 3,
     {{A::RANDOM_SCALE, 1, 5}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {}},
    {"_12", "battle.boss.12", "boss-12", 950, 2,
     {{A::DESTROY_SLAYER, 1, 1}, {A::INVISIBLE_NON_ACCUMULATIVE, 1, 7}},
     {{M::BLACK, 20}, {M::RED, 35}}},
    {"_13", "battle.boss.13", "boss-13", 1000, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 9}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::PURPLE, 50}}},
    {"_14", "battle.boss.14", "boss-14", 1100, 2,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 15}, {A::POTION, 1, 1}},
     {{M::PURPLE, 50}, {M::PURPLE, 50}}},
    {"_15", "battle.boss.15", "boss-15", 1200, 4,
     {{A::POTION, 1, 3}, {A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 10}},
     {{M::RED, 35}, {M::RED, 35}, {M::RED, 35}}},
    {"_16", "battle.boss.16", "boss-16", 1500, 3,
     {{A::SCALE_STORM_MONSTER, 1, 1}, {A::POTION, 2, 3}, {A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 10}, {A::RANDOM_SCALE, 2, 8}},
     {{M::RED, 35}, {M::RED, 35}, {M::RED, 35}, {M::RED, 35}}},
    {"_17", "battle.boss.17", "boss-17", 1500, 2,
     {{A::NONPLAYABLE, 1, 1}, {A::RANDOM_SCALE, 1, 5}, {A::POTION, 1, 1}},
     {}},
    {"_18", "battle.boss.18", "boss-18", 2000, 2,
     {{A::SCALE_STORM_MONSTER, 2, 1}, {A::DESTROY_BERSERK, 1, 1}, {A::INVISIBLE_NON_ACCUMULATIVE, 1, 24}},
     {{M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}}},
    {"_19", "battle.boss.19", "boss-19", 400, 3,
     {{A::RANDOM_SCALE, 1, 4}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {}},
    {"_20", "battle.boss.20", "boss-20", 1200, 3,
     {{A::RANDOM_SCALE, 1, 6}, {A::POTION, 1, 3}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 35}, {M::RED, 35}}},
    {"_21", "battle.boss.21", "boss-21", 1600, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 7}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 35}, {M::RED, 35}, {M::RED, 35}}},
    {"_22", "battle.boss.22", "boss-22", 2000, 3,
     {{A::INVISIBLE, 1, 1}, {A::RANDOM_SCALE, 1, 6}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}, {M::PURPLE, 50}}},
    {"_23", "battle.boss.23", "boss-23", 80, 3,
     {{A::RANDOM_SCALE, 1, 3}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C1", "battle.boss.1", "boss-1", 600, 2,
     {{A::RANDOM_SCALE, 1, 4}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {}},
    {"_C2", "battle.boss.23", "boss-23", 650, 2,
     {{A::RANDOM_SCALE, 1, 5}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C3", "battle.boss.2", "boss-2", 700, 2,
     {{A::RANDOM_SCALE, 1, 6}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C4", "battle.boss.3", "boss-3", 750, 2,
     {{A::RANDOM_SCALE, 1, 3}, {A::POTION, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C5", "battle.boss.4", "boss-4", 850, 2,
     {{A::RANDOM_SCALE, 1, 4}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C6", "battle.boss.5", "boss-5", 950, 2,
     {{A::POTION, 1, 2}, {A::DESTROY_SINGLE, 1, 4}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::BLACK, 20}, {M::BLACK, 20}, {M::BLACK, 20}}},
    {"_C7", "battle.boss.6", "boss-6", 1000, 2,
     {{A::RANDOM_SCALE, 1, 3}, {A::POTION, 1, 1}, {A::DESTROY_SINGLE, 1, 3}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::RED, 40}, {M::RED, 40}}},
    {"_C8", "battle.boss.7", "boss-7", 1150, 2,
     {{A::POTION, 1, 1}, {A::DESTROY_SLAYER, 1, 1}, {A::DESTROY_SINGLE, 1, 2}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C9", "battle.boss.8", "boss-8", 1250, 2,
     {{A::SCALE_STORM_MONSTER, 3, 1}, {A::DESTROY_BERSERK, 2, 1}, {A::POTION, 1, 2}, {A::DESTROY_SLAYER, 1, 1}, {A::DESTROY_SINGLE, 1, 2}},
     {{M::PURPLE, 60}}},
    {"_C10", "battle.boss.9", "boss-9", 1300, 2,
     {{A::POTION, 1, 3}, {A::DESTROY_BERSERK, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_C11", "battle.boss.10", "boss-10", 1400, 3,
     {{A::RANDOM_SCALE, 1, 6}, {A::POTION, 1, 2}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::PURPLE, 60}}},
    {"_C12", "battle.boss.11", "boss-11", 1500, 3,
     {{A::RANDOM_SCALE, 1, 3}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::PURPLE, 60}}},
    {"_C13", "battle.boss.12", "boss-12", 1600, 4,
     {{A::DESTROY_BERSERK, 1, 1}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C14", "battle.boss.13", "boss-13", 1700, 2,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 1, 12}, {A::DESTROY_SLAYER, 1, 1}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C15", "battle.boss.14", "boss-14", 1800, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 14}, {A::DESTROY_SINGLE, 1, 7}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::RED, 40}}},
    {"_C16", "battle.boss.15", "boss-15", 1900, 3,
     {{A::NONPLAYABLE_NON_ACCUMULATIVE, 2, 14}, {A::DESTROY_SINGLE, 1, 7}, {A::DIRECT_HIT_BOSS, 2, 1}},
     {{M::RED, 40}, {M::RED, 40}, {M::PURPLE, 60}}},
    {"_C17", "battle.boss.16", "boss-16", 2000, 2,
     {{A::SCALE_STORM_MONSTER, 2, 1}, {A::RANDOM_SCALE, 1, 9}, {A::INVISIBLE_NON_ACCUMULATIVE, 1, 15}, {A::DESTROY_SINGLE, 1, 8}, {A::DIRECT_HIT_BOSS, 1, 1}},
     {}},
    {"_C18", "battle.boss.21", "boss-21", 2200, 3,
     {{A::RANDOM_SCALE, 2, 9}, {A::INVISIBLE_NON_ACCUMULATIVE, 2, 15}, {A::DESTROY_SINGLE, 1, 15}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_C19", "battle.boss.22", "boss-22", 2600, 3,
     {{A::RANDOM_SCALE, 1, 15}, {A::NONPLAYABLE, 1, 1}, {A::DESTROY_SINGLE, 1, 8}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_C20", "battle.boss.c20", "boss-c20", 3250, 2,
     {{A::RANDOM_SCALE, 1, 4}, {A::INVISIBLE, 1, 2}, {A::DESTROY_SINGLE, 1, 3}, {A::DIRECT_HIT_BOSS, 3, 1}},
     {{M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}, {M::PURPLE, 60}}},
    {"_1000", "battle.boss.1", "boss-1", 100, 3,
     {{A::SILENCE, 1, 1}},
     {{M::BLACK, 20}}},
}};

namespace {

// The sets of all rows are built on the first call and kept in a function-local static, so the
// returned reference stays valid for the run and later calls ignore build. Each pairing of Set and
// lambda type has its own table. The ordinal is used as an index without a check.
template <class Set, class Build> const Set& entrySet(int ordinal, Build build) {
    static const std::vector<Set> sets = [&] {
        std::vector<Set> all;
        for (const auto& entry : BattleSystem::BattleTable::values()) all.push_back(build(entry));
        return all;
    }();
    return sets[static_cast<std::size_t>(ordinal)];
}

} // namespace

// Flattens a row's attacks into triples of kind ordinal, weight and count. Row _2 becomes 9, 1, 4,
// 11, 1, 1: four RANDOM_SCALE, then one DIRECT_HIT_BOSS, both of weight 1.
const BattleSystem::AttackSet& BattleSystem::BattleTable::getAttacks() const {
    return entrySet<AttackSet>(ordinal(), [](const BattleTable& entry) {
        AttackSet set;
        const auto& attacks = entry.row().attacks;
        // The list has room for five entries, so the loop stops at its size; going on to the
        // capacity would append NONE attacks of weight 0.
        for (std::size_t i = 0; i < attacks.size; ++i)
            set.set.insert(set.set.end(),
                           {attacks.items[i].kind.ordinal(), attacks.items[i].weight, attacks.items[i].count});
        return set;
    });
}

// Flattens a row's minions into pairs of kind ordinal and energy, in table order. Row _12 becomes
// 0, 20, 1, 35: a BLACK minion with 20 energy and a RED one with 35.
const BattleSystem::MinionSet& BattleSystem::BattleTable::getMinions() const {
    return entrySet<MinionSet>(ordinal(), [](const BattleTable& entry) {
        MinionSet set;
        const auto& minions = entry.row().minions;
        // Slots past the size hold default entries, which would read as BLACK minions with no
        // energy.
        for (std::size_t i = 0; i < minions.size; ++i)
            set.set.insert(set.set.end(), {minions.items[i].kind.ordinal(), minions.items[i].energy});
        return set;
    });
}

// Built during static initialization, and the constructor reads the table. ROWS is constinit, so
// its contents are in place before this runs.
const BattleSystem BattleSystem::NONE{BattleTable::_NONE.ordinal()};

BattleSystem BattleSystem::create(int battleNumber) {
    // The number is the row's position, not its label: 24 picks _C1 and 44 picks _1000, while 1000
    // is out of range and gives _NONE.
    if (battleNumber > 0 && battleNumber < BattleTable::getCount()) return BattleSystem(battleNumber);
    return BattleSystem(BattleTable::_NONE.ordinal());
}

// Copies the row into this controller's own stats, so a fight changes nothing in the table. The
// range is checked by assert alone, which is gone when NDEBUG is defined; numbers from outside
// belong in create.
BattleSystem::BattleSystem(int battleNumber) {
    assert(battleNumber >= 0 && battleNumber < BattleTable::getCount());
    const BattleTable entry = BattleTable::values()[static_cast<std::size_t>(battleNumber)];
    // isNone compares this index with the ordinal of _NONE, so it has to stay the battle number.
    enemyStats.index = battleNumber;
    enemyStats.name = entry.getName();
    enemyStats.imgAvatarName = entry.getImgAvatarName();
    enemyStats.maxEnergy = entry.getMaxEnergy();
    enemyStats.energy = enemyStats.maxEnergy;
    enemyStats.attacks = entry.getAttacks();
    enemyStats.minions = entry.getMinions();
    maxPlayerTurns = entry.getPlayerTurnsAllowed();

    // Pair i sits at 2 * i (kind) and 2 * i + 1 (energy). In row _12, minion 1 reads elements 2
    // and 3: kind 1 (RED) and energy 35.
    const std::vector<int>& pairs = enemyStats.minions.set;
    for (int i = 0; i < enemyStats.minions.count(); ++i) {
        const int kind = pairs[static_cast<std::size_t>(2 * i)];
        BattleStats minion;
        // For a minion the index holds its kind, not its place in the battle; explodeMinion looks
        // up the damage to the boss with it.
        minion.index = kind;
        minion.name = MINION_NAME;
        minion.imgAvatarName = Minion::values()[static_cast<std::size_t>(kind)].getImgName();
        minion.maxEnergy = minion.energy = pairs[static_cast<std::size_t>(2 * i + 1)];
        // A single triple, so every minion has the direct hit as its one attack, whatever its
        // kind.
        minion.attacks = AttackSet::create({Attack::DIRECT_HIT_MINION.ordinal(), 1, 1});
        enemyMinions.push_back(std::move(minion));
    }

    // The base of 1000 goes in here because the equipment is unknown until activate, which adds
    // the pendant's bonus.
    heroStats.maxEnergy = heroStats.energy = heroBaseEnergy;
}

} // namespace tessaria6::scenes

// ---- the battle on the board screen

#include "game/battle/AttackPerformer.h"
#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/FindChainResults.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaria6::scenes {

namespace {

using tessaria::boards::Trigger;

// Both the count of arrows on the board and the check for arrows in a chain rely on this list, so
// a new arrow trigger has to be added here to take part in either.
bool isArrowToken(Trigger trigger) {
    return trigger == Trigger::ARM_ARROW_WOOD || trigger == Trigger::ARM_ARROW_IRON ||
           trigger == Trigger::ARM_ARROW_SILVER || trigger == Trigger::ARM_ARROW_GOLD ||
           trigger == Trigger::ARM_ARROW_ETHER;
}

// Passed where a part wants a completion callback but the battle has no next step.
void nothing() {}

} // namespace

// Until activate binds a host there is nothing to look the text up with, so the raw message key is
// returned.
std::string BattleSystem::getGoalText() const {
    return host ? host->message(enemyStats.name) : enemyStats.name;
}

// The text in what completes the log line, as in "no boss portrait is bound". Before activation
// there is no host and the answer comes without a log line. Callers for which a missing part is
// not worth logging test the pointer themselves.
bool BattleSystem::bound(const void* part, const char* what) const {
    if (part != nullptr) return true;
    if (host) host->log(std::string("boss battle: no ") + what + " is bound; skipped");
    return false;
}

BossRect BattleSystem::heroRect() const {
    // Without a portrait the result is an empty rectangle at the portrait's usual place, so labels
    // and effects still have a position.
    if (heroAvatar) return heroAvatar->getGroupBounds();
    return {avatarX, avatarY, 0.0f, 0.0f};
}

BossRect BattleSystem::bossRect() const {
    if (enemyAvatar) return enemyAvatar->getGroupBounds();
    return {bossX, bossY, 0.0f, 0.0f};
}

// Keeps pointers to the parts, which must outlive the fight. Call it once per controller: the
// pendant bonus is added to the current energy, not set from the base.
void BattleSystem::activate(const Parts& parts) {
    active = true;
    host = &parts.host;
    clock = &parts.clock;
    performer = &parts.performer;
    board = &parts.board;
    game = &parts.game;
    display = &parts.display;
    heroAvatar = parts.heroAvatar;
    enemyAvatar = parts.enemyAvatar;
    minionAvatar = parts.minionAvatar;
    arrowSelector = parts.arrowSelector;
    battleLost = parts.battleLost;
    heroActor = parts.heroActor;
    enemyActor = parts.enemyActor;
    lostShown = false;

    // The board stays closed to clicks until startBattle opens it.
    host->setBoardClicks(false);
    host->showInitialDecorations();

    // Has to come before the portrait is shown, because show receives the energy as a number: 1000
    // + 500 = 1500 with the pendant.
    if (host->hasDefenderPendant()) {
        heroStats.maxEnergy += staminaPendantBonus;
        heroStats.energy += staminaPendantBonus;
    }
    const int bow = host->getBowKind();
    // Kinds other than 1 and 2 give no bonus. The bonus is added to every arrow hit, on the boss
    // and on minions alike.
    bowAttackBonus = bow == 1 ? elvenBowBonus : bow == 2 ? legendaryBowBonus : 0;

    if (bound(heroAvatar, "hero portrait")) {
        // Read now and captured by value, so a change in the tips before the portrait's callback
        // runs does not alter how the battle starts.
        const bool allowClicks = !host->holdsClicksForTips();
        heroAvatar->show(host->message(HERO_NAME), 1.0f, heroStats.energy, avatarX, avatarY,
                         [this, allowClicks] { startBattle(*this, allowClicks); });
    }
    if (bound(enemyAvatar, "boss portrait")) {
        enemyAvatar->setAttacks(enemyStats.attacks);
        enemyAvatar->show(host->message(enemyStats.name), enemyStats.imgAvatarName,
                          enemyStats.imgAvatarName + std::string(ARMED_SUFFIX), 1.0f, enemyStats.energy, bossX, bossY,
                          nothing);
        // Arrow damage to the boss is dealt when the portrait reports the impact, not when the bow
        // is drawn or the arrow chosen.
        enemyAvatar->setOnImpact([this](Arrow arrow) { arrowHitBoss(arrow); });
    }

    const bool ring = host->hasMysticalRing();
    host->showBadges(bow, ring, host->hasDefenderPendant());
    // The limit is static and shared by all controllers. It is therefore computed afresh from the
    // default, 3 or 3 + 1 = 4 with the ring, rather than raised, and it must be set before
    // refreshArrowsOnBoard sends it to the host.
    maxLatentArrows = maxLatentArrowsDefault + (ring ? mysticalRingBonus : 0);
    refreshArrowsOnBoard();
    cancelRalentizeCounter = 0;
    restoreArrowExtraCount = false;
}

void BattleSystem::startBattle(BattleSystem& battle, bool allowClicks) {
    // The minions appear even when clicks are held back; in that case the board stays closed and
    // neither side is told about a turn.
    if (battle.bound(battle.minionAvatar, "minion portrait"))
        battle.minionAvatar->show(battle.enemyMinions, [&battle](int visual, Arrow arrow) {
            battle.arrowHitMinion(visual, arrow);
        });
    // Whoever asked for clicks to be held must open the board later, since nothing below this line
    // runs.
    if (!allowClicks) return;
    battle.host->setBoardClicks(true);
    if (battle.heroAvatar) battle.heroAvatar->gotTurn(false);
    if (battle.bound(battle.enemyAvatar, "boss portrait")) battle.enemyAvatar->lostTurn();
    battle.host->enableSomeUIButtons();
}

// ---- hits on the boss

void BattleSystem::refreshArrowsOnBoard() {
    if (host) host->setArrowsOnBoard(getArrowOnBoardCount(), maxLatentArrows);
}

int BattleSystem::getArrowOnBoardCount() const {
    if (board == nullptr) {
        if (host) host->log("boss battle: no board to count arrows on");
        return 0;
    }
    // Counts cells whose trigger is one of the arrow kinds, so the number follows the board itself
    // and no separate counter has to be kept in step.
    int count = 0;
    for (const auto* cell : board->getAllHexagons())
        if (isArrowToken(cell->getTrigger())) ++count;
    return count;
}

void BattleSystem::tryNewArrowGeneration() {
    if (bound(arrowSelector, "arrow selector")) arrowSelector->tryNewArrowGeneration();
}

void BattleSystem::hitEnemyViaCombinations(const tessaria::boards::FindChainResults& results) {
    // Turns a finished chain into damage: each listed cell starts its own effect, and each effect
    // carries its own call of hitEnemy.
    if (!active) return;
    refreshArrowsOnBoard();
    const auto& cells = results.getAllHexagons();
    // One potion among the cells cancels the damage of the whole chain, not just of that cell.
    // This must stay ahead of the code below, which would otherwise mark the extra arrows as
    // spent.
    for (const auto* cell : cells)
        if (cell->getTrigger() == Trigger::POTION) return;
    // Extra arrows count as used once a chain takes an arrow token while they are in force. The
    // flag only records this; cycleStart takes them away, so they still hold for the rest of the
    // current cycle.
    if (!restoreArrowExtraCount && host->hasHeroArm() && host->getExtraArrowCount() > 0 &&
        std::any_of(cells.begin(), cells.end(), [](const auto* cell) { return isArrowToken(cell->getTrigger()); }))
        restoreArrowExtraCount = true;
    host->playSound(SOUND_CHAIN_HIT);
    // Damage per cell: one chain gives 3 + 1 - 1 = 3, three chains at once give 3 + 3 - 1 = 5. A
    // single chain of four cells thus costs the boss 12 in all.
    const int damage = singleScaleDamage + static_cast<int>(results.getChains().size()) - 1;
    const auto views = performer->getHost().getViews();
    bool first = true;
    for (const auto* cell : cells) {
        // If an early cell beats the boss, the callbacks of the remaining cells still arrive and
        // are dropped by the energy check in hitEnemy.
        performer->getDecoration().scaleCombination(views.sfx, views.layer, *cell, enemyActor,
                                                    [this, damage] { hitEnemy(damage); }, first);
        // Just one cell of the chain is passed as the first, however many there are.
        first = false;
    }
}

void BattleSystem::hitEnemy(int damage) {
    // Applied before anything else, so the label shows the multiplied damage too.
    if (host && host->damageCheatHeld()) damage *= 1000;
    // Lets the defeat below run once: hits still on their way when the boss falls end here.
    if (enemyStats.energy <= 0) return;
    enemyStats.energy -= damage;
    if (enemyStats.energy <= 0) {
        // The energy is set to 0 before the minions are blown up, so a minion's damage arriving
        // from here on is ignored instead of starting a second defeat. The label further down
        // still shows the full damage of the last hit.
        enemyStats.energy = 0;
        if (bound(enemyAvatar, "boss portrait")) {
            enemyAvatar->setActive(false);
            enemyAvatar->explodeDefeat();
        }
        host->playSound(SOUND_DEFEAT);
        host->playSound(SOUND_DEFEAT_SHATTER);
        host->stopMusic();
        host->playMusic(MUSIC_VICTORY);
        if (bound(minionAvatar, "minion portrait")) minionAvatar->explodeDefeatAll();
        // A beaten boss does not by itself stop the turns; the host decides whether the level is
        // won.
        if (host->checkVictory()) host->suspendTurns();
    }
    if (!bound(enemyAvatar, "boss portrait")) return;
    enemyAvatar->updateEnergy(enemyStats);
    // The boss reacts while more than one player turn is left before its own. With 3 turns allowed
    // it may speak at a count of 0 or 1 but not at 2, where 3 - 2 = 1.
    if (!enemyAvatar->isDefeatVisible() && maxPlayerTurns - playerTurnCount > 1) {
        // The random draw is made only for damage above 30, since the comparison comes first.
        if (damage > 30 && display->nextBoolean()) enemyAvatar->playTalk(enemyAvatar->getEnemyImpactedSound());
        if (display->nextFloat() < 0.35f) enemyAvatar->showTalk(enemyAvatar->getEnemyImpactedTalk());
    }
    const BossRect boss = enemyAvatar->getGroupBounds();
    showHitLabel(boss.centerX() - 50.0f, boss.y + 200.0f, damage);
}

void BattleSystem::showHitLabel(float x, float y, int damage) {
    // A draw of 0.25 gives 200 * 0.25 - 100 = -50, and 0.5 leaves the label where it was.
    const float dx = 200.0f * display->nextFloat() - 100.0f;
    const float dy = 200.0f * display->nextFloat() - 100.0f;
    host->showHitLabel(x + dx, y + dy, damage);
}

float BattleSystem::angleToBoss(float x, float y) const {
    const BossRect boss = bossRect();
    return angleToMinion(x, y, boss);
}

float BattleSystem::angleToMinion(float x, float y, BossRect target) const {
    // atan2 keeps the quadrant: the boss stands left of the bow, where a bare arc tangent would
    // aim the other way.
    const float aimX = target.centerX();
    // Aims a quarter of the way up from y, not at the middle: a target at y 640 with height 200 is
    // aimed at 690.
    const float aimY = target.y + target.height * 0.25f;
    // From (1500, 360) to a boss without a portrait at (100, 640), the differences are -1400 and
    // 280, which gives about 168.7 degrees; the bare arc tangent would give about -11.3.
    return static_cast<float>(std::atan2(aimY - y, aimX - x) * 180.0 / std::numbers::pi);
}

void BattleSystem::arrowHitBoss(Arrow arrow) {
    // Counted before the damage, so an arrow that reaches an already beaten boss is counted as
    // well.
    ++enemyStats.arrowHitsReceived;
    hitEnemy(arrow.getBaseAttack() + bowAttackBonus);
}

void BattleSystem::arrowHitMinion(int visual, Arrow arrow) {
    if (!bound(minionAvatar, "minion portrait")) return;
    // The current energy comes from the portrait; enemyMinions keeps the starting values. With 35
    // energy, an arrow of base attack 20 and a bow bonus of 20, the result is -5, so the minion
    // explodes and its energy is set to 0.
    int remainder = minionAvatar->getEnergy(visual) - arrow.getBaseAttack() - bowAttackBonus;
    if (remainder > 0) {
        host->playSound(SOUND_MINION_HIT);
    } else {
        remainder = 0;
        // The explosion also hurts the boss and can end the battle. It runs before setEnergy, so
        // during it the portrait has not yet been given the new energy.
        explodeMinion(visual, *this);
    }
    minionAvatar->setEnergy(visual, remainder);
}

void BattleSystem::explodeMinion(int visual, BattleSystem& battle) {
    if (!battle.bound(battle.minionAvatar, "minion portrait")) return;
    battle.minionAvatar->explode(visual);
    // The visual number doubles as the position in enemyMinions. A negative one becomes a huge
    // value here and fails the same range check, in which case the boss takes no damage.
    const auto index = static_cast<std::size_t>(visual);
    if (index >= battle.enemyMinions.size()) return;
    const int kind = battle.enemyMinions[index].index;
    // The damage depends on the kind, not on the minion's energy: a RED one takes 175 from the
    // boss, so 950 becomes 775.
    battle.hitEnemy(Minion::values()[static_cast<std::size_t>(kind)].getEnemyHit());
}

// ---- turns

void BattleSystem::cycleStart() {
    refreshArrowsOnBoard();
    // Setting the count to 0 also returns the arrow multiplier to 1. Clearing the flag afterwards
    // keeps later cycles from cancelling arrows granted by a new card.
    if (restoreArrowExtraCount) {
        setExtraArrowCount(0);
        restoreArrowExtraCount = false;
    }
    // ralentizeMinions sets the counter to 3, so it goes 2, 1, 0 and the slow-down ends at the
    // third cycle start after it.
    if (cancelRalentizeCounter > 0) {
        --cancelRalentizeCounter;
        if (cancelRalentizeCounter <= 0) {
            cancelRalentizeCounter = 0;
            if (minionAvatar && !minionAvatar->isRalentized())
                host->log("boss battle: the minions' slow-down ends but they are not slowed");
            else
                cancelRalentizeMinions();
        }
    }
}

void BattleSystem::enterEnemyTurn(BossCallback done) {
    if (enemyStats.energy <= 0) return;
    // The count drops before it is tested. A count of 2 becomes 1 and this enemy turn is skipped;
    // on the next one it becomes 0, the silence is lifted and the enemy plays.
    if (enemyStats.silenceCount > 0) {
        --enemyStats.silenceCount;
        if (enemyStats.silenceCount > 0) {
            turnHolder = TurnHolder::PLAYER;
            // From -1 it takes one more counted turn to call the enemy again, 4 instead of 3 when
            // 3 are allowed, unless enterPlayerTurn sets the count to 0 first.
            playerTurnCount = -1;
            done();
            return;
        }
        performer->cancelSilence(enemyActor);
    }
    turnHolder = TurnHolder::ENEMY;
    if (enemyAvatar) enemyAvatar->gotTurn(true);
    host->playSound(SOUND_ENEMY_TURN);
    if (heroAvatar) heroAvatar->lostTurn();
    host->log("boss battle: the enemy's turn");

    // Runs when the boss has finished attacking. If either side has fallen by then, the chain ends
    // here and done is dropped, so no further turn starts.
    auto afterBoss = [this, done] {
        if (heroStats.energy <= 0 || enemyStats.energy <= 0) return;
        if (!bound(minionAvatar, "minion portrait")) {
            afterMinions(done);
            return;
        }
        minionAvatar->attack(heroStats, [this](int damage) { hitPlayer(damage); },
                             [this, done] { afterMinions(done); });
    };
    // Without a boss portrait the boss's attack is left out, but the minions still get theirs.
    if (!bound(enemyAvatar, "boss portrait")) {
        afterBoss();
        return;
    }
    enemyAvatar->attack(enemyStats, heroStats, [this](int damage) { hitPlayer(damage); }, afterBoss);
}

void BattleSystem::afterMinions(BossCallback done) {
    // Catches a hero felled during the minions' attack; done is not called, so the turn does not
    // pass to the player.
    if (heroStats.energy <= 0) {
        showBattleLost();
        return;
    }
    // A silenced hero loses turns. A count of 2 becomes 1 and the enemy plays again; the next time
    // it becomes 0, the silence is lifted and done gives the player the turn. The falling count is
    // what ends this repetition.
    if (heroStats.silenceCount > 0) {
        --heroStats.silenceCount;
        if (heroStats.silenceCount == 0) performer->cancelSilence(heroActor);
    }
    if (heroStats.silenceCount != 0)
        enterEnemyTurn(std::move(done));
    else
        done();
}

void BattleSystem::enterPlayerTurn() {
    // Testing for exactly 0 is enough because hitPlayer never leaves the energy below it. A fallen
    // hero gets no turn and the holder stays unchanged.
    if (heroStats.energy == 0) return;
    turnHolder = TurnHolder::PLAYER;
    playerTurnCount = 0;
    if (heroAvatar) heroAvatar->gotTurn(true);
    host->playSound(SOUND_PLAYER_TURN);
    if (enemyAvatar) enemyAvatar->lostTurn();
}

// ---- the hero's energy

void BattleSystem::hitPlayer(int damage) {
    const BossRect hero = heroRect();
    // The barrier's duration is counted in hits, not turns: each hit is absorbed whole, however
    // large, and uses up one. With the default of 1, the first hit of a boss or minion removes it.
    if (heroStats.barrierDuration > 0) {
        host->floatLabel(BossBattleHost::FloatingLabel::PROTECTED_BY_BARRIER, hero.x - 10.0f, hero.y + 230.0f, 0);
        host->playSound(SOUND_BARRIER);
        if (--heroStats.barrierDuration == 0) cancelHeroBarrier();
        return;
    }
    if (heroAvatar) heroAvatar->shakeAvatar();
    heroStats.energy -= damage;
    if (heroStats.energy <= 0) {
        // Clamped to 0, which enterPlayerTurn relies on.
        heroStats.energy = 0;
        if (heroAvatar) {
            heroAvatar->setActive(false);
            heroAvatar->explodeDefeat();
        }
        host->playSound(SOUND_DEFEAT);
        host->playSound(SOUND_DEFEAT_SHATTER);
        // The boss speaks after the delay, through this controller, and its portrait is looked up
        // only then.
        clock->after(DEFEAT_TALK_DELAY, [this] {
            if (enemyAvatar) enemyAvatar->playTalk(enemyAvatar->getEnemyStartSound());
        });
        host->setBoardClicks(false);
        showBattleLost();
    }
    if (!bound(heroAvatar, "hero portrait")) return;
    heroAvatar->updateEnergy(heroStats);
    if (!heroAvatar->isDefeatVisible()) {
        heroAvatar->playTalk(heroAvatar->getHeroImpactedSound());
        heroAvatar->showTalk(heroAvatar->getHeroImpactedTalk());
    }
    showHitLabel(hero.centerX() - 50.0f, hero.y + 200.0f, damage);
}

void BattleSystem::showBattleLost() {
    // The minions' turn ends after the hit that felled the hero: one window is enough.
    if (lostShown) return;
    if (!bound(battleLost, "battle-lost window")) return;
    // Set only once a window is known to exist; without one the music is left alone as well.
    lostShown = true;
    const bool pit = host->getLevel() == PIT_LEVEL;
    // The window's callbacks hold the host and not this controller, so they still work if the
    // controller is gone when a button is pressed.
    BossBattleHost* level = host;
    battleLost->show(
        !pit, [level] { level->resetLevel(); },
        [level, pit] {
            if (pit)
                level->gotoMetaSelection();
            else
                level->gotoNextScene();
        });
    host->stopMusic();
    host->playMusic(MUSIC_DEFEAT);
}

void BattleSystem::recoverPlayerEnergy(int amount) {
    // The energy stops at the maximum, but the label shows the full amount: 100 given at 950 of
    // 1000 ends at 1000 and still reads 100.
    heroStats.energy = std::min(heroStats.maxEnergy, heroStats.energy + amount);
    if (heroAvatar) heroAvatar->updateEnergy(heroStats);
    showEnergyGain(amount);
}

void BattleSystem::recoverPlayerEnergyPct(float fraction) {
    // The fraction is taken of the maximum, not of what is missing, and the result is cut to a
    // whole number: 0.5 with a maximum of 1500 gives 750.
    recoverPlayerEnergy(static_cast<int>(static_cast<float>(heroStats.maxEnergy) * fraction));
}

void BattleSystem::showEnergyGain(int amount) {
    const BossRect hero = heroRect();
    host->showEnergyGain(hero);
    host->floatLabel(BossBattleHost::FloatingLabel::GOT_ENERGY, hero.x + 290.0f, hero.y + 50.0f, amount);
}

void BattleSystem::gotEnemyPotion(const tessaria::boards::Hexagon& cell, tessaria::decorations::Locks& locks,
                                  std::int32_t lock) {
    // The healing waits for the potion's callback. The locks are held by reference and must
    // outlive it, and the lock stays taken until the callback runs. At 280 of 300 the boss ends at
    // 300, not 330.
    performer->gotPotion(cell, enemyActor, [this, &locks, lock] {
        enemyStats.energy = std::min(enemyStats.maxEnergy, enemyStats.energy + POTION_RECOVERY);
        if (enemyAvatar) enemyAvatar->updateEnergy(enemyStats);
        locks.release(lock);
    });
}

// ---- hooks

void BattleSystem::setExtraArrowCount(int n) {
    if (host->hasHeroArm())
        host->setExtraArrowCount(n);
    else
        host->log("boss battle: no hero arm for extra arrows; skipped");
    // The multiplier counts all arrows of a shot, extra ones included: 2 extra give 3, and 0 gives
    // back 1. It is sent even when there is no hero arm.
    host->setArrowMultiplier(n + 1, heroRect());
}

void BattleSystem::setHeroBarrier(int n) {
    heroStats.barrierDuration = n;
    if (heroAvatar) heroAvatar->activateBarrier();
}

void BattleSystem::cancelHeroBarrier() {
    heroStats.barrierDuration = 0;
    if (heroAvatar) heroAvatar->cancelBarrier();
}

void BattleSystem::silenceEnemy() {
    // It has to be 2 to cost the enemy one turn, as enterEnemyTurn lowers the count before testing
    // it; 1 would run out without skipping anything.
    enemyStats.silenceCount = 2;
    performer->doAttack(Attack::SILENCE, 1, heroActor, enemyActor, [](int) {}, nothing);
}

void BattleSystem::ralentizeMinions() {
    // A repeated call starts the count of three cycles again rather than adding to it.
    cancelRalentizeCounter = 3;
    if (bound(minionAvatar, "minion portrait")) minionAvatar->ralentize();
}

void BattleSystem::cancelRalentizeMinions() {
    if (bound(minionAvatar, "minion portrait")) minionAvatar->cancelRalentize();
    host->floatLabel(BossBattleHost::FloatingLabel::POWER_HAS_WORN_OFF, 0.0f, 400.0f, 0);
}

void BattleSystem::startHeroAttackPose(Arrow arrowKind) {
    // Starts the pose that cancelHeroAttackPose ends; the two also tell the selector when an arrow
    // is in use and when it is finished.
    refreshArrowsOnBoard();
    if (heroAvatar) heroAvatar->showAttackPose();
    if (arrowSelector) arrowSelector->useArrow(arrowKind);
}

void BattleSystem::cancelHeroAttackPose() {
    if (heroAvatar) heroAvatar->cancelAttackPose();
    if (arrowSelector) arrowSelector->useArrowFinished();
}

bool BattleSystem::canUseCard(tessaria::powers::CardType card) const {
    using C = tessaria::powers::CardType;
    // Each test below refuses a card that would have no effect or whose effect is still running,
    // such as healing at full energy or a second barrier.
    if (card == C::HEALTH_20 || card == C::HEALTH_50 || card == C::HEALTH_100)
        return heroStats.energy < heroStats.maxEnergy;
    if (card == C::SILENCE) return enemyStats.silenceCount <= 0;
    if (card == C::FURY_STORM) return enemyStats.energy > 0;
    // A new count would overwrite the current one, so the card waits until cycleStart has brought
    // it back to 0. The host is tested first because this can be asked before activation.
    if (card == C::ARROW_EXTRA_COUNT_1 || card == C::ARROW_EXTRA_COUNT_2 || card == C::ARROW_EXTRA_COUNT_3)
        return host != nullptr && host->hasHeroArm() && host->getExtraArrowCount() == 0;
    if (card == C::BARRIER) return heroStats.barrierDuration <= 0;
    if (card == C::RALENTIZE_MINIONS) return minionAvatar != nullptr && !minionAvatar->isRalentized();
    // Cards without a rule above are allowed, so a new card that needs a condition must be given
    // one here.
    return true;
}

} // namespace tessaria6::scenes
