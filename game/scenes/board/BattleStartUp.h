#pragma once
// The enemy column of a played level on the board screen: once the interface exists, the level
// builder's column is activated over the floater views (ENEMY_FLOATER), the action counter, the
// pit counter, the level's board, clock, sounds and profile, and the level hub's attack
// performer, which strikes from and at the floaters' portraits. It is the animated side of the
// column's seams (FloaterBattleParts.h).
//
// The boss's opening and its arrow's flight complete after their times without drawing here.

#include "game/battle/EnemyFloaterSystem.h"
#include "game/battle/FloaterBattleParts.h"
#include "game/scenes/board/FloaterBattleEffects.h"
#include "platform/core/Random.h"

#include <functional>
#include <string_view>

namespace zoltra::app {
class GameHub;
}

namespace tessaria6::scenes {

class BoardHub;
namespace ui {
class BoardUI;
class ComponentEnemyFloater;
} // namespace ui

class BattleStartUp final : public FloaterBattleView, public FloaterBattleHost {
public:
    using Callback = FloaterCallback;
    using Point = FloaterBattleView::Point;
    // How long the boss's opening and its arrow's flight take.
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float BOSS_OPENING_SECONDS = 4.5f;
    static constexpr float CRITICAL_DELAY = 0.5f;
    // The target-set effect's centre, from the touched portrait's corner.
    static constexpr float TARGET_SET_DX = 80, TARGET_SET_DY = 70;

    using Sounds = std::function<void(std::string_view)>;
    // `display` is the display's random source (the talk lines).
    BattleStartUp(BoardHub& hub, zoltra::app::GameHub* gameHub, Sounds sounds, platform::Random& display);

    // The active profile's won pit battles (0 without a profile).
    static int completedPitBattles(zoltra::app::GameHub* gameHub);
    // After every build of the interface: the level's column, if it has one, goes into battle.
    void activate(ui::BoardUI& ui);
    // What the tips follow of the column's fight: the hero arm's finished shots and the boss
    // arrows that struck; 0 on a level without a column.
    int getHeroFiringCount() const;
    int getEnemyArrowHitsReceived() const;
    // The boss's opening, its arrow and the debris of a fall.
    FloaterBattleEffects& getEffects() { return effects_; }

    // ---- the view
    void clear() override;
    int createVisual(EnemyFloater kind) override;
    void setEnergy(int view, float ratio) override;
    void setPosition(int view, Point position) override;
    void movePosition(int view, Point position) override;
    void show(int view) override;
    void setTargetMarker(int view) override;
    void explode(int view) override;
    void talk(int view, const std::string& text) override;
    void clearTalk() override;
    void startAttack(int view, Callback done) override;
    void arrowImpact(int view) override;
    Point getAvatarPosition(int view) const override;
    platform::scene::Actor* getAvatar(int view) const override;
    void refreshTopBar() override;
    void activateActionCounter() override;
    void activatePitCounter(int enemyTurns) override;
    void refreshPitCounter(int enemyTurns) override;
    void showCritical(int view) override;
    void showPotion(int) override {}
    void startBossIntroduction(int bossView, Callback done) override;
    void fireBossArrow(const tessaria::boards::Hexagon& from, int view, Callback impact, Callback finished) override;
    void playSound(std::string_view id) override;
    void chainChanged(bool stone) override;

    // ---- the host
    int getSingleScaleDamage() const override;
    float getCriticalProb() const override;
    int getZapPower() const override;
    void floaterDestroyed(Point avatar) override;
    std::string message(std::string_view key) const override;
    void setBoardClicks(bool allowed) override;

private:
    ui::ComponentEnemyFloater& floaters() const;
    void later(float seconds, Callback done);
    // The touch that picked a target: its effect over the portrait.
    void showTargetSet(int view);

    BoardHub& hub_;
    zoltra::app::GameHub* gameHub_;
    Sounds sounds_;
    ui::BoardUI* ui_ = nullptr;
    platform::Random& display_;
    FloaterBattleEffects effects_;
};

} // namespace tessaria6::scenes
