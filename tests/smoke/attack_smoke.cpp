// The enemies' attacks and the hero's strikes on a real board, under Xvfb through the test driver:
// rocks, potions and scales dropped onto the board, cells made invisible and blocked, single,
// slayer and berserk destructions, a chain of five scales striking an enemy, a zap bolt, a scale
// storm, a silence and a direct hit, each in flight and done. The enemy and the hero are
// stand-ins on the interface stage (a cat picture of the stage's own, and an empty node to its
// right). Screenshots go to <build dir>/screenshots/attack-*.png, to be looked at.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperImage.h"
#include "game/GameSceneGraph.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/battle/AttackDecorationAnimated.h"
#include "game/levels/HeadlessLevel.h"
#include "game/battle/AttackDecorationHeadless.h"
#include "game/battle/AttackPerformer.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "series/boards/Trigger.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "game/battle/AttackFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::scenes::ui::AttackPerformer;

namespace {


// Plays attacks on a loaded board and checks the cells in flight and the frame on which the
// completion arrives. In the first test the blocks share one board and must keep their order:
// potions dropped early are picked up near the end, and scales scattered midway feed the strikes
// and destructions. The second test runs a table of attacks on screen and on a headless twin,
// copying the board and seeding both random sources alike before each one, then compares the
// boards. Count tallies completions, and framesUntil turns a completion into a frame number.
struct Game : smoke::MenuRun {
    Game() : MenuRun("attacks") {}
    void frames(int n) { driver->step(n, smoke::FRAME); }
    // Frames stepped one by one until `done` holds; `max` + 1 when it never does.
    int framesUntil(const std::function<bool()>& done, int max = 400) {
        for (int i = 1; i <= max; ++i) {
            driver->step(1, smoke::FRAME);
            // The condition is asked after the step, so the smallest result is 1 even if it held
            // beforehand. A timeout returns 401 by default, which breaks the upper bounds the
            // tests put on the result.
            if (done()) return i;
        }
        return max + 1;
    }
    void shot(const std::string& name) { Run::shot("attack-" + name); }
};

// Counts completions. One Count may be handed to several attacks, and its total then runs on from
// one to the next.
struct Count {
    int runs = 0;
    AttackPerformer::Callback callback() {
        // The lambda keeps a pointer to this Count, so the Count must stay in scope until the
        // attack it was given to has completed.
        return [this] { ++runs; };
    }
};

std::vector<Hexagon*> cellsWhere(scenes::BoardHub& hub, const auto& test) {
    std::vector<Hexagon*> out;
    // The presence check comes first because the board's list can hold entries that are not usable
    // cells, and the test dereferences its cell.
    for (Hexagon* h : hub.board().getAllHexagons())
        if (Hexagon::isPresent(h) && test(*h)) out.push_back(h);
    return out;
}

// Scales of the four colours on about half the cells, in rows of three.
void scatterScales(scenes::BoardHub& hub) {
    const ScaleKind colours[] = {ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK};
    int i = 0;
    for (Hexagon* h : hub.board().getAllHexagons()) {
        // Cells with a rock or a potion are passed over, so the potions are still there for the
        // potion pick-up at the end of the first test.
        if (!Hexagon::isPresent(h) || !h->isVisible() || h->isTaken() || h->getTrigger() != Trigger::DEFAULT) continue;
        // Rows count in pairs: column 0 is filled in rows 0 and 1, skipped in rows 2 and 3. The
        // counter moves only when a cell is filled, so the first three filled cells are blue, the
        // next three red, and the thirteenth is blue again.
        if ((h->getRow() / 2 + h->getCol()) % 2 == 0) h->take(colours[(i++ / 3) % 4]);
    }
}

} // namespace

TEST(AttackSmoke, EveryAttackOnARealBoard) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "standard.json", 2, 4);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    g.frames(150);
    // The lock table has to be empty before the first attack, otherwise a lock found later could
    // not be put down to an attack.
    ASSERT_TRUE(hub->locks().isEmpty());
    AttackPerformer& performer = hub->getAttackPerformer();
    platform::scene::Group& hud = scene.getStages().find(scenes::SceneBoard::HUD_STAGE)->getRoot();
    // Any placed actor of the interface will do as the attacker; this one is the point the scales
    // and shots start from.
    platform::scene::Actor* attacker = hud.findActor("imgControlPanel");
    ASSERT_NE(attacker, nullptr);
    // Every attack widget of the interface was found.
    auto& decoration = dynamic_cast<scenes::ui::AttackDecorationAnimated&>(performer.getDecoration());
    for (std::string_view name : {"partDirectHit", "partScaleStorm", "partScaleStormFlip", "partDirectHitExplosion",
                                  "partScaleHitExplosion", "partScaleStormExplosion", "partSilenceActivated",
                                  "partSilenceDeactivated", "imgSilenceChain1", "imgSilenceChain2", "partEnemyPotion"})
        EXPECT_NE(decoration.getWidget(name), nullptr) << name;

    // ---- rocks
    {
        Count done;
        ASSERT_TRUE(performer.rocks(4, done.callback()));
        const auto chosen = performer.getRandomHexagonPlacements();
        // 18 frames are 0.3 s of the 0.5 s fall, so the chosen cells must still be without their
        // rocks.
        g.frames(18);
        g.shot("rocks-falling");
        for (const auto& [h, kind] : chosen) EXPECT_EQ(h->getTrigger(), Trigger::DEFAULT);
        // A fall of 0.5 s: the lock pass of its last frame lands every rock and completes once.
        const int landed = 18 + g.framesUntil([&] { return done.runs > 0; });
        // 0.5 s is 30 frames, and the window leaves two frames of slack. The 18 frames already
        // stepped are added because framesUntil counts from its own call.
        EXPECT_GE(landed, 30);
        EXPECT_LE(landed, 32);
        g.frames(30);
        g.shot("rocks-landed");
        for (const auto& [h, kind] : chosen) {
            EXPECT_EQ(h->getTrigger(), Trigger::ROCK_NON_GOAL);
            EXPECT_TRUE(h->isPeripherySensible());
        }
        // Checked 30 frames after the landing, so a completion that fired a second time would show
        // here.
        EXPECT_EQ(done.runs, 1);
        EXPECT_TRUE(hub->locks().isEmpty());
    }
    // ---- potions and scales dropped from the attacker
    {
        Count done;
        ASSERT_TRUE(performer.potion(2, done.callback()));
        // The potions need about 30 frames to land, so their completion is already in the count
        // when the scales start; that is why the wait below is for a total of 2.
        g.frames(40);
        ASSERT_TRUE(performer.randomScale(attacker, 4, done.callback()));
        const auto chosen = performer.getRandomHexagonPlacements();
        // 27 frames are 0.45 s: past the 0.1 s wait and well into the flight, but short of the
        // landing at about frame 36.
        g.frames(27);
        g.shot("drops-in-flight");
        for (const auto& [h, kind] : chosen) EXPECT_FALSE(h->isTaken());
        // 0.1 s of wait and 0.5 s of flight.
        const int landed = 27 + g.framesUntil([&] { return done.runs == 2; });
        EXPECT_GE(landed, 36);
        EXPECT_LE(landed, 38);
        // The colour is settled when the attack is called and kept with the placement; the cell
        // must end up with that same colour.
        for (const auto& [h, kind] : chosen) EXPECT_EQ(h->getScaleKind(), kind);
        g.frames(20);
        g.shot("drops-landed");
        EXPECT_EQ(done.runs, 2);
    }
    // ---- cells out of play
    {
        Count done;
        ASSERT_TRUE(performer.invisible(3, done.callback()));
        // Read between the two calls, so that these are the cells picked for invisibility and not
        // those picked by the next attack.
        const auto hidden = performer.getRandomHexagonPlacements();
        ASSERT_TRUE(performer.nonPlayable(3, done.callback()));
        for (const auto& [h, kind] : hidden) EXPECT_TRUE(h->isVisible()) << "nothing changes before the first frame";
        g.frames(1);
        for (const auto& [h, kind] : hidden) EXPECT_FALSE(h->isVisible());
        g.frames(39);
        g.shot("cells-cursed");
        // The cells change on the first frame, yet the completion waits out the whole 2.0 s. At
        // frame 40 neither attack may have reported.
        EXPECT_EQ(done.runs, 0);
        // Both complete 2.0 s after the call.
        const int completed = 40 + g.framesUntil([&] { return done.runs == 2; });
        // (Each instant step of a sequence takes a frame of its own: the change, the hide.)
        EXPECT_GE(completed, 120);
        EXPECT_LE(completed, 124);
        // The whole board is searched, so a count of 3 also shows that neither the level nor the
        // earlier attacks put other cells out of play.
        EXPECT_EQ(cellsWhere(*hub, [](const Hexagon& h) { return !h.isPlayable(); }).size(), 3u);
        g.shot("cells-out-of-play");
    }
    // The drops left only a few scales, too few for five strikes and three destructions.
    // Scattering after the invisibility attack leaves the hidden cells empty.
    scatterScales(*hub);
    g.frames(2);
    // ---- a chain of five scales strikes the enemy stand-in, then a zap
    auto* cat = hud.findActor<zoltra::widgets::SuperImage>("sfxFPU_CAT");
    ASSERT_NE(cat, nullptr);
    // The stage takes ownership of the group; the reference stays usable for the rest of the test
    // because the group is never removed.
    platform::scene::Group& enemy = hud.addActor(std::make_unique<platform::scene::Group>());
    enemy.setBounds(1480, 560, 260, 260);
    // A clone is used so that the stage's own cat picture keeps its place and state. Silence tints
    // this part, and its colour is read back further down.
    auto& part = dynamic_cast<platform::scene::Actor&>(
        enemy.addActor(zoltra::widgets::SuperWidget::toActor(cat->superClone())));
    part.setName("part1");
    // The bounds are relative to the enemy group, so the picture fills it exactly.
    part.setBounds(0, 0, 260, 260);
    part.setVisible(true);
    platform::scene::Group& hero = hud.addActor(std::make_unique<platform::scene::Group>());
    // The enemy's right edge is at 1480 + 260 = 1740, which leaves a gap of 60 before the hero.
    hero.setBounds(1800, 560, 100, 260);
    {
        const auto taken = cellsWhere(*hub, [](const Hexagon& h) { return h.isTaken() && h.isVisible(); });
        ASSERT_GE(taken.size(), 5u);
        Count arrived;
        const auto views = hub->getAttackPerformer().getHost().getViews();
        // The step of 3 spreads the strikes over the board and the remainder keeps the index in
        // range: five taken cells give 0, 3, 1, 4, 2, while six give 0, 3, 0, 3, 0, so a cell may
        // be used twice.
        for (int i = 0; i < 5; ++i)
            decoration.scaleCombination(views.sfx, views.layer, *taken[static_cast<std::size_t>(i) * 3 % taken.size()],
                                        &enemy, arrived.callback(), i == 0);
        g.frames(6);
        g.shot("chain-strike-start");
        g.frames(12);
        g.shot("chain-strike");
        EXPECT_EQ(arrived.runs, 0);
        // The five scales leave on the same frame, so the fifth completion falls in the same 0.5 s
        // window as the first.
        const int arrival = 18 + g.framesUntil([&] { return arrived.runs == 5; });
        EXPECT_GE(arrival, 30);
        EXPECT_LE(arrival, 32);
        g.shot("chain-strike-impact");
        g.frames(40);
        Count zapped;
        // Read before the bolt starts, because the zap jerks the enemy itself and the last check
        // needs the position it stood at.
        const float restX = enemy.getX();
        decoration.zap(views.sfx, views.layer, &enemy, zapped.callback(), true);
        g.frames(6);
        g.shot("zap-start");
        g.frames(14);
        g.shot("zap");
        EXPECT_EQ(zapped.runs, 0);
        const int struck = 20 + g.framesUntil([&] { return zapped.runs == 1; });
        EXPECT_GE(struck, 30);
        EXPECT_LE(struck, 32);
        g.frames(30);
        EXPECT_FLOAT_EQ(enemy.getX(), restX) << "the jerk ends where the enemy stood";
    }
    // ---- destructions
    {
        // The three destructions share this count, so the waits below are for totals of 1, 2 and
        // 3.
        Count done;
        ASSERT_TRUE(performer.destroySingle(attacker, 3, done.callback()));
        // The choice is made inside the call, so the cells can be read before a frame is stepped
        // and followed from taken to empty.
        const auto shot = performer.getChosenHexagons();
        g.frames(15);
        g.shot("destroy-single");
        for (const Hexagon* h : shot) EXPECT_TRUE(h->isTaken());
        const int broken = 15 + g.framesUntil([&] { return done.runs == 1; });
        EXPECT_GE(broken, 30);
        EXPECT_LE(broken, 32);
        for (const Hexagon* h : shot) EXPECT_FALSE(h->isTaken());
        g.frames(20);
        ASSERT_TRUE(performer.destroySlayer(done.callback()));
        const auto slain = performer.getChosenHexagons();
        // The slayer may find fewer targets than its limit, so only the upper bound is checked.
        EXPECT_LE(slain.size(), 5u);
        g.frames(12);
        g.shot("slayer");
        for (const Hexagon* h : slain) EXPECT_TRUE(h->isTaken());
        const int slayed = 12 + g.framesUntil([&] { return done.runs == 2; });
        // 18 frames are 0.3 s, shorter than the single shot's 0.5 s; the berserk below takes 54
        // frames, or 0.9 s.
        EXPECT_GE(slayed, 18);
        EXPECT_LE(slayed, 20);
        for (const Hexagon* h : slain) EXPECT_FALSE(h->isTaken());
        g.frames(30);
        ASSERT_TRUE(performer.destroyBerserk(done.callback()));
        g.frames(9);
        g.shot("berserk");
        const int berserked = 9 + g.framesUntil([&] { return done.runs == 3; });
        EXPECT_GE(berserked, 54);
        EXPECT_LE(berserked, 56);
        // Berserk empties the board except for goals that cannot be broken, which are left out of
        // the search.
        EXPECT_TRUE(cellsWhere(*hub, [](const Hexagon& h) { return h.isTaken() && !h.isNonBreakableGoal(); }).empty());
        g.frames(20);
        g.shot("berserk-done");
    }
    // ---- the portrait attacks
    {
        std::vector<int> hits;
        Count done;
        // A potion on the board goes to the enemy: its completion 2.0 s later, the cell untouched.
        const auto potions = cellsWhere(*hub, [](const Hexagon& h) { return h.getTrigger() == Trigger::POTION; });
        // These potions come from the drop near the start of the test. The check also guards the
        // access to the first element below.
        ASSERT_FALSE(potions.empty());
        Count got;
        performer.gotPotion(*potions[0], &enemy, got.callback());
        const int taken = g.framesUntil([&] { return got.runs == 1; });
        EXPECT_GE(taken, 120);
        EXPECT_LE(taken, 124);
        EXPECT_EQ(potions[0]->getTrigger(), Trigger::POTION);
        // Damage and completion are reported through separate callbacks; the storm must fire both
        // by the time it strikes.
        performer.doAttack(AttackPerformer::Attack::SCALE_STORM_HERO, 1, &hero, &enemy,
                           [&](int damage) { hits.push_back(damage); }, done.callback());
        g.frames(19);
        g.shot("scale-storm");
        const int swept = 19 + g.framesUntil([&] { return !hits.empty(); });
        EXPECT_GE(swept, 30);
        EXPECT_LE(swept, 32);
        ASSERT_EQ(hits, std::vector<int>{250});
        EXPECT_EQ(done.runs, 1);
        g.frames(160);
        performer.doAttack(AttackPerformer::Attack::SILENCE, 1, &hero, &enemy, [&](int) {}, done.callback());
        EXPECT_EQ(done.runs, 2) << "silence completes before it returns";
        g.frames(30);
        // The exact comparison works because the tint has ended by frame 30 and rests on its final
        // value, 127 / 255 or about 0.498.
        EXPECT_EQ(part.getColor().r, 127 / 255.0f);
        g.shot("silence");
        performer.cancelSilence(&enemy);
        g.frames(60);
        EXPECT_EQ(part.getColor().r, 1.0f);
        g.frames(90);
        performer.doAttack(AttackPerformer::Attack::DIRECT_HIT_MINION, 3, &hero, &enemy,
                           [&](int damage) { hits.push_back(damage); }, done.callback());
        g.frames(18);
        g.shot("direct-hit");
        g.frames(20);
        // The list still begins with the storm's 250, so comparing it whole shows that the direct
        // hit struck once and the storm did not strike again.
        EXPECT_EQ(hits, (std::vector<int>{250, 50}));
        EXPECT_EQ(done.runs, 3);
    }
    g.frames(200);
    EXPECT_TRUE(hub->locks().isEmpty()) << "no attack leaves a lock behind";
}

namespace {

// The headless twin's level: the same level file, the headless animations and the level's lock
// table.
struct HeadlessTwin final : AttackPerformer::Host {
    // In the initialiser the inner name is the parameter and the outer one the member. The
    // performer is given its host in the body, when all the members exist.
    explicit HeadlessTwin(const LevelQyr& level) : level(level, "twin", {2, 4}, 1) { performer.init(*this); }
    tessaria::boards::Board& getBoard() override { return level.board(); }
    tessaria::decorations::Locks& getLocks() override { return level.locks(); }
    // There is no stage behind the twin, so the views stay empty.
    AttackPerformer::Views getViews() override { return {}; }
    bool settle() {
        for (int i = 0; i < 100; ++i) {
            // Asked before the tick, so a twin with nothing pending settles at once; after 100
            // rounds it gives up and the caller's assertion fails.
            if (decoration.isIdle() && level.locks().isEmpty()) return true;
            decoration.tick();
            level.locks().process();
        }
        return false;
    }
    // Members are built in the order they are declared: the decoration needs the level's locks and
    // the performer needs the decoration, so these three lines must not be swapped.
    levels::HeadlessLevel level;
    scenes::ui::AttackDecorationHeadless decoration{level.locks()};
    AttackPerformer performer{decoration};
};

// The twin's board takes the played board's cells.
void copyBoard(const tessaria::boards::Board& from, tessaria::boards::Board& to) {
    for (const Hexagon* h : from.getAllHexagons()) {
        if (!Hexagon::isPresent(h)) continue;
        Hexagon* twin = to.getHexagon(h->getRow(), h->getCol());
        // A failed assertion leaves only this function, not the test. The comparison that follows
        // the copy in the test is what stops it there.
        ASSERT_NE(twin, nullptr);
        twin->copy(*h);
        twin->setVisible(h->isVisible());
        twin->setPlayable(h->isPlayable());
        twin->setPeripherySensible(h->isPeripherySensible());
    }
}

} // namespace

TEST(AttackSmoke, TheHeadlessTwinMakesTheSameBoard) {
    Game g;
    const LevelQyr file = LevelQyr::read(FileHandle(smoke::FIXTURES / "levels" / "standard.json"));
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "standard.json", 2, 4);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    g.frames(150);
    platform::scene::Actor* attacker =
        scene.getStages().find(scenes::SceneBoard::HUD_STAGE)->getRoot().findActor("imgControlPanel");
    ASSERT_NE(attacker, nullptr);
    using Run = std::function<bool(AttackPerformer&, platform::scene::Actor*, AttackPerformer::Callback)>;
    // Each attack works on the board the earlier ones left, so the order matters: cell states and
    // drops come first, destructions last, when there are scales to destroy. Entries that need no
    // source ignore the actor.
    const std::vector<std::pair<const char*, Run>> attacks{
        {"invisible", [](AttackPerformer& p, auto*, auto cb) { return p.invisible(3, cb); }},
        {"invisibleNonAccumulative", [](AttackPerformer& p, auto*, auto cb) { return p.invisibleNonAccumulative(2, cb); }},
        {"nonPlayable", [](AttackPerformer& p, auto*, auto cb) { return p.nonPlayable(3, cb); }},
        {"nonPlayableNonAccumulative", [](AttackPerformer& p, auto*, auto cb) { return p.nonPlayableNonAccumulative(2, cb); }},
        {"rocks", [](AttackPerformer& p, auto*, auto cb) { return p.rocks(3, cb); }},
        {"potion", [](AttackPerformer& p, auto*, auto cb) { return p.potion(2, cb); }},
        {"randomScale", [](AttackPerformer& p, auto* a, auto cb) { return p.randomScale(a, 5, cb); }},
        {"randomScaleGravity", [](AttackPerformer& p, auto* a, auto cb) { return p.randomScaleGravity(a, 3, -2, cb); }},
        {"destroySingle", [](AttackPerformer& p, auto* a, auto cb) { return p.destroySingle(a, 2, cb); }},
        {"destroySingleGravity", [](AttackPerformer& p, auto* a, auto cb) { return p.destroySingleGravity(a, 2, 2, cb); }},
        {"destroySlayer", [](AttackPerformer& p, auto*, auto cb) { return p.destroySlayer(cb); }},
        {"destroySlayerGravity", [](AttackPerformer& p, auto*, auto cb) { return p.destroySlayerGravity(-2, cb); }},
        {"destroyBerserk", [](AttackPerformer& p, auto*, auto cb) { return p.destroyBerserk(cb); }},
    };
    HeadlessTwin twin(file);
    platform::Random& gameRandom = hub->board().getContext().getRandom();
    std::uint64_t seed = 40;
    for (const auto& [name, run] : attacks) {
        // Scales on some cells before the drops and destructions, from the same seed on both.
        if (std::string(name) == "randomScale") scatterScales(*hub);
        // Copying before every attack brings the scattered scales to the twin and keeps a
        // difference made by one attack from spoiling the comparisons after it.
        copyBoard(hub->board(), twin.level.board());
        ASSERT_EQ(attack_testing::contentOf(twin.level.board()), attack_testing::contentOf(hub->board())) << name;
        // The seed is raised here and reused on the next line, so both sides draw the same
        // numbers: 41 for the first attack, 53 for the thirteenth.
        gameRandom.setSeed(++seed);
        twin.level.board().getContext().getRandom().setSeed(seed);
        Count animated, headless;
        const bool a = run(hub->getAttackPerformer(), attacker, animated.callback());
        // The twin has no actors on a stage, so it is given no attacker.
        const bool h = run(twin.performer, nullptr, headless.callback());
        EXPECT_EQ(a, h) << name;
        ASSERT_TRUE(twin.settle()) << name;
        // The cell states complete after 2.0 s, every other attack sooner.
        g.frames(125);
        EXPECT_TRUE(hub->locks().isEmpty()) << name;
        EXPECT_EQ(animated.runs, 1) << name;
        EXPECT_EQ(headless.runs, 1) << name;
        EXPECT_EQ(attack_testing::contentOf(hub->board()), attack_testing::contentOf(twin.level.board())) << name;
    }
}
