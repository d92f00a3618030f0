#pragma once
// The level lab: it loads a level record from a level file or makes one at random, builds a bare
// board from it (no views, animations, turn controller, hazard generators, play modes or tags),
// lets the automatic player play it to the end several times, counts the won, lost and
// over-long runs, keeps the shortest won run (the first of equal length), and writes the level
// file with the solution record the level hub replays. The batch mode reads numbered level
// definitions from a folder and makes, solves and stores many levels in one go.
//
// Files (`LabFiles`): the level file of level L, sublevel S is "L-S.json" in the levels folder
// the lab is given (never the shipped one: a run's own copy); its solution is "L-S-sol.json"
// beside it. Definitions are "<number>.json" in the definitions folder. Each batch writes into a
// new run folder "run-<n>" of the output folder, n one more than the entries already there and
// raised further until no folder of that name exists, so a batch never writes into an older
// one; its levels are named "<definition number>-<index>".
//
// A solution file is only ever written for the level whose runs it records: the best run
// belongs to the level of the last batch, and reading or making another level forgets it. Saving
// a level after a batch without a win deletes the solution beside it; saving a level no batch has
// played deletes a solution there too, unless the level was read from that very file.
//
// Everything runs synchronously; a batch blocks its caller until it ends.

#include "game/levelfile/LevelQyr.h"
#include "game/turk/RandomLevel.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/PlayChain.h"
#include "series/boards/Target.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::turk {

// Only the tag of the batch's log lines.
struct TurkLab {};

struct LabFiles {
    static constexpr std::string_view LEVEL_SEPARATOR = "-";
    static constexpr std::string_view SOLUTION_ENDING = "-sol";
    static constexpr std::string_view EXTENSION = ".json";
    static constexpr std::string_view RUN_FOLDER_PREFIX = "run-";

    // "3-7.json", "3-7-sol.json".
    static std::string levelName(int level, int sublevel);
    static std::string solutionName(int level, int sublevel);
    // The solution file beside a level file.
    static platform::FileHandle solutionOf(const platform::FileHandle& levelFile);
    // "<number>-<number>.json".
    static bool isLevelFileName(std::string_view name);
    // The number a definition file is named by, or nothing.
    static std::optional<int> definitionKey(const platform::FileHandle& file);
};

// The three folders of a lab.
struct LabFolders {
    platform::FileHandle levels;
    platform::FileHandle definitions;
    platform::FileHandle output;

    // "levels", "definitions" and "output" in one folder.
    static LabFolders in(const platform::FileHandle& root);
};

class TurkLab2 {
public:
    using Board = tessaria::boards::Board;
    using Definition = RandomLevel::Definition;
    using ScaleKind = tessaria::boards::ScaleKind;

    struct Position {
        int row;
        int col;
        friend bool operator==(const Position&, const Position&) = default;
    };

    // The play limit a new lab gives its runs.
    static constexpr int DEFAULT_MAX_PLAYS = 100;

    // Every draw (chains, the player's random choices, random levels) takes from `random`.
    explicit TurkLab2(platform::Random& random);
    ~TurkLab2();
    TurkLab2(const TurkLab2&) = delete;
    TurkLab2& operator=(const TurkLab2&) = delete;

    // The batch mode; the run folder it wrote into, or nothing when the output folder does not
    // exist. Without a definitions folder it makes no level. Throws platform::Error naming a bad
    // definition file (before anything is written).
    std::optional<platform::FileHandle> autorun(const LabFolders& folders);
    // All numbered definitions of a folder; throws platform::Error naming a bad one.
    static std::map<int, Definition> readDefinitions(const platform::FileHandle& folder);

    void generate();
    void generate(const Definition& definition);
    // The level file of (level, sublevel) in the levels folder; false (logged) when it does not
    // exist. Throws platform::Error for a broken one.
    bool read(const platform::FileHandle& levels, int level, int sublevel);
    // Throws platform::Error naming the file when it is missing or broken, or its board is
    // beyond the lab's sizes.
    void read(const platform::FileHandle& levelFile);
    // Takes a level record as if read from `source` (none: made here).
    void load(LevelQyr level, std::optional<platform::FileHandle> source = std::nullopt);
    void reset();
    void save(const platform::FileHandle& levelFile, int level, int sublevel);
    void save(const LabFolders& folders, int level, int sublevel);
    // Only the solution beside a level file, under the same rules as `save`; the level file
    // itself (a hand-written one, say, with its comments) stays as it is.
    void saveSolution(const platform::FileHandle& levelFile);
    void setupStabilizer(const LevelQyr& level);
    void solve();
    void solveWrapper(int runs, int maxPlays);

    // ---- state
    const LevelQyr& getLevel() const { return level; }
    LevelQyr& getLevel() { return level; }
    Board& getBoard() { return *board; }
    tessaria::boards::PlayChain& getPlayChain() { return *playChain; }
    tessaria::boards::Target& getTarget() { return target; }
    int getPlays() const { return plays; }
    int getVictories() const { return victories; }
    int getLosses() const { return losses; }
    int getOverplays() const { return overplays; }
    int getMaxPlays() const { return MAX_PLAYS; }
    const std::vector<ScaleKind>& getPlaychainSequence() const { return playchainSequence; }
    const std::vector<Position>& getPlaySequence() const { return playSequence; }
    const std::vector<ScaleKind>& getBestPlaychainSequence() const { return bestPlaychainSequence; }
    const std::vector<Position>& getBestPlaySequence() const { return bestPlaySequence; }
    const std::map<int, Definition>& getAutorunConfig() const { return autorunConfig; }
    // Seconds the batch mode waits before saving each level it solved.
    void setPauseBeforeSave(double seconds) { pauseBeforeSave = seconds; }

private:
    class NullTargetView;

    void createBoard();
    void createPlayChain();
    void createTarget();
    void installEvaluators();
    // Settles the board; what falls off it is reported to the target.
    void stabilize();
    void settle();
    void forgetBatch();

    platform::Random& random;
    tessaria::boards::BoardContext context;
    int plays = 0;
    LevelQyr level;
    // Declared after the chain it points to and destroyed first.
    std::unique_ptr<tessaria::boards::PlayChain> playChain;
    std::unique_ptr<Board> board;
    tessaria::boards::Target target;
    std::unique_ptr<NullTargetView> targetView;
    int MAX_PLAYS = DEFAULT_MAX_PLAYS;
    std::map<int, Definition> autorunConfig;
    int victories = 0;
    int losses = 0;
    int overplays = 0;
    std::vector<ScaleKind> playchainSequence;
    std::vector<Position> playSequence;
    std::vector<ScaleKind> bestPlaychainSequence;
    std::vector<Position> bestPlaySequence;
    RandomLevel randomLevel;
    // Whether a batch has played the current level, and the file it was read from.
    bool batchPlayed = false;
    std::optional<platform::FileHandle> source;
    double pauseBeforeSave = 1.0;
    platform::Logger log{"TurkLab"};
};

} // namespace tessaria6::turk
