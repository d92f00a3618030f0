// levellab: makes random levels, solves them with the automatic player and verifies a folder of
// levels, and searches the puzzles of fixed-feed levels (see LevelLab.h, FullRules.h and
// Puzzle.h). Exit status 0 on success, 1 on a failure (bad input, a level that cannot be played
// or one without a win in `verify`), 2 on a usage error.

#include "tools/CommandLine.h"
#include "tools/levellab/FullRules.h"
#include "tools/levellab/LevelLab.h"
#include "tools/levellab/Puzzle.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* USAGE =
    "gen <definition file> <seed> <count> <output folder>\n"
    "       levellab solve <level file> <runs> <seed> [--max-plays N]\n"
    "       levellab verify <folder> <seeds> [--seed FIRST] [--runs N] [--max-plays N]\n"
    "       levellab solve <level file> <runs> <seed> --full [--trace FILE] [--max-plays N] [--keys N] [--replayed] [--chests]\n"
    "       levellab verify <folder> <seeds> --full [--seed FIRST] [--max-plays N]\n"
    "       levellab replay <trace file>\n"
    "       levellab puzzle <level file> [--trace FILE] [--max-positions N]\n"
    "       levellab ledger <traces folder> <ledger file>";

std::uint64_t seedOf(const std::string& text) {
    try {
        std::size_t used = 0;
        const unsigned long long seed = std::stoull(text, &used);
        if (used == text.size() && text[0] != '-') return seed;
    } catch (const std::exception&) {
    }
    throw platform::Error("", "a seed is a whole number from 0, not '" + text + "'");
}

int intOf(const std::string& text, const char* what) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    throw platform::Error("", std::string(what) + " is a whole number, not '" + text + "'");
}

int positionsOf(int bound) {
    if (bound < 1) throw platform::Error("", "the puzzle search meets at least 1 position, not " + std::to_string(bound));
    return bound;
}

// The end of a verify: a level that could not be played is bad input and one never won a failed
// check, each counted on its line; the exit status, 1 when there was either.
int verdict(const std::vector<tools::levellab::VerifyRow>& rows, std::ostream& out) {
    const auto refused = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return !row.refused.empty(); });
    const auto lost =
        std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.refused.empty() && row.wins == 0; });
    if (refused > 0) out << refused << " of " << rows.size() << " levels could not be played here\n";
    if (lost > 0) out << lost << " of " << rows.size() << " levels were never won\n";
    return refused > 0 || lost > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // The command's own lines are its output; the lab's log shows only errors.
    platform::Log::setLevel(platform::LogLevel::Error);
    int status = 0;
    const int baker = tools::runBaker("levellab", USAGE, [&] {
        tools::CommandLine line(argc, argv);
        std::vector<std::string> args;
        int maxPlays = 100;
        // 0: the puzzle search's own bound.
        int maxPositions = 0;
        int runs = 1;
        std::uint64_t firstSeed = 1;
        // Full rules: the level plays through the turn controller with everything it holds.
        bool full = false;
        std::string traceFile;
        tools::levellab::PlayStart start;
        // The options given, each checked against the ones its command takes.
        std::set<std::string> given;
        while (line.next()) {
            if (line.isOption()) given.insert(line.arg());
            if (line.arg() == "--full") full = true;
            else if (line.arg() == "--trace") traceFile = line.value();
            else if (line.arg() == "--max-plays") maxPlays = line.intValue();
            else if (line.arg() == "--max-positions") maxPositions = positionsOf(line.intValue());
            else if (line.arg() == "--keys") start.keys = line.intValue();
            else if (line.arg() == "--replayed") start.replayed = true;
            else if (line.arg() == "--chests") start.chests = true;
            else if (line.arg() == "--runs") runs = line.intValue();
            else if (line.arg() == "--seed") firstSeed = seedOf(line.value());
            else if (line.isOption()) throw tools::CommandLine::UsageError{};
            else args.push_back(line.arg());
        }
        if (args.empty()) throw tools::CommandLine::UsageError{};
        const std::string& command = args[0];
        // An option the command does not take is a usage error, not one silently left unused.
        const auto takes = [&](std::initializer_list<std::string_view> options) {
            for (const std::string& option : given)
                if (std::find(options.begin(), options.end(), option) == options.end()) throw tools::CommandLine::UsageError{};
        };
        if (command == "ledger" && args.size() == 3) {
            takes({});
            tools::levellab::ledger(platform::FileHandle(args[1]), platform::FileHandle(args[2]), std::cout);
        } else if (command == "puzzle" && args.size() == 2) {
            takes({"--trace", "--max-positions"});
            const platform::FileHandle level(args[1]);
            const platform::FileHandle trace = traceFile.empty()
                                                   ? level.sibling(level.path().stem().string() + "-puzzle-trace.json")
                                                   : platform::FileHandle(traceFile);
            if (!tools::levellab::puzzle(level, trace, std::cout, maxPositions)) status = 1;
        } else if (command == "replay" && args.size() == 2) {
            takes({});
            if (!tools::levellab::replay(platform::FileHandle(args[1]), std::cout)) status = 1;
        } else if (full && command == "solve" && args.size() == 4) {
            takes({"--full", "--trace", "--max-plays", "--keys", "--replayed", "--chests"});
            const platform::FileHandle level(args[1]);
            const platform::FileHandle trace =
                traceFile.empty() ? level.sibling(level.path().stem().string() + "-trace.json") : platform::FileHandle(traceFile);
            if (tools::levellab::solveFull(level, intOf(args[2], "the number of runs"), seedOf(args[3]), maxPlays, trace,
                                           std::cout, start) == 0)
                status = 1;
        } else if (full && command == "verify" && args.size() == 3) {
            takes({"--full", "--seed", "--max-plays"});
            status = verdict(tools::levellab::verifyFull(platform::FileHandle(args[1]),
                                                         intOf(args[2], "the number of seeds"), firstSeed, maxPlays,
                                                         std::cout),
                             std::cout);
        } else if (command == "gen" && args.size() == 5) {
            takes({});
            tools::levellab::gen(platform::FileHandle(args[1]), seedOf(args[2]), intOf(args[3], "the count"),
                                 platform::FileHandle(args[4]), std::cout);
        } else if (command == "solve" && args.size() == 4) {
            takes({"--max-plays"});
            tools::levellab::solve(platform::FileHandle(args[1]), intOf(args[2], "the number of runs"), seedOf(args[3]),
                                   maxPlays, std::cout);
        } else if (command == "verify" && args.size() == 3) {
            takes({"--seed", "--runs", "--max-plays"});
            status = verdict(tools::levellab::verify(platform::FileHandle(args[1]), intOf(args[2], "the number of seeds"),
                                                     firstSeed, runs, maxPlays, std::cout),
                             std::cout);
        } else {
            throw tools::CommandLine::UsageError{};
        }
    });
    return baker != 0 ? baker : status;
}
