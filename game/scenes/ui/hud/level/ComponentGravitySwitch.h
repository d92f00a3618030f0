#pragma once
// The column of three buttons on the left of the interface with which the player chooses how the
// coming play settles: gravity up, neutral (nothing falls) or gravity down. A highlight sits on
// the button of the rule in force. Switching is allowed only before the first scale of the play
// chain is laid and while the board takes clicks.
//
// A level that settles by groups keeps to groups: its up and down buttons choose the group rule of
// that direction, and the highlight shows the direction of the group rule in force.
//
// The buttons' listeners are put on once per component: a component built again over the same
// buttons takes the earlier ones off first.

#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "series/boards/Stabilizer.h"

namespace tessaria6::scenes::ui {

class ComponentGravitySwitch : public Component {
public:
    using Rule = tessaria::boards::Stabilizer::Type;
    // The column's anchor, and where level 9-10 puts it to clear its board.
    static constexpr float X = 100, Y = 530;
    static constexpr float X_9_10 = 50, Y_9_10 = 630;
    static constexpr float BUTTON_STEP = 70;
    static constexpr float OVER_DX = 8, OVER_DY = 5;
    static constexpr float OVER_SECONDS = 0.2f;

    explicit ComponentGravitySwitch(BoardUI& ui);

    void show() override;
    void hide() override;
    virtual void disableButtons();
    virtual void enableButtons();

    bool canSwitch() const;
    void setGravity(Rule rule);
    void setGravity() { setGravity(getGravity()); }
    void updateGravityOver();
    Rule getGravity() const;
    zoltra::widgets::SuperImageButton& getGravityButton(Rule rule) const;
    // The rule the buttons stand for on this level.
    Rule ruleUp() const { return groups ? Rule::GRAVITY_GROUP_UP : Rule::GRAVITY_UP; }
    Rule ruleDown() const { return groups ? Rule::GRAVITY_GROUP_DOWN : Rule::GRAVITY_DOWN; }

    zoltra::widgets::SuperImageButton& getUp() const { return *btnGravityUp; }
    zoltra::widgets::SuperImageButton& getDown() const { return *btnGravityDown; }
    zoltra::widgets::SuperImageButton& getNeutral() const { return *btnGravityNeutral; }
    zoltra::widgets::SuperImage& getOver() const { return *imgGravityOver; }
    zoltra::widgets::SuperImage& getBase() const { return *imgGravityBase; }

private:
    // A click on a button: refused (and taken) when no switch is allowed now; otherwise the rule
    // changes and the touch goes on.
    void attach(zoltra::widgets::SuperImageButton& button, bool up, bool down);

    platform::scene::Stage* stage;
    zoltra::widgets::SuperImage* imgGravityBase;
    zoltra::widgets::SuperImageButton* btnGravityUp;
    zoltra::widgets::SuperImageButton* btnGravityDown;
    zoltra::widgets::SuperImageButton* btnGravityNeutral;
    zoltra::widgets::SuperImage* imgGravityOver;
    // The level settles by groups: decided by the rule in force when the component is made.
    bool groups = false;
};

} // namespace tessaria6::scenes::ui
