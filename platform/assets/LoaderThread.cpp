/*
 * Runs queued jobs one after another on a single thread. submit numbers each job and wakes the
 * worker, run takes jobs from the front and counts them in done_, and waiters compare that count
 * with the number they hold. One mutex guards the queue, both counters and the stop flag.
 */
#include "platform/assets/LoaderThread.h"

#include "platform/core/LoadStages.h"

namespace platform::assets {

// The thread starts here and uses the other members at once, so thread_ has to stay the last
// member declared.
LoaderThread::LoaderThread() : thread_([this] { run(); }) {}

LoaderThread::~LoaderThread() { stop(); }

std::uint64_t LoaderThread::submit(std::function<void()> job) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Numbered under the same lock as the push, so numbers follow queue order and done_ >= id
        // means that this very job has finished.
        id = ++submitted_;
    }
    wake_.notify_one();
    return id;
}

bool LoaderThread::waitUntil(std::uint64_t id, std::optional<Clock::time_point> deadline) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return done_ >= id; };
    if (!deadline) {
        finished_.wait(lock, ready);
        return true;
    }
    return finished_.wait_until(lock, *deadline, ready);
}

void LoaderThread::waitIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_ >= submitted_; });
}

void LoaderThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    // Dropped jobs count as finished, so that nobody waits for them forever.
    jobs_.clear();
    done_ = submitted_;
    finished_.notify_all();
}

void LoaderThread::run() {
    markBackgroundThread();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so other threads can submit or wait meanwhile.
        job();
        job = nullptr; // what the job held goes before anyone learns that it is done
        {
            std::lock_guard lock(mutex_);
            ++done_;
        }
        finished_.notify_all();
    }
}

} // namespace platform::assets
