#pragma once
// A bare board for the automatic player's tests: a grid, a chain dealing given colours (at
// random after them), and text pictures of the board's scales and tokens.
//
// A picture lists rows top to bottom, one character per column; cells that exist on the
// doubled-row grid only where row and column have the same parity, so the other positions are
// written '.'. 'B' 'R' 'G' 'P' blue, red, green, pink scales; 'o' an empty cell; 'x' a hidden
// cell; 'c' a cover token, 's' a skull token (both on empty cells).

#include "platform/core/Random.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/PlayChainGeneratorFeed.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace turktest {

using namespace tessaria::boards;

struct BareBoard {
    platform::Random random;
    BoardContext context{random};
    Board board;
    PlayChain chain;

    BareBoard(int rows, int cols, std::vector<ScaleKind> colours,
              PlayChainDescription::Type type = PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, std::uint64_t seed = 7)
        : random(seed), board(context, rows, cols),
          chain(std::make_unique<PlayChainGeneratorExternalFeed>(type, std::move(colours), random)) {
        board.set(chain);
        chain.nextChain();
    }

    // Lays the picture's content on the board (rows of the picture are board rows from 0).
    void draw(const std::vector<std::string_view>& picture) {
        for (int row = 0; row < static_cast<int>(picture.size()); ++row)
            for (int col = 0; col < static_cast<int>(picture[static_cast<std::size_t>(row)].size()); ++col) {
                Hexagon* cell = board.getHexagon(row, col);
                if (!cell) continue;
                switch (picture[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]) {
                case 'B': cell->take(ScaleKind::BLUE); break;
                case 'R': cell->take(ScaleKind::RED); break;
                case 'G': cell->take(ScaleKind::GREEN); break;
                case 'P': cell->take(ScaleKind::PINK); break;
                case 'x': cell->setVisible(false); break;
                case 'c': cell->setTrigger(Trigger::COVER_GOAL); break;
                case 's': cell->setTrigger(Trigger::SKULL_GOAL); break;
                default: break;
                }
            }
    }

    // Every cell's scale, token, visibility and the chain's next slot, as one text.
    std::string snapshot() const {
        std::string text = std::to_string(chain.getNext()) + ";";
        for (const Hexagon* cell : board.getAllHexagons())
            text += std::to_string(cell->getScaleKind().ordinal()) + "/" + std::to_string(cell->getTrigger().ordinal()) +
                    (cell->isVisible() ? "v" : "h") + " ";
        return text;
    }
};

} // namespace turktest
