/*
 * Stands in for the display by recording: a view is an index into `visuals`, and calls write to
 * that entry or raise a tally by name. Animations hand their callbacks to `later`, which queues
 * them until the owner ticks. `clear` empties the list, so indices handed out before it no longer
 * hold.
 */
#include "game/battle/FloaterBattleHeadless.h"

namespace tessaria6::scenes {

int FloaterBattleHeadless::createVisual(EnemyFloater kind) {
    // The -1 must not come back as a view: cast to size_t it becomes a huge index, and `at` throws
    // std::out_of_range.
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

void FloaterBattleHeadless::later(const std::string& name, Callback done) {
    // Tallied when asked for, so `calls` already counts an animation still waiting for its tick.
    ++count(name);
    completions_.push(std::move(done));
}

void FloaterBattleHeadless::startAttack(int, Callback done) { later("startAttack", std::move(done)); }

void FloaterBattleHeadless::startBossIntroduction(int, Callback done) {
    later("startBossIntroduction", std::move(done));
}

void FloaterBattleHeadless::fireBossArrow(const tessaria::boards::Hexagon&, int, Callback impact, Callback finished) {
    // Both callbacks share one completion: the impact is handled before `finished`, within the
    // same tick.
    later("fireBossArrow", [impact = std::move(impact), finished = std::move(finished)] {
        impact();
        finished();
    });
}

void FloaterBattleHeadless::floaterDestroyed(Point avatar) {
    ++count("floaterDestroyed");
    onFloaterDestroyed(avatar);
}

int FloaterBattleHeadless::calls(const std::string& name) const {
    const auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
}

} // namespace tessaria6::scenes
