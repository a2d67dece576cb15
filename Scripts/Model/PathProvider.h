#pragma once
// A curve through an ordered row of control points: the sticks and lines clothes hang on.
// Two points make a segment, three a quadratic Bezier curve, four or more a Catmull-Rom
// spline through every point. Control points are read live at each evaluation.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

class PathProvider : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> controlPoints;
    /// Straight distance between the first two control points, taken once on creation.
    float length = 0;

    /// The curve's point at parameter t (0 = first control point, 1 = last).
    engine::Vector3 GetPathPosition(float t) const;
    /// The sampled parameter k / numSamples whose point lies closest to `position`
    /// (ties keep the smaller parameter; 0 for numSamples <= 0).
    float FindClosestT(engine::Vector3 position, int numSamples) const;
    /// The parameter in [0, 1] whose point lies closest to `position`, found finely enough
    /// to place a piece on a curved line.
    float ClosestT(engine::Vector3 position) const;

    void Awake() override;

private:
    engine::Vector3 Point(int index) const;
    static engine::Vector3 LinearInterpolation(float t, engine::Vector3 p0, engine::Vector3 p1);
    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0,
                                                         engine::Vector3 p1, engine::Vector3 p2);
    engine::Vector3 CatmullRomSpline(float t) const;
    static engine::Vector3 CatmullRom(float u, engine::Vector3 q0, engine::Vector3 q1,
                                      engine::Vector3 q2, engine::Vector3 q3);
};
