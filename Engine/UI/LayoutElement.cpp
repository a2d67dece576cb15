/*
 * Works out the sizes an object asks for by questioning the enabled layout elements among its
 * components. GetSizes gathers them once and selects six values, while the single-size getters
 * scan the components anew through Pick. Both follow the same rule: negative values are skipped,
 * the highest priority wins and a tie takes the larger value. A change to that rule has to be made
 * in both places, or the getters and GetSizes would disagree.
 */
#include "Engine/UI/LayoutElement.h"

#include <algorithm>
#include <span>
#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

namespace {
// The value of one size from the elements on `rect`'s object: the highest priority that
// has an opinion (>= 0) wins.
template <class Get>
float Pick(const RectTransform& rect, Get get, float fallback) {
    // Starts far below ordinary priorities so that the first opinion is taken; the fallback
    // remains when nobody has one.
    int best = -1000000;
    float value = fallback;
    for (auto& c : rect.gameObject().Components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        // Disabled elements and those already waiting to be destroyed have no say.
        if (!e || !c->enabled() || c->IsDestroyRequested()) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best) {
            // If priority 0 says 120 and priority 1 says 80, the result is 80; a second element of
            // priority 1 saying 100 raises it to 100.
            value = std::max(value, v);
        }
    }
    return value;
}
}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect) {
    // A fixed list: this runs for every laid-out child every frame, and objects carry few
    // layout elements (more than kMost are not looked at).
    constexpr int kMost = 16;
    // Left uninitialised; the span below covers just the first count entries, so the rest is never
    // read.
    ILayoutElement* found[kMost];
    int count = 0;
    for (auto& c : rect.gameObject().Components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get());
            e && c->enabled() && !c->IsDestroyRequested() && count < kMost)
            found[count++] = e;
    std::span<ILayoutElement* const> elements(found, static_cast<size_t>(count));
    auto pick = [&](auto get) {
        int best = -1000000;
        float value = 0;
        for (ILayoutElement* e : elements) {
            float v = get(*e);
            if (v < 0) continue;
            int p = e->layoutPriority();
            if (p > best) {
                best = p;
                value = v;
            } else if (p == best) {
                value = std::max(value, v);
            }
        }
        return value;
    };
    LayoutSizes s;
    // No elements means zeros for each size, the same as the getters' fallback.
    if (elements.empty()) return s;
    s.min[0] = pick([](const ILayoutElement& e) { return e.minWidth(); });
    s.min[1] = pick([](const ILayoutElement& e) { return e.minHeight(); });
    // Preferred is never below the minimum, which layout groups rely on: a minimum of 50 with a
    // preferred width of 30 gives 50. It uses s.min, so the minimum has to be picked first.
    s.preferred[0] =
        std::max(s.min[0], pick([](const ILayoutElement& e) { return e.preferredWidth(); }));
    s.preferred[1] =
        std::max(s.min[1], pick([](const ILayoutElement& e) { return e.preferredHeight(); }));
    s.flexible[0] = pick([](const ILayoutElement& e) { return e.flexibleWidth(); });
    s.flexible[1] = pick([](const ILayoutElement& e) { return e.flexibleHeight(); });
    return s;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Pick(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.f)
                     : Pick(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.f);
}

// Raised to the minimum as in GetSizes, at the price of a second scan of the components.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float pref = axis == 0
                     ? Pick(
                           rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.f)
                     : Pick(
                           rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.f);
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Pick(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.f)
                     : Pick(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.f);
}

// LayoutElement is final, so comparing the exact type finds each one, and the static_cast after it
// is valid. A disabled element does not take its object out of layout.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto& c : rect.gameObject().Components())
        if (typeid(*c) == typeid(LayoutElement) && c->enabled() &&
            static_cast<const LayoutElement&>(*c).ignoreLayout)
            return true;
    return false;
}

// The data names leave off the Value suffix, because minWidth and its siblings already name the
// overriding methods in C++. Data refers to these strings, so renaming a member need not touch
// them.
ENGINE_REFLECT(LayoutElement) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine
