// The board editor's goal dialog texts: any collect-goal, generator and tag text is applied to a
// level without a crash, and what the dialog then shows of that level applies back unchanged.

#include "game/levelfile/LevelQyr.h"
#include "game/levelfile/BoardEditText.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaria6::BoardEditText::GoalDialogValues;
    platform::Log::setLevel(platform::LogLevel::None);
    const platform::Logger log("fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Three fields cut from the input at its first two newlines; the first bytes pick the indices.
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string_view::npos ? first : text.find('\n', first + 1);
    GoalDialogValues values;
    values.collectGoals = std::string(text.substr(0, first));
    if (first != std::string_view::npos) values.generators = std::string(text.substr(first + 1, second - first - 1));
    if (second != std::string_view::npos) values.tags = std::string(text.substr(second + 1));
    auto pick = [&](std::size_t i) { return i < size ? static_cast<int>(data[i] % 40) - 5 : 0; };
    values.powers = pick(0), values.victoryCondition = pick(1), values.levelKind = pick(2);
    values.playChainType = pick(3), values.playChainFeed = pick(4), values.playChainMorphology = pick(5);
    values.combination = pick(6), values.stabilizer = pick(7), values.playMode = pick(8);

    tessaria6::LevelQyr level;
    values.applyTo(level, log);
    const std::string once = level.toText();
    GoalDialogValues::of(level).applyTo(level, log);
    if (level.toText() != once) std::abort();
    return 0;
}
