/*
 * Places and updates the turn counters for floods and the pit. The flood base class takes its
 * actor names and coordinates from a Layout given by each subclass, starts hidden, and on
 * activate() remembers a generator, shows itself, moves clear of the goal frame and reads the
 * turns left. Later calls of refresh() read the same generator again. The pit counter keeps no
 * source: its caller passes the number each time.
 */
#include "game/scenes/ui/hud/level/ComponentCounters.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "series/generators/GeneratorFlood.h"

#include <algorithm>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;

ComponentFloodCounterBase::ComponentFloodCounterBase(BoardUI& ui, const Layout& layout)
    : Component(ui), layout(layout), stage(&stageUI()) {
    // The actors must be found before counterX() is called, as it reads the widths of the bar and
    // the figure's label.
    imgBar = &find<SuperImage>(layout.bar);
    lblFloodCounter = &find<SuperLabel>(layout.counter);
    lblFloodDescription = &find<SuperLabel>(layout.description);
    imgBar->setVisible(false);
    lblFloodCounter->setVisible(false);
    lblFloodDescription->setVisible(false);
    lblFloodDescription->setWrap(true);
    imgBar->setPosition(layout.barX, layout.barY);
    lblFloodCounter->setAlignment(platform::gfx::Align::right);
    lblFloodCounter->setPosition(counterX(), layout.counterY);
    lblFloodDescription->setPosition(layout.descriptionX, layout.descriptionY);
    // The description keeps to the left of the figure's room.
    lblFloodDescription->setWidth(std::min(lblFloodDescription->getWidth(), counterX() - layout.descriptionX));
}

// With barX = 1340, a bar 400 wide and a label 100 wide this is 1340 + 400 - 11 - 10 - 100 = 1619.
// The label then ends at 1719, 21 units inside the bar's right end.
float ComponentFloodCounterBase::counterX() const {
    return layout.barX + imgBar->getWidth() - BAR_RIM - FIGURE_MARGIN - lblFloodCounter->getWidth();
}

void ComponentFloodCounterBase::activate(const tessaria::generators::GeneratorFlood& flood) {
    // The generator is borrowed and must outlive its use here, since each later refresh() reads it
    // through this pointer.
    generator = &flood;
    imgBar->setVisible(true);
    lblFloodCounter->setVisible(true);
    lblFloodDescription->setVisible(true);
    if (const auto* frame = host().getStage().getRoot().findActor(hud::IMG_GOAL_REFERENCE_BAR)) standClearOf(*frame);
    refresh();
}

void ComponentFloodCounterBase::standClearOf(const platform::scene::Actor& frame) {
    const bool beside = frame.getX() + frame.getWidth() + FRAME_GAP <= layout.barX;
    // With barX = 1340, a frame ending at 1300 needs 1312 and leaves the counter in place. One
    // ending at 1400 needs 1412, so the counter drops: with the frame at y = 880 and a bar 90
    // high, by 940 + 90 - 868 = 162, which puts the bar's top at 868. The drop is taken from the
    // layout, not from the current place, so repeated calls do not add up.
    const float drop = beside ? 0 : layout.barY + imgBar->getHeight() - (frame.getY() - FRAME_GAP);
    imgBar->setPosition(layout.barX, layout.barY - drop);
    lblFloodCounter->setPosition(counterX(), layout.counterY - drop);
    lblFloodDescription->setPosition(layout.descriptionX, layout.descriptionY - drop);
}

void ComponentFloodCounterBase::refresh() {
    // Before activate() there is no generator, and a hidden bar is left as it is, so calling this
    // at any time does no harm.
    if (generator != nullptr && imgBar->isVisible()) refresh(generator->getTurnsForNextWave());
}

void ComponentFloodCounterBase::refresh(int turns) {
    lblFloodCounter->setText(hud::fill(host().message(hud::MSG_FLOOD_TURNS), turns));
}

ComponentFloodCounter::ComponentFloodCounter(BoardUI& ui)
    : ComponentFloodCounterBase(ui, {hud::IMG_FLOOD_BAR, hud::LBL_FLOOD_COUNTER, hud::LBL_FLOOD_DESCRIPTION, 1340, 940,
                                     975, 1373, 950}) {}

ComponentFloodMinionCounter::ComponentFloodMinionCounter(BoardUI& ui)
    : ComponentFloodCounterBase(ui, {hud::IMG_FLOOD_MINION_BAR, hud::LBL_FLOOD_MINION_COUNTER,
                                     hud::LBL_FLOOD_MINION_DESCRIPTION, 1260, 950, 975, 1280, 953}) {}

ComponentPitCounter::ComponentPitCounter(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    imgBar = &find<SuperImage>(hud::IMG_PIT_BAR);
    lblPitCounter = &find<SuperLabel>(hud::LBL_PIT_COUNTER);
    lblPitDescription = &find<SuperLabel>(hud::LBL_PIT_DESCRIPTION);
    partPitCounter = &find<SuperParticles>(hud::PART_PIT_COUNTER);
    imgBar->setVisible(false);
    lblPitCounter->setVisible(false);
    lblPitDescription->setVisible(false);
    partPitCounter->setVisible(false);
    lblPitDescription->setWrap(true);
    imgBar->setPosition(1540, 540);
    lblPitCounter->setPosition(1733, 625);
    lblPitDescription->setPosition(1615, 667);
    partPitCounter->setPosition(1615, 670);
    lblPitCounter->setColor(normalColor);
}

void ComponentPitCounter::activate(int enemyTurnsLeft) {
    imgBar->setVisible(true);
    lblPitCounter->setVisible(true);
    lblPitDescription->setVisible(true);
    partPitCounter->setVisible(true);
    refresh(enemyTurnsLeft);
}

void ComponentPitCounter::refresh(int enemyTurnsLeft) {
    lblPitCounter->setText(hud::fill(host().message(hud::MSG_PIT_TURNS), enemyTurnsLeft));
    // Four turns left still show the normal colour; three or fewer show the alert one. It is
    // chosen at each refresh, so a number that rises again gets the normal colour back.
    lblPitCounter->setColor(enemyTurnsLeft > ALERT_AT ? normalColor : alertColor);
}

} // namespace tessaria6::scenes::ui
