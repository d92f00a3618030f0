/*
 * Turns a level record into the strings and select-box indices that the goal dialog's widgets
 * hold, and back again. GoalDialogValues::of fills the values from a record and applyTo writes
 * them into one, both using the text functions for collect goals, generators and tags. A select
 * box is stored as a position in the list GoalDialogItems gives, so the item lists, the lookup of
 * an index and the lookup of a value must keep the same order. Entries of the goal and generator
 * texts that cannot be understood are left out, and the rest is still applied.
 */
#include "game/levelfile/BoardEditText.h"

#include "platform/core/json/Record.h"
#include "series/boards/GoalGenericCollect.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessaria6::BoardEditText {

using tessaria::boards::Goal;
using tessaria::boards::GoalCollect;
using tessaria::boards::ScaleKind;
using tessaria::generators::GeneratorType;

// Empty parts inside the text stay and those at the end go: "a~~b~" gives "a", "" and "b". An
// empty text gives no parts at all, since its single empty part is dropped too.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator is found at every position without moving the search on, so the loop
    // below would never end.
    if (separator.empty()) {
        parts.emplace_back(text);
    } else {
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
            parts.emplace_back(text.substr(from, at - from));
        parts.emplace_back(text.substr(from));
    }
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

std::string trim(std::string_view text) {
    // The casts matter: the character tests are undefined for a negative char, which a byte of
    // non-ASCII text can be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += LIST_SEPARATOR;
        text += names[i];
    }
    return text;
}

// Parts that are blank after trimming are dropped wherever they stand, so "Coins~ ~Flood" gives
// two names. Tags and generators are both read this way; collect goals are split without trimming.
std::vector<std::string> trimmedParts(std::string_view text) {
    std::vector<std::string> parts;
    for (const std::string& part : split(text, LIST_SEPARATOR))
        if (std::string trimmed = trim(part); !trimmed.empty()) parts.push_back(std::move(trimmed));
    return parts;
}

} // namespace

// Twenty reds and five blues give "RED*20~BLUE*5~". The separator after the last goal does no harm
// on the way back, because split drops the empty part it leaves. Goals of other kinds are not in
// the text, which is why applyCollectGoals has to keep them.
std::string collectGoalsText(const LevelQyr& level) {
    std::string text;
    for (const auto& goal : level.goals) {
        if (goal->getKind() != Goal::Kind::COLLECT) continue;
        text += goal->getScaleKind().name();
        text += PAIR_SEPARATOR;
        text += std::to_string(goal->getRequiredScaleCount());
        text += LIST_SEPARATOR;
    }
    return text;
}

void applyCollectGoals(LevelQyr& level, std::string_view text, const platform::Logger& log) {
    // The new goals are gathered apart from the record, whose old collect goals are removed once
    // the whole text has been read. An empty text therefore removes them and adds none.
    std::vector<std::unique_ptr<Goal>> collect;
    for (const std::string& entry : split(text, LIST_SEPARATOR)) {
        const std::vector<std::string> parts = split(entry, PAIR_SEPARATOR);
        // This also guarantees that the count text is not empty: "RED*" splits into one part,
        // because the empty part after the separator is dropped.
        if (parts.size() != 2) continue;
        const std::optional<ScaleKind> kind = ScaleKind::valueOf(parts[0]);
        int count = 0;
        const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), count);
        // The number must fill its whole part and fit an int: "20x" stops before the end,
        // "99999999999" reports a range error, and "0" or "-5" fails the test for a positive
        // count.
        const bool decimal = error == std::errc() && end == parts[1].data() + parts[1].size() && count > 0 &&
                             std::isdigit(static_cast<unsigned char>(parts[1].front()));
        if (!kind || *kind == ScaleKind::NONE || !decimal) {
            log.info("warning: the collect goal \"{}\" is not a colour and a positive count; skipped", entry);
            continue;
        }
        collect.push_back(std::make_unique<GoalCollect>(*kind, count));
    }
    // The remaining goals keep their order and the collect goals follow them, so a collect goal
    // that stood before another kind moves behind it.
    std::erase_if(level.goals, [](const auto& goal) { return goal->getKind() == Goal::Kind::COLLECT; });
    for (auto& goal : collect) level.goals.push_back(std::move(goal));
}

std::string generatorsText(const LevelQyr& level) {
    std::vector<std::string> names;
    for (const GeneratorType generator : level.generators) names.emplace_back(generator.name());
    return joined(names);
}

void applyGenerators(LevelQyr& level, std::string_view text, const platform::Logger& log) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    // The list is rebuilt from the text in the order written. A name given twice is stored twice,
    // and an empty text leaves no generators.
    level.generators.clear();
    for (const std::string& part : trimmedParts(text)) {
        const auto found = std::find_if(GeneratorType::VALUES.begin(), GeneratorType::VALUES.end(),
                                        [&](GeneratorType type) { return lower(type.name()) == lower(part); });
        // None is a constant of the type and would be found by its name, so it is turned away
        // separately.
        if (found == GeneratorType::VALUES.end() || *found == GeneratorType::None) {
            log.info("warning: \"{}\" names no generator; skipped", part);
            continue;
        }
        level.generators.push_back(*found);
    }
}

std::string tagsText(const LevelQyr& level) { return joined(level.tags); }

void applyTags(LevelQyr& level, std::string_view text) { level.tags = trimmedParts(text); }

namespace {

// The position of a value among its enum's constants, in the order namesOf lists them for the
// select box. A value that is not among them gives 0, the first item.
template <class E> int indexOf(E value) {
    const auto constants = platform::json::EnumTraits<E>::constants();
    for (std::size_t i = 0; i < constants.size(); ++i)
        if (constants[i].value == value) return static_cast<int>(i);
    return 0;
}

// The reverse of indexOf. An index out of range, negative ones included, gives the first constant,
// so the enum must have at least one.
template <class E> E valueAt(int index) {
    const auto constants = platform::json::EnumTraits<E>::constants();
    return index >= 0 && index < static_cast<int>(constants.size()) ? constants[index].value : constants[0].value;
}

// The same for types that list their constants through values(). GoalDialogValues::of stores an
// ordinal and this reads it as a position, so values() must be in ordinal order.
template <class C> C constantAt(int index) {
    const auto values = C::values();
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : values[0];
}

using tessaria::boards::Combination;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::Stabilizer;

// The order must match the stabilizer names in GoalDialogItems::make, and the loop and range check
// that use this table count on five entries.
constexpr Stabilizer::Type STABILIZERS[] = {Stabilizer::Type::CLASSIC, Stabilizer::Type::GRAVITY_DOWN,
                                            Stabilizer::Type::GRAVITY_UP, Stabilizer::Type::GRAVITY_GROUP_DOWN,
                                            Stabilizer::Type::GRAVITY_GROUP_UP};

template <class E> std::vector<std::string> namesOf() {
    std::vector<std::string> names;
    for (const auto& constant : platform::json::EnumTraits<E>::constants()) names.emplace_back(constant.name);
    return names;
}

template <class C> std::vector<std::string> constantNames() {
    std::vector<std::string> names;
    for (const C& constant : C::values()) names.emplace_back(constant.name());
    return names;
}

} // namespace

GoalDialogItems GoalDialogItems::make() {
    GoalDialogItems items;
    items.victoryConditions = namesOf<tessaria::boards::VictoryCondition>();
    items.levelKinds = namesOf<scenes::LevelKind>();
    items.playChainTypes = constantNames<PlayChainDescription::Type>();
    items.playChainFeeds = constantNames<PlayChainDescription::Feed>();
    // The position is the stored index: 0 is STANDARD and 1 is FULL_PREALLOC_4, as
    // GoalDialogValues::of and applyTo assume.
    items.playChainMorphologies = {"STANDARD", "FULL_PREALLOC_4"};
    items.combinations = {std::to_string(Combination::_3.length), std::to_string(Combination::_4.length)};
    items.stabilizers = {"CLASSIC", "GRAVITY_DOWN", "GRAVITY_UP", "GRAVITY_GROUP_DOWN", "GRAVITY_GROUP_UP"};
    items.playModes = namesOf<tessaria::boards::PlayMode>();
    return items;
}

namespace {
bool offered(const Combination& combination) {
    return combination.length == Combination::_3.length || combination.length == Combination::_4.length;
}
} // namespace

std::vector<std::string> GoalDialogItems::combinationsOf(const LevelQyr& level) {
    std::vector<std::string> items = make().combinations;
    // A record with groups of five gets the items "3", "4" and "5", so its own length lands at
    // index 2, which is OWN_COMBINATION.
    if (!offered(level.combination)) items.push_back(std::to_string(level.combination.length));
    return items;
}

GoalDialogValues GoalDialogValues::of(const LevelQyr& level) {
    GoalDialogValues values;
    values.collectGoals = collectGoalsText(level);
    // The index runs against the flag: 0 stands for powers allowed. applyTo turns it back the same
    // way.
    values.powers = level.allowsPowers ? 0 : 1;
    values.victoryCondition = indexOf(level.victoryCondition);
    values.levelKind = indexOf(level.kind);
    // A record without a description is shown with the values of a default one. applyTo stores a
    // description in any case, so the field is set after an apply even if it was empty before.
    const PlayChainDescription description = level.playChainDescription.value_or(PlayChainDescription());
    values.playChainType = description.getType().ordinal();
    values.playChainFeed = description.getFeed().ordinal();
    // The comparison becomes 0 or 1, which are the two morphology items.
    values.playChainMorphology = description.getMorphology() == PlayChainDescription::Morphology::FULL_PREALLOC_4;
    // Lengths are compared, not instances.
    values.combination = !offered(level.combination)                       ? OWN_COMBINATION
                         : level.combination.length == Combination::_4.length ? 1
                                                                              : 0;
    values.stabilizer = 0;
    for (int i = 0; i < 5; ++i)
        if (STABILIZERS[i] == level.stabilizer) values.stabilizer = i;
    values.playMode = indexOf(level.playMode);
    values.generators = generatorsText(level);
    values.tags = tagsText(level);
    return values;
}

// The combination is the one field that depends on what the record held before. With index 2, a
// record of length five stays as it is, while one of length three or four gets chains of three, as
// for any index beyond its items. That test has to read the old combination before it is
// overwritten.
void GoalDialogValues::applyTo(LevelQyr& level, const platform::Logger& log) const {
    applyCollectGoals(level, collectGoals, log);
    level.allowsPowers = powers == 0;
    level.victoryCondition = valueAt<tessaria::boards::VictoryCondition>(victoryCondition);
    level.kind = valueAt<scenes::LevelKind>(levelKind);
    level.playChainDescription = PlayChainDescription(
        constantAt<PlayChainDescription::Type>(playChainType), constantAt<PlayChainDescription::Feed>(playChainFeed),
        playChainMorphology == 1 ? PlayChainDescription::Morphology::FULL_PREALLOC_4
                                 : PlayChainDescription::Morphology::STANDARD);
    // The record's own length stays unless another is picked: rewriting a group of five to three
    // would change the level behind its tips' backs.
    if (combination != OWN_COMBINATION || offered(level.combination))
        level.combination = combination == 1 ? Combination::_4 : Combination::_3;
    level.stabilizer = stabilizer >= 0 && stabilizer < 5 ? STABILIZERS[stabilizer] : Stabilizer::Type::CLASSIC;
    level.playMode = valueAt<tessaria::boards::PlayMode>(playMode);
    applyGenerators(level, generators, log);
    applyTags(level, tags);
}

} // namespace tessaria6::BoardEditText
