#pragma once
// The strip at the top of the board screen: the level's name, the player's coins, score, stars
// and keys, the board's gravity, the overall progress, and in the royal quest its timer, in the
// pit its victories. Its exit button runs the interface's exit callback.
//
// Stars and keys change 1.8 s after the profile does, so that the flying star or key reaches the
// counter first.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"

#include <functional>

namespace tessaria6::scenes {
class TimeTracker;
}

namespace tessaria6::scenes::ui {

class ComponentTopBar : public Component {
public:
    static constexpr float COUNTER_DELAY = 1.8f;
    static constexpr float PANEL_SLIDE = 2.5f;
    // The royal clock slides in from the left under the goal panel, whose frame fills the band
    // under the bar: its box hangs 10 to 90 below this line.
    static constexpr float PANEL_FROM_X = -300, PANEL_TO_X = 10, PANEL_Y = 960;
    // The pit's column of portraits fills the left side under the goal panel: its victories
    // stand beside the panel's frame instead, on the frame's band, this far right of it.
    static constexpr float PIT_GAP = 24;

    ComponentTopBar(BoardUI& ui, std::function<void()> onExit);

    virtual void disableButtons();
    virtual void enableButtons();
    virtual void refresh();
    virtual void updateTime(const TimeTracker& tracker);

    void setGravity();
    void showInRoyal();
    void showInPit();
    bool playerOwnsRoyalTime() const;

    zoltra::widgets::SuperLabel& getLevel() const { return *lblLevel; }
    zoltra::widgets::SuperLabel& getCoins() const { return *lblCoins; }
    zoltra::widgets::SuperLabel& getScore() const { return *lblScore; }
    zoltra::widgets::SuperLabel& getStars() const { return *lblStars; }
    zoltra::widgets::SuperLabel& getKeys() const { return *lblKeys; }
    zoltra::widgets::SuperLabel& getTimeCurrent() const { return *lblTimeCurrent; }
    zoltra::widgets::SuperLabel& getTimeRecord() const { return *lblTimeRecordCurrent; }
    zoltra::widgets::SuperLabel& getProgressValue() const { return *lblProgressValue; }
    zoltra::widgets::SuperLabel& getVictoriesCount() const { return *lblVictoriesCount; }
    zoltra::widgets::SuperGroup& getRoyalQuest() const { return *groupRoyalQuest; }
    zoltra::widgets::SuperGroup& getPitVictories() const { return *groupPitVictories; }
    zoltra::widgets::SuperImage& getGravityUp() const { return *imgGravityUp; }
    zoltra::widgets::SuperImage& getGravityDown() const { return *imgGravityDown; }
    zoltra::widgets::SuperImage& getGravityNeutral() const { return *imgGravityNeutral; }
    zoltra::widgets::SuperTextButton& getExit() const { return *btnExit; }

private:
    bool royal() const;
    void showProgress();
    // Shown, the panel slides in from the left edge; otherwise it is hidden.
    void slideIn(zoltra::widgets::SuperGroup& panel, bool shown);
    // The pit's victories beside the goal panel's frame as it stands once fitted to the goals.
    void placeBesideGoalPanel(zoltra::widgets::SuperGroup& plate);
    std::string number(int value) const;
    // The label shows `value` after the counters' delay; a later change restarts the wait.
    void later(zoltra::widgets::SuperLabel& label, int value);

    platform::scene::Stage* stage;
    zoltra::widgets::SuperTextButton* btnExit;
    zoltra::widgets::SuperLabel* lblLevel;
    zoltra::widgets::SuperLabel* lblCoins;
    zoltra::widgets::SuperLabel* lblScore;
    zoltra::widgets::SuperLabel* lblStars;
    zoltra::widgets::SuperLabel* lblKeys;
    zoltra::widgets::SuperGroup* groupRoyalQuest;
    zoltra::widgets::SuperLabel* lblTimeCurrent;
    zoltra::widgets::SuperLabel* lblTimeRecordCurrent;
    zoltra::widgets::SuperImage* imgTimeCrown;
    zoltra::widgets::SuperImage* imgGravityUp;
    zoltra::widgets::SuperImage* imgGravityDown;
    zoltra::widgets::SuperImage* imgGravityNeutral;
    zoltra::widgets::SuperLabel* lblProgressCaption;
    zoltra::widgets::SuperLabel* lblProgressValue;
    zoltra::widgets::SuperGroup* groupPitVictories;
    zoltra::widgets::SuperLabel* lblVictoriesCount;
    int lastPlayerStarCount = -1;
    int lastPlayerKeyCount = -1;
};

} // namespace tessaria6::scenes::ui
