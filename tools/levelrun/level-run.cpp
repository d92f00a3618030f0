// level-run: plays a level file headless through the real turn controller and prints the outcome.
// A developer command, never shipped.
//
//   level-run LEVELFILE --seed S --player random|turk --turns N [--trace]
//
// The level's place in the campaign (for its stars, keys and doors) comes from a file named as
// the game names level files, CHAPTER-SUBLEVEL.json; any other name plays as chapter 0 level 0.
// Exit status: 0 when the game was played to its end or the turn limit, 1 when the level could not
// be read or built, or the controller hung; 2 for a usage error.

#include "game/LevelQyr.h"
#include "game/levels/LevelRun.h"
#include "platform/core/Files.h"
#include "tools/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

tessaria6::levels::LevelPlace placeOf(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    const std::size_t dash = stem.find('-');
    tessaria6::levels::LevelPlace place;
    if (dash == std::string::npos) return {};
    auto read = [](std::string_view text, int& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc{} && end == text.data() + text.size() && !text.empty();
    };
    const std::string_view text(stem);
    if (!read(text.substr(0, dash), place.chapter) || !read(text.substr(dash + 1), place.sublevel)) return {};
    return place;
}

} // namespace

int main(int argc, char** argv) {
    int status = EXIT_SUCCESS;
    const int baked = tools::runBaker(
        "level-run", "LEVELFILE --seed S --player random|turk --turns N [--trace]", [&] {
            tools::CommandLine line(argc, argv);
            std::string file;
            std::string player;
            int seed = -1;
            int turns = -1;
            bool trace = false;
            while (line.next()) {
                if (line.arg() == "--seed") seed = line.intValue();
                else if (line.arg() == "--player") player = line.value();
                else if (line.arg() == "--turns") turns = line.intValue();
                else if (line.arg() == "--trace") trace = true;
                else if (line.isOption() || !file.empty()) throw tools::CommandLine::UsageError{};
                else file = line.arg();
            }
            if (file.empty() || seed < 0 || turns < 1 || (player != "random" && player != "turk"))
                throw tools::CommandLine::UsageError{};
            const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(platform::FileHandle(file));
            tessaria6::levels::HeadlessLevel level(record, file, placeOf(file), static_cast<std::uint64_t>(seed));
            std::unique_ptr<tessaria6::levels::LevelPlayer> chooser;
            if (player == "turk")
                chooser = std::make_unique<tessaria6::levels::TurkPlayer>(level, static_cast<std::uint64_t>(seed));
            else
                chooser = std::make_unique<tessaria6::levels::RandomPlayer>(static_cast<std::uint64_t>(seed));
            const auto outcome = tessaria6::levels::runLevel(level, *chooser, turns, [&](const auto& cell) {
                if (trace) std::printf("click %d %d\n", cell.getRow(), cell.getCol());
            });
            std::fputs(outcome.describe().c_str(), stdout);
            if (outcome.end == tessaria6::levels::RunOutcome::End::HUNG) status = EXIT_FAILURE;
        });
    return baked != EXIT_SUCCESS ? baked : status;
}
