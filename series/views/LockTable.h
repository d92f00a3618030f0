#pragma once
// The counted lock table as the views use it (the placement preview keeps its particle widgets
// on locks): the board decorations' lock table implements it. A lock is obtained, given its
// continuation, captured and released; the table's processing pass runs the continuation of a
// lock whose count is zero or below, once, and forgets the lock.

#include <functional>

namespace tessaria::views {

class LockTable {
public:
    virtual int obtain() = 0;
    virtual void attach(int id, std::function<void()> continuation) = 0;
    virtual void capture(int id) = 0;
    virtual void release(int id) = 0;

protected:
    ~LockTable() = default;
};

} // namespace tessaria::views
