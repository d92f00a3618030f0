/*
 * Plays level files without a display, to find winning games, to count how often levels are won,
 * and to play recorded games again. A search plays one level with a row of seeds and keeps the
 * shortest full win as a trace; the replay and the campaign ledger later rebuild the same game
 * from that trace. This works only if the level starts alike both times, so seed, spare keys and
 * tokens already owned are set up the same way before the first turn. The ledger goes further and
 * carries tokens and keys from one level to the next.
 */
#include "tools/levellab/FullRules.h"

#include "game/levelfile/LevelQyr.h"
#include "game/levels/CampaignLedger.h"
#include "game/campaign/Level.h"
#include "game/levels/LevelRun.h"
#include "game/levels/LevelTrace.h"
#include "game/levels/OwnedTokens.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace tools::levellab {

using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::LevelTrace;
using tessaria6::levels::RunOutcome;

namespace {

// Stars, keys and doors the level file places.
int campaignTokens(const tessaria6::LevelQyr& record, const std::string& path) {
    // The number a first play has to collect to count as complete; solveFull compares it with what
    // taken reports after a run.
    const auto placed = tessaria6::levels::OwnedTokens::of(record, tessaria6::levels::placeOfFile(path));
    return static_cast<int>(placed.stars.size() + placed.keys.size() + placed.doors.size());
}

// What a replay of the level leaves off the board: the level's own tokens, owned since its first win.
tessaria6::levels::OwnedTokens ownedAtStart(const tessaria6::LevelQyr& record, const std::string& path, bool replayed) {
    // An empty collection for a first play, so the board keeps its tokens.
    if (!replayed) return {};
    return tessaria6::levels::OwnedTokens::of(record, tessaria6::levels::placeOfFile(path));
}

int taken(const HeadlessLevel& level) {
    return static_cast<int>(level.stars.size() + level.keys.size() + level.doors.size());
}

// Chests still on the board, shown or hidden.
int chestsLeft(HeadlessLevel& level) {
    // A cell counts twice if it shows a chest and hides another, as each comparison adds 0 or 1.
    int left = 0;
    for (const auto* cell : level.board().getAllHexagons())
        left += (cell->getTrigger() == tessaria::boards::Trigger::CHEST) +
                (cell->getHiddenTrigger() == tessaria::boards::Trigger::CHEST);
    return left;
}

} // namespace

// Returns the number of wins that met the demands, not of wins as such. When it is 0, the trace
// file is not written.
int solveFull(const platform::FileHandle& file, int runs, std::uint64_t seed, int maxPlays,
              const platform::FileHandle& traceFile, std::ostream& out, const PlayStart& start) {
    if (runs < 1) throw platform::Error("", "solve plays at least one run");
    if (start.keys < 0) throw platform::Error("", "a player holds no fewer than 0 spare keys");
    // Checked before the first run, so a wrong path costs no playing time and no level file.
    refuseWritingOverLevel(file, traceFile);
    const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(file);
    const std::string path = file.pathString();
    const auto owned = ownedAtStart(record, path, start.replayed);
    // On a replay the level's own tokens are off the board, so there is nothing to demand and a
    // plain win will do.
    const int tokens = start.replayed ? 0 : campaignTokens(record, path);
    // The trace names its level from its own folder, so that the pair can move together.
    const std::string levelPath =
        std::filesystem::relative(std::filesystem::absolute(file.path()),
                                  std::filesystem::absolute(traceFile.path()).parent_path())
            .generic_string();
    int wins = 0, complete = 0, losses = 0;
    std::optional<LevelTrace> best;
    for (int run = 0; run < runs; ++run) {
        // Runs take consecutive seeds: seed 100 with 3 runs plays 100, 101 and 102. Level and
        // player share the seed, and the trace stores it, so a single run can be repeated.
        const std::uint64_t runSeed = seed + static_cast<std::uint64_t>(run);
        HeadlessLevel level(record, path, tessaria6::levels::placeOfFile(path), runSeed, owned.collected());
        // Must be set before the recording starts, as the keys are part of the starting position.
        level.host().availableKeys = start.keys;
        tessaria6::levels::TurkPlayer player(level, runSeed);
        RunOutcome outcome;
        LevelTrace trace = tessaria6::levels::recordLevel(level, player, maxPlays, levelPath,
                                                          static_cast<std::int64_t>(runSeed), &outcome);
        // The start is noted in the trace because replay and ledger read it from there.
        trace.keys = start.keys;
        trace.replayed = start.replayed;
        // A run that stops at maxPlays without an end is counted as a loss too.
        if (outcome.end != RunOutcome::End::WIN) {
            ++losses;
            continue;
        }
        ++wins;
        if (taken(level) < tokens) continue;
        if (start.chests && chestsLeft(level) > 0) continue;
        ++complete;
        // Length is the number of recorded clicks, door clicks included, not of turns. The strict
        // comparison keeps the earlier seed on a tie: of lengths 40, 35 and 35 the second run
        // stays.
        const auto length = [](const LevelTrace& t) { return t.clicks.size() + t.doorClicks.size(); };
        if (!best || length(trace) < length(*best)) best = std::move(trace);
    }
    out << path << ": " << wins << " wins (" << complete << " taking all " << tokens << " stars, keys and doors"
        << (start.chests ? " and every chest" : "") << "), "
        << losses << " losses of " << runs << " runs\n";
    if (best) {
        best->write(traceFile);
        out << "kept the shortest: seed " << best->seed << ", " << best->turns << " turns, in "
            << traceFile.pathString() << "\n";
    }
    return complete;
}

// Gives one row for each level file, in the order levelFiles lists them, whether the level was
// played, ruled out or refused.
std::vector<VerifyRow> verifyFull(const platform::FileHandle& folder, int seeds, std::uint64_t firstSeed, int maxPlays,
                                  std::ostream& out) {
    std::vector<VerifyRow> rows;
    for (const platform::FileHandle& file : levelFiles(folder, out)) {
        const std::string path = file.pathString();
        VerifyRow row{path, 0, seeds};
        // A level the builder refuses is one row of the report; the folder's other levels are
        // still played.
        try {
            const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(file);
            // A reason found here, without playing, ends the matter: the loop below then plays no
            // game.
            row.neverWon = neverWon(record, path);
            for (int i = 0; i < seeds && row.neverWon.empty(); ++i) {
                const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
                // Played as a first play, with no tokens owned beforehand.
                HeadlessLevel level(record, path, tessaria6::levels::placeOfFile(path), seed);
                tessaria6::levels::TurkPlayer player(level, seed);
                if (tessaria6::levels::runLevel(level, player, maxPlays).end == RunOutcome::End::WIN) ++row.wins;
            }
        } catch (const platform::Error& error) {
            // The error may come in the middle of the games; wins counted until then are dropped,
            // so a refused level does not look partly played.
            row.wins = 0;
            row.refused = error.what();
            // The row names the file already.
            const std::string prefix = path + ": ";
            if (row.refused.starts_with(prefix)) row.refused.erase(0, prefix.size());
        }
        if (!row.neverWon.empty()) out << path << ": never won: " << row.neverWon << "\n";
        else if (row.refused.empty()) out << path << ": " << row.wins << " of " << row.games << " won\n";
        else out << path << ": not played: " << row.refused << "\n";
        rows.push_back(row);
    }
    return rows;
}

// Returns true when the game ends as recorded, in both the outcome and the number of turns.
bool replay(const platform::FileHandle& file, std::ostream& out) {
    const LevelTrace trace = LevelTrace::read(file);
    // The trace names its level relative to its own folder, so the working directory does not
    // matter.
    const platform::FileHandle levelFile(file.path().parent_path() / trace.level);
    const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(levelFile);
    const std::string path = levelFile.pathString();
    const auto owned = ownedAtStart(record, path, trace.replayed);
    HeadlessLevel level(record, path, tessaria6::levels::placeOfFile(path), static_cast<std::uint64_t>(trace.seed),
                        owned.collected());
    level.host().availableKeys = trace.keys;
    tessaria6::levels::TracePlayer player(trace);
    // One turn more than recorded: a trace of 12 turns may run to 13, so a game that outlasts its
    // trace shows up as a difference instead of being cut off at the matching count.
    const RunOutcome outcome = tessaria6::levels::runLevel(level, player, trace.turns + 1);
    const std::string_view ended = outcome.end == RunOutcome::End::WIN    ? LevelTrace::WIN
                                   : outcome.end == RunOutcome::End::LOSS ? LevelTrace::LOSS
                                                                          : "unfinished";
    const bool same = ended == trace.outcome && outcome.turns == trace.turns;
    out << file.pathString() << ": " << ended << " in " << outcome.turns << " turns"
        << (same ? ", as the trace says\n" : ", but the trace says " + trace.outcome + " in " +
                                                 std::to_string(trace.turns) + " turns\n");
    return same;
}

// Replays the first plays in campaign order as one player's progress and returns the number of
// levels. One trace that does not fit stops it with an error, before the output is written.
int ledger(const platform::FileHandle& traces, const platform::FileHandle& output, std::ostream& out) {
    using tessaria6::levels::LevelPlace;
    // The first plays of the campaign's levels, by chapter then level.
    std::vector<std::pair<LevelPlace, std::filesystem::path>> files;
    if (std::filesystem::is_directory(traces.path()))
        for (const auto& entry : std::filesystem::directory_iterator(traces.path())) {
            const std::string name = entry.path().filename().string();
            constexpr std::string_view SUFFIX = "-trace.json";
            // The names of replays end in the general suffix as well, so they have to be excluded
            // separately.
            if (!name.ends_with(SUFFIX) || name.ends_with("-replayed-trace.json")) continue;
            // Puts the level's file name together again, as placeOfFile works on that:
            // "x-trace.json" becomes "x.json".
            const LevelPlace place = tessaria6::levels::placeOfFile(name.substr(0, name.size() - SUFFIX.size()) + ".json");
            if (tessaria6::scenes::Level::get(place.chapter, place.sublevel) == tessaria6::scenes::Level::NONE) continue;
            files.emplace_back(place, entry.path());
        }
    // A directory is listed in no particular order, while the keys and tokens below build up from
    // level to level; without sorting, the key check would fail at random.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.chapter, a.first.sublevel) < std::pair(b.first.chapter, b.first.sublevel);
    });
    // Also the answer when the path is not a directory, since the list then stays empty.
    if (files.empty()) throw platform::Error(traces.pathString(), "the folder holds no campaign level trace");

    tessaria6::levels::CampaignLedger ledger;
    tessaria6::levels::OwnedTokens owned;
    int usedKeys = 0, chestCoins = 0, completed = 0;
    for (const auto& [place, path] : files) {
        const platform::FileHandle file(path);
        const LevelTrace trace = LevelTrace::read(file);
        // Keys found so far less those spent on doors: 3 found and 2 doors opened leave 1. The
        // first level starts with 0.
        const int spare = static_cast<int>(owned.keys.size()) - usedKeys;
        if (trace.replayed) throw platform::Error(file.pathString(), "a replay is no first play of the level");
        // The trace must have been recorded with exactly this many keys. After an earlier level's
        // trace changes its keys or doors, later ones may have to be recorded again.
        if (trace.keys != spare)
            throw platform::Error(file.pathString(), "recorded holding " + std::to_string(trace.keys) +
                                                         " spare keys, where the campaign leaves " + std::to_string(spare));
        const platform::FileHandle levelFile(path.parent_path() / trace.level);
        const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(levelFile);
        HeadlessLevel level(record, levelFile.pathString(), place, static_cast<std::uint64_t>(trace.seed),
                            owned.collected());
        level.host().availableKeys = spare;
        tessaria6::levels::TracePlayer player(trace);
        const RunOutcome outcome = tessaria6::levels::runLevel(level, player, trace.turns + 1);
        // The next level builds on this one being won, so a loss or an unfinished game cannot be
        // passed over.
        if (outcome.end != RunOutcome::End::WIN)
            throw platform::Error(file.pathString(), "the trace does not win its level: " + outcome.describe());
        tessaria6::levels::LedgerLine line;
        line.place = place;
        line.tookStars = level.stars;
        line.tookKeys = level.keys;
        line.tookDoors = level.doors;
        owned.add({level.stars, level.keys, level.doors});
        // One key is spent for each door opened.
        usedKeys += static_cast<int>(level.doors.size());
        chestCoins += level.coins;
        ++completed;
        // Unlike the tokens taken above, which belong to this level, these are totals over the
        // campaign up to and including it.
        line.stars = static_cast<int>(owned.stars.size());
        line.keys = static_cast<int>(owned.keys.size());
        line.usedKeys = usedKeys;
        line.doors = static_cast<int>(owned.doors.size());
        line.chestCoins = chestCoins;
        line.completed = completed;
        ledger.lines.push_back(std::move(line));
    }
    // Reached only when the whole campaign has replayed, so an error on the way leaves an earlier
    // ledger as it was.
    ledger.write(output);
    out << "wrote the profile after each of " << ledger.lines.size() << " levels to " << output.pathString() << "\n";
    return static_cast<int>(ledger.lines.size());
}

} // namespace tools::levellab
