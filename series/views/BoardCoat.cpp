/*
 * Draws the trigger glyphs of the board's cells in a group of their own, through copies of the
 * cell views taken from views. There is one copy for each entry of getAllHexagons, paired by
 * position, and none exist until attach has set the board. Each draw first brings the copies up to
 * date with the real views.
 */
#include "series/views/BoardCoat.h"

#include "series/views/ViewContext.h"

namespace tessaria::views {

using boards::Hexagon;
using DrawFlags = HexagonView::DrawFlags;

BoardCoatGlyphs::~BoardCoatGlyphs() { freeTriggerSurrogates(); }

boards::Trigger BoardCoatGlyphs::coatTrigger(const Hexagon& hexagon) {
    return !hexagon.isTaken() && !hexagon.isOccupiedByTrigger() ? hexagon.getTrigger() : boards::Trigger::DEFAULT;
}

void BoardCoatGlyphs::attach(boards::Board& b) {
    board = &b;
    freeTriggerSurrogates();
    createTriggerSurrogates();
}

void BoardCoatGlyphs::freeTriggerSurrogates() {
    // Clearing the list after the release lets dispose and the destructor both come here without
    // releasing a copy twice.
    for (HexagonView* copy : triggerSurrogates) views.release(copy);
    triggerSurrogates.clear();
}

void BoardCoatGlyphs::dispose() {
    freeTriggerSurrogates();
    remove();
}

void BoardCoatGlyphs::follow(HexagonView& copy, const Hexagon& hexagon) {
    copy.getHexagon()->setTrigger(coatTrigger(hexagon));
    const HexagonView* real = HexagonView::of(&hexagon);
    // Without a real view there is nothing to mimic, so the copy draws nothing.
    if (real == nullptr) {
        copy.drawFlags = DrawFlags::none;
        return;
    }
    views.mimicInStage(copy, *real);
    // The copy shows the glyph group only while its real view shows it: a token a decoration
    // moves (its real view's glyph group off) is drawn by the decoration alone.
    copy.drawFlags = (real->drawFlags & DrawFlags::glyph) != 0 ? DrawFlags::glyph : DrawFlags::none;
}

void BoardCoatGlyphs::createTriggerSurrogates() {
    if (board == nullptr) return;
    const auto& cells = board->getAllHexagons();
    triggerSurrogates.reserve(cells.size());
    for (Hexagon* hexagon : cells) {
        HexagonView* copy = views.newEntry();
        copy->setTouchable(platform::scene::Touchable::disabled);
        // Absent cells get a copy too, which keeps the copies in step with the cells by position.
        triggerSurrogates.push_back(copy);
        if (Hexagon::isPresent(hexagon)) follow(*copy, *hexagon);
        addActor(*copy);
    }
}

void BoardCoatGlyphs::updateTriggerSurrogates() {
    if (board == nullptr) return;
    const auto& cells = board->getAllHexagons();
    // A changed cell count rebuilds all copies; otherwise the index below could run past the list.
    if (triggerSurrogates.size() != cells.size()) attach(*board);
    std::size_t i = 0;
    for (Hexagon* hexagon : cells) {
        HexagonView* copy = triggerSurrogates[i++];
        if (Hexagon::isPresent(hexagon))
            follow(*copy, *hexagon);
        else
            copy->drawFlags = DrawFlags::none;
    }
}

void BoardCoatGlyphs::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    updateTriggerSurrogates();
    Group::draw(batch, parentAlpha);
}

} // namespace tessaria::views
