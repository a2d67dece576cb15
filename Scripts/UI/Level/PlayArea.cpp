/*
 * Finds the largest useful rectangle that a canvas's child elements leave free. ClearRect answers
 * from its cache while the layout inputs are unchanged; otherwise Elements measures each child's
 * subtree in pixels, and LargestClearRect tries the rectangles formed by screen and obstacle
 * edges. The search first collects the clear candidates with their scores, then picks among the
 * near-best by closeness to the middle. Rectangles are in screen pixels with y growing from bottom
 * to top.
 */
#include "Scripts/UI/Level/PlayArea.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutCheck.h"
#include "Engine/UI/RectTransform.h"

namespace UI {

namespace {

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    // The shared part must be more than half a pixel on both axes, so rounding in a layout does
    // not turn neighbours into obstacles: an overlap 0.3 wide and 200 high does not count.
    constexpr float kTouch = 0.5f;  // sharing an edge is not meeting
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kTouch &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kTouch;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

// The box around an element and everything under it.
void Extend(const engine::Transform& t, engine::Rect& box, bool& any) {
    // An object without a RectTransform adds no box, but its children are still visited. `any`
    // makes the first box replace the empty starting one; joining them would stretch the result to
    // the origin.
    if (engine::RectTransform::Of(&t)) {
        engine::Rect r = engine::ScreenRectOf(t.gameObject());
        box = any ? Union(box, r) : r;
        any = true;
    }
    for (int i = 0; i < t.childCount(); ++i) Extend(t.GetChild(i), box, any);
}

}  // namespace

engine::Rect LargestClearRect(engine::Rect screen, const std::vector<engine::Rect>& obstacles,
                              float aspect) {
    std::vector<engine::Rect> in;
    for (const engine::Rect& o : obstacles)
        if (Overlaps(o, screen)) in.push_back(o);
    // A best rectangle has each side on the screen's edge or on an obstacle's edge.
    std::vector<float> lefts{screen.x}, rights{screen.xMax()}, bottoms{screen.y},
        tops{screen.yMax()};
    // An obstacle's right edge can be a candidate's left side, and its left edge a right side;
    // likewise for top and bottom. The tests drop edges on or beyond the screen's border. On a
    // screen from 0 to 100, an obstacle from 0 to 20 adds 20 to lefts and nothing to rights.
    for (const engine::Rect& o : in) {
        if (o.xMax() < screen.xMax()) lefts.push_back(o.xMax());
        if (o.x > screen.x) rights.push_back(o.x);
        if (o.yMax() < screen.yMax()) bottoms.push_back(o.yMax());
        if (o.y > screen.y) tops.push_back(o.y);
    }
    struct Candidate {
        engine::Rect rect;
        float score, off;
    };
    const engine::Vector2 middle{screen.x + screen.width / 2, screen.y + screen.height / 2};
    std::vector<Candidate> clear;
    float bestScore = 0;
    // Every combination of four sides is tried, so the work grows steeply with the number of
    // obstacles.
    for (float l : lefts)
        for (float r : rights) {
            if (r <= l) continue;
            for (float b : bottoms)
                for (float t : tops) {
                    if (t <= b) continue;
                    engine::Rect c{l, b, r - l, t - b};
                    if (std::any_of(in.begin(), in.end(),
                                    [&](const engine::Rect& o) { return Overlaps(o, c); }))
                        continue;
                    // With an aspect, the score is the height of the largest such view that fits:
                    // at aspect 2, a 300 by 200 candidate scores min(150, 200) = 150.
                    float score =
                        aspect > 0 ? std::min(c.width / aspect, c.height) : c.width * c.height;
                    float off = std::abs(c.x + c.width / 2 - middle.x) +
                                std::abs(c.y + c.height / 2 - middle.y);
                    clear.push_back({c, score, off});
                    bestScore = std::max(bestScore, score);
                }
        }
    // A level framed off the middle looks lopsided: among the views at least nine tenths
    // as large as the largest, the most central one, then the larger one.
    const Candidate* best = nullptr;
    // This needs a second pass because the nine-tenths limit depends on the final bestScore.
    // Offsets within half a pixel count as equal, and then the score decides.
    for (const Candidate& c : clear) {
        if (c.score < bestScore * 0.9f) continue;
        if (!best || c.off < best->off - 0.5f ||
            (std::abs(c.off - best->off) <= 0.5f && c.score > best->score))
            best = &c;
    }
    // With no clear candidate, the result is a rectangle of zero size at the screen's middle, so
    // callers must be ready for zero width and height.
    return best ? best->rect : engine::Rect{middle.x, middle.y, 0, 0};
}

std::vector<PlayArea::Element> PlayArea::Elements() const {
    std::vector<Element> out;
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    // The margin is turned from canvas units into pixels: 12 at scale 2 gives 24 on each side,
    // which makes a box 48 wider and higher.
    const float grow = margin * (canvas ? canvas->scaleFactor() : 1.f);
    const engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        engine::GameObject& child = self.GetChild(i).gameObject();
        bool excluded = std::any_of(exclude.begin(), exclude.end(),
                                    [&](const auto& e) { return e.Get() == &child; });
        if (excluded) continue;
        engine::Rect box;
        bool any = false;
        Extend(child.transform(), box, any);
        if (!any) continue;
        out.push_back({engine::Ref<engine::GameObject>(&child),
                       {box.x - grow, box.y - grow, box.width + 2 * grow, box.height + 2 * grow}});
    }
    return out;
}

engine::Rect PlayArea::ClearRect(float aspect) const {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const int children = transform().childCount();
    // The initial child count of -1 matches no real count, so the first call always measures.
    if (cached_.width == w && cached_.height == h && cached_.children == children &&
        cached_.aspect == aspect && cached_.safe == engine::Screen::safeArea())
        return cached_.rect;
    std::vector<engine::Rect> rects;
    for (const Element& e : Elements()) rects.push_back(e.screenRect);
    // Nothing the player needs belongs under a notch either.
    const engine::Rect screen = engine::Screen::safeArea();
    cached_ = {w, h, children, aspect, screen, LargestClearRect(screen, rects, aspect)};
    return cached_.rect;
}

ENGINE_REFLECT(PlayArea) {
    type.Field("margin", &PlayArea::margin).Field("exclude", &PlayArea::exclude);
}

}  // namespace UI
