// What a cell shows when a scale and a token share it, looked at on the screen as a player sees
// it, on 1-3, the level that teaches the cover marks. A scale laid on a mark through clicks, and
// then every token a scale can lie with, each under every colour, must leave at least half of the
// scale's own pixels as they are on a plain cell. And the magenta scale's cut is told apart at a
// glance from every other scale's and every token's outline.
//
// Saved in <build dir>/screenshots/: cell-art-cover-1-3.png (the chain laid on the marks),
// cell-art-token-<TOKEN>.png (each token under the seven colours) and cell-art-outlines.png
// (the scales' and the tokens' pictures side by side).

#include "SmokeGame.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "platform/gfx/Pixmap.h"
#include "series/boards/Board.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/ViewNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace tessaria6;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::views::HexagonView;

namespace {

using Pixel = std::pair<int, int>;

// The window pixels that show the inside of a cell's stone face (its bevel left out), so that no
// neighbour's pixel is counted.
std::vector<Pixel> facePixels(const HexagonView& view) {
    const auto& stage = *view.getStage();
    std::set<Pixel> pixels;
    // The face: tips at x 11.7 and 120.3, top and bottom edges 47 from the middle (y 57).
    for (float x = 12; x <= 120; x += 0.5f)
        for (float y = 10; y <= 104; y += 0.5f) {
            const float dy = std::abs(y - 57);
            const float reach = 47 * std::min({1.0f, (x - 11.7f) / 28.9f, (120.3f - x) / 28.9f});
            if (dy > reach) continue;
            const auto screen = stage.stageToScreenCoordinates(view.localToStageCoordinates({x, y}));
            pixels.emplace(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
        }
    return {pixels.begin(), pixels.end()};
}

float distance(const platform::gfx::Pixmap& a, const platform::gfx::Pixmap& b, const Pixel& p) {
    const auto ca = a.getColor(p.first, p.second), cb = b.getColor(p.first, p.second);
    return 255 * std::sqrt((ca.r - cb.r) * (ca.r - cb.r) + (ca.g - cb.g) * (ca.g - cb.g) + (ca.b - cb.b) * (ca.b - cb.b));
}

// A pixel belongs to the scale when laying the scale changes it this much (0 to 441), and still
// shows the scale when a token beside it leaves it this close to what the scale alone shows.
constexpr float SCALE_CHANGE = 40;
constexpr float STILL_SHOWN = 24;

// The share of the scale's own pixels (those that differ between `bare` and `scale`) that look
// the same in `both` as in `scale`.
float shownShare(const std::vector<Pixel>& face, const platform::gfx::Pixmap& bare, const platform::gfx::Pixmap& scale,
                 const platform::gfx::Pixmap& both) {
    int own = 0, shown = 0;
    for (const Pixel& p : face) {
        if (distance(bare, scale, p) <= SCALE_CHANGE) continue;
        ++own;
        if (distance(both, scale, p) <= STILL_SHOWN) ++shown;
    }
    return own == 0 ? 0.0f : static_cast<float>(shown) / static_cast<float>(own);
}

struct Game : smoke::Run {
    Game() : Run("cell-art") {}
    scenes::BoardHub* hub = nullptr;

    // 1-3 from its file, its tip read, the board waiting for the first click.
    void open() {
        player("Ilse");
        game.getRandom().game.setSeed(5);
        scenes::SceneBoard& scene = play(smoke::LEVELS / "1-3.json", 1, 3);
        hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        ASSERT_TRUE(driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
        driver->step(30, smoke::FRAME);
        auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(scenes::ui::BoardUI::ComponentType::MULTI_BOX);
        ASSERT_TRUE(tips.getGroup().isVisible());
        click(tips.getOk());
        ASSERT_TRUE(driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME));
    }
    // The screen with the pointer off the board, so that no cell is lit for it; the cells shown
    // as a player sees them between two clicks, not lit as where the chain may go on.
    platform::gfx::Pixmap look(const std::vector<Hexagon*>& cells, const std::string& name = {}) {
        driver->moveTo(2, 2);
        for (Hexagon* cell : cells) cell->setAdjacent(false);
        driver->step(2, smoke::FRAME);
        return name.empty() ? driver->screenshot(platform::FileHandle(smoke::SHOTS / "cell-art-scratch.png"), smoke::FRAME)
                            : driver->screenshot(platform::FileHandle(smoke::SHOTS / (name + ".png")), smoke::FRAME);
    }
};

Hexagon* cellAt(scenes::BoardHub& hub, int row, int col) {
    Hexagon* cell = hub.board().getHexagon(row, col);
    return Hexagon::isPresent(cell) ? cell : nullptr;
}

} // namespace

// On 1-3 the dealt chain is laid by clicks along the marks of the left column, one scale on each:
// each marked cell shows its scale as a plain cell would show it.
TEST(CellArtSmoke, AChainLaidOnTheCoverMarksOfTheTeachingLevelShowsItsScales) {
    Game g;
    ASSERT_NO_FATAL_FAILURE(g.open());
    std::vector<Hexagon*> marks;
    for (int row : {2, 4, 6}) {
        Hexagon* cell = cellAt(*g.hub, row, 2);
        ASSERT_NE(cell, nullptr) << row;
        ASSERT_EQ(cell->getTrigger(), Trigger::COVER_GOAL) << row;
        marks.push_back(cell);
    }
    for (Hexagon* mark : marks) ASSERT_TRUE(g.clickCell(*g.hub, *mark));
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.hub->isWaitingForClick(); }, 1200, smoke::FRAME));
    g.driver->step(30, smoke::FRAME);
    std::vector<ScaleKind> laid;
    for (Hexagon* mark : marks) {
        // Three of one colour would have been conquered, and the marks with them.
        ASSERT_TRUE(mark->isTaken()) << "the seed dealt a chain of one colour; the run needs another";
        ASSERT_EQ(mark->getTrigger(), Trigger::COVER_GOAL);
        laid.push_back(mark->getScaleKind());
    }
    const platform::gfx::Pixmap both = g.look(marks, "cell-art-cover-1-3");
    // The same cells with their scales and no marks, then bare.
    for (Hexagon* mark : marks) mark->setTrigger(Trigger::DEFAULT);
    const platform::gfx::Pixmap scale = g.look(marks);
    for (Hexagon* mark : marks) mark->release();
    const platform::gfx::Pixmap bare = g.look(marks);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        marks[i]->setTrigger(Trigger::COVER_GOAL);
        marks[i]->take(laid[i]);
        const float share = shownShare(facePixels(*HexagonView::of(marks[i])), bare, scale, both);
        EXPECT_GE(share, 0.5f) << "a " << laid[i].name() << " scale on the mark at " << marks[i]->getRow() << ","
                               << marks[i]->getCol() << " shows " << share << " of its pixels";
    }
}

// Every token that can lie under a scale, on seven cells of 1-3 apart from one another, each
// with another colour on it.
TEST(CellArtSmoke, EveryTokenThatSharesACellWithAScaleLeavesAtLeastHalfOfTheScaleInSight) {
    Game g;
    ASSERT_NO_FATAL_FAILURE(g.open());
    const std::vector<ScaleKind> colours{ScaleKind::BLUE, ScaleKind::RED,  ScaleKind::GREEN, ScaleKind::PINK,
                                         ScaleKind::ORANGE, ScaleKind::MAGENTA, ScaleKind::ANY};
    // Plain free cells, none a neighbour of another, so that each cell's pixels are its own.
    std::vector<Hexagon*> cells;
    for (Hexagon* cell : g.hub->board().getAllHexagons()) {
        if (cells.size() == colours.size()) break;
        if (!cell->isVisible() || !cell->isPlayable() || cell->isTaken() || cell->getTrigger() != Trigger::DEFAULT)
            continue;
        const bool apart = std::all_of(cells.begin(), cells.end(), [&](const Hexagon* other) {
            return std::abs(other->getRow() - cell->getRow()) > 2 || std::abs(other->getCol() - cell->getCol()) > 1;
        });
        if (apart) cells.push_back(cell);
    }
    ASSERT_EQ(cells.size(), colours.size());
    const platform::gfx::Pixmap bare = g.look(cells);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->take(colours[i]);
    const platform::gfx::Pixmap scale = g.look(cells);
    std::vector<std::vector<Pixel>> faces;
    for (Hexagon* cell : cells) faces.push_back(facePixels(*HexagonView::of(cell)));

    // A scale can lie on every token but those that fill their cell. The coloured minion is the
    // scale itself, drawn as a creature in its colour; no level of the campaign has one.
    std::set<Trigger> tried;
    for (Trigger token : Trigger::VALUES) {
        Hexagon probe;
        probe.setTrigger(token);
        if (token == Trigger::DEFAULT || token == Trigger::COLORED_MINION_GOAL || probe.isOccupiedByTrigger()) continue;
        tried.insert(token);
        for (Hexagon* cell : cells) cell->setTrigger(token);
        const platform::gfx::Pixmap both = g.look(cells, "cell-art-token-" + std::string(token.name()));
        float least = 1;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const float share = shownShare(faces[i], bare, scale, both);
            least = std::min(least, share);
            EXPECT_GE(share, 0.5f) << "a " << colours[i].name() << " scale with the token " << token.name() << " shows "
                                   << share << " of its pixels";
        }
        std::printf("with the token %s, at least %.2f of each scale shows\n", std::string(token.name()).c_str(), least);
        for (Hexagon* cell : cells) cell->setTrigger(Trigger::DEFAULT);
    }
    // Among them every token the campaign's levels lay where a scale can go.
    for (Trigger token : {Trigger::COVER_GOAL, Trigger::CAPTURE_GOAL, Trigger::CHEST, Trigger::STAR, Trigger::KEY,
                          Trigger::BOMB, Trigger::ARROW_UP, Trigger::ARROW_DOWN, Trigger::FLOWER_GOAL,
                          Trigger::ARROW_BOSS_QYR6, Trigger::LUCKY_GOLDEN})
        EXPECT_TRUE(tried.contains(token)) << token.name();
}

// Two outlines are one at a glance when, seen from their middles, their reach differs by less
// than this (the root mean square of the difference, as shares of their mean reach), as two
// round shapes do, or when their reach rises and falls together this closely (the correlation),
// as two stars' do with their points in the same directions.
constexpr double SAME_REACH = 0.1;
constexpr double SAME_POINTS = 0.8;

// The pictures the board draws its scales and tokens from, shown side by side on the screen, each
// outline against the magenta scale's. The magenta scale's cut shares its outline with no other
// scale and no token, the star least of all.
TEST(CellArtSmoke, TheMagentaScalesCutIsItsOwn) {
    Game g;
    ASSERT_NO_FATAL_FAILURE(g.open());
    const auto& stages = g.running<scenes::SceneBoard>().getStages();
    const auto find = [&](const std::string& name) -> platform::scene::Actor* {
        for (std::size_t i = 0; i < stages.size(); ++i)
            if (auto* actor = stages.at(i).getRoot().findActor(name)) return actor;
        return nullptr;
    };
    std::vector<std::string> names;
    for (ScaleKind kind : ScaleKind::VALUES)
        if (kind != ScaleKind::NONE) names.push_back(std::string(tessaria::views::names::GOAL_COLLECT) + std::string(kind.name()));
    const std::string magenta = std::string(tessaria::views::names::GOAL_COLLECT) + "MAGENTA";
    for (Trigger token : Trigger::VALUES)
        if (find(std::string(tessaria::views::names::TOKEN) + std::string(token.name())) != nullptr)
            names.push_back(std::string(tessaria::views::names::TOKEN) + std::string(token.name()));
    names.emplace_back(tessaria::views::names::CELL_COVER);
    names.emplace_back(tessaria::views::names::CELL_FLOWER);
    // Each picture at the size of a scale, in rows left and right of the board (its cover marks
    // stay drawn over where it lies), the board itself hidden for both looks.
    constexpr float SIZE = 96, GAP = 24;
    g.hub->boardView().setVisible(false);
    const platform::gfx::Pixmap without = g.look({});
    std::vector<platform::scene::Actor*> shown;
    std::vector<std::vector<Pixel>> boxes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        platform::scene::Actor* picture = find(names[i]);
        ASSERT_NE(picture, nullptr) << names[i];
        const std::size_t column = i % 8;
        const float x = (column < 4 ? 100 : 1300 - 4 * (SIZE + GAP)) + static_cast<float>(column) * (SIZE + GAP);
        const float y = 300 + static_cast<float>(i / 8) * (SIZE + GAP);
        picture->setBounds(x, y, SIZE, SIZE);
        picture->setVisible(true);
        picture->toFront();
        shown.push_back(picture);
        std::vector<Pixel> box;
        const auto& on = *picture->getStage();
        const auto a = on.stageToScreenCoordinates(picture->localToStageCoordinates({0, 0}));
        const auto b = on.stageToScreenCoordinates(picture->localToStageCoordinates({SIZE, SIZE}));
        for (int px = static_cast<int>(std::min(a.x, b.x)); px < static_cast<int>(std::max(a.x, b.x)); ++px)
            for (int py = static_cast<int>(std::min(a.y, b.y)); py < static_cast<int>(std::max(a.y, b.y)); ++py)
                box.emplace_back(px, py);
        boxes.push_back(std::move(box));
    }
    g.look({}, "cell-art-outlines");
    // Drawn again in black, each picture darkens the backdrop by its own opacity: where it
    // takes away more than half of the backdrop's light, the picture covers it. A faint halo or
    // a soft shadow does not.
    for (auto* picture : shown) picture->setColor(platform::gfx::Color{0, 0, 0, 1});
    const platform::gfx::Pixmap black = g.look({});
    for (auto* picture : shown) {
        picture->setColor(platform::gfx::Color::WHITE);
        picture->setVisible(false);
    }
    g.hub->boardView().setVisible(true);
    // Each picture's outline as seen from its middle: how far it reaches in each direction, as a
    // share of how far it reaches on the whole. Two outlines alike in form reach alike whatever
    // their sizes; a star reaches far along its points and little between them.
    constexpr int DIRECTIONS = 90;
    std::vector<std::vector<float>> reaches;
    for (const auto& box : boxes) {
        std::set<Pixel> covered;
        for (const Pixel& p : box) {
            const auto light = without.getColor(p.first, p.second), dark = black.getColor(p.first, p.second);
            const float backdrop = std::max({light.r, light.g, light.b});
            const float left = std::max({dark.r, dark.g, dark.b});
            if (backdrop > 0.15f && left < backdrop / 2) covered.insert(p);
        }
        ASSERT_FALSE(covered.empty());
        double cx = 0, cy = 0;
        for (const Pixel& p : covered) cx += p.first, cy += p.second;
        cx /= static_cast<double>(covered.size()), cy /= static_cast<double>(covered.size());
        std::vector<float> reach(DIRECTIONS);
        float sum = 0;
        for (int k = 0; k < DIRECTIONS; ++k) {
            const double angle = 2 * M_PI * k / DIRECTIONS;
            // The farthest pixel covered that way: the outline round a hole or a gap.
            float r = 0;
            for (float out = 0; out < 100; out += 0.5f)
                if (covered.count({static_cast<int>(std::floor(cx + out * std::cos(angle))),
                                   static_cast<int>(std::floor(cy + out * std::sin(angle)))}) > 0)
                    r = out;
            reach[static_cast<std::size_t>(k)] = r;
            sum += r;
        }
        for (float& r : reach) r /= sum / DIRECTIONS;
        reaches.push_back(std::move(reach));
    }
    const std::size_t m = static_cast<std::size_t>(std::find(names.begin(), names.end(), magenta) - names.begin());
    ASSERT_LT(m, names.size());
    const auto& own = reaches[m];
    const double ownMean = std::accumulate(own.begin(), own.end(), 0.0) / DIRECTIONS;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == m) continue;
        const auto& other = reaches[i];
        const double otherMean = std::accumulate(other.begin(), other.end(), 0.0) / DIRECTIONS;
        double squares = 0, both = 0, ownSpread = 0, otherSpread = 0;
        for (int k = 0; k < DIRECTIONS; ++k) {
            const auto at = static_cast<std::size_t>(k);
            squares += (other[at] - own[at]) * (other[at] - own[at]);
            both += (other[at] - otherMean) * (own[at] - ownMean);
            ownSpread += (own[at] - ownMean) * (own[at] - ownMean);
            otherSpread += (other[at] - otherMean) * (other[at] - otherMean);
        }
        const double difference = std::sqrt(squares / DIRECTIONS);
        const double spread = std::sqrt(ownSpread * otherSpread);
        const double together = spread > 0 ? both / spread : 0;
        std::printf("%s against the magenta scale: reach %.2f apart, points and dents %.2f together\n", names[i].c_str(),
                    difference, together);
        EXPECT_GE(difference, SAME_REACH) << names[i] << " reaches as far as the magenta scale every way";
        EXPECT_LT(together, SAME_POINTS) << names[i] << " has its points and dents where the magenta scale has them";
    }
}
