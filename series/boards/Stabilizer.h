#pragma once
// A board's settling rule: whether the board is settled and, when it is not, moving content
// until it is. The board context holds one instance of each rule, named by `Stabilizer::Type`.
//
//  - `Stabilizer::ClassicStabilizer`: nothing ever moves;
//  - `Stabilizer::GravityStabilizer` (GravityStabilizer.h): content falls down (or up) each column;
//  - `Stabilizer::GravityGroupStabilizer` (GravityGroupStabilizer.h): clusters fall as rigid bodies.

#include "platform/core/json/Record.h"

#include <array>
#include <span>
#include <string_view>

namespace tessaria::boards {

class Board;

class Stabilizer {
public:
    // The rule a level file names (`CLASSIC` when it names none).
    enum class Type { CLASSIC, GRAVITY_DOWN, GRAVITY_UP, GRAVITY_GROUP_DOWN, GRAVITY_GROUP_UP };

    class ClassicStabilizer;
    class GravityStabilizer;
    class GravityGroupStabilizer;

    virtual ~Stabilizer() = default;

    // Called once when the rule is installed on a board.
    virtual void attach(Board& board) = 0;
    // True exactly when `stabilize` would move nothing.
    virtual bool isStable(Board& board) = 0;
    // Moves content until the board is stable; always ends.
    virtual void stabilize(Board& board) = 0;
};

class Stabilizer::ClassicStabilizer final : public Stabilizer {
public:
    void attach(Board&) override {}
    bool isStable(Board&) override { return true; }
    void stabilize(Board&) override {}
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::Stabilizer::Type> {
    static constexpr std::string_view typeName = "tessaria.boards.Stabilizer.Type";
    static std::span<const EnumConstant<tessaria::boards::Stabilizer::Type>> constants() {
        using T = tessaria::boards::Stabilizer::Type;
        static constexpr std::array<EnumConstant<T>, 5> all{{
            {"CLASSIC", T::CLASSIC},
            {"GRAVITY_DOWN", T::GRAVITY_DOWN},
            {"GRAVITY_UP", T::GRAVITY_UP},
            {"GRAVITY_GROUP_DOWN", T::GRAVITY_GROUP_DOWN},
            {"GRAVITY_GROUP_UP", T::GRAVITY_GROUP_UP},
        }};
        return all;
    }
};
