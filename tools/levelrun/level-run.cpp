// level-run: plays a level file headless through the real turn controller and prints the outcome.
// A developer command, never shipped.
//
//   level-run LEVELFILE --seed S --player random|turk --turns N [--trace] [--pit-wins W] [--heroine L]
//   level-run LEVELFILE --seeds COUNT [--first-seed F] --player random|turk --turns N [--pit-wins W] [--heroine L]
//
// With --seeds, seeds F (1 by default) to F + COUNT - 1 are played in turn, one line each: "seed S | " and the outcome's
// lines joined by " | " (the form tests/fixtures/levelrun stores). One process for all of them:
// starting a process costs more than playing a game.
// The level's place in the campaign (for its stars, keys and doors) comes from a file named as
// the game names level files, CHAPTER-SUBLEVEL.json; any other name plays as chapter 0 level 0.
// The pit's chapter draws its enemy column as for a player who has won W pit battles (0 by default).
// An enemy column is fought with the heroine's power at level L, 1 to 4 (1 by default).
// With --trace every click is printed as it is made ("click ROW COL", "door ROW COL") and every
// turn of a shaped piece as "turn".
// Every game ends won, lost or at the turn limit. One that stops otherwise (no cell left to click
// on a board that is not lost, or a controller that hangs) is an error, named on the error output
// with its seed.
// Exit status: 0 when every game was played to its end or the turn limit, 1 when the level could
// not be read or built, or a game stopped otherwise; 2 for a usage error.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/HeroineLevel.h"
#include "game/levels/LevelRun.h"
#include "platform/core/Files.h"
#include "tools/CommandLine.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>


namespace {

struct Options {
    std::string file;
    std::string player;
    int turns = -1;
    bool trace = false;
    int heroine = tessaria6::levels::HeroineLevel::FIRST;
    tessaria6::levels::Collected collected;
};

// Plays one seed; the outcome, or HUNG when the controller hung.
tessaria6::levels::RunOutcome play(const Options& options, const tessaria6::LevelQyr& record, int seed) {
    tessaria6::levels::HeadlessLevel level(record, options.file, tessaria6::levels::placeOfFile(options.file),
                                           static_cast<std::uint64_t>(seed), options.collected);
    level.floaterBattle().singleScaleDamage = tessaria6::levels::HeroineLevel::singleScaleDamage(options.heroine);
    level.floaterBattle().criticalProb = tessaria6::levels::HeroineLevel::criticalProb(options.heroine);
    std::unique_ptr<tessaria6::levels::LevelPlayer> chooser;
    if (options.player == "turk")
        chooser = std::make_unique<tessaria6::levels::TurkPlayer>(level, static_cast<std::uint64_t>(seed));
    else
        chooser = std::make_unique<tessaria6::levels::RandomPlayer>(static_cast<std::uint64_t>(seed));
    if (options.trace) level.onRotate = [] { std::printf("turn\n"); };
    return tessaria6::levels::runLevel(level, *chooser, options.turns, [&](const auto& cell, bool door) {
        if (options.trace) std::printf("%s %d %d\n", door ? "door" : "click", cell.getRow(), cell.getCol());
    });
}

std::string oneLine(const std::string& lines) {
    std::string joined;
    for (char c : lines.ends_with('\n') ? lines.substr(0, lines.size() - 1) : lines) {
        if (c == '\n') joined += " | ";
        else joined += c;
    }
    return joined;
}

} // namespace

int main(int argc, char** argv) {
    int status = EXIT_SUCCESS;
    const int baked = tools::runBaker(
        "level-run",
        "LEVELFILE (--seed S [--trace] | --seeds COUNT [--first-seed F]) --player random|turk --turns N [--pit-wins W] [--heroine L]", [&] {
            tools::CommandLine line(argc, argv);
            Options options;
            // Unset until given: any number given, a negative one among them, is checked as given.
            std::optional<int> seed;
            std::optional<int> seeds;
            std::optional<int> firstSeed;
            while (line.next()) {
                if (line.arg() == "--seed") seed = line.intValue();
                else if (line.arg() == "--seeds") seeds = line.intValue();
                else if (line.arg() == "--first-seed") firstSeed = line.intValue();
                else if (line.arg() == "--player") options.player = line.value();
                else if (line.arg() == "--turns") options.turns = line.intValue();
                else if (line.arg() == "--trace") options.trace = true;
                else if (line.arg() == "--pit-wins") options.collected.completedPitBattles = line.intValue();
                else if (line.arg() == "--heroine") options.heroine = line.intValue();
                else if (line.isOption() || !options.file.empty()) throw tools::CommandLine::UsageError{};
                else options.file = line.arg();
            }
            const bool one = seed && !seeds && *seed >= 0;
            const bool many = seeds && !seed && *seeds >= 1 && !options.trace;
            // A first seed belongs to a run of seeds.
            if (firstSeed && (!many || *firstSeed < 0)) throw tools::CommandLine::UsageError{};
            if (options.file.empty() || !(one || many) || options.turns < 1 || options.collected.completedPitBattles < 0 ||
                (options.player != "random" && options.player != "turk") ||
                options.heroine < tessaria6::levels::HeroineLevel::FIRST ||
                options.heroine > tessaria6::levels::HeroineLevel::LAST)
                throw tools::CommandLine::UsageError{};
            const int first = one ? *seed : firstSeed.value_or(1);
            // A run of seeds ends at the largest seed there is.
            if (many && first > std::numeric_limits<int>::max() - (*seeds - 1)) throw tools::CommandLine::UsageError{};
            const int last = one ? *seed : first + (*seeds - 1);
            const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(platform::FileHandle(options.file));
            for (int s = first;; ++s) {
                const auto outcome = play(options, record, s);
                if (one) std::fputs(outcome.describe().c_str(), stdout);
                else std::printf("seed %d | %s\n", s, oneLine(outcome.describe()).c_str());
                using End = tessaria6::levels::RunOutcome::End;
                if (outcome.end == End::HUNG || outcome.end == End::NO_MOVE) {
                    std::fprintf(stderr, "level-run: %s, seed %d: the game stopped %s, neither won, lost nor at its turn limit\n",
                                 options.file.c_str(), s,
                                 outcome.end == End::HUNG ? "with the controller hung" : "with no cell to click");
                    status = EXIT_FAILURE;
                }
                if (s == last) break;
            }
        });
    return baked != EXIT_SUCCESS ? baked : status;
}
