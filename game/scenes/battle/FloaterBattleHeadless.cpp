/*
 * Stands in for the battle's visuals without drawing: it keeps a record of each floater, counts
 * requests by name and hands the callbacks of the would-be animations to completions_ instead of
 * calling them itself. Battle logic that waits for an animation thus goes on when its completion
 * is run. The counts can be read back through calls to see what was asked for.
 */
#include "game/scenes/battle/FloaterBattleHeadless.h"

namespace tessaria6::scenes {

// The returned view is the index in visuals, so the first floater is 0 and the second 1. An
// exploded floater is only marked, not removed, which keeps the other views valid. NONE gives -1,
// which must not be passed on as a view: cast to an index it becomes huge and at() throws.
int FloaterBattleHeadless::createVisual(EnemyFloater kind) {
    if (kind == EnemyFloater::NONE) return -1;
    Visual visual;
    visual.kind = kind;
    visuals.push_back(visual);
    return static_cast<int>(visuals.size()) - 1;
}

void FloaterBattleHeadless::setPosition(int view, Point position) {
    visuals.at(static_cast<std::size_t>(view)).position = position;
}

void FloaterBattleHeadless::explode(int view) {
    Visual& visual = visuals.at(static_cast<std::size_t>(view));
    visual.exploded = true;
    visual.shown = false;
    ++count("explode");
}

void FloaterBattleHeadless::talk(int view, const std::string& text) {
    visuals.at(static_cast<std::size_t>(view)).talk = text;
    ++count("talk");
}

void FloaterBattleHeadless::clearTalk() {
    for (Visual& visual : visuals) visual.talk.clear();
}

// Counts when the request is made, not when it completes: calls("zap") is already 1 while the
// first zap's callback still waits.
void FloaterBattleHeadless::later(const std::string& name, Callback done) {
    ++count(name);
    completions_.push(std::move(done));
}

void FloaterBattleHeadless::startAttack(int, Callback done) { later("startAttack", std::move(done)); }

void FloaterBattleHeadless::startBossIntroduction(int, Callback done) {
    later("startBossIntroduction", std::move(done));
}

void FloaterBattleHeadless::fireBossArrow(const tessaria::boards::Hexagon&, int, Callback impact, Callback finished) {
    // Both callbacks form one completion, so impact runs directly before finished and the arrow
    // counts once.
    later("fireBossArrow", [impact = std::move(impact), finished = std::move(finished)] {
        impact();
        finished();
    });
}

void FloaterBattleHeadless::scaleCombination(const tessaria::boards::Hexagon&, int, bool, Callback arrived) {
    later("scaleCombination", std::move(arrived));
}

void FloaterBattleHeadless::zap(int, bool, Callback arrived) { later("zap", std::move(arrived)); }

void FloaterBattleHeadless::gotPotion(const tessaria::boards::Hexagon&, Callback done) {
    later("gotPotion", std::move(done));
}

void FloaterBattleHeadless::destroySingle(int, int, Callback done) { later("destroySingle", std::move(done)); }
// The gravity forms count under names of their own, so calls("destroySingle") does not include
// them.
void FloaterBattleHeadless::destroySingleGravity(int, int, int, Callback done) {
    later("destroySingleGravity", std::move(done));
}
void FloaterBattleHeadless::destroySlayer(Callback done) { later("destroySlayer", std::move(done)); }
void FloaterBattleHeadless::destroySlayerGravity(int, Callback done) { later("destroySlayerGravity", std::move(done)); }
void FloaterBattleHeadless::destroyBerserk(Callback done) { later("destroyBerserk", std::move(done)); }
void FloaterBattleHeadless::randomScale(int, int, Callback done) { later("randomScale", std::move(done)); }
void FloaterBattleHeadless::randomScaleGravity(int, int, int, Callback done) {
    later("randomScaleGravity", std::move(done));
}
void FloaterBattleHeadless::rocks(int, Callback done) { later("rocks", std::move(done)); }
void FloaterBattleHeadless::potion(int, Callback done) { later("potion", std::move(done)); }
void FloaterBattleHeadless::invisible(int, Callback done) { later("invisible", std::move(done)); }
void FloaterBattleHeadless::invisibleNonAccumulative(int, Callback done) {
    later("invisibleNonAccumulative", std::move(done));
}
void FloaterBattleHeadless::nonPlayable(int, Callback done) { later("nonPlayable", std::move(done)); }
void FloaterBattleHeadless::nonPlayableNonAccumulative(int, Callback done) {
    later("nonPlayableNonAccumulative", std::move(done));
}

// Unlike the animations, this calls its handler at once, without going through completions_.
void FloaterBattleHeadless::floaterDestroyed(Point avatar) {
    ++count("floaterDestroyed");
    onFloaterDestroyed(avatar);
}

// Looks the name up without adding it, so a name never requested gives 0 and leaves calls_
// unchanged.
int FloaterBattleHeadless::calls(const std::string& name) const {
    const auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
}

} // namespace tessaria6::scenes
