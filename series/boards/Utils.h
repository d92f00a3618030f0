#pragma once
// Small geometry helpers of the board: scene-graph scales for the views, and plane tests.
//
// The rules engine draws nothing and links no scene graph, so `getActorScale` is written for any
// node that tells its scale and its parent (the scene graph's actors do) and any 2D vector with
// `x` and `y`; the views call it with their actors.

#include <concepts>

namespace tessaria::boards {

// A scene-graph node as `getActorScale` sees it.
template <class Node>
concept ScaledNode = requires(const Node& node) {
    { node.getScaleX() } -> std::convertible_to<float>;
    { node.getScaleY() } -> std::convertible_to<float>;
    node.getParent();
};

struct Utils {
    // The product of the node's own scale and the scales of all its ancestors, per axis, written
    // into `out` and returned; (1, 1) without a node.
    template <ScaledNode Node, class Vector> static Vector& getActorScale(const Node* actor, Vector& out) {
        float x = 1.0f;
        float y = 1.0f;
        for (const auto* node = actor; node != nullptr; node = node->getParent()) {
            x *= node->getScaleX();
            y *= node->getScaleY();
        }
        out.x = x;
        out.y = y;
        return out;
    }

    struct Point {
        float x = 0;
        float y = 0;
    };

    static float sign(float x1, float y1, float x2, float y2, float x3, float y3) {
        return (x1 - x3) * (y2 - y3) - (x2 - x3) * (y1 - y3);
    }
    static float sign(Point p1, Point p2, Point p3) { return sign(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y); }

    // Whether p lies inside the triangle abc, whichever way round the triangle is given.
    static bool pointInTriangle(Point p, Point a, Point b, Point c) {
        const bool b1 = sign(p, a, b) < 0.0f;
        const bool b2 = sign(p, b, c) < 0.0f;
        const bool b3 = sign(p, c, a) < 0.0f;
        return b1 == b2 && b2 == b3;
    }
    static bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
        return pointInTriangle({px, py}, {ax, ay}, {bx, by}, {cx, cy});
    }
};

} // namespace tessaria::boards
