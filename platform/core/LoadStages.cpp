/*
 * Keeps running totals of the time spent in each stage, which threads add to through scoped
 * timers. The timers of one thread form a stack through `innermost` and `outer_`: a new one
 * charges the outer timer for its time so far and pauses it, and its end restarts the outer clock.
 */
#include "platform/core/LoadStages.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

std::array<std::atomic<std::int64_t>, LOAD_STAGES> frameTotals{};
std::array<std::atomic<std::int64_t>, LOAD_STAGES> otherTotals{};

// Timers must end in reverse order on the thread that made them, or this would point at a dead
// one.
thread_local LoadStageTimer* innermost = nullptr;
thread_local bool background = false;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void add(LoadStage stage, std::int64_t ns) {
    // A thread that never called markBackgroundThread counts as the frame thread.
    auto& totals = background ? otherTotals : frameTotals;
    totals[static_cast<std::size_t>(stage)].fetch_add(ns, std::memory_order_relaxed);
}

} // namespace

std::string_view loadStageName(LoadStage stage) {
    switch (stage) {
    case LoadStage::FileRead: return "file reads";
    case LoadStage::ImageDecode: return "image decoding";
    case LoadStage::TextureUpload: return "texture upload";
    case LoadStage::SceneBuild: return "scene building";
    }
    return "?";
}

LoadStageTimer::LoadStageTimer(LoadStage stage) : stage_(stage), outer_(innermost), since_(nowNs()) {
    // An upload from 0 to 60 ns with decoding from 30 to 50 gets 30 here and 10 at its own end;
    // the decoding gets 20.
    if (outer_) add(outer_->stage_, since_ - outer_->since_);
    innermost = this;
}

LoadStageTimer::~LoadStageTimer() {
    const std::int64_t now = nowNs();
    add(stage_, now - since_);
    innermost = outer_;
    if (outer_) outer_->since_ = now;
}

LoadStageTotals loadStageTotals() {
    LoadStageTotals totals;
    for (std::size_t i = 0; i < LOAD_STAGES; ++i) {
        totals.frameThread[i] = frameTotals[i].load(std::memory_order_relaxed);
        totals.otherThreads[i] = otherTotals[i].load(std::memory_order_relaxed);
    }
    return totals;
}

void markBackgroundThread() { background = true; }

} // namespace platform
