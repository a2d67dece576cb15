#!/usr/bin/env python3
"""Writes the broken level scenes the level checker must fail on (Broken/Scenes/*.json),
each a small level from the level generator with one fault. Rerun after changing the
generator's level structure: python3 tests/Tools/levelcheck/make_fixtures.py
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "Tools", "levelgen"))
import levels  # noqa: E402
import tutorial  # noqa: E402

L = levels.LOW
BASE = {"chapter": 9, "level": 9, "title": "坏关卡", "theme": "meadow",
        "elves": [("Fei", -1.0)],
        "ropes": [{"name": "Rope0", "points": [(-3.0, L), (3.0, L)]}],
        "clothes": [("shirt", -1.0, "Rope0")],
        "suns": [(1.0, 2.6, 2.4, levels.GROUND)],
        "mud": [(-3.2, 1.4), (3.2, 1.4)],
        "story": [("小飞", "……")]}


def variant(**changes):
    d = copy.deepcopy(BASE)
    d.update(changes)
    return d


FIXTURES = {
    # The right end of the line hangs over bare ground.
    "Broken_EndOverGround": variant(mud=[(-3.2, 1.4)]),
    # No sun lights any place the shirt can reach.
    "Broken_NoLight": variant(suns=[(1.0, 2.6, 2.4, 0.5)]),
    # The upper line is out of the clothing jump's reach.
    "Broken_HighLineOutOfReach": variant(
        elves=[("Feng", -1.0)],
        ropes=[{"name": "Rope0", "points": [(-3.0, L), (0.0, L)]},
               {"name": "Rope1", "points": [(-1.5, L + 2.5), (3.0, L + 2.5)]}],
        suns=[(2.0, 2.6, 1.6, L + 1.5)], mud=[(-3.2, 1.4), (0.2, 1.2), (3.2, 1.4)]),
    # The sun-carrying elf is in the level, but no sun reaches the ground it stands on.
    "Broken_ChengInTheShade": variant(
        elves=[("Fei", -1.0), ("Cheng", 2.0, levels.CHENG)],
        suns=[(1.0, 2.6, 2.4, -1.0)]),
    # The shirt is reached only from a wall, and no elf of the level can jump onto it.
    "Broken_LedgeWithoutJumper": variant(
        elves=[("Fei", 1.5)], ledges=[(-2.0, 0.0, -2.1)],
        ropes=[{"name": "Rope0", "points": [(-3.0, 0.2), (3.0, 0.2)]}],
        clothes=[("shirt", -1.0, "Rope0")], suns=[(-1.0, 2.6, 2.4, levels.GROUND)]),
    # The sun lights only the last stretch of the line: pushed at full stick, the shirt is
    # in the light too briefly to let go before it drops off the end into the mud.
    "Broken_LightOnlyAtTheEnd": variant(suns=[(2.6, 2.6, 1.2, levels.GROUND)]),
    # The line sinks towards its end, where the towel's hem dips into the mud while it
    # still hangs, soon after it comes into the light.
    "Broken_HemInTheMud": variant(
        ropes=[{"name": "Rope0", "points": [(-3.0, L), (3.0, -1.7)]}],
        clothes=[("towel", -1.0, "Rope0")], suns=[(2.0, 2.6, 1.6, levels.GROUND)]),
    # The arch the shirt is jumped onto takes it about twice as fast as its speed (which
    # counts along the chord of the first two points), into a sun just before its end.
    "Broken_FastArchIntoTheMud": variant(
        elves=[("Feng", -1.0)],
        ropes=[{"name": "Rope0", "points": [(-3.0, L), (0.5, L)]},
               {"name": "Rope1", "points": [(-1.0, levels.HIGH), (1.0, 0.9),
                                            (3.0, levels.HIGH)]}],
        suns=[(2.4, 2.6, 1.6, -1.0)], mud=[(-3.2, 1.4), (0.7, 1.0), (3.2, 1.4)]),
    # The shirt hangs under the joystick.
    "Broken_UnderTheHud": variant(
        elves=[("Fei", -6.6)],
        ropes=[{"name": "Rope0", "points": [(-8.0, L), (3.0, L)]}],
        clothes=[("shirt", -6.6, "Rope0")], mud=[(-8.2, 1.4), (3.2, 1.4)]),
}


def broken_stick(scene):
    """A "Stick" with a single control point."""
    paths = next(o for o in scene["objects"] if o["name"] == "Paths")
    rope = paths["children"][0]
    rope["components"][0]["controlPoints"] = rope["components"][0]["controlPoints"][:1]
    for piece in next(o for o in scene["objects"] if o["name"] == "Clothes")["children"]:
        for c in piece["components"]:
            if c["type"] == "ClothesControl":
                c["path"] = None
    return scene


def broken_reference(scene):
    """The shirt names a line the level does not have: the scene cannot be read."""
    for piece in next(o for o in scene["objects"] if o["name"] == "Clothes")["children"]:
        for c in piece["components"]:
            if c["type"] == "ClothesControl":
                c["path"] = "Paths/NoSuchRope"
    return scene


def broken_parts(scene):
    """No story to open the level start window, two sun rosters and a pause button calling
    an operation the HUD does not have."""
    objects = scene["objects"]
    objects[:] = [o for o in objects if o["name"] != "Story"]
    clothes = next(o for o in objects if o["name"] == "Clothes")
    clothes["components"].append({"type": "SunManager", "global": False})
    pause = tutorial.find(objects, "HUD/PauseButton")
    button = next(c for c in pause["components"] if c["type"] == "Button")
    button["onClick"][0]["method"] = "UILevelMain.Pausee"
    return scene


def broken_thresholds(scene):
    """The shirt asks more lit points than it has (it never dries), the sock none (it counts
    as in the sun in the shade)."""
    for piece in next(o for o in scene["objects"] if o["name"] == "Clothes")["children"]:
        for c in piece["components"]:
            if c["type"] == "ClothesControl":
                c["checkPointsThreshold"] = 40 if piece["name"].startswith("Shirt") else 0
    return scene


# A tutorial whose steps cannot open or be played: a trigger misspelt, one the level never
# sends (no sun-carrying elf), a script row leading nowhere (Broken/Resources/Guide), a
# button entry whose "mother" child is missing.
BROKEN_TUTORIAL = [
    {"script": "Guide/Level_0_1_SunGain", "trigger": "Posses", "buttons": []},
    {"script": "Guide/Level_0_1_SunGain", "trigger": "Cheng", "buttons": []},
    {"script": "Guide/Broken_LeadsNowhere", "trigger": "SunGain",
     "buttons": ["HUD/PossessButton"]},
]


def broken_tutorial():
    tutorial.TUTORIALS[(9, 9)] = BROKEN_TUTORIAL
    try:
        scene = levels.level(variant())
    finally:
        del tutorial.TUTORIALS[(9, 9)]
    guide = tutorial.find(scene["objects"], "GuideCanvas/Guide")
    manager = next(c for c in guide["components"] if c["type"] == "GuideManager")
    manager["buttonGuides"][2]["mother"] = [5]
    return scene


def level_start_without_start_guide():
    """Level 0-2 with a step opened by the level start, while its row of the level table
    does not start the guide."""
    d = next(d for d in levels.LEVELS if (d["chapter"], d["level"]) == (0, 2))
    tutorial.TUTORIALS[(0, 2)] = [
        {"script": "Guide/Level_0_1_SunGain", "trigger": "LevelStart", "buttons": []}]
    try:
        return levels.level(d)
    finally:
        del tutorial.TUTORIALS[(0, 2)]


def main():
    out = os.path.join(HERE, "Broken", "Scenes")
    os.makedirs(out, exist_ok=True)
    scenes = {name: levels.level(d) for name, d in FIXTURES.items()}
    scenes["Broken_StickWithoutPath"] = broken_stick(levels.level(variant()))
    scenes["Broken_TutorialSteps"] = broken_tutorial()
    scenes["Broken_BadReference"] = broken_reference(levels.level(variant()))
    scenes["Broken_Parts"] = broken_parts(levels.level(variant()))
    scenes["Broken_Thresholds"] = broken_thresholds(levels.level(variant(
        clothes=[("shirt", -1.0, "Rope0"), ("sock", 1.5, "Rope0")])))
    table_out = os.path.join(HERE, "BrokenTable", "Scenes")
    os.makedirs(table_out, exist_ok=True)
    written = [(out, name, scene) for name, scene in scenes.items()]
    written.append((table_out, "Level_0_2", level_start_without_start_guide()))
    for folder, name, scene in written:
        scene["comment"] = "A broken level for the level checker; made by " \
                           "tests/Tools/levelcheck/make_fixtures.py."
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
