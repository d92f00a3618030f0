/*
 * Builds boards from level records, has the automatic player play them many times, and saves a
 * level with its shortest winning run. The level record is what everything is rebuilt from:
 * reset() makes chain, board, target and evaluators anew, so one run leaves nothing on the board
 * for the next. A level enters through load(), which also drops the previous batch's results.
 * solveWrapper() then calls solve() per run and collects the counts and best sequences that save()
 * writes. autorun() strings generate, solveWrapper and save together for a folder of definitions.
 */
#include "game/turk/TurkLab2.h"

#include "game/turk/AdvancedTurk.h"
#include "game/turk/TurkSolution.h"
#include "platform/core/Error.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/GravityStabilizer.h"
#include "series/boards/PlayChainGenerator.h"

#include <cassert>
#include <charconv>
#include <chrono>
#include <functional>
#include <thread>

namespace tessaria6::turk {

using namespace tessaria::boards;

// ---- files ----------------------------------------------------------------------------------------

namespace {

bool isNumber(std::string_view text) {
    // Nine digits at most keep the value below 1,000,000,000, which fits a 32-bit int, so
    // definitionKey needs no overflow check after from_chars.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::string LabFiles::levelName(int level, int sublevel) {
    return std::to_string(level) + std::string(LEVEL_SEPARATOR) + std::to_string(sublevel) + std::string(EXTENSION);
}

std::string LabFiles::solutionName(int level, int sublevel) {
    return std::to_string(level) + std::string(LEVEL_SEPARATOR) + std::to_string(sublevel) +
           std::string(SOLUTION_ENDING) + std::string(EXTENSION);
}

platform::FileHandle LabFiles::solutionOf(const platform::FileHandle& levelFile) {
    return levelFile.sibling(levelFile.nameWithoutExtension() + std::string(SOLUTION_ENDING) + std::string(EXTENSION));
}

bool LabFiles::isLevelFileName(std::string_view name) {
    if (!name.ends_with(EXTENSION)) return false;
    name.remove_suffix(EXTENSION.size());
    const auto hyphen = name.find(LEVEL_SEPARATOR);
    // Skips exactly one character past the separator, so LEVEL_SEPARATOR has to stay one character
    // long. Both parts must be plain digits, so a second separator in the name fails too.
    return hyphen != std::string_view::npos && isNumber(name.substr(0, hyphen)) && isNumber(name.substr(hyphen + 1));
}

std::optional<int> LabFiles::definitionKey(const platform::FileHandle& file) {
    const std::string stem = file.nameWithoutExtension();
    if (!isNumber(stem)) return std::nullopt;
    int key = 0;
    std::from_chars(stem.data(), stem.data() + stem.size(), key);
    return key;
}

LabFolders LabFolders::in(const platform::FileHandle& root) {
    return {root.child("levels"), root.child("definitions"), root.child("output")};
}

// ---- the lab ----------------------------------------------------------------------------------------

class TurkLab2::NullTargetView final : public Target::View {
public:
    void update(Target::Operation, const Hexagon*) override {}
};

TurkLab2::TurkLab2(platform::Random& random)
    : random(random), context(random), targetView(std::make_unique<NullTargetView>()), randomLevel(random) {
    level.rows = 10;
    level.cols = 10;
    reset();
}

TurkLab2::~TurkLab2() {
    // The board was handed this chain in reset(), so it goes first.
    board.reset();
    playChain.reset();
}

void TurkLab2::forgetBatch() {
    // saveSolution writes the best sequences of a played batch; if they were left in place, those
    // of the previous level would be saved beside the new one.
    batchPlayed = false;
    victories = losses = overplays = 0;
    bestPlaychainSequence.clear();
    bestPlaySequence.clear();
}

void TurkLab2::load(LevelQyr record, std::optional<platform::FileHandle> from) {
    level = std::move(record);
    source = std::move(from);
    forgetBatch();
    reset();
}

void TurkLab2::generate() {
    load(randomLevel.create());
    log.info("random level of {} x {}", level.rows, level.cols);
}

void TurkLab2::generate(const Definition& definition) {
    load(randomLevel.create(definition));
    log.info("random level of {} x {}", level.rows, level.cols);
}

void TurkLab2::read(const platform::FileHandle& levelFile) {
    LevelQyr record = LevelQyr::read(levelFile);
    // Tested on the record before load(), so a file refused here leaves the current level and its
    // batch untouched. The capture check further down needs the built board, so when that one
    // throws the new level is already in place.
    if (record.rows < 1 || record.rows > Definition::MAX_ROWS || record.cols < 1 || record.cols > Definition::MAX_COLS)
        throw platform::Error(levelFile.pathString(),
                              "a board of " + std::to_string(record.rows) + " x " + std::to_string(record.cols) +
                                  " cells; the lab plays boards of 1 x 1 to " + std::to_string(Definition::MAX_ROWS) +
                                  " x " + std::to_string(Definition::MAX_COLS));
    if (const auto problem = record.negativeGoal()) throw platform::Error(levelFile.pathString(), *problem);
    load(std::move(record), levelFile);
    if (const auto problem = GoalGenericCollect::captureTokenWithoutScale(*board))
        throw platform::Error(levelFile.pathString(), *problem);
}

bool TurkLab2::read(const platform::FileHandle& levels, int levelNumber, int sublevel) {
    const platform::FileHandle file = levels.child(LabFiles::levelName(levelNumber, sublevel));
    if (!file.exists()) {
        log.error("{}: there is no such level file", file.pathString());
        return false;
    }
    read(file);
    log.info("{} read", file.pathString());
    return true;
}

// ---- building the board ---------------------------------------------------------------------------

void TurkLab2::reset() {
    // The order matters: the old board goes before the chain it was given is replaced, the board
    // is filled before the target counts its tokens, and the evaluators refer to this very board
    // and chain, so they are installed again after each rebuild.
    board.reset();
    createPlayChain();
    board = std::make_unique<Board>(context, level.rows, level.cols);
    createBoard();
    board->set(*playChain);
    createTarget();
    setupStabilizer(level);
    installEvaluators();
}

void TurkLab2::createBoard() {
    board->hideCells(level.hidden);
    board->setNonPlayable(level.nonPlayable);
    board->setCombination(level.combination);
    struct List {
        const HexagonTripletSet& set;
        std::string_view name;
    };
    for (const List& list : {List{level.restriction, "restriction"}, List{level.triggers, "triggers"},
                             List{level.hiddenTriggers, "hiddenTriggers"}, List{level.initialScaleSet, "initialScaleSet"}}) {
        for (const HexagonTriplet& entry : list.set) {
            Hexagon* cell = board->getHexagon(entry.row, entry.col);
            if (!Hexagon::isPresent(cell)) {
                log.info("column {}, row {} of {} lies on no cell: skipped", entry.col, entry.row, list.name);
                continue;
            }
            const auto kind = entry.getScaleKind();
            const auto token = entry.getTrigger();
            // list.set refers to the level's own set, so comparing addresses tells which list this
            // is. An entry whose value does not suit its list, such as a restriction without a
            // scale kind, falls through to the log line and changes nothing.
            if (&list.set == &level.restriction && kind) cell->setRestricted(*kind);
            else if (&list.set == &level.triggers && token) cell->setTrigger(*token);
            else if (&list.set == &level.hiddenTriggers && token) cell->setHiddenTrigger(*token);
            else if (&list.set == &level.initialScaleSet && kind) cell->take(*kind);
            else log.info("column {}, row {} of {} holds a value of another kind: skipped", entry.col, entry.row, list.name);
        }
    }
}

void TurkLab2::createPlayChain() {
    // The default goes into level itself, so later resets use the same description. The chain and
    // its generator are made anew on each reset, so what one run used up does not carry over to
    // the next.
    if (!level.playChainDescription)
        level.playChainDescription = PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                                          PlayChainDescription::Feed::RANDOM,
                                                          PlayChainDescription::Morphology::STANDARD);
    playChain = std::make_unique<PlayChain>(PlayChainGenerator::create(*level.playChainDescription, context));
}

void TurkLab2::createTarget() {
    target = Target();
    // Cloned so that a run's progress stays out of level.goals, from which the next reset starts
    // again.
    for (const auto& goal : level.goals) target.addGoal(goal->cloneFrom(*goal));
    target.setView(targetView.get());
    const int covers = GoalGenericCollect::getGoalCount(*board, Trigger::COVER_GOAL);
    const int rocks = GoalGenericCollect::getGoalCount(*board, Trigger::ROCK_GOAL);
    const int skulls = GoalGenericCollect::getGoalCount(*board, Trigger::SKULL_GOAL);
    if (covers > 0) target.addGoal(std::make_unique<GoalCover>(covers));
    if (rocks > 0) target.addGoal(std::make_unique<GoalRock>(rocks));
    if (skulls > 0) target.addGoal(std::make_unique<GoalSkull>(skulls));
    for (ScaleKind kind : ScaleKind::VALUES) {
        const int captures = GoalGenericCollect::getGoalCount(*board, Trigger::CAPTURE_GOAL, kind);
        if (captures > 0) target.addGoal(std::make_unique<GoalCapture>(kind, captures));
    }
    // settle() reports periphery cells to the target only when they carry this mark, which is how
    // a rock next to a chain gets conquered without being part of it. Rocks that are no goal are
    // marked as well.
    for (Hexagon* cell : board->getAllHexagons())
        if (cell->getTrigger() == Trigger::ROCK_GOAL || cell->getTrigger() == Trigger::ROCK_NON_GOAL)
            cell->setPeripherySensible(true);
}

void TurkLab2::setupStabilizer(const LevelQyr& record) { board->set(context.getStabilizer(record.stabilizer)); }

void TurkLab2::installEvaluators() {
    // b and chain are references, so capturing them by reference binds the lambdas to the board
    // and chain objects, not to locals of this function. They hold until reset() replaces both.
    Board& b = *board;
    PlayChain& chain = *playChain;
    // Lost when the chains run out with the goal still open (done: covered, or clean).
    auto runsOut = [&chain](std::function<bool()> done, Board::LostCondition condition) {
        return [&chain, done = std::move(done), condition] {
            // The goal is tested first, so a board finished with its last chain is not lost. An
            // exhausted generator is not enough either: the chain already drawn may still have
            // scales to lay.
            if (done()) return Board::LostCondition::NONE;
            return chain.getGenerator().isExhausted() && chain.isPlayCompleted() ? condition
                                                                                 : Board::LostCondition::NONE;
        };
    };
    switch (level.victoryCondition) {
    case VictoryCondition::STANDARD:
        b.setVictoryEvaluator([this] { return target.reached(); });
        b.setLostEvaluator([&b] { return b.isStalled() ? Board::LostCondition::STALLED : Board::LostCondition::NONE; });
        break;
    case VictoryCondition::COVER:
        b.setVictoryEvaluator([&b] { return b.isCovered(); });
        b.setLostEvaluator(runsOut([&b] { return b.isCovered(); }, Board::LostCondition::PLAYCHAIN_EXHAUSTED_COVER));
        break;
    case VictoryCondition::CLEAR:
        // A clean board alone is not a win here: the generator must have run out too, otherwise a
        // board cleared early would end the game.
        b.setVictoryEvaluator([&b, &chain] { return b.isClean() && chain.getGenerator().isExhausted(); });
        b.setLostEvaluator(runsOut([&b] { return b.isClean(); }, Board::LostCondition::PLAYCHAIN_EXHAUSTED_CLEAR));
        break;
    }
}

// ---- playing ------------------------------------------------------------------------------------------

void TurkLab2::stabilize() {
    board->stabilize();
    // What fell off the board is conquered, once: the record is only the last settling's.
    Stabilizer& stabilizer = board->getStabilizer();
    // The cast below is valid only for the gravity stabilizers, so the type is established first,
    // by comparing addresses with the context's own. With another stabilizer nothing is reported
    // as fallen.
    if (&stabilizer != &context.getStabilizer(Stabilizer::Type::GRAVITY_DOWN) &&
        &stabilizer != &context.getStabilizer(Stabilizer::Type::GRAVITY_UP))
        return;
    for (const Hexagon* fallen : static_cast<Stabilizer::GravityStabilizer&>(stabilizer).getFallFromBoardRecordCloned())
        target.hexagonConquered(*fallen);
}

void TurkLab2::settle() {
    FindChainResults& results = board->getFindChainResults();
    // Repeats because releasing cells can unsettle the board, and the next settling can form new
    // chains. The continue jumps to the loop's condition, so the loop ends when no chain is found
    // and the board is stable.
    do {
        if (!board->isStable()) stabilize();
        board->evaluate();
        if (results.isEmpty()) continue;
        // Periphery and conquests are worked out for all chains before the first cell is released,
        // so the target sees the cells as they were when the chains formed. Releasing in the same
        // pass would change cells still to be reported.
        results.computePeriphery(*board);
        for (const auto& chain : results.getChains())
            for (const Hexagon* cell : chain) target.hexagonConquered(*cell);
        for (const Hexagon* cell : results.getPeriphery())
            if (cell->isPeripherySensible()) target.hexagonConquered(*cell);
        for (const auto& chain : results.getChains())
            for (Hexagon* cell : chain) {
                cell->release();
                // A cover or capture token is spent once its cell is conquered; left in place, it
                // could be counted again with a later chain on that cell.
                if (cell->isCoverGoal() || cell->isCaptureGoal()) cell->setTrigger(Trigger::DEFAULT);
            }
    } while (!board->isStable());
}

void TurkLab2::solve() {
    if (!board) return;
    playChain->nextChain();
    AdvancedTurk player(*board, target, random);
    plays = 0;
    playchainSequence.clear();
    playSequence.clear();
    if (!board->isStable()) stabilize();
    while (!board->isGameLost()) {
        // plays counts turns, including those that laid nothing, so the limit also ends a run in
        // which no play fits and the board is not declared lost.
        if (board->isGameVictory() || plays >= MAX_PLAYS) break;
        player.findValidPlays();
        player.analyze();
        player.play();
        // A turn without a play lays nothing and records nothing.
        if (!player.getPlay().isNone()) {
            // Read before nextChain() below moves the chain on. Each play adds one entry per scale
            // to both sequences, so they stay equally long and entry i of one belongs to entry i
            // of the other.
            for (int i = 0; i < playChain->getChainSize(); ++i) {
                const Hexagon* cell = playChain->getScalePlayLocation(i);
                assert(Hexagon::isPresent(cell) && "a laid slot has its cell");
                playSequence.push_back({cell->getRow(), cell->getCol()});
                playchainSequence.push_back(playChain->getScaleKind(i));
            }
        }
        settle();
        playChain->nextChain();
        // The verdict falls on the settled board with the next chain already drawn, and the loop
        // acts on it before another turn starts.
        board->checkForGameLost();
        board->checkForGameVictory();
        ++plays;
    }
}

void TurkLab2::solveWrapper(int runs, int maxPlays) {
    MAX_PLAYS = maxPlays;
    victories = losses = overplays = 0;
    bestPlaychainSequence.clear();
    bestPlaySequence.clear();
    reset();
    for (int run = 1; run <= runs; ++run) {
        log.info("----------------");
        log.info("run {}", run);
        solve();
        // Lost is tested before won, and the limit last, so a win on the last permitted play
        // counts as a win.
        if (board->isGameLost()) {
            ++losses;
        } else if (board->isGameVictory()) {
            ++victories;
            // Only a strictly shorter run takes over, so the first of equal ones stays. Sizes
            // count scales, not plays: with 3 scales per play, 36 entries are 12 plays.
            if (bestPlaySequence.empty() || playSequence.size() < bestPlaySequence.size()) {
                bestPlaySequence = playSequence;
                bestPlaychainSequence = playchainSequence;
            }
        } else if (plays >= maxPlays) {
            ++overplays;
        }
        reset();
    }
    batchPlayed = true;
    log.info("----------------");
    log.info("{} x {}: {} lost, {} won, {} over the play limit, best run {} plays", level.rows, level.cols, losses,
             victories, overplays, bestPlaySequence.size() / static_cast<std::size_t>(playChain->getChainSize()));
    log.info("----------------");
}

// ---- files --------------------------------------------------------------------------------------------

void TurkLab2::save(const platform::FileHandle& levelFile, int levelNumber, int sublevel) {
    const PlayChainDescription::Type type = playChain->getGenerator().getType();
    if (level.playMode != PlayMode::STANDARD && type.getAvailableScaleKinds().size() < 6)
        log.info("warning: level {}-{}: a play mode other than STANDARD with fewer than six colours", levelNumber, sublevel);
    levelFile.parent().mkdirs();
    platform::writeAtomically(levelFile, level.toText(), {.keepBackup = false});
    log.info("level {}-{} written", levelNumber, sublevel);
    // Must come before source is set: saveSolution compares the old source with levelFile to tell
    // whether a solution already lying there belongs to this level.
    saveSolution(levelFile);
    source = levelFile;
}

// Three outcomes: a batch with a winning sequence writes it; a batch without one, or an unplayed
// level saved to a file other than its source, removes the solution lying there; an unplayed level
// saved back to its source leaves that solution alone.
void TurkLab2::saveSolution(const platform::FileHandle& levelFile) {
    const PlayChainDescription::Type type = playChain->getGenerator().getType();
    const platform::FileHandle solutionFile = LabFiles::solutionOf(levelFile);
    if (batchPlayed && !bestPlaySequence.empty()) {
        TurkSolution solution;
        solution.pcType = type;
        solution.playchain = bestPlaychainSequence;
        for (const Position& p : bestPlaySequence) {
            solution.hexagons.push_back(p.row);
            solution.hexagons.push_back(p.col);
        }
        solution.setStats(victories, losses, overplays);
        assert(victories > 0 && !solution.problem() && "a solution of whole chains, a cell per scale");
        solution.write(solutionFile);
        log.info("{} written", solutionFile.pathString());
    } else if (batchPlayed || source != levelFile) {
        // No run of this level was won, or none was played: what lies there belongs to no level.
        if (solutionFile.exists()) solutionFile.remove();
        log.info("no solution for {}", levelFile.pathString());
    }
}

void TurkLab2::save(const LabFolders& folders, int levelNumber, int sublevel) {
    save(folders.levels.child(LabFiles::levelName(levelNumber, sublevel)), levelNumber, sublevel);
}

std::map<int, TurkLab2::Definition> TurkLab2::readDefinitions(const platform::FileHandle& folder) {
    std::map<int, Definition> definitions;
    for (const platform::FileHandle& file : folder.list(LabFiles::EXTENSION)) {
        const auto key = LabFiles::definitionKey(file);
        if (!key) throw platform::Error(file.pathString(), "a definition file is named by its number, as 3.json");
        // A bad name stops the whole read, and autorun lets the error through before it has made a
        // run folder. Names such as 3 and 03 give the same key, and the one read later replaces
        // the earlier.
        definitions[*key] = Definition::read(file);
    }
    return definitions;
}

std::optional<platform::FileHandle> TurkLab2::autorun(const LabFolders& folders) {
    if (!folders.output.isDirectory()) {
        log.error("{}: there is no output folder", folders.output.pathString());
        return std::nullopt;
    }
    if (folders.definitions.isDirectory()) {
        autorunConfig = readDefinitions(folders.definitions);
    } else {
        // The definitions of an earlier batch are not this one's.
        autorunConfig.clear();
        // Not fatal: the batch goes on with no definitions, so an empty run folder is still made
        // and returned.
        log.error("{}: there is no definitions folder", folders.definitions.pathString());
    }

    // The entry count is only a first guess at an unused number, since other entries count too and
    // folders may have been removed. With 3 entries it tries 4, then 5 and so on until the name is
    // unused.
    std::size_t number = folders.output.list().size() + 1;
    platform::FileHandle runFolder = folders.output.child(std::string(LabFiles::RUN_FOLDER_PREFIX) + std::to_string(number));
    while (runFolder.exists())
        runFolder = folders.output.child(std::string(LabFiles::RUN_FOLDER_PREFIX) + std::to_string(++number));
    runFolder.mkdirs();
    log.info("{} definitions", autorunConfig.size());

    for (const auto& [key, definition] : autorunConfig) {
        for (int i = 1; i <= definition.count; ++i) {
            generate(definition);
            solveWrapper(definition.maxRuns, definition.maxPlays);
            // A level without a win is dropped but keeps its number: with a count of 3 and the
            // second unwon, sublevels 1 and 3 are saved.
            if (victories <= 0) continue;
            if (pauseBeforeSave > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(pauseBeforeSave));
            save(runFolder.child(LabFiles::levelName(key, i)), key, i);
        }
    }
    return runFolder;
}

} // namespace tessaria6::turk
