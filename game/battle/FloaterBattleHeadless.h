#pragma once
// The enemy column's seams without a display, for tests and the level tools: the floater HUD and
// the level host in one. It keeps what the battle's logic reads back (the views' places and
// energy bars), completes every animation on the owner's next `tick()` (as the animated twins do
// on a later frame, never inside the call) and counts each call. The enemies' board attacks and
// the hit effects are the attack performer's, with its own headless twin beside it. The hero's
// strength is that of a new profile unless a test sets it.

#include "game/battle/FloaterBattleParts.h"
#include "series/decorations/headless/CompletionQueue.h"

#include <map>
#include <string>
#include <vector>

namespace tessaria6::scenes {

class FloaterBattleHeadless final : public FloaterBattleView, public FloaterBattleHost {
public:
    using Callback = FloaterCallback;
    using Point = FloaterBattleView::Point;
    struct Visual {
        EnemyFloater kind;
        float energy = 1.0f;
        Point position;
        bool shown = false;
        bool exploded = false;
        int arrowImpacts = 0;
        std::string talk;
    };

    // ---- the view
    void clear() override { visuals.clear(); }
    int createVisual(EnemyFloater kind) override;
    void setEnergy(int view, float ratio) override { visuals.at(static_cast<std::size_t>(view)).energy = ratio; }
    void setPosition(int view, Point position) override;
    void movePosition(int view, Point position) override { setPosition(view, position); }
    void show(int view) override { visuals.at(static_cast<std::size_t>(view)).shown = true; }
    void setTargetMarker(int view) override { targetMarker = view; }
    void explode(int view) override;
    void talk(int view, const std::string& text) override;
    void clearTalk() override;
    void startAttack(int view, Callback done) override;
    void arrowImpact(int view) override { ++visuals.at(static_cast<std::size_t>(view)).arrowImpacts; }
    Point getAvatarPosition(int view) const override { return visuals.at(static_cast<std::size_t>(view)).position; }
    platform::scene::Actor* getAvatar(int) const override { return nullptr; }
    void refreshTopBar() override { ++count("refreshTopBar"); }
    void activateActionCounter() override { ++count("activateActionCounter"); }
    void activatePitCounter(int enemyTurns) override { pitCounter = enemyTurns; }
    void refreshPitCounter(int enemyTurns) override { pitCounter = enemyTurns; }
    void showCritical(int) override { ++count("showCritical"); }
    void showPotion(int) override { ++count("showPotion"); }
    void startBossIntroduction(int bossView, Callback done) override;
    void fireBossArrow(const tessaria::boards::Hexagon& from, int view, Callback impact, Callback finished) override;
    void playSound(std::string_view id) override { ++count(std::string(id)); }
    void chainChanged(bool stone) override { ++count(stone ? "chainStone" : "chainGray"); }

    // ---- the host
    int getSingleScaleDamage() const override { return singleScaleDamage; }
    float getCriticalProb() const override { return criticalProb; }
    int getZapPower() const override { return zapPower; }
    void floaterDestroyed(Point avatar) override;
    std::string message(std::string_view key) const override { return std::string(key); }
    void setBoardClicks(bool allowed) override { boardClicks = allowed; }

    // Runs the completions owed before this tick.
    void tick() { completions_.tick(); }
    bool isIdle() const { return completions_.isIdle(); }
    // How often an entry point ran (its name, or the sound's id).
    int calls(const std::string& name) const;

    int singleScaleDamage = 10;
    float criticalProb = 0.10f;
    int zapPower = 100;
    bool boardClicks = true;
    int targetMarker = -1;
    int pitCounter = 0;
    std::vector<Visual> visuals;
    // Heard by the level: a floater fell at the point.
    std::function<void(Point)> onFloaterDestroyed = [](Point) {};

private:
    int& count(const std::string& name) { return calls_[name]; }
    void later(const std::string& name, Callback done);

    tessaria::decorations::CompletionQueue completions_;
    std::map<std::string, int> calls_;
};

} // namespace tessaria6::scenes
