// The board's geometry helpers: accumulated scene-graph scales and the plane tests.

#include "series/boards/Utils.h"

#include "platform/gfx/Vector2.h"
#include "platform/scene/Group.h"

#include <gtest/gtest.h>

namespace tessaria::boards {
namespace {

// A node of a scene graph, reduced to what the scale helper reads.
struct Node {
    float scaleX = 1;
    float scaleY = 1;
    const Node* parent = nullptr;
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    const Node* getParent() const { return parent; }
};

TEST(Utils, TheActorScaleIsTheProductOfTheNodesAndItsAncestorsScales) {
    const Node root{2.0f, 0.5f};
    const Node board{0.5f, 3.0f, &root};
    const Node cell{1.5f, 2.0f, &board};
    platform::gfx::Vector2 scale{7, 7};
    EXPECT_EQ(&Utils::getActorScale(&cell, scale), &scale);
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    EXPECT_FLOAT_EQ(scale.y, 3.0f);
    Utils::getActorScale(&root, scale);
    EXPECT_EQ(scale, (platform::gfx::Vector2{2.0f, 0.5f}));
    Utils::getActorScale(static_cast<const Node*>(nullptr), scale);
    EXPECT_EQ(scale, (platform::gfx::Vector2{1, 1}));
}

// The views hand it the scene graph's actors: they must be nodes it can read.
static_assert(ScaledNode<platform::scene::Actor>);
static_assert(ScaledNode<platform::scene::Group>);

TEST(Utils, APointIsInsideATriangleGivenEitherWayRound) {
    const Utils::Point a{0, 0};
    const Utils::Point b{4, 0};
    const Utils::Point c{0, 4};
    EXPECT_TRUE(Utils::pointInTriangle({1, 1}, a, b, c));
    EXPECT_TRUE(Utils::pointInTriangle({1, 1}, a, c, b));
    EXPECT_FALSE(Utils::pointInTriangle({3, 3}, a, b, c));
    EXPECT_FLOAT_EQ(Utils::sign(1, 1, 4, 0, 0, 0), -4.0f);
}

} // namespace
} // namespace tessaria::boards
