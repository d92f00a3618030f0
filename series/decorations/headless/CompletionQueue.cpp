/*
 * Swapping two vectors each tick lets completions push or clear while their batch runs.
 */
#include "series/decorations/headless/CompletionQueue.h"

#include <cassert>

namespace tessaria::decorations {

void CompletionQueue::tick() {
    assert(!ticking_ && "a completion ticked its own decorations");
    ticking_ = true;
    cleared_ = false;
    running_.swap(pending_);
    for (Completion& completion : running_) {
        completion();
        ++completed_;
        if (cleared_) break;
    }
    running_.clear();
    ticking_ = false;
}

void CompletionQueue::clear() {
    pending_.clear();
    // Only flags the loop, since emptying running_ here would destroy the completion still
    // executing.
    cleared_ = ticking_;
}

} // namespace tessaria::decorations
