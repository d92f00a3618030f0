// The power chamber as a player meets it, under Xvfb through the test driver: a first visit opens
// on the curtain and the title, then the tutorial; OK swaps it for the hint; the blade's buy
// button buys its step (the file then holds level 2 and the coins less 1000) and the meter climbs;
// a power bought to its last level celebrates once its fill arrives; the exit goes on to the route
// or, once the tavern is due, to the tavern with the route handed on. Screens are saved in
// <build dir>/screenshots/village-*.png.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "framework/app/users/UserManager.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/campaign/AchievementTracker.h"
#include "game/scenes/village/PowerChamber.h"
#include "game/scenes/village/SceneVillage.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"
#include "SmokePixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using scenes::SceneVillage;
using FPU = SceneVillage::FPU;

namespace {


struct Game : smoke::Run {

    explicit Game(bool cheats = false) : Run("village", smoke::configOf(cheats)) {}

    SceneVillage& chamber() { return running<SceneVillage>(); }
    // A player who has seen the tutorial, with the blade and those coins, saved.
    User& bladeOwner(const std::string& name, int coins) {
        User& user = player(name);
        user.setFPUAvailable(FPU::BLADE);
        user.setPowerChamberTutorialSeen(true);
        user.setCoins(coins);
        EXPECT_TRUE(game.getHub().getUsers()->saveAll());
        return user;
    }
    void click(const platform::scene::Actor& actor) { Run::click(actor, 2); }
    void tap(platform::app::Key key) {
        driver->tapKey(key);
        driver->step(3, smoke::FRAME);
    }
    // Into the chamber with a route to follow, past its opening curtain.
    SceneVillage& enter(std::string_view route) {
        game.getSceneArguments().village.nextScene = std::string(route);
        game.getHub().getScenes().getGraph().gotoScene(SceneNames::VILLAGE);
        if (!waitFor(SceneNames::VILLAGE)) throw std::runtime_error("the chamber did not open");
        return chamber();
    }
    int storedInt(const std::string& name, std::string_view key, int absent) {
        const platform::json::Value p = data.profile(name);
        const platform::json::Value* v = p.find(key);
        return v ? v->asInt() : absent;
    }
    int storedLevel(const std::string& name, int index) {
        const platform::json::Value p = data.profile(name);
        const platform::json::Value* v = p.find("fpuLevel");
        if (!v || static_cast<int>(v->asArray().size()) <= index) return 1;
        return v->asArray()[static_cast<std::size_t>(index)].asInt();
    }
};

} // namespace

TEST(VillageSmoke, AFirstVisitTeachesThenBuysTheBladeStepAndLeavesOnItsRoute) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& ada = g.player("Ada");
    ada.setFPUAvailable(FPU::BLADE);
    ada.setFPUAvailable(FPU::ZAP);
    ada.setFPUAvailable(FPU::TIME_WARP);
    ada.setCoins(2600);
    ada.setPowerImprovementLevel(1, 3);
    ada.setPowerImprovementLevel(3, 4);
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());

    SceneVillage& chamber = g.enter(SceneNames::WORLD_MAP);
    // The curtain and the title first; the tutorial pops up once the curtain has lifted.
    g.driver->step(60, smoke::FRAME);
    g.shot("village-opening");
    EXPECT_FALSE(chamber.getTutorial().isVisible());
    g.driver->step(160, smoke::FRAME);
    ASSERT_TRUE(chamber.getTutorial().isVisible());
    EXPECT_TRUE(ada.isPowerChamberTutorialSeen());
    const platform::gfx::Pixmap taught = g.shot("village-tutorial");

    // Rows: blade, zap, time warp, heroine, from the top; the others hidden.
    const float ys[] = {900, 746, -1, 592, -1, 438};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(chamber.getMeter(index).isVisible(), ys[index] > 0) << index;
        if (ys[index] > 0) {
            EXPECT_FLOAT_EQ(chamber.getMeter(index).getY(), ys[index]) << index;
        }
    }

    g.click(*chamber.getTutorial().findActor("btnTutorialOK"));
    EXPECT_FALSE(chamber.getTutorial().isVisible());
    g.driver->step(40, smoke::FRAME);
    EXPECT_TRUE(chamber.getUpgradeHint().isVisible());
    const platform::gfx::Pixmap plain = g.shot("village-chamber");
    // Behind the tutorial the chamber is dimmed, not put out: its dark floor along the foot of
    // the screen still shows, as the walls do, with a twentieth of its own light at least (a
    // dimming to a third of its shade, the light falling as the shade's power of 2.2).
    for (const smoke::layout::Box band : {smoke::layout::box(0, 0, 1920, 240), smoke::layout::box(0, 960, 1920, 240)}) {
        const platform::scene::Stage& stage = *chamber.getDefaultStage();
        const float dimmed = smoke::pixels::mean(smoke::pixels::luminances(taught, stage, band));
        const float bare = smoke::pixels::mean(smoke::pixels::luminances(plain, stage, band));
        EXPECT_GT(dimmed, bare * 0.05f) << "the band " << band << " behind the tutorial at " << dimmed << " of " << bare;
    }
    // Risen, the hint lies clear of the Buy button of every row a chamber can show, and takes no
    // touch.
    {
        const platform::scene::Actor& hint = chamber.getUpgradeHint();
        const auto low = hint.localToStageCoordinates({0, 0});
        const auto high = hint.localToStageCoordinates({hint.getWidth(), hint.getHeight()});
        const platform::scene::Actor& buy = *chamber.partsOf(0).buy;
        for (int row = 0; row < 6; ++row) {
            const float x = scenes::PowerChamber::METER_X + buy.getX();
            const float y = scenes::PowerChamber::ROW_TOP - scenes::PowerChamber::ROW_STEP * static_cast<float>(row) +
                            buy.getY();
            const bool apart = x + buy.getWidth() <= low.x || high.x <= x || y + buy.getHeight() <= low.y || high.y <= y;
            EXPECT_TRUE(apart) << "row " << row + 1 << "'s Buy at (" << x << ", " << y << ") lies under the hint ("
                               << low.x << ".." << high.x << ", " << low.y << ".." << high.y << ")";
        }
        EXPECT_EQ(hint.getTouchable(), platform::scene::Touchable::disabled);
    }

    // The blade's step is 1000; the zap's next (8000) and the heroine's (3000) are out of reach.
    EXPECT_TRUE(chamber.partsOf(0).buy->isVisible());
    EXPECT_FALSE(chamber.partsOf(1).buy->isVisible());
    EXPECT_FALSE(chamber.partsOf(3).buy->isVisible());
    EXPECT_TRUE(chamber.partsOf(3).badge->isVisible());
    EXPECT_FALSE(chamber.partsOf(5).buy->isVisible());
    g.click(*chamber.partsOf(0).buy);
    EXPECT_FALSE(chamber.getUpgradeHint().isVisible());
    EXPECT_EQ(g.storedLevel("Ada", 0), 2);
    EXPECT_EQ(g.storedInt("Ada", "coins", 0), 1600);
    EXPECT_EQ(chamber.getCoinsLabel().getText(), "1600");
    // The next blade step costs 2000.
    EXPECT_FALSE(chamber.partsOf(0).buy->isVisible());
    g.driver->step(30, smoke::FRAME);
    g.shot("village-bought");
    EXPECT_EQ(chamber.partsOf(0).level->getText(), "2");

    g.click(*chamber.getDefaultStage()->getRoot().findActor("btnExitText"));
    EXPECT_EQ(chamber.getExitTarget(), SceneNames::WORLD_MAP);
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
}

TEST(VillageSmoke, TheLastLevelCelebratesOnArrivalAndTheDueTavernTakesTheRouteOn) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& bo = g.player("Bo");
    bo.setFPUAvailable(FPU::BLADE);
    bo.setPowerChamberTutorialSeen(true);
    bo.setPowerImprovementLevel(0, 3);
    bo.setCoins(5501);
    for (int v = 0; v < 4; ++v) bo.registerVictoryAfterTavern();
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());

    SceneVillage& chamber = g.enter("board3");
    g.driver->step(200, smoke::FRAME);
    EXPECT_FALSE(chamber.getTutorial().isVisible());
    ASSERT_TRUE(chamber.partsOf(0).buy->isVisible());
    g.click(*chamber.partsOf(0).buy);
    EXPECT_EQ(g.storedLevel("Bo", 0), 4);
    EXPECT_EQ(g.storedInt("Bo", "coins", 0), 501);
    // On its way the price stands blank; the crown comes with the fill's arrival at 0.3 s.
    const SceneVillage::MeterParts parts = chamber.partsOf(0);
    EXPECT_FALSE(parts.badge->isVisible());
    EXPECT_EQ(parts.price->getText(), "");
    g.driver->step(10, smoke::FRAME);
    EXPECT_FALSE(parts.badge->isVisible());
    g.driver->step(10, smoke::FRAME);
    EXPECT_TRUE(parts.badge->isVisible());
    EXPECT_TRUE(parts.full->isVisible());
    EXPECT_FALSE(parts.fill->isVisible());
    EXPECT_EQ(parts.price->getText(), "Mastered");
    // On the line where the other rows show their price, clear of the description above it.
    EXPECT_FLOAT_EQ(parts.price->getY(), chamber.partsOf(1).price->getY());
    const auto said = smoke::layout::textBox(*parts.price);
    const auto described = smoke::layout::textBox(*parts.description);
    EXPECT_GE(described.bottom - said.top, 4) << parts.price->getText() << " " << said << " under " << described;
    g.driver->step(12, smoke::FRAME);
    g.shot("village-mastered");
    g.driver->step(30, smoke::FRAME);
    // The shake ends where the meter stood.
    EXPECT_FLOAT_EQ(chamber.getMeter(0).getX(), 500);
    EXPECT_FLOAT_EQ(chamber.getMeter(0).getY(), 900);

    // 4 victories since the tavern and 501 coins: the tavern is due and takes the route on; a
    // second touch of an exit changes nothing.
    auto& exit = *chamber.getDefaultStage()->getRoot().findActor("btnExit");
    g.click(exit);
    EXPECT_EQ(chamber.getExitTarget(), SceneNames::TAVERN);
    EXPECT_EQ(g.game.getSceneArguments().tavern.nextScene, "board3");
    EXPECT_EQ(g.game.getSceneArguments().village.nextScene, SceneNames::TAVERN);
    g.click(*chamber.getDefaultStage()->getRoot().findActor("btnExitText"));
    EXPECT_EQ(g.game.getSceneArguments().tavern.nextScene, "board3");
}

// On a first visit the hint shows while the third and fourth rows offer their steps: their Buy
// buttons stand clear of it and take the touch. The chamber then is saved in village-buy-rows.png.
TEST(VillageSmoke, TheHintLeavesTheBuyButtonsOfTheLowerRowsFree) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& ed = g.player("Ed");
    for (FPU power : {FPU::BLADE, FPU::ZAP, FPU::PRESCIENCE, FPU::TIME_WARP}) ed.setFPUAvailable(power);
    ed.setCoins(20000);
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());
    SceneVillage& chamber = g.enter(SceneNames::WORLD_MAP);
    ASSERT_TRUE(g.driver->stepUntil([&] { return chamber.getTutorial().isVisible(); }, 400, smoke::FRAME));
    g.click(*chamber.getTutorial().findActor("btnTutorialOK"));
    g.driver->step(40, smoke::FRAME);
    ASSERT_TRUE(chamber.getUpgradeHint().isVisible());
    // Prescience and the time warp stand third and fourth.
    EXPECT_FLOAT_EQ(chamber.getMeter(2).getY(), 592);
    EXPECT_FLOAT_EQ(chamber.getMeter(3).getY(), 438);
    ASSERT_TRUE(chamber.partsOf(2).buy->isVisible());
    ASSERT_TRUE(chamber.partsOf(3).buy->isVisible());
    g.shot("village-buy-rows");
    g.click(*chamber.partsOf(2).buy);
    EXPECT_EQ(g.storedLevel("Ed", 2), 2) << "the third row's Buy took no touch";
    EXPECT_FALSE(chamber.getUpgradeHint().isVisible());
    g.driver->step(60, smoke::FRAME);
    g.click(*chamber.partsOf(3).buy);
    EXPECT_EQ(g.storedLevel("Ed", 3), 2) << "the fourth row's Buy took no touch";
}

// A won achievement not yet shown, and no tavern due: leaving, the chamber goes through the
// achievements gallery, which then goes on to where the chamber was bound. The gallery as the
// chamber's exit leads to it is saved in village-to-gallery.png.
TEST(VillageSmoke, APendingAchievementSendsTheChamberThroughTheGallery) {
    using Achievement = scenes::AchievementTracker::Achievement;
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& di = g.player("Di");
    di.setFPUAvailable(FPU::BLADE);
    di.setPowerChamberTutorialSeen(true);
    di.setCoins(200);
    di.setGotAchievement(Achievement::BOSS_1);
    di.setPendingAchievement(Achievement::BOSS_1);
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());

    SceneVillage& chamber = g.enter("board3");
    g.driver->step(200, smoke::FRAME);
    g.click(*chamber.getDefaultStage()->getRoot().findActor("btnExitText"));
    EXPECT_EQ(chamber.getExitTarget(), SceneNames::ACHIEVEMENTS);
    EXPECT_EQ(g.game.getSceneArguments().achievements.nextScene, "board3");
    EXPECT_TRUE(g.game.getSceneArguments().achievements.nextSceneInLevels);
    ASSERT_TRUE(g.waitFor(SceneNames::ACHIEVEMENTS));
    g.driver->step(90, smoke::FRAME);
    g.shot("village-to-gallery");
}

TEST(VillageSmoke, TheCoinKeyFillsThePurseOnlyInABuildWithCheats) {
    for (const bool cheats : {false, true}) {
        SCOPED_TRACE(cheats ? "with cheats" : "shipped");
        Game g(cheats);
        ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
        User& cy = g.bladeOwner("Cy", 10);
        SceneVillage& chamber = g.enter(SceneNames::WORLD_MAP);
        g.driver->step(200, smoke::FRAME);
        EXPECT_FALSE(chamber.partsOf(0).buy->isVisible());
        g.tap(platform::app::Key::R);
        const int coins = cheats ? scenes::PowerChamber::DEVELOPER_COINS : 10;
        EXPECT_EQ(cy.getCoins(), coins);
        EXPECT_EQ(chamber.getCoinsLabel().getText(), std::to_string(coins));
        // With the purse filled the blade's step can be bought at once.
        EXPECT_EQ(chamber.partsOf(0).buy->isVisible(), cheats);
    }
}

TEST(VillageSmoke, APurchaseWhoseSaveFailsIsToldAndTheFileKeepsWhatItHad) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& di = g.bladeOwner("Di", 1500);
    const std::string before = g.data.profileText();
    SceneVillage& chamber = g.enter(SceneNames::WORLD_MAP);
    g.driver->step(200, smoke::FRAME);
    ASSERT_TRUE(chamber.partsOf(0).buy->isVisible());

    auto* manager = dynamic_cast<zoltra::app::users::UserManager*>(g.game.getHub().getUsers());
    ASSERT_NE(manager, nullptr);
    platform::AtomicWriteOptions failing;
    failing.failAfterBytes = 40;
    manager->setWriteOptions(failing);
    g.click(*chamber.partsOf(0).buy);
    // The purchase is taken back, in the profile and in the file, and the box says so.
    EXPECT_EQ(di.getPowerImprovementLevel(0), 1);
    EXPECT_EQ(di.getCoins(), 1500);
    EXPECT_EQ(g.data.profileText(), before);
    EXPECT_EQ(chamber.getCoinsLabel().getText(), "1500");
    // The chamber's own box tells it, naming the folder and the cause; it is the only box.
    scenes::MessageBoxExt* box = chamber.getMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isShown());
    EXPECT_EQ(chamber.noticeBox(), box);
    EXPECT_EQ(std::string(box->getTitle().getText()), "Not saved");
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr(g.data.profileFile().parent_path().string())) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("write failed")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("the purchase was not made")) << text;
    g.driver->step(30, smoke::FRAME);
    g.shot("village-save-failed");

    // OK closes it; with the file writable again the step is bought.
    manager->setWriteOptions({});
    g.click(box->getOK());
    EXPECT_FALSE(box->isShown());
    g.driver->step(30, smoke::FRAME);
    ASSERT_TRUE(chamber.partsOf(0).buy->isVisible());
    g.click(*chamber.partsOf(0).buy);
    EXPECT_EQ(g.storedLevel("Di", 0), 2);
    EXPECT_EQ(g.storedInt("Di", "coins", 0), 500);
}
