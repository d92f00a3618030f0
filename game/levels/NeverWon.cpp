#include "game/levels/NeverWon.h"

#include "game/battle/EnemyFloater.h"
#include "game/levels/LevelTags.h"
#include "platform/core/json/Record.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <variant>

namespace tessaria6::levels {

namespace {

using tessaria::boards::Goal;
using tessaria::boards::HexagonTripletSet;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::ScaleKind;
using tessaria::boards::Stabilizer;
using tessaria::boards::Trigger;
using tessaria::generators::GeneratorType;

// What the checks read of a level record, as the builder would set it up.
class Record {
public:
    Record(const LevelQyr& level, LevelPlace place) : level_(level), place_(place) {}

    const LevelQyr& level() const { return level_; }

    bool onBoard(int row, int col) const {
        return row >= 0 && row < level_.rows && col >= 0 && col < level_.cols && row % 2 == col % 2;
    }
    bool removed(int row, int col) const { return level_.hidden.contains(row, col); }

    bool has(GeneratorType type) const {
        return std::find(level_.generators.begin(), level_.generators.end(), type) != level_.generators.end();
    }
    bool hasTag(LevelTags::Kind kind) const {
        return std::any_of(level_.tags.begin(), level_.tags.end(), [kind](const std::string& tag) {
            const LevelTags::Keyword* keyword = LevelTags::match(tag);
            return keyword != nullptr && keyword->kind == kind;
        });
    }
    bool holds(Trigger token) const { return entries(level_.triggers, token) + entries(level_.hiddenTriggers, token) > 0; }

    // The entries of the list that put the token on a cell of the board; with `visibleOnly`, on
    // a cell that is not removed.
    int entries(const HexagonTripletSet& list, Trigger token, bool visibleOnly = false) const {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& triplet) {
            return triplet.getTrigger() == token && onBoard(triplet.row, triplet.col) &&
                   !(visibleOnly && removed(triplet.row, triplet.col));
        }));
    }
    // The cells of the board on which the token surely stands at the start: every entry of the
    // token list for the cell names it (a later entry would replace it).
    std::vector<std::pair<int, int>> surelyHolding(Trigger token) const {
        std::set<std::pair<int, int>> named, other;
        for (const auto& triplet : level_.triggers) {
            if (!onBoard(triplet.row, triplet.col)) continue;
            (triplet.getTrigger() == token ? named : other).insert({triplet.row, triplet.col});
        }
        std::vector<std::pair<int, int>> cells;
        for (const auto& cell : named)
            if (!other.count(cell)) cells.push_back(cell);
        return cells;
    }

    // Cells, or what they hold, change place during play: column arrows, the flood, the
    // collection loop, the moving cages, the swaps and fills of a special play mode.
    bool movesContents() const {
        return shiftsColumns() || has(GeneratorType::CollectionLoop) || has(GeneratorType::MovementCaptureScales) ||
               level_.playMode != tessaria::boards::PlayMode::STANDARD;
    }
    // Whole columns shift, rows come and go at their ends (the collection loop only turns its
    // ring, the moving cages only swap two cells).
    bool shiftsColumns() const {
        return holds(Trigger::ARROW_UP) || holds(Trigger::ARROW_DOWN) || has(GeneratorType::Flood) ||
               has(GeneratorType::FloodMinion);
    }
    // The goals also count a cell beside a chain when it holds a rock or a coloured minion (the
    // rocks of a generator and of enemy attacks too); such a cell may hold no scale and no token
    // once its rock has fallen away.
    bool countsCellsBesideChains() const {
        return holds(Trigger::ROCK_GOAL) || holds(Trigger::ROCK_NON_GOAL) || holds(Trigger::COLORED_MINION_GOAL) ||
               has(GeneratorType::RocksNonGoal) || has(GeneratorType::FloodMinion) || battle();
    }
    bool battle() const { return hasTag(LevelTags::Kind::ENEMY_COLUMN) || place_.chapter == LevelModels::PIT_CHAPTER; }

    // The colours a scale of the level can ever have: those the chains deal (their type's, the
    // feed's), which the flood, the special play modes, the enemies and the chain designer draw
    // from too, and those of the starting scales.
    std::set<ScaleKind> colours() const {
        const PlayChainDescription description = level_.playChainDescription.value_or(PlayChainDescription(
            PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, PlayChainDescription::Feed::RANDOM));
        std::set<ScaleKind> colours;
        for (const ScaleKind kind : description.getType().getAvailableScaleKinds()) colours.insert(kind);
        for (const ScaleKind kind : description.getFeed().getAvailableScaleKinds()) colours.insert(kind);
        for (const auto& triplet : level_.initialScaleSet)
            if (triplet.getScaleKind()) colours.insert(*triplet.getScaleKind());
        return colours;
    }

private:
    const LevelQyr& level_;
    LevelPlace place_;
};

std::string goalName(std::size_t index, const Goal& goal) {
    const ScaleKind colour = goal.getScaleKind();
    return fmt::format("goal {} ({}{}{} {})", index + 1, platform::json::enumName(goal.getKind()),
                       colour == ScaleKind::ANY ? "" : " ", colour == ScaleKind::ANY ? "" : colour.name(),
                       goal.getRequiredScaleCount());
}

std::string names(const std::set<ScaleKind>& colours) {
    std::string text;
    for (const ScaleKind kind : colours) text += (text.empty() ? "" : ", ") + std::string(kind.name());
    return text;
}

// Why a goal counting cells with this token and colour (DEFAULT: no token) never finds its
// colour, or nothing.
std::optional<std::string> colourNeverHeld(const Record& record, Trigger token, ScaleKind colour) {
    if (token != Trigger::DEFAULT && token != Trigger::CAPTURE_GOAL) return std::nullopt;
    if (colour == ScaleKind::ANY) return std::nullopt;
    if (colour == ScaleKind::NONE) {
        if (record.countsCellsBesideChains()) return std::nullopt;
        return "it counts cells holding a scale of colour NONE, and no scale is of that colour";
    }
    const std::set<ScaleKind> colours = record.colours();
    if (colours.count(colour)) return std::nullopt;
    return fmt::format("no scale of the level is {}, as the chains deal {} and none starts on the board",
                       colour.name(), names(colours));
}

struct Supply {
    const char* name;
    int count;
    bool bounded;
};

// How many cells with the token a play can ever take: those on the board at the start (hidden
// tokens too), and whether nothing brings more.
std::optional<Supply> supplyOf(const Record& record, Trigger token) {
    const LevelQyr& level = record.level();
    // A mark on a removed cell is out of reach while nothing moves cells or shows them. What
    // moves contents might also leave a copy of a token behind: no bound then.
    const bool bounded = !record.movesContents();
    const bool visibleOnly = token != Trigger::SKULL_GOAL && bounded && !record.battle();
    const int count = record.entries(level.triggers, token, visibleOnly) + record.entries(level.hiddenTriggers, token);
    if (token == Trigger::COVER_GOAL) return Supply{"cover marks", count, bounded};
    if (token == Trigger::CAPTURE_GOAL) return Supply{"cages", count, bounded};
    if (token == Trigger::SKULL_GOAL)
        return Supply{"skulls", count,
                      bounded && !record.has(GeneratorType::Skulls) &&
                          !record.hasTag(LevelTags::Kind::SPECIAL_CLICK_FILL)};
    return std::nullopt;
}

// Why no skull ever leaves the board or is taken, or nothing. A skull is counted when column
// gravity drops it off the board, or when a chain takes the scale under it.
std::optional<std::string> skullsStay(const Record& record) {
    const LevelQyr& level = record.level();
    if (level.stabilizer == Stabilizer::Type::GRAVITY_DOWN || level.stabilizer == Stabilizer::Type::GRAVITY_UP)
        return std::nullopt;
    // The player may turn column gravity on; enemy attacks lay scales under skulls; a skull that
    // lands where a rock stood is counted beside a chain.
    if (record.hasTag(LevelTags::Kind::GRAVITY_SWITCH) || record.movesContents() || record.countsCellsBesideChains())
        return std::nullopt;
    for (const auto& skull : level.triggers)
        if (skull.getTrigger() == Trigger::SKULL_GOAL && level.initialScaleSet.contains(skull.row, skull.col))
            return std::nullopt;
    return std::string(level.stabilizer == Stabilizer::Type::CLASSIC
                           ? "the board has no gravity, so no skull ever falls off it, and no skull stands on a scale a "
                             "chain could take"
                           : "under group gravity a skull never falls off the board, and no skull stands on a scale a "
                             "chain could take");
}

// Why the column's bosses outlast the boss arrows, or nothing. Only boss arrows hurt a boss, one
// point for each token taken; the first boss has as much energy as the board has such tokens,
// every later one its own.
std::optional<std::string> arrowsRunOut(const Record& record) {
    const LevelQyr& level = record.level();
    std::vector<std::string_view> columns;
    for (const std::string& tag : level.tags)
        if (const LevelTags::Keyword* keyword = LevelTags::match(tag);
            keyword != nullptr && keyword->kind == LevelTags::Kind::ENEMY_COLUMN)
            columns.push_back(std::string_view(tag).substr(keyword->text.size()));
    // The builder refuses a second column, and a column it cannot read. Where columns shift, the
    // count of tokens is not held to be fixed.
    if (columns.size() != 1 || record.shiftsColumns()) return std::nullopt;
    const auto parsed = LevelTags::parseEnemyColumn(columns[0]);
    const auto* column = std::get_if<LevelTags::EnemyColumn>(&parsed);
    if (column == nullptr) return std::nullopt;
    int bosses = 0;
    int needed = static_cast<int>(record.surelyHolding(Trigger::ARROW_BOSS_QYR6).size());
    for (const int enemy : column->enemies) {
        const scenes::EnemyFloater kind = scenes::EnemyFloater::convert(enemy);
        if (!kind.isArrowSensible()) continue;
        if (bosses++ > 0) needed += kind.getEnergy();
    }
    const int arrows = record.entries(level.triggers, Trigger::ARROW_BOSS_QYR6) +
                       record.entries(level.hiddenTriggers, Trigger::ARROW_BOSS_QYR6);
    if (bosses < 2 || needed <= arrows) return std::nullopt;
    return fmt::format("its {} bosses take {} boss-arrow hits to fall, and the board holds {} boss-arrow tokens, one "
                       "hit each",
                       bosses, needed, arrows);
}

} // namespace

std::vector<NeverWon> neverWon(const LevelQyr& level, LevelPlace place) {
    std::vector<NeverWon> found;
    if (level.rows < 1 || level.rows > LevelBuilder::MAX_ROWS || level.cols < 1 || level.cols > LevelBuilder::MAX_COLS)
        return found;
    if (level.victoryCondition != tessaria::boards::VictoryCondition::STANDARD) return found;
    const Record record(level, place);
    for (std::size_t i = 0; i < level.goals.size(); ++i) {
        const Goal& goal = *level.goals[i];
        if (goal.getRequiredScaleCount() <= 0) continue;
        const Trigger token = goal.getTrigger();
        std::optional<std::string> why = colourNeverHeld(record, token, goal.getScaleKind());
        if (const auto supply = supplyOf(record, token); !why && supply && supply->bounded &&
                                                         goal.getRequiredScaleCount() > supply->count)
            why = fmt::format("it needs {} and the board holds {} {} within reach, with nothing that brings more",
                              goal.getRequiredScaleCount(), supply->count, supply->name);
        if (!why && token == Trigger::SKULL_GOAL) why = skullsStay(record);
        if (why) found.push_back({goalName(i, goal), *why});
    }
    // The goals the builder adds for the board's own marks ask for every one of them.
    // Enemy attacks hide cells and show them again.
    if (!record.movesContents() && !record.battle())
        for (const auto& [row, col] : record.surelyHolding(Trigger::COVER_GOAL))
            if (record.removed(row, col)) {
                found.push_back({"the cover goal of the board's cover marks",
                                 fmt::format("the cover mark at row {}, column {} lies on a removed cell, which no "
                                             "chain reaches",
                                             row, col)});
                break;
            }
    if (!record.surelyHolding(Trigger::SKULL_GOAL).empty())
        if (const auto why = skullsStay(record)) found.push_back({"the skull goal of the board's skulls", *why});
    if (const auto why = arrowsRunOut(record)) found.push_back({"the enemy column", *why});
    return found;
}

} // namespace tessaria6::levels
