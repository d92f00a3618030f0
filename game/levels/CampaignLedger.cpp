/*
 * Reads and writes the campaign ledger as plain text and looks up the line of a level. Parsing
 * goes line by line: blank and comment lines are passed over, and the others are split into words
 * that become a place, six counts and the things taken. The first bad field throws an error with
 * the source and line number, so a caller never gets a partly read ledger. Writing puts the fields
 * in the same order, which lets parse read back what toText gives.
 */
#include "game/levels/CampaignLedger.h"

#include "platform/core/Error.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <optional>

namespace tessaria6::levels {

namespace {

constexpr std::string_view HEADER =
    "# The profile one player leaves after each campaign level, winning them in campaign order from a\n"
    "# new profile with the stored solutions; written by `levellab ledger`. Totals after the level:\n"
    "# stars, keys and doors owned, keys spent, coins paid by chests (not the victory window's\n"
    "# caskets), levels completed; then what the level took, as kind:name.\n"
    "# level stars keys usedKeys doors chestCoins completed took\n";

// The order is that of the columns. The pointer array in parse, the format in toText and the
// column line of the header must follow it, or numbers end up under the wrong name.
constexpr std::array<std::string_view, 6> COUNT_NAMES{"stars", "keys", "usedKeys", "doors", "chestCoins", "completed"};

// The whole text must be a number from 0 that fits an int. An empty text, "-1", "+5", "3x" and a
// number too large all give nothing.
std::optional<int> count(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

template <class T> std::optional<T> constantNamed(std::string_view name) {
    // The default-constructed value is passed over, so its name in a ledger is refused like an
    // unknown one.
    for (const T& value : T::values())
        if (value != T() && value.name() == name) return value;
    return std::nullopt;
}

// The words are views into the line and live as long as its text. A carriage return counts as a
// blank, so files with Windows line ends read the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        if (at > start) out.push_back(line.substr(start, at - start));
    }
    return out;
}

} // namespace

std::string LedgerLine::levelName() const { return fmt::format("{}-{}", place.chapter, place.sublevel); }

CampaignLedger CampaignLedger::read(const platform::FileHandle& file) {
    if (!file.exists()) throw platform::Error(file.pathString(), "no such ledger file");
    // The text read lives until parse returns, which is long enough: the ledger keeps numbers and
    // table constants, no views into it.
    return parse(file.readText(), file.pathString());
}

CampaignLedger CampaignLedger::parse(std::string_view text, std::string_view source) {
    CampaignLedger ledger;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The rest of the text moves on before the line is examined, so skipping a line with
        // continue cannot loop forever. A last line without a line end is read too.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Comment and blank lines count as well, so the number in an error is the one an editor
        // shows.
        ++number;
        const auto fields = words(line);
        if (fields.empty() || fields[0].starts_with('#')) continue;
        // This always throws, which is why the code after a call may use the optional values and
        // fields without another check.
        const auto refuse = [&](const std::string& why) {
            throw platform::Error(std::string(source), fmt::format("line {}: {}", number, why));
        };
        if (fields.size() < 1 + COUNT_NAMES.size())
            refuse(fmt::format("a level and {} counts are due, {} fields found", COUNT_NAMES.size(), fields.size()));
        LedgerLine entry;
        const std::size_t dash = fields[0].find('-');
        const auto chapter = dash == std::string_view::npos ? std::nullopt : count(fields[0].substr(0, dash));
        // The split is at the first dash: "2-5" gives 2 and 5, while "2-5-1" leaves "5-1", which
        // is no number and is refused.
        const auto sublevel = dash == std::string_view::npos ? std::nullopt : count(fields[0].substr(dash + 1));
        if (!chapter || !sublevel) refuse(fmt::format("'{}' is no level (CHAPTER-SUBLEVEL)", fields[0]));
        entry.place = {*chapter, *sublevel};
        std::array<int*, 6> counts{&entry.stars, &entry.keys, &entry.usedKeys, &entry.doors, &entry.chestCoins,
                                   &entry.completed};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const auto value = count(fields[1 + i]);
            if (!value) refuse(fmt::format("{} is a whole number from 0, not '{}'", COUNT_NAMES[i], fields[1 + i]));
            *counts[i] = *value;
        }
        // The words from index 7 on are what the level took. In "2-5 1 1 1 1 300 15 star:_2_5"
        // that is the last one. A surplus number has no known kind before a colon, so it is
        // refused here.
        for (std::size_t i = 1 + COUNT_NAMES.size(); i < fields.size(); ++i) {
            const std::string_view token = fields[i];
            const std::size_t colon = token.find(':');
            const std::string_view kind = token.substr(0, colon);
            const std::string_view name = colon == std::string_view::npos ? std::string_view() : token.substr(colon + 1);
            const auto star = kind == "star" ? constantNamed<scenes::Star>(name) : std::nullopt;
            const auto key = kind == "key" ? constantNamed<scenes::Key>(name) : std::nullopt;
            const auto door = kind == "door" ? constantNamed<scenes::LockedDoor>(name) : std::nullopt;
            if (star) entry.tookStars.push_back(*star);
            else if (key) entry.tookKeys.push_back(*key);
            else if (door) entry.tookDoors.push_back(*door);
            else refuse(fmt::format("'{}' is no star:, key: or door: of the campaign tables", token));
        }
        ledger.lines.push_back(std::move(entry));
    }
    return ledger;
}

std::string CampaignLedger::toText() const {
    std::string text(HEADER);
    for (const LedgerLine& line : lines) {
        // The widths are minimums. The spaces between the columns keep a longer value apart from
        // its neighbour, so the line still splits into the right words.
        text += fmt::format("{:<6} {:<5} {:<4} {:<8} {:<5} {:<10} {:<9}", line.levelName(), line.stars, line.keys,
                            line.usedKeys, line.doors, line.chestCoins, line.completed);
        // Things taken are grouped by kind, and order is kept within a kind.
        for (const auto& star : line.tookStars) text += fmt::format(" star:{}", star.name());
        for (const auto& key : line.tookKeys) text += fmt::format(" key:{}", key.name());
        for (const auto& door : line.tookDoors) text += fmt::format(" door:{}", door.name());
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text += '\n';
    }
    return text;
}

void CampaignLedger::write(const platform::FileHandle& file) const {
    platform::writeMadeFile(file, toText());
}

// If a level has several lines, the first is returned. The pointer leads into the ledger's own
// list and is no longer valid once that list is changed or destroyed.
const LedgerLine* CampaignLedger::find(LevelPlace place) const {
    for (const LedgerLine& line : lines)
        if (line.place.chapter == place.chapter && line.place.sublevel == place.sublevel) return &line;
    return nullptr;
}

} // namespace tessaria6::levels
