// Group gravity against a plain reading of its rules, written here with lists and nothing clever,
// on random boards settled turn after turn: the same groups, in the same order, with the same
// bottom cells and steps, and the same cells where they come to rest.

#include "BoardFixture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessaria::boards {
namespace {

using GroupGravity = Stabilizer::GravityGroupStabilizer;
using Gravity = Stabilizer::GravityStabilizer;
using testing::BoardTest;
using Position = std::pair<int, int>;

using testing::AROUND;
using testing::has;

std::vector<Position> positions(const std::vector<Hexagon*>& cells) {
    std::vector<Position> out;
    for (const Hexagon* h : cells) out.emplace_back(h->getRow(), h->getCol());
    return out;
}

class ReferenceGravity {
public:
    struct Group {
        std::vector<Hexagon*> cells;
        std::vector<Hexagon*> bottoms;
        int descended = 0;
    };

    ReferenceGravity(Board& board, bool down) : board_(board), down_(down), below_(down ? 2 : -2) { refresh(); }

    std::vector<Group> groups;

    bool isStable() {
        refresh();
        return std::none_of(groups.begin(), groups.end(), [this](const Group& g) { return canFall(g); });
    }

    void stabilize() {
        refresh();
        for (Group& g : groups) g.descended = 0;
        for (;;) {
            const auto falling = std::find_if(groups.begin(), groups.end(), [this](const Group& g) { return canFall(g); });
            if (falling == groups.end()) return;
            step(*falling);
        }
    }

private:
    void refresh() {
        for (Hexagon* h : board_.getAllHexagons())
            h->setFallable(h->isVisible() && h->isTaken() && !h->isCaptureGoal() &&
                           !Gravity::isNonFallableEmptyTrigger(h->getTrigger()));
        std::vector<Group> kept;
        std::vector<Group> remains;
        for (const Group& g : groups) {
            if (std::all_of(g.cells.begin(), g.cells.end(), [](const Hexagon* c) { return c->isTaken(); })) {
                kept.push_back(g);
                continue;
            }
            std::erase_if(all_, [&g](const Hexagon* c) { return has(g.cells, c); });
            for (Hexagon* c : g.cells) {
                std::vector<Hexagon*> part;
                splitFrom(c, g.cells, part);
                if (part.empty()) continue;
                all_.insert(all_.end(), part.begin(), part.end());
                remains.push_back(made(part));
            }
        }
        groups = kept;
        groups.insert(groups.end(), remains.begin(), remains.end());
        for (Hexagon* h : board_.getAllHexagons()) {
            if (!h->isTaken() || has(all_, h)) continue;
            std::vector<Hexagon*> cluster;
            gather(h, cluster);
            if (cluster.empty()) continue;
            all_.insert(all_.end(), cluster.begin(), cluster.end());
            groups.push_back(made(cluster));
        }
    }

    template <class Visit> void aroundOf(const Hexagon& h, Visit visit) {
        for (const auto& [dr, dc] : AROUND)
            if (Hexagon* n = board_.getHexagon(h.getRow() + dr, h.getCol() + dc)) visit(n);
    }

    void gather(Hexagon* h, std::vector<Hexagon*>& list) {
        if (!h->isTaken() || !h->isFallable() || has(all_, h) || has(list, h)) return;
        list.push_back(h);
        aroundOf(*h, [&](Hexagon* n) { gather(n, list); });
    }

    void splitFrom(Hexagon* h, const std::vector<Hexagon*>& old, std::vector<Hexagon*>& list) {
        if (!h->isTaken() || !has(old, h) || has(all_, h) || has(list, h)) return;
        list.push_back(h);
        aroundOf(*h, [&](Hexagon* n) { splitFrom(n, old, list); });
    }

    // Column by column in order of first appearance; in a column, every cell with no cell of its
    // group right beneath it, the lowest first.
    Group made(const std::vector<Hexagon*>& cells) {
        Group g{cells, {}, 0};
        std::vector<int> columns;
        for (const Hexagon* c : cells)
            if (std::find(columns.begin(), columns.end(), c->getCol()) == columns.end()) columns.push_back(c->getCol());
        for (const int col : columns) {
            std::vector<Hexagon*> bottoms;
            for (Hexagon* c : cells) {
                if (c->getCol() != col) continue;
                const bool standsOnItsGroup = std::any_of(cells.begin(), cells.end(), [&](const Hexagon* o) {
                    return o->getCol() == col && o->getRow() == c->getRow() - below_;
                });
                if (!standsOnItsGroup) bottoms.push_back(c);
            }
            std::stable_sort(bottoms.begin(), bottoms.end(), [this](const Hexagon* a, const Hexagon* b) {
                return down_ ? a->getRow() < b->getRow() : a->getRow() > b->getRow();
            });
            g.bottoms.insert(g.bottoms.end(), bottoms.begin(), bottoms.end());
        }
        return g;
    }

    bool canFall(const Group& g) const {
        return std::all_of(g.bottoms.begin(), g.bottoms.end(), [this](const Hexagon* b) {
            const Hexagon* under = board_.getHexagon(b->getRow() - below_, b->getCol());
            return b->isFallable() && Hexagon::isPresent(under) && Gravity::canBeOccupiedByFalling(under);
        });
    }

    void step(Group& g) {
        std::vector<Hexagon*> moved;
        for (const Hexagon* b : g.bottoms) {
            const int col = b->getCol();
            for (int row = b->getRow(); Hexagon* c = board_.getHexagon(row, col); row += below_) {
                if (!has(g.cells, c)) break;
                Hexagon* into = board_.getHexagon(row - below_, col);
                into->swapContent(*c);
                moved.push_back(into);
                *std::find(all_.begin(), all_.end(), c) = into;
            }
        }
        g.descended += down_ ? 1 : -1;
        g = Group{moved, made(moved).bottoms, g.descended};
    }

    Board& board_;
    bool down_;
    int below_;
    std::vector<Hexagon*> all_;
};

class GroupGravityReferenceTest : public BoardTest {
protected:
    platform::Random dice{77};

    bool chance(int percent) { return dice.nextInt(100) < percent; }

    void expectSame(const Board& board, const Board& mirror, const GroupGravity& gravity,
                    const ReferenceGravity& reference, int round) {
        for (const Hexagon* h : board.getAllHexagons()) {
            const Hexagon* m = mirror.getHexagon(h->getRow(), h->getCol());
            ASSERT_EQ(h->getScaleKind(), m->getScaleKind()) << "round " << round;
            ASSERT_EQ(h->getTrigger(), m->getTrigger()) << "round " << round;
        }
        ASSERT_EQ(gravity.getGroups().size(), reference.groups.size()) << "round " << round;
        for (std::size_t i = 0; i < reference.groups.size(); ++i) {
            const auto& g = gravity.getGroups()[i];
            const auto& r = reference.groups[i];
            ASSERT_EQ(positions(g.getGroup()), positions(r.cells)) << "round " << round << " group " << i;
            ASSERT_EQ(positions(g.getBottomHexagons()), positions(r.bottoms)) << "round " << round << " group " << i;
            ASSERT_EQ(g.getDescendCount(), r.descended) << "round " << round << " group " << i;
        }
    }
};

TEST_F(GroupGravityReferenceTest, SettlingAgreesWithThePlainRulesTurnAfterTurn) {
    static constexpr std::array TOKENS{Trigger::CAPTURE_GOAL, Trigger::STAR, Trigger::ROCK_NON_GOAL,
                                       Trigger::SKULL_GOAL, Trigger::BLOCK};
    int fell = 0;
    for (int round = 0; round < 300; ++round) {
        const int rows = 2 + dice.nextInt(12);
        const int cols = 1 + dice.nextInt(8);
        const bool down = chance(50);
        Board board(context, rows, cols);
        Board mirror(context, rows, cols);
        const int density = 20 + dice.nextInt(70);
        for (Hexagon* h : board.getAllHexagons()) {
            if (chance(density)) h->take(ScaleKind::VALUES[static_cast<std::size_t>(2 + dice.nextInt(3))]);
            if (chance(5)) h->setTrigger(TOKENS[static_cast<std::size_t>(dice.nextInt(TOKENS.size()))]);
            if (chance(4)) h->setVisible(false);
        }
        mirror.copy(board);
        auto& gravity = static_cast<GroupGravity&>(
            context.getStabilizer(down ? Stabilizer::Type::GRAVITY_GROUP_DOWN : Stabilizer::Type::GRAVITY_GROUP_UP));
        board.set(gravity);
        ReferenceGravity reference(mirror, down);
        for (int turn = 0; turn < 4; ++turn) {
            ASSERT_EQ(board.isStable(), reference.isStable()) << "round " << round << " turn " << turn;
            board.stabilize();
            reference.stabilize();
            expectSame(board, mirror, gravity, reference, round);
            for (const auto& g : reference.groups) fell += g.descended != 0 ? 1 : 0;
            // The next turn: some scales conquered, some laid.
            for (Hexagon* h : board.getAllHexagons()) {
                Hexagon* m = mirror.getHexagon(h->getRow(), h->getCol());
                if (h->isTaken() && chance(25)) {
                    h->release();
                    m->release();
                } else if (!h->isTaken() && h->isVisible() && chance(10)) {
                    h->take(ScaleKind::RED);
                    m->take(ScaleKind::RED);
                }
            }
        }
    }
    EXPECT_GT(fell, 300);
}

} // namespace
} // namespace tessaria::boards
