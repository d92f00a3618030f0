/*
 * Builds one instance of each settling rule beside a single cell pool and lends them out by
 * reference, so every caller asking for a type gets the same object.
 */
#include "series/boards/BoardContext.h"

namespace tessaria::boards {

BoardContext::BoardContext(platform::Random& random)
    : random_(random), pool_(POOL_SIZE), gravityDown_(+1, pool_), gravityUp_(-1, pool_),
      gravityGroupDown_(+1, pool_), gravityGroupUp_(-1, pool_) {}

Stabilizer& BoardContext::getStabilizer(Stabilizer::Type type) {
    switch (type) {
    case Stabilizer::Type::CLASSIC: return classic_;
    case Stabilizer::Type::GRAVITY_DOWN: return gravityDown_;
    case Stabilizer::Type::GRAVITY_UP: return gravityUp_;
    case Stabilizer::Type::GRAVITY_GROUP_DOWN: return gravityGroupDown_;
    case Stabilizer::Type::GRAVITY_GROUP_UP: return gravityGroupUp_;
    }
    // Reached only by a value outside the enumerators.
    return classic_;
}

} // namespace tessaria::boards
