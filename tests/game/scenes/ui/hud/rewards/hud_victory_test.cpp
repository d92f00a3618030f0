// The end of a won level on the board screen, over the baked interface stage: the victory window
// (its figures, times, buttons and the reward caskets picked with a seeded source), the floating
// praise and score texts with their pools and sparkle lights, and the well-done celebration.

#include "../HudFixture.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/rewards/SparkleLights.h"
#include "series/boards/FindChainResults.h"
#include "series/views/HexagonView.h"
#include "series/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;
using platform::scene::Touchable;

// Plays the end of a won level on a fake host: the victory window, its caskets, the floating
// praise and the celebration, all fetched by type from one BoardUI. open() shows the window with
// figures() and counts what it calls back in saves, continues and retries, while prizes land in
// host.player. Effects only progress when frames() steps the stage, so tests open, step, pick or
// touch, and then check. The result of a pick depends on the profile's already-played flag and the
// first draw of host.random, which is why some tests set both before opening.
struct VictoryTest : ::testing::Test, hudtest::Hud {
    std::unique_ptr<BoardUI> ui;
    int saves = 0, continues = 0, retries = 0;

    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    ComponentVictoryWindow& window() { return ui->get<ComponentVictoryWindow>(Type::VICTORY); }
    // The common starting values, each one different so that a figure shown in the wrong place is
    // noticed. Tests that need a royal result set gotRoyal on their own copy.
    ComponentVictoryWindow::Figures figures() {
        ComponentVictoryWindow::Figures f;
        f.level = 3, f.sublevel = 2, f.plays = 24, f.chains = 17, f.cells = 61, f.cascades = 4, f.combos = 6;
        f.currentTime = 95, f.firstTime = 112, f.royalTime = 101;
        return f;
    }
    void open(const ComponentVictoryWindow::Figures& f) {
        // The order of the callbacks matters: the first belongs to the OK button, the second to
        // the retry button.
        window().show(f, [this] { ++saves; }, host.player, {[this] { ++continues; }, [this] { ++retries; }});
    }
    // Frames of a sixtieth of a second, as the game steps them.
    void frames(float seconds) {
        // The small margin keeps float rounding from adding a frame: 0.6 s should take 36 steps,
        // but 36 summed sixtieths may land just under 0.6 and would let a 37th through.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) stage.act(1.0f / 60);
    }
    // A game source whose first draw is above (or not above) the losing draw.
    void seedSoThatTheDraw(bool wins) {
        // Tries seeds from 1 upwards on a throwaway source until the first draw falls on the
        // wanted side. This holds as long as the pick takes the first draw after seeding, so code
        // that draws from host.random while the window opens would change the results of the
        // tests.
        for (std::uint64_t seed = 1;; ++seed) {
            platform::Random probe(seed);
            if ((probe.nextFloat() > ComponentVictoryWindow::LOSING_DRAW) == wins) {
                // Only the probe has used up its draw; the host's source starts from the same seed
                // with that draw still to come.
                host.random.setSeed(seed);
                return;
            }
        }
    }
};

TEST_F(VictoryTest, ShowFillsTheFiguresFromTheLevelAndTheProfile) {
    host.player.setCoins(1250);
    host.player.setScore(4380);
    open(figures());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().getGroup().isVisible());
    EXPECT_TRUE(window().getOverlay().isVisible());
    EXPECT_EQ(window().getTitle().getText(), "Level 3-2 complete");
    EXPECT_EQ(window().getPlays().getText(), "24");
    EXPECT_EQ(window().getChains().getText(), "17");
    // The scales label shows the level's cells.
    EXPECT_EQ(window().getScales().getText(), "61");
    // The performance figure is the 6 combos, not the 4 cascades.
    EXPECT_EQ(window().getPerformance().getText(), "6");
    // Score and coins come from the profile set above, as Figures is not given either of them
    // here.
    EXPECT_EQ(window().getScore().getText(), "4380");
    EXPECT_EQ(window().getCoins().getText(), "1250");
    // Centred on the stage.
    EXPECT_FLOAT_EQ(window().getGroup().getX(), (1920 - window().getGroup().getWidth()) / 2);
    EXPECT_FLOAT_EQ(window().getGroup().getY(), (1200 - window().getGroup().getHeight()) / 2);
    // A royal time not earned: only the level's time, nothing royal.
    EXPECT_EQ(window().getYourTime().getText(), "1:35");
    // The royalTime of 101 in the figures is not enough by itself to bring out the royal widgets.
    EXPECT_FALSE(window().getRoyalEmblem().isVisible());
    EXPECT_FALSE(window().getRecordLabel().isVisible());
}

TEST_F(VictoryTest, TheCasketsStandInARowUnderTheirCaption) {
    open(figures());
    auto& caption = *window().getGroup().findActor(hud::LBL_VICTORY_SLOT_CAPTION);
    frames(0.6f);
    for (int i = 0; i < ComponentVictoryWindow::SLOT_COUNT; ++i) {
        SCOPED_TRACE(i);
        // The row steps by 160 from 345, which gives 345, 505 and 665.
        EXPECT_FLOAT_EQ(window().getSlot(i).getX(), 345 + 160 * i);
        EXPECT_NEAR(window().getSlot(i).getY(), caption.getY() - 170, 1e-3);
        EXPECT_TRUE(window().getSlot(i).isVisible());
        EXPECT_EQ(window().getSlot(i).getTouchable(), Touchable::enabled);
        EXPECT_FALSE(window().getSlotCoins(i).isVisible());
        // The bursts are named from 1 while the slots count from 0, so slot 0 goes with
        // partVictorySlotCoinsBase1.
        auto* burst = window().getSlotGroup().findActor("partVictorySlotCoinsBase" + std::to_string(i + 1));
        ASSERT_NE(burst, nullptr);
        EXPECT_FLOAT_EQ(burst->getX(), 345 + 160 * i + 30);
        EXPECT_FLOAT_EQ(burst->getY(), caption.getY() - 170 + 30);
    }
    // Another opening builds its row again: three caskets, not six.
    open(figures());
    // Each casket brings six actors, 18 for the row; a row added to the old one would make 36.
    EXPECT_EQ(window().getSlotGroup().getChildCount(), 3 * 6);
}

TEST_F(VictoryTest, TheFirstPickOfAProfileAlwaysWinsAndSavesOnce) {
    // With the losing draw the pick still has to win, which shows that the first pick does not
    // depend on chance.
    for (bool drawWins : {false, true}) {
        SCOPED_TRACE(drawWins);
        // The pick of the previous round set this flag, so it is cleared to make the next one a
        // first pick again.
        host.player.setAlreadyPlayedSlot(false);
        host.player.setCoins(100);
        // The collected total is not reset between rounds as the coins are, so it is compared with
        // its value at the start of each round.
        const int collected = host.player.getAccumCoins();
        saves = 0;
        seedSoThatTheDraw(drawWins);
        open(figures());
        frames(0.6f);
        window().pickSlot(2);
        EXPECT_EQ(host.player.getCoins(), 100 + ComponentVictoryWindow::PICK_COINS);
        EXPECT_EQ(host.player.getAccumCoins(), collected + ComponentVictoryWindow::PICK_COINS);
        EXPECT_TRUE(host.player.isAlreadyPlayedSlot());
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(window().getSlotCoins(2).isVisible());
        // The label follows the prize at once: 100 coins plus the 300 of the pick.
        EXPECT_EQ(window().getCoins().getText(), "400");
        EXPECT_EQ(window().getPickCoins().getText(), "+300");
    }
}

TEST_F(VictoryTest, ALaterPickWinsOnlyAboveTheLosingDraw) {
    // The first argument tells whether the profile has picked before. While it is false even a
    // draw of 0 wins.
    EXPECT_TRUE(ComponentVictoryWindow::pickWins(false, 0.0f));
    EXPECT_TRUE(ComponentVictoryWindow::pickWins(false, 0.99f));
    // The limit itself loses: 0.3 is not above it, 0.30001 is.
    EXPECT_FALSE(ComponentVictoryWindow::pickWins(true, 0.3f));
    EXPECT_FALSE(ComponentVictoryWindow::pickWins(true, 0.1f));
    EXPECT_TRUE(ComponentVictoryWindow::pickWins(true, 0.30001f));

    // Without this flag the pick would count as the profile's first and win whatever the draw.
    host.player.setAlreadyPlayedSlot(true);
    host.player.setCoins(100);
    seedSoThatTheDraw(false);
    open(figures());
    frames(0.6f);
    window().pickSlot(0);
    EXPECT_EQ(host.player.getCoins(), 100);
    // A lost pick leaves the profile's coins as they were, and nothing is saved.
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(window().getSlotEmpty(0).isVisible());
    EXPECT_FALSE(window().getSlotCoins(0).isVisible());
    EXPECT_EQ(host.sounds.back(), hud::SOUND_SLOT_LOSS);

    seedSoThatTheDraw(true);
    // Opening again makes the row pickable once more, though the window was not hidden in between.
    open(figures());
    frames(0.6f);
    window().pickSlot(1);
    EXPECT_EQ(host.player.getCoins(), 100 + ComponentVictoryWindow::PICK_COINS);
    EXPECT_EQ(saves, 1);
}

TEST_F(VictoryTest, AfterAPickTheOtherCasketsSinkAndNoneTakesATouch) {
    open(figures());
    frames(0.6f);
    const float y = window().getSlot(0).getY();
    // Goes through a touch rather than pickSlot(), so the casket's own input handling is covered
    // too.
    touch(window().getSlot(1));
    EXPECT_TRUE(window().isSlotPicked());
    // No seed is needed for this save: the profile has not picked before, so the pick wins with
    // any draw.
    EXPECT_EQ(saves, 1);
    frames(0.4f);
    for (int i : {0, 2}) {
        EXPECT_FALSE(window().getSlot(i).isVisible());
        // The two caskets left over end 45 below the row, besides being hidden.
        EXPECT_NEAR(window().getSlot(i).getY(), y - 45, 1e-3);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window().getSlot(i).getTouchable(), Touchable::disabled);
    // A second touch anywhere on the row picks nothing more.
    touch(window().getSlotEmpty(0));
    // The direct call gets past the disabled touch, so pickSlot() itself has to refuse a second
    // pick.
    window().pickSlot(2);
    EXPECT_EQ(saves, 1);
    // The profile began without coins, so the sum is exactly one prize.
    EXPECT_EQ(host.player.getCoins(), ComponentVictoryWindow::PICK_COINS);
}

TEST_F(VictoryTest, TheHoverLightFollowsThePointer) {
    open(figures());
    window().enterSlot(1);
    EXPECT_TRUE(window().getSlotOver(1).isVisible());
    // If the light took touches, it would catch them in place of the casket it marks.
    EXPECT_EQ(window().getSlotOver(1).getTouchable(), Touchable::disabled);
    window().exitSlot(1);
    EXPECT_FALSE(window().getSlotOver(1).isVisible());
}

// One row of the time table. The royal comparison needs both flags: royalQuest goes to the profile
// and earned to the figures' gotRoyal. Times are in seconds, and a royal of -1 means that no royal
// record exists yet.
struct TimeCase {
    const char* what;
    bool royalQuest, earned;
    std::int64_t current, first, royal;
    std::string text;
    bool royalShown;
    // The time alone keeps to one line (0: the royal comparison, which wraps at the label's width).
    int lines;
};

TEST_F(VictoryTest, TheTimeShowsTheBestOfARoyalQuest) {
    // The best time is the royal record if there is one, otherwise the first time: 101 gives 1:41,
    // while -1 falls back to 112 and gives 1:52. When the record equals the level's own 95 s, the
    // text says so instead of comparing. Seconds keep two digits, as in 605 = 10 * 60 + 5, shown
    // as 10:05.
    const std::vector<TimeCase> cases{
        {"royal record kept", true, true, 95, 112, 101, "1:35 (your best: 1:41)", true, 0},
        {"no royal record yet: the first time is the best", true, true, 95, 112, -1, "1:35 (your best: 1:52)", true, 0},
        {"the level's time is the best", true, true, 95, 112, 95, "1:35, your best is 1:35: this one!", true, 0},
        {"no royal quest", false, true, 95, 112, 101, "1:35", false, 1},
        {"nothing earned", true, false, 95, 112, 101, "1:35", false, 1},
        {"under a minute, after a royal window", false, false, 56, 112, 101, "0:56", false, 1},
        {"ten minutes", false, false, 605, 700, -1, "10:05", false, 1},
    };
    // The same window serves all the rows, and the plain ones follow the royal ones, so they also
    // prove that the emblem, crown and label go away again.
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile for each row, so that a royal quest set in one does not carry over to the
        // next.
        tessaria6::User player;
        if (c.royalQuest) player.setRoyal();
        auto f = figures();
        f.gotRoyal = c.earned, f.currentTime = c.current, f.firstTime = c.first, f.royalTime = c.royal;
        window().show(f, [] {}, player, {});
        EXPECT_EQ(window().getYourTime().getText(), c.text);
        if (c.lines > 0) EXPECT_EQ(window().getYourTime().getGlyphLayout().lineCount(), c.lines);
        EXPECT_EQ(window().getRecordLabel().isVisible(), c.royalShown);
        EXPECT_EQ(window().getCrown().isVisible(), c.royalShown);
        // The emblem arrives by an animation, so its place is checked after it has had time to
        // land.
        frames(0.3f);
        EXPECT_EQ(window().getRoyalEmblem().isVisible(), c.royalShown);
        if (c.royalShown) {
            EXPECT_NEAR(window().getRoyalEmblem().getX(), 965, 1e-3);
            EXPECT_NEAR(window().getRoyalEmblem().getY(), 445, 1e-3);
            EXPECT_FLOAT_EQ(window().getCrown().getX(), window().getRecordLabel().getX());
        }
    }
}

TEST_F(VictoryTest, TheButtonsRunTheirCallbacksAndAMissingOneIsInert) {
    // Only the first callback is given, which leaves the retry button visible but with nothing to
    // run.
    window().show(figures(), [] {}, host.player, {[this] { ++continues; }});
    EXPECT_TRUE(window().getRetry().isVisible());
    touch(window().getRetry());
    // The retry button must not fall back on the callback of its neighbour.
    EXPECT_EQ(continues, 0);
    touch(window().getOK());
    EXPECT_EQ(continues, 1);
    // The session's two callbacks replace the first.
    open(figures());
    touch(window().getOK());
    touch(window().getRetry());
    // One from the first opening and one from the second; had the earlier callback been kept
    // beside the new one, this would be 3.
    EXPECT_EQ(continues, 2);
    EXPECT_EQ(retries, 1);
}

TEST_F(VictoryTest, TheSessionsLongListOfValuesFillsTheSameWindow) {
    // The values are a long run of plain numbers, so two swapped neighbours would still compile.
    // The checks below tell them apart: cells 80, cascades 3, combos 9, and 2 achievements as the
    // last number.
    window().show(5, 7, 30, 20, 80, 3, 9, 61, 70, -1, false, 0, 2, [] {}, host.player, {});
    EXPECT_EQ(window().getTitle().getText(), "Level 5-7 complete");
    EXPECT_EQ(window().getFigures().cascades, 3);
    EXPECT_EQ(window().getFigures().achievements, 2);
    EXPECT_EQ(window().getScales().getText(), "80");
    EXPECT_EQ(window().getPerformance().getText(), "9");
    // Level 100 is the pit, whose title leaves out both level and sublevel.
    window().show(100, 1, 1, 1, 1, 0, 0, 10, -1, -1, false, 0, 0, [] {}, host.player, {});
    EXPECT_EQ(window().getTitle().getText(), "The Pit is conquered");
}

// Chapters up to 12 name the level; from 13 on the late chapter's title counts the sublevel alone;
// the pit has its own.
TEST_F(VictoryTest, TheTitleNamesTheLevelBeforeChapter13AndTheEpilogueFromIt) {
    struct Case {
        int level, sublevel;
        const char* title;
    };
    // Both sides of the change are covered, 12-10 and 13-1, as are sublevels of two digits. The
    // last row shows that 100 gets the pit's title although it also lies above 13.
    const Case cases[] = {
        {1, 1, "Level 1-1 complete"},     {12, 1, "Level 12-1 complete"},   {12, 9, "Level 12-9 complete"},
        {12, 10, "Level 12-10 complete"}, {13, 1, "Epilogue 1 complete"},   {13, 4, "Epilogue 4 complete"},
        {13, 10, "Epilogue 10 complete"}, {14, 2, "Epilogue 2 complete"},   {100, 1, "The Pit is conquered"},
    };
    for (const Case& c : cases) {
        ComponentVictoryWindow::Figures f = figures();
        f.level = c.level;
        f.sublevel = c.sublevel;
        open(f);
        EXPECT_EQ(std::string(window().getTitle().getText()), c.title) << c.level << "-" << c.sublevel;
    }
}

TEST_F(VictoryTest, APatternThatDoesNotFitItsValuesShowsThemPlainly) {
    // The title is filled with two numbers, 3 and 2, which this pattern does not suit; the values
    // then stand alone, separated by a space.
    texts.put(std::string(hud::MSG_VICTORY_TITLE), "Level %s complete in %d");
    // One value for two places: the prize must appear as a bare 300 rather than a half-filled
    // text.
    texts.put(std::string(hud::MSG_VICTORY_PICK_COINS), "+%d coins and %d more");
    open(figures());
    EXPECT_EQ(window().getTitle().getText(), "3 2");
    frames(0.6f);
    window().pickSlot(0);
    EXPECT_EQ(window().getPickCoins().getText(), "300");
}

TEST_F(VictoryTest, HideClosesTheWindowWithItsBackdrop) {
    open(figures());
    window().hide();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().getGroup().isVisible());
    EXPECT_FALSE(window().getOverlay().isVisible());
    open(figures());
    // Hiding the whole interface has to reach the backdrop as well, not just the window's group.
    ui->hide();
    EXPECT_FALSE(window().getOverlay().isVisible());
}

TEST_F(VictoryTest, EachStageKeepsItsOwnBackdropsThroughRestarts) {
    // Counts the backdrops by name among the root's direct children, for the victory window and
    // the celebration together; one of each makes 2.
    const auto overlays = [](platform::scene::Stage& on) {
        int count = 0;
        for (const platform::scene::Actor* actor : on.getRoot().getChildren())
            if (actor->getName() == ComponentVictoryWindow::OVERLAY_NAME ||
                actor->getName() == ComponentWellDone::OVERLAY_NAME)
                ++count;
        return count;
    };
    zoltra::actors::Overlay* first = &window().getOverlay();
    ui->restart();
    ui->restart();
    // The same address after two restarts means the backdrop was kept, not replaced by a new one
    // of the same name.
    EXPECT_EQ(&window().getOverlay(), first);
    EXPECT_EQ(overlays(stage), 2);

    // A second interface on a stage of its own: its own backdrops, and the first stage's stay.
    platform::scene::Stage otherBoard{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    platform::scene::Stage other{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    platform::scene::Actor otherGoals;
    otherGoals.setName("imgGoalPanel");
    otherBoard.getRoot().addActor(otherGoals);
    hudtest::addStageWidgets(otherBoard, world, std::string(tessaria::views::names::BOARD_STAGE));
    hudtest::addHudWidgets(other, world);
    hudtest::FakeHost otherHost{otherBoard, other};
    otherHost.messages.init(&texts, "messages");
    {
        // The block ends the second interface's life before the last checks, so they cover its
        // destruction as well as its construction.
        BoardUI second(otherHost);
        // A backdrop shared between interfaces, for example through a static, would give the same
        // address here.
        EXPECT_NE(&second.get<ComponentVictoryWindow>(Type::VICTORY).getOverlay(), first);
        EXPECT_EQ(overlays(other), 2);
    }
    EXPECT_EQ(overlays(stage), 2);
    EXPECT_EQ(&window().getOverlay(), first);
}

// The interface stage outlives the window: the next level's window, built over the same stage,
// asks for a pick again rather than tell the last pick's result, whatever that was.
TEST_F(VictoryTest, EveryWindowAsksForAPickAfresh) {
    auto& caption = window().getSlotCaption();
    const std::string ask = host.message(hud::MSG_VICTORY_PICK);
    // If the lookup merely returned the key, the comparisons below would hold without any real
    // text, so that is ruled out first.
    ASSERT_NE(ask, hud::MSG_VICTORY_PICK);
    // A win and a loss each replace the caption with a text of their own, and neither may survive
    // into the next window.
    for (bool drawWins : {true, false}) {
        SCOPED_TRACE(drawWins);
        // Marks the profile as having picked before, so that the losing draw can really lose.
        host.player.setAlreadyPlayedSlot(true);
        seedSoThatTheDraw(drawWins);
        open(figures());
        EXPECT_EQ(caption.getText(), ask);
        frames(0.6f);
        window().pickSlot(0);
        EXPECT_NE(window().getSlotCaption().getText(), ask);
        window().hide();
        // Hide, restart and open follow the order in which a next level takes over the same
        // interface stage.
        ui->restart();
        open(figures());
        EXPECT_EQ(window().getSlotCaption().getText(), ask);
        EXPECT_FALSE(window().isSlotPicked());
    }
}

// ---- praise and score texts

struct PraiseTest : VictoryTest {
    ComponentCongratulations& praise() { return ui->get<ComponentCongratulations>(Type::CONGRATULATIONS); }
    // Gives 1 for a text in flight and 0 for one back in its pool; a higher number would mean that
    // it was added twice.
    int onStage(const platform::scene::Actor& actor) const {
        const auto& children = stage.getRoot().getChildren();
        return static_cast<int>(std::count(children.begin(), children.end(), &actor));
    }
};

TEST_F(PraiseTest, TheCentreIsTheMiddleOfTheBoxRoundTheFoundCells) {
    viewstest::ViewsWorld views;
    views.fillCellSettings();
    platform::scene::Group board;
    // The board is moved away from the origin so that the test fails if the centre is given in
    // board coordinates instead of stage coordinates.
    board.setPosition(300, 200);
    boardStage.getRoot().addActor(board);
    // Makes a cell and its view and attaches them, which is what lets HexagonView::of() find the
    // view from the cell later on. The position is set on the view, relative to the board.
    const auto cellAt = [&](float x, float y) {
        auto* cell = tessaria::boards::Hexagon::createHexagon(views.context.getCellPool());
        auto* view = tessaria::views::HexagonView::createHexagonView(views.context);
        view->attach(cell);
        view->setPosition(x, y);
        board.addActor(*view);
        return cell;
    };
    tessaria::boards::Hexagon* one = cellAt(100, 50);
    const auto* oneView = tessaria::views::HexagonView::of(one);
    const float w = oneView->getWidth(), h = oneView->getHeight();
    // With a width of 0 an error of half a cell would not show in the results.
    ASSERT_GT(w, 0);

    tessaria::boards::FindChainResults single(views.context.getCellPool());
    std::vector<tessaria::boards::Hexagon*> cells{one};
    single.addChain(cells);
    // Starts outside the expected result, so a call that leaves the vector untouched is noticed.
    platform::gfx::Vector2 centre{-1, -1};
    praise().getBounds(single, centre);
    // The middle of the cell's own box, not half a cell to its right.
    EXPECT_FLOAT_EQ(centre.x, 300 + 100 + w / 2);
    EXPECT_FLOAT_EQ(centre.y, 200 + 50 + h / 2);

    tessaria::boards::FindChainResults chain(views.context.getCellPool());
    // The edges of the box come from different cells: left at 100 from the first two, right at 400
    // from the third, top at 250 from the second and bottom at 10 from the last. Looking at only
    // the first and last cell would therefore fail.
    std::vector<tessaria::boards::Hexagon*> more{one, cellAt(100, 250), cellAt(400, 150), cellAt(250, 10)};
    chain.addChain(more);
    praise().getBounds(chain, centre);
    // The right edge is the far side of the cell at 400, so the box runs from 100 to 400 + w and
    // its middle is half the sum of the two.
    EXPECT_FLOAT_EQ(centre.x, 300 + (100 + 400 + w) / 2);
    EXPECT_FLOAT_EQ(centre.y, 200 + (10 + 250 + h) / 2);
}

TEST_F(PraiseTest, PraiseIsCentredOnItsPointWithLightsAndItsSound) {
    praise().showFloatingMessage(800, 600, "Superb!", "cascade");
    // The label comes first in the list, then the burst of lights.
    ASSERT_EQ(praise().getInstancesToFree().size(), 2u);
    auto* label = dynamic_cast<zoltra::widgets::SuperLabel*>(praise().getInstancesToFree()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), "Superb!");
    EXPECT_FLOAT_EQ(label->getX() + label->getWidth() / 2, 800);
    // Only x is centred on the point; y is taken as the label's own position.
    EXPECT_FLOAT_EQ(label->getY(), 600);
    EXPECT_EQ(host.sounds.back(), "cascade");
    // Half its size when it shows, whole 0.2 s later.
    float shown = 0;
    while (!label->isVisible() && shown < 0.2f) frames(1.0f / 60), shown += 1.0f / 60;
    // The loop above stops at the first visible frame, before the growth has gone far; the
    // tolerance covers that one step.
    EXPECT_NEAR(label->getScaleX(), 0.5f, 0.05f);
    frames(0.25f);
    EXPECT_FLOAT_EQ(label->getScaleX(), 1);
    const std::size_t sounds = host.sounds.size();
    praise().showFloatingMessage(800, 600, "Nice");
    // Without a sound name the message must stay silent, so the list of played sounds does not
    // grow.
    EXPECT_EQ(host.sounds.size(), sounds);
}

TEST_F(PraiseTest, AScoreTextFlashesRisesAndComesBack) {
    praise().showFloatingScore(500, 400, "+120");
    auto& label = *praise().getInstancesToFree().back();
    EXPECT_FLOAT_EQ(label.getX() + label.getWidth() / 2, 500);
    // Sampled frame by frame: dark at first, opaque by about 0.2 s, risen its full height, and
    // back in its pool at about 1.8 s.
    float t = 0, opaqueAt = -1, topY = label.getY(), backAt = -1;
    EXPECT_EQ(onStage(label), 1);
    frames(3.0f / 60), t += 3.0f / 60;
    EXPECT_LT(label.getColor().a, 0.1f);
    // Ends at the text's return or after 2.5 s. In the second case backAt stays at -1 and the
    // check on the flight time fails.
    while (t < 2.5f && backAt < 0) {
        frames(1.0f / 60), t += 1.0f / 60;
        if (opaqueAt < 0 && label.getColor().a > 0.99f) opaqueAt = t;
        // The height is followed only while the label is on the stage, since its position in the
        // pool says nothing about the rise.
        if (onStage(label) == 1) topY = std::max(topY, label.getY());
        else backAt = t;
    }
    EXPECT_GE(opaqueAt, 0.2f);
    EXPECT_LE(opaqueAt, 0.3f);
    EXPECT_NEAR(topY, 400 + ComponentCongratulations::RISE, 0.01f);
    EXPECT_GE(backAt, ComponentCongratulations::FLOATING_SECONDS);
    EXPECT_LE(backAt, ComponentCongratulations::FLOATING_SECONDS + 0.25f);
    EXPECT_EQ(praise().getScorePool().idle(), 1u);
}

TEST_F(PraiseTest, PooledTextsAreListedOnceHoweverOftenTheyComeBack) {
    // Two seconds a round outlast the flight of about 1.8 s, so every text is back in its pool
    // before the next is asked for. With shorter rounds the pools would have to create more.
    for (int round = 0; round < 6; ++round) {
        praise().showFloatingMessage(700, 500, "Great!");
        praise().showFloatingScore(700, 450, "+50");
        frames(2.0f);
    }
    // One praise label, one burst, one score label, each reused five times.
    EXPECT_EQ(praise().getMessagePool().created(), 1u);
    EXPECT_EQ(praise().getScorePool().created(), 1u);
    EXPECT_EQ(praise().getSparklePool().created(), 1u);
    const auto& listed = praise().getInstancesToFree();
    EXPECT_EQ(listed.size(), 3u);
    // A set drops repeated pointers, so equal sizes mean that no actor is listed twice; a
    // duplicate could be freed twice.
    EXPECT_EQ(std::set<platform::scene::Actor*>(listed.begin(), listed.end()).size(), listed.size());
}

TEST_F(PraiseTest, ARestartTakesTextsInFlightOffTheStage) {
    const int before = stage.getRoot().getChildCount();
    praise().showFloatingMessage(700, 500, "Great!");
    praise().showFloatingScore(700, 450, "+50");
    frames(0.5f);
    // Three more actors: the praise label, its burst of lights and the score label.
    EXPECT_EQ(stage.getRoot().getChildCount(), before + 3);
    ui->restart();
    EXPECT_EQ(stage.getRoot().getChildCount(), before);
    // Runs on past the end the texts would have had, so that an action left over from them would
    // get its chance to run.
    frames(2.0f);
}

TEST_F(PraiseTest, SparkleLightsBurstInsideTheirBoxAndDriftWithinBounds) {
    auto& light = *stage.getRoot().findActor<zoltra::widgets::SuperImage>(hud::IMG_SPARKLE_LIGHT);
    SparkleLights lights(light, 16, host.displayRandom);
    stage.getRoot().addActor(lights);
    // The point is the middle of the box: 200 wide round 600 gives x from 500 to 700, and 80 high
    // round 500 gives y from 460 to 540. The two 550s limit the drift on each axis.
    lights.blink(600, 500, 200, 80, 550, 550);
    std::vector<platform::gfx::Vector2> starts;
    for (int i = 0; i < 16; ++i) {
        auto& one = lights.getLight(i);
        EXPECT_GE(one.getX(), 500);
        EXPECT_LT(one.getX(), 700);
        EXPECT_GE(one.getY(), 460);
        EXPECT_LT(one.getY(), 540);
        starts.push_back({one.getX(), one.getY()});
    }
    frames(0.45f);
    const float waitingAlpha = lights.getLight(0).getColor().a;
    // After 0.45 s all the lights still wait, so they share one alpha.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(lights.getLight(i).getColor().a, waitingAlpha);
    frames(1.0f);
    for (int i = 0; i < 16; ++i) {
        // The extra thousandth allows for float rounding at the very limit of the drift.
        EXPECT_LE(std::abs(lights.getLight(i).getX() - starts[static_cast<std::size_t>(i)].x), 550.001f);
        EXPECT_LE(std::abs(lights.getLight(i).getY() - starts[static_cast<std::size_t>(i)].y), 550.001f);
        EXPECT_FLOAT_EQ(lights.getLight(i).getColor().a, 0);
    }
    // A second burst starts from the first one's end: dark through its wait.
    lights.blink(600, 500, 200, 80, 550, 550);
    frames(0.45f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(lights.getLight(i).getColor().a, 0);

    // To the front within the group only: an actor added after it stays above it.
    platform::scene::Actor above;
    stage.getRoot().addActor(above);
    lights.toFront();
    EXPECT_GT(stage.getRoot().indexOf(above), stage.getRoot().indexOf(lights));
    frames(2.0f);
    // Both actors are locals on a stage that outlives them, so they are taken off before they are
    // destroyed.
    above.remove();
    lights.remove();
}

// ---- the well-done celebration

TEST_F(VictoryTest, TheCelebrationEndsAfterItsDelaysAndHideTakesItsBackdropAway) {
    auto& wellDone = ui->get<ComponentWellDone>(Type::WELL_DONE);
    bool done = false;
    // Without extra delays the callback falls between 2.4 and 2.6 s.
    wellDone.activate([&] { done = true; }, 0, 0);
    EXPECT_TRUE(wellDone.getOverlay().isVisible());
    frames(2.4f);
    EXPECT_FALSE(done);
    frames(0.2f);
    EXPECT_TRUE(done);

    done = false;
    // The two delays add to that time: about 2.5 + 0.5 + 0.7 = 3.7 s, which the checks at 3.6 and
    // 3.8 s enclose.
    wellDone.activate([&] { done = true; }, 0.5f, 0.7f);
    frames(3.6f);
    EXPECT_FALSE(done);
    frames(0.2f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(wellDone.getOverlay().getColor().a, ComponentWellDone::BACKDROP_TARGET, 0.01f);
    // The first firework stays in the left band.
    EXPECT_GE(wellDone.getFirework(0).getX(), 200);
    EXPECT_LT(wellDone.getFirework(0).getX(), 920);

    ui->hide();
    EXPECT_FALSE(wellDone.getOverlay().isVisible());
    EXPECT_FALSE(wellDone.isVisible());
}

TEST_F(VictoryTest, ACelebrationHiddenMidwayNeverCallsBack) {
    auto& wellDone = ui->get<ComponentWellDone>(Type::WELL_DONE);
    bool done = false;
    wellDone.activate([&] { done = true; }, 0, 0);
    frames(1.0f);
    wellDone.hide();
    // The callback would have been due about 2.5 s after the start, so 1 s before hiding and 3 s
    // after it pass that moment well.
    frames(3.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(wellDone.getText().isVisible());
}

TEST_F(VictoryTest, ARestartMidwayLeavesNothingOfTheOldEndRunning) {
    bool done = false;
    ui->get<ComponentWellDone>(Type::WELL_DONE).activate([&] { done = true; }, 0, 0);
    // The profile's quest and the figures' gotRoyal are both needed to start the emblem's
    // animation, which the restart then has to stop.
    host.player.setRoyal();
    auto f = figures();
    f.gotRoyal = true;
    open(f);
    // Short enough that the celebration, the window's opening and the emblem are all still under
    // way at the restart.
    frames(0.05f);
    ui->restart();
    frames(3.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(window().getRoyalEmblem().hasActions());
    EXPECT_FALSE(window().getGroup().isVisible());
    // The caskets are removed altogether by a restart, not merely hidden; the next opening builds
    // its own row.
    EXPECT_EQ(window().getSlotGroup().getChildCount(), 0);
}

} // namespace
