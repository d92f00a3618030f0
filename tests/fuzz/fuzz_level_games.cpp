// Whole games on levels the builder accepts. Byte 0 picks the level: odd, one made by the random
// level generator from the seed in bytes 2 to 9; even, the level file in bytes 2 on (the corpus
// holds every shipped level file and every input that once found a fault, for the fuzzer to
// mutate). Byte 1 gives the campaign place the level is played at: below 130 a level of chapters
// 1 to 13 (byte % 13 + 1, byte / 13 % 10 + 1), from 130 on the shipped places beyond them, the pit
// among them (OTHER_PLACES), and past those the first kind again. Each level is played by both
// automatic players for a
// bounded number of turns, and every game must end won, lost or at that bound: one that stops with
// no cell to click, or hangs, writes the level as it was built to level-games-failure.json beside
// the run (its reproducer, for level-run) and aborts.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelRun.h"
#include "game/turk/RandomLevel.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

using tessaria6::LevelQyr;
using namespace tessaria6::levels;

namespace {

constexpr int TURNS = 60;

// The shipped level files outside chapters 1 to 13, levels 1 to 10, in byte order from 130.
constexpr LevelPlace OTHER_PLACES[] = {
    {1, 12},  {2, 12},  {2, 13},  {3, 12},  {4, 12},  {4, 13},  {5, 12},  {5, 13},  {6, 12},  {7, 12},
    {8, 12},  {9, 12},  {10, 12}, {10, 13}, {11, 12}, {12, 12}, {12, 13}, {13, 12}, {13, 13}, {14, 12},
    {14, 13}, {15, 12}, {15, 13}, {16, 12}, {17, 12}, {18, 12}, {19, 12}, {20, 12}, {100, 1}};
constexpr int CAMPAIGN_PLACES = 130;

LevelPlace placeOf(std::uint8_t byte) {
    const std::size_t other = static_cast<std::size_t>(byte) - CAMPAIGN_PLACES;
    if (byte >= CAMPAIGN_PLACES && other < std::size(OTHER_PLACES)) return OTHER_PLACES[other];
    return {1 + byte % 13, 1 + (byte / 13) % 10};
}

std::uint64_t seedOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t seed = 0;
    for (std::size_t i = 2; i < size && i < 10; ++i) seed = seed << 8 | data[i];
    return seed;
}

// Plays the level once with each player; a game that does not end is written out and aborts.
void playBoth(const LevelQyr& record, const std::string& source, LevelPlace place, std::uint64_t seed) {
    for (const bool turk : {false, true}) {
        RunOutcome outcome;
        try {
            HeadlessLevel level(record, source, place, seed);
            std::unique_ptr<LevelPlayer> player;
            if (turk) player = std::make_unique<TurkPlayer>(level, seed);
            else player = std::make_unique<RandomPlayer>(seed);
            outcome = runLevel(level, *player, TURNS);
        } catch (const platform::Error& e) {
            if (e.file() != source) std::abort();
            return; // the builder refuses it: no game to play
        }
        if (outcome.end == RunOutcome::End::NO_MOVE || outcome.end == RunOutcome::End::HUNG) {
            std::ofstream("level-games-failure.json") << record.toText();
            std::cerr << source << " at " << place.chapter << "-" << place.sublevel << ", seed " << seed << ", "
                      << (turk ? "turk" : "random") << ": " << outcome.describe()
                      << "\nthe level is in level-games-failure.json\n";
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    if (size < 2) return 0;
    const LevelPlace place = placeOf(data[1]);
    const std::string source = std::to_string(place.chapter) + "-" + std::to_string(place.sublevel) + ".json";
    const std::uint64_t seed = seedOf(data, size);
    if (data[0] & 1) {
        platform::Random random(seed);
        tessaria6::turk::RandomLevel generator(random);
        playBoth(generator.create(), source, place, seed);
        return 0;
    }
    LevelQyr record;
    try {
        record = LevelQyr::parse(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2), source);
    } catch (const platform::Error& e) {
        if (e.file() != source) std::abort();
        return 0;
    }
    playBoth(record, source, place, seed);
    return 0;
}
