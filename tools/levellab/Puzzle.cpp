#include "tools/levellab/Puzzle.h"

#include "tools/levellab/LevelLab.h"

#include "game/levels/HeadlessLevel.h"
#include "game/levels/LevelRun.h"
#include "game/levels/LevelTags.h"
#include "game/levels/LevelTrace.h"
#include "platform/core/Error.h"
#include "platform/core/json/Record.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_set>

namespace tools::levellab {

using tessaria::boards::Hexagon;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::boards::VictoryCondition;
using tessaria6::levels::HeadlessLevel;

std::optional<std::string> puzzleRefusal(const tessaria6::LevelQyr& level) {
    const PlayChainDescription description = level.playChainDescription.value_or(PlayChainDescription{});
    const auto feed = description.getFeed();
    if (!feed.isFixed())
        return "its chains are dealt at random (feed " + std::string(feed.name()) + "), so no search can prove it";
    if (!level.generators.empty())
        return "its hazard generator " + std::string(platform::json::enumName(level.generators.front())) +
               " acts at random";
    for (const std::string& tag : level.tags) {
        using Tags = tessaria6::levels::LevelTags;
        for (const auto& keyword : Tags::KEYWORDS) {
            if (!tag.starts_with(keyword.text)) continue;
            if (keyword.kind == Tags::Kind::ENEMY_COLUMN) return "its enemy column attacks at random";
            if (keyword.kind == Tags::Kind::BOSS_BATTLE) return "it is a boss battle";
            if (keyword.kind == Tags::Kind::SPECIAL_CLICK_FILL) return "its special play mode fills the board at random";
            // The search lays chains and nothing else: a move it never makes could win a line
            // it calls lost.
            if (keyword.kind == Tags::Kind::GRAVITY_SWITCH) return "its gravity switch is a move the search does not make";
        }
    }
    for (const auto* cells : {&level.triggers, &level.hiddenTriggers})
        for (const auto& triplet : *cells) {
            const auto trigger = triplet.getTrigger();
            if (trigger && (*trigger == Trigger::KEY || *trigger == Trigger::LOCKED_DOOR))
                return "its keys and doors open cells by a click the search does not make";
        }
    if (level.playMode != tessaria::boards::PlayMode::STANDARD) return "its special play mode lays no chains";
    if (description.getMorphology() != PlayChainDescription::Morphology::STANDARD)
        return "its chains are dealt as shaped pieces, which the search does not turn";
    return std::nullopt;
}

namespace {

// A level without randomness plays the same for every seed; the search and its trace use this one.
constexpr std::uint64_t PUZZLE_SEED = 1;

// The level as the search sees it: built afresh and played through the clicks of a line of play.
class Line {
public:
    Line(const tessaria6::LevelQyr& record, const std::string& source, const tessaria6::levels::LevelPlace& place)
        : record_(record), source_(source), place_(place) {}

    // The level after `clicks`; null when a click is refused or the controller hangs (the play
    // is not one the game allows).
    std::unique_ptr<HeadlessLevel> play(const std::vector<int>& clicks) const {
        auto level = std::make_unique<HeadlessLevel>(record_, source_, place_, PUZZLE_SEED);
        if (!level->settle()) return nullptr;
        for (std::size_t i = 0; i + 1 < clicks.size(); i += 2) {
            if (level->isOver()) return nullptr;
            Hexagon* cell = level->board().getHexagon(clicks[i], clicks[i + 1]);
            if (!Hexagon::isPresent(cell) || !level->mainVM().canPlayOn(*cell)) return nullptr;
            const int before = level->playChain().getNext() + level->host().plays * 1000;
            if (!level->click(*cell)) return nullptr;
            // A click the controller refused leaves the chain where it was.
            if (level->playChain().getNext() + level->host().plays * 1000 == before) return nullptr;
        }
        return level;
    }

private:
    const tessaria6::LevelQyr& record_;
    const std::string& source_;
    tessaria6::levels::LevelPlace place_;
};

// The bytes a position's key takes a cell, and what its entry in the table takes besides
// (the node, the string and the allocator's own).
constexpr std::int64_t KEY_BYTES_PER_CELL = 4;
constexpr std::int64_t POSITION_ENTRY_BYTES = 96;

// What identifies a position: every cell's content and the chains dealt so far.
std::string positionKey(HeadlessLevel& level, int chains) {
    std::string key = std::to_string(chains) + ":";
    // Made to its size: grown a byte at a time, a large board's key would hold up to twice the room.
    key.reserve(key.size() + level.board().getAllHexagons().size() * KEY_BYTES_PER_CELL);
    for (const Hexagon* cell : level.board().getAllHexagons()) {
        key += static_cast<char>('A' + cell->getScaleKind().ordinal());
        key += static_cast<char>('A' + cell->getTrigger().ordinal());
        key += static_cast<char>('A' + cell->getHiddenTrigger().ordinal());
        key += static_cast<char>('0' + (cell->isVisible() ? 1 : 0) + (cell->isPlayable() ? 2 : 0));
    }
    return key;
}

class Search {
public:
    Search(const tessaria6::LevelQyr& record, const std::string& source, const PuzzleOptions& options)
        : line_(record, source, tessaria6::levels::placeOfFile(source)), options_(options) {
        const PlayChainDescription description = *record.playChainDescription;
        chainSize_ = description.getType().getLength();
        const auto sequence = description.getFeed().getAvailableScaleKinds();
        feed_.assign(sequence.begin(), sequence.end());
        totalChains_ = static_cast<int>(feed_.size()) / chainSize_;
        victory_ = record.victoryCondition;
    }

    PuzzleResult run() {
        const auto start = std::chrono::steady_clock::now();
        auto level = line_.play({});
        if (!level) throw platform::Error("", "the level does not settle before its first chain");
        result_.maxPositions =
            options_.maxPositions > 0 ? options_.maxPositions : defaultMaxPositions(level->board().getAllHexagons().size());
        visited_.insert(positionKey(*level, 0));
        result_.positions = 1;
        std::vector<int> clicks;
        if (level->isWon()) {
            result_.solvable = true;
        } else {
            expand(*level, clicks, 0);
        }
        result_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result_;
    }

private:
    // Whether the rest of the feed, from `chains` dealt and laid, can still win on this board.
    // The test holds only where no token can empty or fill a cell, so it is made only there.
    bool canStillWin(HeadlessLevel& level, int chains) const {
        int empty = 0;
        // The scales in sight, which must all leave a clear puzzle, and those on hidden cells,
        // which need not leave but join the groups of their neighbours all the same.
        std::map<int, int> onBoard, hidden;
        for (const Hexagon* cell : level.board().getAllHexagons()) {
            if (cell->getTrigger() != Trigger::DEFAULT || cell->getHiddenTrigger() != Trigger::DEFAULT) return true;
            if (!cell->isVisible()) {
                if (cell->isTaken()) ++hidden[cell->getScaleKind().ordinal()];
            } else if (cell->isTaken()) {
                ++onBoard[cell->getScaleKind().ordinal()];
            } else {
                ++empty;
            }
        }
        const std::size_t dealt = static_cast<std::size_t>(chains * chainSize_);
        if (victory_ == VictoryCondition::COVER) {
            // Each scale still to come fills one cell at most.
            return empty <= static_cast<int>(feed_.size() - dealt);
        }
        if (victory_ == VictoryCondition::CLEAR) {
            // A scale leaves the board only in a group of its colour large enough to conquer.
            std::map<int, int> toCome;
            for (std::size_t i = dealt; i < feed_.size(); ++i) ++toCome[feed_[i].ordinal()];
            const int group = level.board().getCombination().length;
            for (const auto& [kind, count] : onBoard)
                if (count + hidden[kind] + toCome[kind] < group) return false;
        }
        return true;
    }

    // Every way of laying the dealt chain: ordered paths of free cells, each next to the one
    // before, each cell taking its slot's colour. The level decides which of them it takes.
    std::vector<std::vector<int>> candidates(HeadlessLevel& level) const {
        std::vector<std::vector<int>> out;
        auto& board = level.board();
        const auto& chain = level.playChain();
        std::vector<Hexagon*> path;
        std::function<void(Hexagon*)> extend = [&](Hexagon* cell) {
            const int slot = static_cast<int>(path.size());
            if (!board.isHexagonReleased(cell) || !board.isHexagonPlayScaleCompatible(cell, chain.getScaleKind(slot)))
                return;
            for (const Hexagon* used : path)
                if (used == cell) return;
            path.push_back(cell);
            if (static_cast<int>(path.size()) == chain.getChainSize()) {
                std::vector<int> clicks;
                for (const Hexagon* c : path) clicks.insert(clicks.end(), {c->getRow(), c->getCol()});
                out.push_back(std::move(clicks));
            } else {
                std::array<Hexagon*, tessaria::boards::Board::MAX_ADJACENT_HEXAGONS> next{};
                board.getAdjacentHexagons(*cell, next);
                for (Hexagon* n : next)
                    if (Hexagon::isPresent(n)) extend(n);
            }
            path.pop_back();
        };
        for (Hexagon* cell : board.getAllHexagons())
            if (level.mainVM().canPlayOn(*cell)) extend(cell);
        return out;
    }

    void expand(HeadlessLevel& level, std::vector<int>& clicks, int chains) {
        // A line as long as the shortest win already found cannot give a shorter one.
        if (result_.solvable && chains + 1 >= result_.chains) return;
        for (const auto& chain : candidates(level)) {
            // Lines are left to try, but no position more may be met.
            if (result_.positions >= result_.maxPositions) result_.gaveUp = true;
            if (result_.gaveUp) return;
            ++result_.plays;
            const std::size_t before = clicks.size();
            clicks.insert(clicks.end(), chain.begin(), chain.end());
            auto next = line_.play(clicks);
            if (next && (!options_.transpositions || visited_.insert(positionKey(*next, chains + 1)).second)) {
                ++result_.positions;
                if (next->isWon()) {
                    if (!result_.solvable || chains + 1 < result_.chains) {
                        result_.solvable = true;
                        result_.chains = chains + 1;
                        result_.clicks = clicks;
                    }
                } else if (!next->isLost() && chains + 1 < totalChains_ &&
                           (!options_.prune || canStillWin(*next, chains + 1))) {
                    expand(*next, clicks, chains + 1);
                }
            }
            clicks.resize(before);
            if (result_.solvable && chains + 1 >= result_.chains) return;
        }
    }

    Line line_;
    PuzzleOptions options_;
    int chainSize_ = 3;
    int totalChains_ = 0;
    std::vector<ScaleKind> feed_;
    VictoryCondition victory_ = VictoryCondition::STANDARD;
    std::unordered_set<std::string> visited_;
    PuzzleResult result_;
};

} // namespace

std::int64_t defaultMaxPositions(std::size_t cells) {
    const std::int64_t entry = static_cast<std::int64_t>(cells) * KEY_BYTES_PER_CELL + POSITION_ENTRY_BYTES;
    return std::max<std::int64_t>(1, POSITION_TABLE_BYTES / entry);
}

PuzzleResult solvePuzzle(const tessaria6::LevelQyr& level, const std::string& source, const PuzzleOptions& options) {
    if (const auto refusal = puzzleRefusal(level)) throw platform::Error(source, "not a puzzle: " + *refusal);
    return Search(level, source, options).run();
}

bool puzzle(const platform::FileHandle& file, const platform::FileHandle& traceFile, std::ostream& out,
            std::int64_t maxPositions) {
    refuseWritingOverLevel(file, traceFile);
    const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(file);
    const std::string path = file.pathString();
    const PuzzleResult result = solvePuzzle(record, path, {.maxPositions = maxPositions});
    if (result.gaveUp) {
        const std::string bound = maxPositions > 0 ? "the bound --max-positions gives"
                                                   : "the most positions of this board the search keeps in " +
                                                         std::to_string(POSITION_TABLE_BYTES >> 20) +
                                                         " MB; --max-positions sets another bound";
        out << path << ": gave up at " << result.maxPositions << " positions (" << bound << "), " << result.plays
            << " chains tried in " << result.seconds
            << " s, with lines still to search: whether the level can be won is not known\n";
        if (result.solvable)
            out << "a win in " << result.chains << " chains was found, but not proven the shortest: no trace written\n";
        return false;
    }
    out << path << ": " << (result.solvable ? "solvable" : "not solvable") << ", " << result.positions
        << " positions searched (" << result.plays << " chains tried) in " << result.seconds << " s\n";
    if (record.allowsPowers)
        out << "the level allows hero powers, which the search does not use: the answer holds for chains alone\n";
    if (!result.solvable) return false;
    tessaria6::levels::LevelTrace trace;
    trace.level = std::filesystem::relative(std::filesystem::absolute(file.path()),
                                            std::filesystem::absolute(traceFile.path()).parent_path())
                      .generic_string();
    trace.seed = static_cast<std::int64_t>(PUZZLE_SEED);
    trace.clicks = result.clicks;
    trace.outcome = std::string(tessaria6::levels::LevelTrace::WIN);
    trace.turns = result.chains;
    trace.write(traceFile);
    out << "shortest win: " << result.chains << " chains, in " << traceFile.pathString() << "\n";
    return true;
}

} // namespace tools::levellab
