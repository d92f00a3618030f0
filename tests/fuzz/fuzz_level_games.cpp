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
//
// A level file is mutated as its record (tools/levelmutate/LevelMutator.h): one or two fields
// change to values of their kind and the record is written back behind the input's header, after
// a comment of six hex digits that gives the games their seed (bytes 2 to 9). Crossing two level
// files takes a field of the second into the first. An input that does not read as a level (a
// generated level's seed, a broken text), and one in eight of those that do, is mutated as bytes,
// as the fuzzer does by itself (with the dictionary it is given).

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelRun.h"
#include "game/turk/RandomLevel.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tools/levelmutate/LevelMutator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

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

// The level text of an input that holds a level file, or nothing.
std::optional<std::string_view> levelText(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || (data[0] & 1)) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2);
}

// Writes the header, the games' seed and the level into `out`; its size, or 0 when it is too long.
std::size_t writeInput(const std::uint8_t* header, const std::string& level, unsigned int seed, std::uint8_t* out,
                       std::size_t maxSize) {
    char playSeed[16];
    std::snprintf(playSeed, sizeof playSeed, "/*%06x*/", seed & 0xffffffu);
    const std::string text = playSeed + level;
    if (text.size() + 2 > maxSize) return 0;
    out[0] = header[0];
    out[1] = header[1];
    std::memcpy(out + 2, text.data(), text.size());
    return text.size() + 2;
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    platform::Log::setLevel(platform::LogLevel::None);
    if (const auto text = levelText(data, size); text && seed % 8 != 0) {
        tools::levelmutate::LevelMutator mutator(seed);
        if (const auto changed = mutator.mutateText(*text))
            if (const std::size_t written = writeInput(data, *changed, seed, data, maxSize)) return written;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2, std::uint8_t* out,
                                                 std::size_t maxOutSize, unsigned int seed) {
    platform::Log::setLevel(platform::LogLevel::None);
    const auto first = levelText(data1, size1);
    const auto second = levelText(data2, size2);
    if (!first || !second) return 0;
    tools::levelmutate::LevelMutator mutator(seed);
    const auto crossed = mutator.crossOverText(*first, *second);
    return crossed ? writeInput(data1, *crossed, seed, out, maxOutSize) : 0;
}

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
