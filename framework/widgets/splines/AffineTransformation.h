#pragma once
// A 2D affine transformation: (x, y) maps to (m00 x + m01 y + m02, m10 x + m11 y + m12).
// The `setTo...` operations replace the transformation; `translate`, `scale`, `shear`, `rotate`
// and `reflect` compose one more step after it; `compose(t)` applies t after this one and
// `composeBefore(t)` applies t before it.

#include "framework/widgets/splines/Coordinate.h"

#include <array>
#include <string>

namespace zoltra::splines {

class AffineTransformation {
public:
    double m00 = 1, m01 = 0, m02 = 0;
    double m10 = 0, m11 = 1, m12 = 0;

    AffineTransformation() = default;
    AffineTransformation(double m00, double m01, double m02, double m10, double m11, double m12);
    // The transformation that maps each source point onto its destination point; throws
    // std::invalid_argument when the source points lie on one line.
    AffineTransformation(const Coordinate& src0, const Coordinate& src1, const Coordinate& src2,
                         const Coordinate& dest0, const Coordinate& dest1, const Coordinate& dest2);

    AffineTransformation& setToIdentity();
    AffineTransformation& setTransformation(double m00, double m01, double m02, double m10, double m11, double m12);
    AffineTransformation& setTransformation(const AffineTransformation& other) { return *this = other; }
    AffineTransformation& setToTranslation(double dx, double dy);
    AffineTransformation& setToScale(double xScale, double yScale);
    AffineTransformation& setToShear(double xShear, double yShear);
    // Counter-clockwise, in radians.
    AffineTransformation& setToRotation(double theta);
    AffineTransformation& setToRotation(double theta, double x, double y);
    AffineTransformation& setToRotation(double sinTheta, double cosTheta);
    AffineTransformation& setToRotation(double sinTheta, double cosTheta, double x, double y);
    // About the line through the origin and (x, y); the origin itself throws std::invalid_argument.
    AffineTransformation& setToReflection(double x, double y);
    // About the line through two points (which must differ).
    AffineTransformation& setToReflection(double x0, double y0, double x1, double y1);
    // About the line through the origin parallel to the line through two points.
    AffineTransformation& setToReflectionBasic(double x0, double y0, double x1, double y1);

    AffineTransformation& translate(double dx, double dy) { return compose(translationInstance(dx, dy)); }
    AffineTransformation& scale(double xScale, double yScale) { return compose(scaleInstance(xScale, yScale)); }
    AffineTransformation& shear(double xShear, double yShear) { return compose(shearInstance(xShear, yShear)); }
    AffineTransformation& rotate(double theta) { return compose(rotationInstance(theta)); }
    AffineTransformation& rotate(double theta, double x, double y) { return compose(rotationInstance(theta, x, y)); }
    AffineTransformation& rotate(double sinTheta, double cosTheta);
    AffineTransformation& rotate(double sinTheta, double cosTheta, double x, double y);
    AffineTransformation& reflect(double x, double y) { return compose(reflectionInstance(x, y)); }
    AffineTransformation& reflect(double x0, double y0, double x1, double y1) {
        return compose(reflectionInstance(x0, y0, x1, y1));
    }
    // This, then `other`.
    AffineTransformation& compose(const AffineTransformation& other);
    // `other`, then this.
    AffineTransformation& composeBefore(const AffineTransformation& other);

    static AffineTransformation translationInstance(double dx, double dy);
    static AffineTransformation scaleInstance(double xScale, double yScale);
    static AffineTransformation shearInstance(double xShear, double yShear);
    static AffineTransformation rotationInstance(double theta);
    static AffineTransformation rotationInstance(double theta, double x, double y);
    static AffineTransformation reflectionInstance(double x, double y);
    static AffineTransformation reflectionInstance(double x0, double y0, double x1, double y1);

    double getDeterminant() const { return m00 * m11 - m01 * m10; }
    // m00, m01, m02, m10, m11, m12.
    std::array<double, 6> getMatrixEntries() const { return {m00, m01, m02, m10, m11, m12}; }
    bool isIdentity() const;
    // Maps src into dest (z is carried over); returns dest.
    Coordinate& transform(const Coordinate& src, Coordinate& dest) const;
    bool equals(const AffineTransformation& other) const;
    bool operator==(const AffineTransformation& other) const { return equals(other); }
    std::string toString() const;

    // The answers of a coordinate filter: it never stops early and always changes geometry.
    bool isDone() const { return false; }
    bool isGeometryChanged() const { return true; }
};

} // namespace zoltra::splines
