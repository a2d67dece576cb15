/*
 * Builds lists of cuts over [0, 1] and turns two of them into the quads of a mesh. Callers make
 * one list per axis, even or placed where a texture coordinate crosses whole numbers, and the grid
 * function asks a callback for the four corners of each cell. The forms that return a vector wrap
 * those that fill the caller's.
 */
#include "Engine/Render/QuadGrid.h"

#include <cmath>

namespace engine {

void AddGrid(Mesh& mesh, const std::vector<float>& sCuts, const std::vector<float>& tCuts,
             FunctionRef<Vertex(float, float, float, float)> vertex) {
    for (size_t i = 0; i + 1 < sCuts.size(); ++i)
        for (size_t j = 0; j + 1 < tCuts.size(); ++j) {
            float s0 = sCuts[i], s1 = sCuts[i + 1], t0 = tCuts[j], t1 = tCuts[j + 1];
            // Cuts that coincide or run backwards make no cell.
            if (s1 <= s0 || t1 <= t0) continue;
            float cs = (s0 + s1) * 0.5f, ct = (t0 + t1) * 0.5f;
            mesh.AddQuad(vertex(s0, t0, cs, ct), vertex(s0, t1, cs, ct), vertex(s1, t1, cs, ct),
                         vertex(s1, t0, cs, ct));
        }
}

std::vector<float> EvenCuts(int n) {
    std::vector<float> cuts;
    EvenCuts(n, cuts);
    return cuts;
}

void EvenCuts(int n, std::vector<float>& cuts) {
    n = std::max(1, n);
    cuts.resize(n + 1);
    for (int i = 0; i <= n; ++i) cuts[i] = float(i) / n;
}

std::vector<float> WrapCuts(float a, float b, int maxCells) {
    std::vector<float> cuts;
    WrapCuts(a, b, cuts, maxCells);
    return cuts;
}

void WrapCuts(float a, float b, std::vector<float>& cuts, int maxCells) {
    cuts.assign(1, 0.f);
    float span = b - a;
    if (std::fabs(span) < 1e-9f) {
        cuts.push_back(1.f);
        return;
    }
    float lo = std::min(a, b), hi = std::max(a, b);
    // Whole numbers strictly between the ends: from 0.5 to 2.5 they are 1 and 2, which gives cuts
    // at 0.25 and 0.75 and so three cells.
    double first = std::floor(lo) + 1, last = std::ceil(hi) - 1;
    if (last - first + 2 > maxCells) {
        EvenCuts(maxCells, cuts);
        return;
    }
    for (double k = first; k <= last; k += 1) {
        float s = float((k - a) / span);
        if (s > 1e-6f && s < 1 - 1e-6f) cuts.push_back(s);
    }
    // When b is below a, rising k gives falling s.
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(1.f);
}

}  // namespace engine
