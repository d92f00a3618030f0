#pragma once
// Small plane-geometry helpers of the board. (Scaling of scene-graph nodes belongs to the views.)

namespace tessaria::boards {

struct Utils {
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
