/*
 * Builds and steps through short programs that say what happens when a token fires. A program
 * keeps its operations and its integer parameters in two separate lists, each with its own read
 * cursor. The builder calls `op`, `data` and `tag` fill it; `start` then places both cursors, and
 * `getOp` and `getData` read onwards from there. The predefined programs are built once, published
 * as constants and also found by tag. Reading moves the cursors, so a constant has to be copied
 * before it can be run.
 */
#include "series/boards/TriggerProgram.h"

#include "platform/core/Log.h"

#include <cassert>
#include <map>

namespace tessaria::boards {
namespace {

const platform::Logger triggerProgramLog{"TriggerProgram"};

using Op = TriggerOperation;

// The opening every program that frees its cell shares.
TriggerProgram freeing(std::initializer_list<Op> before = {}) {
    // Operations in `before` run ahead of the shared pair: `freeing({Op::CAPTURE_CONQUERED})`
    // yields CAPTURE_CONQUERED, UPDATE_TARGET, RELEASE_HEXAGON.
    TriggerProgram program;
    for (const Op op : before) program.op(op);
    // `op` returns a reference to the local program; the move builds the returned value from it
    // without a copy.
    return std::move(program.op(Op::UPDATE_TARGET).op(Op::RELEASE_HEXAGON));
}

TriggerProgram named(TriggerProgram program, std::string tag) { return std::move(program.tag(std::move(tag))); }

// Owns the programs that the public constants refer to and that `table` points into, so the one
// instance must stay where it is.
struct Predefined {
    TriggerProgram DEFAULT = named(freeing(), "DEFAULT");
    TriggerProgram CAPTURE_GOAL = named(freeing({Op::CAPTURE_CONQUERED}).op(Op::SELF_REMOVE), "CAPTURE_GOAL");
    TriggerProgram COVER_GOAL = named(freeing({Op::COVER_CONQUERED}).op(Op::SELF_REMOVE), "COVER_GOAL");
    TriggerProgram CHEST = named(freeing().op(Op::AWARD_GOLD).op(Op::SELF_REMOVE), "CHEST");
    // BLOCK and ROCK skip `freeing`, so they neither update the target nor release the cell;
    // ROCK_GOAL does both.
    TriggerProgram BLOCK = named(TriggerProgram().op(Op::SELF_REMOVE), "BLOCK");
    TriggerProgram ROCK = named(TriggerProgram().op(Op::SELF_REMOVE), "ROCK");
    TriggerProgram SKULL_GOAL = named(freeing({Op::SKULL_CONQUERED}).op(Op::SELF_REMOVE), "SKULL_GOAL");
    TriggerProgram SHADOW_GOAL = named(freeing({Op::SHADOW_CONQUERED}).op(Op::SELF_REMOVE), "SHADOW_GOAL");
    TriggerProgram ROCK_GOAL = named(freeing({Op::ROCK_CONQUERED}).op(Op::SELF_REMOVE), "ROCK_GOAL");
    TriggerProgram POTION = named(freeing().op(Op::SELF_REMOVE), "POTION");
    // The parameter goes to its own list, so 100 is the first value `getData` returns wherever
    // `data` stands in the chain.
    TriggerProgram POTION_RIVAL =
        named(freeing().op(Op::SELF_REMOVE).data(100).op(Op::RESTORE_RIVAL_HEALTH), "POTION_RIVAL");
    TriggerProgram BOMB = named(freeing().op(Op::SELF_REMOVE).op(Op::EXPLODE_BOMB), "BOMB");
    TriggerProgram COLUMN_UP = named(columnMove(1), "COLUMN_UP");
    TriggerProgram COLUMN_DOWN = named(columnMove(-1), "COLUMN_DOWN");
    // Carries the same parameters as COLUMN_UP, -1 then 1, but has no SELF_REMOVE.
    TriggerProgram SWITCH_VISIBLE =
        named(freeing().data(-1).data(1).op(Op::SWITCH_VISIBLE).op(Op::CHECK_IF_NEW_CHAINS_ON_BOARD),
              "SWITCH_VISIBLE");
    TriggerProgram LIGHT_BRINGER = named(freeing().op(Op::SELF_REMOVE).op(Op::LIGHTBRINGER), "LIGHT_BRINGER");
    TriggerProgram DRAGON_SLAYER = named(freeing().op(Op::SELF_REMOVE), "DRAGON_SLAYER");
    TriggerProgram STAR = named(freeing().op(Op::SELF_REMOVE).op(Op::GOT_STAR), "STAR");
    TriggerProgram STAR_HIDDEN = named(freeing().op(Op::SELF_REMOVE).op(Op::GOT_STAR), "STAR_HIDDEN");

    // Programs by tag, entered in this order (a tag entered again replaces the program).
    std::map<std::string, const TriggerProgram*, std::less<>> table;

    // A program left out of this list still works as a constant, but `getProgram` cannot find it.
    Predefined() {
        for (const TriggerProgram* program :
             {&DEFAULT, &CAPTURE_GOAL, &COVER_GOAL, &SKULL_GOAL, &ROCK_GOAL, &SHADOW_GOAL, &CHEST, &BLOCK, &ROCK,
              &POTION, &POTION_RIVAL, &BOMB, &COLUMN_UP, &COLUMN_DOWN, &SWITCH_VISIBLE, &LIGHT_BRINGER,
              &DRAGON_SLAYER, &STAR, &STAR_HIDDEN})
            table[program->getTag()] = program;
    }

    // Gives seven operations and the parameters -1 and `direction`, in that order; COLUMN_DOWN
    // thus holds -1, -1. The order of the two `data` calls matters, their place among the
    // operations does not.
    static TriggerProgram columnMove(int direction) {
        return std::move(freeing()
                             .op(Op::SELF_REMOVE)
                             .op(Op::PAUSE_UNTIL_VM_FINISHED)
                             .data(-1)
                             .data(direction)
                             .op(Op::COLUMN_MOVE)
                             .op(Op::PAUSE_ON_VIEW)
                             .op(Op::CHECK_IF_NEW_CHAINS_ON_BOARD));
    }
};

// Built on first use and never changed.
const Predefined& predefined() {
    // A function-local static is built on the first call, so the programs exist even when another
    // file asks for one during start-up.
    static const Predefined programs;
    return programs;
}

} // namespace

// These references are bound during static initialisation. Initialisers in other files may run
// earlier and should go through `getProgram`, which does not depend on them.
const TriggerProgram& TriggerProgram::DEFAULT = predefined().DEFAULT;
const TriggerProgram& TriggerProgram::CAPTURE_GOAL = predefined().CAPTURE_GOAL;
const TriggerProgram& TriggerProgram::COVER_GOAL = predefined().COVER_GOAL;
const TriggerProgram& TriggerProgram::CHEST = predefined().CHEST;
const TriggerProgram& TriggerProgram::BLOCK = predefined().BLOCK;
const TriggerProgram& TriggerProgram::ROCK = predefined().ROCK;
const TriggerProgram& TriggerProgram::SKULL_GOAL = predefined().SKULL_GOAL;
const TriggerProgram& TriggerProgram::SHADOW_GOAL = predefined().SHADOW_GOAL;
const TriggerProgram& TriggerProgram::ROCK_GOAL = predefined().ROCK_GOAL;
const TriggerProgram& TriggerProgram::POTION = predefined().POTION;
const TriggerProgram& TriggerProgram::POTION_RIVAL = predefined().POTION_RIVAL;
const TriggerProgram& TriggerProgram::BOMB = predefined().BOMB;
const TriggerProgram& TriggerProgram::COLUMN_UP = predefined().COLUMN_UP;
const TriggerProgram& TriggerProgram::COLUMN_DOWN = predefined().COLUMN_DOWN;
const TriggerProgram& TriggerProgram::SWITCH_VISIBLE = predefined().SWITCH_VISIBLE;
const TriggerProgram& TriggerProgram::LIGHT_BRINGER = predefined().LIGHT_BRINGER;
const TriggerProgram& TriggerProgram::DRAGON_SLAYER = predefined().DRAGON_SLAYER;
const TriggerProgram& TriggerProgram::STAR = predefined().STAR;
const TriggerProgram& TriggerProgram::STAR_HIDDEN = predefined().STAR_HIDDEN;

TriggerProgram& TriggerProgram::op(TriggerOperation operation) {
    // A full program drops the operation and still returns itself, so the rest of a builder chain
    // goes on. The counter never passes the limit.
    if (opCounter_ >= MAX_OPERATIONS) {
        triggerProgramLog.error("program {} is full: operation {} dropped", name_, static_cast<int>(operation));
        return *this;
    }
    operations_[static_cast<std::size_t>(opCounter_++)] = operation;
    return *this;
}

TriggerProgram& TriggerProgram::data(int value) {
    if (parameterCounter_ >= MAX_PARAMETERS) {
        triggerProgramLog.error("program {} is full: parameter {} dropped", name_, value);
        return *this;
    }
    parameters_[static_cast<std::size_t>(parameterCounter_++)] = value;
    return *this;
}

TriggerProgram& TriggerProgram::tag(std::string name) {
    name_ = std::move(name);
    return *this;
}

// Takes list indices and does not check them; `getOp` and `getData` test the range at each read.
// `start(0, 0)` runs a program from its beginning.
void TriggerProgram::start(int operation, int parameter) {
    curOp_ = operation;
    curParameter_ = parameter;
}

TriggerOperation TriggerProgram::getOp() {
    // Outside the list the cursor stays put, so NONE comes back on every call until the next
    // `start`. A run of BLOCK from 0 gives SELF_REMOVE, then NONE.
    if (curOp_ < 0 || curOp_ >= opCounter_) return TriggerOperation::NONE;
    return operations_[static_cast<std::size_t>(curOp_++)];
}

int TriggerProgram::getData() {
    // A missing parameter reads as 0, which only the log line tells apart from a stored 0.
    if (curParameter_ < 0 || curParameter_ >= parameterCounter_) {
        triggerProgramLog.error("program {} has no parameter {}", name_, curParameter_);
        return 0;
    }
    return parameters_[static_cast<std::size_t>(curParameter_++)];
}

// Tags and cursors do not count, so STAR equals STAR_HIDDEN and a half-run copy equals its
// original.
bool TriggerProgram::equals(const TriggerProgram& other) const {
    return parameters_ == other.parameters_ && operations_ == other.operations_;
}

std::optional<TriggerProgram> TriggerProgram::getProgram(std::string_view tag) {
    const auto& table = predefined().table;
    // The map's transparent comparator accepts the `string_view` without building a string.
    const auto it = table.find(tag);
    if (it == table.end()) return std::nullopt;
    // Returns a copy, so each caller gets its own cursors and the shared program stays unchanged.
    return *it->second;
}

} // namespace tessaria::boards
