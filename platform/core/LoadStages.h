#pragma once
// Where loading spends its time: the steps of bringing a screen in (reading files, decoding
// images, uploading textures, building the scene) each add the time they take to a running total
// of their own, kept apart for the frame thread and for the others (the asset manager's loader
// thread). A step nested in another counts for itself alone: the decoding a page upload does is
// decoding, not upload. The totals are a measurement only: the benchmarks read them, the game
// never does.
//
//   {
//       const LoadStageTimer timing(LoadStage::ImageDecode);
//       ... decode ...
//   }
//   const LoadStageTotals totals = loadStageTotals();

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

enum class LoadStage { FileRead, ImageDecode, TextureUpload, SceneBuild };
inline constexpr std::size_t LOAD_STAGES = 4;

std::string_view loadStageName(LoadStage stage);

// Times the enclosing scope as `stage` on the calling thread; a timer made inside it pauses it.
class LoadStageTimer {
public:
    explicit LoadStageTimer(LoadStage stage);
    ~LoadStageTimer();
    LoadStageTimer(const LoadStageTimer&) = delete;
    LoadStageTimer& operator=(const LoadStageTimer&) = delete;

private:
    LoadStage stage_;
    LoadStageTimer* outer_;
    std::int64_t since_;
};

// Nanoseconds per stage (indexed by the stage's value), since the process started.
struct LoadStageTotals {
    std::array<std::int64_t, LOAD_STAGES> frameThread{};
    std::array<std::int64_t, LOAD_STAGES> otherThreads{};
};
LoadStageTotals loadStageTotals();

// The calling thread is not the frame thread: its steps count among `otherThreads`.
void markBackgroundThread();

} // namespace platform
