/*
 * Turns a parsed level into the models a game runs on, then connects them to the turn controller
 * and a recorder. `build` works in a fixed order (board, play chain, special click mode, rules,
 * goals, generators, tags, pit column), because the later steps read or change what the earlier
 * ones made. A fault that makes the level unplayable throws platform::Error with the source's
 * name, while a lesser one is logged and its entry skipped. `buildForEdition` is the shorter and
 * more lenient path: it makes only the board, chain and goals. `wire` comes last, once the
 * controller exists.
 */
#include "game/levels/LevelBuilder.h"
#include "game/levels/MultiBoxTag.h"

#include "game/levels/LevelTags.h"
#include "game/levels/LuckyGolden.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "series/boards/GoalEnemies.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/PlayChainGeneratorFeed.h"
#include "series/boards/PlayChainGeneratorPreAllocated.h"
#include "series/boards/PlayChainGeneratorRandom.h"
#include "series/generators/GeneratorCollectionLoop.h"
#include "series/generators/GeneratorFlood.h"
#include "series/generators/GeneratorPlayChain6.h"
#include "series/generators/GeneratorTags.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <variant>

namespace tessaria6::levels {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::HexagonTriplet;
using tessaria::boards::HexagonTripletSet;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;

namespace {

using platform::text::toInt;
using platform::text::trimBlanks;

const platform::Logger levelBuilderLog{"LevelBuilder"};


// Lowers only the ASCII letters A to Z; other bytes, such as those of UTF-8 text, pass through
// unchanged.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}



// A triplet's cell, or null (logged) when its position names none.
Hexagon* cellOf(const Board& board, const HexagonTriplet& triplet, std::string_view source, std::string_view list) {
    Hexagon* cell = board.getHexagon(triplet.row, triplet.col);
    if (!Hexagon::isPresent(cell)) {
        levelBuilderLog.info("{}: the {} entry at row {}, column {} names no cell; skipped", source, list, triplet.row,
                             triplet.col);
        return nullptr;
    }
    return cell;
}

// Unwraps what a triplet holds. A missing colour or token throws, unlike a position off the board,
// which `cellOf` only logs and skips.
template <class T> T valueOf(const std::optional<T>& value, const HexagonTriplet& triplet, std::string_view source,
                             std::string_view list, std::string_view wanted) {
    if (!value)
        throw platform::Error(std::string(source), fmt::format("the {} entry at row {}, column {} holds no {}", list,
                                                               triplet.row, triplet.col, wanted));
    return *value;
}

// Whether a campaign token lies on the board: unknown to the tables is a broken level file,
// already collected is not placed.
bool placesToken(Trigger token, int row, int col, LevelPlace place, const Collected& collected,
                 std::string_view source) {
    // Throws, so the line after each call runs only for a token the tables know.
    auto refuse = [&](std::string_view what) {
        throw platform::Error(std::string(source),
                              fmt::format("a {} lies at row {}, column {}, but chapter {} level {} has none there in "
                                          "the campaign tables",
                                          what, row, col, place.chapter, place.sublevel));
    };
    auto holds = [](auto list, auto entry) { return std::find(list.begin(), list.end(), entry) != list.end(); };
    // A star is looked up by chapter and level alone, so its position matters only for the
    // message; keys and doors are looked up by cell as well.
    if (token == Trigger::STAR) {
        const scenes::Star star = scenes::Star::get(place.chapter, place.sublevel);
        if (star == scenes::Star::NONE) refuse("star");
        return !holds(collected.stars, star);
    }
    if (token == Trigger::KEY) {
        const scenes::Key key = scenes::Key::get(place.chapter, place.sublevel, row, col);
        if (key == scenes::Key::NONE) refuse("key");
        return !holds(collected.keys, key);
    }
    if (token == Trigger::LOCKED_DOOR) {
        const scenes::LockedDoor door = scenes::LockedDoor::get(place.chapter, place.sublevel, row, col);
        if (door == scenes::LockedDoor::NONE) refuse("locked door");
        return !holds(collected.doors, door);
    }
    // The campaign tables have no say over other tokens, which are placed in every game.
    return true;
}

// Makes the board and lays out its cells, colours, tokens and scales. Everything that counts or
// searches tokens, from the goals to the boss check of the enemy column, relies on this having run
// first.
void setupBoard(LevelModels& models, const LevelQyr& level, const Collected& collected,
                tessaria::boards::BoardContext& context) {
    const std::string_view source = models.source;
    // Checked before the board is constructed, so a zero, negative or oversized dimension never
    // reaches its constructor.
    if (level.rows < 1 || level.rows > LevelBuilder::MAX_ROWS || level.cols < 1 || level.cols > LevelBuilder::MAX_COLS)
        throw platform::Error(models.source, fmt::format("the board is {} x {} cells; a level has 1 to {} rows and "
                                                         "1 to {} columns",
                                                         level.rows, level.cols, LevelBuilder::MAX_ROWS,
                                                         LevelBuilder::MAX_COLS));
    models.board = std::make_unique<Board>(context, level.rows, level.cols);
    Board& board = *models.board;
    board.hideCells(level.hidden);
    // Cells stand on every other place of a row, so a list that hides all but a place between
    // them leaves none.
    const auto& cells = board.getAllHexagons();
    // none_of is true of an empty list too, so a board that has no cells at all is refused by the
    // same test.
    if (std::none_of(cells.begin(), cells.end(), [](const Hexagon* cell) { return cell->isVisible(); }))
        throw platform::Error(models.source, "every cell of the board is hidden");
    board.setNonPlayable(level.nonPlayable);
    board.setCombination(level.combination);
    for (const HexagonTriplet& triplet : level.restriction) {
        // The colour is read before the cell is looked up: an entry without one throws even where
        // its position names no cell.
        const ScaleKind kind = valueOf(triplet.getScaleKind(), triplet, source, "restriction", "colour");
        if (Hexagon* cell = cellOf(board, triplet, source, "restriction")) cell->setRestricted(kind);
    }
    // Serves both token lists, which differ only in the setter they end in and in the name used in
    // messages.
    auto placeTokens = [&](const HexagonTripletSet& set, std::string_view list, bool hidden) {
        for (const HexagonTriplet& triplet : set) {
            const Trigger token = valueOf(triplet.getTrigger(), triplet, source, list, "token");
            // The tables are asked before the board: a star, key or door they don't list throws
            // even if it lies off the board, and one already collected is dropped without a log
            // line.
            if (!placesToken(token, triplet.row, triplet.col, models.place, collected, source)) continue;
            Hexagon* cell = cellOf(board, triplet, source, list);
            if (cell == nullptr) continue;
            if (hidden) cell->setHiddenTrigger(token);
            else cell->setTrigger(token);
        }
    };
    placeTokens(level.triggers, "token", false);
    placeTokens(level.hiddenTriggers, "hidden token", true);
    for (const HexagonTriplet& triplet : level.initialScaleSet) {
        const ScaleKind kind = valueOf(triplet.getScaleKind(), triplet, source, "initial scale", "colour");
        if (Hexagon* cell = cellOf(board, triplet, source, "initial scale")) cell->take(kind);
    }
    // The fleeing scales' generator would have nothing to move either.
    if (const auto problem = tessaria::boards::GoalGenericCollect::captureTokenWithoutScale(board))
        throw platform::Error(models.source, *problem);
    // After the initial scales, so that the lucky golden never lands under one.
    if (Hexagon* golden = LuckyGolden::find(board)) LuckyGolden::shuffle(board, *golden, context.getRandom());
    board.set(context.getStabilizer(level.stabilizer));
}

// Builds the generator that the description asks for and gives it to the play chain, which owns it
// from then on. `models.description` must be set before the call.
void setupPlayChain(LevelModels& models, tessaria::boards::BoardContext& context) {
    const PlayChainDescription& description = models.description;
    if (const auto problem = description.problem()) throw platform::Error(models.source, *problem);
    std::unique_ptr<tessaria::boards::PlayChainGenerator> generator;
    if (description.getFeed() == PlayChainDescription::Feed::RANDOM)
        generator = std::make_unique<tessaria::boards::PlayChainGeneratorRandom>(description.getType(),
                                                                                 context.getRandom());
    else
        generator = std::make_unique<tessaria::boards::PlayChainGeneratorFeed>(
            description.getType(), description.getFeed(), context.getRandom());
    // With morphology the plain generator is not replaced but wrapped: the outer one owns it and
    // gets its shapes through the callback.
    if (models.hasMorphology()) {
        auto& fullSet = context.getFullSet();
        // The full set is formed for this chain size before the wrapper exists, as the callback
        // picks its shapes from that set.
        fullSet.form(generator->getChainSize());
        auto& random = context.getRandom();
        // The callback holds references to the context's full set and random source, so the
        // context has to outlive the play chain.
        generator = std::make_unique<tessaria::boards::PlayChainGeneratorPreAllocated>(
            std::move(generator), 3,
            [&fullSet, &random]() -> const tessaria::boards::PlayChainMorphology& { return fullSet.getRandom(random); });
    }
    models.playChain = std::make_unique<tessaria::boards::PlayChain>(std::move(generator));
}

// Adds the level's own goals, then goals sized by the goal tokens that lie on the board. It has to
// follow the board's setup, since the counts are read from the cells; tokens that a tag brings
// later are not in them.
void setupTarget(LevelModels& models, const LevelQyr& level) {
    using namespace tessaria::boards;
    Board& board = *models.board;
    if (const auto problem = level.negativeGoal()) throw platform::Error(models.source, *problem);
    // The target gets clones, so playing a game leaves the level's own goals untouched and the
    // same level can be built again.
    for (const auto& goal : level.goals) models.target.addGoal(goal->cloneFrom(*goal));
    // The count decides whether there is a goal: a board without this token gives 0 and adds
    // nothing, and the same holds for the kinds below.
    if (const int n = GoalGenericCollect::getGoalCount(board, Trigger::COVER_GOAL); n > 0)
        models.target.addGoal(std::make_unique<GoalCover>(n));
    if (const int n = GoalGenericCollect::getGoalCount(board, Trigger::ROCK_GOAL); n > 0)
        models.target.addGoal(std::make_unique<GoalRock>(n));
    if (const int n = GoalGenericCollect::getGoalCount(board, Trigger::SKULL_GOAL); n > 0)
        models.target.addGoal(std::make_unique<GoalSkull>(n));
    // Capture tokens are counted colour by colour: counts of 3, 0 and 2 give two goals, one of 3
    // and one of 2.
    for (const ScaleKind kind : ScaleKind::VALUES)
        if (const int n = GoalGenericCollect::getGoalCount(board, Trigger::CAPTURE_GOAL, kind); n > 0)
            models.target.addGoal(std::make_unique<GoalCapture>(kind, n));
    if (const int n = GoalGenericCollect::getGoalCount(board, Trigger::COLORED_MINION_GOAL); n > 0)
        models.target.addGoal(std::make_unique<GoalColoredMinion>(n));
    // Rocks are marked here whether or not they are a goal, so ROCK_NON_GOAL appears in this test
    // though no goal above counts it.
    for (Hexagon* cell : board.getAllHexagons()) {
        const Trigger token = cell->getTrigger();
        if (token == Trigger::ROCK_GOAL || token == Trigger::ROCK_NON_GOAL || token == Trigger::COLORED_MINION_GOAL)
            cell->setPeripherySensible(true);
    }
}

// Creates the level's generators in the order listed. Both the board and the play chain must
// exist, as some generators are attached to each.
void setupGenerators(LevelModels& models, const LevelQyr& level,
                     tessaria::decorations::DecorationsGenerators& decorations) {
    for (const tessaria::generators::GeneratorType type : level.generators) {
        std::unique_ptr<tessaria::generators::Generator> generator = type.create(decorations);
        generator->attach(*models.board);
        models.board->addGenerator(*generator);
        // Two kinds work with the play chain as well as the board, and the common Generator type
        // has been attached only to the board, hence the casts.
        if (auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(generator.get()))
            flood->attach(*models.playChain);
        if (auto* flowers = dynamic_cast<tessaria::generators::GeneratorPlayChain6*>(generator.get()))
            flowers->attach(*models.playChain);
        // The models own the generator while the board was given a reference to it. Moving the
        // pointer into the list does not move the object, so that reference stays good.
        models.generators.push_back(std::move(generator));
    }
}

// The lenient answer to a bad tag or entry: it is logged and the level is still built. `refuse` is
// the strict one.
void ignored(const LevelModels& models, std::string_view tag, std::string_view why) {
    levelBuilderLog.info("{}: the tag \"{}\" {}; ignored", models.source, tag, why);
}

// The boxes' entries: `inner` fields separated by the inner separator, 3 or 4 of them.
template <class Apply> void parseEntries(const LevelModels& models, std::string_view tag, std::string_view argument,
                                         Apply apply) {
    for (std::string_view field : LevelTags::split(argument, LevelTags::FIELD_SEPARATOR)) {
        // Told apart from the malformed entries below so that the log names the exact cause.
        if (field.find(LevelTags::INNER_SEPARATOR) == std::string_view::npos) {
            ignored(models, tag, fmt::format("has an entry \"{}\" without fields", field));
            continue;
        }
        const std::vector<std::string_view> inner = LevelTags::split(field, LevelTags::INNER_SEPARATOR);
        const std::optional<int> a = toInt(trimBlanks(inner[0]));
        const std::optional<int> b = inner.size() > 1 ? toInt(trimBlanks(inner[1])) : std::nullopt;
        // The last field is optional: three fields give 0, four give the parsed number, and an
        // unreadable number leaves it empty. Any other count of fields also gives 0 here but fails
        // the size test below.
        const std::optional<int> d = inner.size() == 4 ? toInt(trimBlanks(inner[3])) : std::optional<int>(0);
        // An empty message key is an entry all the same: its box shows no text.
        if ((inner.size() != 3 && inner.size() != 4) || !a || !b || !d) {
            ignored(models, tag, fmt::format("has a malformed entry \"{}\"", field));
            continue;
        }
        // The raw field goes along so that the callback can quote the entry in a log line of its
        // own.
        apply(*a, *b, std::string(inner[2]), *d, field);
    }
}

// Marked noreturn because it always throws, which lets callers go on to use a value right after
// its failed check without an else branch.
[[noreturn]] void refuse(const LevelModels& models, std::string_view tag, std::string_view why) {
    throw platform::Error(models.source, fmt::format("the level tag \"{}\" {}", tag, why));
}

// The column a tag asks for: its turn limit and its enemies, each checked.
void buildEnemyColumn(LevelModels& models, std::string_view tag, std::string_view argument) {
    // Tested first, since the rules and the goal already point to the first column and replacing
    // it would leave them with a destroyed object.
    if (models.enemyFloaterSystem) refuse(models, tag, "sets a second enemy column; a level fights one");
    // The parse gives either the column's data or a string that says why it could not be read.
    const auto parsed = LevelTags::parseEnemyColumn(argument);
    if (const auto* why = std::get_if<std::string>(&parsed)) refuse(models, tag, *why);
    const auto& [maxTurns, enemies] = std::get<LevelTags::EnemyColumn>(parsed);
    // One boss among the enemies is enough to make the board's arrows necessary.
    const bool boss = std::any_of(enemies.begin(), enemies.end(),
                                  [](int enemy) { return scenes::EnemyFloater::convert(enemy).isBoss(); });
    if (boss) {
        const auto& cells = models.board->getAllHexagons();
        const bool arrows = std::any_of(cells.begin(), cells.end(), [](const tessaria::boards::Hexagon* cell) {
            return cell->getTrigger() == tessaria::boards::Trigger::ARROW_BOSS_QYR6;
        });
        // The boss's energy is the count of its arrows on the board: with none it starts dead.
        if (!arrows) refuse(models, tag, "brings a boss onto a board without a boss-arrow token");
    }
    // The column uses the random source of the board's context, the same one the play chain draws
    // from, so the order of the build steps affects what a given seed produces.
    auto column = scenes::EnemyFloaterSystem::create(models.board->getContext().getRandom());
    column->setMaxPlayerTurns(maxTurns);
    for (const int enemy : enemies) column->add(enemy);
    column->setLevelPlace(models.place.chapter, models.place.sublevel);
    // The rules keep a plain pointer and the goal takes a reference. Both are made before the move
    // below and stay valid after it, since the move hands over ownership without moving the column
    // itself.
    models.rules.enemyFloaterSystem = column.get();
    models.target.addGoal(std::make_unique<tessaria::boards::GoalEnemies>(*column));
    models.enemyFloaterSystem = std::move(column);
}

// The special click board's fill: its share of tokens, the tokens forced in and whether one
// combination is forced.
void fillSpecialClicks(LevelModels& models, std::string_view tag, std::string_view argument) {
    Board& board = *models.board;
    const std::vector<std::string_view> fields = LevelTags::split(argument, LevelTags::FIELD_SEPARATOR);
    // The fields are read by position further down, up to fields[4], so the count must match
    // before any is touched.
    if (fields.size() != LevelTags::SPECIAL_CLICK_FILL_FIELDS) {
        ignored(models, tag, "needs five fields");
        return;
    }
    const std::optional<int> percentage = toInt(trimBlanks(fields[0]));
    const std::optional<int> a = toInt(trimBlanks(fields[1])), b = toInt(trimBlanks(fields[2]));
    if (!percentage || !a || !b || *percentage < 0 || *a < 0 || *b < 0) {
        ignored(models, tag, "needs a percentage and two counts");
        return;
    }
    // Tested after the numbers, so a malformed tag is reported as malformed even on a level
    // without a special click board.
    if (!models.specialClickMode) {
        ignored(models, tag, "fills a special click board, and this level has none");
        return;
    }
    auto& mode = *models.specialClickMode;
    // The tag gives whole percents and the mode takes a share: 35 becomes 0.35.
    mode.fill(static_cast<float>(*percentage) / 100.0f);
    // Lowered so that this word matches in any mix of capitals.
    const std::string word = lowerCase(fields[3]);
    if (word != LevelTags::NO_TOKEN_WORD) {
        // Any word other than the one for no token forces tokens in: the skull word gives skull
        // goals, and every other word gives the default token.
        mode.fillTriggerForceReplace(*a, *b, word == LevelTags::SKULL_WORD ? Trigger::SKULL_GOAL : Trigger::DEFAULT);
        // The goals were counted from the board before the tags were read, so skulls forced in by
        // this fill get their goal here.
        const int skulls = tessaria::boards::GoalGenericCollect::getGoalCount(board, Trigger::SKULL_GOAL);
        if (skulls > 0) models.target.addGoal(std::make_unique<tessaria::boards::GoalSkull>(skulls));
    }
    // Comes after the fill and the forced tokens, so it works on the board as they left it.
    if (fields[4] != LevelTags::NO_FORCING_WORD) mode.forceAtLeastOneSpecialClickCombination(board);
}

// The tutorial's cells and their messages, the tips' earlier ones replaced.
void parseTutorialCells(LevelModels& models, std::string_view tag, std::string_view argument) {
    Board& board = *models.board;
    // Cleared before parsing, so with two such tags the last one stands alone, even when none of
    // its entries can be read.
    models.tips.tutorialHexagons.clear();
    models.tips.tutorialMessages.clear();
    parseEntries(models, tag, argument,
                 [&](int row, int col, std::string message, int dependence, std::string_view field) {
                     Hexagon* cell = board.getHexagon(row, col);
                     if (!Hexagon::isPresent(cell)) {
                         ignored(models, tag, fmt::format("has an entry \"{}\" that names no cell", field));
                         return;
                     }
                     // One value serves the whole tutorial and each valid entry overwrites it, so
                     // the last one decides: a last entry with three fields sets it back to 0.
                     models.tips.tutorialDependence = dependence;
                     // Cells and messages grow in step, so one index names a cell and its message.
                     // An entry without a cell has returned before either list changed.
                     models.tips.tutorialHexagons.push_back(cell);
                     models.tips.tutorialMessages.push_back(std::move(message));
                 });
}

// The free tips, each at its place on the screen in its style, the earlier ones replaced.
void parseFreeBoxes(LevelModels& models, std::string_view tag, std::string_view argument) {
    // The three lists are parallel, index by index, so they are emptied together and each entry
    // adds to all of them.
    models.tips.freeStyles.clear();
    models.tips.freeLocations.clear();
    models.tips.freeMessages.clear();
    // The optional fourth field is the style here; an entry that leaves it out gets style 0.
    parseEntries(models, tag, argument, [&](int x, int y, std::string message, int style, std::string_view) {
        models.tips.freeStyles.push_back(style);
        models.tips.freeLocations.emplace_back(x, y);
        models.tips.freeMessages.push_back(std::move(message));
    });
}

// The multi-box tip's entries; an unreadable entry is skipped and a value out of range read as
// the first, each told in the log.
void parseMultiBox(LevelModels& models, std::string_view tag, std::string_view argument) {
    // Kept as written because `logUnknownMessageKeys` rebuilds the tag's text from the keyword and
    // these parameters.
    models.tips.multiBoxParameters = std::string(argument);
    models.tips.multiBoxEntries.clear();
    for (std::string_view text : MultiBoxEntry::split(argument)) {
        // A new string for each entry, so the reason logged for one can't be left over from
        // another.
        std::string cause;
        auto entry = MultiBoxEntry::parse(text, &cause);
        if (!entry) {
            levelBuilderLog.error("{}: multi-box entry '{}' skipped: {}", models.source, text, cause);
            continue;
        }
        // The tip stands all the same, with the first value in place of each.
        for (const MultiBoxEntry::OutOfRange& field : entry->outOfRange())
            levelBuilderLog.error("{}: the tag \"{}\", entry '{}': the {} {} names no value (0 to {}); the tip "
                                  "takes 0",
                                  models.source, tag, text, field.field, field.value, field.count - 1);
        models.tips.multiBoxEntries.push_back(std::move(*entry));
    }
}

} // namespace

// Checks the message keys once the texts are at hand: `known` tells whether a key has one. It only
// logs, and neither throws nor removes an entry.
void LevelTips::logUnknownMessageKeys(std::string_view source,
                                      const std::function<bool(std::string_view)>& known) const {
    // KEYWORDS must keep its MULTI_BOX entry, as the log line below takes the tag's text from it.
    const auto keyword = std::find_if(LevelTags::KEYWORDS.begin(), LevelTags::KEYWORDS.end(),
                                      [](const LevelTags::Keyword& k) { return k.kind == LevelTags::Kind::MULTI_BOX; });
    for (const MultiBoxEntry& entry : multiBoxEntries)
        if (!known(entry.messageKey))
            levelBuilderLog.error("{}: the tag \"{}{}\", entry '{}': the message key \"{}\" has no text; the tip "
                                  "shows the key",
                                  source, keyword->text, multiBoxParameters, entry.text, entry.messageKey);
}

// Reads the chapter and level from a file name. For "dir/3-12.ext" the folder is cut at the last
// slash, leaving "3-12.ext", the name at its first dot, leaving "3-12", and the dash then splits
// it into chapter 3 and level 12. A name that doesn't fit gives a default LevelPlace, not an
// error.
LevelPlace placeOfFile(std::string_view path) {
    std::string_view name = path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    // Without a dot `find` gives npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return {};
    const std::optional<int> chapter = toInt(trimBlanks(name.substr(0, dash)));
    const std::optional<int> sublevel = toInt(trimBlanks(name.substr(dash + 1)));
    // Only the first dash splits the name, so "3--1" leaves "-1" for the level; negative numbers
    // are therefore turned away too.
    if (!chapter || !sublevel || *chapter < 0 || *sublevel < 0) return {};
    return {*chapter, *sublevel};
}

// The lenient counterpart of `setupBoard`: an entry without a cell or a value is passed over in
// silence, and a board with every cell hidden is accepted. The campaign tables are not asked, so
// each star, key and door is laid out. Only a wrong size throws here.
std::unique_ptr<Board> LevelBuilder::buildEditionBoard(const LevelQyr& level, std::string_view source,
                                                       tessaria::boards::BoardContext& context) {
    if (level.rows < 1 || level.rows > MAX_ROWS || level.cols < 1 || level.cols > MAX_COLS)
        throw platform::Error(std::string(source),
                              fmt::format("the board is {} x {} cells; a level has 1 to {} rows and 1 to {} columns",
                                          level.rows, level.cols, MAX_ROWS, MAX_COLS));
    auto board = std::make_unique<Board>(context, level.rows, level.cols);
    board->hideCells(level.hidden);
    board->setNonPlayable(level.nonPlayable);
    board->setCombination(level.combination);
    for (const HexagonTriplet& t : level.restriction)
        if (Hexagon* cell = board->getHexagon(t.row, t.col); Hexagon::isPresent(cell) && t.getScaleKind())
            cell->setRestricted(*t.getScaleKind());
    for (const HexagonTriplet& t : level.triggers)
        if (Hexagon* cell = board->getHexagon(t.row, t.col); Hexagon::isPresent(cell) && t.getTrigger())
            cell->setTrigger(*t.getTrigger());
    for (const HexagonTriplet& t : level.hiddenTriggers)
        if (Hexagon* cell = board->getHexagon(t.row, t.col); Hexagon::isPresent(cell) && t.getTrigger())
            cell->setHiddenTrigger(*t.getTrigger());
    for (const HexagonTriplet& t : level.initialScaleSet)
        if (Hexagon* cell = board->getHexagon(t.row, t.col); Hexagon::isPresent(cell) && t.getScaleKind())
            cell->take(*t.getScaleKind());
    // Set to CLASSIC whatever stabilizer the level names.
    board->set(context.getStabilizer(tessaria::boards::Stabilizer::Type::CLASSIC));
    return board;
}

// Leaves out the rules, the special click mode, the generators and the tags, so these models hold
// only a board, a chain and goals. A negative goal still throws, from `setupTarget`.
std::unique_ptr<LevelModels> LevelBuilder::buildForEdition(const LevelQyr& level, std::string_view source,
                                                           LevelPlace place, tessaria::boards::BoardContext& context) {
    std::unique_ptr<LevelModels> models(new LevelModels(context));
    models->source = std::string(source);
    models->place = place;
    const PlayChainDescription fallback(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4,
                                        PlayChainDescription::Feed::RANDOM);
    models->description = level.playChainDescription.value_or(fallback);
    // A faulty description is replaced here, because `setupPlayChain` would throw for it.
    if (models->description.problem()) models->description = fallback;
    models->board = buildEditionBoard(level, source, context);
    setupPlayChain(*models, context);
    setupTarget(*models, level);
    return models;
}

// The body runs before the members are destroyed, so the board is disposed of while the other
// models still exist. The board is null when a build threw before making it, for example over its
// size.
LevelModels::~LevelModels() {
    if (board) board->dispose();
}

// The callbacks hold `this` and the recorder by reference, so both must live as long as the
// controller can call them. HeadlessLevel keeps to this by declaring its controller after the
// models, which destroys the controller first.
void LevelModels::wire(tessaria::controllers::MainVM& mainVM, LevelRecorder& recorder) {
    if (enemyFloaterSystem) mainVM.set(*enemyFloaterSystem);
    if (specialClickMode) {
        // The controller has a separate entry for each kind of special click, so the mode's own
        // kind picks the call.
        switch (specialClickMode->getKind()) {
        case tessaria::controllers::SpecialClickMode::Kind::SINGLE_CLICK:
            mainVM.activateSingleClickMode(*specialClickMode);
            break;
        case tessaria::controllers::SpecialClickMode::Kind::SWAP: mainVM.activateSwapClickMode(*specialClickMode); break;
        case tessaria::controllers::SpecialClickMode::Kind::CHAIN_CLICK:
            mainVM.activateChainClickMode(*specialClickMode);
            break;
        }
    }
    mainVM.onGotCoins = [&recorder](int coins) { recorder.gotCoins(coins); };
    mainVM.onGotStar = [this, &recorder] { recorder.gotStar(scenes::Star::get(place.chapter, place.sublevel)); };
    mainVM.onGotKey = [this, &recorder](Hexagon& cell) {
        const scenes::Key key = scenes::Key::get(place.chapter, place.sublevel, cell.getRow(), cell.getCol());
        // The lookup goes by the cell where the key is taken. If the tables list none there, the
        // event is logged and the recorder hears nothing; doors are handled the same way.
        if (key == scenes::Key::NONE) {
            levelBuilderLog.error("{}: a key was taken at row {}, column {}, where the campaign has none", source,
                                  cell.getRow(), cell.getCol());
            return;
        }
        recorder.gotKey(key);
    };
    mainVM.onUnlockedDoor = [this, &recorder](Hexagon& cell) {
        const scenes::LockedDoor door =
            scenes::LockedDoor::get(place.chapter, place.sublevel, cell.getRow(), cell.getCol());
        if (door == scenes::LockedDoor::NONE) {
            levelBuilderLog.error("{}: a door was opened at row {}, column {}, where the campaign has none", source,
                                  cell.getRow(), cell.getCol());
            return;
        }
        recorder.unlockedDoor(door);
    };
    mainVM.onLuckyGolden = [this, &recorder](Hexagon& cell) {
        // The bags are put on the board before the recorder hears of them. It receives a view of
        // this local list, valid only during the call, so a recorder that needs the cells later
        // must copy them.
        const std::vector<Hexagon*> chests = LuckyGolden::addBags(*board, cell, context_.getRandom());
        recorder.foundLuckyGolden(chests);
    };
}

// Turns the piece only while the chain is in its first play and the level has morphology;
// otherwise it returns false and changes nothing.
bool LevelModels::rotatePlayChain() {
    if (!hasMorphology() || !playChain || !playChain->inFirstPlay()) return false;
    return LevelRules::rotate(*playChain, context_.getFullSet());
}

// Maps the battles won so far to a range from 0 to 1: none gives 0, half of PIT_DIFFICULTY_STEPS
// gives 0.5, and that number or more gives 1. Both sides are made float before dividing, as an
// integer division would give 0 for everything below the last step.
float LevelModels::getPitDifficulty(int completedPitBattles) {
    return static_cast<float>(std::clamp(completedPitBattles, 0, PIT_DIFFICULTY_STEPS)) /
           static_cast<float>(PIT_DIFFICULTY_STEPS);
}

// Does nothing outside the pit or when a tag has already brought an enemy column, so it has to run
// after the tags. The column is tied to the rules and the target just as a tag's column is.
void LevelModels::setupPit(int completedPitBattles) {
    if (!inPit() || enemyFloaterSystem) return;
    enemyFloaterSystem = scenes::EnemyFloaterSystem::createPit(context_.getRandom(),
                                                               getPitDifficulty(completedPitBattles), *board);
    enemyFloaterSystem->setLevelPlace(place.chapter, place.sublevel);
    rules.enemyFloaterSystem = enemyFloaterSystem.get();
    target.addGoal(std::make_unique<tessaria::boards::GoalEnemies>(*enemyFloaterSystem));
}

std::unique_ptr<LevelModels> LevelBuilder::build(const LevelQyr& level, std::string_view source, LevelPlace place,
                                                 const Collected& collected, tessaria::boards::BoardContext& context,
                                                 tessaria::decorations::DecorationsGenerators& decorations) {
    // Held by a unique_ptr from the start, so an error thrown by any step below frees the
    // half-built models.
    std::unique_ptr<LevelModels> models(new LevelModels(context));
    models->source = std::string(source);
    models->place = place;
    models->description = level.playChainDescription.value_or(PlayChainDescription(
        PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, PlayChainDescription::Feed::RANDOM));
    models->playMode = level.playMode;
    // The board comes first because the special click mode, rules, goals, generators and tags all
    // work on it.
    setupBoard(*models, level, collected, context);
    setupPlayChain(*models, context);
    if (level.playMode != tessaria::boards::PlayMode::STANDARD) {
        // Any mode but STANDARD is refused when the chain's type offers fewer than six colours,
        // before the mode is created.
        if (models->description.getType().getAvailableScaleKinds().size() < 6)
            throw platform::Error(models->source,
                                  fmt::format("the play mode {} needs a chain type of six colours, not {}",
                                              platform::json::enumName(level.playMode),
                                              models->description.getType().name()));
        // Made from the board and the play chain, so both have to be there already. The rules get
        // a plain pointer while the models keep ownership.
        models->specialClickMode =
            scenes::SpecialClickModeRules::create(level.playMode, *models->board, *models->playChain);
        models->rules.specialClickMode = models->specialClickMode.get();
    }
    // The target is passed in before any goal is in it: `setupTarget` and some tags add them
    // afterwards.
    models->rules.install(level.victoryCondition, *models->board, *models->playChain, models->target,
                          models->hasMorphology());
    setupTarget(*models, level);
    setupGenerators(*models, level, decorations);
    // Tags adjust what is already built: they set up the board's generators, fill the special
    // click board and add goals, so they come after all of these. They apply in the level's order.
    for (const std::string& tag : level.tags) parseTag(*models, tag);
    // Waits until the tags are read, because a tag can still give a collection loop its path.
    for (const auto& generator : models->generators)
        if (auto* loop = dynamic_cast<tessaria::generators::GeneratorCollectionLoop*>(generator.get()))
            loop->activateHighlight();
    models->setupPit(collected.completedPitBattles);
    return models;
}

// Finds the keyword at the start of the tag and acts on the rest. An unknown tag is logged and
// skipped; only the boss battle and enemy column tags can refuse the level from here.
void LevelBuilder::parseTag(LevelModels& models, std::string_view tag) {
    const LevelTags::Keyword* keyword = LevelTags::match(tag);
    if (keyword == nullptr) {
        ignored(models, tag, "names no tag the game knows");
        return;
    }
    // What follows the keyword, possibly nothing; each case reads it in its own way.
    const std::string_view argument = tag.substr(keyword->text.size());
    Board& board = *models.board;
    switch (keyword->kind) {
    case LevelTags::Kind::SPECIAL_CLICK_FILL: fillSpecialClicks(models, tag, argument); return;
    case LevelTags::Kind::GENERATOR_SETTINGS: {
        std::vector<std::string> outOfRange;
        if (!tessaria::generators::GeneratorTags::applySettings(board, argument, &outOfRange))
            ignored(models, tag, "is malformed");
        // Logged apart from the result above, so each field out of range gets its own line.
        for (const std::string& field : outOfRange) ignored(models, tag, fmt::format("has {}, out of range", field));
        return;
    }
    case LevelTags::Kind::COLLECTION_LOOP_PATH:
        if (!tessaria::generators::GeneratorTags::applyCollectionLoopPath(board, argument))
            ignored(models, tag, "is malformed or names no cell or loop");
        return;
    case LevelTags::Kind::CELL_TUTORIAL: parseTutorialCells(models, tag, argument); return;
    case LevelTags::Kind::FREE_BOX: parseFreeBoxes(models, tag, argument); return;
    case LevelTags::Kind::MULTI_BOX: parseMultiBox(models, tag, argument); return;
    // A known tag that changes nothing in the models, so it returns without the log line an
    // unknown tag gets.
    case LevelTags::Kind::OFF_BOARD_BOX: return;
    case LevelTags::Kind::INFO_BOX:
        models.tips.infoMessages.clear();
        // Trimming only tests for emptiness; the message is kept as written, blanks included. A
        // blank argument just clears the earlier message.
        if (!trimBlanks(argument).empty()) models.tips.infoMessages.emplace_back(argument);
        return;
    case LevelTags::Kind::BOSS_BATTLE: {
        const std::vector<std::string_view> fields = LevelTags::split(argument, LevelTags::FIELD_SEPARATOR);
        const std::optional<int> battle = toInt(trimBlanks(fields[0]));
        // Both paths end in a refusal and the test only picks the message: a malformed number is
        // reported as such, a well-formed one as a battle that doesn't fit on a board.
        if (fields.size() != 1 || !battle || *battle < 0) refuse(models, tag, "needs one battle number");
        refuse(models, tag, "asks for a boss battle, which a board level cannot hold");
    }
    case LevelTags::Kind::ENEMY_COLUMN:
        buildEnemyColumn(models, tag, argument);
        return;
    case LevelTags::Kind::GRAVITY_SWITCH: models.showGravitySwitch = true; return;
    case LevelTags::Kind::FLOWER_GOAL: {
        const std::optional<int> flowers = toInt(trimBlanks(argument));
        // Zero is refused along with negative and unreadable numbers, so a flower goal always asks
        // for at least one.
        if (!flowers || *flowers < 1) {
            ignored(models, tag, "needs a positive number of flowers");
            return;
        }
        models.target.addGoal(std::make_unique<tessaria::boards::GoalFlower>(*flowers));
        return;
    }
    }
}

} // namespace tessaria6::levels
