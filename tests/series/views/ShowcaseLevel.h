#pragma once
// The showcase level of the display tests (every scale kind and token, restricted, closed and
// hidden cells): its board, chain and goals, set up as the level builder does for what the views
// show.

#include "game/LevelQyr.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/boards/Target.h"

#include <memory>
#include <string>

namespace viewstest {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;

// The level's board, chain and goals, set up as the level builder does for what the views show.
struct ShowcaseLevel {
    static inline const std::string FILE =
        std::string(TESSARIA_SOURCE_DIR) + "/tests/fixtures/levels/views-showcase.json";

    tessaria6::LevelQyr record;
    std::unique_ptr<Board> board;
    std::unique_ptr<tessaria::boards::PlayChain> chain;
    tessaria::boards::Target target;

    ShowcaseLevel(tessaria::boards::BoardContext& context, const platform::FileHandle& file)
        : record(tessaria6::LevelQyr::read(file)) {
        board = std::make_unique<Board>(context, record.rows, record.cols);
        board->hideCells(record.hidden);
        board->setNonPlayable(record.nonPlayable);
        for (const auto& t : record.initialScaleSet)
            if (Hexagon* h = board->getHexagon(t.row, t.col); Hexagon::isPresent(h) && t.getScaleKind()) h->take(*t.getScaleKind());
        for (const auto& t : record.restriction)
            if (Hexagon* h = board->getHexagon(t.row, t.col); Hexagon::isPresent(h) && t.getScaleKind())
                h->setRestricted(*t.getScaleKind());
        for (const auto& t : record.triggers)
            if (Hexagon* h = board->getHexagon(t.row, t.col); Hexagon::isPresent(h) && t.getTrigger()) h->setTrigger(*t.getTrigger());
        chain = std::make_unique<tessaria::boards::PlayChain>(
            tessaria::boards::PlayChainGenerator::create(*record.playChainDescription, context));
        board->set(*chain);
        for (auto& goal : record.goals) target.addGoal(std::move(goal));
    }
};

} // namespace viewstest
