#pragma once
// The asset manager's one worker thread: runs submitted jobs in order, one at a time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::assets {

// Used by the asset manager only. Jobs must not throw (the manager wraps them) and must not
// touch anything the frame thread changes meanwhile; a job's results are read by the frame
// thread after waitUntil has seen it finish, which the mutex orders.
class LoaderThread {
public:
    using Clock = std::chrono::steady_clock;

    LoaderThread();
    ~LoaderThread();
    LoaderThread(const LoaderThread&) = delete;
    LoaderThread& operator=(const LoaderThread&) = delete;

    // Queues a job; returns its number (1, 2, ...).
    std::uint64_t submit(std::function<void()> job);
    // True once job `id` has finished. Waits until `deadline` for it; without one, as long as it takes.
    bool waitUntil(std::uint64_t id, std::optional<Clock::time_point> deadline);
    // Waits until every submitted job has finished.
    void waitIdle();
    // Lets the running job finish, drops the queued ones and joins the thread. Idempotent.
    void stop();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;     // a job arrived or stop was asked
    std::condition_variable finished_; // a job finished
    std::deque<std::function<void()>> jobs_;
    std::uint64_t submitted_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace platform::assets
