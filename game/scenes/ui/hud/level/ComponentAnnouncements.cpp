/*
 * Drives two banners by queuing scene actions on actors looked up by name. Each constructor leaves
 * its group hidden and untouchable; show() then sets the text, places the group and queues one
 * sequence that reveals it and ends by hiding it again. The mission banner lets touches through
 * while its sequence runs and passes them to the callback given at construction. The actors belong
 * to the stage, so the components hold plain pointers to them.
 */
#include "game/scenes/ui/hud/level/ComponentAnnouncements.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {
const platform::Logger announcementsLog{"ComponentAnnounceMission"};
} // namespace

ComponentAnnounceMission::ComponentAnnounceMission(BoardUI& ui, std::function<void()> missions)
    : Component(ui), stage(&stageUI()), onMissions(std::move(missions)) {
    group = &find<SuperGroup>(hud::GROUP_ANNOUNCE_MISSION);
    lblAnnounceMission = &find<SuperLabel>(*group, hud::LBL_ANNOUNCE_MISSION);
    imgAnnounceMission = &find<SuperImage>(*group, hud::IMG_ANNOUNCE_MISSION);
    lblAnnounceMission->setTouchable(Touchable::disabled);
    imgAnnounceMission->setTouchable(Touchable::disabled);
    group->setTouchable(Touchable::disabled);
    // The actors can outlast a component, so a listener left by an earlier banner, which would
    // call into that banner, is taken off here.
    UIListener::removeListeners(*group);
    lblAnnounceMission->setWrap(true);
    lblAnnounceMission->setText(host().message(hud::MSG_ANNOUNCE_MISSION_INITIAL));
    lblAnnounceMission->setVisible(false);
    group->clearActions();
    group->setVisible(false);
}

// A mission whose name() is "dawn" gives "mission.dawn.caption".
std::string ComponentAnnounceMission::captionKey(const Mission& mission) {
    return "mission." + std::string(mission.name()) + ".caption";
}

void ComponentAnnounceMission::hide() {
    displayed = false;
    // A sequence still queued would show the group again at its own show() step, so it goes before
    // the group is hidden.
    group->clearActions();
    group->setVisible(false);
}

void ComponentAnnounceMission::show(const Mission& mission) {
    const platform::scene::Actions a = actions();
    displayed = true;
    group->setTouchable(Touchable::disabled);
    HudTouchListener::attach(*group, [this] { gotoMissions(); });
    std::string text;
    // A platform::Error raised while filling the pattern is logged, and the bare caption stands in
    // for the full sentence.
    try {
        text = platform::CheckedFormat::of(host().message(hud::MSG_ANNOUNCE_MISSION),
                                           host().message(captionKey(mission)));
    } catch (const platform::Error& e) {
        announcementsLog.error("{}", e.what());
        text = host().message(captionKey(mission));
    }
    const float w = group->getWidth(), h = group->getHeight();
    // after() holds this sequence behind actions already on the group. The banner starts at x =
    // -w, just off the left edge, and slides by w to x = 0; with h = 200 its y is 1200 - 200 - 150
    // = 850. Alpha is set to 1 first because the closing fade of an earlier run leaves it at 0.
    // The timed steps add up to 2 + 0.5 + 0.7 + 8 * 0.5 + 5 + 0.5 = 12.7 seconds.
    group->addAction(a.after(a.sequence(
        a.touchable(Touchable::enabled), a.moveTo(-w, 1200 - h - TOP_MARGIN), a.run([this, text] {
            lblAnnounceMission->setVisible(true);
            group->toFront();
            lblAnnounceMission->setText(text);
        }),
        a.alpha(1), a.delay(2.0f), a.show(), a.run([this] { playSound(hud::SOUND_ANNOUNCE_MISSION); }),
        a.moveBy(w, 0, 0.5f, Interpolation::smoother), a.delay(0.7f),
        a.sequence(a.alpha(1), a.repeat(8, a.sequence(a.fadeOut(0.25f), a.fadeIn(0.25f)))), a.delay(5.0f),
        a.fadeOut(0.5f), a.touchable(Touchable::disabled), a.hide())));
}

ComponentBoardArrowOverflow::ComponentBoardArrowOverflow(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(hud::GROUP_ARROW_OVERFLOW);
    lblTitle = &find<SuperLabel>(*group, hud::LBL_ARROW_OVERFLOW_TITLE);
    imgTitle = &find<SuperImage>(*group, hud::IMG_ARROW_OVERFLOW_TITLE);
    group->setTouchable(Touchable::disabled);
    group->setVisible(false);
    // The width comes before the image is placed, since the image is centred on half of it: 1920 /
    // 2 = 960.
    group->setWidth(WIDTH);
    lblTitle->setWidth(WIDTH);
    lblTitle->setPosition(0, 0);
    imgTitle->setPosition(group->getWidth() / 2, 25, platform::gfx::Align::center);
}

void ComponentBoardArrowOverflow::hide() {
    displayed = false;
    group->setVisible(false);
}

void ComponentBoardArrowOverflow::show(const std::string& text) {
    const platform::scene::Actions a = actions();
    // A call during an earlier run restarts the banner: the old moves are dropped and the position
    // is set afresh, so the drops do not add up.
    group->clearActions();
    group->setVisible(false);
    lblTitle->setText(text);
    // A world 2400 wide gives x = (2400 - 1920) * 0.5 = 240; at 1920 it is 0.
    group->setPosition((stage->getViewport().worldWidth() - group->getWidth()) * 0.5f, Y);
    group->toFront();
    group->setOrigin(platform::gfx::Align::center);
    platform::gfx::Color color = group->getColor();
    // The fade-in needs a transparent start; the group falls from 940 to 890 while it appears.
    color.a = 0;
    group->setColor(color);
    group->setVisible(true);
    group->addAction(a.sequence(a.parallel(a.moveBy(0, -DROP, 0.5f, Interpolation::swing), a.fadeIn(0.5f)),
                                a.delay(2.0f), a.hide()));
}

} // namespace tessaria6::scenes::ui
