#pragma once
// What the enemy column shows on the board screen beyond its floater views: the boss battle's
// opening (the introduction, the boss's entrance, the hero portrait's), the boss arrow's flight
// from the taken cell to the boss, and the debris and shake of a defeated floater. Debris and
// shakes draw from the display's random source.
//
// The hero portrait is reached through `HeroPortrait`; until one is given, its entrance settles
// after the portrait's flight time and its poses change nothing.

#include "series/boards/Hexagon.h"

#include <functional>
#include <memory>

namespace platform {
class Random;
}

namespace zoltra::widgets {
class SuperParticles;
}

namespace tessaria6::scenes {

class BoardHub;
namespace ui {
class BoardUI;
class BossIntroduction;
} // namespace ui

class FloaterBattleEffects {
public:
    using Callback = std::function<void()>;

    // The hero portrait of the column battle.
    struct HeroPortrait {
        // Flies in to (x, y); `settled` once it has reached its corner.
        std::function<void(float x, float y, Callback settled)> show;
        std::function<void()> showAttackPose;
        std::function<void()> cancelAttackPose;
    };

    static constexpr float HERO_X = 1500, HERO_Y = 488;
    // Flight in, pause, flight to the corner.
    static constexpr float HERO_SETTLE_SECONDS = 2.7f;
    static constexpr float BOSS_ARROW_SECONDS = 0.5f;
    static constexpr int DEBRIS_COUNT = 5;
    static constexpr float DEBRIS_SECONDS = 2.0f, DEBRIS_LIFETIME = 5.0f, DEBRIS_REACH = 700;
    static constexpr float SHAKE_INTENSITY = 12, SHAKE_STEP = 0.07f;

    FloaterBattleEffects(BoardHub& hub, platform::Random& display);
    ~FloaterBattleEffects();

    // With every build of the interface.
    void activate(ui::BoardUI& ui);
    void setHeroPortrait(HeroPortrait portrait) { hero_ = std::move(portrait); }

    // The introduction, the boss's entrance and the hero's; `heroSettled` once the hero portrait
    // has reached its corner. The board takes clicks again as the hero's sparks flare.
    void bossOpening(int bossView, Callback heroSettled);
    // The ether arrow from the cell's centre to the boss's; `impact` as it lands, `finished` once
    // the arrow has rested there. Each flight calls back once each way.
    void fireBossArrow(const tessaria::boards::Hexagon& from, int bossView, Callback impact, Callback finished);
    // A floater fell: its debris flies apart and both stages shake.
    void debris(int view);
    void shakeStages();

private:
    BoardHub& hub_;
    platform::Random& display_;
    ui::BoardUI* ui_ = nullptr;
    std::unique_ptr<ui::BossIntroduction> introduction_;
    // The shards beside a fallen floater's explosion; none on a stage without them.
    zoltra::widgets::SuperParticles* shards_ = nullptr;
    HeroPortrait hero_;
};

} // namespace tessaria6::scenes
