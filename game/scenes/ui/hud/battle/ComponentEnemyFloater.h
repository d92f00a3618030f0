#pragma once
// The enemy column on the board screen (ENEMY_FLOATER): one view per floater, cloned from the
// floater template group of the interface stage (board-floaters.json) into the run-time group: the
// kind's portrait (the template's child named by the kind's image name), a target marker, an
// upright energy bar whose fill turns red at 30 % and below, the defeat, arrow-hit and attack
// particles, and a speech box. A touch on a still portrait picks it as the target; a portrait
// still moving ignores touches. The plate beside it (ENEMY_ACTION_COUNTER) counts the moves left
// before the enemies strike.
//
// A view's index is its place in the list; views live until the next `clear`, a defeated one
// hidden.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/battle/EnemyFloater.h"
#include "game/battle/FloaterBattleParts.h"
#include "game/battle/FloaterColumnLayout.h"
#include "game/scenes/ui/hud/Component.h"
#include "platform/gfx/Rectangle.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {
class EnemyFloaterSystem;
}

namespace tessaria6::scenes::ui {

class ComponentEnemyFloater : public Component {
public:
    using Callback = std::function<void()>;
    // The portraits' reserved name for "no portrait".
    static constexpr std::string_view PLACEHOLDER = "floater-none";
    // A ratio at or below this shows the red fill.
    static constexpr float RED_AT = 0.3f;
    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr float TALK_SECONDS = 7.0f;
    static constexpr float TARGET_OFFSET_X = -21.0f, TARGET_OFFSET_Y = -2.0f;
    // A speech bubble stands this far right of its portrait's bar, this high above the portrait's
    // foot.
    static constexpr float SPEECH_GAP_X = 6.0f, SPEECH_OFFSET_Y = 120.0f;
    // A bubble that would cover what it must keep clear of slides down beside its portrait by
    // this step, this far at most.
    static constexpr float SPEECH_STEP = 10.0f, SPEECH_SLIDE = 240.0f;
    // The critical label starts this far from the target's avatar corner.
    static constexpr FloaterBattleView::Point CRITICAL_OFFSET{120.0f, 50.0f};
    // The column in its group (which stands at (-560, 303) on the HUD stage), near the screen's
    // left edge, leaving room for a speech bubble before the board: the battle spreads its
    // floaters over it. Four of them fit between the control panel and the goal panel's frame.
    static constexpr FloaterBattleView::Point COLUMN_CENTER{600.0f, 305.0f};
    static constexpr float FLOATER_HEIGHT = 170.0f;
    static constexpr float FLOATER_GAP = 10.0f;
    static constexpr FloaterColumnLayout COLUMN_LAYOUT{COLUMN_CENTER, FLOATER_HEIGHT, FLOATER_GAP};

    class EnemyFloaterVisual {
    public:
        zoltra::widgets::SuperImage* imgAvatar = nullptr;
        zoltra::widgets::SuperImage* imgTarget = nullptr;
        zoltra::widgets::SuperImage* imgEnergyBar = nullptr;
        zoltra::actors::ImagePartial* imgEnergyBarFill = nullptr;
        zoltra::actors::ImagePartial* imgEnergyBarFillRed = nullptr;
        zoltra::widgets::SuperParticles* partExplosion = nullptr;
        zoltra::widgets::SuperParticles* partArrowHit = nullptr;
        zoltra::widgets::SuperParticles* partOnAttack = nullptr;
        zoltra::widgets::SuperImage* imgMsgBox = nullptr;
        zoltra::widgets::SuperLabel* lblMsgBox = nullptr;
        float ratio = 1.0f;

        bool isTarget() const { return imgTarget->isVisible(); }
    };

    explicit ComponentEnemyFloater(BoardUI& ui);

    void clear();
    // The new view's index, or -1 for a kind without a portrait.
    int createVisual(EnemyFloater kind);
    int getVisualCount() const { return static_cast<int>(visuals.size()); }
    const EnemyFloaterVisual& getVisual(int view) const { return visuals.at(static_cast<std::size_t>(view)); }
    // The first view whose marker shows, -1 for none.
    int getTargetVisual() const;

    void setEnergy(int view, float ratio);
    void setPosition(int view, float x, float y);
    void movePosition(int view, float x, float y);
    void showVisual(int view);
    void target(int view);
    void cancelTarget();
    void explode(int view);
    void talk(int view, const std::string& text);
    // What a speech bubble leaves in sight where it can (the board, the goal panel), in the
    // interface stage's coordinates.
    void keepSpeechClearOf(std::vector<platform::gfx::Rectangle> boxes) { speechClearOf = std::move(boxes); }
    void clearTalk();
    void startAttack(int view, Callback done);
    void arrowImpact(int view);
    // The boss's entrance: from below the screen, large, to a pause beside the board, then back
    // to its place in the column, marked again if it was the target. `done` as it lands.
    void startShow(int view, Callback done = {});
    static constexpr float ENTRANCE_WAIT = 0.9f, ENTRANCE_MOVE = 0.3f, ENTRANCE_PAUSE = 1.2f;
    static constexpr float ENTRANCE_SCALE_BACK = 1.5f;

    // Runs `done` after that many seconds on the interface's clock (dropped by `clear`).
    void after(float seconds, Callback done);
    // The critical-hit label floats up from the point, `delay` seconds from now.
    void showCritical(float x, float y, float delay);

    // Heard when a touch picks a portrait.
    std::function<void(int)> onTargetPicked = [](int) {};

private:
    EnemyFloaterVisual& visual(int view) { return visuals.at(static_cast<std::size_t>(view)); }
    template <class T> T& clone(const T& templ);
    void placeParts(EnemyFloaterVisual& v, float x, float y, bool move);
    void hideVisual(EnemyFloaterVisual& v);

    zoltra::widgets::SuperGroup* group = nullptr;
    zoltra::widgets::SuperGroup* groupRT = nullptr;
    zoltra::widgets::SuperImage* imgTarget = nullptr;
    zoltra::widgets::SuperImage* imgEnergyBar = nullptr;
    zoltra::widgets::SuperImage* imgEnergyBarFill = nullptr;
    zoltra::widgets::SuperImage* imgEnergyBarFillRed = nullptr;
    zoltra::widgets::SuperParticles* partExplosion = nullptr;
    zoltra::widgets::SuperParticles* partArrowHit = nullptr;
    zoltra::widgets::SuperParticles* partOnAttack = nullptr;
    zoltra::widgets::SuperImage* imgMsgBox = nullptr;
    zoltra::widgets::SuperLabel* lblMsgBox = nullptr;
    zoltra::widgets::SuperLabel* lblCritical = nullptr;
    std::vector<EnemyFloaterVisual> visuals;
    std::vector<platform::gfx::Rectangle> speechClearOf;
};

// The plate counting the player's moves before the enemies strike, with its caption under it,
// for the whole battle: it shows 0 while they strike and the full count again once the player
// holds the turn. It stays hidden in battles without a limit or in which the enemies strike after
// every move, and it goes once no enemy is left. The battle is asked at every refresh. It stands
// on the right under the hero's name plate: higher up, the hero's opening line covered it, and in
// the pit it would sit on the pit's own counter.
class ComponentEnemyActionCounter : public Component {
public:
    static constexpr float X = 1560, Y = 330;
    explicit ComponentEnemyActionCounter(BoardUI& ui);
    // Null: no battle, nothing shown.
    void activate(const EnemyFloaterSystem* battle);
    void refresh();
    // The plate goes (the battle has no one left to strike); a later activation brings it back.
    void hide() override;
    float getEndX() const;
    float getEndY() const;

private:
    zoltra::widgets::SuperImage* imgBar = nullptr;
    void hidePlate();

    zoltra::widgets::SuperLabel* lblCounter = nullptr;
    zoltra::widgets::SuperLabel* lblDescription = nullptr;
    const EnemyFloaterSystem* battle_ = nullptr;
};

} // namespace tessaria6::scenes::ui
