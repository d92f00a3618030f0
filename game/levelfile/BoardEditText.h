#pragma once
// The text forms of the goal dialog's three list fields: collect goals ("RED:20;BLUE:5;"),
// generators ("Coins;Flood") and tags. Splitting is at the literal separator, never a pattern;
// empty entries at the end are dropped. Nothing here draws.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::BoardEditText {

// Characters that no tag keyword or tag field separator (LevelTags.h), generator or colour name
// holds, so that splitting at them never cuts a name: "RED*20~BLUE*5~" is twenty reds and five
// blues. The list separator also stands between row and column in the hidden-token list.
inline constexpr std::string_view LIST_SEPARATOR = "~";
inline constexpr std::string_view PAIR_SEPARATOR = "*";

std::vector<std::string> split(std::string_view text, std::string_view separator);
// Without the leading and trailing white space and control characters.
std::string trim(std::string_view text);

// Each collect goal as colour, pair separator, count and list separator, in list order.
std::string collectGoalsText(const LevelQyr& level);
// Replaces the record's collect goals by those of the text, after the other goals. An entry that
// is not two parts, names no colour or counts no positive decimal number is skipped with a warning.
void applyCollectGoals(LevelQyr& level, std::string_view text, const platform::Logger& log);

std::string generatorsText(const LevelQyr& level);
// Names in any letter case; one that names no generator, or None, is skipped with a warning.
void applyGenerators(LevelQyr& level, std::string_view text, const platform::Logger& log);

std::string tagsText(const LevelQyr& level);
void applyTags(LevelQyr& level, std::string_view text);

// The items of the goal dialog's select boxes, in index order: the names of the record's values
// (chains of 3 and of 4 as their lengths).
struct GoalDialogItems {
    std::vector<std::string> victoryConditions, levelKinds, playChainTypes, playChainFeeds, playChainMorphologies,
        combinations, stabilizers, playModes;
    static GoalDialogItems make();
    // The combination items for this record: 3 and 4, and after them the record's own length when
    // it is another (some campaign levels play groups of five), so that the dialog shows it and an
    // Apply keeps it.
    static std::vector<std::string> combinationsOf(const LevelQyr& level);
};

// What the goal dialog's widgets hold: three texts and the selected index of each select box.
// An index beyond its items applies the first item.
struct GoalDialogValues {
    std::string collectGoals;
    int powers = 0; // 0 powers allowed, 1 not
    int victoryCondition = 0, levelKind = 0;
    int playChainType = 0, playChainFeed = 0, playChainMorphology = 0;
    // 0: chains of 3, 1: of 4, OWN_COMBINATION: the record's own length, which the dialog does not
    // offer otherwise (kept as it is).
    static constexpr int OWN_COMBINATION = 2;
    int combination = 0;
    int stabilizer = 0, playMode = 0;
    std::string generators;
    std::string tags;

    // The dialog filled from the record; a value with no item of its own shows the first.
    static GoalDialogValues of(const LevelQyr& level);
    // Writes every widget's value into the record (the board's cells are not touched).
    void applyTo(LevelQyr& level, const platform::Logger& log) const;
};

} // namespace tessaria6::BoardEditText
