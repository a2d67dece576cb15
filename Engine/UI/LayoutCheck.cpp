/*
 * Turns the drawn UI into pixel rectangles and compares them with each other, with the safe area
 * and with the text rules, giving one line of text per fault. InteractiveElements updates the
 * canvases and picks the controls out of the draw list. CheckLayout calls it first and then
 * fetches the draw list itself, relying on both lists having the same order, since it compares
 * their indices. Three passes follow: controls against the screen and each other, controls against
 * foreign graphics, then texts. Both functions return an empty list when no Runtime exists.
 */
#include "Engine/UI/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Text.h"

namespace engine {

namespace {

constexpr float kVisible = 0.01f;

// Rounds to whole pixels for reading, so an edge at -1.4 prints as -1 although the test used the
// exact value.
std::string Span(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "x %.0f..%.0f, y %.0f..%.0f", r.x, r.xMax(), r.y, r.yMax());
    return buf;
}

std::string Name(const GameObject& g) {
    std::string out(1, '\'');
    out.append(g.Path());
    out.push_back('\'');
    return out;
}

// One fault line from its parts (appending keeps GCC's string-size analysis quiet).
std::string Line(std::initializer_list<std::string_view> parts) {
    // The views may point into temporary strings from Name and Span. Those live until the calling
    // expression ends, so the text has to be copied here and no view may be kept.
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

// Needs at least one point, because the first one seeds both corners.
Rect Bounds(const Vector2* points, int n) {
    Vector2 lo = points[0], hi = points[0];
    for (int i = 1; i < n; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Null both for an object outside a canvas and for a root canvas without a world camera.
const Camera* CameraOf(const GameObject& g) {
    const Canvas* c = Canvas::Of(g);
    return c ? c->rootCanvas().worldCamera() : nullptr;
}

// Converts all four corners, because under rotation or perspective any of them can become the
// extreme one. The result is the upright box around the element: a square turned by 45 degrees
// gives a box about 1.41 times as wide.
Rect ToScreen(const RectTransform& rt, const Camera* cam, Vector2 lo, Vector2 hi) {
    const Vector2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i)
        screen[i] = RectTransformUtility::WorldToScreenPoint(
            cam, rt.TransformPoint({local[i].x, local[i].y, 0}));
    return Bounds(screen, 4);
}

// Disjoint rectangles give a negative width or height, and touching ones give 0. Both must exceed
// the tolerance: 0..100 against 99.5..200 shares 0.5 pixels, which a tolerance of 1 lets pass.
bool Intersect(const Rect& a, const Rect& b, float tolerance) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > tolerance && h > tolerance;
}

// Inside the screen's safe area (the whole screen unless a notch is reported).
bool OnScreen(const Rect& r, float tolerance) {
    // The tolerance widens the area on each side: with a right edge at 600 and a tolerance of 1,
    // 600.8 passes and 601.5 does not.
    const Rect safe = Screen::safeArea();
    return r.x >= safe.x - tolerance && r.y >= safe.y - tolerance &&
           r.xMax() <= safe.xMax() + tolerance && r.yMax() <= safe.yMax() + tolerance;
}

// Cross-casts from Component to the handler interfaces. A component that handles neither press nor
// click is not a control here.
bool IsControl(const Component& c) {
    return dynamic_cast<const IPointerDownHandler*>(&c) ||
           dynamic_cast<const IPointerClickHandler*>(&c);
}

// Looks at the object's own components, not at its parents, so a label inside a button is not
// counted as a second control.
bool HasControl(const GameObject& g) {
    for (const auto& c : g.Components())
        if (c && c->enabled() && IsControl(*c)) return true;
    return false;
}

// Relative luminance of an sRGB colour, and the contrast ratio of two (1 to 21).
float Luminance(Color c) {
    // Undoes the sRGB curve before weighting: a channel of 0.5 becomes about 0.21. The three
    // weights add up to 1, so a grey keeps its channel's value.
    auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// Symmetric in its arguments and blind to alpha. White on a 0.5 grey gives 1.05 / 0.264, about
// 4.0, which is under the default minimum of 4.5; white on black gives 1.05 / 0.05 = 21.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour an image shows over `area` (screen pixels): its sprite sampled there, tinted
// by its colour; nothing when it is mostly see-through there.
std::optional<Color> ColourUnder(const Image& image, const Rect& area) {
    Rect box = ScreenRectOf(image.gameObject());
    if (box.width <= 0 || box.height <= 0) return std::nullopt;
    const Sprite* sprite = image.sprite.get();
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    float r = 0, g = 0, b = 0;
    int seen = 0, total = 0;
    // Samples the centres of a 5 by 5 grid: an area 100 wide starting at 0 is read at 10, 30, 50,
    // 70 and 90.
    for (int iy = 0; iy < 5; ++iy)
        for (int ix = 0; ix < 5; ++ix) {
            Vector2 p{area.x + area.width * (ix + 0.5f) / 5,
                      area.y + area.height * (iy + 0.5f) / 5};
            // Points beside the image are left out of the total, so the image is judged on the
            // part of the area it covers.
            if (!box.Contains(p)) continue;
            ++total;
            Color c = Color::white();
            if (tex) {
                // Treats the sprite as stretched over the whole box. Using width - 1 makes the far
                // edge land on the last texel: a sprite at x 10, 4 wide, is read from 10 to 13.
                float u = (p.x - box.x) / box.width, v = (p.y - box.y) / box.height;
                int tx = static_cast<int>(sprite->rect.x + u * (sprite->rect.width - 1));
                int ty = static_cast<int>(sprite->rect.y + v * (sprite->rect.height - 1));
                tx = std::clamp(tx, 0, tex->width() - 1);
                ty = std::clamp(ty, 0, tex->height() - 1);
                c = tex->GetPixel(tx, ty).ToColor();
            }
            if (c.a * image.color.a < 0.5f) continue;
            r += c.r;
            g += c.g;
            b += c.b;
            ++seen;
        }
    // At least half of the points inside the image must be opaque enough, 13 out of 25. Passing
    // this test also means seen is at least 1, so the divisions below cannot be by zero.
    if (total == 0 || seen * 2 < total) return std::nullopt;
    return Color{r / seen, g / seen, b / seen, 1} *
           Color{image.color.r, image.color.g, image.color.b, 1};
}

}  // namespace

// Scales with the shorter side: 14 pixels at 600 become 14 * 1080 / 600 = 25.2 on a 1920 by 1080
// screen.
float MinTextPixels(const LayoutRules& rules, Vector2 screen) {
    return rules.minTextPixelsAt600 * std::min(screen.x, screen.y) / 600.f;
}

// Gives a default Rect for an object without a RectTransform. For a turned element this is the
// enclosing box, as ToScreen explains.
Rect ScreenRectOf(const GameObject& uiObject) {
    const RectTransform* rt = RectTransform::Of(&uiObject.transform());
    if (!rt) return {};
    rt->Refresh();
    Rect r = rt->rect();
    return ToScreen(*rt, CameraOf(uiObject), {r.x, r.y}, {r.xMax(), r.yMax()});
}

std::vector<InteractiveElement> InteractiveElements() {
    std::vector<InteractiveElement> out;
    if (!Runtime::Exists()) return out;
    CanvasSystem& canvases = Runtime::Get().GetService<CanvasSystem>();
    // Has to run before the draw list is read; CheckLayout depends on this call and does not
    // repeat it.
    canvases.UpdateCanvases();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const std::vector<UIDrawEntry> entries = canvases.GraphicsInDrawOrder();
    for (size_t index = 0; index < entries.size(); ++index) {
        const UIDrawEntry& e = entries[index];
        if (!e.graphic || !e.graphic->raycastTarget || !e.canvas) continue;
        // Tests the group's alpha but not the graphic's own colour, so a transparent tap area
        // still counts as a control.
        if (!e.groups.blocksRaycasts || e.groups.alpha < kVisible) continue;
        const GameObject& g = e.graphic->gameObject();
        if (!HasControl(g)) continue;
        Rect r = ScreenRectOf(g);
        // A catcher of every tap (a window's background, the dialogue panel).
        if (r.width >= screen.x * 0.95f && r.height >= screen.y * 0.95f) continue;
        // The object and canvas are borrowed pointers, so the result must not outlive the UI
        // objects. The canvas serves as an identity to compare.
        out.push_back({&g, r, &e.canvas->rootCanvas(), index});
    }
    return out;
}

std::vector<std::string> CheckLayout(const LayoutRules& rules) {
    std::vector<std::string> faults;
    if (!Runtime::Exists()) return faults;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const float tol = rules.tolerance;

    std::vector<InteractiveElement> controls = InteractiveElements();
    CanvasSystem& canvases = Runtime::Get().GetService<CanvasSystem>();
    const std::vector<UIDrawEntry> entries = canvases.GraphicsInDrawOrder();
    // Full-screen catchers (a window's or a panel's backdrop): what draws below one is behind
    // a modal layer, so it cannot clash with what draws above it.
    std::vector<size_t> catchers;
    for (size_t i = 0; i < entries.size(); ++i) {
        const UIDrawEntry& e = entries[i];
        if (!e.graphic || !e.graphic->raycastTarget || !e.groups.blocksRaycasts) continue;
        // Unlike InteractiveElements, this asks for neither a handler nor visibility: a fully
        // transparent backdrop separates layers too.
        Rect r = ScreenRectOf(e.graphic->gameObject());
        if (r.width >= screen.x * 0.95f && r.height >= screen.y * 0.95f) catchers.push_back(i);
    }
    // True when a catcher draws above the lower of the two entries and not above the upper. With a
    // catcher at 5, entries 3 and 8 are separated, but 6 and 8 are not.
    auto separated = [&](size_t a, size_t b) {
        if (a > b) std::swap(a, b);
        return std::any_of(catchers.begin(), catchers.end(),
                           [&](size_t k) { return k > a && k <= b; });
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        const InteractiveElement& a = controls[i];
        if (!OnScreen(a.screenRect, tol))
            faults.push_back(
                Line({Name(*a.object), " is not wholly on the screen (", Span(a.screenRect), ")"}));
        // Starting at i + 1 compares each pair once, so an overlap gives one line and not two.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const InteractiveElement& b = controls[j];
            if (a.rootCanvas != b.rootCanvas) continue;  // another window or layer
            if (separated(a.drawIndex, b.drawIndex)) continue;
            // A control nested in another is meant to lie on it, so such pairs are skipped in both
            // directions.
            if (a.object->transform().IsChildOf(b.object->transform()) ||
                b.object->transform().IsChildOf(a.object->transform()))
                continue;
            if (Intersect(a.screenRect, b.screenRect, tol))
                faults.push_back(Line({Name(*a.object), " overlaps ", Name(*b.object)}));
        }
    }

    // A control must not sit on (or under) another picture or label of its canvas: a
    // title plate, a badge. Its own parts and the panels it sits in are left out, so are
    // the parts of other controls (the rule above names those).
    auto partOfAControl = [&](const GameObject& g) {
        return std::any_of(controls.begin(), controls.end(), [&](const InteractiveElement& c) {
            return &g == c.object || g.transform().IsChildOf(c.object->transform());
        });
    };
    for (size_t index = 0; index < entries.size(); ++index) {
        const UIDrawEntry& e = entries[index];
        if (!e.graphic || !e.canvas) continue;
        // Group and colour alpha multiply: 0.8 and 0.6 give 0.48, which is too faint to count as a
        // clash.
        if (e.groups.alpha * e.graphic->color.a < 0.5f) continue;
        const GameObject& g = e.graphic->gameObject();
        if (partOfAControl(g)) continue;
        Rect r = ScreenRectOf(g);
        if (r.width >= screen.x * 0.95f && r.height >= screen.y * 0.95f) continue;
        for (const InteractiveElement& c : controls) {
            if (&e.canvas->rootCanvas() != c.rootCanvas) continue;
            if (c.object->transform().IsChildOf(g.transform())) continue;
            if (separated(c.drawIndex, index)) continue;
            if (Intersect(c.screenRect, r, tol))
                faults.push_back(Line({Name(*c.object), " overlaps ", Name(g)}));
        }
    }

    const float minPixels = MinTextPixels(rules, screen);
    for (size_t index = 0; index < entries.size(); ++index) {
        const UIDrawEntry& e = entries[index];
        const auto* text = dynamic_cast<const Text*>(e.graphic);
        if (!text || !e.canvas) continue;
        if (e.groups.alpha * text->color.a < kVisible) continue;
        if (text->text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        const GameObject& g = text->gameObject();
        const RectTransform* rt = text->rectTransform();
        if (!rt) continue;
        Rect box = ScreenRectOf(g);
        Rect local = rt->rect();
        if (local.height > 0) {
            // Converts the font size from local units to pixels by the ratio of the two box
            // heights: size 20 in a box 50 high that covers 75 pixels gives 30. The guard above
            // keeps the division away from zero.
            float pixels = text->SizeUsed() * box.height / local.height;
            // The small slack absorbs rounding: 13.96 passes a minimum of 14.
            if (pixels + 0.05f < minPixels) {
                char buf[96];
                std::snprintf(buf, sizeof buf, " is %.2f px high, under the %.2f px minimum",
                              pixels, minPixels);
                faults.push_back(Line({"text ", Name(g), buf}));
            }
        }
        if (!text->Fits()) faults.push_back(Line({"text ", Name(g), " does not fit its box"}));
        // Size and fit were already checked for these; the edge and contrast tests below are for
        // canvases without a camera, which is why ToScreen gets a null one.
        if (e.canvas->rootCanvas().worldCamera()) continue;  // world labels follow the world
        UIMesh mesh;
        // Measures the generated glyph quads instead of the box, since the text may fill a small
        // part of its box or reach beyond it.
        text->PopulateMesh(mesh);
        if (mesh.vertices.empty()) continue;
        Vector2 lo = mesh.vertices[0].position, hi = lo;
        for (const UIVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        Rect drawn = ToScreen(*rt, nullptr, lo, hi);
        if (!OnScreen(drawn, tol))
            faults.push_back(
                Line({"text ", Name(g), " is cut by the screen's edge (", Span(drawn), ")"}));
        // Against the picture drawn behind it (texts over the world are left alone).
        for (size_t j = index; j-- > 0;) {
            const UIDrawEntry& under = entries[j];
            const auto* image = dynamic_cast<const Image*>(under.graphic);
            if (!image || !under.canvas || &under.canvas->rootCanvas() != &e.canvas->rootCanvas())
                continue;
            if (under.groups.alpha < 0.5f) continue;
            std::optional<Color> back = ColourUnder(*image, drawn);
            if (!back) continue;
            float ratio = Contrast(text->color, *back);
            if (ratio < rules.minContrast) {
                char buf[64];
                std::snprintf(buf, sizeof buf, " has contrast %.1f:1 on ", ratio);
                faults.push_back(Line(
                    {"text ", Name(g), buf, Name(image->gameObject()), ", under the minimum"}));
            }
            // Reached for the nearest picture that gave a colour, whether or not the contrast
            // passed, so pictures hidden further down are not judged.
            break;
        }
    }
    return faults;
}

}  // namespace engine
