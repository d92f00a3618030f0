/*
 * Charges the hero powers, decides when each may be fired and carries them out. Kinds have to be
 * marked available before activate, which binds host and effects, ties each gauge to its action
 * and restores its charge. From then on update adds charge for conquered chains and updateUI sets
 * the buttons by powerIsAcceptable. A press reaches its action through actionOf with the gauge
 * already empty, so a power that is called off has to refill it. Effects that take time finish in
 * callbacks that use this system, its host and its effects, so all three must outlive them.
 */
#include "game/battle/FPUSystem.h"

#include "game/battle/EnemyFloaterSystem.h"
#include "game/battle/FPUParts.h"
#include "platform/core/Log.h"
#include "series/boards/Board.h"
#include "series/boards/PlayChain.h"
#include "series/generators/GeneratorFlood.h"

#include <typeinfo>

namespace tessaria6::scenes {

namespace {
const platform::Logger fpuSystemLog{"FPUSystem"};
constexpr std::array<FPUSystem::FPU, 5> KINDS{FPUSystem::FPU::BLADE, FPUSystem::FPU::ZAP, FPUSystem::FPU::PRESCIENCE,
                                              FPUSystem::FPU::TIME_WARP, FPUSystem::FPU::MYSTIC};
// The buttons wake and sleep in this order.
constexpr std::array<FPUSystem::FPU, 5> BUTTON_ORDER{FPUSystem::FPU::ZAP, FPUSystem::FPU::BLADE,
                                                     FPUSystem::FPU::PRESCIENCE, FPUSystem::FPU::TIME_WARP,
                                                     FPUSystem::FPU::MYSTIC};
} // namespace

// Never deleted, so the reference stays valid until the process ends. isNone compares addresses,
// which makes this one object the mark of absence.
FPUSystem& FPUSystem::NONE = *new FPUSystem();

FPUSystem::FPUSystem() {
    // Both the cancel button and the turn controller's completion lead here. Whichever comes
    // second finds the blade hidden and returns, so hideBlade runs once per showing. The buttons
    // put to sleep here wake again through updateUI.
    cancelPowerRunnable = [this] {
        if (effects == nullptr || !effects->isBladeShown()) return;
        effects->hideBlade();
        if (host != nullptr && host->hasUI()) disableFPU();
    };
    fill();
}

void FPUSystem::fill() {
    // emplace leaves an existing entry alone, so filling again resets neither its availability nor
    // its gauge.
    for (FPU kind : KINDS) fpus.emplace(kind, FPUEntry(kind));
}

void FPUSystem::setAvailable(FPU power, bool available) {
    auto found = fpus.find(power);
    if (found != fpus.end()) found->second.available = available;
}

bool FPUSystem::isAvailable(FPU power) const {
    auto found = fpus.find(power);
    return found != fpus.end() && found->second.available;
}

FPUGauge* FPUSystem::getGauge(FPU power) const {
    auto found = fpus.find(power);
    return found != fpus.end() ? found->second.component : nullptr;
}

FPUSystem::Callback FPUSystem::actionOf(FPU power) {
    Callback fire;
    if (power == FPU::BLADE) fire = [this] { actionBlade(); };
    else if (power == FPU::ZAP) fire = [this] { actionZap(); };
    else if (power == FPU::PRESCIENCE) fire = [this] { actionPrescience(); };
    else if (power == FPU::TIME_WARP) fire = [this] { actionTimeWarp(); };
    else if (power == FPU::MYSTIC) fire = [this] { actionMystic(); };
    else return [] {};
    return [this, fire = std::move(fire)] {
        // Counted at the press, before the power runs, so a blade cancelled later or a zap on an
        // immune enemy is included.
        ++powerUseCount;
        fire();
    };
}

void FPUSystem::activate(FPUHost& levelHost, FPUEffects& levelEffects) {
    active = true;
    host = &levelHost;
    effects = &levelEffects;
    powerUseCount = 0;
    gaugesRight = 0;
    if (isNone()) return;

    // The row is centred, so the widths are summed before any gauge is placed. A kind without a
    // gauge stays out of the sum and keeps a null component, which the later loops test for.
    float width = 0;
    int count = 0;
    for (auto& [kind, entry] : fpus) {
        if (!entry.available) continue;
        FPUGauge* gauge = host->getGauge(kind);
        if (gauge == nullptr) {
            fpuSystemLog.error("no gauge for the power {} on this interface: it is not offered", kind.name());
            continue;
        }
        entry.setComponent(gauge);
        gauge->setAction(actionOf(kind));
        width += gauge->getWidth();
        ++count;
    }
    // Two gauges 150 wide take 300 plus one gap of 30, so the first stands at (1920 - 330) / 2 =
    // 795, the second at 975, and the row ends at 1125.
    float x = (SCREEN_WIDTH - (width + GAUGE_GAP * static_cast<float>(count - 1))) / 2;
    for (auto& [kind, entry] : fpus) {
        if (!entry.available || entry.component == nullptr) continue;
        // Showing a gauge empties it, so the stored charge has to be added afterwards. It goes in
        // without feedback, as nothing was earned just now.
        entry.component->show(x, GAUGE_Y, host->getUpgradeLevel(kind));
        entry.component->updateFill(host->getStoredFill(kind), false);
        gaugesRight = x + entry.component->getWidth();
        x = gaugesRight + GAUGE_GAP;
    }
    effects->prepareBlade([this] { pressCancelPower(); });
    for (auto& [kind, entry] : fpus)
        if (entry.available) entry.increase_factor = host->getFillRate(kind);
}

void FPUSystem::deactivate() {
    active = false;
    fpus.clear();
}

void FPUSystem::clear() { deactivate(); }

void FPUSystem::update(const tessaria::boards::FindChainResults& results) {
    const int chains = static_cast<int>(results.getChains().size());
    const int cells = static_cast<int>(results.getAllHexagons().size());
    if (chains == 0) return;
    // One chain with three cells gives 4 * (3 + 6) = 36. At a fill rate of 2 a gauge gains 72, and
    // the time warp's gauge 144.
    const int base = 4 * (3 * chains + 2 * cells);
    for (auto& [kind, entry] : fpus) {
        if (!entry.available || entry.component == nullptr) continue;
        int amount = base * entry.increase_factor;
        if (kind == FPU::TIME_WARP) amount *= 2;
        entry.component->updateFill(amount, true);
    }
}

void FPUSystem::updateUI() {
    if (host == nullptr || !host->hasUI()) return;
    // This overrides whatever enableFPU or disableFPU set before, so a power in progress stays
    // blocked only as long as powerIsAcceptable refuses it.
    for (auto& [kind, entry] : fpus)
        if (entry.available && entry.component != nullptr) entry.component->enableButtons(powerIsAcceptable(kind));
}

bool FPUSystem::powerIsAcceptable(FPU power) const {
    if (host == nullptr || effects == nullptr) return false;
    if (hasBattle() && enemyFloaterSystem->getAliveCount() <= 0) return false;
    if (host->isBanditBladeActivated()) return false;
    if (effects->isDesignerDisplayed()) return false;
    if (power == FPU::PRESCIENCE && host->getChapter() == PRESCIENCE_CHAPTER &&
        host->getSublevel() < PRESCIENCE_FROM_SUBLEVEL)
        return false;
    if (power == FPU::ZAP && host->getSublevel() == NO_ZAP_SUBLEVEL) return false;
    // The order matters: the refusals above bind the blade even in special click mode, but here it
    // skips the tests below, such as allowsPowers and the first-play check.
    if (host->inSpecialClickMode() && power == FPU::BLADE) return true;
    if (!host->allowsPowers()) return false;
    if (hasBattle()) {
        if (!enemyFloaterSystem->canUseFPU()) return false;
    } else if (power == FPU::ZAP) {
        return false;
    }
    if (hasBattle() && enemyFloaterSystem->inStartSequence()) return false;
    if (host->isTargetAnimating()) return false;
    tessaria::boards::Board& board = host->getBoard();
    if (!board.getPlayChain().inFirstPlay()) return false;
    if (power == FPU::TIME_WARP) {
        // A time warp needs a counter to push back: an enemy countdown, where -1 means there is
        // none, or a flood on the board. typeid matches the exact class, so both flood kinds are
        // named.
        bool counted = hasBattle() && enemyFloaterSystem->getTurnsForNextAction() != -1;
        for (const auto* generator : board.getGenerators()) {
            if (generator == nullptr) continue;
            const std::type_info& type = typeid(*generator);
            if (type == typeid(tessaria::generators::GeneratorFlood) ||
                type == typeid(tessaria::generators::GeneratorFloodMinion))
                counted = true;
        }
        if (!counted) return false;
    }
    if (host->boardTakesClicks()) return true;
    // A board that takes no clicks refuses every power, except that the blade and the mystic cat
    // may still be fired once the game is lost.
    return board.isGameLost() && (power == FPU::BLADE || power == FPU::MYSTIC);
}

bool FPUSystem::hasUsablePower() const {
    for (const auto& [kind, entry] : fpus)
        if (entry.available && entry.component != nullptr && entry.component->getFill() >= MAX_FILL_FACTOR &&
            powerIsAcceptable(kind))
            return true;
    return false;
}

void FPUSystem::setFullCharge(FPU power) {
    auto found = fpus.find(power);
    if (found == fpus.end() || !found->second.available || found->second.component == nullptr) return;
    // The gauge caps its fill, so adding the maximum fills it from any level; one that is already
    // full ignores the call.
    found->second.component->updateFill(MAX_FILL_FACTOR, true);
}

void FPUSystem::enableFPU() {
    if (host == nullptr || !host->hasUI()) return;
    // Wakes the buttons without asking whether their powers are acceptable; the next updateUI
    // corrects that.
    for (FPU kind : BUTTON_ORDER)
        if (FPUGauge* gauge = host->getGauge(kind)) gauge->enableButtons(true);
}

void FPUSystem::disableFPU() {
    if (host == nullptr || !host->hasUI()) return;
    for (FPU kind : BUTTON_ORDER)
        if (FPUGauge* gauge = host->getGauge(kind)) gauge->enableButtons(false);
}

void FPUSystem::storeCharges() {
    if (host == nullptr) return;
    // Kinds that got no gauge are skipped, so their stored charge is left as it was.
    for (auto& [kind, entry] : fpus)
        if (entry.component != nullptr) host->storeFill(kind, entry.component->getFill());
}

float FPUSystem::getX(FPU power) const {
    const FPUGauge* gauge = getGauge(power);
    return gauge != nullptr && gauge->isShown() ? gauge->getX() : 0;
}

float FPUSystem::getY(FPU power) const {
    const FPUGauge* gauge = getGauge(power);
    return gauge != nullptr && gauge->isShown() ? gauge->getY() : 0;
}

void FPUSystem::pressCancelPower() {
    // The blade is hidden before the turn controller cancels it, so a completion run by that
    // cancel finds nothing left to do. The refill comes last and restores what the press had
    // emptied.
    runCancelPower();
    if (host != nullptr) host->cancelBanditBlade(false);
    // A cancelled blade costs no charge.
    if (FPUGauge* blade = getGauge(FPU::BLADE)) blade->updateFill(MAX_FILL_FACTOR, false);
}

// ---- the powers

void FPUSystem::actionBlade() {
    if (host == nullptr) return;
    effects->showBlade();
    if (host->hasUI()) disableFPU();
    host->activateBanditBlade([] {}, cancelPowerRunnable);
}

void FPUSystem::actionZap() {
    if (host == nullptr || !hasBattle()) {
        fpuSystemLog.error("a zap without a battle to strike: the charge is spent");
        return;
    }
    const int view = enemyFloaterSystem->getTargetedView();
    if (view < 0) return;
    const EnemyFloaterSystem::EnemyFloaterEntry* entry = enemyFloaterSystem->getFloater(view);
    if (entry == nullptr || !entry->canBeTarget()) return;
    if (!entry->type.isZapSensible()) {
        // The charge is spent all the same: the enemy only says it felt nothing.
        effects->zapImmune(view, host->message(MSG_ZAP_IMMUNE));
        return;
    }
    // Touch stays off until the bolt lands. boardTakesClicks depends on it, so updateUI does not
    // offer the zap again meanwhile.
    host->disableBoardTouch();
    disableFPU();
    effects->zapBegin(getX(FPU::ZAP), getY(FPU::ZAP));
    const int damage = host->getZapPower();
    // The hit waits for the bolt, with view and damage fixed at the press. Enemies are counted
    // after the hit: if the last one fell, the buttons stay asleep while victory is checked.
    effects->zap(view, [this, view, damage] {
        host->usedPowerUp();
        enemyFloaterSystem->hitEnemy(view, damage);
        effects->zapHit();
        host->enableBoardTouch();
        if (enemyFloaterSystem->getAliveCount() > 0) enableFPU();
        host->afterPowerCheckVictory();
    });
}

void FPUSystem::actionPrescience() {
    if (host == nullptr) return;
    disableFPU();
    // Only a finished design counts as a used power-up. Both outcomes close the designer before
    // waking the buttons, since powerIsAcceptable refuses every power while it is displayed.
    effects->openDesigner(
        [this] {
            host->usedPowerUp();
            effects->loadDesignedChain();
            effects->closeDesigner();
            enableFPU();
        },
        [this] {
            effects->closeDesigner();
            enableFPU();
            // A closed designer costs no charge.
            if (FPUGauge* gauge = getGauge(FPU::PRESCIENCE)) gauge->updateFill(MAX_FILL_FACTOR, true);
        });
}

void FPUSystem::actionTimeWarp() {
    if (host == nullptr) return;
    const int turns = host->getTimeWarpExtraTurns();
    // The first flood found takes all the extra turns and ends the search, so the enemy countdown
    // is pushed back only on a board without a flood.
    for (auto* generator : host->getBoard().getGenerators()) {
        auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(generator);
        if (flood == nullptr) continue;
        const bool minions = dynamic_cast<tessaria::generators::GeneratorFloodMinion*>(generator) != nullptr;
        flood->extendCounter(turns);
        const auto counter = minions ? Counter::FLOOD_MINION : Counter::FLOOD;
        // The counter itself has already grown; only its display waits for the trail to arrive.
        // The kind is captured by value because the callback outlives this loop.
        decorateTimeWarp(counter, [this, counter] { effects->refreshCounter(counter); });
        host->usedPowerUp();
        return;
    }
    if (!hasBattle()) {
        fpuSystemLog.error("a time warp with neither a flood nor an enemy countdown to push back");
        return;
    }
    enemyFloaterSystem->extendCounter(turns);
    decorateTimeWarp(Counter::ENEMY_ACTION,
                     [this] { effects->refreshCounter(Counter::ENEMY_ACTION); });
    host->usedPowerUp();
}

void FPUSystem::decorateTimeWarp(Counter counter, Callback done) {
    effects->timeWarp(counter, getX(FPU::TIME_WARP), getY(FPU::TIME_WARP), std::move(done));
}

void FPUSystem::actionMystic() {
    if (host == nullptr) return;
    effects->mysticCat();
    host->usedPowerUp();
    // This draw only tests whether there is a victim. A battle with nothing but bosses left
    // therefore gets the refill, like a level without a battle.
    if (hasBattle() && enemyFloaterSystem->getRandomAliveEnemyNonBoss() != nullptr) actionMysticInBattle();
    else actionMysticRegular();
}

void FPUSystem::actionMysticInBattle() {
    host->disableBoardTouch();
    disableFPU();
    // A fresh random draw, independent of the one in actionMystic. Board and buttons are already
    // locked, so finding nobody has to unlock both.
    EnemyFloaterSystem::EnemyFloaterEntry* victim = enemyFloaterSystem->getRandomAliveEnemyNonBoss();
    if (victim == nullptr) {
        fpuSystemLog.error("the mystic power found no enemy to fell");
        host->enableBoardTouch();
        enableFPU();
        return;
    }
    const int view = victim->visualIndex;
    enemyFloaterSystem->hitEnemy(view, MYSTIC_DAMAGE);
    // Unlike the zap, the damage is dealt before the effect starts and victory is checked without
    // waiting for it. The slash only holds back the board's touch and, if enemies remain, the
    // buttons.
    effects->catSlash(view, [this] {
        host->enableBoardTouch();
        if (enemyFloaterSystem->getAliveCount() > 0) enableFPU();
    });
    host->afterPowerCheckVictory();
}

void FPUSystem::actionMysticRegular() {
    for (auto& [kind, entry] : fpus) {
        if (!entry.available || entry.component == nullptr || kind == FPU::MYSTIC) continue;
        // At a fill rate of 2 this adds 500, half a gauge. The mystic gauge is left out, so the
        // power cannot recharge itself. A gauge that is already full gains nothing, yet the refill
        // still flies to it.
        entry.component->updateFill(MYSTIC_REFILL * entry.increase_factor, true);
        effects->catRefill(entry.component->getX() + 70, entry.component->getY() + 70);
    }
}

} // namespace tessaria6::scenes
