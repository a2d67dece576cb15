/*
 * Works out how much room a grid of equal cells asks for, then puts each child in its cell. The
 * two CalculateLayoutInput methods turn the child count and the constraint into sizes for axis 0
 * (horizontal) and axis 1 (vertical). A flexible grid derives its rows from the rectangle's
 * current width, so that width must be settled before the vertical input is calculated.
 * SetLayoutHorizontal then writes only sizes, and SetLayoutVertical finishes both axes.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/Data/Reflect.h"
#include "Engine/UI/RectTransform.h"

// The names are matched by position, so they must stay in the enumerators' numeric order.
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft",
                  "LowerRight");
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis, "Horizontal", "Vertical");
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount",
                  "FixedRowCount");

namespace engine {

namespace {
// Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3.
// A divisor of 0 or less returns `a` unchanged.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {float(startCorner), float(startAxis), cellSize.x, cellSize.y, spacing.x,
                           spacing.y, float(constraint), float(constraintCount)});
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(RectChildren().size());
    // A count of 0 or less acts as 1, so the grid keeps at least one column or row.
    int count = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, count);
    } else {
        minColumns = 1;
        // Prefers a nearly square grid: 10 children give ceil(3.16) = 4 columns, while the minimum
        // stays at one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding.horizontal();
    // Each column brings a gap and the surplus last one is taken off: 3 columns of 100 with
    // spacing 10 need 110 * 3 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(RectChildren().size());
    int count = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        float width = Rect().rect().width;
        // One spacing is added because the last cell needs no gap, and 0.001 stops float rounding
        // from losing a column that fits exactly: 320 units without padding, cells of 100 and
        // spacing 10 give floor(330.001 / 110) = 3.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = CeilDiv(n, cellCountX);
    }
    float pad = padding.vertical();
    float h = pad + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

// Both anchors go to the same point, so cellSize is the child's full size and not an addition to a
// stretched one.
void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes first; positions come with the vertical pass, when both sizes are known.
    for (RectTransform* c : RectChildren())
        c->SetPlacement({0, 1}, {0, 1}, c->pivot(), c->anchoredPosition(), cellSize);
}

void GridLayoutGroup::SetLayoutVertical() {
    auto children = RectChildren();
    int n = static_cast<int>(children.size());
    // The clamps below use n as an upper bound with 1 as the lower, which std::clamp allows only
    // when n is at least 1.
    if (n == 0) return;
    ::engine::Rect r = Rect().rect();
    int cellCountX = 1, cellCountY = 1;
    int count = std::max(1, constraintCount);
    // With one count fixed, the other grows to hold all n children, whatever the size of the
    // rectangle.
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        if (n > cellCountX) cellCountY = CeilDiv(n, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        if (n > cellCountY) cellCountX = CeilDiv(n, cellCountY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(r.height - padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner's number holds two choices: the remainder is the right side, the quotient the
    // lower side. LowerLeft (2) gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Trims the counts to the cells in use, so that alignment moves the occupied block: 2
        // children in a row with room for 5 give actualX 2.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells: with actualX 3, column 0 becomes 2, so a short last row
        // sits against the right side.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

ENGINE_REFLECT(GridLayoutGroup) {
    type.Base<LayoutGroup>()
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
