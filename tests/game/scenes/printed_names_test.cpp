// Failed checks name the scenes' own states and outcomes as their code does, never as the bytes
// they are held in.

#include "game/scenes/board/BoardSession.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/front/PlayerRoster.h"
#include "game/scenes/ui/hud/Animation.h"
#include "game/scenes/village/PowerChamber.h"

#include <gtest/gtest.h>

TEST(ScenesPrintedNames, EachStateAndOutcomePrintsAsItsName) {
    using ::testing::PrintToString;
    using namespace tessaria6::scenes;
    EXPECT_EQ(PrintToString(BoardSession::State::VICTORY), "VICTORY");
    EXPECT_EQ(PrintToString(SceneBoard::Outcome::LOST), "LOST");
    EXPECT_EQ(PrintToString(PlayerRoster::Outcome::DUPLICATE), "DUPLICATE");
    EXPECT_EQ(PrintToString(ui::Animation::Type::EaseOutBack), "EaseOutBack");
    EXPECT_EQ(PrintToString(PowerChamber::Detour::GALLERY), "GALLERY");
}
