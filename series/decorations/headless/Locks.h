#pragma once
// The counted lock table that joins the board's animations to the turn logic. A lock is a count
// of running animations and a continuation; the processing pass, run once per frame after the
// turn controller has stepped, runs the continuation of every lock whose count is at zero or
// below, in the order the locks were obtained, and removes it. It is a barrier between frames,
// not a lock between threads: everything here runs on the frame loop.
//
// One table belongs to one level's context (never to class-level state) and lives as long as
// that context. `clear` empties it when the level restarts, so that no continuation of the old
// level runs in the new one; ids keep growing across a clear, so an id is never handed out twice
// by one table, and the late release of a lock from before the restart finds nothing and is
// ignored. For the same reason `attach`, `capture` and `release` of an id that is not in the
// table (never obtained, completed, or cleared) do nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tessaria::decorations {

class Locks {
public:
    using Runnable = std::function<void()>;

    struct LockEntry {
        // Captures not yet balanced by a release; may fall below zero.
        std::int32_t count = 0;
        Runnable runnable;
    };

    Locks() = default;
    Locks(const Locks&) = delete;
    Locks& operator=(const Locks&) = delete;

    // A new lock with count 0 and no continuation; its id is the previous id plus one, from 0.
    std::int32_t obtain();
    // Sets the continuation, replacing an earlier one.
    void attach(std::int32_t id, Runnable runnable);
    void capture(std::int32_t id);
    // Only counts down: reaching zero runs nothing until the next pass.
    void release(std::int32_t id);
    // The processing pass. Locks obtained by a continuation are visited in the same pass, after
    // every older lock; a released older lock waits for the next pass.
    void process();
    // Drops every lock without running its continuation (a level restart).
    void clear();
    // One line per lock, in table order, on the standard output: id, count, continuation or not.
    void debug() const;

    bool contains(std::int32_t id) const { return find(id) != nullptr; }
    // The count of a live lock; 0 for an id not in the table.
    std::int32_t getCount(std::int32_t id) const;
    std::size_t size() const { return locks_.size(); }
    bool isEmpty() const { return locks_.empty(); }
    // The id the next `obtain` hands out.
    std::int32_t getIndex() const { return index_; }

private:
    LockEntry* find(std::int32_t id);
    const LockEntry* find(std::int32_t id) const;

    // Insertion-ordered: ids only grow, so table order is the order of obtaining.
    std::vector<std::pair<std::int32_t, LockEntry>> locks_;
    std::int32_t index_ = 0;
    // Counts the clears, so that a pass whose continuation restarted the level stops there.
    std::uint64_t generation_ = 0;
    bool processing_ = false;
};

} // namespace tessaria::decorations
