#pragma once
// Two banners of the interface stage, both made hidden with every level:
//  - ComponentAnnounceMission: slides in from the left edge naming a mission newly open, blinks,
//    and asks to leave for the missions screen when it is touched;
//  - ComponentBoardArrowOverflow: a full-width title line that drops in near the top, holds two
//    seconds and goes.

#include "game/campaign/Mission.h"
#include "game/scenes/ui/hud/Component.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"

#include <functional>
#include <string>

namespace tessaria6::scenes::ui {

class ComponentAnnounceMission : public Component {
public:
    // The banner's top stands this far under the top of the 1200-unit stage.
    static constexpr float TOP_MARGIN = 150;

    // `onMissions`: the question before leaving for the missions.
    ComponentAnnounceMission(BoardUI& ui, std::function<void()> onMissions);

    void hide() override;
    virtual void show(const Mission& mission);
    void gotoMissions() { onMissions(); }
    // The message key of a mission's caption.
    static std::string captionKey(const Mission& mission);

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperLabel& getLabel() const { return *lblAnnounceMission; }

private:
    platform::scene::Stage* stage;
    std::function<void()> onMissions;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblAnnounceMission;
    zoltra::widgets::SuperImage* imgAnnounceMission;
};

class ComponentBoardArrowOverflow : public Component {
public:
    static constexpr float WIDTH = 1920, Y = 940, DROP = 50;

    explicit ComponentBoardArrowOverflow(BoardUI& ui);

    void hide() override;
    virtual void show(const std::string& text);

    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperLabel& getLabel() const { return *lblTitle; }

private:
    platform::scene::Stage* stage;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblTitle;
    zoltra::widgets::SuperImage* imgTitle;
};

} // namespace tessaria6::scenes::ui
