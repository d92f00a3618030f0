/*
 * Alters a level's record at random, often into values past what a board can hold, and gives it
 * back as JSON text with a description of the change. Text enters through `mutateText` or
 * `crossOverText`, is parsed into a record, changed there and written out by `textOf`. `mutate`
 * draws its changes from the table MUTATIONS; each edits the record in place and returns its
 * description, or nothing when the level has nothing it could act on, and then another is drawn.
 * `crossOver` works on the JSON form of two levels instead and carries one member across. The
 * draws share one random source, so an added or removed draw shifts those after it.
 */
#include "tools/levelmutate/LevelMutator.h"

#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelTags.h"
#include "platform/core/Error.h"
#include "platform/core/json/Record.h"
#include "series/boards/GoalGenericCollect.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>
#include <vector>

namespace tools::levelmutate {

namespace {

using tessaria::boards::Goal;
using tessaria::boards::GoalGenericCollect;
using tessaria::boards::HexagonTriplet;
using tessaria::boards::HexagonTripletSet;
using tessaria::boards::PairSet;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::LevelQyr;
using Change = std::optional<std::string>;

// Where the record is read and written: a level of no campaign place.
constexpr std::string_view SOURCE = "level.json";
// Fields of the record can really come to hold these two values, so arithmetic on a field has to
// allow for overflow: `countLike` computes in long long, and `boardSize` does not step past either
// end.
constexpr int LARGEST = std::numeric_limits<int>::max();
constexpr int SMALLEST = std::numeric_limits<int>::min();

// `items` must not be empty, since an element is returned in any case. The result refers into the
// list itself, so it is valid only as long as what the span looks at.
template <class T> const T& pickFrom(std::span<const T> items, platform::Random& random) {
    return items[static_cast<std::size_t>(random.nextInt(static_cast<int>(items.size())))];
}

// The same draw as `pickFrom`, but giving the place, for callers that erase, replace or name the
// entry. Callers whose list may be empty test that first and return nothing.
template <class C> std::size_t pickIndex(const C& items, platform::Random& random) {
    return static_cast<std::size_t>(random.nextInt(static_cast<int>(items.size())));
}

// A constant of the enumeration, as its JSON mapping names them.
template <platform::json::Enumeration T> const platform::json::EnumConstant<T>& pickConstant(platform::Random& random) {
    return pickFrom(platform::json::EnumTraits<T>::constants(), random);
}

// Another constant than `current`, where the enumeration has one.
template <platform::json::Enumeration T>
const platform::json::EnumConstant<T>& pickOther(const T& current, platform::Random& random) {
    // Pointers to the constants, not copies: the reference returned below then outlives this local
    // list.
    std::vector<const platform::json::EnumConstant<T>*> others;
    for (const auto& c : platform::json::EnumTraits<T>::constants())
        if (!(c.value == current)) others.push_back(&c);
    // An enumeration whose only constant is `current` leaves nothing else to choose, so the same
    // value can come back. `mutate` notices that the text did not change and tries again.
    if (others.empty()) return pickConstant<T>(random);
    return *others[pickIndex(others, random)];
}

// A number of its kind in place of `value`: 0, 1, 2, 3, -1, its neighbours, half and ten times it,
// large, the int's ends.
int countLike(int value, platform::Random& random) {
    // Widened first, so that v - 1, v + 1 and v * 10 cannot overflow when the value is already at
    // an end of the int's range.
    const long long v = value;
    const std::array<long long, 14> counts{0,     1,     2,     -1,         v - 1,      v + 1,   v * 10,
                                           v / 2, 1000,  1000000, LARGEST, SMALLEST, LARGEST - 1, 3};
    const long long chosen = pickFrom(std::span<const long long>(counts), random);
    // Brings the widened result back into the int's range: 2000000000 gives 20000000000 for ten
    // times it, which becomes 2147483647, while 10 gives plain 100.
    return static_cast<int>(std::clamp<long long>(chosen, SMALLEST, LARGEST));
}

struct Cell {
    int row;
    int col;
};

// The board's cells that are not hidden, and of those the ones holding no token.
std::vector<Cell> visibleCells(const LevelQyr& level, bool withoutToken) {
    std::vector<Cell> cells;
    // The size in the record may be any int, up to the largest, so the loops are held to the
    // builder's limits. A size of zero or less yields no cells, which callers must expect.
    const int rows = std::min(level.rows, tessaria6::levels::LevelBuilder::MAX_ROWS);
    const int cols = std::min(level.cols, tessaria6::levels::LevelBuilder::MAX_COLS);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!level.hidden.contains(r, c) && !(withoutToken && level.triggers.contains(r, c))) cells.push_back({r, c});
    return cells;
}

// A cell on the board (mostly), beside it, or far off it.
Cell somewhere(const LevelQyr& level, platform::Random& random) {
    // A random draw needs a bound of at least 1, and a changed level may have a size of zero or
    // less. The cell drawn may still be a hidden one, or lie beyond the builder's limits when the
    // size does.
    const int rows = std::max(1, level.rows), cols = std::max(1, level.cols);
    const Cell on{random.nextInt(rows), random.nextInt(cols)};
    // Of 20 rolls, 0 to 12 stay on the board (65%), 13 to 16 go one step outside an edge (20%) and
    // 17 to 19 go far off (15%).
    const int roll = random.nextInt(20);
    if (roll < 13) return on;
    if (roll < 17) {
        switch (random.nextInt(4)) {
        case 0: return {-1, on.col};
        case 1: return {level.rows, on.col};
        case 2: return {on.row, -1};
        default: return {on.row, level.cols};
        }
    }
    // Only one coordinate is far off; the other stays within the board, so that a check of rows
    // and a check of columns are each met alone.
    static constexpr std::array<int, 6> FAR{-2, -1000, 1000, LARGEST, SMALLEST, tessaria6::levels::LevelBuilder::MAX_ROWS};
    const int far = pickFrom(std::span<const int>(FAR), random);
    return random.nextBoolean() ? Cell{far, on.col} : Cell{on.row, far};
}

std::string at(Cell cell) { return "(" + std::to_string(cell.row) + "," + std::to_string(cell.col) + ")"; }

// ---- the per-cell lists

struct TripletList {
    std::string_view name;
    // A pointer to member, so one constant table serves whichever level is being changed:
    // `level.*list.set` is that level's own list.
    HexagonTripletSet LevelQyr::*set;
    bool tokens; // tokens, or scale kinds
};

// The names appear in the descriptions of changes; the flag tells `valueFor` whether the list
// normally holds a Trigger or a ScaleKind.
constexpr std::array<TripletList, 4> TRIPLET_LISTS{{
    {"initialScaleSet", &LevelQyr::initialScaleSet, false},
    {"restriction", &LevelQyr::restriction, false},
    {"triggers", &LevelQyr::triggers, true},
    {"hiddenTriggers", &LevelQyr::hiddenTriggers, true},
}};

struct PairList {
    std::string_view name;
    PairSet LevelQyr::*set;
};

constexpr std::array<PairList, 2> PAIR_LISTS{{{"hidden", &LevelQyr::hidden}, {"nonPlayable", &LevelQyr::nonPlayable}}};

// A value of the list's kind; now and then one of the other kind.
HexagonTriplet::Value valueFor(const TripletList& list, platform::Random& random) {
    // One draw in ten flips the kind, so a scale list can receive a token and a token list a scale
    // kind. The value type is a variant of both, so the record can hold either.
    const bool tokens = random.nextInt(10) == 0 ? !list.tokens : list.tokens;
    if (tokens) return pickConstant<Trigger>(random).value;
    return pickConstant<ScaleKind>(random).value;
}

// Takes an optional because an entry may have lost its value, as `tripletValue` can bring about; a
// plain value converts to one.
std::string valueName(const std::optional<HexagonTriplet::Value>& value) {
    if (!value) return "nothing";
    return std::visit([](const auto& v) { return std::string(platform::json::enumName(v)); }, *value);
}

// ---- the record's fields by name, for the goals, whose members are protected

// The member of that name and type, once `fields` has visited it.
template <class T> struct FieldFinder {
    std::string_view key;
    T* found = nullptr;
    template <class F> void operator()(std::string_view name, F& field) {
        // Decided at compile time, since the assignment would not compile for a field of another
        // type. A field whose name matches but whose type differs is therefore passed over.
        if constexpr (std::is_same_v<F, T>)
            if (name == key) found = &field;
    }
    // Fields that are visited through this second entry point are matched in just the same way.
    template <class F> void tagged(std::string_view name, F& field) { (*this)(name, field); }
};

// The key must name a member whose type is exactly T, because the result of the search is
// dereferenced without a test. The reference points into the goal, so writing to it changes the
// level.
template <class T> T& goalField(GoalGenericCollect& goal, std::string_view key) {
    FieldFinder<T> finder{key};
    goal.fields(finder);
    return *finder.found;
}

// Null both for an empty slot and for a goal of a class not derived from GoalGenericCollect;
// `someGoal` leaves out both, so the index it returns can be used with `goalField`.
GoalGenericCollect* goalAt(LevelQyr& level, std::size_t i) { return dynamic_cast<GoalGenericCollect*>(level.goals[i].get()); }

// A goal of the level that is not null, or nothing.
std::optional<std::size_t> someGoal(LevelQyr& level, platform::Random& random) {
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < level.goals.size(); ++i)
        if (goalAt(level, i)) present.push_back(i);
    if (present.empty()) return std::nullopt;
    return present[pickIndex(present, random)];
}

// Sets a goal's member of an enumeration to another of its constants.
template <class T> Change setGoalField(LevelQyr& level, platform::Random& random, std::string_view key) {
    const auto i = someGoal(level, random);
    if (!i) return std::nullopt;
    // A reference into the goal: the assignment below changes the level itself. The constant `c`
    // is not part of the goal, so its name can still be read afterwards.
    T& field = goalField<T>(*goalAt(level, *i), key);
    const auto& c = pickOther(field, random);
    field = c.value;
    return "goals[" + std::to_string(*i) + "]." + std::string(key) + " " + std::string(c.name);
}

// A new goal of a registered type with that colour and count (its type's own kind and token).
std::unique_ptr<Goal> goalOfType(const platform::json::TypeRegistry<Goal>::Entry& entry, ScaleKind scale, int required) {
    // The settings only carry the colour and the count across; the new object comes from the
    // registry entry, which decides its class.
    const tessaria::boards::GoalCollect settings(scale, required);
    return entry.create()->cloneFrom(settings);
}

const platform::json::TypeRegistry<Goal>::Entry& someGoalType(platform::Random& random) {
    const auto& entries = platform::json::Polymorphic<Goal>::registry().entries();
    return entries[pickIndex(entries, random)];
}

// ---- the tags' numbers: runs of digits, with the minus sign before them

struct Number {
    std::size_t begin;
    std::size_t end;
};

std::vector<Number> numbersIn(const std::string& tag) {
    std::vector<Number> numbers;
    // The loop has no step of its own: the body moves past a whole run of digits or past one other
    // character.
    for (std::size_t i = 0; i < tag.size();) {
        if (tag[i] >= '0' && tag[i] <= '9') {
            // A minus directly before the digits belongs to the number, even where it stands
            // between two of them. In "5-3" the runs are [0,1) for 5 and [1,3) for -3.
            std::size_t begin = i > 0 && tag[i - 1] == '-' ? i - 1 : i;
            while (i < tag.size() && tag[i] >= '0' && tag[i] <= '9') ++i;
            numbers.push_back({begin, i});
        } else {
            ++i;
        }
    }
    return numbers;
}

// A tag's argument of numbers: `count` numbers apart by the field separator.
std::string numberFields(int count, platform::Random& random) {
    std::string fields;
    for (int i = 0; i < count; ++i) {
        // The separator goes before every number but the first, so a count of 3 gives two
        // separators, and a count of 0 gives an empty string.
        if (i > 0) fields += tessaria6::levels::LevelTags::FIELD_SEPARATOR;
        fields += std::to_string(countLike(random.nextInt(10), random));
    }
    return fields;
}

// ---- the changes

using Mutation = Change (*)(LevelQyr&, platform::Random&);

// The member is a template argument, so each wrapper below has the plain signature the table
// MUTATIONS needs, and the type of the enumeration follows from the member.
template <auto MEMBER> Change setEnumeration(LevelQyr& level, platform::Random& random, std::string_view name) {
    const auto& constant = pickOther(level.*MEMBER, random);
    level.*MEMBER = constant.value;
    return std::string(name) + " " + std::string(constant.name);
}

PlayChainDescription::Fields chainFields(const LevelQyr& level) {
    // A level without a description is treated as having the default one. Changing any one field
    // of such a level therefore gives it a description, the reverse of `noChain`.
    const PlayChainDescription d = level.playChainDescription.value_or(PlayChainDescription{});
    return {d.getType(), d.getFeed(), d.getMorphology()};
}

// One field of the chain's description (its type, feed or shape) drawn anew.
template <auto FIELD> Change setChainField(LevelQyr& level, platform::Random& random, std::string_view name) {
    PlayChainDescription::Fields f = chainFields(level);
    const auto& c = pickOther(f.*FIELD, random);
    f.*FIELD = c.value;
    // The description is built anew from all three fields, so the two that were not drawn must be
    // passed along unchanged.
    level.playChainDescription = PlayChainDescription(f.type, f.feed, f.morphology);
    return std::string(name) + " " + std::string(c.name);
}

Change chainType(LevelQyr& level, platform::Random& random) {
    return setChainField<&PlayChainDescription::Fields::type>(level, random, "chain type");
}
Change feed(LevelQyr& level, platform::Random& random) {
    return setChainField<&PlayChainDescription::Fields::feed>(level, random, "feed");
}
Change morphology(LevelQyr& level, platform::Random& random) {
    return setChainField<&PlayChainDescription::Fields::morphology>(level, random, "chain morphology");
}

Change noChain(LevelQyr& level, platform::Random&) {
    // Nothing to remove: returning no change lets `mutate` draw another one.
    if (!level.playChainDescription) return std::nullopt;
    level.playChainDescription.reset();
    return "playChainDescription null";
}

Change victory(LevelQyr& level, platform::Random& random) {
    return setEnumeration<&LevelQyr::victoryCondition>(level, random, "victoryCondition");
}
Change stabilizer(LevelQyr& level, platform::Random& random) {
    return setEnumeration<&LevelQyr::stabilizer>(level, random, "stabilizer");
}
Change playMode(LevelQyr& level, platform::Random& random) {
    return setEnumeration<&LevelQyr::playMode>(level, random, "playMode");
}
Change levelKind(LevelQyr& level, platform::Random& random) {
    return setEnumeration<&LevelQyr::kind>(level, random, "kind");
}

Change powers(LevelQyr& level, platform::Random&) {
    level.allowsPowers = !level.allowsPowers;
    return std::string("allowsPowers ") + (level.allowsPowers ? "true" : "false");
}

Change combination(LevelQyr& level, platform::Random& random) {
    level.combination.length = countLike(level.combination.length, random);
    return "combination " + std::to_string(level.combination.length);
}

Change boardSize(LevelQyr& level, platform::Random& random) {
    const bool rows = random.nextBoolean();
    // A reference to the side chosen, so the assignment further down writes to the level.
    int& size = rows ? level.rows : level.cols;
    const int limit = rows ? tessaria6::levels::LevelBuilder::MAX_ROWS : tessaria6::levels::LevelBuilder::MAX_COLS;
    // A size may already be either end of the range (a change made it so): its neighbours stay in it.
    const int below = size == std::numeric_limits<int>::min() ? size : size - 1;
    const int above = size == std::numeric_limits<int>::max() ? size : size + 1;
    // Besides the two neighbours, the builder's limit and one above it are offered, to meet both
    // sides of that check. With 9 rows the choice is 8, 10, the limit, the limit plus one, or one
    // of the values `countLike` makes from 9.
    const std::array<int, 5> sizes{below, above, limit, limit + 1, countLike(size, random)};
    size = pickFrom(std::span<const int>(sizes), random);
    return std::string(rows ? "rows " : "cols ") + std::to_string(size);
}

Change goalCount(LevelQyr& level, platform::Random& random) {
    const auto i = someGoal(level, random);
    if (!i) return std::nullopt;
    // Also a reference into the goal. The new count may be zero or negative, as `countLike` does
    // not hold it to sensible values.
    int& required = goalField<int>(*goalAt(level, *i), "requiredCount");
    required = countLike(required, random);
    return "goals[" + std::to_string(*i) + "].requiredCount " + std::to_string(required);
}

Change goalColour(LevelQyr& level, platform::Random& random) {
    return setGoalField<ScaleKind>(level, random, "scaleKind");
}
Change goalToken(LevelQyr& level, platform::Random& random) { return setGoalField<Trigger>(level, random, "trigger"); }
Change goalKind(LevelQyr& level, platform::Random& random) { return setGoalField<Goal::Kind>(level, random, "kind"); }

Change goalType(LevelQyr& level, platform::Random& random) {
    const auto i = someGoal(level, random);
    if (!i) return std::nullopt;
    const auto& entry = someGoalType(random);
    // The old goal's colour and count are read before it is replaced, so both survive the change
    // of type; its kind and token do not.
    level.goals[*i] = goalOfType(entry, level.goals[*i]->getScaleKind(), level.goals[*i]->getRequiredScaleCount());
    return "goals[" + std::to_string(*i) + "] " + entry.name;
}

Change goalAdd(LevelQyr& level, platform::Random& random) {
    const auto& entry = someGoalType(random);
    const auto& scale = pickConstant<ScaleKind>(random);
    // One goal in three gets an extreme count derived from 10, such as 0, -1, 100 or the largest
    // int; the others ask for an ordinary number from 1 to 30.
    const int required = random.nextInt(3) == 0 ? countLike(10, random) : random.nextInt(1, 30);
    level.goals.push_back(goalOfType(entry, scale.value, required));
    return "goal added: " + entry.name + " " + std::string(scale.name) + " " + std::to_string(required);
}

// One entry of a list (goals, generators, tags) dropped.
template <class List> Change dropOne(List& list, platform::Random& random, std::string_view name) {
    if (list.empty()) return std::nullopt;
    const std::size_t i = pickIndex(list, random);
    // Erasing keeps the order of the remaining entries, so the index in the description is the
    // place the entry had before the change.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return std::string(name) + "[" + std::to_string(i) + "] dropped";
}

Change goalDrop(LevelQyr& level, platform::Random& random) { return dropOne(level.goals, random, "goals"); }

Change goalNull(LevelQyr& level, platform::Random& random) {
    // One more place than there are goals: with two goals, i is 0, 1 or 2, and 2 stands for the
    // end of the list. An empty list thus also works, with i always 0.
    const std::size_t i = static_cast<std::size_t>(random.nextInt(static_cast<int>(level.goals.size()) + 1));
    // An existing goal is emptied half of the time; otherwise a null is put in before it and the
    // goal is kept. At the end of the list only the insertion is possible.
    if (i < level.goals.size() && random.nextBoolean()) {
        level.goals[i].reset();
        return "goals[" + std::to_string(i) + "] null";
    }
    level.goals.insert(level.goals.begin() + static_cast<std::ptrdiff_t>(i), nullptr);
    return "goals[" + std::to_string(i) + "] null inserted";
}

// Removes board cells: one, a few, half, all but one, or all of those still shown.
Change hideCells(LevelQyr& level, platform::Random& random) {
    std::vector<Cell> cells = visibleCells(level, false);
    if (cells.empty()) return std::nullopt;
    const int visible = static_cast<int>(cells.size());
    // With 9 visible cells the fixed choices are 1, 2, 4, 8 and 9, and the drawn ones lie between
    // 1 and 2 and between 1 and 9. The inner max keeps the range for a quarter valid when fewer
    // than 4 cells are left.
    const std::array<int, 7> counts{1, 2, random.nextInt(1, std::max(1, visible / 4)), visible / 2,
                                    visible - 1, visible, random.nextInt(1, visible)};
    // Small boards need the clamp: with 1 visible cell, half and all but one are both 0, and the
    // choice of 2 is more than there are.
    const int count = std::clamp(pickFrom(std::span<const int>(counts), random), 1, visible);
    // After the shuffle, the first `count` cells are a random selection without repeats.
    random.shuffle(cells);
    for (int i = 0; i < count; ++i) level.hidden.add(cells[static_cast<std::size_t>(i)].row, cells[static_cast<std::size_t>(i)].col);
    return "hide " + std::to_string(count) + " of " + std::to_string(visible) + " cells";
}

Change pairAdd(LevelQyr& level, platform::Random& random) {
    const PairList& list = pickFrom(std::span<const PairList>(PAIR_LISTS), random);
    // The cell may be off the board or already listed; it is appended without a check, so the list
    // can come to hold a position twice.
    const Cell cell = somewhere(level, random);
    (level.*list.set).set.push_back(PairSet::Position(cell.row, cell.col));
    return std::string(list.name) + " add " + at(cell);
}

Change pairDrop(LevelQyr& level, platform::Random& random) {
    const PairList& list = pickFrom(std::span<const PairList>(PAIR_LISTS), random);
    auto& set = (level.*list.set).set;
    if (set.empty()) return std::nullopt;
    const int count = random.nextBoolean() ? 1 : random.nextInt(1, static_cast<int>(set.size()));
    // Shuffling and then cutting the tail drops a random selection. The entries that stay change
    // their order too.
    random.shuffle(set);
    set.resize(set.size() - static_cast<std::size_t>(count));
    return std::string(list.name) + " drop " + std::to_string(count);
}

// Each list has the same chance here, empty or not, whereas `someTriplet` gives each entry the
// same chance and so favours longer lists.
const TripletList& someTripletList(platform::Random& random) {
    return pickFrom(std::span<const TripletList>(TRIPLET_LISTS), random);
}

Change tripletAdd(LevelQyr& level, platform::Random& random) {
    const TripletList& list = someTripletList(random);
    const Cell cell = somewhere(level, random);
    // Neither the value nor the cell has to suit the list: the kind may be the other one, and the
    // cell may lie off the board or already have an entry.
    const auto value = valueFor(list, random);
    (level.*list.set).add(cell.row, cell.col, value);
    return std::string(list.name) + " add " + valueName(value) + " at " + at(cell);
}

Change tokenOnEmptyCell(LevelQyr& level, platform::Random& random) {
    // Empty means without an entry in `triggers`; a cell with a hidden trigger still counts as
    // empty here.
    const std::vector<Cell> empty = visibleCells(level, true);
    if (empty.empty()) return std::nullopt;
    const Cell cell = empty[pickIndex(empty, random)];
    const auto& token = pickConstant<Trigger>(random);
    level.triggers.add(cell.row, cell.col, token.value);
    return "token " + std::string(token.name) + " onto the empty cell " + at(cell);
}

// An entry of one of the per-cell lists, or null when they are all empty.
std::pair<const TripletList*, std::size_t> someTriplet(LevelQyr& level, platform::Random& random) {
    std::vector<std::pair<const TripletList*, std::size_t>> entries;
    for (const TripletList& list : TRIPLET_LISTS)
        for (std::size_t i = 0; i < (level.*list.set).size(); ++i) entries.emplace_back(&list, i);
    if (entries.empty()) return {nullptr, 0};
    return entries[pickIndex(entries, random)];
}

std::string entryName(const TripletList& list, std::size_t i) {
    return std::string(list.name) + "[" + std::to_string(i) + "]";
}

Change tripletDrop(LevelQyr& level, platform::Random& random) {
    const TripletList& list = someTripletList(random);
    auto& hexagons = (level.*list.set).hexagons;
    if (hexagons.empty()) return std::nullopt;
    // Half of the time a single entry goes, otherwise any number up to the whole list, so the list
    // may end up empty.
    const int count = random.nextBoolean() ? 1 : random.nextInt(1, static_cast<int>(hexagons.size()));
    random.shuffle(hexagons);
    hexagons.resize(hexagons.size() - static_cast<std::size_t>(count));
    return std::string(list.name) + " drop " + std::to_string(count);
}

Change tripletValue(LevelQyr& level, platform::Random& random) {
    const auto [list, i] = someTriplet(level, random);
    if (!list) return std::nullopt;
    auto& entry = (level.*list->set).hexagons[i];
    // One time in six the entry keeps its cell but loses its value. Otherwise the drawn value may
    // equal the old one, which `mutate` does not count as a change.
    if (random.nextInt(6) == 0) entry.value.reset();
    else entry.value = valueFor(*list, random);
    return entryName(*list, i) + " value " + valueName(entry.value);
}

Change tripletMove(LevelQyr& level, platform::Random& random) {
    const auto [list, i] = someTriplet(level, random);
    if (!list) return std::nullopt;
    auto& entry = (level.*list->set).hexagons[i];
    const Cell cell = somewhere(level, random);
    // The value stays and only the position is rewritten, so two entries of one list may now share
    // a cell.
    entry.row = cell.row;
    entry.col = cell.col;
    return entryName(*list, i) + " moved to " + at(cell);
}

Change tripletTwice(LevelQyr& level, platform::Random& random) {
    const auto [list, i] = someTriplet(level, random);
    if (!list) return std::nullopt;
    // A copy rather than a reference, because appending to the list may move its entries in
    // memory.
    HexagonTriplet copy = (level.*list->set).hexagons[i];
    // Half of the time the second entry for the cell is given a newly drawn value, so that the two
    // can contradict each other; otherwise it repeats the first exactly.
    if (random.nextBoolean()) copy.value = valueFor(*list, random);
    (level.*list->set).hexagons.push_back(copy);
    return entryName(*list, i) + " again with " + valueName(copy.value);
}

Change generatorAdd(LevelQyr& level, platform::Random& random) {
    const auto& c = pickConstant<tessaria::generators::GeneratorType>(random);
    level.generators.push_back(c.value);
    return "generator added: " + std::string(c.name);
}

Change generatorChange(LevelQyr& level, platform::Random& random) {
    if (level.generators.empty()) return std::nullopt;
    const std::size_t i = pickIndex(level.generators, random);
    // Drawn from all the constants, the present one among them; `mutate` tries again when the text
    // stays the same.
    const auto& c = pickConstant<tessaria::generators::GeneratorType>(random);
    level.generators[i] = c.value;
    return "generators[" + std::to_string(i) + "] " + std::string(c.name);
}

Change generatorDrop(LevelQyr& level, platform::Random& random) { return dropOne(level.generators, random, "generators"); }

Change tagNumber(LevelQyr& level, platform::Random& random) {
    // Numbers are gathered from all the tags before one is drawn, so a tag with many numbers is
    // changed more often than a tag with one.
    std::vector<std::pair<std::size_t, Number>> numbers;
    for (std::size_t t = 0; t < level.tags.size(); ++t)
        for (const Number& n : numbersIn(level.tags[t])) numbers.emplace_back(t, n);
    if (numbers.empty()) return std::nullopt;
    const auto [t, n] = numbers[pickIndex(numbers, random)];
    std::string& tag = level.tags[t];
    // Stays 0 when the digits do not fit an int, since from_chars leaves its target alone on a
    // range error. The new number is then one that `countLike` makes from 0.
    int old = 0;
    std::from_chars(tag.data() + n.begin, tag.data() + n.end, old);
    const std::string now = std::to_string(countLike(old, random));
    // Taken before the replacement, which overwrites these characters and may change the tag's
    // length.
    const std::string was = tag.substr(n.begin, n.end - n.begin);
    tag.replace(n.begin, n.end - n.begin, now);
    return "tags[" + std::to_string(t) + "] number " + was + " -> " + now;
}

Change tagDrop(LevelQyr& level, platform::Random& random) { return dropOne(level.tags, random, "tags"); }

// A tag of a keyword of the level tags: with an argument of numbers (the enemy column's with its
// turn marker), or another tag's argument under that keyword.
Change tagAdd(LevelQyr& level, platform::Random& random) {
    using tessaria6::levels::LevelTags;
    const auto& keyword = pickFrom(std::span<const LevelTags::Keyword>(LevelTags::KEYWORDS), random);
    std::string tag(keyword.text);
    if (!level.tags.empty() && random.nextInt(3) == 0) {
        const std::string& other = level.tags[pickIndex(level.tags, random)];
        const LevelTags::Keyword* own = LevelTags::match(other);
        // Only the text behind the other tag's keyword is taken over; a tag that matches no
        // keyword is appended whole.
        tag += own ? other.substr(own->text.size()) : other;
    } else if (keyword.kind == LevelTags::Kind::ENEMY_COLUMN) {
        // The layout is a number, the turn marker, a separator and then up to four numbers; with
        // none of them, the tag ends in the separator.
        tag += std::to_string(countLike(12, random)) + std::string(LevelTags::TURN_MARKER) +
               std::string(LevelTags::FIELD_SEPARATOR) + numberFields(random.nextInt(0, 4), random);
    } else if (keyword.kind != LevelTags::Kind::GRAVITY_SWITCH) {
        // A gravity switch keeps its bare keyword; the other kinds get at least one number, and
        // possibly more or fewer than they expect.
        tag += numberFields(random.nextInt(1, LevelTags::SPECIAL_CLICK_FILL_FIELDS), random);
    }
    level.tags.push_back(tag);
    return "tag added: \"" + tag + "\"";
}

Change tagTwice(LevelQyr& level, platform::Random& random) {
    if (level.tags.empty()) return std::nullopt;
    const std::size_t i = pickIndex(level.tags, random);
    level.tags.push_back(level.tags[i]);
    return "tags[" + std::to_string(i) + "] again";
}

// Weighted by repetition: the changes whose values most often meet a rule nobody tried.
constexpr std::array<Mutation, 39> MUTATIONS{
    chainType, feed, feed, morphology, noChain, victory, victory, stabilizer, playMode, levelKind, powers,
    combination, boardSize, goalCount, goalCount, goalColour, goalToken, goalKind, goalType, goalAdd, goalDrop,
    goalNull, hideCells, hideCells, pairAdd, pairDrop, tripletAdd, tokenOnEmptyCell, tripletDrop, tripletValue,
    tripletMove, tripletTwice, generatorAdd, generatorChange, generatorDrop, tagNumber, tagAdd, tagDrop, tagTwice};

// The record as JSON members, each one present (the defaults too), to take one whole.
platform::json::Value wholeRecord(const LevelQyr& level) { return platform::json::detail::recordToValue(level, true); }

// The level as its file holds it. The record's writer refuses an empty goal, as its reader
// does, so the null goals this mutator makes are written into the text beside the others.
std::string textOf(LevelQyr& level) {
    // The places of the null goals in the full list, needed to put them back into the text where
    // they were.
    std::vector<std::size_t> nulls;
    for (std::size_t i = 0; i < level.goals.size(); ++i)
        if (!level.goals[i]) nulls.push_back(i);
    if (nulls.empty()) return level.toText();
    // For a while the level holds only its real goals, so that the writer accepts it; this is why
    // the level is not const. For the goals A, null, B it holds A, B while `listed` is being made.
    std::vector<std::unique_ptr<tessaria::boards::Goal>> goals = std::move(level.goals);
    for (auto& goal : goals)
        if (goal) level.goals.push_back(std::move(goal));
    platform::json::Value value = platform::json::toValue(level);
    // The member may be missing when no real goal is left. The empty value is then never indexed,
    // as each place is a null one.
    platform::json::Value listed = value.find("goals") ? *value.find("goals") : platform::json::Value();
    platform::json::Value written;
    // `i` runs over the full list and `kept` over the written goals only. A, null, B takes a from
    // `listed`, then a null, then b, giving [a, null, b].
    for (std::size_t i = 0, kept = 0; i < goals.size(); ++i)
        written.push(std::find(nulls.begin(), nulls.end(), i) != nulls.end() ? platform::json::Value()
                                                                              : listed.asArray()[kept++]);
    value.set("goals", std::move(written));
    // The same walk in the other direction returns each goal to its old place, so the caller's
    // level ends up as it came in.
    for (std::size_t i = 0, kept = 0; i < goals.size(); ++i)
        if (std::find(nulls.begin(), nulls.end(), i) == nulls.end()) goals[i] = std::move(level.goals[kept++]);
    level.goals = std::move(goals);
    return platform::json::write(value);
}

} // namespace

std::optional<std::string> LevelMutator::change(LevelQyr& level) {
    // One entry is drawn evenly from the table, so a function listed twice, such as `feed`, has 2
    // chances in 39.
    return MUTATIONS[pickIndex(MUTATIONS, random_)](level, random_);
}

std::string LevelMutator::mutate(LevelQyr& level) {
    // One time in four two changes are made, otherwise one.
    const int changes = random_.nextInt(4) == 0 ? 2 : 1;
    std::string description;
    // A change that leaves the text as it was (a value drawn equal to the old one) is no change.
    std::string text = textOf(level);
    // Both kinds of failed draw use up a try, so a level on which little can be changed ends the
    // loop after 100 tries. Fewer changes than wanted may then have been made, and the description
    // may be empty.
    for (int made = 0, tries = 0; made < changes && tries < 100; ++tries) {
        const auto one = change(level);
        if (!one) continue;
        std::string changed = textOf(level);
        if (changed == text) continue;
        // The next change is measured against the text as this one left it, not against the text
        // at the start.
        text = std::move(changed);
        description += (made++ > 0 ? "; " : "") + *one;
    }
    return description;
}

std::string LevelMutator::crossOver(LevelQyr& level, const LevelQyr& other) {
    platform::json::Value mine = wholeRecord(level);
    const platform::json::Value theirs = wholeRecord(other);
    // Refers into `theirs`, which therefore has to stay alive and unchanged until the end. As the
    // record is written whole, members at their default value can be drawn as well.
    const auto& taken = theirs.asObject()[pickIndex(theirs.asObject(), random_)];
    // A list of goals or tags is as often joined as taken whole.
    std::string how = "taken";
    if (taken.second.isArray() && taken.second.size() > 0 && random_.nextBoolean()) {
        // The member is sure to be found, as both records are written with every member present.
        // With own tags [a, b] and the other's [c, d], joining gives [a, b, c] or [a, b, d], while
        // taking gives [c, d].
        platform::json::Value joined = *mine.find(taken.first);
        const auto& items = taken.second.asArray();
        joined.push(items[pickIndex(items, random_)]);
        mine.set(taken.first, std::move(joined));
        how = "one joined";
    } else {
        mine.set(taken.first, taken.second);
    }
    // Read into a new record and moved over only once that has succeeded, so an error thrown while
    // reading leaves `level` as it was.
    LevelQyr crossed;
    platform::json::fromValue(mine, crossed, platform::json::Context(SOURCE));
    level = std::move(crossed);
    return taken.first + " " + how + " from the other level";
}

// Gives nothing when the text is refused as a level or a later step throws a platform::Error;
// other exceptions pass through. `description` may be null, and it is left untouched when parsing
// fails.
std::optional<std::string> LevelMutator::mutateText(std::string_view text, std::string* description) {
    try {
        LevelQyr level = LevelQyr::parse(text, SOURCE);
        const std::string made = mutate(level);
        if (description) *description = made;
        return textOf(level);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::optional<std::string> LevelMutator::crossOverText(std::string_view text, std::string_view other,
                                                       std::string* description) {
    try {
        LevelQyr level = LevelQyr::parse(text, SOURCE);
        // Both texts must parse; a refused second level gives no result either, even though only
        // one of its members would be used.
        const LevelQyr second = LevelQyr::parse(other, SOURCE);
        const std::string made = crossOver(level, second);
        if (description) *description = made;
        return textOf(level);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

} // namespace tools::levelmutate
