// Level files with their tags: any text is refused with a platform::Error, or read as a level
// record that the builder either refuses with a platform::Error naming the file or builds; a
// built level is then played for a few turns by the random player through the turn controller.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelRun.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaria6::LevelQyr record;
    try {
        record = tessaria6::LevelQyr::parse(text, "2-5.json");
    } catch (const platform::Error&) {
        return 0;
    }
    try {
        tessaria6::levels::HeadlessLevel level(record, "2-5.json", {2, 5}, size);
        tessaria6::levels::RandomPlayer player(size);
        tessaria6::levels::runLevel(level, player, 3);
    } catch (const platform::Error&) {
    }
    return 0;
}
