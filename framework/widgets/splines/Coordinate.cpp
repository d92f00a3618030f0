/*
 * Compares, hashes and prints points. Equality and compareTo rest on plain double comparisons of x
 * and y, while DimensionalComparator gives NaN a fixed place and can go on to z.
 */
#include "framework/widgets/splines/Coordinate.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <stdexcept>

namespace zoltra::splines {

bool Coordinate::equals3D(const Coordinate& other) const {
    return equals2D(other) && (z == other.z || (std::isnan(z) && std::isnan(other.z)));
}

// A NaN ordinate is neither less nor greater, so it counts as a tie here and the decision passes
// on.
int Coordinate::compareTo(const Coordinate& other) const {
    if (x < other.x) return -1;
    if (x > other.x) return 1;
    if (y < other.y) return -1;
    if (y > other.y) return 1;
    return 0;
}

double Coordinate::distance(const Coordinate& other) const { return std::hypot(x - other.x, y - other.y); }

// Leaves z out to agree with equals, which ignores it: equal points must hash alike.
std::size_t Coordinate::hashCode() const { return std::hash<double>{}(x)*37 + std::hash<double>{}(y); }

std::string Coordinate::toString() const { return fmt::format("({}, {}, {})", x, y, z); }

Coordinate::DimensionalComparator::DimensionalComparator(int dimensionsToTest) : dimensionsToTest_(dimensionsToTest) {
    if (dimensionsToTest != 2 && dimensionsToTest != 3)
        throw std::invalid_argument("a coordinate comparator tests 2 or 3 dimensions, not " +
                                    std::to_string(dimensionsToTest));
}

int Coordinate::DimensionalComparator::compare(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    // Reached only when the values are equal or at least one is NaN, since both comparisons above
    // are then false.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return 0;
}

int Coordinate::DimensionalComparator::compare(const Coordinate& a, const Coordinate& b) const {
    if (const int c = compare(a.x, b.x); c != 0) return c;
    if (const int c = compare(a.y, b.y); c != 0) return c;
    if (dimensionsToTest_ <= 2) return 0;
    return compare(a.z, b.z);
}

} // namespace zoltra::splines
