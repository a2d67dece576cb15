#!/usr/bin/env python3
"""Writes the level scenes Assets/Scenes/Level_C_L.json and the drying bar template.

Each level is described below by its pieces (elves, ropes, clothes, suns, mud puddles,
story lines); this script lays them out with the shared world dressing, the HUD, the
dialogue panel and the managers, so every level has the same structure. Run it after
changing a level: python3 Tools/levelgen/levels.py (--out DIR writes the same files
under DIR instead of the repository).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import hud  # noqa: E402
import tutorial  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GROUND_TOP = -3.66
ELF_Y = GROUND_TOP + 0.55
GROUND = GROUND_TOP - 0.04  # a sun whose light reaches the ground (where elves stand)
REACH = 0.3  # the clothes' trigger reaches this far below the picture (to the elves' heads)

# Laundry kinds: world size (w, h) of their pictures.
KINDS = {"shirt": (1.5, 1.42), "dress": (1.3, 1.72), "sock": (0.64, 1.16),
         "towel": (1.24, 1.62), "trousers": (1.1, 1.62)}

THEMES = {
    "meadow": {"sky": "#BFE3F5", "decor": [("tree", -7.6, 1.0), ("bush", 6.9, 0.8),
                                           ("bush", -3.2, 0.6)]},
    "river": {"sky": "#A9DCF0", "decor": [("tree", 7.8, 0.9), ("bush", -7.4, 0.7),
                                          ("house", -6.0, 0.55)]},
    "roof": {"sky": "#F6C79A", "decor": [("house", -7.2, 0.8), ("house", 7.0, 0.7),
                                         ("tree", 2.2, 0.7)]},
}


def obj(name, pos=(0, 0, 0), components=(), children=(), tag=None, layer=None, scale=None,
        rot=None, active=True):
    o = {"name": name, "transform": {"localPosition": list(pos) + [0] * (3 - len(pos))},
         "components": list(components)}
    if scale is not None:
        o["transform"]["localScale"] = list(scale)
    if rot is not None:
        o["transform"]["localRotation"] = rot
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def sprite(path, layer="Default", order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": layer, "sortingOrder": order}
    c.update(extra)
    return c


def box(size, offset=(0, 0), trigger=False):
    c = {"type": "BoxCollider2D", "size": list(size)}
    if offset != (0, 0):
        c["offset"] = list(offset)
    if trigger:
        c["isTrigger"] = True
    return c


# The sky's tint by the weather the level table gives the level (Sunny, Rainy, Evening,
# Cloudy), so the level looks like what its start window says.
WEATHER_TINT = {0: "#FFFFFF", 1: "#B4C2CF", 2: "#FFC090", 3: "#DCE3EA"}


def world(theme, weather=0):
    t = THEMES[theme]
    decor = []
    for i, (kind, x, s) in enumerate(t["decor"]):
        decor.append(obj("%s%d" % (kind.capitalize(), i), (x, GROUND_TOP - 0.05, 5),
                         [sprite("Sprites/World/" + kind, "Background", 4)], scale=(s, s, 1)))
    return [
        obj("Backdrop", (0, 0, 20), [], [
            # Wide enough for the widest screens' framing (the view reaches about 18 to a side).
            obj("Sky", (0, 0.6, 30), [sprite("Sprites/World/background_sky", "Background", 0,
                                             **({"color": WEATHER_TINT[weather]} if weather
                                                else {}))],
                scale=(2.4, 1.6, 1)),
            obj("Cloud0", (-5.5, 3.6, 25), [sprite("Sprites/World/cloud_0", "Background", 1,
                                                   color="#FFFFFFD0")], scale=(0.8, 0.8, 1)),
            obj("Cloud1", (6.0, 3.2, 25), [sprite("Sprites/World/cloud_1", "Background", 1,
                                                  color="#FFFFFFC0")], scale=(0.6, 0.6, 1)),
            obj("HillsFar", (0, -1.1, 22), [sprite("Sprites/World/hills_far", "Background", 2,
                                                   drawMode="Tiled", size=[40, 5.4])]),
            obj("HillsNear", (0, -2.0, 21), [sprite("Sprites/World/hills_near", "Background", 3,
                                                    drawMode="Tiled", size=[40, 5.4])]),
        ] + decor),
        obj("Ground", (0, GROUND_TOP - 0.64, 0), [
            sprite("Sprites/World/ground", "Default", 2, drawMode="Tiled", size=[40, 1.28]),
            box((40, 1.28))], [
            obj("Dirt", (0, -3.6, 1), [sprite("Sprites/World/ground_dirt", "Default", 1,
                                              drawMode="Tiled", size=[40, 6])])], layer="Ground"),
        obj("WallLeft", (-10.2, 0, 0), [box((1, 20))], layer="Ground"),
        obj("WallRight", (10.2, 0, 0), [box((1, 20))], layer="Ground"),
        obj("DefeatFloor", (0, -9, 0), [box((60, 2), trigger=True)], tag="DefeatArea"),
    ]


def curve_point(points, t):
    """The point of a line at parameter t, as the game's paths evaluate it."""
    n = len(points)
    if n == 2:
        c = min(max(t, 0.0), 1.0)
        return tuple(points[0][k] + (points[1][k] - points[0][k]) * c for k in (0, 1))
    if n == 3:
        u = 1 - t
        return tuple(u * u * points[0][k] + 2 * u * t * points[1][k] + t * t * points[2][k]
                     for k in (0, 1))
    s = (n - 1) * max(t, 0.0)
    i = min(int(s), n - 2)
    q = [points[max(i - 1, 0)], points[i], points[min(i + 1, n - 1)], points[min(i + 2, n - 1)]]
    u = s - i
    return tuple(0.5 * (2 * q[1][k] + (q[2][k] - q[0][k]) * u +
                        (2 * q[0][k] - 5 * q[1][k] + 4 * q[2][k] - q[3][k]) * u * u +
                        (-q[0][k] + 3 * q[1][k] - 3 * q[2][k] + q[3][k]) * u ** 3)
                 for k in (0, 1))


def hang_height(points, x):
    """Height of the line at x (the sampled point of the line closest to x)."""
    best = min((abs(curve_point(points, i / 400.0)[0] - x), i / 400.0) for i in range(401))
    return curve_point(points, best[1])[1]


def rope(name, points, poles=True):
    """A clothesline through `points` ((x, y) pairs) with poles at its ends."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    kids = [obj("p%d" % i, (x, y, 0)) for i, (x, y) in enumerate(points)]
    # The visible line: the curve the pieces follow, drawn as short straight pieces (a
    # straight line is one piece).
    drawn = points if len(points) == 2 else [
        tuple(round(v, 3) for v in curve_point(points, k / 16.0)) for k in range(17)]
    for i in range(len(drawn) - 1):
        (x0, y0), (x1, y1) = drawn[i], drawn[i + 1]
        import math
        length = math.hypot(x1 - x0, y1 - y0)
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        kids.append(obj("Line%d" % i, ((x0 + x1) / 2, (y0 + y1) / 2, 1),
                        [sprite("Sprites/World/rope", "Default", 6, drawMode="Tiled",
                                size=[round(length + 0.1, 3), 0.16])], rot=round(ang, 2)))
    if poles:
        for i, (x, y) in enumerate((points[0], points[-1])):
            height = y - GROUND_TOP + 0.25
            kids.append(obj("Pole%d" % i, (x, (y + GROUND_TOP) / 2 + 0.12, 2),
                            [sprite("Sprites/World/stick", "Default", 5, drawMode="Tiled",
                                    size=[round(height, 3), 0.3])], rot=90))
    return obj(name, (0, 0, 0), [
        {"type": "PathProvider", "controlPoints": ["Paths/%s/p%d" % (name, i)
                                                   for i in range(len(points))]},
        box((round(w + 0.3, 3), round(h + 0.4, 3)), (cx, cy), trigger=True),
    ], kids, tag="Stick")


def piece(name, kind, x, rope_name, rope_y, wet=True, speed=None):
    w, h = KINDS[kind]
    y = round(rope_y - h / 2 + 0.04, 3)
    bottom = -h / 2 - REACH
    top = h / 2 - 0.04
    path = "Clothes/" + name
    return obj(name, (x, y, 0), [
        {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
        box((round(w * 0.7, 3), round(top - bottom, 3)), (0, round((top + bottom) / 2, 3)),
            trigger=True),
        sprite("Sprites/World/%s_%s" % (kind, "wet" if wet else "dry"), "Default", 10),
        {"type": "ClothesInteract"},
        dict({"type": "ClothesControl", "clothes": path, "dragPoint": path + "/Hang",
              "path": "Paths/" + rope_name}, **({"speed": speed} if speed else {})),
        {"type": "ClothesDryLook", "dryPicture": "Sprites/World/%s_dry" % kind},
    ], [
        obj("Hang", (0, round(h / 2 - 0.04, 3), 0)),
        obj("Peg", (0, round(h / 2 - 0.02, 3), -0.1), [sprite("Sprites/World/clothes_peg",
                                                              "Default", 11)]),
        obj("Body", (0, 0, 0), [box((round(w * 0.6, 3), round(h * 0.6, 3))),
                                {"type": "ClothesCollider", "con": path}]),
    ], layer="Clothes")


def sun(name, x, top, width, bottom, visible=True):
    """A sun at (x, top) whose beam lights the box from `bottom` up to it, `width` wide."""
    height = top - bottom
    sx, sy = width / 3.2, height / 10.24  # the beam picture is 5.12 x 10.24, narrow at the top
    return obj(name, (x, top, 0), [
        sprite("Sprites/World/light_shape", "Default", 3, color="#FFF6C8B0",
               material="Materials/SunBeam"),
        box((3.2, 10.24), (0, -5.12), trigger=True),
        {"type": "SunBehavior", "Rotation": [0, 0, 0], "startVisible": visible},
    ], [
        obj("Disc", (0, 0.1, -0.5), [sprite("Sprites/World/sun", "Default", 4)],
            scale=(round(0.55 / sx, 3), round(0.55 / sy, 3), 1)),
        obj("Glow", (0, 0.1, -0.4), [sprite("Sprites/World/sun_glow", "Default", 3,
                                            color="#FFF0B080", material="Materials/SunBeam")],
            scale=(round(0.9 / sx, 3), round(0.9 / sy, 3), 1)),
    ], layer="Sun", scale=(round(sx, 4), round(sy, 4), 1))


def ledge(name, x0, x1, top):
    """A block of ground an elf can stand on (and jump onto), from x0 to x1, up to `top`."""
    h = top - GROUND_TOP + 0.3
    w = round(x1 - x0, 3)
    # Grass on top (the ground's picture is 1.28 high), dirt down to the ground.
    dirt = h - 0.6
    return obj(name, ((x0 + x1) / 2, round(top - h / 2, 3), 0), [box((w, round(h, 3)))], [
        obj("Dirt", (0, round(-h / 2 + dirt / 2, 3), 0),
            [sprite("Sprites/World/ground_dirt", "Default", 1, drawMode="Tiled",
                    size=[w, round(dirt, 3)])]),
        obj("Top", (0, round(h / 2 - 0.64, 3), -0.1),
            [sprite("Sprites/World/ground", "Default", 2, drawMode="Tiled", size=[w, 1.28])])],
        layer="Ground")


def mud(name, x, width=2.6):
    return obj(name, (x, GROUND_TOP + 0.05, 0), [
        sprite("Sprites/World/defeat_area", "Default", 8),
        box((2.3, 0.2), (0, -0.05), trigger=True),
    ], tag="DefeatArea", scale=(round(width / 2.56, 3), 1, 1))


def elf(kind, x, overrides=None):
    """An elf from its template under "ELVES" (references re-rooted there)."""
    with open(os.path.join(ROOT, "Assets/Resources/Elves/%s.json" % kind), encoding="utf-8") as f:
        o = json.load(f)["objects"][0]

    refs = {"sAnim", "elfSun"}  # object references inside the template

    def reroot(v, field=None):
        if isinstance(v, str) and field in refs and (v == kind or v.startswith(kind + "/")):
            return "ELVES/" + v
        if isinstance(v, list):
            return [reroot(i, field) for i in v]
        if isinstance(v, dict):
            return {k: reroot(i, k) for k, i in v.items()}
        return v

    o = reroot(o)
    o["name"] = kind
    for c in o["components"]:
        if c["type"].endswith("ElvesControl"):
            c.update(overrides or {})
    o.setdefault("transform", {})["localPosition"] = [x, round(ELF_Y, 3), 0]
    return o


def story(lines):
    commands = [{"cmd": "Wait", "seconds": 0.3}]
    commands += [{"cmd": "Say", "character": c, "text": t} for c, t in lines]
    commands.append({"cmd": "Call", "block": "End"})
    return obj("Story", (0, 0, 0), [
        {"type": "Flowchart", "sayDialog": "DialogueCanvas/UIDialogue",
         "variables": [{"name": "EndDialogue", "value": False}],
         "blocks": [{"name": "Start", "runOnStart": True, "commands": commands},
                    {"name": "End", "commands": [
                        {"cmd": "SetBool", "variable": "EndDialogue", "value": True},
                        {"cmd": "SendMessage", "target": "Story",
                         "message": "FlowchartFinished"}]}]},
        {"type": "LevelBegin"},
        {"type": "FlowchartMonitor"},
    ])


def view(d):
    """The box the unfocused camera shows inside the HUD's play area: the level between its
    walls, from a strip of ground up over the highest sun. Its centre, half height and
    width / height."""
    half_w = 9.8
    bottom = GROUND_TOP - 0.35
    # A sun's face reaches 0.8 above its top; a line's pegs and bar 0.5 above the line.
    top = max([s[1] + 0.9 for s in d["suns"]] + [p[1] + 0.5 for r in d["ropes"] for p in r["points"]])
    half_h = round((top - bottom) / 2, 3)
    return (0, round((top + bottom) / 2, 3)), half_h, round(half_w / half_h, 3)


LOOKS = ["Skeletons/Fei/Fei_Portrait", "Skeletons/Feng/Feng_Portrait",
         "Skeletons/Cheng/Cheng_Portrait", "Skeletons/Fei/Fei_Portrait_2",
         "Skeletons/Feng/Feng_Portrait_2", "Skeletons/Cheng/Cheng_Portrait_2"]


def level(d):
    c, l = d["chapter"], d["level"]
    (cx, cy), half_h, aspect = view(d)
    objects = [
        obj("Main Camera", (cx, cy, -10), [
            {"type": "Camera", "orthographicSize": half_h,
             "backgroundColor": THEMES[d["theme"]]["sky"]},
            # The view (the level's box) is framed into the HUD's play area. Focused, it
            # follows the elf across but keeps the level's lines and suns in frame, and the
            # box never goes past the walls or below the dirt.
            {"type": "CameraControl", "global": False, "defaultSize": half_h,
             "focusedSize": round(half_h * 5.0 / 5.4, 3), "viewAspect": aspect,
             "playArea": "HUD", "lerpSpeed": 3, "focusOffset": [0, 2.3], "verticalFollow": 0.3,
             "limitMin": [-10.2, -6.4], "limitMax": [10.2, 5.0]}], tag="MainCamera"),
        obj("Managers", (0, 0, 0), [
            {"type": "DirectLevelStart"},
            {"type": "PauseManager", "global": False},
            {"type": "MoveFunction", "global": False, "Joystick": "HUD/Joystick"},
            {"type": "SkeletonDataManager", "global": False, "Datas": LOOKS},
        ]),
    ] + world(d["theme"], d.get("weather", 0))
    objects += [ledge("Ledge%d" % i, *g) for i, g in enumerate(d.get("ledges", []))]
    objects.append(obj("Paths", (0, 0, 0), [], [rope(r["name"], r["points"], r.get("poles", True))
                                               for r in d["ropes"]]))
    ropes = {r["name"]: r for r in d["ropes"]}
    objects.append(obj("Suns", (0, 0, 0), [{"type": "SunManager", "global": False}],
                       [sun("Sun%d" % i, *s) for i, s in enumerate(d["suns"])]))
    objects.append(obj("Hazards", (0, 0, 0), [], [mud("Mud%d" % i, *m) for i, m in
                                                  enumerate(d.get("mud", []))]))
    clothes = []
    for i, entry in enumerate(d["clothes"]):
        kind, x, rname = entry[:3]
        opts = entry[3] if len(entry) > 3 else {}
        ry = round(hang_height(ropes[rname]["points"], x), 3)
        clothes.append(piece("%s%d" % (kind.capitalize(), i), kind, x, rname, ry, **opts))
    # Before the roster: it asks for the bars when it wakes, and roots wake in order.
    objects.append(obj("WorldBars", (0, 0, 0), [
        {"type": "UIWorldElementManager", "global": False, "ClotherBarPrefab": "UI/UIClothesBar"}]))
    objects.append(obj("Clothes", (0, 0, 0), [{"type": "ClothesManager", "global": False}],
                       clothes))
    objects.append(obj("ELVES", (0, 0, 0), [{"type": "ElvesManager", "global": False}],
                       [elf(*e) for e in d["elves"]]))
    objects.append(story(d["story"]))
    objects.append(hud.hud("第 %d - %d 关  %s" % (c, l, d["title"]), len(d["elves"])))
    objects.append(hud.dialogue())
    living_level(d, objects)
    tutorial.add(objects, c, l)  # the guide of a level that teaches something
    return {"format": 1,
            "comment": "Made by Tools/levelgen/levels.py; change the level there.",
            "objects": objects}


# ---------------------------------------------------------------- living levels
# Parallax layers, cloth sway, drips and effects, touch feedback and the props, added to
# every level after its layout is made. Everything here is placed from the level's own
# extents (its ropes and walls), draws behind the play, and has no collider, so a change
# of layout above never needs a change here.

WALL_X = 9.6  # the visible half width of a 16:9 view at the default zoom


def strip(name, sprite_path, pos, size, order, rates, ui=False):
    """A parallax layer: a wrapping strip that follows the camera by `rates`."""
    ctrl = {"type": "ParallaxCtrl2" if ui else "ParallaxCtrl"}
    ctrl.update(rates)
    if ui:  # an image in a world-space canvas, drawn among the background sprites
        return {"name": name, "transform": {"type": "RectTransform",
                                            "localPosition": list(pos), "sizeDelta": list(size)},
                "components": [{"type": "Canvas", "renderMode": "WorldSpace",
                                "sortingLayerName": "Background", "sortingOrder": order}],
                "children": [{"name": "Image", "transform": {
                    "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0]}, "components": [
                        {"type": "Image", "sprite": sprite_path, "raycastTarget": False,
                         "material": "Materials/ParallaxClouds"}, ctrl]}]}
    return obj(name, pos, [sprite(sprite_path, "Background", order, drawMode="Tiled",
                                  size=list(size)), ctrl])


BUSHES_UP = 1.04  # the near bushes stand on the slope behind the ground's edge


def parallax_layers(d):
    ground = GROUND_TOP - 0.05
    bushes = strip("NearBushes", "Sprites/World/bushes_strip",
                   (0, round(ground + BUSHES_UP, 3), 6), (60, 2.2), 4, {"transformRate": [0.25, 0]})
    bushes["children"] = [flag(d)]
    return obj("Parallax", (0, 0, 0), [], [
        strip("HighClouds", "Sprites/World/clouds_strip", (0, 3.3, 26), (57.6, 4.2), 1,
              {"transformRate": [1, 0], "followRate": [0.2, 0], "moveSpeed": [0.006, 0]},
              ui=True),
        strip("FarHills", "Sprites/World/hills_far", (0, -1.1, 22), (60, 5.4), 2,
              {"transformRate": [1, 0], "followRate": [0.9, 0]}),
        strip("NearHills", "Sprites/World/hills_near", (0, -2.0, 21), (60, 5.4), 3,
              {"transformRate": [1, 0], "followRate": [1.6, 0]}),
        bushes,
    ])


def free_gaps(d):
    """Stretches of x along the ground with no rope pole, line or mud puddle above them."""
    spans = [(min(p[0] for p in r["points"]), max(p[0] for p in r["points"])) for r in d["ropes"]]
    spans += [(m[0] - (m[1] if len(m) > 1 else 2.6) / 2, m[0] + (m[1] if len(m) > 1 else 2.6) / 2)
              for m in d.get("mud", [])]
    gaps, x = [], -WALL_X
    for lo, hi in sorted(spans):
        if lo > x:
            gaps.append((x, lo))
        x = max(x, hi)
    if x < WALL_X:
        gaps.append((x, WALL_X))
    return gaps


def interior(gap):
    return gap[0] > -WALL_X and gap[1] < WALL_X


def air_conditioner_gap(d):
    """The roof levels' unit stands in the widest free stretch (2.4 wide at least), one
    clear of the joystick at the lower left of the view when there is such a stretch."""
    wide = [g for g in free_gaps(d) if g[1] - g[0] >= 2.4]
    if d["theme"] != "roof" or not wide:
        return None
    return max(wide, key=lambda g: ((g[0] + g[1]) / 2 > -5, g[1] - g[0]))


def flag(d):
    """A waving flag (1.3 wide) on the widest stretch the air conditioner leaves free."""
    taken = air_conditioner_gap(d)
    gaps = [g for g in free_gaps(d) if g != taken]
    x0, x1 = max(gaps, key=lambda g: g[1] - g[0])
    if interior((x0, x1)):
        x, flip = (x0 + x1) / 2 - 0.6, False
    elif x1 >= WALL_X:  # at the right edge of the view, waving inwards
        x, flip = x1 - 0.5, True
    else:
        x, flip = x0 + 0.5, False
    frames = ["Sprites/World/flag_%d" % i for i in range(6)]
    # It stands among the near bushes and moves with their layer.
    return obj("Flag", (round(x, 2), round(-BUSHES_UP, 3), -0.1), [
        sprite(frames[0], "Background", 4, flipX=flip),
        {"type": "SpriteEffectAnimation", "frameRate": 0.12, "frames": frames},
    ], scale=(0.7, 0.7, 1))


def air_conditioner(d):
    """The rooftop unit with the elf who winks."""
    x0, x1 = air_conditioner_gap(d)
    x = min(max((x0 + x1) / 2, -WALL_X + 1.4), WALL_X - 1.4)  # the whole unit in view
    return obj("AirCon", (round(x, 2), GROUND_TOP - 0.02, 5), [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Props/AirCon",
         "sortingLayerName": "Background", "sortingOrder": 5},
        {"type": "Air_Con", "elfShowFrequency": 4, "elfShowProbablility": 0.35},
    ], scale=(0.8, 0.8, 1))


def living_piece(o):
    """Sway, drips and effects on one piece of clothing. The drips start at the piece's
    middle, behind its picture, and fall out below its hem."""
    path = "Clothes/" + o["name"]
    for c in o["components"]:
        if c["type"] == "SpriteRenderer":
            c["material"] = "Materials/ClothSway"
    o["components"] += [
        {"type": "ClothShaderCon"},
        {"type": "ClothShaderInfluenceTrigger", "objCloth": path},
        {"type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 7,
         "startLifetime": 0.7, "startLifetimeMax": 1.0, "startSpeed": 0.3, "startSpeedMax": 0.8,
         "startSize": 0.12, "startSizeMax": 0.18, "emitAngle": -90, "spreadAngle": 12,
         "shapeRadius": 0.35, "gravity": [0, -9], "startColor": "#FFFFFFE0",
         "endColor": "#FFFFFF00", "sprite": "Sprites/World/drop", "sortingOrder": 9,
         "maxParticles": 40},
        {"type": "ParticleEmit", "obj": path},
        {"type": "ClothesFx"},
    ]


def living_level(d, objects):
    """Adds the living layers, props and effects to a level's root objects."""
    by_name = {o["name"]: o for o in objects}
    backdrop = by_name.get("Backdrop")
    if backdrop:  # the parallax strips replace the still hills and clouds
        backdrop["children"] = [c for c in backdrop.get("children", []) if c["name"] not in
                                ("HillsFar", "HillsNear", "Cloud0", "Cloud1")]
    at = objects.index(backdrop) + 1 if backdrop else len(objects)
    props = [parallax_layers(d)]
    if air_conditioner_gap(d):
        props.append(air_conditioner(d))
    objects[at:at] = props
    for o in by_name.get("Clothes", {}).get("children", []):
        if any(c["type"] == "ClothesControl" for c in o["components"]):
            living_piece(o)
    objects.append(obj("Effects", (0, 0, 0), [{"type": "FXManager"}, {"type": "TouchManager"}]))


# Heights of the lines (y of the rope). A line HIGH is within a clothing jump of one at LOW:
# a jump (speed 5 against gravity 9.81) lifts the hanging point 1.27, and the higher
# line's trigger reaches 0.2 below it.
LOW, HIGH = -1.3, -0.1
# The sun-carrying elf in levels: a full store in 4 s of sunlight lights a piece for 18 s:
# a piece wholly in it dries in 12.5 s, and the player who lets the little sun out in the
# sunlight, as level 2-1's tutorial shows, still has it when he has carried it across.
CHENG = {"SunGainSpeed": 25, "SunLoseSpeed": 5.5}

LEVELS = [
    # Push a piece along its line into the light, and stop before the mud.
    {"chapter": 0, "level": 1, "title": "晾衣初体验", "theme": "meadow",
     # Fei starts in the sun, well away from the shirt: touching it starts the tutorial's
     # possess step, which must come after the level-start step.
     "elves": [("Fei", 3.2)],
     "ropes": [{"name": "Rope0", "points": [(-4.4, LOW), (4.4, LOW)]}],
     "clothes": [("shirt", -2.8, "Rope0")],
     "suns": [(2.2, 2.2, 2.2, GROUND)],
     "mud": [(-4.6, 1.6), (4.6, 1.6)],
     "story": [("小飞", "太阳出来啦！今天是晒衣服的好日子。"),
               ("小飞", "钻进衣服，用摇杆把它推到阳光里，别推过头掉进泥坑哦！")]},
    # Two pieces share one narrow sun: bring both into it, side by side.
    {"chapter": 0, "level": 2, "title": "风吹草地", "theme": "meadow", "weather": 3,
     "elves": [("Fei", -3.6)],
     "ropes": [{"name": "Rope0", "points": [(-4.6, LOW), (5.4, LOW)]}],
     "clothes": [("shirt", -3.6, "Rope0"), ("sock", 4.6, "Rope0")],
     "suns": [(0.6, 2.2, 3.2, GROUND)],
     "mud": [(-4.8, 1.4), (5.6, 1.4)],
     "story": [("小飞", "风好大呀，两件衣服都还湿着呢。"),
               ("小飞", "阳光只照在中间一小块，把两件衣服挤在一起晒吧。")]},
    # The sun is over the next line: push the towel off its line's end onto the other one.
    {"chapter": 0, "level": 3, "title": "两根晾衣杆", "theme": "meadow",
     "elves": [("Fei", -3.4)],
     "ropes": [{"name": "Rope0", "points": [(-4.6, LOW), (0.4, LOW)]},
               {"name": "Rope1", "points": [(-0.2, LOW), (5.0, LOW)]}],
     "clothes": [("towel", -3.4, "Rope0")],
     "suns": [(3.4, 2.2, 2.0, GROUND)],
     "mud": [(-4.8, 1.4), (5.2, 1.4)],
     "story": [("小飞", "阳光在另一根绳子那边。"),
               ("小飞", "把毛巾一直推到绳子尽头，它就能换到旁边的绳子上！")]},
    # Mud under the gap between two lines; the one sun shines over the gap and the last
    # stretch of each line, so each piece goes towards its line's end, and not a step
    # further. (The light reaches far enough along each line that a piece pushed at full
    # stick is in it for 0.4 s and more before it would drop off: time to let go.)
    {"chapter": 0, "level": 4, "title": "午后阳光", "theme": "meadow",
     "elves": [("Fei", -3.6)],
     "ropes": [{"name": "Rope0", "points": [(-4.6, LOW), (-0.6, LOW)]},
               {"name": "Rope1", "points": [(1.4, LOW), (5.2, LOW)]}],
     "clothes": [("dress", -3.6, "Rope0"), ("sock", 4.2, "Rope1")],
     "suns": [(0.4, 2.2, 6.6, GROUND)],
     "mud": [(0.4, 2.4), (-4.8, 1.4), (5.4, 1.4)],
     "story": [("小飞", "绳子中间断开了，下面还有一个泥坑！"),
               ("小飞", "阳光照在泥坑上方，把衣服推进光里，别推过绳子尽头。")]},
    # Feng jumps (twice) onto the wall to reach the shirt on the high line; Fei brings the
    # towel on the low line into the same sun.
    {"chapter": 1, "level": 1, "title": "河边的早晨", "theme": "river", "weather": 3,
     "elves": [("Fei", 3.8), ("Feng", -5.2)],
     "ledges": [(-3.5, -1.5, -2.1)],
     "ropes": [{"name": "Rope0", "points": [(-4.4, 0.2), (2.4, 0.2)]},
               {"name": "Rope1", "points": [(0.4, LOW), (5.0, LOW)]}],
     "clothes": [("shirt", -2.7, "Rope0"), ("towel", 3.8, "Rope1")],
     "suns": [(1.8, 2.2, 2.4, GROUND)],
     "mud": [(-4.6, 1.4), (0.2, 1.2), (5.2, 1.4)],
     "story": [("小风", "早上好，小飞！我是小风，我会跳得高高的。"),
               ("小风", "高处那件衬衫，我跳两下就能站上石墙去够它。"),
               ("小飞", "那我来晒下面的毛巾。点一下头像就能换人哦。")]},
    # Inside the shirt Feng jumps it from the low line up to the high one, the only line
    # the sun reaches; then the sock the same way.
    {"chapter": 1, "level": 2, "title": "小心水坑", "theme": "river", "weather": 1,
     "elves": [("Feng", -1.6)],
     "ropes": [{"name": "Rope0", "points": [(-4.4, LOW), (1.8, LOW)]},
               {"name": "Rope1", "points": [(-1.0, HIGH), (5.0, HIGH)]}],
     "clothes": [("sock", -3.4, "Rope0"), ("shirt", -1.6, "Rope0")],
     "suns": [(3.2, 2.2, 2.6, -1.4)],
     "mud": [(-4.6, 1.4), (2.0, 1.2), (5.2, 1.4)],
     "story": [("小风", "阳光只照得到高处的绳子，地上都是水坑。"),
               ("小风", "钻进衣服里，再用我的跳跃技能，就能把它跳到上面的绳子！")]},
    # Curved lines: Fei eases the towel along the wavy line into the low sun; Feng jumps
    # the sock up onto the arch and rides it into the high one. A piece's speed counts
    # along the chord of its line's first two points, so on the wavy line a piece goes
    # about four times its speed: the towel's is low enough that, pushed at full stick,
    # it is in the low sun for over half a second before it runs off the end into the mud.
    {"chapter": 1, "level": 3, "title": "高高跳起", "theme": "river",
     "elves": [("Fei", -3.0), ("Feng", -0.2)],
     # The wavy line's ends stay above -1.68, where the towel's hem would reach the mud
     # under them while it still hangs: pushed too far, it falls off into the mud.
     "ropes": [{"name": "Rope0", "points": [(-4.4, -1.6), (-3.0, LOW), (-1.6, -1.7),
                                            (-0.2, LOW), (1.2, -1.6)]},
               {"name": "Rope1", "points": [(-1.0, HIGH), (2.0, 0.9), (5.0, HIGH)]}],
     "clothes": [("towel", -3.0, "Rope0", {"speed": 0.4}),
                 ("sock", -0.2, "Rope0", {"speed": 1.6})],
     "suns": [(-4.0, 2.2, 1.4, GROUND), (3.6, 2.2, 2.2, -1.0)],
     "mud": [(-4.6, 1.4), (1.5, 1.2), (5.2, 1.4)],
     "story": [("小风", "今天的绳子弯弯曲曲的，毛巾要慢慢推，别蹭到泥。"),
               ("小风", "高处的拱形绳子上有阳光，我把袜子跳上去！"),
               ("小飞", "加油，小风！")]},
    # No sun over the line: Fei gathers the two socks, Cheng fills up in the sun by the
    # wall and carries his own sun to them.
    {"chapter": 2, "level": 1, "title": "屋顶上的太阳", "theme": "roof",
     "elves": [("Fei", -3.2), ("Feng", -4.0), ("Cheng", 3.9, CHENG)],
     "ropes": [{"name": "Rope0", "points": [(-4.4, LOW), (3.0, LOW)]}],
     "clothes": [("sock", -3.2, "Rope0"), ("sock", 2.2, "Rope0")],
     "suns": [(5.4, 2.2, 1.6, GROUND)],
     "mud": [(-4.6, 1.4), (3.2, 1.2)],
     "story": [("小橙", "大家好，我是小橙！我能把阳光存起来。"),
               ("小橙", "先在太阳下充满能量，再点技能放出我自己的小太阳。"),
               ("小飞", "我把两只袜子推到一起，小橙一次就能都照到！")]},
    # Evening: only the high line still has sun. Feng jumps the dress up into it; Cheng
    # fills up there and takes his sun to the sock left on the low line.
    {"chapter": 2, "level": 2, "title": "黄昏屋顶", "theme": "roof", "weather": 2,
     "elves": [("Fei", 5.8), ("Feng", -2.4), ("Cheng", 2.0, CHENG)],
     "ropes": [{"name": "Rope0", "points": [(-4.4, LOW), (0.6, LOW)]},
               {"name": "Rope1", "points": [(-0.6, HIGH), (4.6, HIGH)]}],
     "clothes": [("sock", -4.2, "Rope0"), ("dress", -2.4, "Rope0")],
     "suns": [(3.4, 2.2, 1.6, GROUND)],
     "mud": [(-4.6, 1.4), (0.8, 1.2), (4.8, 1.4)],
     "story": [("小橙", "太阳快下山了，只剩高处还有一点光。"),
               ("小风", "我把裙子跳上去，小橙去照那只袜子！"),
               ("小飞", "三个人一起，一定能行。")]},
    # All three: Fei moves the towel over to the middle line, Feng jumps the shirt onto the
    # arch into the high sun, Cheng fills up in the thin beam and lights the towel. On the
    # arch a piece goes about twice its speed (counted along the chord of its first two
    # points): at 2.2 a piece pushed at full stick is in the high sun for 0.4 s and more
    # before it runs off the end into the mud.
    {"chapter": 2, "level": 3, "title": "最后的晾晒", "theme": "roof",
     "elves": [("Fei", -3.6), ("Feng", 0.8), ("Cheng", -2.6, CHENG)],
     "ropes": [{"name": "Rope0", "points": [(-4.6, LOW), (-0.4, LOW)]},
               {"name": "Rope1", "points": [(-0.8, LOW), (2.6, LOW)]},
               {"name": "Rope2", "points": [(1.6, HIGH), (3.4, 0.5), (5.2, HIGH)]}],
     "clothes": [("towel", -3.6, "Rope0", {"speed": 2.2}),
                 ("shirt", 0.8, "Rope1", {"speed": 2.2})],
     "suns": [(4.2, 2.2, 1.8, -1.2), (-1.8, 2.2, 0.5, GROUND)],
     "mud": [(-4.8, 1.4), (2.8, 1.0), (5.4, 1.4)],
     "story": [("小飞", "这是最后一批衣服了！"),
               ("小橙", "中间那道细细的光只够我充能。"),
               ("小风", "我们把学过的本领都用上吧！")]},
]


OUT = ROOT


def write(path, data):
    target = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]  # a scratch root, for checking the checked-in files are current
    for d in LEVELS:
        write("Assets/Scenes/Level_%d_%d.json" % (d["chapter"], d["level"]), level(d))
    write("Assets/Resources/UI/UIClothesBar.json", hud.clothes_bar())
    write("Assets/Resources/%s.json" % tutorial.BOX, tutorial.dialogue_box())
    write("Assets/Resources/%s.json" % tutorial.OPTION, tutorial.option_button())
    for path, data in tutorial.materials().items():
        write(path, data)
    write("Assets/Resources/Materials/SunBeam.json", {"shader": "Additive"})
    write("Assets/Resources/Materials/ClothSway.json",
          {"shader": "ClothSway", "properties": {"_WindDirection": 0, "_SwayStrength": 0.05}})
    write("Assets/Resources/Materials/ParallaxClouds.json",
          {"shader": "Default", "textureScale": [3, 1]})
    write("Assets/Resources/Materials/SkillGauge.json", {
        "shader": "EnergyGauge",
        "properties": {"_FillAmount": 0, "_FillColor": "#FFFFFF", "_EmptyColor": "#3A2A1E80",
                       "_WaveFrequency": 1.5, "_WaveAmplitude": 0.04, "_WaveSpeed": 0.8}})


if __name__ == "__main__":
    main()
