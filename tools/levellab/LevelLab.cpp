/*
 * Runs the bare-board commands of the level lab: making levels from a definition, playing one
 * level many times, and rating a folder of levels. Each command hands a platform::Random to a
 * TurkLab2, loads or generates a level in it, then reads the results back through the lab's
 * getters, so a getter is read only after the call that fills it. The helpers for listing level
 * files, naming unreachable goals and refusing an overwrite stand apart from any lab.
 */
#include "tools/levellab/LevelLab.h"

#include "game/levels/NeverWon.h"
#include "game/turk/TurkLab2.h"
#include "platform/core/Error.h"

#include <fmt/format.h>

#include <filesystem>
#include <string_view>

namespace tools::levellab {

using tessaria6::turk::LabFiles;
using tessaria6::turk::TurkLab2;

// The random source is seeded once, before the loop, so the levels form one series: what level 3
// draws depends on what levels 1 and 2 drew. A count of 0 still makes the output folder but writes
// no level.
void gen(const platform::FileHandle& definitionFile, std::uint64_t seed, int count, const platform::FileHandle& output,
         std::ostream& out) {
    const auto key = LabFiles::definitionKey(definitionFile);
    if (!key) throw platform::Error(definitionFile.pathString(), "a definition file is named by its number, as 3.json");
    const TurkLab2::Definition definition = TurkLab2::Definition::read(definitionFile);
    if (count < 0) throw platform::Error("", "the count of levels is " + std::to_string(count));
    platform::Random random(seed);
    TurkLab2 lab(random);
    output.mkdirs();
    for (int i = 1; i <= count; ++i) {
        lab.generate(definition);
        const platform::FileHandle file = output.child(LabFiles::levelName(*key, i));
        lab.save(file, *key, i);
        const auto& level = lab.getLevel();
        out << fmt::format("{}  {} x {}, {} hidden, {} initial scales, {} tokens, {} goals\n", file.pathString(),
                           level.rows, level.cols, level.hidden.size(), level.initialScaleSet.size(),
                           level.triggers.size(), level.goals.size());
    }
}

int solve(const platform::FileHandle& levelFile, int runs, std::uint64_t seed, int maxPlays, std::ostream& out) {
    // Both limits are checked before the level is read, so a bad argument leaves an older solution
    // file untouched.
    if (runs < 1) throw platform::Error("", "the number of runs is " + std::to_string(runs));
    if (maxPlays < 1) throw platform::Error("", "the play limit is " + std::to_string(maxPlays));
    platform::Random random(seed);
    TurkLab2 lab(random);
    lab.read(levelFile);
    lab.solveWrapper(runs, maxPlays);
    // Called whether or not a run was won, since a solution left from an earlier solve must go
    // when this one has no win.
    lab.saveSolution(levelFile);
    out << fmt::format("{}: {} wins, {} losses, {} overplays in {} runs\n", levelFile.pathString(), lab.getVictories(),
                       lab.getLosses(), lab.getOverplays(), runs);
    const platform::FileHandle solution = LabFiles::solutionOf(levelFile);
    // The best sequence holds one entry per scale laid, so its size is divided by the chain length
    // to count plays: 12 entries with chains of 3 are 4 plays.
    if (lab.getVictories() > 0)
        out << fmt::format("shortest win: {} plays, written to {}\n",
                           lab.getBestPlaySequence().size() / static_cast<std::size_t>(lab.getPlayChain().getChainSize()),
                           solution.pathString());
    else
        out << "no win: no solution written\n";
    return lab.getVictories();
}

std::string neverWon(const tessaria6::LevelQyr& level, const std::string& path) {
    std::string text;
    // The place is worked out from the file's name, so the path given must keep it; verify passes
    // the bare name.
    for (const auto& never : tessaria6::levels::neverWon(level, tessaria6::levels::placeOfFile(path)))
        text += (text.empty() ? "" : "; ") + never.text();
    return text;
}

std::vector<platform::FileHandle> levelFiles(const platform::FileHandle& folder, std::ostream& out) {
    if (!folder.isDirectory()) throw platform::Error(folder.pathString(), "there is no such folder");
    std::vector<platform::FileHandle> levels;
    std::string skipped;
    for (const platform::FileHandle& file : folder.list(LabFiles::EXTENSION)) {
        if (LabFiles::isLevelFileName(file.name())) levels.push_back(file);
        else skipped += (skipped.empty() ? "" : ", ") + file.name();
    }
    constexpr std::string_view NAMED = "a level is named <number>-<number>.json";
    // Thrown before the skipped names are printed, so they appear once: in the error here, or on
    // `out` below.
    if (levels.empty())
        throw platform::Error(folder.pathString(), fmt::format("the folder holds no level file ({}){}", NAMED,
                                                               skipped.empty() ? "" : "; skipped: " + skipped));
    if (!skipped.empty()) out << fmt::format("skipped as no level file ({}): {}\n", NAMED, skipped);
    return levels;
}

// Compares the files themselves, not their paths. With an error code passed, equivalent gives
// false instead of throwing when a file is missing, so a target not yet written is accepted. Call
// it before the write.
void refuseWritingOverLevel(const platform::FileHandle& level, const platform::FileHandle& written) {
    std::error_code error;
    if (std::filesystem::equivalent(level.path(), written.path(), error))
        throw platform::Error(written.pathString(), "is the level file " + level.pathString() +
                                                        " itself, which it would replace; name another file");
}

std::vector<VerifyRow> verify(const platform::FileHandle& folder, int seeds, std::uint64_t firstSeed, int runs,
                              int maxPlays, std::ostream& out) {
    if (seeds < 1) throw platform::Error("", "the number of seeds is " + std::to_string(seeds));
    if (runs < 1 || maxPlays < 1) throw platform::Error("", "runs and the play limit must be at least 1");
    std::vector<VerifyRow> rows;
    platform::Random random;
    for (const platform::FileHandle& file : levelFiles(folder, out)) {
        TurkLab2 lab(random);
        lab.read(file);
        VerifyRow row{file.name(), 0, 0};
        row.neverWon = neverWon(lab.getLevel(), file.name());
        // Reseeding before each round ties it to its seed alone, not to the levels or rounds
        // before: firstSeed 10 with 3 seeds and 2 runs plays 2 games each from seeds 10, 11 and
        // 12, 6 in all. A level with an unreachable goal skips the loop and keeps 0 games.
        for (int s = 0; s < seeds && row.neverWon.empty(); ++s) {
            random.setSeed(firstSeed + static_cast<std::uint64_t>(s));
            lab.solveWrapper(runs, maxPlays);
            row.wins += lab.getVictories();
            row.games += runs;
        }
        rows.push_back(row);
    }
    out << fmt::format("{:<16} {:>6} {:>6} {:>6}\n", "level", "wins", "games", "rate");
    // Rows with 0 games take the first branch, which keeps the division below from dividing by
    // zero; the others have at least one game, as seeds and runs are at least 1.
    for (const VerifyRow& row : rows)
        if (!row.neverWon.empty()) out << fmt::format("{:<16} never won: {}\n", row.level, row.neverWon);
        else out << fmt::format("{:<16} {:>6} {:>6} {:>6.2f}\n", row.level, row.wins, row.games,
                           static_cast<double>(row.wins) / row.games);
    return rows;
}

} // namespace tools::levellab
