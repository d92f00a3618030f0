/*
 * Counts conquered cells towards a goal and checks boards for the tokens such goals need. A
 * conquered cell passes through `validHexagon`, which compares token and scale kind, and raises
 * `count`; the progress, its text and `reached` are all derived from that count. The static
 * helpers scan a board without touching any goal. The registry at the end ties the type names used
 * in level files to the eight fixed-kind forms.
 */
#include "series/boards/GoalGenericCollect.h"

#include "platform/core/Log.h"
#include "series/boards/Board.h"

#include <algorithm>
#include <cassert>

namespace tessaria::boards {
namespace {

const platform::Logger collectLog{"GoalGenericCollect"};

template <class Test> int countCells(const Board& board, Test test) {
    // The range is taken from two calls, so `getAllHexagons` has to give the same container both
    // times. Presence is tested first, so `test` sees only present cells.
    return static_cast<int>(std::count_if(board.getAllHexagons().begin(), board.getAllHexagons().end(),
                                          [&](const Hexagon* h) { return Hexagon::isPresent(h) && test(*h); }));
}

} // namespace

GoalGenericCollect::GoalGenericCollect(Kind kind, ScaleKind scaleKind, Trigger trigger, int requiredCount)
    : kind(kind), scaleKind(scaleKind), trigger(trigger), requiredCount(requiredCount) {
    // Checked only in builds with assertions on.
    assert(!(kind == Kind::COLLECT && scaleKind == ScaleKind::ANY && trigger != Trigger::DEFAULT) &&
           "a collect goal of any kind counts cells without a token");
}

std::unique_ptr<Goal> GoalGenericCollect::cloneFrom(const Goal& goal) const {
    // The settings come from the argument, not from this goal, and the count starts at 0.
    return std::make_unique<GoalGenericCollect>(goal.getKind(), goal.getScaleKind(), goal.getTrigger(),
                                                goal.getRequiredScaleCount());
}

void GoalGenericCollect::copy(const Goal& goal) {
    if (goal.getKind() != kind) {
        collectLog.info("a {} goal cannot take the progress of a {} goal", platform::json::enumName(kind),
                        platform::json::enumName(goal.getKind()));
        return;
    }
    // Only the count is taken over; this goal keeps its own required number, so it may be reached
    // at once.
    count = goal.getCollectedScales();
}

bool GoalGenericCollect::equals(const Goal& other) const {
    // Progress is left out: two goals with different counts can be equal.
    return other.getKind() == kind && other.getRequiredScaleCount() == requiredCount &&
           other.getScaleKind() == scaleKind;
}

std::string GoalGenericCollect::getFormatedProgress() const {
    return std::to_string(count) + "/" + std::to_string(requiredCount);
}

float GoalGenericCollect::getProgress() const {
    if (requiredCount <= 0) return 1.0f;
    // Conquests beyond the requirement still count, so 7 of 5 gives a progress of 1 while the text
    // reads "7/5".
    return std::min(static_cast<float>(count) / static_cast<float>(requiredCount), 1.0f);
}

void GoalGenericCollect::hexagonConquered(const Hexagon& hexagon) {
    // The cell is judged by what it holds at the time of the call, so call this while its scale
    // and token are still in place.
    if (validHexagon(hexagon)) ++count;
}

bool GoalGenericCollect::validHexagon(const Hexagon& hexagon) const {
    // The token must match exactly: a goal with `DEFAULT` does not count a cell holding a capture
    // token, even when the scale kind fits.
    return hexagon.getTrigger() == trigger && (scaleKind == ScaleKind::ANY || scaleKind == hexagon.getScaleKind());
}

int GoalGenericCollect::getGoalCount(const Board& board, Trigger trigger) {
    return countCells(board, [&](const Hexagon& h) { return h.getTrigger() == trigger; });
}

int GoalGenericCollect::getGoalCount(const Board& board, Trigger trigger, ScaleKind scaleKind) {
    return countCells(board,
                      [&](const Hexagon& h) { return h.getTrigger() == trigger && h.getScaleKind() == scaleKind; });
}

std::optional<std::string> GoalGenericCollect::captureTokenWithoutScale(const Board& board) {
    for (const Hexagon* h : board.getAllHexagons())
        if (Hexagon::isPresent(h) && h->getTrigger() == Trigger::CAPTURE_GOAL && !h->isTaken())
            return "the capture token at row " + std::to_string(h->getRow()) + ", column " +
                   std::to_string(h->getCol()) + " lies on a cell without an opening scale";
    return std::nullopt;
}

} // namespace tessaria::boards

const platform::json::TypeRegistry<tessaria::boards::Goal>& platform::json::Polymorphic<tessaria::boards::Goal>::registry() {
    using namespace tessaria::boards;
    // Built once, on the first call, and shared by later ones.
    static const TypeRegistry<Goal> goals = [] {
        TypeRegistry<Goal> r;
        r.add<GoalCollect>(std::string(GoalCollect::jsonName))
            .add<GoalCapture>(std::string(GoalCapture::jsonName))
            .add<GoalCover>(std::string(GoalCover::jsonName))
            .add<GoalRock>(std::string(GoalRock::jsonName))
            .add<GoalSkull>(std::string(GoalSkull::jsonName))
            .add<GoalShadow>(std::string(GoalShadow::jsonName))
            .add<GoalFlower>(std::string(GoalFlower::jsonName))
            .add<GoalColoredMinion>(std::string(GoalColoredMinion::jsonName));
        return r;
    }();
    return goals;
}
