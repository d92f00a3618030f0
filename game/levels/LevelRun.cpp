#include "game/levels/LevelRun.h"

#include "game/turk/AdvancedTurk.h"
#include "platform/core/json/Record.h"

#include <fmt/format.h>

namespace tessaria6::levels {

using tessaria::boards::Hexagon;

Hexagon* RandomPlayer::choose(HeadlessLevel& level) {
    tessaria::boards::Board& board = level.board();
    const tessaria::boards::PlayChain& chain = level.playChain();
    const int remaining = chain.getChainSize() - chain.getNext();
    std::vector<Hexagon*> choices;
    for (Hexagon* cell : board.getAllHexagons())
        if (level.mainVM().canPlayOn(*cell) && board.canStartChain(cell, remaining)) choices.push_back(cell);
    if (choices.empty()) return nullptr;
    return choices[static_cast<std::size_t>(random_.nextInt(static_cast<int>(choices.size())))];
}

TurkPlayer::TurkPlayer(HeadlessLevel& level, std::uint64_t seed)
    : random_(seed ^ 0x7a1c0ffeeULL), fallback_(seed) {
    rebuild(level);
}

TurkPlayer::~TurkPlayer() = default;

void TurkPlayer::rebuild(HeadlessLevel& level) {
    // The turk keeps a table of the grid: a board that grew needs a new one.
    turk_ = std::make_unique<turk::AdvancedTurk>(level.board(), level.models().target, random_);
    turk_->scoresCampaignTokens = true;
    rows_ = level.board().getRows();
}

Hexagon* TurkPlayer::choose(HeadlessLevel& level) {
    const tessaria::boards::PlayChain& chain = level.playChain();
    if (chain.inFirstPlay()) {
        if (level.board().getRows() != rows_) rebuild(level);
        planned_.clear();
        turk_->findValidPlays();
        turk_->analyze();
        const auto& play = turk_->getPlay();
        if (!play.isNone()) {
            Hexagon* start = level.board().getHexagon(play.hexagon->getRow(), play.hexagon->getCol());
            if (!play.topology->walk(level.board(), start, planned_)) planned_.clear();
        }
    }
    const auto next = static_cast<std::size_t>(chain.getNext());
    if (next < planned_.size() && level.mainVM().canPlayOn(*planned_[next])) return planned_[next];
    planned_.clear();
    return fallback_.choose(level);
}

std::string RunOutcome::describe() const {
    std::string text;
    switch (end) {
    case End::WIN: text = "outcome: win\n"; break;
    case End::LOSS: text = fmt::format("outcome: loss {}\n", platform::json::enumName(lost)); break;
    case End::TURN_LIMIT: text = "outcome: unfinished (turn limit)\n"; break;
    case End::NO_MOVE: text = "outcome: unfinished (no cell to click)\n"; break;
    case End::HUNG: text = "outcome: unfinished (the controller hung)\n"; break;
    }
    text += fmt::format("turns: {}\nclicks: {}\nlevel time: {}.{:03} s\n", turns, clicks, levelMillis / 1000,
                        levelMillis % 1000);
    return text;
}

RunOutcome runLevel(HeadlessLevel& level, LevelPlayer& player, int maxTurns,
                    const std::function<void(const Hexagon&)>& onClick) {
    RunOutcome outcome;
    auto finish = [&](RunOutcome::End end) {
        outcome.end = end;
        outcome.lost = level.board().getLostCondition();
        outcome.turns = level.host().plays;
        outcome.levelMillis = level.host().elapsedMillis;
        return outcome;
    };
    if (!level.settle()) return finish(RunOutcome::End::HUNG);
    for (;;) {
        if (level.isWon()) return finish(RunOutcome::End::WIN);
        if (level.isLost()) return finish(RunOutcome::End::LOSS);
        if (level.host().plays >= maxTurns) return finish(RunOutcome::End::TURN_LIMIT);
        Hexagon* cell = player.choose(level);
        if (cell == nullptr) return finish(RunOutcome::End::NO_MOVE);
        if (onClick) onClick(*cell);
        ++outcome.clicks;
        if (!level.click(*cell)) return finish(RunOutcome::End::HUNG);
    }
}

} // namespace tessaria6::levels
