// The message-table patterns the interface fills with figures: a mistyped one is reported at load
// by its key, and the component showing it puts the figures in plainly instead of crashing.

#include "game/scenes/ui/hud/HudFixture.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/ui/hud/level/LevelCaption.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/HudPatterns.h"
#include "game/scenes/ui/hud/battle/ComponentDragonfante.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;

// A pattern that asks printf for a text where the component passes a number (or the reverse),
// and one that asks for more figures than it gets: both crashed the board when printf filled them.
const std::string MISTYPED = "%s left %s %s";
// One that asks for more numbers than any component passes.
const std::string SURPLUS = "%d left %d %d %d";

TEST(HudPatterns, TheShippedTableFitsEveryPatternTheInterfaceFills) {
    hudtest::Hud hud;
    EXPECT_EQ(hud::checkMessagePatterns(hud.host.messages), std::vector<std::string>{});
}

TEST(HudPatterns, EachMistypedPatternIsReportedByItsKey) {
    for (const hud::PatternUse& use : hud::messagePatterns()) {
        hudtest::Hud hud;
        hud.texts.put(std::string(use.key), MISTYPED);
        const std::vector<std::string> faults = hud::checkMessagePatterns(hud.host.messages);
        ASSERT_EQ(faults.size(), 1u) << use.key;
        EXPECT_THAT(faults[0], ::testing::HasSubstr("key '" + std::string(use.key) + "'")) << faults[0];
        EXPECT_THAT(faults[0], ::testing::HasSubstr(MISTYPED)) << faults[0];
        EXPECT_EQ(hud::reportMessagePatterns(hud.host.messages, "messages.txt"), 1) << use.key;
    }
}

TEST(HudPatterns, EveryBuiltInPatternFitsItsFigures) {
    for (const hud::PatternUse& use : hud::messagePatterns()) {
        ASSERT_FALSE(use.builtIn.empty()) << use.key;
        EXPECT_EQ(platform::CheckedFormat::check(std::string(use.builtIn), use.sample), "") << use.key;
        EXPECT_EQ(hud::builtInPattern(use.key), use.builtIn) << use.key;
    }
    EXPECT_EQ(hud::builtInPattern("hud.pit"), "");
}

// The level's name under a mistyped pattern, in the top bar and on the start banner: the
// built-in pattern names the level, not the scene id nor bare figures.
TEST(HudPatterns, ALevelNameUnderAMistypedPatternTakesTheBuiltInOne) {
    struct Case {
        std::string_view key;
        int chapter;
        int sublevel;
        std::string expected;
    };
    const std::vector<Case> cases{
        {tessaria6::scenes::LevelCaption::KEY_LEVEL, 1, 1, "Level 1-1"},
        {tessaria6::scenes::LevelCaption::KEY_BOSS, 4, 10, "Chapter 4: the guardian"},
        {tessaria6::scenes::LevelCaption::KEY_FINAL_BOSS, 13, 10, "Chapter 13: the last stand"},
        {tessaria6::scenes::LevelCaption::KEY_LATE, 13, 2, "Epilogue 2"},
    };
    for (const std::string& bad : {MISTYPED, std::string("Level %d-%d-%s")}) {
        for (const Case& c : cases) {
            hudtest::Hud hud;
            hud.texts.put(std::string(c.key), bad);
            EXPECT_EQ(tessaria6::scenes::LevelCaption::of(hud.host.messages, c.chapter, c.sublevel), c.expected)
                << c.key << " " << bad;
        }
        hudtest::Hud hud;
        hud.texts.put(std::string(hud::MSG_LEVEL), bad);
        hud.host.chapter = 1;
        hud.host.sublevel = 1;
        BoardUI ui(hud.host);
        auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
        bar.refresh();
        EXPECT_EQ(bar.getLevel().getTextAsString(), "Level 1-1") << bad;
    }
}

TEST(HudPatterns, AKeyTheTableLacksIsNoPatternFault) {
    hudtest::Hud hud;
    tessaria6::StringsTableQyr empty;
    hud.host.messages.init(&empty, "messages");
    EXPECT_TRUE(hud::checkMessagePatterns(hud.host.messages).empty());
}

// Every component that shows a figure through a table pattern, with that pattern mistyped: the
// figures stand plainly where the text would be.
TEST(HudPatterns, AComponentShowsItsFiguresPlainlyUnderAMistypedPattern) {
    struct Case {
        std::string_view key;
        std::function<std::string(hudtest::Hud&, BoardUI&)> shown;
        std::string expected;
    };
    const std::vector<Case> cases{
        {hud::MSG_LEVEL_LATE,
         [](hudtest::Hud& hud, BoardUI& ui) {
             hud.host.chapter = hud::LATE_CHAPTER;
             auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
             bar.refresh();
             return bar.getLevel().getTextAsString();
         },
         hudtest::Hud().host.messages.get(hud::MSG_LEVEL_LATE_CHAPTER) + " 2"},
        {hud::MSG_PROGRESS,
         [](hudtest::Hud& hud, BoardUI&) {
             BoardUI again(hud.host);
             return again.get<ComponentTopBar>(Type::TOP_BAR).getProgressValue().getTextAsString();
         },
         "0"},
        {hud::MSG_FLOOD_TURNS,
         [](hudtest::Hud&, BoardUI& ui) {
             auto& counter = ui.get<ComponentFloodCounter>(Type::FLOOD_COUNTER);
             counter.refresh(7);
             return counter.getCounter().getTextAsString();
         },
         "7"},
        {hud::MSG_PIT_TURNS,
         [](hudtest::Hud&, BoardUI& ui) {
             auto& counter = ui.get<ComponentPitCounter>(Type::PIT_COUNTER);
             counter.refresh(4);
             return counter.getCounter().getTextAsString();
         },
         "4"},
        {hud::MSG_ENEMY_ACTION_TURNS,
         [](hudtest::Hud& hud, BoardUI& ui) {
             platform::Random random(1);
             tessaria6::scenes::EnemyFloaterSystem battle(random);
             battle.add(tessaria6::scenes::EnemyFloater::SOLDIER.ordinal());
             battle.setMaxPlayerTurns(5);
             ui.get<ComponentEnemyActionCounter>(Type::ENEMY_ACTION_COUNTER).activate(&battle);
             hud.run(1.2f);
             return hud.stage.getRoot().findActor<zoltra::widgets::SuperLabel>(hud::LBL_ENEMY_ACTION_COUNTER)->getTextAsString();
         },
         "5"},
        {ComponentDragonfante::CHARGE_KEY,
         [](hudtest::Hud& hud, BoardUI& ui) {
             ComponentDragonfante gauge(ui);
             gauge.show();
             gauge.init(2100);
             return hud.stage.getRoot().findActor<zoltra::widgets::SuperLabel>(ComponentDragonfante::LBL_CHARGE)->getTextAsString();
         },
         "2"},
    };
    // A pattern asking for figures that are not there, first: printf reads past them and shows a
    // wrong text, where the mistyped one would end the run. Each is refused by the checked
    // formatter before a component is given it, and the second is tried only once every
    // component has kept the first from printf.
    for (const std::string& pattern : {SURPLUS, MISTYPED}) {
        ASSERT_THROW(platform::CheckedFormat::of(pattern, 3, 2), platform::Error) << "the formatter takes " << pattern;
        for (const Case& c : cases) {
            hudtest::Hud hud;
            hud.texts.put(std::string(c.key), pattern);
            BoardUI ui(hud.host);
            EXPECT_EQ(c.shown(hud, ui), c.expected) << c.key << " under \"" << pattern << "\"";
        }
        if (HasFailure()) return;
    }
}

} // namespace
