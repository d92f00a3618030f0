#pragma once
// What the battle against a column of enemies reaches outside its model, as two GL-free seams:
// the floater HUD and its neighbours on the HUD stage (`FloaterBattleView`) and the level around
// it (`FloaterBattleHost`). The board hub binds the animated ones; the headless twins
// (FloaterBattleHeadless.h) stand in for them in tests and the level tools. Enemy attacks on the
// board and the hit effects go straight to the level's attack performer
// (game/scenes/ui/battle/headless/AttackPerformer.h), which has a headless twin of its own.
//
// Views are named by the index `createVisual` handed out; the performer strikes from and at the
// view's portrait (`getAvatar`). Every completion runs on a later frame, never inside the call,
// except where a method says otherwise.

#include "game/battle/EnemyFloater.h"
#include "series/boards/Hexagon.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::scene {
class Actor;
}

namespace tessaria6::scenes {

using FloaterCallback = std::function<void()>;

class FloaterBattleView {
public:
    using Callback = FloaterCallback;
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    // The floater HUD.
    virtual void clear() = 0;
    // A new view of the kind; -1 for a kind without a portrait.
    virtual int createVisual(EnemyFloater kind) = 0;
    virtual void setEnergy(int view, float ratio) = 0;
    virtual void setPosition(int view, Point position) = 0;
    virtual void movePosition(int view, Point position) = 0;
    virtual void show(int view) = 0;
    // The target marker on this view alone, or on none for -1.
    virtual void setTargetMarker(int view) = 0;
    virtual void explode(int view) = 0;
    virtual void talk(int view, const std::string& text) = 0;
    virtual void clearTalk() = 0;
    // The attack build-up; `done` when it has played.
    virtual void startAttack(int view, Callback done) = 0;
    virtual void arrowImpact(int view) = 0;
    // The avatar's corner on the HUD stage.
    virtual Point getAvatarPosition(int view) const = 0;
    // The portrait the attack performer strikes from and at; null without a display.
    virtual platform::scene::Actor* getAvatar(int view) const = 0;

    // Its neighbours on the HUD stage.
    virtual void refreshTopBar() = 0;
    virtual void activateActionCounter() = 0;
    virtual void activatePitCounter(int enemyTurns) = 0;
    virtual void refreshPitCounter(int enemyTurns) = 0;
    // The critical-hit label floats up beside the view's avatar (the HUD places it).
    virtual void showCritical(int view) = 0;
    virtual void showPotion(int view) = 0;
    // The boss battle's opening: the introduction, the boss's entrance and the hero portrait's;
    // `done` once the hero portrait has settled.
    virtual void startBossIntroduction(int bossView, Callback done) = 0;
    // The boss arrow flies from the cell to the view; `impact` as it lands, `finished` after.
    virtual void fireBossArrow(const tessaria::boards::Hexagon& from, int view, Callback impact, Callback finished) = 0;
    virtual void playSound(std::string_view id) = 0;
    // The chain slots were rewritten (gray or stone): the chain view redraws and plays its effect.
    virtual void chainChanged(bool stone) = 0;

protected:
    ~FloaterBattleView() = default;
};

class FloaterBattleHost {
public:
    // The hero's strength, read from the profile.
    virtual int getSingleScaleDamage() const = 0;
    virtual float getCriticalProb() const = 0;
    virtual int getZapPower() const = 0;
    // A floater fell: the turn controller's destroyed step (at the avatar) and the profile's count.
    virtual void floaterDestroyed(FloaterBattleView::Point avatar) = 0;
    // The text of a message key.
    virtual std::string message(std::string_view key) const = 0;
    // The board takes clicks again, or not (a boss battle's opening holds them).
    virtual void setBoardClicks(bool allowed) = 0;

protected:
    ~FloaterBattleHost() = default;
};

} // namespace tessaria6::scenes
