#include "series/decorations/headless/Locks.h"

#include <cassert>
#include <cstdio>

namespace tessaria::decorations {

std::int32_t Locks::obtain() {
    const std::int32_t id = index_++;
    locks_.emplace_back(id, LockEntry{});
    return id;
}

void Locks::attach(std::int32_t id, Runnable runnable) {
    if (LockEntry* entry = find(id)) entry->runnable = std::move(runnable);
}

void Locks::capture(std::int32_t id) {
    if (LockEntry* entry = find(id)) ++entry->count;
}

void Locks::release(std::int32_t id) {
    if (LockEntry* entry = find(id)) --entry->count;
}

void Locks::process() {
    assert(!processing_ && "a lock continuation ran the lock pass");
    processing_ = true;
    const std::uint64_t generation = generation_;
    // The end is read again at every step: continuations append locks that this pass visits.
    for (std::size_t cursor = 0; cursor < locks_.size();) {
        if (locks_[cursor].second.count > 0) {
            ++cursor;
            continue;
        }
        assert(locks_[cursor].second.runnable && "a lock completed without a continuation");
        // Moved out so that the continuation may obtain locks (which moves the table) and still
        // capture, release or re-attach its own id, which stays in the table until it returns.
        Runnable runnable = std::move(locks_[cursor].second.runnable);
        locks_[cursor].second.runnable = nullptr;
        if (runnable) runnable();
        if (generation != generation_) break; // the continuation restarted the level
        // Only appends happened meanwhile, so the entry is still here; the next one moves up.
        locks_.erase(locks_.begin() + static_cast<std::ptrdiff_t>(cursor));
    }
    processing_ = false;
}

void Locks::clear() {
    locks_.clear();
    ++generation_;
}

void Locks::debug() const {
    for (const auto& [id, entry] : locks_)
        std::printf("lock %d: count %d, %s\n", id, entry.count, entry.runnable ? "attached" : "no continuation");
    std::fflush(stdout);
}

std::int32_t Locks::getCount(std::int32_t id) const {
    const LockEntry* entry = find(id);
    return entry == nullptr ? 0 : entry->count;
}

Locks::LockEntry* Locks::find(std::int32_t id) {
    for (auto& [key, entry] : locks_)
        if (key == id) return &entry;
    return nullptr;
}

const Locks::LockEntry* Locks::find(std::int32_t id) const {
    for (const auto& [key, entry] : locks_)
        if (key == id) return &entry;
    return nullptr;
}

} // namespace tessaria::decorations
