#pragma once
// A point of three doubles; z is NULL_ORDINATE (NaN) when the point has none. Ordered by x,
// then y; DimensionalComparator also orders by z.

#include <cstddef>
#include <limits>
#include <string>

namespace zoltra::splines {

class Coordinate {
public:
    static constexpr double NULL_ORDINATE = std::numeric_limits<double>::quiet_NaN();

    double x = 0;
    double y = 0;
    double z = NULL_ORDINATE;

    Coordinate() = default;
    Coordinate(double x, double y) : x(x), y(y) {}
    Coordinate(double x, double y, double z) : x(x), y(y), z(z) {}

    void setCoordinate(const Coordinate& other) { *this = other; }
    // x and y equal.
    bool equals(const Coordinate& other) const { return equals2D(other); }
    bool equals2D(const Coordinate& other) const { return x == other.x && y == other.y; }
    // x and y equal, and z equal or both NaN.
    bool equals3D(const Coordinate& other) const;
    // By x, then by y: -1, 0 or 1.
    int compareTo(const Coordinate& other) const;
    // The 2D Euclidean distance.
    double distance(const Coordinate& other) const;
    std::size_t hashCode() const;
    std::string toString() const;

    // Orders by x, then y, then (testing 3 dimensions) z.
    class DimensionalComparator {
    public:
        // 2 or 3; anything else throws std::invalid_argument.
        explicit DimensionalComparator(int dimensionsToTest = 2);
        int compare(const Coordinate& a, const Coordinate& b) const;
        // NaN lies below every number; two NaN are equal.
        static int compare(double a, double b);
        int dimensionsToTest() const { return dimensionsToTest_; }

    private:
        int dimensionsToTest_;
    };
};

} // namespace zoltra::splines
