/*
 * Builds and combines 2D affine maps held as two rows of three numbers, the third column being the
 * offset. The setTo functions overwrite this object, the Instance functions do the same to a fresh
 * identity and return it by value, and the relative steps multiply such a temporary into this
 * object through compose. Mutating calls return this object so that they can be chained, and the
 * order of the chain matters because matrix products do not commute.
 */
#include "framework/widgets/splines/AffineTransformation.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace zoltra::splines {

AffineTransformation::AffineTransformation(double a00, double a01, double a02, double a10, double a11, double a12)
    : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12) {}

AffineTransformation::AffineTransformation(const Coordinate& s0, const Coordinate& s1, const Coordinate& s2,
                                           const Coordinate& d0, const Coordinate& d1, const Coordinate& d2) {
    // Each row of the matrix solves [sx sy 1] . [a b c] = d for the three points (Cramer's rule).
    const double det = s0.x * (s1.y - s2.y) - s0.y * (s1.x - s2.x) + (s1.x * s2.y - s2.x * s1.y);
    // The determinant is twice the signed area of the source triangle. Zero leaves no unique
    // solution, and solve divides by it.
    if (det == 0) throw std::invalid_argument("the three source points of an affine transformation lie on one line");
    // Solves one row from the three values v that one destination coordinate takes. For sources
    // (0,0), (1,0), (0,1) and values 5, 6, 5, det is 1 and the row is 1, 0, 5, that is x + 5.
    const auto solve = [&](double v0, double v1, double v2, double& a, double& b, double& c) {
        a = (v0 * (s1.y - s2.y) - s0.y * (v1 - v2) + (v1 * s2.y - v2 * s1.y)) / det;
        b = (s0.x * (v1 - v2) - v0 * (s1.x - s2.x) + (s1.x * v2 - s2.x * v1)) / det;
        c = (s0.x * (s1.y * v2 - s2.y * v1) - s0.y * (s1.x * v2 - s2.x * v1) + v0 * (s1.x * s2.y - s2.x * s1.y)) / det;
    };
    solve(d0.x, d1.x, d2.x, m00, m01, m02);
    solve(d0.y, d1.y, d2.y, m10, m11, m12);
}

AffineTransformation& AffineTransformation::setToIdentity() { return setTransformation(1, 0, 0, 0, 1, 0); }

AffineTransformation& AffineTransformation::setTransformation(double a00, double a01, double a02, double a10,
                                                              double a11, double a12) {
    m00 = a00;
    m01 = a01;
    m02 = a02;
    m10 = a10;
    m11 = a11;
    m12 = a12;
    return *this;
}

AffineTransformation& AffineTransformation::setToTranslation(double dx, double dy) {
    return setTransformation(1, 0, dx, 0, 1, dy);
}

AffineTransformation& AffineTransformation::setToScale(double xScale, double yScale) {
    return setTransformation(xScale, 0, 0, 0, yScale, 0);
}

// Each factor scales the other coordinate: with xShear 0.5 and yShear 0, (0, 2) maps to (1, 2).
AffineTransformation& AffineTransformation::setToShear(double xShear, double yShear) {
    return setTransformation(1, xShear, 0, yShear, 1, 0);
}

AffineTransformation& AffineTransformation::setToRotation(double theta) {
    return setToRotation(std::sin(theta), std::cos(theta));
}

AffineTransformation& AffineTransformation::setToRotation(double theta, double x, double y) {
    return setToRotation(std::sin(theta), std::cos(theta), x, y);
}

// Takes the sine first, then the cosine. The pair is used as given, so unless s*s + c*c is 1 the
// result also scales.
AffineTransformation& AffineTransformation::setToRotation(double s, double c) {
    return setTransformation(c, -s, 0, s, c, 0);
}

// The offsets are chosen so that (x, y) maps onto itself. A quarter turn about (2, 0) has s = 1
// and c = 0, giving offsets 2 and -2: (2, 0) stays put and (3, 0) goes to (2, 1).
AffineTransformation& AffineTransformation::setToRotation(double s, double c, double x, double y) {
    return setTransformation(c, -s, x - x * c + y * s, s, c, y - x * s - y * c);
}

AffineTransformation& AffineTransformation::setToReflectionBasic(double x0, double y0, double x1, double y1) {
    // Equal points give no direction, and d below would be a zero divisor.
    if (x0 == x1 && y0 == y1) throw std::invalid_argument("a reflection line needs two different points");
    const double dx = x1 - x0, dy = y1 - y0, d = std::hypot(dx, dy);
    const double s = dy / d, c = dx / d;
    // Double-angle formulas: a reflection about a line at angle a has the entries cos 2a and sin
    // 2a. For the direction (3, 4), s = 0.8 and c = 0.6, so cs2 = 0.96 and c2s2 = -0.28, which
    // leaves (3, 4) itself unmoved.
    const double cs2 = 2 * s * c, c2s2 = c * c - s * s;
    return setTransformation(c2s2, cs2, 0, cs2, -c2s2, 0);
}

AffineTransformation& AffineTransformation::setToReflection(double x, double y) {
    if (x == 0 && y == 0) throw std::invalid_argument("a reflection line through the origin needs another point");
    return setToReflectionBasic(0, 0, x, y);
}

// Moves the first point to the origin, reflects there about the parallel line, then moves back.
// The basic reflection has no offset of its own, so both translations are needed.
AffineTransformation& AffineTransformation::setToReflection(double x0, double y0, double x1, double y1) {
    setToTranslation(-x0, -y0);
    compose(AffineTransformation().setToReflectionBasic(x0, y0, x1, y1));
    return translate(x0, y0);
}

AffineTransformation& AffineTransformation::rotate(double s, double c) {
    return compose(AffineTransformation().setToRotation(s, c));
}

AffineTransformation& AffineTransformation::rotate(double s, double c, double x, double y) {
    return compose(AffineTransformation().setToRotation(s, c, x, y));
}

// The sums go into locals first because each entry of this matrix feeds several results; this also
// lets t be this same object. The offset of this map passes through t's linear part before t's own
// offset is added: a scale by 2 composed with a translation by 3 gives 2x + 3.
AffineTransformation& AffineTransformation::compose(const AffineTransformation& t) {
    // t . this
    const double a00 = t.m00 * m00 + t.m01 * m10;
    const double a01 = t.m00 * m01 + t.m01 * m11;
    const double a02 = t.m00 * m02 + t.m01 * m12 + t.m02;
    const double a10 = t.m10 * m00 + t.m11 * m10;
    const double a11 = t.m10 * m01 + t.m11 * m11;
    const double a12 = t.m10 * m02 + t.m11 * m12 + t.m12;
    return setTransformation(a00, a01, a02, a10, a11, a12);
}

// Same product with the factors swapped, so t's offset passes through this map's linear part: a
// scale by 2 with a translation by 3 put before it gives 2x + 6.
AffineTransformation& AffineTransformation::composeBefore(const AffineTransformation& t) {
    // this . t
    const double a00 = m00 * t.m00 + m01 * t.m10;
    const double a01 = m00 * t.m01 + m01 * t.m11;
    const double a02 = m00 * t.m02 + m01 * t.m12 + m02;
    const double a10 = m10 * t.m00 + m11 * t.m10;
    const double a11 = m10 * t.m01 + m11 * t.m11;
    const double a12 = m10 * t.m02 + m11 * t.m12 + m12;
    return setTransformation(a00, a01, a02, a10, a11, a12);
}

AffineTransformation AffineTransformation::translationInstance(double dx, double dy) {
    return AffineTransformation().setToTranslation(dx, dy);
}
AffineTransformation AffineTransformation::scaleInstance(double xScale, double yScale) {
    return AffineTransformation().setToScale(xScale, yScale);
}
AffineTransformation AffineTransformation::shearInstance(double xShear, double yShear) {
    return AffineTransformation().setToShear(xShear, yShear);
}
AffineTransformation AffineTransformation::rotationInstance(double theta) {
    return AffineTransformation().setToRotation(theta);
}
AffineTransformation AffineTransformation::rotationInstance(double theta, double x, double y) {
    return AffineTransformation().setToRotation(theta, x, y);
}
AffineTransformation AffineTransformation::reflectionInstance(double x, double y) {
    return AffineTransformation().setToReflection(x, y);
}
AffineTransformation AffineTransformation::reflectionInstance(double x0, double y0, double x1, double y1) {
    return AffineTransformation().setToReflection(x0, y0, x1, y1);
}

// Compares exactly, so a map that is the identity only up to rounding, such as a rotation by a
// computed full turn, gives false.
bool AffineTransformation::isIdentity() const {
    return m00 == 1 && m01 == 0 && m02 == 0 && m10 == 0 && m11 == 1 && m12 == 0;
}

// Both results are computed before dest is written, so src and dest may be the same object.
Coordinate& AffineTransformation::transform(const Coordinate& src, Coordinate& dest) const {
    const double x = m00 * src.x + m01 * src.y + m02;
    const double y = m10 * src.x + m11 * src.y + m12;
    dest.x = x;
    dest.y = y;
    dest.z = src.z;
    return dest;
}

// Exact comparison without a tolerance; a NaN entry makes a map unequal even to itself.
bool AffineTransformation::equals(const AffineTransformation& o) const {
    return m00 == o.m00 && m01 == o.m01 && m02 == o.m02 && m10 == o.m10 && m11 == o.m11 && m12 == o.m12;
}

std::string AffineTransformation::toString() const {
    return fmt::format("AffineTransformation[[{}, {}, {}], [{}, {}, {}]]", m00, m01, m02, m10, m11, m12);
}

} // namespace zoltra::splines
