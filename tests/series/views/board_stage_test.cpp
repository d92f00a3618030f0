// The board screen's stage files hold every asset the views need: the cell textures and glyphs,
// the goal panel's parts, and a prototype of the right kind for every effect the level registers.

#include "BoardStage.h"
#include "ViewsFixture.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/SFX.h"

#include "framework/widgets/SuperParticles.h"
#include "series/views/SFXRegistrations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace viewstest;
using tessaria::views::SFX;

// Runs the fillers and the registration against the real stage files. Each call gets a finder that
// looks widgets up by name and the stage file's name, which goes into the error when a widget
// can't be used.
TEST(BoardStageFiles, FillEveryCellAndGoalSettingAndRegisterEveryEffect) {
    ViewsWorld world;
    BoardStage stage(world.widgets, true);
    const std::string board = BoardStage::stageFile(tessaria::views::names::BOARD_STAGE);
    const std::string hud = BoardStage::stageFile(tessaria::views::names::BOARD_HUD_STAGE);
    tessaria::views::fillHexagonSettings(world.context, stage.finder(tessaria::views::names::BOARD_STAGE), board);
    tessaria::views::fillTargetSettings(world.context, stage.finder(tessaria::views::names::BOARD_STAGE), board);
    const HexagonView::Settings& s = world.context.hexagonSettings();
    EXPECT_EQ(s.empty.regionWidth(), 132);
    EXPECT_EQ(s.empty.regionHeight(), 114);
    EXPECT_EQ(s.whiteBorder.regionWidth(), 132);
    // Four maps of seven colours come to 28, the seven being the scale kinds that COLOURS in the
    // fixture lists.
    EXPECT_EQ(s.takenHexagon.size() + s.crossHexagon.size() + s.coloredMinionHexagon.size() + s.restrictedHexagon.size(),
              28u);
    for (const auto* map : {&s.takenHexagon, &s.crossHexagon, &s.coloredMinionHexagon, &s.restrictedHexagon})
        for (const auto& [kind, region] : *map) EXPECT_EQ(region.regionWidth(), 132) << kind.name();
    // The same 20 tokens as GLYPH_TOKENS in the fixture. The cover and flower glyphs have fields
    // of their own and don't count here.
    EXPECT_EQ(s.trigger.size(), 20u);
    EXPECT_EQ(s.stains.size(), 7u);
    EXPECT_NE(s.autoCounterLabel, nullptr);

    SFX sfx(world.context);
    tessaria::views::registerEffects(sfx, stage.finder(tessaria::views::names::BOARD_STAGE), board,
                                     stage.finder(tessaria::views::names::BOARD_HUD_STAGE), hud);
    // 102 is the 75 board effects and 27 interface effects of the registration table, which the
    // next test counts one by one.
    EXPECT_EQ(sfx.getRegistered().size(), 102u);
    // The card hover glow is there for the cards, a particle effect of the interface stage.
    ASSERT_TRUE(sfx.isRegistered(SFX::ID::CARD_HOVER));
    // The pointer form of dynamic_cast gives null for a widget of another type, so this checks the
    // kind of prototype and not just that there is one.
    EXPECT_NE(dynamic_cast<const zoltra::widgets::SuperParticles*>(&sfx.getPool(SFX::ID::CARD_HOVER)->getBaseActor()),
              nullptr);
    // The skull that bursts splits into 17 by 11 tiles without a remainder.
    const auto& skull = dynamic_cast<const zoltra::widgets::SuperImage&>(sfx.getPool(SFX::ID::TRIGGER_SKULL)->getBaseActor());
    const auto& region = static_cast<const platform::ui::TextureRegionDrawable&>(*skull.getDrawableRef()).getRegion();
    // A region 170 pixels wide would pass, as 170 % 17 is 0; one of 171 would leave a strip one
    // pixel wide that belongs to no tile.
    EXPECT_EQ(region.regionWidth() % 17, 0);
    EXPECT_EQ(region.regionHeight() % 11, 0);
    // A second build keeps the first prototypes.
    tessaria::views::registerEffects(sfx, stage.finder(tessaria::views::names::BOARD_STAGE), board,
                                     stage.finder(tessaria::views::names::BOARD_HUD_STAGE), hud);
    // Registering ids that are already there neither throws nor adds entries, so the count stays
    // at 102.
    EXPECT_EQ(sfx.getRegistered().size(), 102u);
}

TEST(EffectRegistrations, EveryIdOnceWithTheCardHoverAmongTheCardEffects) {
    using tessaria::views::EFFECT_REGISTRATIONS;
    // One counter per effect, indexed by the id's numeric value.
    std::vector<int> seen(SFX::ID_COUNT, 0);
    int board = 0, hud = 0;
    for (const auto& row : EFFECT_REGISTRATIONS) {
        ++seen[static_cast<std::size_t>(row.id)];
        (row.stage == tessaria::views::EffectStage::BOARD ? board : hud) += 1;
    }
    // A count of 0 means an id without a row in the table, 2 an id registered twice.
    for (const SFX::ID id : SFX::values()) EXPECT_EQ(seen[static_cast<std::size_t>(id)], 1) << SFX::name(id);
    // The two counts add up to the 102 effects the stage file test expects, so a new effect
    // changes the numbers in both tests.
    EXPECT_EQ(board, 75);
    EXPECT_EQ(hud, 27);
    // Gives an iterator and not the row itself, so that the checks below can also compare
    // positions in the table.
    const auto at = [&](SFX::ID id) {
        return std::find_if(EFFECT_REGISTRATIONS.begin(), EFFECT_REGISTRATIONS.end(),
                            [&](const auto& row) { return row.id == id; });
    };
    const auto hover = at(SFX::ID::CARD_HOVER);
    EXPECT_EQ(hover->stage, tessaria::views::EffectStage::HUD);
    EXPECT_EQ(hover->kind, tessaria::views::EffectKind::PARTICLES);
    // The order of the rows matters here: hover, clicked and count updated must follow each other
    // directly.
    EXPECT_EQ(std::next(hover), at(SFX::ID::CARD_CLICKED));
    EXPECT_EQ(std::next(hover, 2), at(SFX::ID::CARD_COUNT_UPDATED));
}

TEST(BoardStageFiles, AMissingOrMistypedPrototypeNamesTheStageAndTheWidget) {
    ViewsWorld world;
    SFX sfx(world.context);
    auto& image = world.image("not particles");
    // Answers any name with the same image, so the lookup succeeds and the failure comes from the
    // widget's type. The finder below answers null and stands for a widget that is absent.
    const auto onlyImages = [&](std::string_view) -> zoltra::widgets::SuperWidget* { return &image; };
    const auto nothing = [](std::string_view) -> zoltra::widgets::SuperWidget* { return nullptr; };
    try {
        // The interface finder would fail as well, but the error must name board.json, so the
        // board's effects have to be looked up first.
        tessaria::views::registerEffects(sfx, onlyImages, "board.json", nothing, "board-hud.json");
        FAIL() << "a particle effect prototype that is an image was taken";
    } catch (const platform::Error& e) {
        EXPECT_THAT(std::string(std::string(e.what())), ::testing::HasSubstr("board.json"));
        EXPECT_THAT(std::string(std::string(e.what())), ::testing::HasSubstr("sfxHEXAGON_INCHAIN_UNDER_PARTICLES"));
    }
    try {
        // Here the lookup itself fails, and the message must name the widget that was asked for.
        tessaria::views::fillHexagonSettings(world.context, nothing, "board.json");
        FAIL() << "settings were filled from nothing";
    } catch (const platform::Error& e) {
        EXPECT_THAT(std::string(std::string(e.what())), ::testing::HasSubstr("imgCellEmpty"));
    }
}

} // namespace
