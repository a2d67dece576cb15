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


def main():
    out = os.path.join(HERE, "Broken", "Scenes")
    os.makedirs(out, exist_ok=True)
    scenes = {name: levels.level(d) for name, d in FIXTURES.items()}
    scenes["Broken_StickWithoutPath"] = broken_stick(levels.level(variant()))
    for name, scene in scenes.items():
        scene["comment"] = "A broken level for the level checker; made by " \
                           "tests/Tools/levelcheck/make_fixtures.py."
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
