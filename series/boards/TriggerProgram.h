#pragma once
// A small table-driven description of what conquering a token does: a named list of operations
// with integer parameters (`TriggerProgram`), the operations (`TriggerOperation`), and the binding
// of a program to a cell (`TriggerDefinition`). Token effects are applied by the turn controller
// directly; these tables stand on their own.
//
// The predefined programs are constants: read one through a copy (`getProgram`), since reading
// moves a program's read positions.

#include "platform/core/json/Record.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaria::boards {

enum class TriggerOperation {
    NONE,
    RELEASE_HEXAGON,
    SELF_REMOVE,
    PAUSE_ON_VIEW,
    RESTORE_HEALTH,
    RESTORE_RIVAL_HEALTH,
    AWARD_GOLD,
    COLUMN_MOVE,
    ROW_MOVE,
    ROTATE,
    SHOW_CELLS,
    SWITCH_VISIBLE,
    CHECK_IF_NEW_CHAINS_ON_BOARD,
    UPDATE_TARGET,
    PAUSE_UNTIL_VM_FINISHED,
    CAPTURE_CONQUERED,
    COVER_CONQUERED,
    SKULL_CONQUERED,
    ROCK_CONQUERED,
    SHADOW_CONQUERED,
    EXPLODE_BOMB,
    GOT_STAR,
    LIGHTBRINGER
};

class TriggerProgram {
public:
    static constexpr int MAX_OPERATIONS = 32;
    static constexpr int MAX_PARAMETERS = 32;
    static constexpr std::string_view DEFAULT_TAG = "UNNAMED";
    using Parameters = std::array<int, MAX_PARAMETERS>;

    static const TriggerProgram& DEFAULT;
    static const TriggerProgram& CAPTURE_GOAL;
    static const TriggerProgram& COVER_GOAL;
    static const TriggerProgram& CHEST;
    static const TriggerProgram& BLOCK;
    static const TriggerProgram& ROCK;
    static const TriggerProgram& SKULL_GOAL;
    static const TriggerProgram& SHADOW_GOAL;
    static const TriggerProgram& ROCK_GOAL;
    static const TriggerProgram& POTION;
    static const TriggerProgram& POTION_RIVAL;
    static const TriggerProgram& BOMB;
    static const TriggerProgram& COLUMN_UP;
    static const TriggerProgram& COLUMN_DOWN;
    static const TriggerProgram& SWITCH_VISIBLE;
    static const TriggerProgram& LIGHT_BRINGER;
    static const TriggerProgram& DRAGON_SLAYER;
    static const TriggerProgram& STAR;
    static const TriggerProgram& STAR_HIDDEN;

    TriggerProgram() = default;

    // Append and return the program; beyond the capacity nothing is stored and a line is logged.
    TriggerProgram& op(TriggerOperation operation);
    TriggerProgram& data(int value);
    TriggerProgram& tag(std::string name);
    const std::string& getTag() const { return name_; }

    void start() { start(0, 0); }
    void start(int operation, int parameter);
    // The operation at the read position, advancing it; NONE once all have been read.
    TriggerOperation getOp();
    // The parameter at the read position, advancing it; 0 (and a log line) once all have been read.
    int getData();
    int getDataSize() const { return parameterCounter_; }
    // A copy of all parameter entries.
    Parameters getPackedData() const { return parameters_; }

    bool equals(const TriggerProgram& other) const;

    // A copy of the predefined program entered under the tag, or nothing.
    static std::optional<TriggerProgram> getProgram(std::string_view tag);

private:
    std::array<TriggerOperation, MAX_OPERATIONS> operations_{};
    Parameters parameters_{};
    int opCounter_ = 0;
    int parameterCounter_ = 0;
    int curOp_ = 0;
    int curParameter_ = 0;
    std::string name_{DEFAULT_TAG};
};

// A program bound, by its tag, to a cell position.
class TriggerDefinition {
public:
    TriggerDefinition() : TriggerDefinition(TriggerProgram::DEFAULT, 0, 0) {}
    TriggerDefinition(const TriggerProgram& program, int row, int col)
        : program(program.getTag()), row(row), col(col) {}

    std::string program;
    int row = 0;
    int col = 0;

    friend bool operator==(const TriggerDefinition&, const TriggerDefinition&) = default;
    friend bool operator<(const TriggerDefinition& a, const TriggerDefinition& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    }
};

} // namespace tessaria::boards
