// The hero's arrows over the baked interface stage: the arrow table and its tokens, the fast arc
// tangent the arrows turn by, the boss arrow's flight and its callbacks (once each, however many
// arrows of a kind are in the air), the directional arrow's hits and its leaving the screen, the
// bow's volley and its lock, and the boss battle's opening.

#include "../HudFixture.h"
#include "game/profile/User.h"
#include "game/battle/Arrow.h"
#include "game/battle/HeroArm.h"
#include "game/battle/ArrowHitable.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/battle/BossIntroduction.h"
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"
#include "series/boards/Hexagon.h"
#include "series/decorations/headless/Locks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace tessaria6::scenes;
using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;
using tessaria::boards::Trigger;
using tessaria::decorations::Locks;

constexpr float PI = std::numbers::pi_v<float>;

// Each token is converted to its arrow and back, so a change made to only one of the two
// conversions fails on the row it touches. The literal numbers pin the table itself: attack, cost
// and targeting have to be changed here together with the game's table.
TEST(ArrowTable, KindsAndTokensMapBothWays) {
    struct Row {
        Trigger token;
        Arrow arrow;
        int attack, cost;
        ArrowTargetting aim;
    };
    const Row rows[] = {
        {Trigger::ARM_ARROW_WOOD, Arrow::WOOD, 10, 100, ArrowTargetting::AUTOMATIC},
        {Trigger::ARM_ARROW_IRON, Arrow::IRON, 15, 90, ArrowTargetting::MANUAL},
        {Trigger::ARM_ARROW_SILVER, Arrow::SILVER, 20, 80, ArrowTargetting::MANUAL},
        {Trigger::ARM_ARROW_GOLD, Arrow::GOLD, 35, 60, ArrowTargetting::AUTOMATIC},
        {Trigger::ARM_ARROW_ETHER, Arrow::ETHER, 60, 50, ArrowTargetting::MANUAL_PLUS},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Arrow::convert(row.token), row.arrow) << row.arrow.name();
        EXPECT_EQ(Arrow::convert(row.arrow), row.token) << row.arrow.name();
        // One token is worth one arrow; the volley tests below count on it, as in 1 from the token
        // + 2 extra = 3 shots.
        EXPECT_EQ(row.arrow.getBaseCount(), 1);
        EXPECT_EQ(row.arrow.getBaseAttack(), row.attack);
        EXPECT_EQ(row.arrow.getBaseCost(), row.cost);
        EXPECT_EQ(row.arrow.getTargetting(), row.aim);
    }
}

TEST(ArrowTable, ANewProfileHoldsTheStandardBowAndNoRingOrPendant) {
    const tessaria6::User user;
    EXPECT_EQ(user.getHeroEquipBow(), HeroEquipBow::STANDARD);
    EXPECT_EQ(user.getHeroEquipRing(), HeroEquipRing::NONE);
    EXPECT_EQ(user.getHeroEquipPendant(), HeroEquipPendant::NONE);
}

// The axes are checked apart from the sweep because the approximation has to hit them closely,
// while between them an error of up to 0.006 radians, about a third of a degree, is accepted.
TEST(FastArcTangent, ItsAxesAndItsQuadrantsStayWithinAFewThousandths) {
    EXPECT_FLOAT_EQ(fastAtan2(1, 0), PI / 2);
    EXPECT_FLOAT_EQ(fastAtan2(-1, 0), -PI / 2);
    EXPECT_FLOAT_EQ(fastAtan2(0, 0), 0);
    EXPECT_NEAR(fastAtan2(0, -1), PI, 1e-6);
    // Steps of 0.5 are exact in a float, so the sweep really passes through y = 0. There, with x
    // negative, both functions must give +PI; an answer of -PI would be off by a whole turn and
    // fail.
    for (float y = -5; y <= 5; y += 0.5f)
        for (float x = -5; x <= 5; x += 0.5f) {
            // Zero is reached exactly, so this comparison does skip the vertical axis, whose
            // values, the origin's 0 included, are checked above.
            if (x == 0) continue;
            EXPECT_NEAR(fastAtan2(y, x), std::atan2(y, x), 0.006f) << y << ", " << x;
        }
}

// A box target; counts what hits it.
struct Target final : ArrowHitable {
    float x = 0, y = 0, width = 0, height = 0;
    // Two separate reasons to refuse an arrow: a target may be inactive, or active but not open to
    // the arrow's kind of targeting. Tests switch them one at a time.
    bool active = true;
    bool sensible = true;
    int impacts = 0;
    Arrow last = Arrow::WOOD;
    Target(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    // Strict comparisons: boxes that merely share an edge do not hit. For a target from x = 700 to
    // 900, an arrow whose right end is at exactly 700 misses, and one at 700.5 hits if the heights
    // overlap too.
    bool hit(float ax, float ay, float aw, float ah) override {
        return ax < x + width && ax + aw > x && ay < y + height && ay + ah > y;
    }
    void impacted(Arrow arrow, float, float) override {
        ++impacts;
        last = arrow;
    }
    bool isActive() const override { return active; }
    // The answer is the same for each kind of targeting, so a test decides it with the one flag
    // whatever arrow it fires.
    bool isSensibleToArrowTargetting(ArrowTargetting) const override { return sensible; }
    void setActive(bool value) override { active = value; }
};

// The Hud base supplies the stage, the host and the clock; the interface is built on that host
// afresh for each test. As a member it is destroyed before the base, so the host outlives it.
struct ArrowsTest : ::testing::Test, hudtest::Hud {
    std::unique_ptr<BoardUI> ui;
    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    // Both accessors ask the registry on each call instead of keeping a reference, so a test may
    // go on using them after the interface is rebuilt.
    ComponentFiredArrowBossQyr6& boss() { return ui->get<ComponentFiredArrowBossQyr6>(Type::FIRED_ARROW_BOSS_QYR6); }
    ComponentFiredArrow& bow() { return ui->get<ComponentFiredArrow>(Type::FIRED_ARROW); }
    // The centre of an image.
    static std::pair<float, float> centre(const platform::scene::Actor& image) {
        return {image.getX() + image.getWidth() / 2, image.getY() + image.getHeight() / 2};
    }
};

// Only neighbours are pinned, not absolute places: other components may be added elsewhere in the
// list, but nothing may come between either arrow and the component it follows.
TEST_F(ArrowsTest, BothArrowsAreRegisteredInTheirPlacesAndStartHidden) {
    const auto types = ui->getTypes();
    const auto at = [&types](Type type) { return std::find(types.begin(), types.end(), type) - types.begin(); };
    EXPECT_EQ(at(Type::FIRED_ARROW), at(Type::HERO_AVATAR) + 1);
    EXPECT_EQ(at(Type::FIRED_ARROW_BOSS_QYR6), at(Type::GRAVITY_SWITCH) + 1);
    for (const Arrow& kind : Arrow::values()) {
        EXPECT_FALSE(boss().image(kind).isVisible()) << kind.name();
        EXPECT_FALSE(bow().image(kind).isVisible()) << kind.name();
    }
    EXPECT_FALSE(boss().isVisible());
}

TEST_F(ArrowsTest, TheBossArrowTurnsTowardsItsTarget) {
    struct Case {
        float sx, sy, tx, ty, angle;
    };
    // Straight up, straight down, no distance at all and straight right. The third has no
    // direction to take, with both differences 0, and must come out as 0 degrees.
    for (const Case& c : {Case{500, 300, 500, 800, 90}, Case{500, 800, 500, 300, -90}, Case{500, 300, 500, 300, 0},
                          Case{500, 300, 900, 300, 0}}) {
        boss().fire(Arrow::ETHER, c.sx, c.sy, c.tx, c.ty, 0.5f, {}, {});
        EXPECT_NEAR(boss().image(Arrow::ETHER).getRotation(), c.angle, 1e-3) << c.tx << ", " << c.ty;
    }
    // From (900, 700) to (300, 500) the differences are -600 and -200, a true angle of about
    // -161.6 degrees. Only the quadrant is checked, since the fast arc tangent is approximate away
    // from the axes.
    boss().fire(Arrow::GOLD, 900, 700, 300, 500, 0.5f, {}, {});
    const float lowerLeft = boss().image(Arrow::GOLD).getRotation();
    EXPECT_GT(lowerLeft, -180);
    EXPECT_LT(lowerLeft, -90);
}

TEST_F(ArrowsTest, TheBossArrowLandsAfterItsFlightAndEndsAfterItsRest) {
    int impacts = 0, ends = 0;
    boss().fire(Arrow::ETHER, 400, 300, 900, 800, 0.5f,
                [&] {
                    ++impacts;
                    // Hiding the arrow as it lands does not stop the flight's end.
                    boss().hide();
                },
                [&] { ++ends; });
    EXPECT_TRUE(boss().image(Arrow::ETHER).isVisible());
    EXPECT_TRUE(boss().trail().isVisible());
    // With a flight of 0.5 s, the checks stand at 0.4 s and 0.6 s, a margin on both sides for the
    // length of a frame.
    run(0.4f);
    EXPECT_EQ(impacts, 0);
    run(0.2f);
    EXPECT_EQ(impacts, 1);
    EXPECT_FALSE(boss().image(Arrow::ETHER).isVisible());
    // The hidden image keeps its place, so the landing can still be measured. It is the arrow's
    // centre, not its corner, that ends on the target point.
    const auto [x, y] = centre(boss().image(Arrow::ETHER));
    EXPECT_NEAR(x, 900, 1e-3);
    EXPECT_NEAR(y, 800, 1e-3);
    // This brings the total to 2.0 s and the next run to 2.6 s, so the end callback must come
    // between 1.5 and 2.1 s after the flight's 0.5 s are over.
    run(1.4f);
    EXPECT_EQ(ends, 0);
    run(0.6f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(boss().getFlightsInAir(), 0);
}

TEST_F(ArrowsTest, EveryBossArrowCallsBackOnceEachWayAndTheirLocksBalance) {
    Locks locks;
    struct Flight {
        std::int32_t lock;
        int impacts = 0, ends = 0;
    };
    // Sized once and never grown: the callbacks below hold references to the elements, and a
    // reallocation would leave them dangling.
    std::vector<Flight> flights(3);
    const auto fly = [&](Flight& flight, Arrow kind) {
        flight.lock = locks.obtain();
        locks.capture(flight.lock);
        // The attached callback writes -1 over the lock's number, which lets the test see at the
        // end that it was run.
        locks.attach(flight.lock, [&flight] { flight.lock = -1; });
        boss().fire(kind, 300, 300, 700, 900, 0.5f, [&flight] { ++flight.impacts; },
                    [&flight, &locks] {
                        ++flight.ends;
                        locks.release(flight.lock);
                    });
    };
    // A second arrow of the same kind while the first is still flying, then one of another kind.
    fly(flights[0], Arrow::ETHER);
    // Less than the 0.5 s flight, so the first arrow is still in the air when the second of its
    // kind leaves; all three must then be counted as separate flights.
    run(0.3f);
    fly(flights[1], Arrow::ETHER);
    fly(flights[2], Arrow::GOLD);
    EXPECT_EQ(boss().getFlightsInAir(), 3);
    run(3.0f);
    for (const Flight& flight : flights) {
        EXPECT_EQ(flight.impacts, 1);
        EXPECT_EQ(flight.ends, 1);
        // The counts are read before process(), while each flight still holds its lock's number.
        // After it the table must be empty and each number must be -1.
        EXPECT_EQ(locks.getCount(flight.lock), 0);
    }
    EXPECT_EQ(boss().getFlightsInAir(), 0);
    locks.process();
    EXPECT_TRUE(locks.isEmpty());
    for (const Flight& flight : flights) EXPECT_EQ(flight.lock, -1);
}

TEST_F(ArrowsTest, ARebuildDropsTheFlightsOfTheEarlierLevel) {
    int ends = 0;
    boss().fire(Arrow::ETHER, 300, 300, 700, 900, 0.5f, {}, [&ends] { ++ends; });
    // Restarted before any time has passed. The 3 s that follow are longer than a flight with its
    // rest, so an end count of 0 means the flight was dropped, not that it is late.
    ui->restart();
    run(3.0f);
    EXPECT_EQ(ends, 0);
}

TEST_F(ArrowsTest, TheBowsArrowHitsTheFirstRegisteredTargetItTouches) {
    // The two boxes are identical, so position cannot decide between them; only the order of
    // registration can.
    Target first(700, 560, 200, 200), second(700, 560, 200, 200);
    bow().registerHitable(first);
    bow().registerHitable(second);
    int hits = 0, gone = 0;
    bow().fire(Arrow::IRON, 500, 600, 0, 2.0f, [&hits] { ++hits; }, [&gone] { ++gone; });
    for (int frame = 0; frame < 20 && hits == 0; ++frame) {
        // The stage moves the arrow first and update() then tests where it now is. Without
        // update() the arrow would fly on without its targets being looked for.
        stage.act(0.05f);
        bow().update();
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(first.impacts, 1);
    EXPECT_EQ(first.last, Arrow::IRON);
    EXPECT_EQ(second.impacts, 0);
    // An arrow ends in one way only: after a hit, the callback for leaving the screen must stay
    // silent.
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(bow().getFiringCount(), 1);
    EXPECT_FALSE(bow().image(Arrow::IRON).isVisible());
    // The landed arrow is finished, so another look for targets must not count it a second time.
    bow().update();
    EXPECT_EQ(bow().getFiringCount(), 1);
}

TEST_F(ArrowsTest, TheBowsArrowPassesTargetsThatCannotTakeItAndLeavesTheScreen) {
    Target asleep(700, 560, 200, 200), deaf(700, 560, 200, 200);
    asleep.active = false;
    deaf.sensible = false;
    bow().registerHitable(asleep);
    bow().registerHitable(deaf);
    int hits = 0, gone = 0;
    bow().fire(Arrow::WOOD, 500, 600, 0, 1.0f, [&hits] { ++hits; }, [&gone] { ++gone; });
    for (int frame = 0; frame < 40 && gone == 0; ++frame) {
        stage.act(0.05f);
        bow().update();
    }
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(asleep.impacts + deaf.impacts, 0);
    // A miss counts as a fired arrow just as a hit does.
    EXPECT_EQ(bow().getFiringCount(), 1);
}

TEST_F(ArrowsTest, AHitThatFiresTheNextArrowAtOnceCountsTheLandedOneAndKeepsTheNewCallbacks) {
    Target enemy(700, 560, 200, 200);
    bow().registerHitable(enemy);
    std::vector<int> countsSeen;
    int secondHits = 0, secondGone = 0, firstGone = 0;
    // As a volley's automatic shot does: the next arrow leaves from inside the first's completion,
    // the way back, so that it ends off the screen.
    bow().fire(
        Arrow::WOOD, 500, 600, 0, 1.0f,
        [&] {
            // The landed arrow is already counted when its completion runs, hence 1 here. The
            // second reading, after the next shot, is still 1, because an arrow counts when it
            // ends, not when it leaves.
            countsSeen.push_back(bow().getFiringCount());
            bow().fire(Arrow::IRON, 800, 600, 180, 1.0f, [&secondHits] { ++secondHits; },
                       [&secondGone] { ++secondGone; });
            countsSeen.push_back(bow().getFiringCount());
        },
        [&firstGone] { ++firstGone; });
    for (int frame = 0; frame < 80 && secondGone == 0; ++frame) {
        stage.act(0.05f);
        bow().update();
        // The second arrow flies back across the target it left: it may not strike it.
        if (!countsSeen.empty()) bow().clearHitables();
    }
    ASSERT_EQ(countsSeen.size(), 2u);
    EXPECT_EQ(countsSeen[0], 1);
    EXPECT_EQ(countsSeen[1], 1);
    EXPECT_EQ(enemy.impacts, 1);
    EXPECT_EQ(firstGone, 0);
    EXPECT_EQ(secondHits, 0);
    // The second arrow's callback arrives, so finishing the first did not wipe the callbacks set
    // from inside its own completion.
    EXPECT_EQ(secondGone, 1);
    EXPECT_EQ(bow().getFiringCount(), 2);
    bow().update();
    EXPECT_EQ(secondGone, 1);
}

TEST_F(ArrowsTest, AnArrowOnTheScreensEdgeIsStillOnIt) {
    bow().clearHitables();
    int gone = 0;
    bow().fire(Arrow::GOLD, 0, 0, 0, 1.0f, {}, [&gone] { ++gone; });
    auto& image = bow().image(Arrow::GOLD);
    // Without this the flight would go on moving the image away from the places set by hand. The
    // edge at (1920, 1200) still belongs to the screen; half a unit further is off it.
    image.clearActions();
    image.setPosition(1920, 1200);
    bow().update();
    EXPECT_EQ(gone, 0);
    image.setPosition(1920.5f, 1200);
    bow().update();
    EXPECT_EQ(gone, 1);
}

// The aiming pad, as a volley drives it.
struct Pad final : ArrowFiringPad {
    HeroArm* arm = nullptr;
    // -1 means no count was ever handed over, which a real count of 0 could not show.
    int arrows = -1, shown = 0, hidden = 0;
    // The volley test fires only while this is set: show() opens it, and afterwards the arm closes
    // and reopens it around each shot.
    bool accepting = false;
    void setHeroArm(HeroArm& a, int count) override {
        arm = &a;
        arrows = count;
    }
    void show(Trigger, const tessaria::boards::Hexagon&) override {
        ++shown;
        accepting = true;
    }
    void setAcceptShots(bool accept) override { accepting = accept; }
    void setArrowCount(int count) override { arrows = count; }
    void hide() override { ++hidden; }
};

TEST_F(ArrowsTest, ABowWithNoBossGivesItsLockBackAtOnce) {
    Locks locks;
    HeroArm arm;
    tessaria::boards::Hexagon cell;
    const std::int32_t lock = locks.obtain();
    locks.capture(lock);
    // The arm was never bound, so it has nothing to shoot at. It must release the capture made
    // above and leave its state alone: the arrow stays wood although the token is silver.
    arm.activate(cell, locks, lock, Trigger::ARM_ARROW_SILVER);
    EXPECT_EQ(locks.getCount(lock), 0);
    EXPECT_FALSE(arm.holdsLock());
    EXPECT_EQ(arm.getArrowCount(), 1);
    EXPECT_EQ(arm.getArrow(), Arrow::WOOD);
}

TEST_F(ArrowsTest, AVolleyFiresTokenAndExtraArrowsThenGivesItsLockBackOnce) {
    Locks locks;
    std::vector<std::string> sounds;
    HeroArm arm([&sounds](std::string_view sound) { sounds.emplace_back(sound); });
    Pad pad;
    Target enemy(1300, 500, 300, 300);
    arm.bind(&pad, &bow(), &enemy, {});
    arm.setExtraArrowCount(2);
    tessaria::boards::Hexagon cell;
    const std::int32_t lock = locks.obtain();
    locks.capture(lock);
    arm.activate(cell, locks, lock, Trigger::ARM_ARROW_IRON);
    EXPECT_EQ(arm.getArrow(), Arrow::IRON);
    EXPECT_EQ(pad.arrows, 3);
    EXPECT_EQ(pad.shown, 1);
    int fired = 0;
    // The limit of 5 lies above the expected 3, so a volley that fires too often shows up as a
    // wrong count instead of an endless loop.
    while (pad.accepting && fired < 5) {
        arm.fire(900, 600, 0, 1.0f, nullptr);
        ++fired;
        EXPECT_FALSE(pad.accepting);
        // Waits until the pad accepts shots again or, after the last arrow, until the arm gives up
        // its lock; 40 frames of 0.05 s bound the wait to 2 s.
        for (int frame = 0; frame < 40 && !pad.accepting && arm.holdsLock(); ++frame) {
            stage.act(0.05f);
            bow().update();
        }
    }
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(enemy.impacts, 3);
    EXPECT_EQ(arm.getFiringCount(), 3);
    EXPECT_EQ(pad.hidden, 1);
    EXPECT_EQ(locks.getCount(lock), 0);
    EXPECT_FALSE(arm.holdsLock());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), HeroArm::SOUND_SHOT), 3);
}

TEST_F(ArrowsTest, AVolleyEndsWhenTheBossCanNoLongerBeHit) {
    Locks locks;
    HeroArm arm;
    Pad pad;
    Target enemy(1300, 500, 300, 300);
    arm.bind(&pad, &bow(), &enemy, {});
    arm.setExtraArrowCount(4);
    tessaria::boards::Hexagon cell;
    const std::int32_t lock = locks.obtain();
    locks.capture(lock);
    arm.activate(cell, locks, lock, Trigger::ARM_ARROW_WOOD);
    arm.fire(900, 600, 0, 1.0f, nullptr);
    // Switched off while the arrow is already in the air, so the shot passes through the box
    // instead of landing.
    enemy.active = false;
    // Nothing to hit now: the arrow leaves the screen and the volley ends with it.
    for (int frame = 0; frame < 40 && arm.holdsLock(); ++frame) {
        stage.act(0.05f);
        bow().update();
    }
    EXPECT_FALSE(arm.holdsLock());
    EXPECT_EQ(locks.getCount(lock), 0);
    // One arrow from the token and four extra make 5; one was shot, and the other 4 are left
    // unspent when the volley ends.
    EXPECT_EQ(arm.getArrowCount(), 4);
}

TEST_F(ArrowsTest, TheBossOpeningShakesWithItsBurstAndGivesTheBoardBackWithTheHerosSparks) {
    BossIntroduction opening(stage, "board-hud.json", [this](std::string_view sound) { host.playSound(sound); });
    int shakes = 0, clicks = 0;
    opening.play([&shakes] { ++shakes; }, [&clicks] { ++clicks; });
    // Every step of a sequence takes a frame: these frames are a tenth of a second.
    run(0.9f);
    EXPECT_EQ(shakes, 0);
    EXPECT_FALSE(opening.title(0).isVisible());
    // Counted from the start, the checks fall at 0.9, 1.4, 2.4, 2.9 and 5.9 s: the shake comes
    // between the first two, the board's clicks return between the third and fourth, and by the
    // last the titles are gone. Changing the opening's timing means moving these windows.
    run(0.5f);
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(opening.title(0).isVisible());
    EXPECT_TRUE(opening.title(1).isVisible());
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), hud::SOUND_BOSS_TITLE_1), 1);
    run(1.0f);
    EXPECT_EQ(clicks, 0);
    run(0.5f);
    EXPECT_EQ(clicks, 1);
    run(3.0f);
    EXPECT_EQ(shakes, 1);
    EXPECT_FALSE(opening.title(0).isVisible());
    EXPECT_FALSE(opening.title(1).isVisible());
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), hud::SOUND_BOSS_TITLE_2), 1);
    for (std::string_view name : {hud::PART_BOSS_STREAM_LEFT, hud::PART_BOSS_VERSUS, hud::PART_HERO_SET_RIGHT})
        EXPECT_FALSE(stage.getRoot().findActor(name)->isVisible()) << name;
}

} // namespace
