#pragma once
// Random level records for the level lab: a board size, carved columns and hidden cells, initial
// scales, cover, capture and skull tokens, one collect goal, the chain type and the settling
// rule, each drawn within the ranges of a `RandomLevel::Definition`. The generator places
// everything on a scratch board of the drawn size (to test neighbours, visibility and groups)
// and writes the same into the record; the lab then builds its own board from the record.
//
// Every draw takes from the lab's random source (uniform integers in [0, n)); a seed gives the
// same levels. A count drawn as 0 places nothing, and initial scales never form a group of the
// combination length: a scale is only laid where its whole same-colour group stays smaller.
// Ranges, in percent of a base b (rows x columns, or the column count for the carved columns):
// min = trunc(minF x b / 100), max = trunc(maxF x b / 100) in single precision, count = min +
// uniform [0, max - min]; absolute ranges draw min + uniform [0, max - min] directly.
//
// The generator's state (the definition in force, the scratch board) belongs to the instance,
// not to the class, so that labs run side by side.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::turk {

class RandomLevel {
public:
    using Board = tessaria::boards::Board;
    using Hexagon = tessaria::boards::Hexagon;
    using ScaleKind = tessaria::boards::ScaleKind;

    // The ranges of one kind of random level, as a definition file holds them (keys are the field
    // names). A definition read from a file starts from zeros, not from the defaults.
    struct Definition {
        static constexpr std::string_view jsonName = "tessaria6.turk.RandomLevel.Definition";
        // The boards the lab makes and plays: at least two rows (a carved column keeps a cell)
        // and two columns, at most the full board of 15 rows and 20 columns.
        static constexpr int MIN_ROWS = 2;
        static constexpr int MAX_ROWS = 15;
        static constexpr int MIN_COLS = 2;
        static constexpr int MAX_COLS = 20;
        // The largest absolute count (levels, runs, plays, collect goal, skulls) a file may ask for.
        static constexpr int MAX_COUNT = 100000;
        // Percent ranges go from 0 to 100.
        static constexpr int MAX_PERCENT = 100;

        int count = 0;
        int maxRuns = 0;
        int maxPlays = 0;
        int rowMin = 0;
        int rowMax = 0;
        int colMin = 0;
        int colMax = 0;
        // Absent in a file that names none; such a file is refused.
        std::optional<tessaria::boards::PlayChainDescription::Type> playchainType;
        // 0 CLASSIC, 1 GRAVITY_DOWN, any other value GRAVITY_UP.
        int stabilizer = 0;
        int hiddenMinF = 0;
        int hiddenMaxF = 0;
        int verticalisMinF = 0;
        int verticalisMaxF = 0;
        int initialScalesMinF = 0;
        int initialScalesMaxF = 0;
        int collectGoalMinF = 0;
        int collectGoalMaxF = 0;
        int coverGoalMinF = 0;
        int coverGoalMaxF = 0;
        int crossGoalMinF = 0;
        int crossGoalMaxF = 0;
        int skullsMin = 0;
        int skullsMax = 0;

        tessaria::boards::Stabilizer::Type getStabilizerType() const;
        void set(const Definition& other) { *this = other; }
        // count 10, maxRuns 10, maxPlays 100, rows 5..15, columns 5..20, PLAYCHAIN_3_FROM_4,
        // gravity down, no hidden cells, 25..50 % carved columns, 0..25 % initial scales, a collect
        // goal of 10..25, 0..25 % cover and capture tokens, no skulls.
        void setDefault();
        // Why the lab cannot make levels from it (a range whose maximum is below its minimum, a
        // size beyond the lab's boards, no chain type...), or nothing.
        std::optional<std::string> problem() const;

        // Read and checked; throws platform::Error naming the file and the cause.
        static Definition read(const platform::FileHandle& file);
        static Definition parse(std::string_view text, std::string_view source);
        std::string toText() const;

        template <class V> void fields(V& v) {
            v("count", count);
            v("maxRuns", maxRuns);
            v("maxPlays", maxPlays);
            v("rowMin", rowMin);
            v("rowMax", rowMax);
            v("colMin", colMin);
            v("colMax", colMax);
            v("playchainType", playchainType);
            v("stabilizer", stabilizer);
            v("hiddenMinF", hiddenMinF);
            v("hiddenMaxF", hiddenMaxF);
            v("verticalisMinF", verticalisMinF);
            v("verticalisMaxF", verticalisMaxF);
            v("initialScalesMinF", initialScalesMinF);
            v("initialScalesMaxF", initialScalesMaxF);
            v("collectGoalMinF", collectGoalMinF);
            v("collectGoalMaxF", collectGoalMaxF);
            v("coverGoalMinF", coverGoalMinF);
            v("coverGoalMaxF", coverGoalMaxF);
            v("crossGoalMinF", crossGoalMinF);
            v("crossGoalMaxF", crossGoalMaxF);
            v("skullsMin", skullsMin);
            v("skullsMax", skullsMax);
        }
    };

    explicit RandomLevel(platform::Random& random);

    // A level with the default definition / with the given one (which must have no problem:
    // throws platform::Error otherwise).
    LevelQyr create();
    LevelQyr create(const Definition& definition);

    const Definition& getActiveDefinition() const { return activeDefinition; }
    // The scratch board of the last level made.
    const Board& getBoard() const { return *board; }
    Board& getBoard() { return *board; }

    // The steps of a creation, in order.
    void createHiddenCellsVerticalis(LevelQyr& level);
    void createHiddenCells(LevelQyr& level);
    void createInitialScaleSet(LevelQyr& level);
    void addCoverGoals(LevelQyr& level);
    void addCrossGoals(LevelQyr& level);
    void addSkulls(LevelQyr& level);
    // The size of the same-colour group of visible cells through `cell`, given the colour.
    int getChainLength(ScaleKind kind, const Hexagon* cell);
    bool skullInColumn(const Hexagon& cell) const;

private:
    LevelQyr createLevel();
    int percentCount(int minF, int maxF, int base);
    int draw(int min, int max);
    bool hasVisibleNeighbour(const Hexagon& cell) const;
    bool isVisibleCell(const Hexagon* cell) const { return Hexagon::isPresent(cell) && cell->isVisible(); }
    void hide(LevelQyr& level, Hexagon& cell);
    std::vector<Hexagon*> shuffledCells();

    platform::Random& random;
    tessaria::boards::BoardContext context;
    Definition activeDefinition;
    std::unique_ptr<Board> board;
    std::vector<Hexagon*> allHexs;
    std::vector<Hexagon*> stack;
};

} // namespace tessaria6::turk
