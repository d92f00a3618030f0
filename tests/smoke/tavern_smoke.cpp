// The tavern as a player meets it, under Xvfb through the test driver: a player with 2000 coins
// and four victories since the last visit enters; the victories are cleared and saved at once;
// the bet panel offers all three bets; a bet of 500 deals the table; a reel is stopped and two
// cards are turned by clicks; the pull button opens the summary; OK pays the pot once, saves and
// leads on to the scene the caller named, and a second OK does nothing. While saves keep failing,
// the box that says so lets the player leave without the payout; closed before any bet, it says
// that leaving, not a payout, was not saved. Screens are saved in
// <build dir>/screenshots/tavern-*.png.

#include "FailingFolders.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/users/UserManager.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/tavern/SceneTavern.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;

namespace {

// The depth of a button's rim at its sides and of a panel's frame, which words may not reach.
constexpr float BUTTON_RIM = 18;
constexpr float PANEL_RIM = 14;


// How many of the named widgets a person sees: each shown, and every group holding it too.
int onScreen(scenes::SceneTavern& tavern, std::initializer_list<std::string_view> names) {
    int seen = 0;
    for (std::string_view name : names) {
        const platform::scene::Actor* a = &tavern.w(name);
        bool shown = true;
        for (; a != nullptr; a = a->getParent()) shown = shown && a->isVisible();
        seen += shown ? 1 : 0;
    }
    return seen;
}

struct Game : smoke::Run {
    Game() : Run("tavern") {}

    scenes::SceneTavern& tavern() { return running<scenes::SceneTavern>(); }
    void clickAt(const platform::scene::Stage& stage, float x, float y) { Run::clickAt(stage, x, y, 2); }
    void click(const platform::scene::Actor& actor) { Run::click(actor, 2); }
    // A new player with those coins enters the tavern, on the way to the world map.
    scenes::SceneTavern& enter(const std::string& name, int coins, int victories) {
        User& newcomer = player(name);
        newcomer.setCoins(coins);
        for (int i = 0; i < victories; ++i) newcomer.registerVictoryAfterTavern();
        game.getSceneArguments().tavern.nextScene = std::string(SceneNames::WORLD_MAP);
        game.getHub().getScenes().getGraph().gotoScene(SceneNames::TAVERN);
        if (!waitFor(SceneNames::TAVERN)) throw std::runtime_error("the tavern did not open");
        driver->step(150, smoke::FRAME);
        return tavern();
    }
    // Sol, with 900 coins and four victories, enters from the main menu with the game's draws fixed.
    scenes::SceneTavern& enterAsSol() {
        if (!waitFor(SceneNames::MAIN_MENU)) throw std::runtime_error("no main menu");
        game.getRandom().game.setSeed(1);
        return enter("Sol", 900, 4);
    }
    // The profiles' manager, whose writes a test makes fail.
    zoltra::app::users::UserManager& users() {
        auto* manager = dynamic_cast<zoltra::app::users::UserManager*>(game.getHub().getUsers());
        if (!manager) throw std::runtime_error("the profiles are not kept by a UserManager");
        return *manager;
    }
};

} // namespace

TEST(TavernSmoke, ABetIsPlayedPaidOnceAndSaved) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& zarya = g.player("Zarya");
    zarya.setCoins(2000);
    for (int i = 0; i < 4; ++i) zarya.registerVictoryAfterTavern();
    g.game.getRandom().game.setSeed(27);
    g.game.getSceneArguments().tavern.nextScene = std::string(SceneNames::WORLD_MAP);
    g.game.getHub().getScenes().getGraph().gotoScene(SceneNames::TAVERN);
    ASSERT_TRUE(g.waitFor(SceneNames::TAVERN));
    EXPECT_EQ(zarya.getVictoryCountAfterTavern(), 0);
    auto& tavern = g.tavern();
    g.driver->step(150, smoke::FRAME);
    EXPECT_TRUE(tavern.isBetPanelShown());
    EXPECT_EQ(tavern.w<zoltra::widgets::SuperLabel>("lblCoinsBeforeBet").getText(), "Your coins: 2000");
    g.shot("tavern-bet");
    // The bet panel leaves the pot whole in sight, and offers one rules button and one way out.
    {
        const smoke::layout::Box panel = smoke::layout::stageBox(tavern.w("imgBetPanel"));
        for (std::string_view pot : {"imgPotPlate", "lblPot"})
            EXPECT_FALSE(panel.intersects(smoke::layout::stageBox(tavern.w(pot)))) << pot << " under the bet panel " << panel;
        const auto caption = smoke::layout::textBox(tavern.w<zoltra::widgets::SuperLabel>("lblPotCaption"));
        EXPECT_FALSE(panel.intersects(caption)) << "the pot's caption " << caption << " under the bet panel " << panel;
        EXPECT_EQ(onScreen(tavern, {"btnBetInfo", "btnShowInfo"}), 1);
        EXPECT_EQ(onScreen(tavern, {"btnLeave", "btnExit"}), 1);
    }

    g.click(tavern.w("btnBet500"));
    g.driver->step(30, smoke::FRAME);
    EXPECT_FALSE(tavern.isBetPanelShown());
    EXPECT_EQ(tavern.getGame().getBet(), 500);
    // At the table, the table's own pair.
    EXPECT_EQ(onScreen(tavern, {"btnShowInfo"}), 1);
    EXPECT_EQ(onScreen(tavern, {"btnExit"}), 1);
    EXPECT_EQ(onScreen(tavern, {"btnBetInfo", "btnLeave"}), 0);
    const auto providers = tavern.getProviders();
    ASSERT_EQ(providers.size(), 12u);
    const auto& stage = *tavern.getDefaultStage();
    int reels = 0, cards = 0;
    for (auto* p : providers) {
        if (p->isRewardingMultipleInstances() && reels == 0) {
            g.clickAt(stage, p->getX() + 125, p->getY() + 130);
            ++reels;
        } else if (!p->isRewardingMultipleInstances() && cards < 2) {
            g.clickAt(stage, p->getX() + 85, p->getY() + 115);
            ++cards;
        }
        g.driver->step(20, smoke::FRAME);
    }
    int picked = 0;
    for (auto* p : providers) picked += p->isSelected() ? 1 : 0;
    EXPECT_EQ(picked, 3);
    EXPECT_EQ(tavern.w<zoltra::widgets::SuperLabel>("lblPot").getText(), std::to_string(tavern.getOutcome()));
    g.driver->step(90, smoke::FRAME);
    g.shot("tavern-table");
    // A turned card's badge lands clear of the symbol in the middle of its face.
    int badges = 0;
    for (auto* p : providers) {
        if (!p->isSelected() || p->getResultBadge() == nullptr) continue;
        ++badges;
        const smoke::layout::Box face = smoke::layout::stageBox(*p->getFace());
        const smoke::layout::Box symbol = face.inset((face.right - face.left) / 4, (face.top - face.bottom) / 4);
        const smoke::layout::Box badge = smoke::layout::stageBox(*p->getResultBadge());
        EXPECT_FALSE(badge.intersects(symbol)) << "the badge " << badge << " over the card's symbol " << symbol;
    }
    EXPECT_EQ(badges, 2);
    // The legend's lines inside their panel, the pot's caption inside its button's rims.
    const smoke::layout::Box panel = smoke::layout::stageBox(tavern.w("imgLegendPanel")).inset(PANEL_RIM, PANEL_RIM);
    int lines = 0;
    for (auto* actor : tavern.w<zoltra::widgets::SuperGroup>("groupLegend").getChildren()) {
        auto* line = dynamic_cast<zoltra::widgets::SuperLabel*>(actor);
        if (line == nullptr) continue;
        ++lines;
        const auto ink = smoke::layout::textBox(*line);
        EXPECT_TRUE(panel.contains(ink)) << line->getText() << " " << ink << " in " << panel;
    }
    EXPECT_EQ(lines, 7);
    auto& pull = tavern.w<zoltra::widgets::SuperTextButton>("btnPull");
    const auto caption = smoke::layout::textBox(pull.getLabel());
    const auto rims = smoke::layout::stageBox(pull).inset(BUTTON_RIM, 0);
    EXPECT_TRUE(rims.contains(caption)) << pull.getLabel().getText() << " " << caption << " in " << rims;
    const auto thumbs = smoke::layout::stageBox(tavern.w("groupCardThumbs"));
    EXPECT_FALSE(smoke::layout::stageBox(pull).intersects(thumbs)) << "the button under the thumbnails " << thumbs;

    const int pot = tavern.getOutcome();
    g.click(tavern.w("btnPull"));
    g.driver->step(90, smoke::FRAME);
    EXPECT_TRUE(tavern.isSummaryShown());
    EXPECT_TRUE(tavern.w("btnVictoryCancel").isVisible());
    g.shot("tavern-summary");

    auto& ok = tavern.w("btnVictoryOK");
    g.click(ok);
    EXPECT_EQ(zarya.getCoins(), 2000 - 500 + pot);
    g.click(ok);
    EXPECT_EQ(zarya.getCoins(), 2000 - 500 + pot);
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
}

TEST(TavernSmoke, TheRulesPanelOpensFromTheBetPanelAndCloses) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    auto& tavern = g.enter("Ren", 800, 0);
    ASSERT_TRUE(tavern.isBetPanelShown());
    auto& rules = tavern.w("groupInfo");
    EXPECT_FALSE(rules.isVisible());
    g.click(tavern.w("btnBetInfo"));
    EXPECT_TRUE(rules.isVisible());
    EXPECT_TRUE(tavern.w("imgOverlay").isVisible());
    // It grows to its full size, centred on the screen, in 0.4 s.
    g.driver->step(40, smoke::FRAME);
    EXPECT_FLOAT_EQ(rules.getScaleX(), 1);
    EXPECT_FLOAT_EQ(rules.getX() + rules.getWidth() / 2, 960);
    EXPECT_FLOAT_EQ(rules.getY() + rules.getHeight() / 2, 600);
    EXPECT_FALSE(tavern.w<zoltra::widgets::SuperLabel>("lblInfoBody").getTextAsString().empty());
    g.shot("tavern-rules");
    g.click(tavern.w("btnInfoClose"));
    EXPECT_FALSE(rules.isVisible());
    EXPECT_FALSE(tavern.w("imgOverlay").isVisible());
    // The bet panel is still there to bet from.
    EXPECT_TRUE(tavern.isBetPanelShown());
}

namespace {

// A bet of 100 placed and one card turned, so that the pot is no longer the bet and the payout
// changes the coins.
void betAndTurnACard(Game& g, scenes::SceneTavern& tavern) {
    g.click(tavern.w("btnBet100"));
    g.driver->step(120, smoke::FRAME);
    ASSERT_EQ(tavern.getGame().getBet(), 100);
    scenes::SceneTavern::ModifierProvider* card = nullptr;
    for (auto* p : tavern.getProviders())
        if (!card && !p->isRewardingMultipleInstances()) card = p;
    ASSERT_NE(card, nullptr);
    g.clickAt(*tavern.getDefaultStage(), card->getX() + 85, card->getY() + 115);
    ASSERT_TRUE(card->isSelected());
    g.driver->step(60, smoke::FRAME);
    ASSERT_NE(tavern.getOutcome(), 100);
}

// A way out of the tavern clicked while saves fail: the tavern stays, and its box tells the cause
// and `says` what was not done, with Leave beside OK as the way out. The box, or none.
scenes::MessageBoxExt* leavingRefused(Game& g, scenes::SceneTavern& tavern, std::string_view button,
                                      const std::string& cause, const std::string& says) {
    g.click(tavern.w(button));
    g.driver->step(20, smoke::FRAME);
    EXPECT_TRUE(smoke::sceneShown(g.game, SceneNames::TAVERN));
    scenes::MessageBoxExt* box = tavern.getMessageBox();
    if (box == nullptr || !box->isShown()) {
        ADD_FAILURE() << "no box says why the tavern stays";
        return nullptr;
    }
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr(cause)) << text;
    EXPECT_THAT(text, ::testing::HasSubstr(says)) << text;
    EXPECT_TRUE(box->getCancel().isVisible()) << "no way out of the tavern";
    EXPECT_EQ(box->getCancel().getText(), "Leave");
    return box;
}

} // namespace

TEST(TavernSmoke, APayoutWhoseSaveFailsIsToldInTheTavernsBoxAndTakenBackUntilItCanBeSaved) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    g.game.getRandom().game.setSeed(1);
    auto& tavern = g.enter("Sol", 900, 4);
    auto& users = *g.game.getHub().getUsers();
    betAndTurnACard(g, tavern);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const platform::json::Value entered = g.data.profile("Sol");
    ASSERT_NE(entered.find("coins"), nullptr);
    EXPECT_EQ(entered.find("coins")->asInt(), 900);

    auto* manager = dynamic_cast<zoltra::app::users::UserManager*>(&users);
    ASSERT_NE(manager, nullptr);
    platform::AtomicWriteOptions failing;
    failing.failAfterBytes = 60;
    manager->setWriteOptions(failing);

    g.click(tavern.w("btnPull"));
    g.driver->step(90, smoke::FRAME);
    ASSERT_TRUE(tavern.isSummaryShown());
    const std::string summaryCoins = tavern.w<zoltra::widgets::SuperLabel>("lblNewCoins").getTextAsString();
    g.click(tavern.w("btnVictoryOK"));
    g.driver->step(20, smoke::FRAME);
    // Still in the tavern, with its box saying the payout was not saved and taken back: the coins
    // in the file and in the profile are those from before the bet.
    EXPECT_TRUE(smoke::sceneShown(g.game, SceneNames::TAVERN));
    EXPECT_EQ(g.data.storedInt("Sol", "coins"), 900);
    EXPECT_EQ(User::of(users.getActiveUser())->getCoins(), 900);
    auto* box = tavern.getMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isShown());
    EXPECT_EQ(tavern.noticeBox(), box);
    EXPECT_EQ(std::string(box->getTitle().getText()), "Not saved");
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr(g.data.profileFile().parent_path().string())) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("write failed")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("the payout was taken back")) << text;
    g.shot("tavern-save-failed");
    // OK closes the box over the summary, which pays out once the file can be written.
    manager->setWriteOptions({});
    g.click(box->getOK());
    EXPECT_FALSE(box->isShown());
    ASSERT_TRUE(tavern.isSummaryShown());
    EXPECT_EQ(tavern.w<zoltra::widgets::SuperLabel>("lblNewCoins").getTextAsString(), summaryCoins);
    g.click(tavern.w("btnVictoryOK"));
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
    EXPECT_NE(g.data.storedInt("Sol", "coins"), 900);
    EXPECT_EQ(g.data.storedInt("Sol", "coins"), User::of(users.getActiveUser())->getCoins());
}

// The data folder stays unwritable (a failure injected into every write, or a read-only folder
// where the run may mount one): every "Take it" is refused and told, and the box that tells it
// offers to leave without the payout, which leads on with the coins as they were before the bet.
TEST(TavernSmoke, WhileSavesKeepFailingThePlayerLeavesWithoutThePayout) {
    struct Case {
        bool mounted;
        std::string cause;
        std::string shot;
    };
    for (const Case& c : {Case{false, "write failed", "tavern-leave-untaken"},
                          Case{true, "Read-only file system", "tavern-leave-untaken-read-only"}}) {
        SCOPED_TRACE(c.shot);
        Game g;
        auto& tavern = g.enterAsSol();
        auto* users = &g.users();
        betAndTurnACard(g, tavern);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const std::string entered = g.data.profileText();

        std::optional<testfolders::MountedFolder> readOnly;
        if (c.mounted) {
            readOnly.emplace(g.data.profileFile().parent_path(), testfolders::MountedFolder::Kind::READ_ONLY);
            if (!readOnly->refused().empty()) GTEST_SKIP() << readOnly->refused();
        } else {
            users->setWriteOptions({.keepBackup = true, .failAfterBytes = 60});
        }
        g.click(tavern.w("btnPull"));
        g.driver->step(90, smoke::FRAME);
        ASSERT_TRUE(tavern.isSummaryShown());
        auto* box = tavern.getMessageBox();
        // Each "Take it" fails again and is told again, with the way out beside OK.
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            box = leavingRefused(g, tavern, "btnVictoryOK", c.cause, "or leave without it");
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->getCancel().isVisible());
            EXPECT_EQ(User::of(users->getActiveUser())->getCoins(), 900);
            if (attempt == 1) break;
            g.click(box->getOK());
            EXPECT_FALSE(box->isShown());
            ASSERT_TRUE(tavern.isSummaryShown());
        }
        g.driver->step(30, smoke::FRAME);
        g.shot(c.shot);

        g.click(box->getCancel());
        ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP)) << "still in " << smoke::runningName(g.game);
        EXPECT_EQ(User::of(users->getActiveUser())->getCoins(), 900) << "the payout was left in the tavern";
        EXPECT_EQ(g.data.profileText(), entered);
        // The map's own save fails too and is told there, without the tavern's words about the payout.
        auto& map = g.running<scenes::SuperSceneQyr>();
        scenes::MessageBoxExt* mapBox = map.noticeBox();
        ASSERT_NE(mapBox, nullptr);
        ASSERT_TRUE(g.driver->stepUntil([&] { return mapBox->isShown(); }, 30, smoke::FRAME));
        const std::string mapText(mapBox->getText().getText());
        EXPECT_THAT(mapText, ::testing::HasSubstr(c.cause)) << mapText;
        EXPECT_THAT(mapText, ::testing::Not(::testing::HasSubstr("payout"))) << mapText;
        EXPECT_FALSE(mapBox->getCancel().isVisible());
        g.shot(c.shot + "-map");
    }
}

// The tavern closed with its X before any bet while saves fail: there is no payout to take back,
// so the box says that leaving was not saved, with the same two ways on: OK stays on the bet
// panel (closing again tries again), Leave goes on with the coins untouched.
TEST(TavernSmoke, ClosedBeforeAnyBetWhileSavesFailTheBoxSaysLeavingWasNotSaved) {
    Game g;
    auto& tavern = g.enterAsSol();
    auto* users = &g.users();
    ASSERT_TRUE(tavern.isBetPanelShown());
    users->setWriteOptions({.keepBackup = true, .failAfterBytes = 60});
    // The profile holds what the file does not yet (a save that an unchanged profile would skip
    // is tried): a victory, as an earlier save that failed leaves one.
    User::of(users->getActiveUser())->registerVictoryAfterTavern();
    scenes::MessageBoxExt* box = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        box = leavingRefused(g, tavern, "btnLeave", "write failed", "leaving it could not be saved");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->getCancel().isVisible());
        const std::string text(box->getText().getText());
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("payout"))) << text;
        if (attempt == 1) break;
        g.click(box->getOK());
        EXPECT_FALSE(box->isShown());
        EXPECT_TRUE(tavern.isBetPanelShown());
    }
    g.driver->step(30, smoke::FRAME);
    g.shot("tavern-closed-before-bet-save-failed");
    g.click(box->getCancel());
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP)) << "still in " << smoke::runningName(g.game);
    EXPECT_EQ(User::of(users->getActiveUser())->getCoins(), 900);
}
