// Failed checks name the board's, the level runner's and the battle's constants as their level
// files and logs do, never as the bytes they are held in.

#include "framework/types/Bool.h"
#include "game/battle/AttackDecorationHeadless.h"
#include "game/battle/EnemyFloater.h"
#include "game/battle/boss/ArrowSelectorModel.h"
#include "game/campaign/LevelKind.h"
#include "game/levels/LevelRun.h"
#include "game/levels/LevelTags.h"
#include "series/boards/Board.h"
#include "series/boards/Goal.h"
#include "series/boards/PlayChainDescription.h"
#include "series/boards/PlayChainItem.h"
#include "series/boards/PlayMode.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Stabilizer.h"
#include "series/boards/Target.h"
#include "series/boards/Trigger.h"
#include "series/boards/VictoryCondition.h"
#include "series/controllers/LevelHost.h"
#include "series/controllers/MainVM.h"
#include "series/controllers/SpecialClickMode.h"
#include "series/generators/GeneratorType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tessaria::boards;

// One case pairs the text gtest made of a constant with the name expected for it. Because the text
// is made first, constants of unrelated enum types fit in one table and share one test body.
struct Printed {
    // A finished string, not the constant: PrintToString picks its printer by the constant's
    // static type, which a common field type would lose.
    std::string printed;
    const char* name;
};

// gtest finds this overload through the argument's namespace, so it has to stay beside Printed. It
// shows the expected name, not the printed text, so a case can be recognised even when its printed
// text is wrong.
void PrintTo(const Printed& c, std::ostream* out) { *out << c.name; }

class PrintedNames : public ::testing::TestWithParam<Printed> {};

// The left side is a std::string, so this compares characters and not pointers. A constant whose
// type has no printer of its own gets gtest's generic output, which differs from the name and
// fails here.
TEST_P(PrintedNames, AConstantPrintsAsItsName) { EXPECT_EQ(GetParam().printed, GetParam().name); }

using ::testing::PrintToString;
using tessaria6::scenes::FloaterAttackSet;
// Each row covers a different enum type with one of its constants, so a pass shows that the type
// has a printer, not that every constant of it is named correctly. The PrintToString calls run
// while the parameters are built, before any test body. A new enum needs a row of its own.
INSTANTIATE_TEST_SUITE_P(
    Constants, PrintedNames,
    ::testing::Values(Printed{PrintToString(Trigger::LOCKED_DOOR), "LOCKED_DOOR"},
                      Printed{PrintToString(ScaleKind::BLUE), "BLUE"},
                      Printed{PrintToString(PlayChainItem::Star), "Star"},
                      Printed{PrintToString(PlayChainDescription::Type::PLAYCHAIN_4_FROM_6), "PLAYCHAIN_4_FROM_6"},
                      Printed{PrintToString(PlayChainDescription::Feed::RANDOM), "RANDOM"},
                      Printed{PrintToString(PlayChainDescription::Morphology::FULL_PREALLOC_4), "FULL_PREALLOC_4"},
                      Printed{PrintToString(Goal::Kind::CAPTURE), "CAPTURE"},
                      Printed{PrintToString(Target::Operation::HEXAGON_CONQUERED), "HEXAGON_CONQUERED"},
                      Printed{PrintToString(Board::LostCondition::FLOODED), "FLOODED"},
                      Printed{PrintToString(PlayMode::CHAIN_CLICK), "CHAIN_CLICK"},
                      Printed{PrintToString(VictoryCondition::CLEAR), "CLEAR"},
                      Printed{PrintToString(Stabilizer::Type::GRAVITY_DOWN), "GRAVITY_DOWN"},
                      Printed{PrintToString(tessaria::generators::GeneratorType::Flood), "Flood"},
                      Printed{PrintToString(tessaria6::levels::RunOutcome::End::TURN_LIMIT), "TURN_LIMIT"},
                      Printed{PrintToString(tessaria6::scenes::LevelKind::Floaters), "Floaters"},
                      Printed{PrintToString(zoltra::types::Bool::FALSE), "FALSE"},
                      Printed{PrintToString(FloaterAttackSet::FloaterAttack::DESTROY_SINGLE), "DESTROY_SINGLE"},
                      Printed{PrintToString(tessaria6::scenes::ui::ArrowSelectorModel::Press::NOT_ENOUGH), "NOT_ENOUGH"},
                      Printed{PrintToString(tessaria::controllers::LevelHost::Sound::BOSS_ARROW), "BOSS_ARROW"},
                      Printed{PrintToString(tessaria::controllers::SpecialClickMode::Kind::SWAP), "SWAP"},
                      Printed{PrintToString(tessaria::controllers::MainVM::Block::AFTER_CHAIN_CLICK), "AFTER_CHAIN_CLICK"},
                      Printed{PrintToString(tessaria::controllers::MainVM::Op::Kind::WAIT), "WAIT"},
                      Printed{PrintToString(tessaria6::levels::LevelTags::Kind::MULTI_BOX), "MULTI_BOX"},
                      Printed{PrintToString(tessaria6::scenes::ui::AttackDecorationHeadless::Kind::SCALE_STORM),
                              "SCALE_STORM"}));

} // namespace
