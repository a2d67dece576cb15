// Level pictures: small landscape thumbnails for the level buttons and the level start
// window, one per level, in the look of their chapter.

#include "ArtKit.h"
#include "Scenes.h"

namespace artgen {

SceneView sceneView(int w, int h, float zoom, V2 focus) {
    // The larger ratio makes the 1920 x 1080 scene cover the whole picture even when the
    // proportions differ; the smaller one would leave bare strips.
    float k = std::max(w / 1920.0f, h / 1080.0f) * zoom;
    // Puts the focus at the picture's centre, then the clamps shift the view back wherever a scene
    // edge would show. For 512 x 288, zoom 1.2 and focus {960, 640}, k is 0.32 and y starts as 144
    // - 204.8 = -60.8, but the limit is 288 - 345.6 = -57.6. That view covers x 160 to 1760 and y
    // 180 to 1080. Zoom must not fall below 1: the lower limit would then exceed 0, which
    // std::clamp does not allow.
    V2 o = V2{w * 0.5f, h * 0.5f} - focus * k;
    o.x = std::clamp(o.x, w - 1920 * k, 0.0f);
    o.y = std::clamp(o.y, h - 1080 * k, 0.0f);
    return {k, o};
}

Canvas renderScene(const SceneLayout& layout, int w, int h, float zoom, V2 focus) {
    Canvas c(w, h);
    // The painter carries the scale and offset, so layouts stay in 1920 x 1080 scene coordinates
    // whatever the picture's size.
    SceneView v = sceneView(w, h, zoom, focus);
    Painter p(c, v.scale, v.offset);
    drawScene(p, layout);
    return c;
}

// Positions are scene pixels with y pointing down. Chapters other than 0 and 1 get the rooftop,
// and a level number without its own case gets its chapter's last picture, so no input fails. What
// a case does not set keeps the default of SceneLayout.
SceneLayout levelSceneLayout(int chapter, int level) {
    SceneLayout s;
    // Each picture gets its own seed as long as levels stay below 10: chapter 1, level 2 gives
    // 112.
    s.seed = uint32_t(100 + chapter * 10 + level);
    using K = ClothKind;
    if (chapter == 0) {
        s.theme = Theme::Meadow;
        switch (level) {
            case 1:
                // The level thumbnails are cropped at y 180, so suns and clouds have to stay well
                // below that line to be seen.
                s.sun = {1560, 360};
                s.clouds = {{{520, 270}, 320}};
                s.house = false;
                s.lines = {{{560, 520},
                            {1320, 540},
                            70,
                            2.0f,
                            {{K::Shirt, 0.3f, 0, true}, {K::Towel, 0.68f, 0, true}}}};
                s.elves = {{ElfKind::Fei, {1500, 990}, 2.6f}};
                break;
            case 2:
                s.sun = {300, 360};
                s.clouds = {{{980, 270}, 300}, {{1600, 270}, 260}};
                // Both lines use {1000, 600} as an end point, so they read as one run; move that
                // point in both places.
                s.lines = {{{420, 560},
                            {1000, 600},
                            60,
                            1.8f,
                            {{K::Sock, 0.3f, 0, true}, {K::Trousers, 0.66f, 0, true}}},
                           {{1000, 600}, {1580, 560}, 60, 1.8f, {{K::Dress, 0.5f, 0, false}}}};
                s.elves = {{ElfKind::Fei, {640, 1000}, 2.4f}, {ElfKind::Feng, {820, 1010}, 2.4f}};
                break;
            case 3:
                s.mood = SkyMood::Cloudy;
                s.sun = {1500, 360};
                s.sunR = 90;
                s.clouds = {{{380, 270}, 420}, {{1000, 270}, 380}, {{1420, 300}, 360}};
                s.fence = true;
                s.lines = {{{360, 540},
                            {1260, 580},
                            80,
                            1.9f,
                            {{K::Towel, 0.25f, 1, true},
                             {K::Shirt, 0.55f, 1, true},
                             {K::Sock, 0.82f, 2, true}}}};
                s.elves = {{ElfKind::Feng, {1500, 1000}, 2.4f}};
                break;
            default:
                s.mood = SkyMood::Golden;
                s.sun = {960, 360};
                s.path = true;
                s.clouds = {{{400, 270}, 300}, {{1560, 270}, 300}};
                // The lines leave a gap from x 760 to 1160, and the three elves at 820, 960 and
                // 1100 stand in it.
                s.lines = {{{200, 560},
                            {760, 600},
                            60,
                            1.7f,
                            {{K::Dress, 0.35f, 2, true}, {K::Sock, 0.75f, 0, true}}},
                           {{1160, 600},
                            {1720, 560},
                            60,
                            1.7f,
                            {{K::Shirt, 0.35f, 2, true}, {K::Towel, 0.75f, 2, true}}}};
                s.elves = {{ElfKind::Fei, {820, 1010}, 2.3f},
                           {ElfKind::Feng, {960, 1030}, 2.3f},
                           {ElfKind::Cheng, {1100, 1010}, 2.3f}};
                break;
        }
    } else if (chapter == 1) {
        s.theme = Theme::Riverside;
        // Set before the switch, so it holds for every riverside level; a case could still
        // override it.
        s.house = level != 2;
        switch (level) {
            case 1:
                s.sun = {360, 360};
                s.clouds = {{{1100, 270}, 320}};
                s.lines = {{{700, 560},
                            {1400, 600},
                            70,
                            1.9f,
                            {{K::Shirt, 0.3f, 1, true}, {K::Sock, 0.7f, 1, true}}}};
                s.elves = {{ElfKind::Cheng, {520, 1010}, 2.5f}};
                break;
            case 2:
                s.mood = SkyMood::Cloudy;
                s.sun = {1580, 360};
                s.sunR = 90;
                s.clouds = {{{420, 270}, 420}, {{1100, 270}, 380}};
                s.lines = {{{260, 560},
                            {900, 600},
                            60,
                            1.8f,
                            {{K::Trousers, 0.35f, 1, true}, {K::Towel, 0.75f, 0, true}}},
                           {{1100, 600},
                            {1760, 560},
                            60,
                            1.8f,
                            {{K::Dress, 0.4f, 2, true}, {K::Sock, 0.78f, 2, true}}}};
                s.elves = {{ElfKind::Fei, {980, 1010}, 2.4f}, {ElfKind::Cheng, {1140, 1020}, 2.4f}};
                break;
            default:
                s.mood = SkyMood::Sunset;
                // The sunset sun hangs much lower than the daytime ones at y 360, and is larger.
                s.sun = {1420, 640};
                s.sunR = 140;
                s.clouds = {{{420, 270}, 340}};
                s.lines = {{{220, 560},
                            {1000, 600},
                            80,
                            1.9f,
                            {{K::Shirt, 0.25f, 3, true},
                             {K::Dress, 0.55f, 1, true},
                             {K::Towel, 0.82f, 1, true}}}};
                s.elves = {{ElfKind::Feng, {1180, 1010}, 2.4f},
                           {ElfKind::Cheng, {1360, 1020}, 2.4f}};
                break;
        }
    } else {
        s.theme = Theme::Rooftop;
        s.trees = level != 2;
        // The roof is the ground here. The elves' y values of 895 to 900 in the cases below follow
        // this number, so change them together.
        s.groundY = 900;
        switch (level) {
            case 1:
                s.sun = {1560, 360};
                s.clouds = {{{480, 270}, 320}};
                s.lines = {{{360, 600},
                            {1260, 630},
                            70,
                            1.9f,
                            {{K::Shirt, 0.25f, 0, true},
                             {K::Sock, 0.55f, 2, true},
                             {K::Towel, 0.82f, 2, true}}}};
                s.elves = {{ElfKind::Feng, {1460, 895}, 2.4f}};
                break;
            case 2:
                s.mood = SkyMood::Golden;
                s.sun = {380, 360};
                s.clouds = {{{1100, 270}, 300}, {{1700, 270}, 280}};
                s.lines = {{{640, 600},
                            {1520, 630},
                            70,
                            1.9f,
                            {{K::Dress, 0.3f, 1, true},
                             {K::Trousers, 0.62f, 2, true},
                             {K::Sock, 0.86f, 0, true}}}};
                s.elves = {{ElfKind::Fei, {400, 895}, 2.3f}, {ElfKind::Cheng, {540, 900}, 2.3f}};
                break;
            default:
                s.mood = SkyMood::Sunset;
                s.sun = {1000, 560};
                s.sunR = 150;
                s.clouds = {{{360, 270}, 300}, {{1560, 270}, 280}};
                // The outer ends at x 140 and 1780 lie just past the thumbnail's crop of 160 to
                // 1760, so both lines run out of the picture. The elves fill the gap between the
                // inner ends at 820 and 1100.
                s.lines = {{{140, 620},
                            {820, 650},
                            70,
                            1.8f,
                            {{K::Towel, 0.3f, 1, true}, {K::Shirt, 0.7f, 0, true}}},
                           {{1100, 650},
                            {1780, 620},
                            70,
                            1.8f,
                            {{K::Dress, 0.3f, 2, true}, {K::Sock, 0.7f, 1, true}}}};
                s.elves = {{ElfKind::Fei, {840, 895}, 2.2f},
                           {ElfKind::Feng, {960, 900}, 2.2f},
                           {ElfKind::Cheng, {1080, 895}, 2.2f}};
                break;
        }
    }
    return s;
}

// The chapter's first level without its elves and with all its laundry dry. It works on its own
// copy, so the level's picture is unaffected, but edits to level 1 show up here too.
SceneLayout chapterSceneLayout(int chapter) {
    SceneLayout s = levelSceneLayout(chapter, 1);
    // Moves the seed clear of the level seeds: chapter 1 gets 1111, while the levels use 101 to
    // 123.
    s.seed += 1000;
    s.elves.clear();
    for (SceneLine& l : s.lines)
        for (Hang& h : l.items) h.wet = false;
    return s;
}

namespace {

Sprite levelPicture(int chapter, int level) {
    // Closer in than the full screen, so the laundry and elves read on a small button.
    Canvas c = renderScene(levelSceneLayout(chapter, level), 512, 288, 1.2f, {960, 640});
    // The pivot is the middle of the 512 x 288 picture.
    return finish(std::move(c), pivotAtPixel(c, {256, 144}), 0.02f, 0.01f);
}

}  // namespace

void addLevelPictures(JobList& jobs) {
    // Levels per chapter. Keep these in step with the cases of levelSceneLayout: a count that is
    // too high would not fail but repeat the chapter's last layout under another name. In the
    // sprite names chapters count from 0 and levels from 1, so the first is level_0_1.
    const int levels[] = {4, 3, 3};
    for (int ch = 0; ch < 3; ++ch)
        for (int l = 1; l <= levels[ch]; ++l)
            jobs.push_back({"Sprites/Levels/level_" + std::to_string(ch) + "_" + std::to_string(l),
                            [=] { return levelPicture(ch, l); }});
}

}  // namespace artgen
