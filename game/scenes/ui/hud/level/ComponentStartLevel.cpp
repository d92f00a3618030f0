/*
 * Plays the opening of a level: a caption, a dragon head with flames and sound, and a panel of
 * icons for what the board holds. The constructor binds the actors and silences any earlier
 * opening; activate then sets up action sequences that run side by side. The first head's sequence
 * is the one that leads: it lights the flames, calls swapHeads and finally runs the continuation.
 * Caption and panel keep their own timing, and nothing waits for them.
 */
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudBoard.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "series/boards/Trigger.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::gfx::Color;
using platform::scene::Touchable;
using tessaria::boards::Trigger;

ComponentStartLevel::ComponentStartLevel(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    lblLevelID = &find<SuperLabel>(hud::LBL_LEVEL_ID);
    dragonHeadChamberID1 = &find<SuperImage>(hud::IMG_DRAGON_HEAD_CHAMBER_1);
    dragonHeadChamberID2 = &find<SuperImage>(hud::IMG_DRAGON_HEAD_CHAMBER_2);
    particlesFlameChamber = &find<SuperParticles>(hud::PART_FLAME_CHAMBER);
    particlesDragonFlameMouth = &find<SuperParticles>(hud::PART_DRAGON_FLAME_MOUTH);
    groupStartLevelInfo = &find<SuperGroup>(hud::GROUP_START_LEVEL_INFO);
    find<SuperImage>(*groupStartLevelInfo, hud::IMG_START_LEVEL_INFO_BACK);
    find<SuperImage>(*groupStartLevelInfo, hud::IMG_START_LEVEL_STAR);
    find<SuperImage>(*groupStartLevelInfo, hud::IMG_START_LEVEL_KEY);
    find<SuperImage>(*groupStartLevelInfo, hud::IMG_START_LEVEL_DOOR);
    // An opening that a restart cut short must not call back into the component it belonged to.
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             lblLevelID, dragonHeadChamberID1, dragonHeadChamberID2, groupStartLevelInfo}) {
        // Clearing the first head's actions also drops the continuation waiting at the end of its
        // sequence.
        actor->clearActions();
        actor->setVisible(false);
    }
    particlesFlameChamber->setVisible(false);
    particlesDragonFlameMouth->setVisible(false);
}

void ComponentStartLevel::activate(const std::string& caption, std::function<void()> continuation,
                                   float closingDelay) {
    const platform::scene::Actions a = actions();
    const float height = stage->getViewport().worldHeight() * HEIGHT_SHARE;
    const float width = stage->getViewport().worldWidth();
    // An earlier panel sequence is stopped here because showInfo returns early on a board without
    // icons, and would leave it running.
    groupStartLevelInfo->clearActions();
    groupStartLevelInfo->setVisible(false);

    lblLevelID->setTouchable(Touchable::disabled);
    lblLevelID->setText(caption);
    // The scale is set before the size is taken, since the preferred size depends on it.
    lblLevelID->setFontScale(CAPTION_FONT_SCALE);
    lblLevelID->setSize(lblLevelID->getPrefWidth(), lblLevelID->getPrefHeight());
    lblLevelID->invalidate();
    lblLevelID->clearActions();
    lblLevelID->pack();
    // Centred by hand: on a stage 1000 wide a caption of 200 starts at x 400.
    lblLevelID->setPosition(width * 0.5f - lblLevelID->getPrefWidth() * 0.5f, height - 37);
    lblLevelID->setColor(Color::WHITE);
    lblLevelID->setVisible(false);
    lblLevelID->toFront();
    // Hidden for a quarter of a second, the caption then appears white, takes its tint over one
    // second, rests and fades, gone after 2.45 seconds. Setting white first also brings back the
    // opacity that an earlier fade took away.
    lblLevelID->addAction(a.sequence(a.delay(0.25f), a.color(Color::WHITE), a.show(), a.color(CAPTION_TINT, 1.0f),
                                     a.delay(0.7f), a.fadeOut(0.5f), a.hide()));

    for (SuperImage* head : {dragonHeadChamberID1, dragonHeadChamberID2}) {
        head->setTouchable(Touchable::disabled);
        head->clearActions();
        head->setVisible(false);
    }
    const float headWidth = dragonHeadChamberID1->getWidth();
    // The head starts slightly left of its resting place and slides to x -4 whatever its width:
    // 200 wide, it starts at -16 and moves by 12.
    dragonHeadChamberID1->setPosition(-0.08f * headWidth, height - 270);
    dragonHeadChamberID1->toFront();
    dragonHeadChamberID2->setPosition(-0.08f * headWidth, height - 230);

    particlesFlameChamber->setTouchable(Touchable::disabled);
    particlesFlameChamber->setPosition(105, height + 15);
    particlesDragonFlameMouth->setTouchable(Touchable::disabled);
    particlesDragonFlameMouth->toFront();
    particlesDragonFlameMouth->setPosition(0.47f * headWidth, height + 30);

    // The flames and the sound wait for the 0.4 second slide to end. The actions capture this
    // component, so it must live until they have run or been cleared.
    dragonHeadChamberID1->addAction(a.sequence(
        a.show(), a.moveBy(0.08f * headWidth - 4, 0, 0.4f), a.run([this] {
            for (SuperParticles* flame : {particlesFlameChamber, particlesDragonFlameMouth}) {
                flame->toFront();
                flame->reset();
                flame->start();
                flame->setVisible(true);
            }
            lblLevelID->toFront();
            playSound(hud::SOUND_START_LEVEL);
        }),
        a.delay(HEAD_REST_SECONDS), a.run([this, headWidth] { swapHeads(headWidth); }), a.delay(closingDelay),
        a.run([continuation = std::move(continuation)] {
            // An empty continuation is allowed; the opening then just ends.
            if (continuation) continuation();
        })));
    showInfo();
}

void ComponentStartLevel::swapHeads(float headWidth) {
    const platform::scene::Actions a = actions();
    // The first head is only hidden, its actions left alone: its sequence still has to run the
    // closing delay and the continuation.
    dragonHeadChamberID1->setVisible(false);
    dragonHeadChamberID2->toFront();
    dragonHeadChamberID2->setVisible(true);
    // The second head rests for 0.2 seconds and slides out by its full width in 0.5: 200 wide, it
    // goes from -16 to -216. With a closing delay under 0.7 seconds the continuation runs before
    // it is gone.
    dragonHeadChamberID2->addAction(a.sequence(a.delay(0.2f), a.moveBy(-headWidth, 0, 0.5f), a.hide()));
    particlesFlameChamber->setVisible(false);
    particlesDragonFlameMouth->setVisible(false);
}

void ComponentStartLevel::showInfo() {
    const platform::scene::Actions a = actions();
    SuperGroup& panel = *groupStartLevelInfo;
    panel.setTouchable(Touchable::disabled);
    SuperImage& back = find<SuperImage>(panel, hud::IMG_START_LEVEL_INFO_BACK);
    struct Icon {
        SuperImage& image;
        Trigger trigger;
        float y;
    };
    const Icon icons[] = {{find<SuperImage>(panel, hud::IMG_START_LEVEL_STAR), Trigger::STAR, 6},
                          {find<SuperImage>(panel, hud::IMG_START_LEVEL_KEY), Trigger::KEY, 10},
                          {find<SuperImage>(panel, hud::IMG_START_LEVEL_DOOR), Trigger::LOCKED_DOOR, 2}};
    visibleImages.clear();
    float x = 0;
    for (const Icon& icon : icons) {
        // An icon is shown only if the board has its trigger. A missing one does not advance x, so
        // the rest close up without a hole.
        const bool shown = boardHasTrigger(host().getBoard(), icon.trigger);
        icon.image.setVisible(shown);
        if (!shown) continue;
        visibleImages.push_back(&icon.image);
        icon.image.setPosition(x, icon.y);
        x += icon.image.getWidth() + ICON_GAP;
    }
    // With nothing to announce, the panel with its background stays hidden.
    if (visibleImages.empty()) {
        panel.setVisible(false);
        return;
    }
    back.setVisible(true);
    // x ends one gap past the last icon, so that gap is taken off before centring. Were the gap
    // 10, two icons of 60 in a panel of 300 would span 130 and move by 85, leaving 85 free on
    // either side.
    const float shift = (panel.getWidth() - (x - ICON_GAP)) / 2;
    for (SuperImage* image : visibleImages) image->moveBy(shift, 0);

    panel.clearActions();
    panel.setPosition(PANEL_CENTRE_X, PANEL_CENTRE_Y, platform::gfx::Align::center);
    panel.toFront();
    panel.setVisible(false);
    // The alpha is restored first because the fade of an earlier opening leaves the panel
    // transparent. It appears after 0.7 seconds, stays for 1.5 and fades in 0.5, gone after 2.7 in
    // all.
    panel.addAction(a.sequence(a.alpha(1), a.delay(0.7f), a.show(), a.delay(1.5f), a.fadeOut(0.5f), a.hide()));
}

} // namespace tessaria6::scenes::ui
