/*
 * Runs a level's turns as a program of blocks: `run` calls the current block until one waits or
 * ends the pass. A block that starts animations obtains a wait lock, captures it once per expected
 * callback and names the block to continue with; the lock's continuation clears `paused_`, and the
 * next `run` goes on there. A completed play is settled and resolved, its tokens act, and this
 * repeats until no chain is found; then generators run, the next chain is dealt and the level is
 * judged. Special modes and the blade replace blocks in the same table.
 */
#include "series/controllers/MainVM.h"

#include "platform/core/Log.h"
#include "series/boards/GravityGroupStabilizer.h"
#include "series/boards/GravityStabilizer.h"
#include "series/decorations/headless/DecorationsModel.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cmath>
#include <string>

namespace tessaria::controllers {

using boards::Board;
using boards::Cells;
using boards::Hexagon;
using boards::Stabilizer;
using boards::Trigger;
using decorations::Decorations;

namespace {
const platform::Logger mainVMLog{"MainVM"};
} // namespace

// Fills the block table and deals the first chain. The reserved slots get a block too, because
// calling an empty `std::function` throws.
MainVM::MainVM(Parts parts)
    : host_(parts.host), locks_(parts.locks), decorations_(parts.decorations), views_(parts.views),
      screen_(parts.screen), board_(parts.board), playChain_(parts.playChain), target_(parts.target) {
    assert(screen_.boardView && screen_.hoverHighlight && screen_.morphologyHighlight && screen_.playChainView &&
           screen_.targetView && "the controller needs every part of the board screen");
    block(Block::IDLE) = [this] { return blockIdle(); };
    block(Block::CLICK) = [this] { return blockClick(); };
    block(Block::AFTER_CANCEL) = [this] { return blockAfterCancel(); };
    block(Block::AFTER_PLAY) = [this] { return blockAfterPlay(); };
    block(Block::RESERVED_4) = [] { return Op::done(); };
    block(Block::RESOLVE) = [this] { return blockResolve(); };
    block(Block::COLLECT_TOKENS) = [this] { return blockCollectTokens(); };
    block(Block::ACT_TOKEN) = [this] { return blockActToken(); };
    block(Block::PREPARE_GENERATORS) = [this] { return blockPrepareGenerators(); };
    block(Block::RUN_GENERATOR) = [this] { return blockRunGenerator(); };
    block(Block::SETTLE) = [this] { return blockSettle(); };
    block(Block::AFTER_BLADE) = [this] { return blockAfterBlade(); };
    block(Block::AFTER_CHAIN_CLICK) = [this] { return updateChainClickFound(); };
    block(Block::RESERVED_13) = [] { return Op::done(); };
    // The board and the strip get the play chain before the first deal, and the placement preview
    // is attached and updated after it, so that it starts from a dealt chain.
    board_.set(playChain_);
    screen_.playChainView->attach(playChain_);
    playChain_.nextChain();
    generatorsLocked_ = false;
    screen_.morphologyHighlight->attach(playChain_);
    screen_.morphologyHighlight->update();
}

// The copied cells go back to the pool of the board's context, so the board and its context must
// still exist here.
MainVM::~MainVM() { clearClonedColumn(); }

// ---- the interpreter

void MainVM::run() {
    if (paused_) return;
    for (;;) {
        // The block is looked up in the table on each round, so a block replaced by a special mode
        // or the blade is used from the next round on. Jumps stay inside this loop: settling,
        // resolving and the turn's end can all happen in one `run` when nothing has to be
        // animated.
        const Op op = block(currentBlock_)();
        switch (op.kind) {
        case Op::Kind::JUMP: currentBlock_ = op.target; continue;
        case Op::Kind::NEXT: currentBlock_ = static_cast<Block>(index(currentBlock_) + 1); continue;
        case Op::Kind::WAIT:
            // The target is stored before the pause, so whoever clears `paused_` need not know
            // where the program continues.
            currentBlock_ = op.target;
            paused_ = true;
            return;
        case Op::Kind::DONE:
            // Ending a pass also drops the click the view holds. A click made while the program
            // was busy is thus not played later.
            currentBlock_ = Block::IDLE;
            screen_.boardView->clearLastClickedHexagon();
            return;
        // The current block is left as it is, so the next `run` calls the same block again.
        case Op::Kind::NONE: return;
        }
    }
}

// Lets the program go on without its lock. The current block is still the target of the last wait,
// so `run` continues there, and the step given to `obtainWaitLock` to run before resuming is
// skipped along with the stale continuation. A stall is lifted as well; a loss of another kind
// stays.
void MainVM::forceResume() {
    // Whatever the program waited for no longer holds it: that lock's continuation is now stale.
    waitLock_ = NO_LOCK;
    paused_ = false;
    if (board_.getLostCondition() == Board::LostCondition::STALLED) board_.clearGameLost();
}

// Makes settling under the new rule the next thing the program does, replacing the target of a
// wait that may be in progress. The pause itself is not touched.
void MainVM::switchGravity(Stabilizer& stabilizer) {
    board_.set(stabilizer);
    currentBlock_ = Block::SETTLE;
    // The switch is not a played turn: without this flag the pass would end in a new deal and
    // replace the chain the player holds.
    skipPlayChainGeneration_ = true;
    host_.resetCascade();
    mainVMLog.debug("gravity switched");
}

// Counts a destroyed enemy towards the goals at once and holds the program while its flight to the
// goal panel lasts. Flights are counted because several can overlap: with two in the air, the
// first landing leaves the program paused and the second lets it go on, provided no wait lock is
// pending.
void MainVM::onFloaterDestroyed(float x, float y) {
    target_.hexagonConquered(Hexagon::NONE);
    const std::int32_t lock = locks_.obtain();
    ++floaterFlights_;
    locks_.attach(lock, [this] {
        --floaterFlights_;
        if (board_.isGameVictory()) return;
        // The program goes on only when nothing else holds it: its own wait resumes it otherwise.
        if (waitLock_ == NO_LOCK && floaterFlights_ == 0) paused_ = false;
        // Victory is tested at each landing, even with other flights in the air. The line above
        // may just have cleared the pause, so a win sets it again to keep the program stopped.
        board_.checkForGameVictory();
        if (board_.isGameVictory()) {
            board_.clearGameLost();
            host_.setSessionNormal();
            paused_ = true;
        }
    });
    locks_.capture(lock);
    paused_ = true;
    decorations_.flyFromBoardToTarget().runEnemyDestroyed(views_, lock, target_, x, y, SpeedToTarget, 0);
}

// ---- the lock protocol

std::int32_t MainVM::obtainWaitLock() { return obtainWaitLock({}); }

// Makes the new lock the one the program waits for. An earlier wait lock becomes stale at that
// moment: its continuation finds another number in `waitLock_` and does nothing. `before` runs
// while the wait is still current; should it obtain a wait lock itself, `resumeFromWait` sees the
// change and the program stays paused for the new one.
std::int32_t MainVM::obtainWaitLock(std::function<void()> before) {
    const std::int32_t lock = locks_.obtain();
    waitLock_ = lock;
    locks_.attach(lock, [this, lock, before = std::move(before)] {
        if (waitLock_ != lock) return;
        if (before) before();
        resumeFromWait(lock);
    });
    return lock;
}

// The wait is marked as over even when enemy flights still hold the program. The last landing then
// finds `NO_LOCK` and clears the pause, so whichever of the two ends later resumes the program.
void MainVM::resumeFromWait(std::int32_t lock) {
    if (waitLock_ != lock) return;
    waitLock_ = NO_LOCK;
    if (floaterFlights_ == 0) paused_ = false;
}

// One call of the returned callback gives back one capture. The number of captures must therefore
// match the number of times an animation calls back: one too many and the program hangs, one too
// few and it goes on early.
Decorations::Callback MainVM::releaser(std::int32_t lock) {
    return [this, lock] { locks_.release(lock); };
}

// ---- small blocks

MainVM::Op MainVM::blockIdle() {
    if (screen_.morphologyHighlight->isLocked()) return Op::done();
    if (!board_.isStable() && playChain_.inFirstPlay()) {
        Op result = stabilizeBoard();
        // A fall normally continues with resolution. Here it comes back to this block, so that the
        // settled board goes through the remaining tests. A settling that needs no animation keeps
        // its jump to `RESOLVE`.
        if (result.kind == Op::Kind::WAIT) result.target = Block::IDLE;
        return result;
    }
    // The first deal gets the room test of every later one, so that an opening board on which
    // no cell can take a click ends at once instead of waiting for one; in a special click mode,
    // one that offers no accepted click. Where cells can, only a played turn can win. Input is
    // left as the level's start-up set it.
    if (!dealJudged_ && judgeRoom()) return Op::done();
    const Hexagon& clicked = screen_.boardView->getLastClickedHexagon();
    if (!clicked.isNone()) {
        // Only a cell of this board can be played; anything else is no click at all.
        Hexagon* cell = board_.getHexagon(clicked.getRow(), clicked.getCol());
        // The comparison is by address: a copy with the same row and column is not the board's own
        // cell and is dropped. The click is cleared in the view before it is acted on, so it
        // cannot be taken twice.
        hexagonClicked_ = cell == &clicked ? cell : &clicked;
        screen_.hoverHighlight->clearLastHoveredHexagon();
        screen_.boardView->clearLastClickedHexagon();
        if (cell != &clicked) return Op::done();
        // `next` adds one to the block's index, so `CLICK` has to come directly after `IDLE` in
        // the `Block` order.
        return Op::next();
    }
    screen_.hoverHighlight->update();
    return Op::done();
}

MainVM::Op MainVM::blockAfterCancel() {
    screen_.boardView->enableTouch();
    return Op::done();
}

// Touch comes back here while scales of the chain are still to be placed. After the last one it
// stays off through settling and resolution until the end of the turn gives it back.
MainVM::Op MainVM::blockAfterPlay() {
    if (playChain_.isPlayCompleted()) {
        host_.trackPlay();
        return Op::jump(Block::SETTLE);
    }
    screen_.boardView->enableTouch();
    return Op::done();
}

// ---- clicks

MainVM::Op MainVM::blockClick() {
    Hexagon& hexagon = *board_.getHexagon(hexagonClicked_->getRow(), hexagonClicked_->getCol());
    if (allowPlays_ && canPlayOn(hexagon)) {
        playOnBoard(hexagon);
        return Op::wait(Block::AFTER_PLAY);
    }
    if (allowPlayCancel_ && board_.isHexagonInCurrentPlayChain(&hexagon)) {
        cancelPlayUpTo(hexagon);
        return Op::wait(Block::AFTER_CANCEL);
    }
    if (!nonClickableHexagon(hexagon)) return Op::done();
    processNonClickable(hexagon);
    return Op::wait(Block::IDLE);
}

// A shaped chain that is laid in one click needs room for its whole length from this cell on;
// otherwise the cell alone has to be available. The default shape is recognised by its address, so
// a copy of it would count as a shape.
bool MainVM::canPlayOn(const Hexagon& hexagon) const {
    if (!allowPlays_) return false;
    if (&playChain_.getMorphology() != &boards::PlayChainMorphology::DEFAULT && settings.singlePlayMorphology)
        return board_.canStartChain(&hexagon, playChain_.getChainSize());
    return board_.isHexagonAvailable(&hexagon);
}

bool MainVM::nonClickableHexagon(const Hexagon& hexagon) {
    return !hexagon.isPlayable() || hexagon.isOccupiedByTrigger();
}

void MainVM::playOnBoard(Hexagon& hexagon) {
    if (&playChain_.getMorphology() != &boards::PlayChainMorphology::DEFAULT && settings.singlePlayMorphology) {
        playShapedOnBoard(hexagon);
        return;
    }
    screen_.boardView->disableTouch();
    host_.playSound(LevelHost::Sound::PLACE);
    // The scale is laid when its flight lands, on a later frame; the lock is the wait's, so the
    // program goes on only after that.
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    decorations_.flyFromPlayChainToBoard().run(views_, hexagon, 0.15f, 0, [this, &hexagon, lock] {
        board_.play(hexagon, [this] { decorations_.scaleOnBoard().runCancelAll(views_, board_); });
        // This comes after `play`, and the release after both, so `AFTER_PLAY` finds the board and
        // the chain with this scale laid. A completed chain starts no on-board scale animation
        // here.
        if (!playChain_.isPlayCompleted()) decorations_.scaleOnBoard().run(views_, hexagon);
        locks_.release(lock);
    });
    decorations_.clickHighlight().run(views_, hexagon);
}

// Lays the whole chain in one click. Starting at the clicked cell, `rowCol` is moved along the
// shape's link from scale to scale: a chain of four takes three moves and gets four captures, one
// per flight.
void MainVM::playShapedOnBoard(Hexagon& hexagon) {
    screen_.boardView->disableTouch();
    host_.playSound(LevelHost::Sound::PLACE);
    boards::PlayChainMorphology::RowCol rowCol{hexagon.getRow(), hexagon.getCol()};
    screen_.morphologyHighlight->placedOnBoard();
    const boards::PlayChainMorphology& shape = playChain_.getMorphology();
    const std::int32_t lock = obtainWaitLock([this] { screen_.morphologyHighlight->clearLastHighlight(); });
    const int size = playChain_.getChainSize();
    for (int i = 0; i < size; ++i) {
        Hexagon* cell = i == 0 ? &hexagon : board_.getHexagon(rowCol.first, rowCol.second);
        if (!Hexagon::isPresent(cell)) {
            // The stall test found room for the whole shape; a board that says otherwise is a bug.
            mainVMLog.error("shaped chain leaves the board at ({}, {})", rowCol.first, rowCol.second);
            // Captures are made cell by cell, so after an early stop the lock still matches the
            // flights that were started.
            break;
        }
        locks_.capture(lock);
        decorations_.flyFromPlayChainToBoard().runImmediate(views_, board_, *cell, 0, 0, releaser(lock));
        if (i < size - 1) boards::PlayChainMorphology::transformRowCol(shape.getLeftLink(i, i + 1), rowCol);
    }
}

void MainVM::cancelPlayUpTo(Hexagon& hexagon) {
    screen_.boardView->disableTouch();
    board_.cancelPlayUpTo(hexagon);
    const std::int32_t lock = obtainWaitLock();
    // A copy, so the loop can release cells and change the chain without disturbing the list it
    // walks.
    const std::vector<Hexagon*> cancelled = board_.getCancelledHexagons();
    if (!cancelled.empty()) host_.playSound(LevelHost::Sound::CANCEL);
    // The animations are staggered: three cancelled scales start at 0, 0.15 and 0.3 seconds. The
    // cells themselves are released at once, not when their animation ends.
    float delay = 0;
    for (Hexagon* cell : cancelled) {
        locks_.capture(lock);
        decorations_.cancelScale().run(views_, *cell, 0.15f, delay, releaser(lock));
        cell->release();
        playChain_.cancel();
        // The marks show where the chain can go on, so after a cancelled scale they are rebuilt
        // around the last cell still in the chain. With no cell left there, nothing is marked.
        board_.clearAdjacentHexagons();
        if (const Hexagon* last = board_.getCurrentChain().peek()) board_.markAdjacentHexagons(*last);
        delay += 0.15f;
    }
}

// Makes one capture, and each path gives it back once: the door animation after `onUnlockedDoor`,
// or the refusal animation. A locked door opens with a key while the play chain is in its first
// play; in that same phase a missing key brings the message and the refusal, and later the door is
// refused like another blocked cell.
void MainVM::processNonClickable(Hexagon& hexagon) {
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    if (hexagon.getTrigger() == Trigger::LOCKED_DOOR && playChain_.inFirstPlay()) {
        if (host_.getAvailableKeys() > 0) {
            decorations_.unlockDoor().run(views_, hexagon, [this, &hexagon, lock] {
                onUnlockedDoor(hexagon);
                locks_.release(lock);
            });
            return;
        }
        host_.showLockedDoorMessage(hexagon);
    }
    rejectFeedback(hexagon, lock);
}

void MainVM::rejectFeedback(Hexagon& hexagon, std::int32_t lock) {
    host_.playSound(LevelHost::Sound::REJECT);
    decorations_.nonClickable().run(views_, hexagon, releaser(lock));
}

// ---- settling, resolution, end of turn

MainVM::Op MainVM::blockSettle() {
    mainVMLog.debug("settle");
    if (!board_.isStable() && (playChain_.inFirstPlay() || playChain_.isPlayCompleted())) return stabilizeBoard();
    return Op::jump(Block::RESOLVE);
}

// Settles the board's data first and animates afterwards from the records the stabilizer kept. The
// classic rule has no fall to show and jumps on; the two gravity rules wait for their falls.
MainVM::Op MainVM::stabilizeBoard() {
    board_.stabilize();
    assert(board_.isStable() && "a settled board is stable");
    Stabilizer& stabilizer = board_.getStabilizer();
    if (dynamic_cast<Stabilizer::ClassicStabilizer*>(&stabilizer)) return Op::jump(Block::RESOLVE);
    if (auto* gravity = dynamic_cast<Stabilizer::GravityStabilizer*>(&stabilizer)) {
        // One capture per recorded fall, whether the cell lands on the board or leaves it: five
        // falls inside and two off the board make seven. The flights to the goal panel started
        // below take no releaser, so they do not hold the program.
        const std::int32_t lock = obtainWaitLock();
        const std::size_t falls = gravity->getFallRecord().size() + gravity->getFallFromBoardRecord().size();
        for (std::size_t i = 0; i < falls; ++i) locks_.capture(lock);
        decorations_.stabilizeFall().run(views_, *gravity, 0.3f, 0, releaser(lock));
        decorations_.flyFromBoardToTarget().runFFB(views_, *gravity, target_, 0.95f, 0.6f);
        updateTargetFallFromBoard(*gravity);
        return Op::wait(Block::RESOLVE);
    }
    if (auto* group = dynamic_cast<Stabilizer::GravityGroupStabilizer*>(&stabilizer)) {
        const std::int32_t lock = obtainWaitLock();
        // The group fall calls back once per cell of a group that moved, once per group that did not.
        for (const auto& fallGroup : group->getGroups()) {
            // A group of four cells that moved and a group of three that did not give 4 + 1 = 5
            // captures.
            const std::size_t calls = fallGroup.getDescendCount() == 0 ? 1 : fallGroup.getGroup().size();
            for (std::size_t i = 0; i < calls; ++i) locks_.capture(lock);
        }
        decorations_.stabilizeFallGroup().run(views_, *group, board_, 0.3f, 0, releaser(lock));
        return Op::wait(Block::RESOLVE);
    }
    assert(false && "an unknown settling rule");
    return Op::done();
}

// The goals are counted immediately from the recorded copies, while the panel is told to show the
// change 1.5 seconds later.
void MainVM::updateTargetFallFromBoard(const Stabilizer::GravityStabilizer& stabilizer) {
    const std::vector<Hexagon*>& fallen = stabilizer.getFallFromBoardRecordCloned();
    host_.trackFallFromBoard(fallen);
    screen_.targetView->setUpdateDelay(1.5f);
    for (const Hexagon* copy : fallen) target_.hexagonConquered(*copy);
}

// Generators get one run per turn, after the chains are used up. They lock themselves when
// finished, so when the board comes back here without a chain, the turn ends instead of running
// them again.
MainVM::Op MainVM::blockResolve() {
    board_.moreChainsFound();
    mainVMLog.debug("chains found: {}", board_.anyChainFound());
    if (board_.anyChainFound()) {
        updateChainFound();
        return Op::wait(Block::COLLECT_TOKENS);
    }
    if (!generatorsLocked_) return Op::jump(Block::PREPARE_GENERATORS);
    return endOfTurn();
}

// The enemies' reaction and the board's animations share one wait lock, so the tokens act after
// both have finished.
void MainVM::updateChainFound() {
    // This has to precede `trackChains`, because a host may start its cascade count here.
    if (!dynamic_cast<Stabilizer::ClassicStabilizer*>(&board_.getStabilizer())) host_.trackStabilize();
    boards::FindChainResults& results = board_.getFindChainResults();
    assert(!results.isEmpty() && "a resolution has chains");
    const std::int32_t lock = obtainWaitLock();
    if (!battleSystem_->isNone()) battleSystem_->hitEnemyViaCombinations(results);
    if (!enemyFloaterSystem_->isNone()) {
        // Captured before the call, because the enemy system may release at once when it finds
        // nothing to hit.
        locks_.capture(lock);
        enemyFloaterSystem_->hitEnemyViaCombinations(locks_, lock, results);
    }
    if (!fpuSystem_->isNone()) fpuSystem_->update(results);
    updateChainFoundOnBoard(lock, results);
}

// With `chainClick` set the passed lock is ignored and a new wait lock is used, which is why that
// caller can hand over `NO_LOCK`.
void MainVM::updateChainFoundOnBoard(std::int32_t lock, boards::FindChainResults& results, bool chainClick) {
    host_.trackChains(results);
    dragonfante_->update(results);
    // A chain click's conquest waits on a lock of its own.
    if (chainClick) lock = obtainWaitLock();
    // The periphery must be computed before it is reported and counted. Five chain cells with
    // three periphery cells then make eight captures, given back by the two highlight animations;
    // the flights to the goal panel hold nothing.
    results.computePeriphery(board_);
    host_.trackPeriphery(results);
    const std::size_t captures = results.getAllHexagons().size() + results.getPeriphery().size();
    for (std::size_t i = 0; i < captures; ++i) locks_.capture(lock);
    if (chainClick) decorations_.highlightChainFoundOnBoard().runChainClick(views_, board_, results, releaser(lock));
    else decorations_.highlightChainFoundOnBoard().run(views_, board_, results, releaser(lock));
    decorations_.highlightPeriphery().run(views_, results, releaser(lock));
    decorations_.flyFromBoardToTarget().runNormal(views_, results, target_, SpeedToTarget, 0);
    decorations_.flyFromBoardToTarget().runPeriphery(views_, results, target_, SpeedToTarget, 0);
    updateTarget(results);
}

// Counts goals from the copies of the resolved cells. A cell beside a chain counts if it reacts to
// neighbours at all, and a coloured minion goal needs a chain of its own colour next to it.
void MainVM::updateTarget(const boards::FindChainResults& results) {
    screen_.targetView->setUpdateDelay(1.5f);
    for (const Hexagon* copy : results.getAllHexagonsCloned()) target_.hexagonConquered(*copy);
    for (const Hexagon* copy : results.getPeripheryCloned()) {
        if (!copy->isPeripherySensible()) continue;
        if (!copy->isColoredMinionGoal() || results.hasSameColorChainAdjacentTo(copy))
            target_.hexagonConquered(*copy);
    }
}

// Takes one from each running counter and clears the cells that reach zero: a counter of 2 becomes
// 1 and stays, a counter of 1 expires. The answer tells the caller that cells were freed and the
// board needs settling again. The expiry animation has an empty callback, so the program does not
// wait for it.
bool MainVM::updateBoardAutoCounters() {
    bool expired = false;
    for (Hexagon* cell : board_.getAllHexagons()) {
        if (!cell->isUsingAutoCounter()) continue;
        cell->addAutoCounter(-1);
        if (cell->getAutoCounter() > 0) continue;
        cell->cancelAutoCounter();
        decorations_.cancelScale().runExpired(views_, *cell, 0.15f, 0, [] {});
        expired = true;
    }
    return expired;
}

// Ends a normal turn, possibly in several passes. The enemies' turn and an expired counter both
// send the program back to `SETTLE`; generators are still locked then, so it returns here once no
// more chains are found.
MainVM::Op MainVM::endOfTurn() {
    mainVMLog.debug("end of turn, skipping the deal: {}", skipPlayChainGeneration_);
    if (!skipPlayChainGeneration_) {
        if (!enemyFloaterSystem_->isNone()) {
            enemyFloaterSystem_->cycleStart();
            if (enemyFloaterSystem_->inPlayerTurn()) {
                enemyFloaterSystem_->countPlayerTurn();
                if (enemyFloaterSystem_->isRequestingEnemyTurn()) {
                    const std::int32_t lock = obtainWaitLock();
                    locks_.capture(lock);
                    enemyFloaterSystem_->enterEnemyTurn(releaser(lock));
                    // After the enemies' turn the board is settled and resolved before the deal.
                    // If they still hold the turn on the next pass, the branch below hands it back
                    // to the player and the deal follows.
                    return Op::wait(Block::SETTLE);
                }
            } else {
                enemyFloaterSystem_->enterPlayerTurn();
            }
        }
        host_.resetCascade();
        playChain_.nextChain();
        if (updateBoardAutoCounters()) {
            // The chain has been dealt already. Without the flag the next pass would deal a second
            // one and count the cells' counters down twice in one turn.
            skipPlayChainGeneration_ = true;
            return Op::jump(Block::SETTLE);
        }
    }
    // Both flags are cleared for the coming turn before the judgement. If the level is over, the
    // function ends without giving touch back.
    generatorsLocked_ = false;
    skipPlayChainGeneration_ = false;
    screen_.morphologyHighlight->update();
    if (judgeDeal()) return Op::done();
    screen_.boardView->enableTouch();
    return Op::done();
}

bool MainVM::judgeDeal() {
    // A turn that reaches the goals is won, even on a board that has room left.
    board_.checkForGameVictory();
    return board_.isGameVictory() ? declareWon() : judgeRoom();
}

// The loss flag is cleared because `judgeRoom` can arrive here with a loss already set: a board
// without room that meets its victory condition is a win.
bool MainVM::declareWon() {
    mainVMLog.debug("level won");
    dealJudged_ = true;
    board_.clearGameLost();
    if (host_.isStalledButAllowPowers()) {
        host_.setSessionNormal();
        allowPlays_ = true;
    }
    endLevelPause();
    return true;
}

// Answers true when the level has ended or a stalled player may still use powers; callers then
// leave touch as it is. `dealJudged_` keeps `blockIdle` from repeating the test on each idle pass.
bool MainVM::judgeRoom() {
    dealJudged_ = true;
    // The loss evaluator answers whether any cell can still take a click. Where none can, the
    // level ends now: it is won where its victory holds (a board covered from the start), and
    // lost otherwise, so that the game never waits for a click that cannot come.
    board_.checkForGameLost();
    if (board_.isGameLost()) {
        board_.checkForGameVictory();
        if (board_.isGameVictory()) return declareWon();
    }
    // A power has made room again: the stalled player returns to normal play.
    if (host_.isStalledButAllowPowers() && !board_.isGameLost()) {
        host_.setSessionNormal();
        setAllowPlays(true);
    }
    if (!board_.isGameLost()) return false;
    mainVMLog.debug("level lost");
    // A stalled player using powers keeps the program running; plays stay refused.
    if (!host_.isStalledButAllowPowers()) endLevelPause();
    return true;
}

// ---- generators

MainVM::Op MainVM::blockPrepareGenerators() {
    if (generatorsLocked_) return Op::jump(Block::SETTLE);
    // Generators run from the last index down to 0. With three of them the index goes 2, 1, 0 and
    // then -1, which locks them; an empty list starts at -1 and is locked at once.
    generatorOnEvaluation_ = static_cast<int>(board_.getGenerators().size()) - 1;
    generatorsLocked_ = generatorOnEvaluation_ < 0;
    return generatorsLocked_ ? Op::jump(Block::SETTLE) : Op::jump(Block::RUN_GENERATOR);
}

// Waits on itself, so the generators act one after another, each after the previous one has
// released its lock. The first line leaves the loop when the index has run out.
MainVM::Op MainVM::blockRunGenerator() {
    if (generatorsLocked_) return Op::jump(Block::SETTLE);
    evaluateSinglePendingGenerator();
    return Op::wait(Block::RUN_GENERATOR);
}

void MainVM::evaluateSinglePendingGenerator() {
    Board::Generator& generator = *board_.getGenerators()[static_cast<std::size_t>(generatorOnEvaluation_)];
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    const Board::Generator::Views views{views_.sfx, views_.layer, views_.boardView};
    // A false answer means that the callback will not come, so the capture is given back here. A
    // generator must not do both, or the lock would be released twice.
    if (!generator.generate(releaser(lock), views)) locks_.release(lock);
    host_.refreshTopBar();
    if (--generatorOnEvaluation_ < 0) generatorsLocked_ = true;
}

// ---- tokens

Trigger MainVM::effectiveTrigger(const Hexagon& hexagon) {
    return hexagon.getTrigger() != Trigger::DEFAULT ? hexagon.getTrigger() : hexagon.getHiddenTrigger();
}

// This list and the branches of `evaluateAction` must agree. A token listed here without a branch
// there would obtain no wait lock, and `blockActToken` would wait with nothing to resume it.
bool MainVM::isActionTrigger(Trigger trigger) {
    static constexpr std::array<Trigger, 15> actions{
        Trigger::BOMB,           Trigger::ARROW_UP,       Trigger::ARROW_DOWN,       Trigger::STAR,
        Trigger::KEY,            Trigger::CHEST,          Trigger::ARM_ARROW_WOOD,   Trigger::ARM_ARROW_IRON,
        Trigger::ARM_ARROW_SILVER, Trigger::ARM_ARROW_GOLD, Trigger::ARM_ARROW_ETHER, Trigger::POTION,
        Trigger::ZAP,            Trigger::ARROW_BOSS_QYR6, Trigger::LUCKY_GOLDEN};
    for (const Trigger action : actions)
        if (action == trigger) return true;
    return false;
}

// Turns an even draw into a triangular one between 1 and 5 with its peak at 3, then drops the
// fraction. A draw of 0 gives 100, 0.125 gives 200, 0.5 gives 300 and 0.875 gives 400. For draws
// in [0, 1) the two middle amounts come up three times in eight each, and 100 and 400 once in
// eight each.
int MainVM::chestCoins(float u) {
    const float x = u <= 0.5f ? 1.0f + std::sqrt(8.0f * u) : 5.0f - std::sqrt(8.0f * (1.0f - u));
    return 100 * static_cast<int>(x);
}

void MainVM::evaluateActions() {
    actionHexagons_.clear();
    for (Hexagon* cell : board_.getFindChainResults().getAllHexagons())
        if (isActionTrigger(effectiveTrigger(*cell))) actionHexagons_.push_back(cell);
}

// Against a column of enemies, tokens stop acting once none is alive. A level without enemies has
// to be let through first, since its absent system reports zero alive.
bool MainVM::hasActionsPending() const {
    return (enemyFloaterSystem_->isNone() || enemyFloaterSystem_->getAliveCount() > 0) && !actionHexagons_.empty();
}

// Tokens go before victory: the goals are tested here when no token is waiting to act. A win
// pauses the program and ends the pass, so no further deal follows.
MainVM::Op MainVM::blockCollectTokens() {
    evaluateActions();
    if (hasActionsPending()) return Op::jump(Block::ACT_TOKEN);
    mainVMLog.debug("no token acts");
    board_.checkForGameVictory();
    if (board_.isGameVictory()) {
        board_.clearGameLost();
        paused_ = true;
        return Op::done();
    }
    evaluateActions();
    return hasActionsPending() ? Op::jump(Block::ACT_TOKEN) : Op::jump(Block::SETTLE);
}

// Handles one token per pass and waits for it, because an action may move cells that later tokens
// stand on. The pending test is repeated each time, so tokens left over when the last enemy dies
// are passed by and the board settles.
MainVM::Op MainVM::blockActToken() {
    if (!hasActionsPending()) return Op::jump(Block::SETTLE);
    evaluateAction(*actionHexagons_.front());
    // The handler may have put the moved content's cell in its place: the front goes either way.
    actionHexagons_.erase(actionHexagons_.begin());
    return Op::wait(Block::ACT_TOKEN);
}

// Pending tokens are remembered by cell, so when a shift copies a cell's content elsewhere the
// entry has to follow it. Otherwise the action would later look for its token on the wrong cell.
void MainVM::updateActionHexagon(const Hexagon& from, Hexagon& to) {
    for (Hexagon*& pending : actionHexagons_) {
        if (pending == &from) {
            pending = &to;
            return;
        }
    }
}

void MainVM::evaluateAction(Hexagon& hexagon) {
    assert((hexagon.getTrigger() != Trigger::DEFAULT || hexagon.hasHiddenTrigger()) && "an action cell has a token");
    Trigger trigger = hexagon.getTrigger();
    if (trigger != Trigger::DEFAULT) {
        // The token is removed before its action starts. A column shift would otherwise copy the
        // arrow along with the cell.
        hexagon.setTrigger(Trigger::DEFAULT);
    } else {
        trigger = hexagon.getHiddenTrigger();
        hexagon.setHiddenTrigger(Trigger::DEFAULT);
    }
    if (trigger == Trigger::BOMB) {
        explodeBomb(hexagon);
    } else if (trigger == Trigger::ARROW_UP || trigger == Trigger::ARROW_DOWN) {
        moveColumn(hexagon, trigger == Trigger::ARROW_UP);
    } else if (trigger == Trigger::STAR || trigger == Trigger::KEY || trigger == Trigger::LUCKY_GOLDEN) {
        gotReward(hexagon, trigger);
    } else if (trigger == Trigger::CHEST) {
        gotCoins(hexagon);
    } else if (trigger == Trigger::ARM_ARROW_WOOD || trigger == Trigger::ARM_ARROW_IRON ||
               trigger == Trigger::ARM_ARROW_SILVER || trigger == Trigger::ARM_ARROW_GOLD ||
               trigger == Trigger::ARM_ARROW_ETHER) {
        const std::int32_t lock = obtainWaitLock();
        // In this and the following branches the capture comes before the call, since a receiver
        // with nothing to act on releases the lock at once.
        locks_.capture(lock);
        heroArm_->activate(hexagon, locks_, lock, trigger);
    } else if (trigger == Trigger::POTION) {
        const std::int32_t lock = obtainWaitLock();
        locks_.capture(lock);
        enemyFloaterSystem_->gotEnemyPotion(hexagon, locks_, lock);
    } else if (trigger == Trigger::ZAP) {
        const std::int32_t lock = obtainWaitLock();
        locks_.capture(lock);
        // Just for show: its callback is empty, and the wait ends when `attackZap` releases the
        // lock.
        decorations_.explodeBomb().run(views_, board_, hexagon, [] {});
        enemyFloaterSystem_->attackZap(locks_, lock);
    } else if (trigger == Trigger::ARROW_BOSS_QYR6) {
        const std::int32_t lock = obtainWaitLock();
        locks_.capture(lock);
        decorations_.arrowForBossQyr6().run(views_, board_, hexagon, [] {});
        host_.playSound(LevelHost::Sound::BOSS_ARROW);
        enemyFloaterSystem_->attackArrow(hexagon, locks_, lock);
    }
}

// The reward is booked when its animation ends and before the lock is released, so the program
// continues with the star, key or coins already counted. The last branch is the lucky golden
// token.
void MainVM::gotReward(Hexagon& hexagon, Trigger trigger) {
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    if (trigger == Trigger::STAR) {
        decorations_.gotStar().run(views_, hexagon, [this, lock] {
            onGotStar();
            locks_.release(lock);
        });
    } else if (trigger == Trigger::KEY) {
        decorations_.gotKey().run(views_, hexagon, [this, &hexagon, lock] {
            onGotKey(hexagon);
            locks_.release(lock);
        });
    } else {
        decorations_.gotCoins().runLuckyGolden(views_, hexagon, [this, &hexagon, lock] {
            onLuckyGolden(hexagon);
            locks_.release(lock);
        });
    }
}

// The amount is drawn and shown at once but paid when the animation ends; the callback carries the
// number so that both agree. The draw comes from the board's own random source.
void MainVM::gotCoins(Hexagon& hexagon) {
    const int amount = chestCoins(board_.getContext().getRandom().nextFloat());
    host_.showFloatingScore(hexagon, std::to_string(amount));
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    decorations_.gotCoins().run(views_, hexagon, [this, amount, lock] {
        onGotCoins(amount);
        locks_.release(lock);
    });
}

// Absent cells and cells without a block are passed over without a capture, so the caller can hand
// in a whole row or column.
void MainVM::explodeBlockAt(Hexagon* cell, std::int32_t lock) {
    if (!Hexagon::isPresent(cell) || cell->getTrigger() != Trigger::BLOCK) return;
    locks_.capture(lock);
    decorations_.explodeBlock().run(views_, *cell, 0.15f, 0, releaser(lock));
}

// Clears the blocks in the bomb's row and column under one lock. The crossing cell is visited by
// both loops, but its visible token was cleared before this call, so no block is found there
// twice.
void MainVM::explodeBomb(Hexagon& hexagon) {
    const std::int32_t lock = obtainWaitLock();
    for (int col = 0; col < board_.getCols(); ++col) explodeBlockAt(board_.getHexagon(hexagon.getRow(), col), lock);
    for (int row = 0; row < board_.getRows(); ++row) explodeBlockAt(board_.getHexagon(row, hexagon.getCol()), lock);
    locks_.capture(lock);
    decorations_.explodeBomb().run(views_, board_, hexagon, releaser(lock));
}

// ---- column shifts

bool MainVM::isFeedFixed() const { return playChain_.getGenerator().getFeed().isFixed(); }

// Row and column are written again after `clear`, so the emptied cell keeps its place on the
// board.
void MainVM::setHexagonEmpty(Hexagon* hexagon, int row, int col) {
    if (!Hexagon::isPresent(hexagon)) return;
    hexagon->clear();
    hexagon->setVisible(false);
    hexagon->setRow(row);
    hexagon->setCol(col);
}

void MainVM::copyCell(Hexagon& to, Hexagon& from) {
    to.copy(from);
    updateActionHexagon(from, to);
}

void MainVM::clearClonedColumn() {
    for (Hexagon* copy : clonedColumn_) Hexagon::free(board_.getContext().getCellPool(), copy);
    clonedColumn_.clear();
}

// Keeps copies of the column as it looks before the shift, because the live cells are overwritten
// before the animation runs. Row and column are set separately from `copy`. The copies stay until
// the next shift or the controller's end, so the animation can go on using them.
void MainVM::cloneColumn(int col) {
    clearClonedColumn();
    for (int row = 0; row < board_.getRows(); ++row) {
        const Hexagon* cell = board_.getHexagon(row, col);
        if (!Hexagon::isPresent(cell)) continue;
        assert(cell->getRow() >= 0 && cell->getCol() >= 0 && "a column cell has its place");
        Hexagon* copy = Hexagon::createHexagon(board_.getContext().getCellPool());
        copy->copy(*cell);
        copy->setRow(cell->getRow());
        copy->setCol(cell->getCol());
        clonedColumn_.push_back(copy);
    }
}

void MainVM::hideBoardViewRow() {
    const int top = board_.getRows() - 1;
    for (int col = 0; col < board_.getCols(); ++col) {
        Hexagon* cell = board_.getHexagon(top, col);
        if (Hexagon::isPresent(cell)) cell->setVisible(false);
    }
}

namespace {

// Whether a column has a hidden cell beyond its outermost visible one, scanning from `from`
// towards the other edge (or has no visible cell at all): then a shift needs no new row.
bool hasRoom(const Board& board, int col, bool fromTop) {
    const int rows = board.getRows();
    bool hidden = false;
    for (int i = 0; i < rows; ++i) {
        const Hexagon* cell = board.getHexagon(fromTop ? rows - 1 - i : i, col);
        if (!Hexagon::isPresent(cell)) continue;
        if (!cell->isVisible()) {
            hidden = true;
            continue;
        }
        // What counts is the cells met before the first visible one. A visible cell at the edge
        // answers false, even with hidden cells further in.
        return hidden;
    }
    return true;
}

} // namespace

void MainVM::addTopRows(int col) {
    if (hasRoom(board_, col, true)) return;
    // As many rows as the column's next cell up needs.
    const int added = Cells::above(Cells::topRow(col, board_.getRows())) + 1 - board_.getRows();
    for (int i = 0; i < added; ++i) {
        board_.addRowTop();
        screen_.boardView->addRowTop(board_);
        // The new row is hidden as a whole; below, the top cell of the shifted column alone is
        // shown.
        hideBoardViewRow();
    }
    Hexagon* top = board_.getHexagon(Cells::topRow(col, board_.getRows()), col);
    assert(Hexagon::isPresent(top) && "the new top row holds a cell of the column");
    if (Hexagon::isPresent(top)) top->setVisible(true);
    screen_.boardView->resizeToCells(false);
}

// The board grows at its top, so room at the bottom is made by adding two rows there and moving
// the content of every column up. The view is moved down by the same growth, which leaves the old
// cells where the player saw them.
void MainVM::addBotRows(int col) {
    if (hasRoom(board_, col, false)) return;
    for (int i = 0; i < 2; ++i) {
        board_.addRowTop();
        screen_.boardView->addRowTop(board_);
    }
    screen_.boardView->resizeToCells(true);
    const int rows = board_.getRows();
    // The copying runs from the top down, so a cell is read before it is overwritten. The two
    // starting rows begin two separate walks along `Cells::below`; pending tokens move along
    // through `copyCell`.
    for (int start = rows - 1; start >= rows - 2; --start) {
        for (int row = start; Cells::below(row) >= 0; row = Cells::below(row)) {
            for (int c = 0; c < board_.getCols(); ++c) {
                Hexagon* to = board_.getHexagon(row, c);
                Hexagon* from = board_.getHexagon(Cells::below(row), c);
                if (Hexagon::isPresent(to) && Hexagon::isPresent(from)) copyCell(*to, *from);
            }
        }
    }
    for (int c = 0; c < board_.getCols(); ++c) {
        const int bottom = Cells::bottomRow(c);
        setHexagonEmpty(board_.getHexagon(bottom, c), bottom, c);
    }
}

// The order is fixed: first make room, since that can move the whole board, then copy the column
// for the animation, then shift the live cells. The cell at the far end is hidden, new or just
// emptied, so overwriting it loses no visible content.
void MainVM::moveColumn(Hexagon& hexagon, bool up) {
    const int col = hexagon.getCol();
    if (up) addTopRows(col);
    else addBotRows(col);
    cloneColumn(col);
    const int rows = board_.getRows();
    const int bottom = Cells::bottomRow(col);
    const int top = Cells::topRow(col, rows);
    // The board may have grown, so its scale is refitted once the slide is over and before the
    // program goes on.
    const std::int32_t lock = obtainWaitLock([this] { screen_.boardView->autoScaleSmooth(!isFeedFixed()); });
    // Every cell takes its neighbour's content before that neighbour is overwritten.
    if (up) {
        for (int row = top; row > bottom; row = Cells::below(row)) {
            Hexagon* to = board_.getHexagon(row, col);
            Hexagon* from = board_.getHexagon(Cells::below(row), col);
            if (Hexagon::isPresent(to) && Hexagon::isPresent(from)) copyCell(*to, *from);
        }
        setHexagonEmpty(board_.getHexagon(bottom, col), bottom, col);
    } else {
        for (int row = bottom; row < top; row = Cells::above(row)) {
            Hexagon* to = board_.getHexagon(row, col);
            Hexagon* from = board_.getHexagon(Cells::above(row), col);
            if (Hexagon::isPresent(to) && Hexagon::isPresent(from)) copyCell(*to, *from);
        }
        setHexagonEmpty(board_.getHexagon(top, col), top, col);
    }
    // The column animation calls back once per copy that has a cell to slide to.
    const int rowStep = Cells::columnStep(!up);
    // The captures must follow the same test as the animation. A copy that would slide off the
    // board gets no callback, and a capture for it would hold the program for good.
    for (const Hexagon* copy : clonedColumn_)
        if (decorations::DecorationsModel::slidesOnBoard(copy->getRow(), rowStep, rows)) locks_.capture(lock);
    if (up) {
        decorations_.moveColumnUp().run(views_, clonedColumn_, board_, 0.3f, 0, releaser(lock));
        decorations_.moveColumnGhostArrow().run(views_, hexagon, Trigger::ARROW_UP);
    } else {
        decorations_.moveColumnDown().run(views_, clonedColumn_, board_, 0.3f, 0, releaser(lock));
        // An arrow on the column's bottom cell shows its ghost one cell up.
        Hexagon* ghost =
            hexagon.getRow() == bottom ? board_.getHexagon(Cells::above(hexagon.getRow()), col) : &hexagon;
        decorations_.moveColumnGhostArrow().run(views_, Hexagon::isPresent(ghost) ? *ghost : hexagon,
                                                Trigger::ARROW_DOWN);
    }
}

// ---- special click modes

void MainVM::saveProgram() {
    originalCodeBlocks_ = arr_;
    programSaved_ = true;
}

// Replaces the click and the resolution and leaves the other blocks in place, so settling and
// tokens work as in normal play. The table is saved first, or there would be nothing to return to.
// The mode is held by pointer and must live until `cancelPlayMode` has disposed of it.
void MainVM::activatePlayMode(SpecialClickMode& mode, CodeBlock click, CodeBlock resolution) {
    saveProgram();
    block(Block::CLICK) = std::move(click);
    block(Block::RESOLVE) = std::move(resolution);
    specialClickMode_ = &mode;
    host_.hidePlayChain();
}

void MainVM::activateSingleClickMode(SpecialClickMode& mode) {
    clicks_.clear();
    activatePlayMode(mode, [this] { return blockSingleClick(); }, [this] { return blockSpecialResolution(); });
}

void MainVM::activateSwapClickMode(SpecialClickMode& mode) {
    activatePlayMode(mode, [this] { return blockSwap(); }, [this] { return blockSpecialResolution(); });
}

// The resolution block of this mode does not search for chains: the clicked group is resolved in
// `AFTER_CHAIN_CLICK`, and what remains is to refill or end the turn.
void MainVM::activateChainClickMode(SpecialClickMode& mode) {
    activatePlayMode(mode, [this] { return blockChainClick(); }, [this] { return blockChainClickSettle(); });
}

void MainVM::cancelPlayMode() {
    assert(programSaved_ && "a play mode was activated");
    if (!programSaved_ || specialClickMode_ == nullptr) return;
    block(Block::CLICK) = originalCodeBlocks_[index(Block::CLICK)];
    block(Block::RESOLVE) = originalCodeBlocks_[index(Block::RESOLVE)];
    specialClickMode_->dispose();
    specialClickMode_ = nullptr;
}

// Keeps the times of the last `MAX_CLICKS` refused clicks. While the list fills up nothing is
// shown; after that the oldest time is dropped per click, and the hint appears when the rest lie
// closer together than `MIN_SECONDS`. Despite that name, the difference compared with it is in
// milliseconds.
void MainVM::registerSpecialClick() {
    const std::int64_t now = host_.getElapsedMillis();
    if (static_cast<int>(clicks_.size()) < MAX_CLICKS) {
        clicks_.push_back(now);
        return;
    }
    clicks_.pop_front();
    clicks_.push_back(now);
    if (clicks_.back() - clicks_.front() >= MIN_SECONDS) return;
    screen_.boardView->disableTouch();
    host_.showSpecialClickHint();
}

// An empty cell counts as a refused click just like a scale that yields nothing. An accepted click
// forgets the earlier refusals.
MainVM::Op MainVM::blockSingleClick() {
    Hexagon& hexagon = *board_.getHexagon(hexagonClicked_->getRow(), hexagonClicked_->getCol());
    if (hexagon.isTaken() && specialClickMode_->clickYieldsCombination(hexagon)) {
        clicks_.clear();
        singleClickDestroy(hexagon);
        return Op::wait(Block::SETTLE);
    }
    registerSpecialClick();
    return Op::done();
}

void MainVM::singleClickDestroy(Hexagon& hexagon) {
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    decorations_.destroyScale().run(views_, hexagon, releaser(lock));
}

// Takes the place of `blockResolve` and runs no generators. Chains are resolved until none is
// left, then the board may be refilled, and the turn ends when no refill is started.
// `fullRefillFailed_` stops the loop of refilling and settling on a board where even a full refill
// offers no click.
MainVM::Op MainVM::blockSpecialResolution() {
    board_.moreChainsFound();
    if (board_.anyChainFound()) {
        updateChainFound();
        return Op::wait(Block::COLLECT_TOKENS);
    }
    if (!fullRefillFailed_ && shouldRefillBoard() && refillBoard()) return Op::wait(Block::SETTLE);
    return endSpecialTurn();
}

MainVM::Op MainVM::endSpecialTurn() {
    fullRefillFailed_ = false;
    generatorsLocked_ = false;
    screen_.morphologyHighlight->update();
    mainVMLog.debug("end of a special click turn");
    board_.checkForGameVictory();
    if (board_.isGameVictory()) {
        paused_ = true;
        return Op::done();
    }
    // The refills have had their turn: a board that still offers no accepted click ends the level.
    if (judgeRoom()) return Op::done();
    host_.resetCascade();
    screen_.boardView->enableTouch();
    return Op::done();
}

// The swap mode's reach, not the board's six-neighbour test: the mode lets two scales change
// places when they are fewer than four rows and two columns apart, which takes in cells three
// rows and one column apart that are no neighbours. Narrowing it would change the mode's rule.
bool MainVM::areNeighborHexagons(const Hexagon& a, const Hexagon& b) {
    // From row 5, column 2, the cell at row 8, column 3 is in reach (3 and 1), the one at row 9,
    // column 2 is not (4).
    return std::abs(a.getRow() - b.getRow()) < 4 && std::abs(a.getCol() - b.getCol()) < 2;
}

// Needs two clicks and keeps the first in `swapHexagon_`. A second click on an empty cell is
// ignored and the selection stays; one on the same scale, out of reach or without a resulting
// combination drops the selection.
MainVM::Op MainVM::blockSwap() {
    Hexagon& hexagon = *board_.getHexagon(hexagonClicked_->getRow(), hexagonClicked_->getCol());
    if (swapHexagon_->isNone()) {
        if (hexagon.isTaken()) selectSwapStartHexagon(hexagon);
        return Op::done();
    }
    Hexagon& start = *board_.getHexagon(swapHexagon_->getRow(), swapHexagon_->getCol());
    if (!hexagon.isTaken()) return Op::done();
    if (&hexagon == &start || !areNeighborHexagons(start, hexagon) ||
        !specialClickMode_->clickYieldsCombination(start, hexagon)) {
        cancelSwap();
        return Op::done();
    }
    mainVMLog.debug("swap {} and {}", start.toString(), hexagon.toString());
    swapHexagons(start, hexagon);
    return Op::wait(Block::SETTLE);
}

void MainVM::selectSwapStartHexagon(Hexagon& hexagon) {
    swapHexagon_ = &hexagon;
    decorations_.swapScale().runStart(views_, hexagon);
}

void MainVM::cancelSwap() {
    swapHexagon_ = &Hexagon::NONE;
    decorations_.swapScale().runCancel(views_);
}

void MainVM::swapHexagons(Hexagon& a, Hexagon& b) {
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    cancelSwap();
    decorations_.swapScale().run(views_, a, b, 0.3f, 0, [this, &a, &b, lock] {
        // Only the scales change places; each cell keeps its token.
        const boards::ScaleKind kind = a.getScaleKind();
        // The first cell's scale was saved above because this line overwrites it. The lock is
        // released after both cells have changed, so settling sees the finished swap.
        a.take(b.getScaleKind());
        b.take(kind);
        swapHexagon_ = &Hexagon::NONE;
        locks_.release(lock);
    });
}

MainVM::Op MainVM::blockChainClick() {
    Hexagon& hexagon = *board_.getHexagon(hexagonClicked_->getRow(), hexagonClicked_->getCol());
    if (hexagon.isTaken() && specialClickMode_->clickOnChain(hexagon)) {
        clicks_.clear();
        chainClickDestroy(hexagon);
        return Op::wait(Block::AFTER_CHAIN_CLICK);
    }
    registerSpecialClick();
    return Op::done();
}

// Finds the group around the clicked scale and plays its destruction. The results are left in the
// board for `updateChainClickFound`, so nothing may evaluate the board again in between.
void MainVM::chainClickDestroy(Hexagon& hexagon) {
    const std::int32_t lock = obtainWaitLock();
    locks_.capture(lock);
    board_.evaluate(hexagon);
    const auto& results = board_.getFindChainResults();
    assert(!results.isEmpty() && "a chain click finds its group");
    if (results.isEmpty()) {
        locks_.release(lock);
        return;
    }
    bool first = true;
    for (Hexagon* cell : results.getAllHexagons()) {
        // There is one capture for the whole group, so the first animation alone carries the
        // releaser. In a group of four, the other three get an empty callback.
        decorations_.destroyScale().run(views_, *cell, first ? releaser(lock) : Decorations::Callback([] {}));
        first = false;
    }
}

// Resolves the clicked group much as `updateChainFound` does, but a column of enemies is not told
// of it. The wait lock is obtained inside `updateChainFoundOnBoard`.
MainVM::Op MainVM::updateChainClickFound() {
    boards::FindChainResults& results = board_.getFindChainResults();
    assert(!results.isEmpty() && "a chain click's group is still found");
    if (!battleSystem_->isNone()) battleSystem_->hitEnemyViaCombinations(results);
    if (!fpuSystem_->isNone()) fpuSystem_->update(results);
    if (!results.isEmpty()) updateChainFoundOnBoard(NO_LOCK, results, true);
    return Op::wait(Block::SETTLE);
}

MainVM::Op MainVM::blockChainClickSettle() {
    if (!fullRefillFailed_ && shouldRefillBoard() && refillBoard()) return Op::wait(Block::SETTLE);
    return endSpecialTurn();
}

// Puts the blade's click block in place of the current one until a scale is destroyed or the blade
// is cancelled. The hover feedback and the program are saved before they are replaced.
void MainVM::activateBanditBlade(std::function<void()> onDestroy, std::function<void()> onDone) {
    banditBladeActivated_ = true;
    banditBladeOnDestroy_ = std::move(onDestroy);
    banditBladeOnDone_ = std::move(onDone);
    originalHoverHighlight_ = screen_.hoverHighlight;
    if (screen_.bladeHoverHighlight) screen_.hoverHighlight = screen_.bladeHoverHighlight;
    saveProgram();
    block(Block::CLICK) = [this] { return blockBanditBlade(); };
    // Using the blade is not a turn: with these two flags the pass after it runs no generators and
    // deals no new chain.
    generatorsLocked_ = true;
    skipPlayChainGeneration_ = true;
}

// The activation flag is cleared first, so a repeated call does nothing and `onDone` runs once per
// activation. The parameter decides whether the end of the current pass deals a new chain.
void MainVM::cancelBanditBlade(bool skipPlayChainGeneration) {
    if (!banditBladeActivated_) return;
    banditBladeActivated_ = false;
    skipPlayChainGeneration_ = skipPlayChainGeneration;
    screen_.hoverHighlight = originalHoverHighlight_;
    if (banditBladeOnDone_) banditBladeOnDone_();
    assert(programSaved_ && "the blade saved the program");
    block(Block::CLICK) = originalCodeBlocks_[index(Block::CLICK)];
}

// Empty cells and unbreakable goals get the ordinary refusal, which can still open a locked door.
// The blade stays out after that, and no use is counted.
MainVM::Op MainVM::blockBanditBlade() {
    Hexagon& hexagon = *board_.getHexagon(hexagonClicked_->getRow(), hexagonClicked_->getCol());
    if (hexagon.isTaken() && !hexagon.isNonBreakableGoal()) {
        host_.countPowerUpUse();
        banditBladeDestroy(hexagon);
        return Op::wait(Block::AFTER_BLADE);
    }
    processNonClickable(hexagon);
    return Op::wait(Block::IDLE);
}

// `onDestroy` runs when the scale's destruction has ended and before the program resumes; `onDone`
// follows from `blockAfterBlade`. The blade and the fireball are shown without holding the
// program.
void MainVM::banditBladeDestroy(Hexagon& hexagon) {
    const std::int32_t lock = obtainWaitLock([this] {
        if (banditBladeOnDestroy_) banditBladeOnDestroy_();
    });
    locks_.capture(lock);
    host_.playSound(LevelHost::Sound::BLADE);
    decorations_.banditBlade().run(views_, hexagon, [] {});
    decorations_.destroyScale().run(views_, hexagon, releaser(lock));
    decorations_.destroyScale().runFireball(views_, hexagon, fpuSystem_->getBladeX() + 10, fpuSystem_->getBladeY() + 50);
}

MainVM::Op MainVM::blockAfterBlade() {
    cancelBanditBlade(true);
    return Op::jump(Block::SETTLE);
}

// ---- refill of the special play modes

bool MainVM::shouldRefillBoard() {
    mainVMLog.debug("refill?");
    if (specialClickMode_ == nullptr) return false;
    // At half full the board is refilled in any case; at 0.6 or more it is refilled when no
    // accepted click is left.
    return specialClickMode_->getFillPercentage() < 0.6f || !specialClickMode_->allowsSpecialClickCombination(board_);
}

// Adds a few scales first and, if that offers no accepted click, clears the board and fills it
// completely. True means that a wait lock is pending and the caller must wait; false means that
// nothing was started.
bool MainVM::refillBoard() {
    SpecialClickMode& mode = *specialClickMode_;
    const bool down = mode.isGoingDown();
    std::vector<Hexagon*> before;
    for (Hexagon* cell : board_.getAllHexagons())
        if (cell->isTaken()) before.push_back(cell);
    mode.fill(8 + board_.getContext().getRandom().nextInt(4), false);
    std::vector<Hexagon*> added;
    // The added scales are found by comparing with the cells taken before the fill, so that the
    // fall shows the new ones alone.
    for (Hexagon* cell : board_.getAllHexagons())
        if (cell->isTaken() && std::find(before.begin(), before.end(), cell) == before.end()) added.push_back(cell);
    if (mode.allowsSpecialClickCombination(board_)) {
        // A refill that placed nothing has nothing to show and would only ask again: the turn ends.
        if (added.empty()) return false;
        const std::int32_t lock = obtainWaitLock();
        locks_.capture(lock);
        decorations_.fallSingleClickMode().run(views_, board_, down, added, 0.3f, 0, releaser(lock));
        return true;
    }
    // No accepted click even so: the board is cleared and filled anew.
    const std::int32_t lock = obtainWaitLock();
    // This capture spans both phases, clearing and falling, so the program stays paused between
    // them. The second lock counts the clearing animations: 30 scales make 30 captures.
    locks_.capture(lock);
    const std::int32_t clearLock = locks_.obtain();
    std::vector<Hexagon*> cleared;
    for (Hexagon* cell : board_.getAllHexagons())
        if (cell->isTaken()) cleared.push_back(cell);
    for (std::size_t i = 0; i < cleared.size(); ++i) locks_.capture(clearLock);
    locks_.attach(clearLock, [this, down, lock] {
        // Runs after the last scale has been cleared and reads the mode at that time, so the mode
        // must stay active until then.
        specialClickMode_->fill(1.0f);
        // A full board that still offers no click is not filled again this turn.
        fullRefillFailed_ = !specialClickMode_->allowsSpecialClickCombination(board_);
        std::vector<Hexagon*> filled;
        for (Hexagon* cell : board_.getAllHexagons())
            if (cell->isTaken()) filled.push_back(cell);
        // With nothing to let fall there would be no callback, so the wait is ended directly.
        if (filled.empty()) locks_.release(lock);
        else decorations_.fallSingleClickMode().run(views_, board_, down, filled, 0.3f, 0, releaser(lock));
    });
    decorations_.fallSingleClickMode().runClearBoard(views_, cleared, 1.8f, 0, releaser(clearLock));
    return true;
}

} // namespace tessaria::controllers
