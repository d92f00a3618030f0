// Trigger programs: named lists of operations and parameters, read in order.

#include "series/boards/TriggerProgram.h"

#include <gtest/gtest.h>

namespace tessaria::boards {
namespace {

using TriggerOp = TriggerOperation;

TEST(TriggerProgramTest, ReadsOperationsInOrderThenNone) {
    // getOp moves a reading position inside the program, so the test reads from its own copy. Past
    // the end it keeps answering NONE until start goes back to the first operation.
    TriggerProgram block = *TriggerProgram::getProgram("BLOCK");
    EXPECT_EQ(block.getOp(), TriggerOp::SELF_REMOVE);
    EXPECT_EQ(block.getOp(), TriggerOp::NONE);
    EXPECT_EQ(block.getOp(), TriggerOp::NONE);
    block.start();
    EXPECT_EQ(block.getOp(), TriggerOp::SELF_REMOVE);
}

TEST(TriggerProgramTest, ReadsParametersThenZero) {
    TriggerProgram potion = *TriggerProgram::getProgram("POTION_RIVAL");
    EXPECT_EQ(potion.getDataSize(), 1);
    EXPECT_EQ(potion.getData(), 100);
    EXPECT_EQ(potion.getData(), 0);
    // The packed data is read by index, so the value is still there after getData has run past it.
    EXPECT_EQ(potion.getPackedData()[0], 100);
}

TEST(TriggerProgramTest, ProgramsKeepTheirOperationsInDefinitionOrder) {
    TriggerProgram column = *TriggerProgram::getProgram("COLUMN_DOWN");
    const TriggerOp expected[] = {TriggerOp::UPDATE_TARGET,
                                  TriggerOp::RELEASE_HEXAGON,
                                  TriggerOp::SELF_REMOVE,
                                  TriggerOp::PAUSE_UNTIL_VM_FINISHED,
                                  TriggerOp::COLUMN_MOVE,
                                  TriggerOp::PAUSE_ON_VIEW,
                                  TriggerOp::CHECK_IF_NEW_CHAINS_ON_BOARD,
                                  TriggerOp::NONE};
    for (const TriggerOp op : expected) EXPECT_EQ(column.getOp(), op);
    // Both -1 values are stored parameters; running out would give 0, as the potion shows.
    EXPECT_EQ(column.getData(), -1);
    EXPECT_EQ(column.getData(), -1);
    EXPECT_FALSE(TriggerProgram::COLUMN_UP.equals(TriggerProgram::COLUMN_DOWN));
    // These two are found under different tags yet are equal, so equals does not take the tag into
    // account.
    EXPECT_TRUE(TriggerProgram::STAR.equals(TriggerProgram::STAR_HIDDEN));
}

TEST(TriggerProgramTest, AFullProgramKeepsItsFirstEntries) {
    TriggerProgram program;
    // A program holds 32 operations. The 33rd is a different one on purpose: if it replaced an
    // entry or were added, a read below would return GOT_STAR. It is dropped without an error, and
    // the next read gives NONE.
    for (int i = 0; i < 33; ++i) program.op(i < 32 ? TriggerOp::ROTATE : TriggerOp::GOT_STAR);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(program.getOp(), TriggerOp::ROTATE);
    EXPECT_EQ(program.getOp(), TriggerOp::NONE);
    EXPECT_EQ(program.getTag(), TriggerProgram::DEFAULT_TAG);
}

TEST(TriggerProgramTest, EveryPredefinedProgramIsFoundByItsTag) {
    // The tags are listed by hand, so a new predefined program is covered only once it is added
    // here.
    for (const char* tag : {"DEFAULT", "CAPTURE_GOAL", "COVER_GOAL", "SKULL_GOAL", "ROCK_GOAL", "SHADOW_GOAL", "CHEST",
                            "BLOCK", "ROCK", "POTION", "POTION_RIVAL", "BOMB", "COLUMN_UP", "COLUMN_DOWN",
                            "SWITCH_VISIBLE", "LIGHT_BRINGER", "DRAGON_SLAYER", "STAR", "STAR_HIDDEN"}) {
        const auto program = TriggerProgram::getProgram(tag);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(program.has_value()) << tag;
        EXPECT_EQ(program->getTag(), tag);
    }
    EXPECT_FALSE(TriggerProgram::getProgram("NOTHING").has_value());
}

TEST(TriggerDefinitionTest, BindsAProgramToACell) {
    const TriggerDefinition none;
    EXPECT_EQ(none.program, "DEFAULT");
    const TriggerDefinition bomb(TriggerProgram::BOMB, 2, 4);
    EXPECT_EQ(bomb, TriggerDefinition(TriggerProgram::BOMB, 2, 4));
    // With the same program the first number decides before the second: (1, 9) sorts before (2, 4)
    // although 9 is greater than 4.
    EXPECT_LT(TriggerDefinition(TriggerProgram::BOMB, 1, 9), bomb);
}

} // namespace
} // namespace tessaria::boards
