#pragma once
// The completions a headless decoration owes, run on its owner's next `tick()`: what the
// animated twin does when its animation ends, a later frame, never inside the call.

#include <cstddef>
#include <functional>
#include <vector>

namespace tessaria::decorations {

class CompletionQueue {
public:
    using Completion = std::function<void()>;

    CompletionQueue() = default;
    CompletionQueue(const CompletionQueue&) = delete;
    CompletionQueue& operator=(const CompletionQueue&) = delete;

    void push(Completion completion) { pending_.push_back(std::move(completion)); }
    // Runs, in order, every completion pushed before this tick; those pushed by them wait for the
    // next tick.
    void tick();
    // Forgets every waiting completion without running it (a level restart); called by a
    // completion, it also drops those of the same tick still to run.
    void clear();

    bool isIdle() const { return pending_.empty(); }
    std::size_t getPendingCount() const { return pending_.size(); }
    // Completions run so far.
    int getCompletedCount() const { return completed_; }

private:
    std::vector<Completion> pending_;
    std::vector<Completion> running_;
    bool ticking_ = false;
    bool cleared_ = false;
    int completed_ = 0;
};

} // namespace tessaria::decorations
