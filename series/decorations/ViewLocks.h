#pragma once
// The level's lock table as the board views see it (the placement preview keeps its particle
// widgets on locks): a thin view of `Locks`, which it must not outlive.

#include "series/decorations/headless/Locks.h"
#include "series/views/LockTable.h"

namespace tessaria::decorations {

class ViewLocks final : public views::LockTable {
public:
    explicit ViewLocks(Locks& locks) : locks_(locks) {}

    int obtain() override { return locks_.obtain(); }
    void attach(int id, std::function<void()> continuation) override { locks_.attach(id, std::move(continuation)); }
    void capture(int id) override { locks_.capture(id); }
    void release(int id) override { locks_.release(id); }

private:
    Locks& locks_;
};

} // namespace tessaria::decorations
