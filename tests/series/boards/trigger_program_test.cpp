// Trigger programs: named lists of operations and parameters, read in order.

#include "series/boards/TriggerProgram.h"

#include <gtest/gtest.h>

namespace tessaria::boards {
namespace {

using Op = TriggerOperation;

TEST(TriggerProgramTest, ReadsOperationsInOrderThenNone) {
    TriggerProgram block = *TriggerProgram::getProgram("BLOCK");
    EXPECT_EQ(block.getOp(), Op::SELF_REMOVE);
    EXPECT_EQ(block.getOp(), Op::NONE);
    EXPECT_EQ(block.getOp(), Op::NONE);
    block.start();
    EXPECT_EQ(block.getOp(), Op::SELF_REMOVE);
}

TEST(TriggerProgramTest, ReadsParametersThenZero) {
    TriggerProgram potion = *TriggerProgram::getProgram("POTION_RIVAL");
    EXPECT_EQ(potion.getDataSize(), 1);
    EXPECT_EQ(potion.getData(), 100);
    EXPECT_EQ(potion.getData(), 0);
    EXPECT_EQ(potion.getPackedData()[0], 100);
}

TEST(TriggerProgramTest, ProgramsKeepTheirOperationsInDefinitionOrder) {
    TriggerProgram column = *TriggerProgram::getProgram("COLUMN_DOWN");
    const Op expected[] = {Op::UPDATE_TARGET, Op::RELEASE_HEXAGON, Op::SELF_REMOVE, Op::PAUSE_UNTIL_VM_FINISHED,
                           Op::COLUMN_MOVE, Op::PAUSE_ON_VIEW, Op::CHECK_IF_NEW_CHAINS_ON_BOARD, Op::NONE};
    for (const Op op : expected) EXPECT_EQ(column.getOp(), op);
    EXPECT_EQ(column.getData(), -1);
    EXPECT_EQ(column.getData(), -1);
    EXPECT_FALSE(TriggerProgram::COLUMN_UP.equals(TriggerProgram::COLUMN_DOWN));
    EXPECT_TRUE(TriggerProgram::STAR.equals(TriggerProgram::STAR_HIDDEN));
}

TEST(TriggerProgramTest, AFullProgramKeepsItsFirstEntries) {
    TriggerProgram program;
    for (int i = 0; i < 33; ++i) program.op(i < 32 ? Op::ROTATE : Op::GOT_STAR);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(program.getOp(), Op::ROTATE);
    EXPECT_EQ(program.getOp(), Op::NONE);
    EXPECT_EQ(program.getTag(), TriggerProgram::DEFAULT_TAG);
}

TEST(TriggerProgramTest, EveryPredefinedProgramIsFoundByItsTag) {
    for (const char* tag : {"DEFAULT", "CAPTURE_GOAL", "COVER_GOAL", "SKULL_GOAL", "ROCK_GOAL", "SHADOW_GOAL", "CHEST",
                            "BLOCK", "ROCK", "POTION", "POTION_RIVAL", "BOMB", "COLUMN_UP", "COLUMN_DOWN",
                            "SWITCH_VISIBLE", "LIGHT_BRINGER", "DRAGON_SLAYER", "STAR", "STAR_HIDDEN"}) {
        const auto program = TriggerProgram::getProgram(tag);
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
    EXPECT_LT(TriggerDefinition(TriggerProgram::BOMB, 1, 9), bomb);
}

} // namespace
} // namespace tessaria::boards
