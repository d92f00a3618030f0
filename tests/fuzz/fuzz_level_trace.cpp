// Solution traces: any text is either refused with a platform::Error or read as a trace that writes
// as a text reading back the same; a trace that is read is replayed on a fixture-sized level.

#include "game/levels/LevelRun.h"
#include "game/levels/LevelTrace.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setLevel(platform::LogLevel::None);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaria6::levels::LevelTrace trace;
    try {
        trace = tessaria6::levels::LevelTrace::parse(text, "1-trace.json");
    } catch (const platform::Error&) {
        return 0;
    }
    if (tessaria6::levels::LevelTrace::parse(trace.toText(), "written.json").toText() != trace.toText()) std::abort();
    tessaria6::LevelQyr record;
    record.rows = 9;
    record.cols = 7;
    record.generators.push_back(tessaria::generators::GeneratorType::Coins);
    tessaria6::levels::HeadlessLevel level(record, "fixture", {}, static_cast<std::uint64_t>(trace.seed));
    tessaria6::levels::TracePlayer player(trace);
    tessaria6::levels::runLevel(level, player, 50);
    return 0;
}
