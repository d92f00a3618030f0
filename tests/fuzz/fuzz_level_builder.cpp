// Level files all the way through the builder: byte 0 picks the campaign place (chapters 0 to 15,
// 20 and the pit; sublevels 1 to 13), byte 1 the player (random or the automatic one), the pit
// battles already won and the seed; the rest is the level file. A text that reads writes a text
// that reads back and writes the same; the board editor builds it or refuses it with a
// platform::Error naming the file; the game builds it or refuses it so, and a built level is
// played for four turns through the turn controller, which must never hang.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelRun.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "series/boards/BoardContext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using tessaria6::LevelQyr;
using namespace tessaria6::levels;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    if (size < 2) return 0;
    static constexpr int CHAPTERS[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, LevelModels::PIT_CHAPTER};
    const LevelPlace place{CHAPTERS[data[0] % std::size(CHAPTERS)], 1 + (data[0] / 18) % 13};
    const bool turk = (data[1] & 1) != 0;
    Collected collected;
    collected.completedPitBattles = (data[1] >> 1) & 7;
    const std::uint64_t seed = data[1] >> 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string source = std::to_string(place.chapter) + "-" + std::to_string(place.sublevel) + ".json";

    LevelQyr record;
    try {
        record = LevelQyr::parse(text, source);
    } catch (const platform::Error& e) {
        if (e.file() != source) std::abort();
        return 0;
    }
    const std::string written = record.toText();
    try {
        if (LevelQyr::parse(written, "written.json").toText() != written) std::abort();
    } catch (const platform::Error&) {
        std::abort(); // what was read must be written so that it reads
    }
    try {
        platform::Random random(seed);
        tessaria::boards::BoardContext context(random);
        (void)LevelBuilder::buildForEdition(record, source, place, context);
    } catch (const platform::Error& e) {
        if (e.file() != source) std::abort();
    }
    try {
        HeadlessLevel level(record, source, place, seed, collected);
        std::unique_ptr<LevelPlayer> player;
        if (turk) player = std::make_unique<TurkPlayer>(level, seed);
        else player = std::make_unique<RandomPlayer>(seed);
        if (runLevel(level, *player, 4).end == RunOutcome::End::HUNG) std::abort();
    } catch (const platform::Error& e) {
        if (e.file() != source) std::abort();
    }
    return 0;
}
