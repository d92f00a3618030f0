// level-run: plays a level file headless through the real turn controller and prints the outcome.
// A developer command, never shipped.
//
//   level-run LEVELFILE --seed S --player random|turk --turns N [--trace] [--pit-wins W] [--heroine L]
//
// The level's place in the campaign (for its stars, keys and doors) comes from a file named as
// the game names level files, CHAPTER-SUBLEVEL.json; any other name plays as chapter 0 level 0.
// The pit's chapter draws its enemy column as for a player who has won W pit battles (0 by default).
// An enemy column is fought with the heroine's power at level L, 1 to 4 (1 by default).
// Exit status: 0 when the game was played to its end or the turn limit, 1 when the level could not
// be read or built, or the controller hung; 2 for a usage error.

#include "game/LevelQyr.h"
#include "game/levels/HeroineLevel.h"
#include "game/levels/LevelRun.h"
#include "platform/core/Files.h"
#include "tools/CommandLine.h"

#include <cstdio>
#include <memory>
#include <string>


int main(int argc, char** argv) {
    int status = EXIT_SUCCESS;
    const int baked = tools::runBaker(
        "level-run", "LEVELFILE --seed S --player random|turk --turns N [--trace] [--pit-wins W] [--heroine L]", [&] {
            tools::CommandLine line(argc, argv);
            std::string file;
            std::string player;
            int seed = -1;
            int turns = -1;
            bool trace = false;
            int heroine = tessaria6::levels::HeroineLevel::FIRST;
            tessaria6::levels::Collected collected;
            while (line.next()) {
                if (line.arg() == "--seed") seed = line.intValue();
                else if (line.arg() == "--player") player = line.value();
                else if (line.arg() == "--turns") turns = line.intValue();
                else if (line.arg() == "--trace") trace = true;
                else if (line.arg() == "--pit-wins") collected.completedPitBattles = line.intValue();
                else if (line.arg() == "--heroine") heroine = line.intValue();
                else if (line.isOption() || !file.empty()) throw tools::CommandLine::UsageError{};
                else file = line.arg();
            }
            if (file.empty() || seed < 0 || turns < 1 || collected.completedPitBattles < 0 ||
                (player != "random" && player != "turk") ||
                heroine < tessaria6::levels::HeroineLevel::FIRST || heroine > tessaria6::levels::HeroineLevel::LAST)
                throw tools::CommandLine::UsageError{};
            const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(platform::FileHandle(file));
            tessaria6::levels::HeadlessLevel level(record, file, tessaria6::levels::placeOfFile(file), static_cast<std::uint64_t>(seed), collected);
            level.floaterBattle().singleScaleDamage = tessaria6::levels::HeroineLevel::singleScaleDamage(heroine);
            level.floaterBattle().criticalProb = tessaria6::levels::HeroineLevel::criticalProb(heroine);
            std::unique_ptr<tessaria6::levels::LevelPlayer> chooser;
            if (player == "turk")
                chooser = std::make_unique<tessaria6::levels::TurkPlayer>(level, static_cast<std::uint64_t>(seed));
            else
                chooser = std::make_unique<tessaria6::levels::RandomPlayer>(static_cast<std::uint64_t>(seed));
            const auto outcome = tessaria6::levels::runLevel(level, *chooser, turns, [&](const auto& cell, bool door) {
                if (trace) std::printf("%s %d %d\n", door ? "door" : "click", cell.getRow(), cell.getCol());
            });
            std::fputs(outcome.describe().c_str(), stdout);
            if (outcome.end == tessaria6::levels::RunOutcome::End::HUNG) status = EXIT_FAILURE;
        });
    return baked != EXIT_SUCCESS ? baked : status;
}
