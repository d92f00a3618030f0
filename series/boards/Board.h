#pragma once
// The rules engine of one played level: the grid of cells, the laying of the current play chain
// one click at a time, which cells may take the next scale, the groups conquered (chain finding),
// whether the next chain fits anywhere at all (the stall test), and the level's loss and victory
// through two replaceable evaluators. It also holds the settling rule and the hazard generators,
// which it only stores and hands on. The board draws nothing.
//
// Absent cells are null pointers: `getHexagon` answers null outside the grid, and every test
// treats an absent cell (or `Hexagon::NONE`) as unavailable.

#include "series/boards/BoardContext.h"
#include "series/boards/Cells.h"
#include "series/boards/Combination.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/PairSet.h"
#include "series/boards/PlayChain.h"
#include "series/boards/ScaleChain.h"
#include "series/boards/Stabilizer.h"

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

// The board screen's objects that a generator step hands on to the decorations; the board
// only passes pointers to them and never sees their definitions.
namespace tessaria::views {
class SFX;
class BoardView;
} // namespace tessaria::views
namespace tessaria::actors {
class Layer;
} // namespace tessaria::actors

namespace tessaria::boards {

class Board {
public:
    // Why a level is lost; `NONE` while it is not. PLAYCHAIN_EXHAUSTED_STANDARD: a fixed feed used
    // up on a level won by its goals, with a goal still open.
    enum class LostCondition {
        STALLED,
        FLOODED,
        PLAYCHAIN_EXHAUSTED_COVER,
        PLAYCHAIN_EXHAUSTED_CLEAR,
        PIT_MAX_TURNS_REACHED,
        PLAYCHAIN_EXHAUSTED_STANDARD,
        NONE
    };

    // What the board asks of a hazard generator: it stores them in the order added, attaches each
    // once, and disposes them with itself. The turn controller makes them act through `generate`;
    // the generators themselves say what else they do.
    class Generator {
    public:
        // The effect registry, the animation layer and the board view, passed on untouched to the
        // decorations; all null when the board runs without a display.
        struct Views {
            views::SFX* sfx = nullptr;
            actors::Layer* layer = nullptr;
            views::BoardView* boardView = nullptr;
        };

        virtual ~Generator() = default;
        virtual void attach(Board& board) = 0;
        // One turn's action. True when the generator acted: `onDone` is then called exactly once,
        // when its animation ends (a generator without an animation may call it before returning).
        // False when nothing happened: `onDone` is never called. A generator that never acts need
        // not override it.
        virtual bool generate(std::function<void()> onDone, const Views& views) {
            (void)onDone;
            (void)views;
            return false;
        }
        virtual void dispose() = 0;
    };

    using LostEvaluator = std::function<LostCondition()>;
    using VictoryEvaluator = std::function<bool()>;

    static constexpr int MAX_ADJACENT_HEXAGONS = Cells::NEIGHBOURS;
    // Turns given to a gray block laid with a chain.
    static constexpr int defaultAutoCounter = 6;

    using Coordinates = std::array<int, MAX_ADJACENT_HEXAGONS>;

    Board(BoardContext& context, int rows, int cols);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // ---- set-up
    // The chain must outlive its use by this board (the level hub owns it).
    void set(PlayChain& playChain) { playChain_ = &playChain; }
    // Installs the settling rule and attaches it to this board.
    void set(Stabilizer& stabilizer);
    void setCombination(const Combination& combination) { combination_ = combination; }
    // Adding a generator twice does nothing.
    void addGenerator(Generator& generator);
    // Positions without a cell are ignored.
    void hideCells(const PairSet& cells);
    void setNonPlayable(const PairSet& cells);
    void setLostEvaluator(LostEvaluator evaluator) { lostEvaluator_ = std::move(evaluator); }
    void setVictoryEvaluator(VictoryEvaluator evaluator) { victoryEvaluator_ = std::move(evaluator); }
    // Forgets the last loss and victory and puts the default evaluators back.
    void reset();

    // ---- the grid
    Hexagon* getHexagon(int row, int col) const {
        if (row < 0 || row >= getRows() || col < 0 || col >= getCols()) return nullptr;
        return cells_.get(row, col);
    }
    const HexagonSet& getAllHexagons() const { return cells_.getHexagons(); }
    int getRows() const { return cells_.getRows(); }
    int getCols() const { return cells_.getCols(); }
    Cells& getCells() { return cells_; }
    const Cells& getCells() const { return cells_; }
    // The positions of the six neighbours, in the fixed order.
    static void loadAdjacentCoordinates(const Hexagon& hexagon, Coordinates& rows, Coordinates& cols);
    // The cells at those positions (null where the grid has none): `getHexagon` of each, read
    // from the board's copy of the grid's layout (which this call may bring up to date: like
    // every board operation, it runs on the board's one thread).
    void getAdjacentHexagons(const Hexagon& hexagon, std::array<Hexagon*, MAX_ADJACENT_HEXAGONS>& out) const;
    // Every cell of the grid next to one of `cells` that is not itself one of them, once each, in
    // the order found (the given cells in order, each one's neighbours in the fixed order).
    void collectPeriphery(std::span<Hexagon* const> cells, std::vector<Hexagon*>& out) const;
    void addRowTop() { cells_.addRowTop(); }
    void addColumnRight() { cells_.addColumnRight(); }
    void removeRowTop() { cells_.removeRowTop(); }
    void removeColumnRight() { cells_.removeColumnRight(); }

    // ---- playing (driven by the turn controller)
    bool canPlayOn(const Hexagon* hexagon) const { return isHexagonAvailable(hexagon); }
    void play(Hexagon& hexagon) { play(hexagon, [] {}); }
    // Lays the next scale on h; `onComplete` runs once, at once, when this scale completes the chain.
    void play(Hexagon& hexagon, const std::function<void()>& onComplete);
    // Takes back this turn's cells from the last laid down to h (tokens the chain brought come off;
    // scales stay for the caller to release). A cell not laid this turn changes nothing.
    void cancelPlayUpTo(const Hexagon& hexagon);
    const ScaleChain& getCurrentChain() const { return currentChain_; }
    const std::vector<Hexagon*>& getCancelledHexagons() const { return cancelledHexagons_; }
    const std::vector<Hexagon*>& getAdjacentHexagons() const { return adjacentHexagons_; }
    // `Hexagon::NONE` before the first scale is laid.
    const Hexagon& getLastPlayedHexagon() const { return *lastPlayedHexagon_; }
    bool isHexagonInCurrentPlayChain(const Hexagon* hexagon) const { return currentChain_.contains(hexagon); }
    bool hexagonInAdjacentArray(const Hexagon* hexagon) const;
    void setupNextPlay() { markAdjacentHexagons(*lastPlayedHexagon_); }
    // Marks the neighbours of h that may take the next scale.
    void markAdjacentHexagons(const Hexagon& hexagon);
    void clearAdjacentHexagons();
    void clearBoardChains() { currentChain_.clear(); }
    void closePlay();

    // ---- availability of a cell for the next slot
    // Visible, empty, not occupied by a token, playable.
    bool isHexagonReleased(const Hexagon* hexagon) const;
    bool isHexagonPlayScaleCompatible(const Hexagon* hexagon) const;
    bool isHexagonPlayScaleCompatible(const Hexagon* hexagon, ScaleKind kind) const;
    // A slot carrying a token goes only onto a cell without one.
    bool isHexagonPlayScaleItemCompatible(const Hexagon* hexagon, Trigger trigger) const;
    bool isHexagonPlayScaleArrowCompatible(const Hexagon* hexagon, Trigger trigger) const;
    bool isHexagonMorphologyCompatible(const Hexagon* hexagon) const;
    bool isHexagonMorphologyCompatible(int index, const Hexagon& from, const Hexagon& to) const;
    bool isHexagonAdjacent(const Hexagon* hexagon) const;
    bool isHexagonClearedAndCompatible(const Hexagon* hexagon) const;
    bool isHexagonAvailable(const Hexagon* hexagon) const;
    bool isHexagonCleared(const Hexagon* hexagon) const;

    // ---- chain search
    // Every group of the board large enough to conquer, in scan order.
    void moreChainsFound();
    void evaluate() { moreChainsFound(); }
    // The group through h alone.
    void evaluate(Hexagon& hexagon);
    void findChainsIncluding(Hexagon& hexagon);
    bool anyChainFound() const { return !findChainResults_.isEmpty(); }
    FindChainResults& getFindChainResults() { return findChainResults_; }
    const FindChainResults& getFindChainResults() const { return findChainResults_; }

    // ---- stall test
    // Whether the last `remaining` slots of the chain can be laid, starting on h.
    bool canStartChain(const Hexagon* hexagon, int remaining);
    // True when the whole chain fits nowhere on the board.
    bool isStalled();

    // ---- level state
    void checkForGameLost();
    void checkForGameVictory() { victoryReached_ = victoryEvaluator_(); }
    bool isGameLost() const { return lostCondition_ != LostCondition::NONE; }
    bool isGameVictory() const { return victoryReached_; }
    LostCondition getLostCondition() const { return lostCondition_; }
    // Forgets a stored loss: a won level, or a stalled one whose player goes on with powers.
    void clearGameLost() { lostCondition_ = LostCondition::NONE; }
    // No visible cell holds a scale (tokens do not count).
    bool isClean() const;
    // Every visible cell holds a scale (tokens do not count).
    bool isCovered() const;
    void stabilize() { stabilizer_->stabilize(*this); }
    bool isStable() { return stabilizer_->isStable(*this); }
    Stabilizer& getStabilizer() { return *stabilizer_; }
    const Combination& getCombination() const { return combination_; }
    PlayChain& getPlayChain() { return *playChain_; }
    const PlayChain& getPlayChain() const { return *playChain_; }
    const std::vector<Generator*>& getGenerators() const { return generators_; }
    BoardContext& getContext() { return context_; }

    // ---- life cycle
    // Takes the cell contents of another board, position by position; nothing else.
    void copy(const Board& other);
    // Gives every cell back to the pool and disposes the generators.
    void dispose();

private:
    bool isDefaultShape() const { return &playChain_->getMorphology() == &PlayChainMorphology::DEFAULT; }
    // Where the shape sends the slot after `slot` from `from`; false when the shape says nothing.
    bool shapeStep(int slot, const Hexagon& from, PlayChainMorphology::RowCol& to) const;
    bool canStartChainFrom(const Hexagon& hexagon, int remaining);
    bool inPotentialChain(const Hexagon* hexagon) const;
    void finishCompletedChain();
    // Grows `potentialChain_` from h over the cells not stamped `group`, stamping what joins.
    void growGroup(Hexagon& hexagon, Hexagon::SearchMark group);
    void addGroupIfValid(Hexagon::SearchMark inChains);

    void moreChainsFoundByCells();
    void collectPeripheryByCells(std::span<Hexagon* const> cells, std::vector<Hexagon*>& out) const;
    // The searches' padded copies of the grid (Board.cpp).
    class GridMap;
    class Marks;
    class ChainMap;
    class SlotMap;

    BoardContext& context_;
    Cells cells_;
    Combination combination_ = Combination::_3;
    PlayChain noPlayChain_;
    PlayChain* playChain_ = &noPlayChain_;
    ScaleChain currentChain_;
    FindChainResults findChainResults_;
    std::vector<Hexagon*> adjacentHexagons_;
    Coordinates adjacentRowBuffer_{};
    Coordinates adjacentColBuffer_{};
    std::vector<Hexagon*> potentialChain_;
    // The cells on the current path of the stall search.
    std::vector<const Hexagon*> markAsVisited_;
    const Hexagon* lastPlayedHexagon_ = &Hexagon::NONE;
    LostCondition lostCondition_ = LostCondition::NONE;
    Stabilizer* stabilizer_;
    std::vector<Generator*> generators_;
    std::vector<Hexagon*> cancelledHexagons_;
    LostEvaluator defaultLostEvaluator_ = [] { return LostCondition::NONE; };
    LostEvaluator lostEvaluator_ = defaultLostEvaluator_;
    bool victoryReached_ = false;
    VictoryEvaluator defaultVictoryEvaluator_ = [] { return false; };
    VictoryEvaluator victoryEvaluator_ = defaultVictoryEvaluator_;
    std::unique_ptr<GridMap> gridMap_;
    std::unique_ptr<Marks> peripheryMarks_;
    // Scratch of `collectPeriphery`: where the given cells stand in the grid's copy.
    mutable std::vector<std::size_t> peripheryPositions_;
    mutable std::vector<std::size_t> peripheryCandidates_;
    std::unique_ptr<ChainMap> chainMap_;
    std::unique_ptr<SlotMap> slotMap_;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::Board::LostCondition> {
    static constexpr std::string_view typeName = "tessaria.boards.Board.LostCondition";
    static std::span<const EnumConstant<tessaria::boards::Board::LostCondition>> constants() {
        using L = tessaria::boards::Board::LostCondition;
        static constexpr std::array<EnumConstant<L>, 7> all{{
            {"STALLED", L::STALLED},
            {"FLOODED", L::FLOODED},
            {"PLAYCHAIN_EXHAUSTED_COVER", L::PLAYCHAIN_EXHAUSTED_COVER},
            {"PLAYCHAIN_EXHAUSTED_CLEAR", L::PLAYCHAIN_EXHAUSTED_CLEAR},
            {"PIT_MAX_TURNS_REACHED", L::PIT_MAX_TURNS_REACHED},
            {"PLAYCHAIN_EXHAUSTED_STANDARD", L::PLAYCHAIN_EXHAUSTED_STANDARD},
            {"NONE", L::NONE},
        }};
        return all;
    }
};
