#pragma once
// Plays a whole level headless through the real turn controller: a player picks each click, the
// controller runs every frame until it waits for the next one, and the run ends with a win, a
// loss, or the turn limit. The same level, seed and player give the same game.

#include "game/levels/HeadlessLevel.h"
#include "game/levels/LevelTrace.h"
#include "platform/core/json/Record.h"

namespace tessaria6::turk {
class AdvancedTurk;
}

#include <array>
#include <functional>
#include <span>
#include <string>

namespace tessaria6::levels {

// Chooses the next cell to click on a level waiting for a click; null when it sees none.
class LevelPlayer {
public:
    virtual ~LevelPlayer() = default;
    virtual tessaria::boards::Hexagon* choose(HeadlessLevel& level) = 0;
    // A locked door to open before the turn's first scale, or null: by default the first door on
    // the board while the player holds a key.
    virtual tessaria::boards::Hexagon* chooseDoor(HeadlessLevel& level);
};

// Plays a trace's clicks again, door clicks before the first scale of their turn.
class TracePlayer final : public LevelPlayer {
public:
    explicit TracePlayer(const LevelTrace& trace) : trace_(trace) {}
    tessaria::boards::Hexagon* choose(HeadlessLevel& level) override;
    tessaria::boards::Hexagon* chooseDoor(HeadlessLevel& level) override;

private:
    const LevelTrace& trace_;
    std::size_t click_ = 0;
    std::size_t door_ = 0;
    std::size_t rotation_ = 0;
};

// Clicks a random cell from which the rest of the chain can still be laid, so it never strands a
// half-laid chain; a shaped piece is first turned to the orientation drawn with the cell, among
// all six the piece can take. In a special play mode it clicks a random accepted click (for a
// swap, both cells of an accepted pair). Its own random source, seeded apart from the level's:
// what it draws never changes the game, so its clicks played again give the same game.
class RandomPlayer final : public LevelPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : random_(seed ^ 0x5eed0fa11e5ULL) {}
    tessaria::boards::Hexagon* choose(HeadlessLevel& level) override;

private:
    tessaria::boards::Hexagon* chooseSpecial(HeadlessLevel& level, scenes::SpecialClickModeRules& mode);

    platform::Random random_;
    // The second cell of the swap whose first cell was clicked last.
    int swapRow_ = -1, swapCol_ = -1;
};

// The automatic player through the controller: once per chain it picks the best play with the
// advanced turk (which also goes for stars, keys, doors and boss arrows here), then clicks its
// cells one by one; a shaped piece is turned first to the orientation with the best play. Where
// the turk finds nothing, or the controller would refuse its cell, it
// plays as the random player does.
class TurkPlayer final : public LevelPlayer {
public:
    TurkPlayer(HeadlessLevel& level, std::uint64_t seed);
    ~TurkPlayer() override;
    tessaria::boards::Hexagon* choose(HeadlessLevel& level) override;

private:
    void rebuild(HeadlessLevel& level);

    platform::Random random_;
    RandomPlayer fallback_;
    std::unique_ptr<turk::AdvancedTurk> turk_;
    int rows_ = 0;
    std::vector<tessaria::boards::Hexagon*> planned_;
};

struct RunOutcome {
    enum class End { WIN, LOSS, TURN_LIMIT, NO_MOVE, HUNG };
    End end = End::TURN_LIMIT;
    tessaria::boards::Board::LostCondition lost = tessaria::boards::Board::LostCondition::NONE;
    int turns = 0;
    int clicks = 0;
    int doorClicks = 0;
    std::int64_t levelMillis = 0;
    // The enemy column at the end: alive of all, each one's energy, the enemy turns played; empty
    // for a level without one.
    std::string enemies;

    // One line per fact, as the level runner prints them.
    std::string describe() const;
};

// Failed checks name the end.
using platform::json::operator<<;

// Plays until the level ends or `maxTurns` chains have been played; `onClick` hears every click,
// told whether it opens a door.
using ClickListener = std::function<void(const tessaria::boards::Hexagon&, bool door)>;
RunOutcome runLevel(HeadlessLevel& level, LevelPlayer& player, int maxTurns, const ClickListener& onClick = {});

// Plays the level and keeps the game as a trace of `levelPath` (as the trace names its level).
LevelTrace recordLevel(HeadlessLevel& level, LevelPlayer& player, int maxTurns, std::string levelPath,
                       std::int64_t seed, RunOutcome* outcome = nullptr);

} // namespace tessaria6::levels

template <> struct platform::json::EnumTraits<tessaria6::levels::RunOutcome::End> {
    static constexpr std::string_view typeName = "tessaria6.levels.RunOutcome.End";
    static std::span<const EnumConstant<tessaria6::levels::RunOutcome::End>> constants() {
        using E = tessaria6::levels::RunOutcome::End;
        static constexpr std::array<EnumConstant<E>, 5> all{{
            {"WIN", E::WIN}, {"LOSS", E::LOSS}, {"TURN_LIMIT", E::TURN_LIMIT}, {"NO_MOVE", E::NO_MOVE}, {"HUNG", E::HUNG},
        }};
        return all;
    }
};
