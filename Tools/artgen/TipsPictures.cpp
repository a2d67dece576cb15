// Tips pictures: one per level, shown by the pause menu's tips panel. Each is drawn from
// the level's own scene file (lines, laundry, suns, mud, the elves where they start), so a
// redesigned level redraws itself, with the marks of the tips table on top (arrows and
// small icons for the key idea, never every step) and the table's caption underneath.
//
// The table, Tools/levelgen/tips.json, names scene objects by path ("Clothes/Towel0",
// "Paths/Rope1/p0") so marks follow a level's layout; a mark whose object is gone is
// left out with one warning line.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ArtKit.h"
#include "CaptionText.h"
#include "LevelScene.h"
#include "Scenes.h"
#include "TipsPictures.h"

namespace artgen {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// 1152 x 648 keeps the 1920 x 1080 proportions of the design box, and the remaining 72 rows hold
// the caption.
constexpr int kTipW = 1152, kSceneH = 648, kTipH = 720;  // one tips picture, pixels

// Turns world positions, where y grows upwards, into design units, where it grows downwards, with
// the camera at the centre (960, 540). At 108 units per world unit, a point 2 right of and 1 above
// the camera lands on (1176, 432).
struct Mapping {
    V2 camera;
    float ppu;
    V2 operator()(V2 w) const {
        return {960 + (w.x - camera.x) * ppu, 540 - (w.y - camera.y) * ppu};
    }
};

Theme themeOf(int chapter) {
    return chapter == 0 ? Theme::Meadow : chapter == 1 ? Theme::Riverside : Theme::Rooftop;
}

// Translates a level into the scene renderer's terms, in design units. What it leaves out here,
// the suns and the poles of bent lines, is painted afterwards by drawSunsAndMud and drawEndPoles.
SceneLayout layoutOf(const LevelScene& s, const Mapping& map) {
    SceneLayout layout;
    layout.theme = themeOf(s.chapter);
    // Depends on the chapter and level alone, so a level keeps its seed from run to run: chapter
    // 1, level 3 gives 513.
    layout.seed = uint32_t(500 + s.chapter * 10 + s.level);
    layout.sunR = 0;  // the level's own suns are drawn with their light
    layout.house = false;
    layout.clouds = {{{380, 150}, 260}, {{1500, 120}, 220}};
    layout.groundY = map({0, s.groundTop}).y;
    if (layout.theme == Theme::Riverside) layout.groundY -= 55;  // elves stand on the bank
    for (const LevelLine& line : s.lines) {
        // Each pair of neighbouring control points becomes a line of its own, so four points give
        // three parts. All pieces of the line are tried on each part and kept where they fall
        // within it.
        for (size_t i = 0; i + 1 < line.points.size(); ++i) {
            SceneLine part;
            part.a = map(line.points[i]);
            part.b = map(line.points[i + 1]);
            part.sag = 6;
            // Figures and lines have their normal size at 100 units per world unit, so 108 draws
            // them at 1.08.
            part.k = map.ppu / 100;
            // A line of several control points has its poles at its two ends only.
            part.poles = line.poles && line.points.size() == 2;
            // Keeps its sign so that parts running leftwards work too: from x = 800 to 600, a
            // piece at 650 gets -150 / -200 = 0.75. The check below avoids dividing by almost zero
            // on a vertical part.
            float len = part.b.x - part.a.x;
            for (const LevelPiece& piece : line.pieces) {
                float t = std::abs(len) > 1e-3f ? (map(piece.centre).x - part.a.x) / len : 0;
                if (t >= 0 && t <= 1) part.items.push_back({piece.kind, t, 0, true});
            }
            layout.lines.push_back(std::move(part));
        }
    }
    for (const LevelElf& e : s.elves) layout.elves.push_back({e.kind, map(e.feet), map.ppu / 100});
    return layout;
}

/// The end poles of lines through more than two points (the scene draws those of
/// straight lines itself).
void drawEndPoles(Painter& p, const LevelScene& s, const SceneLayout& layout, const Mapping& map) {
    // layoutOf raised the riverside ground by 55, so adding 85 puts the foot 30 below the level's
    // real ground, the same depth as in the meadow.
    float foot = layout.theme == Theme::Rooftop     ? layout.groundY
                 : layout.theme == Theme::Riverside ? layout.groundY + 85
                                                    : layout.groundY + 30;
    float k = map.ppu / 100;
    for (const LevelLine& line : s.lines) {
        // Two-point lines already got their poles from the scene through `poles` in layoutOf;
        // drawing them here would double them.
        if (!line.poles || line.points.size() <= 2) continue;
        for (V2 end : {line.points.front(), line.points.back()})
            drawPole(p, map(end) - V2{0, 4 * k}, foot, 12 * k, 3.5f);
    }
}

// Paints over the finished scene in a fixed order: sunbeams, then ledges, then mud, so solid
// ground covers the light that falls on it.
void drawSunsAndMud(Painter& p, const LevelScene& s, const Mapping& map) {
    for (const LevelSun& sun : s.suns) {
        V2 top = map(sun.top);
        float bottom = map({0, sun.bottom}).y, half = sun.width * map.ppu / 2;
        // A sun that isn't visible still shows where its light falls, but with its beam and glow
        // at 45 percent. The disc itself isn't dimmed.
        float a = sun.visible ? 1.0f : 0.45f;
        // The beam widens downwards, starting at 35 percent of its final width: a sun 2 world
        // units wide at 100 units each is 70 across at the top and 200 at the bottom.
        Shape beam = polygon({top + V2{-half * 0.35f, 0},
                              top + V2{half * 0.35f, 0},
                              {top.x + half, bottom},
                              {top.x - half, bottom}});
        p.fill(beam, withAlpha(pal::sunLight, 0.28f * a));
        p.glow(circle(top, 40), 90, withAlpha(pal::sunLight, 0.5f * a));
        drawSun(p, top, 46, {.inkWidth = 4});
    }
    for (auto [centre, size] : s.ledges) {
        // World y points up, so the corner with minus x and plus y is the upper left one, and it
        // becomes `lo` after mapping.
        V2 lo = map(centre + V2{-size.x / 2, size.y / 2}),
           hi = map(centre + V2{size.x / 2, -size.y / 2});
        Shape block = roundRect(lo, hi + V2{0, 30}, 10);
        p.body(block, pal::dirt, {.highlight = 0.2f, .shadow = 0.3f});
        Shape grass = roundRect(lo - V2{4, 4}, {hi.x + 4, lo.y + 26}, 12);
        p.body(grass, pal::grass, {.highlight = 0.4f, .shadow = 0.2f});
        // Inking the union draws one outline around soil and grass, without a line where they
        // overlap.
        p.ink(block | grass, 3.5f, kInk, 89);
    }
    for (auto [x, w] : s.mud) {
        V2 c = map({x, s.groundTop});
        // The width follows the level's scale, but the height is a fixed 32 design units.
        Shape puddle = ellipse(c + V2{0, 6}, {w * map.ppu / 2, 16});
        p.body(puddle, pal::mud, {.highlight = 0.3f, .shadow = 0.3f});
        p.ink(puddle, 3.5f, kInk, 91);
    }
}

/// Design-space box around the lines, suns, elves, mud and ledges, with a margin.
Box contentBox(const LevelScene& s, const Mapping& map) {
    // Starts inside out so that the first point added sets both corners. If nothing is added it
    // stays that way, which the check before the margin uses to fall back to the whole design box.
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    auto add = [&](V2 q) {
        b.lo = {std::min(b.lo.x, q.x), std::min(b.lo.y, q.y)};
        b.hi = {std::max(b.hi.x, q.x), std::max(b.hi.y, q.y)};
    };
    for (const LevelLine& l : s.lines)
        for (V2 q : l.points) add(map(q));
    // Leaves room above the anchor for the sun, which is drawn around that point with a size of
    // 46.
    for (const LevelSun& sun : s.suns) add(map(sun.top) - V2{0, 70});
    for (const LevelElf& e : s.elves) add(map(e.feet) + V2{0, 30});
    for (auto [x, w] : s.mud) {
        add(map({x - w / 2, s.groundTop}));
        add(map({x + w / 2, s.groundTop}));
    }
    for (auto [c, size] : s.ledges) add(map(c + V2{-size.x / 2, size.y / 2}));
    if (b.lo.x > b.hi.x) return {{0, 0}, {1920, 1080}};
    const float margin = 110;
    b.lo = b.lo - V2{margin, margin};
    b.hi = b.hi + V2{margin, margin};
    return b;
}

// ------------------------------------------------------------------ marks

constexpr Rgba kMark = hex(0xFF8A3D);

// Accepts a pair of world coordinates, an object path, or an object holding a path in "at" with an
// optional "offset". The result is in world units, so callers still have to map it. An unknown
// path gives no point, and the mark that asked for it is skipped.
std::optional<V2> pointOf(const json& v, const LevelScene& s, const std::string& where) {
    if (v.is_array() && v.size() == 2) return V2{v[0].get<float>(), v[1].get<float>()};
    std::string path = v.is_string() ? v.get<std::string>() : v.value("at", "");
    auto it = s.positions.find(path);
    if (it == s.positions.end()) {
        std::fprintf(stderr, "artgen: tips %s: no object '%s' in the level; mark left out\n",
                     where.c_str(), path.c_str());
        return std::nullopt;
    }
    V2 at = it->second;
    if (v.is_object() && v.contains("offset")) {
        const json& o = v["offset"];
        // The offset is added before mapping, so it is in world units with y upwards: [0, 1]
        // raises the mark by one world unit.
        at = at + V2{o[0].get<float>(), o[1].get<float>()};
    }
    return at;
}

void drawArrow(Painter& p, V2 a, V2 b, float bend) {
    V2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Points this close give no usable direction, and the division below needs a length.
    if (len < 1) return;
    V2 n{d.y / len, -d.x / len};  // left of the direction; upwards for a rightwards arrow
    // Makes the normal point up the screen, so a positive bend arches upwards whichever way the
    // arrow runs.
    if (n.y > 0) n = -n;
    // A quadratic curve rises half as far as its control point: for a length of 400 and a bend of
    // 0.25 the control sits 100 off the chord and the arc peaks at 50.
    V2 ctrl = (a + b) * 0.5f + n * (bend * len);
    auto at = [&](float t) {
        return a * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + b * (t * t);
    };
    std::vector<V2> pts;
    // The shaft runs from t = 0.05 to 0.9, leaving a gap at the start and room for the head before
    // the target.
    for (int i = 0; i <= 40; ++i) pts.push_back(at(0.05f + 0.85f * i / 40.0f));
    // The head continues the shaft's last stretch.
    V2 end = at(0.9f), dir = end - at(0.85f);
    float dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = dir * (1 / std::max(dl, 1e-3f));
    V2 side{-dir.y, dir.x};
    Shape head =
        polygon({end + dir * 34, end - dir * 6 + side * 28, end - dir * 6 - side * 28}).grown(4);
    Shape shaft = polyline(pts, 11);
    // Shaft and head are merged first so that shadow, fill and ink treat them as one silhouette,
    // with no outline across the joint.
    Shape arrow = shaft | head;
    p.shadow(arrow, {3, 6}, 5, withAlpha(pal::inkDark, 0.3f));
    p.body(arrow, kMark, {.highlight = 0.45f, .shadow = 0.25f, .rim = 8});
    p.ink(arrow, 4, kInk, 93);
}

// Draws a round badge with one of the known icons; any other string is written on it as text.
void drawBadge(Painter& p, V2 c, const std::string& icon) {
    const float r = 42;
    Shape disc = circle(c, r);
    p.shadow(disc, {3, 6}, 5, withAlpha(pal::inkDark, 0.3f));
    Rgba base = icon == "danger" ? pal::coral : pal::cream;
    p.body(disc, base, {.highlight = 0.4f, .shadow = 0.25f, .rim = 8});
    p.ink(disc, 4, kInk, 95);
    if (icon == "sun") {
        drawSun(p, c, 22, {.face = false, .inkWidth = 3});
    } else if (icon == "jump") {
        for (float dy : {8.0f, -12.0f}) {
            Shape chevron =
                polyline({c + V2{-18, dy + 10}, c + V2{0, dy - 8}, c + V2{18, dy + 10}}, 6);
            p.fill(chevron, kMark);
            p.ink(chevron, 3, kInk, 97);
        }
    } else if (icon == "enter") {
        Shape down = capsule(c + V2{0, -20}, c + V2{0, 6}, 7) |
                     polygon({c + V2{-18, 2}, c + V2{18, 2}, c + V2{0, 24}}).grown(3);
        p.fill(down, kMark);
        p.ink(down, 3, kInk, 99);
    } else if (icon == "skill") {
        drawStar(p, c, 24, pal::sun, 3);
    } else if (icon == "danger") {
        Shape mark = capsule(c + V2{0, -22}, c + V2{0, 4}, 6) | circle(c + V2{0, 18}, 6.5f);
        p.fill(mark, pal::white);
        p.ink(mark, 3, kInk, 101);
    } else if (icon == "switch") {
        // The sign mirrors both axes, giving a lower arrow that points right and an upper one that
        // points left.
        for (float side : {-1.0f, 1.0f}) {
            Shape a = capsule(c + V2{-16 * side, 9 * side}, c + V2{14 * side, 9 * side}, 5) |
                      polygon({c + V2{20 * side, 9 * side}, c + V2{8 * side, -2 * side + 9 * side},
                               c + V2{8 * side, 20 * side}})
                          .grown(2);
            p.fill(a, kMark);
        }
    } else {
        Canvas t = captionText(icon, 46, kInk, true);  // a step number or a short word
        // Canvas drawing takes pixels while the painter's shapes take design units, so the centre
        // is converted with the painter's scale and offset, then moved back by half the text size.
        // The text doesn't grow with the zoom as the disc does.
        p.canvas().draw(t, int(std::lround(p.offset().x + c.x * p.scale() - t.width() / 2.0f)),
                        int(std::lround(p.offset().y + c.y * p.scale() - t.height() / 2.0f)));
    }
}

struct Tips {
    std::string caption;
    json marks = json::array();
};

// Reads the level, frames its content, renders the scene, paints the level's own objects and the
// marks over it, and adds the caption strip. If the level can't be read, it prints the reason and
// returns a blank parchment sheet, so the job still yields a picture.
Sprite tipsPicture(const std::string& sceneFile, int chapterNo, int levelNo, const Tips& tips,
                   const std::string& where) {
    Canvas out(kTipW, kTipH);
    out.clear(pal::parchment);
    std::string error;
    std::optional<LevelScene> level = readLevelScene(sceneFile, error);
    if (!level) {
        std::fprintf(stderr, "artgen: tips %s: %s\n", where.c_str(), error.c_str());
        return finish(std::move(out));
    }
    // The numbers from the table's key are the ones that choose the theme and the seed in
    // layoutOf.
    level->chapter = chapterNo;
    level->level = levelNo;
    // 540 is half the design height, so the level's visible height exactly fills the box: a half
    // height of 5 gives 108 units per world unit.
    Mapping map{level->camera, 540 / level->viewHalfHeight};
    // Closer in on what the level is made of, never past the level's own view.
    Box content = contentBox(*level, map);
    // The tighter axis decides: content of 1280 x 500 allows 1.5 across and 2.16 down, so the zoom
    // is 1.5. The cap of 1.8 keeps small levels from being blown up too far.
    float zoom = std::clamp(std::min(1920 / content.width(), 1080 / content.height()), 1.0f, 1.8f);
    V2 focus = (content.lo + content.hi) * 0.5f;
    SceneLayout layout = layoutOf(*level, map);
    Canvas scene = renderScene(layout, kTipW, kSceneH, zoom, focus);
    {
        // Must get the same size, zoom and focus as renderScene above, or everything painted from
        // here on would shift against the scene.
        SceneView view = sceneView(kTipW, kSceneH, zoom, focus);
        Painter p(scene, view.scale, view.offset);
        drawEndPoles(p, *level, layout, map);
        drawSunsAndMud(p, *level, map);
        // Arrows first, icons over them.
        for (const json& m : tips.marks)
            if (m.contains("arrow")) {
                auto a = pointOf(m["arrow"].value("from", json()), *level, where);
                auto b = pointOf(m["arrow"].value("to", json()), *level, where);
                if (a && b) drawArrow(p, map(*a), map(*b), m["arrow"].value("bend", 0.25f));
            }
        for (const json& m : tips.marks)
            if (m.contains("icon"))
                if (auto at = pointOf(m.value("at", json()), *level, where))
                    drawBadge(p, map(*at), m["icon"].get<std::string>());
    }
    out.draw(scene, 0, 0);
    Painter frame(out);
    // A line six pixels thick, centred on the border between scene and caption.
    frame.fill(roundRect({0, kSceneH - 3}, {float(kTipW), float(kSceneH + 3)}, 0), kInk);
    Canvas text = captionText(tips.caption, 38, hex(0x5B3A1E), true);
    // Centres the caption in its strip: text 40 pixels high in the 72 rows starts at 648 + 16 =
    // 664.
    out.draw(text, (kTipW - text.width()) / 2, kSceneH + (kTipH - kSceneH - text.height()) / 2);
    return finish(std::move(out), std::nullopt, 0.02f, 0.01f);
}

}  // namespace

// Only reads the table and queues jobs; each level's scene file is opened when its job runs.
void addTipsPictures(JobList& jobs, const std::string& repoRoot) {
    fs::path table = fs::path(repoRoot) / "Tools/levelgen/tips.json";
    std::ifstream in(table);
    // With exceptions turned off, broken JSON yields a discarded value that isn't an object, so a
    // missing file, a malformed one and one without levels all end in the same message.
    json doc = in ? json::parse(in, nullptr, false) : json();
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_object()) {
        std::fprintf(stderr, "artgen: %s: no tips table; no tips pictures drawn\n",
                     table.string().c_str());
        return;
    }
    for (auto& [key, entry] : doc["levels"].items()) {
        Tips tips;
        tips.caption = entry.value("caption", "");
        if (entry.contains("marks")) tips.marks = entry["marks"];
        int chapter = 0, level = 0;
        // The key "1_3" gives chapter 1 and level 3. A key that doesn't fit is reported and
        // skipped, and the other levels still get their pictures.
        if (std::sscanf(key.c_str(), "%d_%d", &chapter, &level) != 2) {
            std::fprintf(stderr, "artgen: %s: level '%s' is not CHAPTER_LEVEL\n",
                         table.string().c_str(), key.c_str());
            continue;
        }
        std::string scene =
            (fs::path(repoRoot) / ("Assets/Scenes/Level_" + key + ".json")).string();
        // The job captures copies of the path, numbers and tips, since this loop's variables are
        // gone by the time it runs.
        jobs.push_back({"Sprites/Tips/tips_" + key,
                        [=] { return tipsPicture(scene, chapter, level, tips, "Level_" + key); }});
    }
}

}  // namespace artgen
