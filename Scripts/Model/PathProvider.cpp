#include "Scripts/Model/PathProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Data/Reflect.h"

using engine::Vector3;

void PathProvider::Awake() {
    // With fewer than two points there is no chord; 0 keeps callers' divisions visible as
    // "no path length" rather than garbage.
    length = controlPoints.size() >= 2 ? Vector3::Distance(Point(0), Point(1)) : 0.f;
}

Vector3 PathProvider::Point(int index) const {
    engine::Transform* t = controlPoints[static_cast<size_t>(index)].Get();
    return t ? t->position() : Vector3{};
}

Vector3 PathProvider::GetPathPosition(float t) const {
    const int n = static_cast<int>(controlPoints.size());
    if (n < 2) return {};
    if (n == 2) return LinearInterpolation(t, Point(0), Point(1));
    if (n == 3) return CalculateQuadraticBezierPoint(t, Point(0), Point(1), Point(2));
    return CatmullRomSpline(t);
}

Vector3 PathProvider::LinearInterpolation(float t, Vector3 p0, Vector3 p1) {
    float c = std::min(std::max(t, 0.f), 1.f);
    return p0 + (p1 - p0) * c;
}

Vector3 PathProvider::CalculateQuadraticBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 PathProvider::CatmullRomSpline(float t) const {
    const int n = static_cast<int>(controlPoints.size());
    // Below t = 0 there is no segment before the first point: the curve stays at the first
    // control point instead of running off along an invented segment.
    if (t < 0) return Point(0);
    float s = static_cast<float>(n - 1) * t;
    int i = std::min(static_cast<int>(std::floor(s)), n - 2);
    Vector3 q0 = Point(std::max(i - 1, 0));
    Vector3 q1 = Point(i);
    Vector3 q2 = Point(std::min(i + 1, n - 1));
    Vector3 q3 = Point(std::min(i + 2, n - 1));
    return CatmullRom(s - static_cast<float>(i), q0, q1, q2, q3);
}

Vector3 PathProvider::CatmullRom(float u, Vector3 q0, Vector3 q1, Vector3 q2, Vector3 q3) {
    float u2 = u * u, u3 = u2 * u;
    return (q1 * 2 + (q2 - q0) * u + (q0 * 2 - q1 * 5 + q2 * 4 - q3) * u2 +
            (-q0 + q1 * 3 - q2 * 3 + q3) * u3) *
           0.5f;
}

float PathProvider::FindClosestT(Vector3 position, int numSamples) const {
    // No samples (or fewer) means no parameter to choose: 0. Dividing 0 by 0 would
    // hand NaN to the spline, which cannot index a segment with it.
    if (numSamples <= 0) return 0;
    float best = std::numeric_limits<float>::max();
    float result = 0;
    for (int k = 0; k <= numSamples; ++k) {
        float tk = static_cast<float>(k) / static_cast<float>(numSamples);
        float d = Vector3::Distance(position, GetPathPosition(tk));
        if (d < best) {
            best = d;
            result = tk;
        }
    }
    return result;
}

float PathProvider::ClosestT(Vector3 position) const {
    // A coarse pass, then a finer one around the best sample: close enough to place a piece
    // on its line without a visible jump.
    constexpr int kCoarse = 64;
    const float coarse = FindClosestT(position, kCoarse);
    const float step = 1.f / kCoarse;
    float best = coarse;
    float bestDistance = Vector3::Distance(position, GetPathPosition(best));
    for (int k = -16; k <= 16; ++k) {
        const float t = std::clamp(coarse + step * static_cast<float>(k) / 16.f, 0.f, 1.f);
        const float d = Vector3::Distance(position, GetPathPosition(t));
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

ENGINE_REFLECT(PathProvider) {
    type.Field("controlPoints", &PathProvider::controlPoints)
        .State("length", &PathProvider::length);
}
